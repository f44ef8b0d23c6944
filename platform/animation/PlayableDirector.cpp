/*
 * Plays a timeline by advancing a clock and placing the target for it. Play, Stop, SetTime and
 * Evaluate each change `m_time` first and then call ApplyTracks, which derives the position from
 * that time alone, so seeking and playing give the same pose.
 */
#include "platform/animation/PlayableDirector.h"

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Engine
{

void PlayableDirector::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_duration", m_duration);
    fields.Field("m_playOnAwake", m_playOnAwake);
    fields.Field("m_moveTarget", m_moveTarget);
    fields.Field("m_moveFrom", m_moveFrom);
    fields.Field("m_moveTo", m_moveTo);
    fields.Field("m_onFinished", m_onFinished);
}

void PlayableDirector::Start()
{
    // A sequence that was already started or moved off 0 before Start keeps its state.
    if (m_playOnAwake && !m_playing && m_time == 0.0)
        Play();
}

void PlayableDirector::Play()
{
    m_time = 0.0;
    m_playing = true;
    ApplyTracks();
}

void PlayableDirector::Resume()
{
    if (m_time < m_duration)
        m_playing = true;
}

void PlayableDirector::Stop()
{
    m_playing = false;
    m_time = 0.0;
    ApplyTracks();
}

void PlayableDirector::SetTime(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    // Seeking to the end neither stops the sequence nor sends the end signal; only Evaluate does.
    m_time = seconds < 0.0 ? 0.0 : (seconds > m_duration ? m_duration : seconds);
    ApplyTracks();
}

void PlayableDirector::SetDuration(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0f)
    {
        Log::Warning("PlayableDirector on '" + GetGameObject()->Name() + "': a duration must be above 0");
        return;
    }
    m_duration = seconds;
}

void PlayableDirector::Update()
{
    if (m_playing)
        Evaluate(Time::DeltaTime());
}

void PlayableDirector::Evaluate(double seconds)
{
    // Written as a negated >= so that NaN is refused along with negative steps.
    if (!m_playing || !(seconds >= 0.0))
        return;
    m_time += seconds;
    const bool ended = m_time >= m_duration;
    if (ended)
    {
        // With a duration of 1, a step of 0.25 from 0.9 gives 1.15, cut to 1 so the target lands
        // exactly on `m_moveTo`.
        m_time = m_duration;
        m_playing = false;
    }
    ApplyTracks();
    // Comes last, with `m_playing` already false, so a listener can call Play and the restart
    // holds.
    if (ended)
        m_onFinished.Invoke();
}

void PlayableDirector::ApplyTracks()
{
    GameObject* target = m_moveTarget.Get();
    if (!target || m_duration <= 0.0f)
        return;
    const float progress = static_cast<float>(m_time / m_duration);
    target->GetTransform()->SetLocalPosition(m_moveFrom + (m_moveTo - m_moveFrom) * progress);
}

} // namespace Engine
