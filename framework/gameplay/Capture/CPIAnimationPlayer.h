#pragma once
// Plays the capture sequence only while the screen is held: a press ramps every animator of the
// sequence up to full speed (and, once the sequence has started, game time back to normal when
// it has timelines; the first press starts the timelines instead), a release ramps them down to
// a standstill; videos play and pause with the presses. The sequence is whatever animators,
// timeline players and video players lie under `m_gameObjects`. After the completion event
// presses and releases change nothing.
//
// Ramps run in real time, so they finish while game time stands still, and always start from
// their fixed value (0 for play, 1 for stop). Several may run at once; the one started last
// writes last each frame.
//
// The global time scale is left at 1 when the sequence completes and when the player goes, so
// that a completion during a stop ramp never leaves the game frozen; a ramp whose animator is
// gone stops.

#include "framework/gameplay/Input/TouchArea.h"
#include "platform/events/Delegate.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine
{
class Animator;
class GameObject;
class PlayableDirector;
class VideoPlayer;
} // namespace Engine

class CPIAnimationPlayer : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void Play(float time);
    void Stop(float time);
    void Event_Input(MWGameplay::TouchArea::PressType press);
    void CPICompletedEvent_CPILevelComplete();

    Engine::Routine SpeedOnTime(Engine::Ref<Engine::Animator> a, float init, float end, float time);
    Engine::Routine TimeScaleOnTime(float init, float end, float time);

    float PlayStopTime() const { return m_playStopTime; }
    bool IsInputEnabled() const { return m_enabled; }
    bool IsPlaying() const { return m_playing; }
    const std::vector<Engine::Ref<Engine::Animator>>& Animators() const { return m_animators; }
    const std::vector<Engine::Ref<Engine::PlayableDirector>>& Directors() const { return m_directors; }
    const std::vector<Engine::Ref<Engine::VideoPlayer>>& Videos() const { return m_videos; }

    std::vector<Engine::Ref<Engine::GameObject>> m_gameObjects;
    float m_playStopTime = 0.5f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CollectSequence();
    void StartTimeScaleRamp(float init, float end, float time);
    void StopTimeScaleRamps();

    std::vector<Engine::Ref<Engine::Animator>> m_animators;
    std::vector<Engine::Ref<Engine::PlayableDirector>> m_directors;
    std::vector<Engine::Ref<Engine::VideoPlayer>> m_videos;
    bool m_enabled = true;
    bool m_playing = false;
    std::vector<Engine::RoutineHandle> m_timeScaleRamps;
    Engine::Delegate<MWGameplay::TouchArea::PressType> m_inputListener;
    Engine::Delegate<> m_completeListener;
};
