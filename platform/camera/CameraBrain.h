#pragma once
// Sits on the real camera's object and shows the virtual cameras: each frame, in the camera
// rig's late step, it picks the live virtual camera of highest priority (on a tie, the one
// raised or made live most recently) and writes that camera's pose to its own transform and the
// lens to the CameraLensState on its object (added if missing).
//
// When the pick changes, the brain blends from the outgoing camera to the new one with the
// custom blend for that pair or else the default blend; a cut is a blend of zero time. The blend
// starts in the frame the change is seen (weight 0) and advances by the brain's delta time each
// later frame. A change during a blend starts the new blend from the pose shown at that moment.
// The outgoing camera keeps moving during the blend while it is live; once it is gone the
// blend starts from its last pose. The first camera a brain ever shows is cut to. With no live
// camera the brain keeps showing its last pose.
//
// The brain runs on unscaled time by default, so that camera moves and blends go on (and
// finish) while the game is paused or slowed; SetIgnoreTimeScale(false) makes it follow the
// time scale. Virtual cameras and shakes step with the clock of the first live brain.
//
// A CameraImpulseListener on the same object adds its shake to the position shown; OutputPose()
// is the pose without it.

#include "platform/camera/CameraBlendDefinition.h"
#include "platform/camera/CameraLensState.h"
#include "platform/camera/CameraPose.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine
{

class CameraImpulseListener;

class CameraBrain : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    const CameraBlendDefinition& DefaultBlend() const { return m_defaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { m_defaultBlend = blend; }
    const std::vector<CameraCustomBlend>& CustomBlends() const { return m_customBlends; }
    void SetCustomBlends(std::vector<CameraCustomBlend> blends) { m_customBlends = std::move(blends); }
    // The blend used from one camera to another: the custom blend naming both, else the one
    // naming any camera to `to`, else the one naming `from` to any camera, else the default.
    const CameraBlendDefinition& FindBlend(const VirtualCamera* from, const VirtualCamera* to) const;

    bool IgnoreTimeScale() const { return m_ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }
    // The step of the brain's clock this frame.
    float DeltaTime() const;

    // The camera shown (or being blended to); null before any camera was live or while none is.
    VirtualCamera* ActiveVirtualCamera() const { return m_active.Get(); }
    bool IsBlending() const { return m_blending; }
    // Weight of the incoming camera in the current blend; 1 when not blending.
    float BlendWeight() const;
    // The pose shown, before any shake; meaningful once HasOutput().
    const CameraPose& OutputPose() const { return m_output; }
    bool HasOutput() const { return m_hasOutput; }

    // Called by the camera rig once per frame while the brain is live.
    void Evaluate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BeginTransition(VirtualCamera* outgoing, VirtualCamera* incoming);
    CameraPose BlendedPose(const VirtualCamera& incoming);
    void Show(const CameraPose& pose);
    CameraLensState* LensTarget();

    CameraBlendDefinition m_defaultBlend;
    std::vector<CameraCustomBlend> m_customBlends;
    bool m_ignoreTimeScale = true;

    Ref<VirtualCamera> m_active;
    Ref<VirtualCamera> m_blendSource; // null once the outgoing camera is gone
    CameraPose m_blendSourcePose;
    CameraBlendDefinition m_blend;
    double m_blendElapsed = 0.0; // double: summed over many frames
    bool m_blending = false;

    CameraPose m_output;
    bool m_hasOutput = false;
    Ref<CameraLensState> m_lensState;
    Ref<CameraImpulseListener> m_listener;
};

} // namespace Engine
