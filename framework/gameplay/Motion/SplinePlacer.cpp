/*
 * Start does all the work once: after its checks, a single loop asks the spline for a position
 * and, when m_faceDirection is set, a velocity at the same t. The copies are not remembered, so
 * later changes to the spline or the settings leave them where they are.
 */
#include "framework/gameplay/Motion/SplinePlacer.h"

#include "framework/gameplay/Motion/MotionHelpers.h"
#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace MWGameplay
{

void SplinePlacer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_spline", m_spline);
    fields.Field("m_density", m_density);
    fields.Field("m_objectToSpawn", m_objectToSpawn);
    fields.Field("m_faceDirection", m_faceDirection);
    fields.Field("m_rotationDirection", m_rotationDirection);
}

void SplinePlacer::Start()
{
    Spline* spline = m_spline.Get();
    if (!spline)
    {
        Engine::Log::Error("Spline is null");
        return;
    }
    Engine::GameObject* original = m_objectToSpawn.Get();
    if (!original)
    {
        Engine::Log::Error("Object to spawn on spline is null");
        return;
    }
    if (!(m_density > 0.0f))
        return; // NaN or no copies
    const float density = m_density < MAX_DENSITY ? m_density : MAX_DENSITY;
    Engine::Transform* self = GetTransform();
    // The strict bound keeps t below 1: a density of 2.5 gives three copies, at t = 0, 0.4 and
    // 0.8.
    for (int32_t k = 0; static_cast<float>(k) < density; ++k)
    {
        const float t = static_cast<float>(k) / density;
        Engine::GameObject* copy =
            Engine::Instantiate(original, spline->GetPoint(t), Engine::Quat::IDENTITY, self);
        if (!copy || !m_faceDirection)
            continue;
        // Each copy looks along the path from where it stands.
        const Engine::Vector3 direction = Engine::Vec3::Normalize(spline->GetVelocity(t));
        // Without a direction there is nothing to look at, so the copy keeps the rotation it was
        // made with.
        if (direction == Engine::Vec3::ZERO)
            continue;
        Engine::Transform* placed = copy->GetTransform();
        // LookAt gets a point one unit ahead of the copy; the axis comes from the placer's
        // transform, not the copy's.
        placed->LookAt(placed->Position() + direction,
                       DirectionAxis(*self, static_cast<int32_t>(m_rotationDirection)));
    }
}

} // namespace MWGameplay
