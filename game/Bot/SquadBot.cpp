/*
 * Turns the state of the game into events of a single pointer. Each frame Poll tries, in order,
 * the end of an earlier tap, a pop-up, the running stage and the current screen's button. In play,
 * Play chooses a goal and passes a ground direction to Steer, which shares the joystick's pressed
 * state and last offset with HoldStill and Release. Taps use the same pointer, so the joystick is
 * let go before a tap goes down. BeginStage must run before a stage's first Play, since it finds
 * the tank and hostages that Play chooses from.
 */
#include "game/Bot/SquadBot.h"

#include "framework/core/PopUps/PopUpBase.h"
#include "framework/core/UI/Screen.h"
#include "framework/core/UI/ScreenManager.h"
#include "game/Bot/BotSteering.h"
#include "game/Enemies/Enemy.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameOverScreen.h"
#include "game/Flow/LevelCompleteScreen.h"
#include "game/Flow/StartScreen.h"
#include "game/Squad/FlockLeader.h"
#include "game/Squad/Player.h"
#include "game/Tank/Tank.h"
#include "platform/core/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <limits>

namespace
{
// Where the bot holds the joystick, as a fraction of the screen from the bottom left: clear of
// the play screen's counters at the top.
constexpr float BOT_PRESS_X = 0.5f;
constexpr float BOT_PRESS_Y = 0.45f;
// How far the press point and the taps wander, in pixels.
constexpr float BOT_PRESS_JITTER = 24.0f;
constexpr float BOT_TAP_JITTER = 6.0f;
// What the bot presses on a pop-up over the game, in this order: take what it offers, else
// close it.
constexpr const char* BOT_POPUP_METHODS[] = {"OnCollectPressed", "OnClosedPopUpPressed", "OnClosePressed"};

Engine::Vector3 BotPositionOf(const Engine::Component& component)
{
    return component.GetTransform()->Position();
}

// Height is left out, so (0, 5, 0) and (3, 0, 4) are 5 apart.
float BotFlatDistance(const Engine::Vector3& a, const Engine::Vector3& b)
{
    return Engine::Vec3::Magnitude(Engine::Vector3(b.x - a.x, 0.0f, b.z - a.z));
}
} // namespace

SquadBot::SquadBot(uint32_t seed) : m_random(seed * 2654435761u + 0x9E3779B9u)
{
    // Xorshift turns zero into zero, so a zero state would give the same number forever.
    if (m_random == 0)
        m_random = 1;
    // Drawn once and kept: press, drag and release all start from PressPoint, and a new jitter
    // between them would bend the drag.
    m_pressJitter =
        Engine::Vector2(NextRandom() * 2.0f - 1.0f, NextRandom() * 2.0f - 1.0f) * BOT_PRESS_JITTER;
    m_enemyPositions.reserve(512);
    m_hostages.reserve(32);
}

float SquadBot::NextRandom()
{
    // xorshift32: small, fast and the same on every platform.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never
    // rounds up to 1.
    return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

// On a screen of 1000 by 2000 pixels this is (500, 900) plus the jitter of up to 24 pixels each
// way.
Engine::Vector2 SquadBot::PressPoint() const
{
    return Engine::Vector2(static_cast<float>(Engine::Screen::Width()) * BOT_PRESS_X,
                           static_cast<float>(Engine::Screen::Height()) * BOT_PRESS_Y) +
           m_pressJitter;
}

void SquadBot::Poll(int64_t frame, std::vector<Engine::InputEvent>& out)
{
    // A tap takes two polls, down in one and up in the next. The up goes out alone and at the same
    // point, before anything else may use the pointer.
    if (m_tapUpPending)
    {
        m_tapUpPending = false;
        out.push_back(Engine::InputEvent::Pointer(Engine::InputEventKind::POINTER_UP, POINTER, m_tapPoint));
        return;
    }
    GameManager* manager = GameManager::IfExists();
    if (!manager)
        return;
    // Returning here leaves m_wasPlaying as it was, so a stage that starts under a pop-up still
    // gets its BeginStage afterwards. A pop-up without a known button does not stop the rest of
    // the poll.
    if (MWCore::UI::PopUpBase::IsTherePopupActive() && AnswerPopUp(frame, out))
        return;
    const bool playing = manager->IsPlaying();
    if (playing && !m_wasPlaying)
        BeginStage();
    m_wasPlaying = playing;
    if (playing)
    {
        Play(*manager, out);
        return;
    }
    // The joystick's up is queued ahead of the tap's down, as both belong to one pointer.
    m_goal = Goal::NONE;
    Release(out);
    const char* method = WantedButtonMethod(*manager);
    auto* screens = MWUserInterface::ScreenManager::IfExists();
    MWUserInterface::Screen* screen = screens ? screens->GetCurrentScreen() : nullptr;
    // m_lastTapFrame starts at -30, so a tap on frame 0 is already allowed; after one on frame 100
    // the next waits for frame 130.
    if (!method || !screen || frame - m_lastTapFrame < TAP_COOLDOWN_FRAMES)
        return;
    // The cooldown starts only with a real tap; a button that is not there yet is looked for again
    // on the next poll.
    if (TapButton(*screen->GetGameObject(), method, out))
    {
        m_lastTapFrame = frame;
        ++m_taps;
    }
}

// Null means there is nothing to press now, and Poll simply asks again next frame.
const char* SquadBot::WantedButtonMethod(GameManager& manager) const
{
    auto* screens = MWUserInterface::ScreenManager::IfExists();
    MWUserInterface::Screen* screen = screens ? screens->GetCurrentScreen() : nullptr;
    if (dynamic_cast<StartScreen*>(screen))
        return manager.IsStageLoaded() ? "StartGame" : nullptr;
    if (dynamic_cast<LevelCompleteScreen*>(screen))
        return "OnCollectPressed";
    if (dynamic_cast<GameOverScreen*>(screen))
        return "ResetGame";
    return nullptr;
}

Engine::Button* SquadBot::FindButton(Engine::GameObject& root, std::string_view method)
{
    m_buttons.clear();
    root.GetComponentsInChildren<Engine::Button>(m_buttons);
    for (Engine::Button* button : m_buttons)
    {
        // The RectTransform is required here because TapButton uses it without a test of its own.
        if (!button->GetGameObject()->ActiveInHierarchy() || !button->IsInteractable() ||
            !button->GetGameObject()->GetComponent<Engine::RectTransform>())
            continue;
        const Engine::EventBindings<>& bindings = button->OnClickBindings();
        for (size_t i = 0; i < bindings.Count(); ++i)
            if (bindings.At(i).MethodName() == method)
                return button;
    }
    return nullptr;
}

// Queues only the down and leaves the up to the next Poll. The caller checks the cooldown and lets
// the joystick go first. With no matching button nothing is queued.
bool SquadBot::TapButton(Engine::GameObject& root, std::string_view method,
                         std::vector<Engine::InputEvent>& out)
{
    Engine::Button* button = FindButton(root, method);
    if (!button)
        return false;
    // Under the overlay canvas world positions are screen pixels.
    std::array<Engine::Vector3, 4> corners{};
    button->GetGameObject()->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other: (100, 200) and (300, 260) give the centre (200,
    // 230).
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    m_tapPoint = Engine::Vector2(centre.x, centre.y) +
                 Engine::Vector2(NextRandom() * 2.0f - 1.0f, NextRandom() * 2.0f - 1.0f) * BOT_TAP_JITTER;
    out.push_back(Engine::InputEvent::Pointer(Engine::InputEventKind::POINTER_DOWN, POINTER, m_tapPoint));
    m_tapUpPending = true;
    return true;
}

bool SquadBot::AnswerPopUp(int64_t frame, std::vector<Engine::InputEvent>& out)
{
    // Only while a pop-up is open, so walking every object costs play nothing.
    for (const auto& object : Engine::World::Get().Objects())
    {
        if (object->IsTemplate() || !object->ActiveInHierarchy() ||
            !object->GetComponent<MWCore::UI::PopUpBase>())
            continue;
        for (const char* method : BOT_POPUP_METHODS)
        {
            // Looked up before Release, so a pop-up with no known button leaves the joystick held.
            if (!FindButton(*object, method))
                continue;
            Release(out);
            if (frame - m_lastTapFrame >= TAP_COOLDOWN_FRAMES && TapButton(*object, method, out))
            {
                m_lastTapFrame = frame;
                ++m_taps;
            }
            // True even while the cooldown holds the tap back, so that Poll does not play on
            // beneath the pop-up.
            return true;
        }
    }
    return false;
}

void SquadBot::BeginStage()
{
    m_hostages.clear();
    m_tank = Engine::Ref<Tank>();
    m_tankGivenUp = false;
    // Targets are indices into m_hostages, so one kept from the last stage would match a different
    // hostage here.
    m_target = NO_TARGET;
    for (const auto& object : Engine::World::Get().Objects())
    {
        if (object->IsTemplate() || !object->ActiveInHierarchy())
            continue;
        if (Player* player = object->GetComponent<Player>();
            player && player->CurrentState() == Player::PlayerState::HOSTAGE && !player->IsRescued())
            m_hostages.push_back(Hostage{Engine::Ref<Player>(player), false});
        // The first active tank found is kept; later ones are ignored.
        if (Tank* tank = object->GetComponent<Tank>(); tank && !m_tank)
            m_tank = Engine::Ref<Tank>(tank);
    }
}

void SquadBot::GatherEnemies()
{
    m_enemyPositions.clear();
    GameManager* manager = GameManager::IfExists();
    if (!manager)
        return;
    for (const Engine::Ref<Enemy>& ref : manager->Enemies())
        if (const Enemy* enemy = ref.Get(); enemy && enemy->IsAlive())
            m_enemyPositions.push_back(BotPositionOf(*enemy));
}

// Goals are tried in a fixed order: drive, wait for the tank to fill, go to the tank, go to a
// hostage, hold. Enemy positions are gathered first because both Drive and Travel read them.
void SquadBot::Play(GameManager& manager, std::vector<Engine::InputEvent>& out)
{
    GatherEnemies();
    Tank* tank = m_tank.Get();
    if (tank && tank->IsDriven())
    {
        m_goal = Goal::DRIVE;
        Drive(*tank, out);
        return;
    }
    const auto& squad = manager.ActivePlayers();
    const FlockLeader* leader = manager.PointToFollow.Get();
    // The test for an empty squad also guards the division by its size below.
    if (squad.empty() || !leader || (tank && tank->IsFilled() && !tank->IsExploded()))
    {
        // The squad is gone, or jumping into the tank: nothing to steer.
        m_goal = Goal::HOLD;
        Release(out);
        return;
    }
    Engine::Vector3 centre(0.0f);
    for (const Engine::Ref<Player>& soldier : squad)
        centre += BotPositionOf(*soldier.Get());
    centre /= static_cast<float>(squad.size());
    const Engine::Vector3 leaderPosition = BotPositionOf(*leader);

    const bool tankWaits = tank && !m_tankGivenUp && !tank->IsFilled() && !tank->IsExploded() &&
                           static_cast<int32_t>(squad.size()) >= tank->PlayersRequired();
    if (tankWaits)
    {
        const Engine::Vector3 goal = BotPositionOf(*tank);
        // Progress is measured from the squad's centre, so a leader point running ahead of the
        // soldiers does not count as getting nearer.
        if (StillWorthIt(TANK_TARGET, BotFlatDistance(centre, goal)))
        {
            m_goal = Goal::TANK;
            Travel(centre, leaderPosition, goal, out);
            return;
        }
        // Holds for the rest of the stage; hostages are considered in this same frame.
        m_tankGivenUp = true;
    }
    const int32_t hostage = NearestHostage(centre);
    if (hostage != NO_TARGET)
    {
        // NearestHostage has just checked that this player still exists.
        const Engine::Vector3 goal = BotPositionOf(*m_hostages[hostage].player.Get());
        if (StillWorthIt(hostage, BotFlatDistance(centre, goal)))
        {
            m_goal = Goal::HOSTAGE;
            Travel(centre, leaderPosition, goal, out);
            return;
        }
        // The joystick is let go this frame, and the next nearest hostage is chosen on the next
        // one.
        m_hostages[hostage].givenUp = true;
    }
    m_goal = Goal::HOLD;
    m_target = NO_TARGET;
    Release(out);
}

// Distance is a straight line that ignores obstacles, which is why StillWorthIt is needed. On a
// tie the lower index wins.
int32_t SquadBot::NearestHostage(const Engine::Vector3& from)
{
    int32_t best = NO_TARGET;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < m_hostages.size(); ++i)
    {
        const Player* player = m_hostages[i].player.Get();
        // A freed hostage is getting up or already in the squad.
        if (!player || m_hostages[i].givenUp || player->IsRescued() ||
            !player->GetGameObject()->ActiveInHierarchy())
            continue;
        const float distance = BotFlatDistance(from, BotPositionOf(*player));
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

// Only a gain of more than 0.5 over the best distance restarts the clock. With a best of 10
// reached at 5 s, 9.7 at 8 s changes nothing, 9.4 at 9 s becomes the new best, and without further
// gain the target is dropped after 21 s. Comparing with the best, not the last frame, lets slow
// progress add up.
bool SquadBot::StillWorthIt(int32_t target, float distance)
{
    const double now = Engine::Time::ElapsedPrecise();
    // A change of target also starts a fresh clock, whatever the distance.
    if (target != m_target || distance < m_bestDistance - 0.5f)
    {
        if (target != m_target)
            m_target = target;
        m_bestDistance = distance;
        m_bestAt = now;
        return true;
    }
    if (now - m_bestAt <= GIVE_UP_SECONDS)
        return true;
    m_target = NO_TARGET;
    return false;
}

// The direction is taken from the squad's centre, while arrival is judged by the leader point. A
// point 5 units ahead of the centre waits, since MAX_LEAD is 4.
void SquadBot::Travel(const Engine::Vector3& squadCentre, const Engine::Vector3& leader,
                      const Engine::Vector3& goal, std::vector<Engine::InputEvent>& out)
{
    const Engine::Vector3 direction = BotSteering::Direction(squadCentre, goal, m_enemyPositions);
    // Arrived, or too far ahead: the point waits while the soldiers walk up to it.
    if (BotFlatDistance(leader, goal) < ARRIVE_DISTANCE || BotFlatDistance(squadCentre, leader) > MAX_LEAD)
        HoldStill(direction, out);
    else
        Steer(direction, out);
}

void SquadBot::HoldStill(const Engine::Vector3& nudge, std::vector<Engine::InputEvent>& out)
{
    // Soldiers walk while the joystick is held and has moved; the leader point moves while the
    // finger is off the joystick's centre. So: press, drag a little (the soldiers set off),
    // then back to the centre (the point stops, the soldiers go on to it).
    const GameManager* manager = GameManager::IfExists();
    if (!m_pressed || !manager || !manager->IsMoving)
    {
        Steer(nudge, out);
        return;
    }
    // Already centred, so no second move is sent.
    if (m_offset == Engine::Vector2(0.0f))
        return;
    // With a zero offset the cosine in Steer comes out as 0, so the next direction is sent at
    // once.
    m_offset = Engine::Vector2(0.0f);
    m_movePending = false;
    out.push_back(Engine::InputEvent::Pointer(Engine::InputEventKind::POINTER_MOVE, POINTER, PressPoint()));
}

void SquadBot::Drive(Tank& tank, std::vector<Engine::InputEvent>& out)
{
    const Engine::Vector3 from = BotPositionOf(tank);
    float bestDistance = std::numeric_limits<float>::infinity();
    // Points into m_enemyPositions, which must not change before the Steer call below.
    const Engine::Vector3* nearest = nullptr;
    for (const Engine::Vector3& enemy : m_enemyPositions)
    {
        const float distance = BotFlatDistance(from, enemy);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            nearest = &enemy;
        }
    }
    if (!nearest)
    {
        Release(out);
        return;
    }
    // The tank cannot be hurt: straight at them.
    Steer(Engine::Vector3(nearest->x - from.x, 0.0f, nearest->z - from.z), out);
}

void SquadBot::Steer(const Engine::Vector3& direction, std::vector<Engine::InputEvent>& out)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    const float heading = camera ? camera->GetTransform()->EulerAngles().y : 0.0f;
    const float length = STICK_FRACTION * static_cast<float>(Engine::Screen::Width());
    const Engine::Vector2 offset = BotSteering::JoystickOffset(direction, heading, length);
    // A length of zero must stop here, as the cosine below divides by its square.
    if (offset == Engine::Vector2(0.0f) || length <= 0.0f)
    {
        Release(out);
        return;
    }
    if (!m_pressed)
    {
        // The joystick takes its centre where the finger lands; the drag comes a frame later.
        out.push_back(
            Engine::InputEvent::Pointer(Engine::InputEventKind::POINTER_DOWN, POINTER, PressPoint()));
        m_pressed = true;
        m_movePending = true;
        // Stored although the finger is still at the centre; m_movePending makes the next call
        // send the drag even if the direction has not changed.
        m_offset = offset;
        return;
    }
    // Both offsets have this length, so the quotient is the cosine of the angle between them;
    // 0.998 is about 3.6 degrees. The comparison is with the last offset sent, so small turns add
    // up until one is worth a move.
    const float cosine = (offset.x * m_offset.x + offset.y * m_offset.y) / (length * length);
    if (!m_movePending && cosine >= TURN_COSINE)
        return;
    m_movePending = false;
    m_offset = offset;
    out.push_back(
        Engine::InputEvent::Pointer(Engine::InputEventKind::POINTER_MOVE, POINTER, PressPoint() + offset));
}

// Does nothing when the joystick is not held, so callers may repeat it every frame.
void SquadBot::Release(std::vector<Engine::InputEvent>& out)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_movePending = false;
    out.push_back(
        Engine::InputEvent::Pointer(Engine::InputEventKind::POINTER_UP, POINTER, PressPoint() + m_offset));
}
