/*
 * Follows the highest-priority virtual camera and writes its pose to this object's transform and
 * lens, blending when the choice changes. For each Evaluate, BeginTransition sets up the source
 * and clock if the camera is new, BlendedPose mixes source and target, and Show applies the result
 * and keeps it in m_output. That stored pose is what an interrupted blend continues from. The
 * brain is registered with the CameraRig only between OnEnable and OnDisable.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/CameraImpulseListener.h"
#include "platform/camera/CameraRig.h"
#include "platform/core/Mathf.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace Engine
{
namespace
{
// Frame times are floats: fifty steps of 0.02 s add up to a hair under one second. A blend
// this close to its end counts as finished rather than lasting one frame longer.
constexpr double BLEND_END_TOLERANCE = 1e-4;

// Returns a reference, so the case without a camera needs a static string that outlives the call.
const std::string& NameOf(const VirtualCamera* camera)
{
    static const std::string NONE;
    return camera ? camera->GetGameObject()->Name() : NONE;
}
} // namespace

void CameraBrain::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_defaultBlend", m_defaultBlend);
    fields.Field("m_customBlends", m_customBlends);
    fields.Field("m_ignoreTimeScale", m_ignoreTimeScale);
}

const CameraBlendDefinition& CameraBrain::FindBlend(const VirtualCamera* from, const VirtualCamera* to) const
{
    const std::string& fromName = NameOf(from);
    const std::string& toName = NameOf(to);
    const CameraCustomBlend* anyToTarget = nullptr;
    const CameraCustomBlend* sourceToAny = nullptr;
    for (const CameraCustomBlend& custom : m_customBlends)
    {
        bool fromMatches = custom.from == fromName;
        bool toMatches = custom.to == toName;
        // An exact pair wins wherever it stands in the list, so wildcard entries are only
        // remembered, the first of each kind. Going from A to B, the entries (A, any) and (any, B)
        // pick the second, whatever their order.
        if (fromMatches && toMatches)
            return custom.blend;
        if (!anyToTarget && custom.from.empty() && toMatches)
            anyToTarget = &custom;
        if (!sourceToAny && fromMatches && custom.to.empty())
            sourceToAny = &custom;
    }
    if (anyToTarget)
        return anyToTarget->blend;
    if (sourceToAny)
        return sourceToAny->blend;
    return m_defaultBlend;
}

float CameraBrain::DeltaTime() const
{
    return m_ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

float CameraBrain::BlendWeight() const
{
    return m_blending ? m_blend.Weight(static_cast<float>(m_blendElapsed)) : 1.0f;
}

void CameraBrain::Evaluate(float deltaTime)
{
    VirtualCamera* current = m_active.Get();
    VirtualCamera* best = CameraRig::Get().HighestPriorityCamera();
    // The transform and m_output keep the last pose, and m_hasOutput stays set, so a camera that
    // appears later can blend in from there.
    if (!best)
    {
        m_active.Reset();
        m_blending = false;
        m_blendSource.Reset();
        return;
    }
    // The frame that starts a transition adds no time, so a blend begins at an elapsed time of 0.
    if (best != current)
        BeginTransition(current, best);
    else if (m_blending && deltaTime > 0.0f)
        m_blendElapsed += deltaTime;
    Show(BlendedPose(*best));
}

void CameraBrain::BeginTransition(VirtualCamera* outgoing, VirtualCamera* incoming)
{
    const CameraBlendDefinition& blend = FindBlend(outgoing, incoming);
    m_active = incoming;
    // Before the first Show there is no pose to blend from, so the first camera appears at once.
    if (!m_hasOutput || blend.IsCut())
    {
        m_blending = false;
        m_blendSource.Reset();
        return;
    }
    if (m_blending || !outgoing)
    {
        // Interrupted, or the outgoing camera is gone: go on from what is on screen now.
        m_blendSource.Reset();
        m_blendSourcePose = m_output;
    }
    else
    {
        // Keeping the camera itself lets BlendedPose follow it while it moves; the pose copied
        // next is what remains to blend from if it disappears.
        m_blendSource = outgoing;
        m_blendSourcePose = outgoing->State();
    }
    // A copy, so later edits to the blend list do not alter a blend under way.
    m_blend = blend;
    m_blendElapsed = 0.0;
    m_blending = true;
}

CameraPose CameraBrain::BlendedPose(const VirtualCamera& incoming)
{
    CameraPose target = incoming.State();
    if (!m_blending)
        return target;
    // A 2-second blend ends once 1.9999 seconds have elapsed. Ending it here also lets go of the
    // source camera.
    if (m_blendElapsed + BLEND_END_TOLERANCE >= m_blend.time)
    {
        m_blending = false;
        m_blendSource.Reset();
        return target;
    }
    if (const VirtualCamera* source = m_blendSource.Get())
        m_blendSourcePose = source->State();
    return CameraPose::Lerp(m_blendSourcePose, target, m_blend.Weight(static_cast<float>(m_blendElapsed)));
}

void CameraBrain::Show(const CameraPose& pose)
{
    // Stored before the impulse offset is added, so a blend that starts from m_output does not
    // carry a momentary shake along.
    m_output = pose;
    m_hasOutput = true;

    Vector3 position = pose.position;
    // Looked up again on each call while none is held, so a listener added later is picked up.
    if (!m_listener)
        m_listener = GetGameObject()->GetComponent<CameraImpulseListener>();
    if (const CameraImpulseListener* listener = m_listener.Get(); listener && listener->IsLive())
        position += listener->OffsetAt(pose.position);
    GetTransform()->SetPositionAndRotation(position, pose.rotation);

    if (CameraLensState* lens = LensTarget())
        lens->SetLens(pose.lens);
}

CameraLensState* CameraBrain::LensTarget()
{
    if (!m_lensState)
    {
        CameraLensState* found = GetGameObject()->GetComponent<CameraLensState>();
        m_lensState = found ? found : GetGameObject()->AddComponent<CameraLensState>();
    }
    return m_lensState.Get();
}

void CameraBrain::OnEnable()
{
    CameraRig::Get().AddBrain(this);
}

void CameraBrain::OnDisable()
{
    CameraRig::Get().RemoveBrain(this);
}

} // namespace Engine
