#pragma once
// The physics queries and settings game code uses.
//
// Queries see the colliders in the world now: a collider that was deactivated is gone at once,
// one that was enabled is there at once. Poses are those of the last step, plus Transform moves
// copied in by SyncTransforms() (the next step does that anyway). Results fill the caller's
// vector, which is cleared first; keep it between calls and no query allocates. Collider
// pointers in results are valid for the caller's frame; keep a Ref<Collider> to hold one longer.

#include "platform/core/MathTypes.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <string_view>
#include <vector>

namespace Engine
{

class Collider;

class Physics
{
public:
    static constexpr int32_t ALL_LAYERS = LayerMask::ALL_LAYERS;
    // Every layer but "Ignore Raycast".
    static constexpr int32_t DEFAULT_RAYCAST_LAYERS = ~(1 << LayerMask::IGNORE_RAYCAST_LAYER);
    // Rays are cut at this length (an infinite ray has no end point).
    static constexpr float MAX_RAY_DISTANCE = 1e6f;

    // Every collider on a layer of `layerMask` whose shape reaches within `radius` of `centre`,
    // each once (a body with three colliders in range gives three entries, one per collider), in
    // the order the broad phase finds them. Returns the count. A negative or non-finite radius or
    // centre finds nothing.
    static size_t OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& results,
                                int32_t layerMask = ALL_LAYERS,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);

    // The nearest collider the ray from `origin` along `direction` (any length but zero) hits
    // within `maxDistance`. A ray that starts inside a collider does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = MAX_RAY_DISTANCE, int32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = MAX_RAY_DISTANCE,
                        int32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    // Every hit along the ray, nearest first. Returns the count.
    static size_t RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance = MAX_RAY_DISTANCE, int32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // The collision matrix: pairs of layers that ignore each other never touch or notify.
    static void IgnoreLayerCollision(int32_t layerA, int32_t layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layerA, int32_t layerB);
    // The mask of layers that `layer` collides with.
    static int32_t GetLayerCollisionMask(int32_t layer);

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static int32_t DefaultSolverIterations();
    static void SetDefaultSolverIterations(int32_t iterations);

    // Applies authored settings after checking them; errors name `source` and the field. Returns
    // false if anything was refused (the rest is applied).
    static bool ApplySettings(const PhysicsSettings& settings, std::string_view source = "PhysicsSettings");
    static PhysicsSettings CurrentSettings();

    // Copies Transform moves made since the last step into the world now.
    static void SyncTransforms();
};

} // namespace Engine
