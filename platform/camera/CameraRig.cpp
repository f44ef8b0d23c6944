/*
 * Runs the camera system once per frame over lists of live components and the shakes in flight.
 * The component pointers are not owned, so each component has to be removed before it dies. Shakes
 * are stored by value and need no source once added. Every Add call makes sure the rig is
 * registered with the world, because a reset drops that registration and the next component or
 * shake has to restore it.
 */
#include "platform/camera/CameraRig.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Mathf.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Engine
{
namespace
{
template <class T> void AddOnce(std::vector<T*>& list, T* item)
{
    // A component listed twice would be updated twice per frame, and RemoveItem would take out
    // just one of the entries.
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <class T> void RemoveItem(std::vector<T*>& list, T* item)
{
    // Order is kept: it decides which of two equal cameras became live first.
    auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end())
        list.erase(at);
}
} // namespace

CameraRig& CameraRig::Get()
{
    // Never destroyed: the world's own teardown at process exit still takes components out of
    // the rig after function-local statics made later than the world are gone.
    static CameraRig* rig = new CameraRig();
    return *rig;
}

CameraRig::CameraRig()
{
    // AddImpulse keeps the count within this capacity, so adding shakes does not reallocate the
    // list.
    m_impulses.reserve(MAX_IMPULSES);
    World::Get().AddResetHook([this] { OnWorldReset(); });
}

void CameraRig::EnsureRegistered()
{
    if (m_registered)
        return;
    World::Get().AddSystem(this, SYSTEM_PRIORITY);
    m_registered = true;
}

void CameraRig::OnWorldReset()
{
    // The world has already torn every component down (and forgotten its systems).
    m_cameras.clear();
    m_brains.clear();
    m_groups.clear();
    m_impulses.clear();
    // Reseeding makes the same sequence of shakes draw the same phases after each reset.
    m_impulseRandom.InitState(IMPULSE_SEED);
    m_registered = false;
}

void CameraRig::AddCamera(VirtualCamera* camera)
{
    EnsureRegistered();
    AddOnce(m_cameras, camera);
}

void CameraRig::RemoveCamera(VirtualCamera* camera)
{
    RemoveItem(m_cameras, camera);
}

void CameraRig::AddBrain(CameraBrain* brain)
{
    EnsureRegistered();
    AddOnce(m_brains, brain);
}

void CameraRig::RemoveBrain(CameraBrain* brain)
{
    RemoveItem(m_brains, brain);
}

void CameraRig::AddTargetGroup(CameraTargetGroup* group)
{
    EnsureRegistered();
    AddOnce(m_groups, group);
}

void CameraRig::RemoveTargetGroup(CameraTargetGroup* group)
{
    RemoveItem(m_groups, group);
}

// Priority decides first, then the later activation order. With (priority, order) pairs of (10,
// 3), (10, 5) and (5, 9), the second wins: order 9 does not help a lower priority.
VirtualCamera* CameraRig::HighestPriorityCamera() const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : m_cameras)
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder()))
            best = camera;
    return best;
}

void CameraRig::AddImpulse(CameraImpulse impulse)
{
    // An impulse source does not join the rig when enabled, so a shake may be the first thing to
    // need the late step.
    EnsureRegistered();
    // The age and phases passed in are overwritten, so callers need not set them.
    impulse.elapsed = 0.0f;
    impulse.phases =
        Vector3(m_impulseRandom.Range(0.0f, 2.0f * Mathf::PI), m_impulseRandom.Range(0.0f, 2.0f * Mathf::PI),
                m_impulseRandom.Range(0.0f, 2.0f * Mathf::PI));
    if (m_impulses.size() >= MAX_IMPULSES)
        m_impulses.erase(m_impulses.begin()); // the oldest has decayed the most
    m_impulses.push_back(impulse);
}

Vector3 CameraRig::ImpulseOffsetAt(const Vector3& position) const
{
    Vector3 offset{0.0f};
    for (const CameraImpulse& impulse : m_impulses)
        offset += impulse.OffsetAt(position);
    return offset;
}

float CameraRig::CameraDeltaTime() const
{
    // The front brain is the one that has been live longest. If it leaves, the next in line sets
    // the clock.
    return m_brains.empty() ? Time::UnscaledDeltaTime() : m_brains.front()->DeltaTime();
}

void CameraRig::LateStep()
{
    float deltaTime = CameraDeltaTime();
    // Nothing called from these loops may add or remove an entry in the list being walked, as that
    // would invalidate the iterator.
    for (CameraTargetGroup* group : m_groups)
        group->UpdateTransform();
    for (VirtualCamera* camera : m_cameras)
        camera->UpdateState(deltaTime);
    // Each brain uses its own clock here, which can differ from the shared step when brains treat
    // the time scale differently.
    for (CameraBrain* brain : m_brains)
        brain->Evaluate(brain->DeltaTime());
    // Ageing after the brains lets a shake added before this step be shown first at age zero, with
    // its full envelope.
    AgeImpulses(deltaTime);
}

void CameraRig::AgeImpulses(float deltaTime)
{
    // With no time passing, shakes hold their current offset instead of dying away.
    if (!(deltaTime > 0.0f))
        return;
    for (CameraImpulse& impulse : m_impulses)
        impulse.elapsed += deltaTime;
    std::erase_if(m_impulses, [](const CameraImpulse& impulse) { return impulse.Finished(); });
}

} // namespace Engine
