#pragma once
// A player made of code: an input source that plays the game through the same pointer as a
// person, so that everything it does could have been done with a finger (and a recording of its
// input plays back without it).
//
// On the screens it taps the button that moves the flow on: start (once the stage has loaded),
// collect the reward, and retry after a game over; a pop-up over them (offline earnings) it
// collects or closes first. During play it holds the floating joystick
// at the middle of the screen and drags it towards its goal:
//
//   DRIVE    the tank is driven: towards the enemy nearest to the tank, to run it over
//   TANK     the squad is big enough to fill the waiting tank: to the tank
//   HOSTAGE  hostages wait: to the one nearest to the squad
//   HOLD     nothing left to fetch: let go, and the squad stands and shoots
//
// On the way the path bends away from enemies near the squad; while the leader point is far
// ahead of the squad or has arrived, the finger stays down at the joystick's centre, so that the
// point waits and the soldiers walk up to it; the joystick is let go while soldiers jump into
// the tank. A goal that comes no nearer for GIVE_UP_SECONDS is given
// up (a hostage behind a wall). The bot reads the game at the input step of each frame and hands
// over that frame's events at once.
//
// Deterministic: its only chance is its own generator, seeded by the run's seed, which jitters
// where it presses; it never draws from the shared generator, so the game's own draws are the
// same with or without it.

#include "platform/core/MathTypes.h"
#include "platform/input/InputSource.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{
class Button;
class GameObject;
} // namespace Engine
class GameManager;
class Player;
class Tank;

class SquadBot final : public Engine::InputSource
{
public:
    enum class Goal : int32_t
    {
        NONE = 0, // not playing
        HOLD = 1,
        HOSTAGE = 2,
        TANK = 3,
        DRIVE = 4,
    };

    // A finger, so that the desktop mouse of a watcher in the window stays its own.
    static constexpr int32_t POINTER = 1;
    // Frames between two taps, so that a screen's intro has played before the next try.
    static constexpr int64_t TAP_COOLDOWN_FRAMES = 30;
    // The leader point this near its goal has arrived.
    static constexpr float ARRIVE_DISTANCE = 0.75f;
    // The leader point this far ahead of the squad waits for it.
    static constexpr float MAX_LEAD = 4.0f;
    static constexpr float GIVE_UP_SECONDS = 12.0f;
    // The joystick's drag as a fraction of the screen width: the rim of the default joystick,
    // so the output has full length.
    static constexpr float STICK_FRACTION = 0.1f;
    // A change of direction smaller than this (cosine) is not worth a pointer move.
    static constexpr float TURN_COSINE = 0.998f;

    explicit SquadBot(uint32_t seed);

    void Poll(int64_t frame, std::vector<Engine::InputEvent>& out) override;

    Goal CurrentGoal() const { return m_goal; }
    int64_t Taps() const { return m_taps; }
    bool IsHoldingJoystick() const { return m_pressed; }

private:
    struct Hostage
    {
        Engine::Ref<Player> player;
        bool givenUp = false;
    };

    // A number in [0, 1) from the bot's own generator.
    float NextRandom();
    void BeginStage();
    void Play(GameManager& manager, std::vector<Engine::InputEvent>& out);
    // The screen button bound to `method`, if the top screen asks for one now.
    const char* WantedButtonMethod(GameManager& manager) const;
    // The active, interactable button under `root` whose click calls `method`, or null.
    Engine::Button* FindButton(Engine::GameObject& root, std::string_view method);
    bool TapButton(Engine::GameObject& root, std::string_view method, std::vector<Engine::InputEvent>& out);
    // Takes or closes an open pop-up that offers a button the bot knows; false when none does.
    bool AnswerPopUp(int64_t frame, std::vector<Engine::InputEvent>& out);
    // Goes for `goal` from `squadCentre`, with the leader point at `leader`.
    void Travel(const Engine::Vector3& squadCentre, const Engine::Vector3& leader,
                const Engine::Vector3& goal, std::vector<Engine::InputEvent>& out);
    // Keeps the finger down at the joystick's centre, so that the leader point stays and the
    // soldiers walk up to it; `nudge` is where to drag first if they are not walking yet.
    void HoldStill(const Engine::Vector3& nudge, std::vector<Engine::InputEvent>& out);
    void Drive(Tank& tank, std::vector<Engine::InputEvent>& out);
    // The index in m_hostages of the nearest hostage still waiting and not given up, or -1.
    int32_t NearestHostage(const Engine::Vector3& from);
    // Notes progress towards the target (a hostage's index, or TANK_TARGET); false once it is
    // given up.
    bool StillWorthIt(int32_t target, float distance);
    void GatherEnemies();
    void Steer(const Engine::Vector3& direction, std::vector<Engine::InputEvent>& out);
    void Release(std::vector<Engine::InputEvent>& out);
    Engine::Vector2 PressPoint() const;

    uint32_t m_random;
    Engine::Vector2 m_pressJitter{0.0f};
    bool m_wasPlaying = false;
    Goal m_goal = Goal::NONE;

    // The stage's units, found when play starts.
    std::vector<Hostage> m_hostages;
    Engine::Ref<Tank> m_tank;
    bool m_tankGivenUp = false;
    std::vector<Engine::Vector3> m_enemyPositions; // reused every frame

    static constexpr int32_t NO_TARGET = -1;
    static constexpr int32_t TANK_TARGET = -2;

    // The target being travelled to, and the best distance reached since it was chosen.
    int32_t m_target = NO_TARGET;
    float m_bestDistance = 0.0f;
    double m_bestAt = 0.0;

    bool m_pressed = false;
    bool m_movePending = false;
    Engine::Vector2 m_offset{0.0f};

    bool m_tapUpPending = false;
    Engine::Vector2 m_tapPoint{0.0f};
    int64_t m_lastTapFrame = -TAP_COOLDOWN_FRAMES;
    int64_t m_taps = 0;
    std::vector<Engine::Button*> m_buttons; // reused by each tap
};
