/*
 * Drives a registered controller along a recorded run, one step per physics or late update. A step
 * turns playback time into a position between two samples, first hands over the events of samples
 * newly reached, then the blended pose. The recording, the clock m_time and the event cursor
 * m_lastFrame are separate state: a reset restarts the clock and cursor but keeps the recording,
 * while a new recording leaves both as they are. Controller callbacks may change this state in the
 * middle of a step, so the recording is held locally and the controller is fetched again after
 * events.
 */
#include "framework/gameplay/Ghosts/GhostPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace MWGameplay
{

void GhostPlayer::Reflect(Engine::Fields& fields)
{
    fields.Field("m_lerpTime", m_lerpTime);
    fields.Field("m_fixedUpdate", m_fixedUpdate);
}

void GhostPlayer::Awake()
{
    GhostReset.Subscribe(this, &GhostPlayer::GameplayEvents_RestartedGame);
}

// The event is static and outlives each player, so the handler must be removed with the same
// object and method it was added with.
void GhostPlayer::OnDestroy()
{
    GhostReset.Unsubscribe(this, &GhostPlayer::GameplayEvents_RestartedGame);
}

void GhostPlayer::Start()
{
    Reset();
}

void GhostPlayer::FixedUpdate()
{
    if (m_fixedUpdate)
        InternalUpdate(Engine::Time::FixedDeltaTime());
}

void GhostPlayer::LateUpdate()
{
    if (!m_fixedUpdate)
        InternalUpdate(Engine::Time::DeltaTime());
}

void GhostPlayer::StartPlayback(GhostManager::GhostData ghostData)
{
    m_ghostData = std::make_shared<const GhostManager::GhostData>(std::move(ghostData));
}

void GhostPlayer::RegisterAIController(IGhostPlayer* ai)
{
    m_aiController = ai;
    m_warnedNoController = false;
}

void GhostPlayer::SetSpeedModifier(float a)
{
    m_topSpeedModifier = a;
}

void GhostPlayer::Rewind(float timeToRewind)
{
    if (std::isfinite(timeToRewind))
        m_time = std::max(0.0f, m_time - timeToRewind);
}

void GhostPlayer::GameplayEvents_RestartedGame()
{
    Reset();
}

// Sample 0 counts as already reached, so the first events delivered are those of sample 1. The
// rubber-banding setting is read here only; a later change waits for the next reset.
void GhostPlayer::Reset()
{
    m_time = 0.0f;
    m_lastFrame = 0;
    m_initialPos = GetTransform()->Position();
    m_doRubberBanding = GhostManager::RubberBandingOnPlay();
}

// A band of 1.5 with a modifier of 0.5 gives 0.75, so a 0.02 s step advances playback by 0.015 s.
void GhostPlayer::CalculateRubberBanding()
{
    IGhostPlayer* ai = m_aiController.Get();
    const float band = m_doRubberBanding && ai ? ai->RubberBandingValue() : 1.0f;
    m_rubberBandSpeedControl = band * m_topSpeedModifier;
}

void GhostPlayer::InternalUpdate(float deltaTime)
{
    // Held for the whole step: a callback below may set another recording.
    const std::shared_ptr<const GhostManager::GhostData> data = m_ghostData;
    if (!data)
        return;
    IGhostPlayer* ai = m_aiController.Get();
    if (!ai)
    {
        if (!m_warnedNoController)
            Engine::Log::Warning("GhostPlayer: '" + GetGameObject()->Name() +
                                 "' has a recording to play but no controller registered");
        m_warnedNoController = true;
        return;
    }
    const std::vector<GhostManager::Frame>& frames = data->m_frames;
    const float rate = data->m_frameRate;
    // Written as !(rate > 0) so that NaN is caught too.
    if (frames.empty() || !(rate > 0.0f) || !std::isfinite(rate))
    {
        Engine::Log::Warning("GhostPlayer: the recording '" + data->m_fileName + "' has no samples to play");
        // Dropped before Finish, so that a recording started from inside that callback is kept.
        m_ghostData.reset();
        ai->Finish();
        return;
    }
    if (!ai->IsMoving())
        return;
    CalculateRubberBanding();
    const float advanced = m_time + m_rubberBandSpeedControl * deltaTime;
    // Playback never runs before its start, a step that is not a number is not taken, and one
    // past the float range runs to the end.
    if (!std::isnan(advanced))
        m_time = std::clamp(advanced, 0.0f, std::numeric_limits<float>::max());

    // Compared before the conversion to an integer, which a huge time would overflow.
    const double p = static_cast<double>(m_time) * rate;
    const int32_t lastIndex = static_cast<int32_t>(frames.size()) - 1;
    // Leaving here guarantees that sample i + 1 exists below. A recording with a single sample
    // ends on its first moving step.
    if (p >= lastIndex)
    {
        // The last sample's events are delivered too, before the end is announced.
        DeliverEventsUpTo(lastIndex);
        // An event callback may already have started another recording, which must survive.
        if (m_ghostData == data)
            m_ghostData.reset();
        if (IGhostPlayer* live = m_aiController.Get())
            live->Finish();
        return;
    }
    // At 1.25 s and 30 samples per second p is 37.5: i is 37 and f is 0.5, halfway between samples
    // 37 and 38.
    const int32_t i = static_cast<int32_t>(p);
    const std::vector<GhostManager::Metadata>* metadata = nullptr;
    // After a rewind this stays false until playback passes m_lastFrame again, and the controller
    // gets null metadata meanwhile.
    if (m_lastFrame < i)
    {
        DeliverEventsUpTo(i);
        const std::optional<std::vector<GhostManager::Metadata>>& list =
            frames[static_cast<size_t>(i)].metadata;
        metadata = list ? &*list : nullptr;
    }
    const float f = static_cast<float>(p - i);
    const GhostManager::Frame& from = frames[static_cast<size_t>(i)];
    const GhostManager::Frame& to = frames[static_cast<size_t>(i) + 1];
    Engine::Vector3 position = Engine::Vec3::Lerp(from.position, to.position, f);
    const Engine::Quaternion rotation = Engine::Quat::Lerp(from.rotation, to.rotation, f);
    // Since m_time is never negative, a zero m_lerpTime skips the division. Rotation is not
    // blended.
    if (m_time < m_lerpTime)
        position = Engine::Vec3::Lerp(m_initialPos, position, m_time / m_lerpTime);
    if (IGhostPlayer* live = m_aiController.Get())
        live->SetRecordData(position, rotation, metadata);
}

void GhostPlayer::DeliverEventsUpTo(int32_t last)
{
    const std::shared_ptr<const GhostManager::GhostData> data = m_ghostData;
    if (!data)
        return;
    while (m_lastFrame < last)
    {
        ++m_lastFrame;
        const GhostManager::Frame& frame = data->m_frames[static_cast<size_t>(m_lastFrame)];
        TriggerEvents(frame.events, frame.metadata ? &*frame.metadata : nullptr);
    }
}

void GhostPlayer::TriggerEvents(int32_t a, const std::vector<GhostManager::Metadata>* metadata)
{
    // Unsigned bits let event 31, the sign bit, be tested like the others; a value of 5 triggers
    // events 0 and 2.
    const uint32_t bits = std::bit_cast<uint32_t>(a);
    for (int32_t n = 0; n < 32; ++n)
    {
        if ((bits & (1u << n)) == 0)
            continue;
        // Fetched for each event, as the previous callback may have changed the controller.
        IGhostPlayer* ai = m_aiController.Get();
        if (!ai)
            return;
        ai->TriggerEvent(n, metadata);
    }
}

} // namespace MWGameplay
