/*
 * Keeps the physics settings and checks changes to them. The layer matrix is one 32-bit row per
 * layer, where bit b of row a says that a and b collide; SetLayersCollide and ApplyMatrix keep it
 * symmetric, so a lookup needs to read only one row. Apply judges each field of a record on its
 * own and carries on past a bad one. Layer names live in LayerMask, not here, so Reset leaves them
 * alone and Current fetches them from there.
 */
#include "platform/physics/PhysicsConfig.h"

#include "platform/core/Log.h"
#include "platform/core/FiniteCheck.h"
#include "platform/physics/LayerMask.h"

#include <string>

namespace Engine
{

namespace
{
// Guards both the array access and the shifts: shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined.
bool InTable(int32_t layer)
{
    return layer >= 0 && layer < LayerMask::LAYER_COUNT;
}
} // namespace

void PhysicsConfig::Reset()
{
    const PhysicsSettings defaults;
    m_gravity = defaults.gravity;
    // All bits set: every layer collides with every layer, itself included.
    m_matrix.fill(~0u);
    m_solverIterations = defaults.defaultSolverIterations;
    m_queriesHitTriggers = defaults.queriesHitTriggers;
}

bool PhysicsConfig::SetGravity(const Vector3& gravity)
{
    if (!IsFinite(gravity))
    {
        Log::Error("Physics::SetGravity: the gravity must be finite; the change was refused");
        return false;
    }
    m_gravity = gravity;
    return true;
}

// A layer outside the table collides with nothing, and no error is logged.
bool PhysicsConfig::LayersCollide(int32_t a, int32_t b) const
{
    if (!InTable(a) || !InTable(b))
        return false;
    return (m_matrix[a] >> b) & 1u;
}

uint32_t PhysicsConfig::SetLayersCollide(int32_t a, int32_t b, bool collide)
{
    if (!InTable(a) || !InTable(b))
    {
        Log::Error("Physics::IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both be in 0..31");
        return 0;
    }
    // No change means no bits returned, so the caller has no pairs to filter again.
    if (LayersCollide(a, b) == collide)
        return 0;
    if (collide)
    {
        // Both rows change together to keep the matrix symmetric. When a equals b, both lines set
        // the same bit.
        m_matrix[a] |= 1u << b;
        m_matrix[b] |= 1u << a;
    }
    else
    {
        m_matrix[a] &= ~(1u << b);
        m_matrix[b] &= ~(1u << a);
    }
    // Layers 3 and 5 give 8 + 32 = 40.
    return (1u << a) | (1u << b);
}

int32_t PhysicsConfig::LayerCollisionMask(int32_t layer) const
{
    return InTable(layer) ? MaskOfLayer(layer) : 0;
}

bool PhysicsConfig::SetSolverIterations(int32_t iterations)
{
    if (iterations < 1)
    {
        Log::Error("Physics: the solver needs at least 1 iteration, not " + std::to_string(iterations));
        return false;
    }
    m_solverIterations = iterations;
    return true;
}

bool PhysicsConfig::IncludesTriggers(QueryTriggerInteraction triggers) const
{
    switch (triggers)
    {
    case QueryTriggerInteraction::IGNORE:
        return false;
    case QueryTriggerInteraction::COLLIDE:
        return true;
    // USE_GLOBAL ends here and follows the stored setting.
    default:
        return m_queriesHitTriggers;
    }
}

bool PhysicsConfig::Apply(const PhysicsSettings& settings, std::string_view source)
{
    const std::string where(source);
    bool ok = true;
    if (IsFinite(settings.gravity))
        m_gravity = settings.gravity;
    else
    {
        Log::Error(where + ": m_gravity is not finite; the gravity was kept");
        ok = false;
    }

    if (!ApplyMatrix(settings.layerCollisionMatrix, where))
        ok = false;

    // An empty list means that no names were authored, so the current ones stay and it is no
    // error.
    if (!settings.layerNames.empty() && !LayerMask::SetLayerNames(settings.layerNames, where))
        ok = false;

    if (settings.defaultSolverIterations >= 1)
        m_solverIterations = settings.defaultSolverIterations;
    else
    {
        Log::Error(where + ": m_defaultSolverIterations is " +
                   std::to_string(settings.defaultSolverIterations) +
                   "; at least 1 is needed, the count was kept");
        ok = false;
    }
    m_queriesHitTriggers = settings.queriesHitTriggers;
    return ok;
}

// A pair of layers collides only when both of their rows say so. Rows of the wrong count are
// still taken, as far as they go.
bool PhysicsConfig::ApplyMatrix(const std::vector<int32_t>& rows, const std::string& where)
{
    const bool complete = rows.size() == static_cast<size_t>(LayerMask::LAYER_COUNT);
    if (!complete)
        Log::Error(where + ": m_layerCollisionMatrix has " + std::to_string(rows.size()) +
                   " rows, not 32; missing rows collide with every layer, extra rows are ignored");
    // A missing row reads as all ones, which leaves the decision to the other layer's row.
    auto row = [&rows](size_t i) { return i < rows.size() ? static_cast<uint32_t>(rows[i]) : ~0u; };
    for (size_t i = 0; i < m_matrix.size(); ++i)
    {
        m_matrix[i] = 0;
        // If row 1 has bit 2 but row 2 lacks bit 1, the pair stays apart in both rows.
        for (size_t j = 0; j < m_matrix.size(); ++j)
            if (((row(i) >> j) & 1u) && ((row(j) >> i) & 1u))
                m_matrix[i] |= 1u << j;
    }
    return complete;
}

PhysicsSettings PhysicsConfig::Current() const
{
    PhysicsSettings settings;
    settings.gravity = m_gravity;
    // Writing by index relies on a default PhysicsSettings already holding a row for each layer.
    for (size_t i = 0; i < m_matrix.size(); ++i)
        settings.layerCollisionMatrix[i] = static_cast<int32_t>(m_matrix[i]);
    settings.layerNames = LayerMask::LayerNames();
    settings.defaultSolverIterations = m_solverIterations;
    settings.queriesHitTriggers = m_queriesHitTriggers;
    return settings;
}

} // namespace Engine
