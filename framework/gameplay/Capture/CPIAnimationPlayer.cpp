/*
 * Turns presses and releases into speed ramps on a collected set of animators, timelines and
 * videos. Awake subscribes to the events, gathers the players and brings the animators to rest;
 * each input then calls Play or Stop, which start routines that advance once per frame. Timelines
 * are slowed through the global time scale, so completion and destruction both set that scale
 * back. The flag m_enabled gates input and time ramps, while m_playing tells the first press from
 * later ones.
 */
#include "framework/gameplay/Capture/CPIAnimationPlayer.h"

#include "framework/gameplay/Capture/CPICompletedEvent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/render/VideoPlayer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace
{
constexpr float CAPTURE_NORMAL_TIME_SCALE = 1.0f;
}

void CPIAnimationPlayer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_gameObjects", m_gameObjects);
    fields.Field("m_playStopTime", m_playStopTime);
}

void CPIAnimationPlayer::Awake()
{
    m_inputListener = MWGameplay::TouchArea::Input.Subscribe(this, &CPIAnimationPlayer::Event_Input);
    m_completeListener = CPICompletedEvent::CPILevelComplete.Subscribe(
        this, &CPIAnimationPlayer::CPICompletedEvent_CPILevelComplete);
    // Has to run before Stop, which works on the lists filled here.
    CollectSequence();
    // A duration of 0 skips the ramp's loop and goes directly to speed 0; as m_playing is still
    // false, no time scale ramp starts.
    Stop(0.0f);
    Engine::Time::SetTimeScale(CAPTURE_NORMAL_TIME_SCALE);
}

void CPIAnimationPlayer::OnDestroy()
{
    MWGameplay::TouchArea::Input.Unsubscribe(m_inputListener);
    CPICompletedEvent::CPILevelComplete.Unsubscribe(m_completeListener);
    // Its ramps end with it: game time must not stay where a stop ramp left it.
    Engine::Time::SetTimeScale(CAPTURE_NORMAL_TIME_SCALE);
}

void CPIAnimationPlayer::CollectSequence()
{
    std::vector<Engine::Animator*> animators;
    std::vector<Engine::PlayableDirector*> directors;
    std::vector<Engine::VideoPlayer*> videos;
    for (const Engine::Ref<Engine::GameObject>& ref : m_gameObjects)
    {
        const Engine::GameObject* object = ref.Get();
        if (!object)
            continue;
        // The scratch lists are emptied for each object so that one object's components are not
        // appended again with the next.
        animators.clear();
        directors.clear();
        videos.clear();
        object->GetComponentsInChildren<Engine::Animator>(animators);
        object->GetComponentsInChildren<Engine::PlayableDirector>(directors);
        object->GetComponentsInChildren<Engine::VideoPlayer>(videos);
        m_animators.insert(m_animators.end(), animators.begin(), animators.end());
        m_directors.insert(m_directors.end(), directors.begin(), directors.end());
        m_videos.insert(m_videos.end(), videos.begin(), videos.end());
    }
}

void CPIAnimationPlayer::Event_Input(MWGameplay::TouchArea::PressType press)
{
    if (!m_enabled)
        return;
    if (press == MWGameplay::TouchArea::PressType::UP)
        Stop(m_playStopTime);
    else if (press == MWGameplay::TouchArea::PressType::DOWN)
        Play(m_playStopTime);
}

void CPIAnimationPlayer::Play(float time)
{
    for (const Engine::Ref<Engine::Animator>& animator : m_animators)
        StartRoutine(SpeedOnTime(animator, 0.0f, 1.0f, time));
    // After the first press the timelines are already started and merely held by the time scale,
    // so raising it resumes them.
    if (m_playing)
    {
        if (!m_directors.empty())
            StartRoutine(TimeScaleOnTime(0.0f, 1.0f, time));
    }
    else
    {
        for (const Engine::Ref<Engine::PlayableDirector>& director : m_directors)
            if (Engine::PlayableDirector* live = director.Get())
                live->Play();
    }
    for (const Engine::Ref<Engine::VideoPlayer>& video : m_videos)
        if (Engine::VideoPlayer* live = video.Get())
            live->Play();
    // Stop leaves this set: it means that the sequence has been started, not that it is moving
    // now.
    m_playing = true;
}

void CPIAnimationPlayer::Stop(float time)
{
    for (const Engine::Ref<Engine::Animator>& animator : m_animators)
        StartRoutine(SpeedOnTime(animator, 1.0f, 0.0f, time));
    // Before the first press there is no running timeline to hold, so game time is left alone.
    if (m_playing && !m_directors.empty())
        StartRoutine(TimeScaleOnTime(1.0f, 0.0f, time));
    for (const Engine::Ref<Engine::VideoPlayer>& video : m_videos)
        if (Engine::VideoPlayer* live = video.Get())
            live->Pause();
}

void CPIAnimationPlayer::CPICompletedEvent_CPILevelComplete()
{
    // Cleared before the scale is reset, so a time ramp that resumes later sees the flag and ends
    // without writing. Animator ramps do not check it and run to their end.
    m_enabled = false;
    // A stop ramp may be running: it ends (see TimeScaleOnTime) and game time goes on.
    Engine::Time::SetTimeScale(CAPTURE_NORMAL_TIME_SCALE);
}

// The reference is passed by value because the routine outlives the call, and it is resolved again
// after each wait since the animator may be destroyed in between.
Engine::Routine CPIAnimationPlayer::SpeedOnTime(Engine::Ref<Engine::Animator> a, float init, float end,
                                                float time)
{
    float t = 0.0f;
    while (t < time)
    {
        Engine::Animator* animator = a.Get();
        if (!animator)
            co_return;
        // The loop condition guarantees a positive time here, so the division is defined. From 1
        // to 0 over 0.5 seconds, t = 0.1 gives 1 - 0.1 / 0.5 = 0.8.
        animator->SetSpeed(init + (end - init) * t / time);
        t += Engine::Time::UnscaledDeltaTime();
        co_await Engine::NextFrame();
    }
    // The loop's last value falls short of the target, so the exact end is written once time is
    // up.
    if (Engine::Animator* animator = a.Get())
        animator->SetSpeed(end);
}

Engine::Routine CPIAnimationPlayer::TimeScaleOnTime(float init, float end, float time)
{
    // Once the sequence has completed, game time is no longer the player's to change.
    float t = 0.0f;
    while (t < time)
    {
        if (!m_enabled)
            co_return;
        Engine::Time::SetTimeScale(init + (end - init) * t / time);
        // Scaled delta time would shrink along with the scale this ramp lowers, and stand still at
        // 0.
        t += Engine::Time::UnscaledDeltaTime();
        co_await Engine::NextFrame();
    }
    // Checked again because completion may arrive during the last wait, after which the loop is
    // not entered.
    if (m_enabled)
        Engine::Time::SetTimeScale(end);
}
