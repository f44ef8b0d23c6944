#pragma once
// The physics settings in force: gravity, which layers collide, the solver's iteration count and
// whether queries see triggers. Every change is checked here; a refused one is logged and
// changes nothing. Handing the values to Bullet is the world's part.

#include "platform/core/MathTypes.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class PhysicsConfig
{
public:
    PhysicsConfig() { Reset(); }

    // Back to the defaults of a fresh world.
    void Reset();

    Vector3 Gravity() const { return m_gravity; }
    bool SetGravity(const Vector3& gravity);

    bool LayersCollide(int32_t a, int32_t b) const;
    // Returns the layers whose pairs are to be filtered again (a bit each); none when the pair
    // already collided that way or a layer is outside 0..31.
    uint32_t SetLayersCollide(int32_t a, int32_t b, bool collide);
    // The matrix row of a layer; 0 outside 0..31.
    int32_t LayerCollisionMask(int32_t layer) const;
    // The same for a layer known to be in range, for filing Bullet objects.
    int32_t MaskOfLayer(int32_t layer) const { return static_cast<int32_t>(m_matrix[layer]); }

    int32_t SolverIterations() const { return m_solverIterations; }
    bool SetSolverIterations(int32_t iterations);

    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    bool IncludesTriggers(QueryTriggerInteraction triggers) const;

    // Takes every good field of an authored record (and the layer names); a bad one is logged
    // with `source` and the field's authored name. Returns false if anything was refused.
    bool Apply(const PhysicsSettings& settings, std::string_view source);
    PhysicsSettings Current() const;

private:
    bool ApplyMatrix(const std::vector<int32_t>& rows, const std::string& where);

    Vector3 m_gravity{};
    std::array<uint32_t, 32> m_matrix{};
    int32_t m_solverIterations = 0;
    bool m_queriesHitTriggers = true;
};

} // namespace Engine
