/*
 * Turns authored navigation mesh settings into values a build can use. Reflect exposes the raw
 * values under their field names; Validated works on a copy, so the authored values stay as they
 * were. Each bad scalar is logged and replaced by the default of a fresh settings object, while
 * bad radii are dropped one by one and the rest are put in order.
 */
#include "platform/navigation/NavMeshBuildSettings.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavClearance.h"
#include "platform/scene/Fields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine
{

namespace
{
// The value comes in by copy, so the message still shows the bad number although target is usually
// the same variable; target is overwritten last.
void Refuse(std::string_view owner, std::string_view field, float value, std::string_view rule,
            float fallback, float& target)
{
    Log::Error("NavMeshSurface on '" + std::string(owner) + "': " + std::string(field) + " " +
               std::string(rule) + " (was " + std::to_string(value) + "); using " + std::to_string(fallback));
    target = fallback;
}

void RequirePositive(std::string_view owner, std::string_view field, float& value, float fallback)
{
    // NaN fails every comparison, so the sign test alone would let it through; the finite test
    // catches it.
    if (!std::isfinite(value) || value <= 0.0f)
        Refuse(owner, field, value, "must be a number above 0", fallback, value);
}
} // namespace

void NavMeshBuildSettings::Reflect(Fields& fields)
{
    fields.Field("m_cellSize", cellSize);
    fields.Field("m_cellHeight", cellHeight);
    fields.Field("m_agentRadii", agentRadii);
    fields.Field("m_agentHeight", agentHeight);
    fields.Field("m_agentMaxClimb", agentMaxClimb);
    fields.Field("m_agentMaxSlope", agentMaxSlope);
    fields.Field("m_tileSize", tileSize);
}

NavMeshBuildSettings NavMeshBuildSettings::Validated(std::string_view owner) const
{
    const NavMeshBuildSettings defaults;
    NavMeshBuildSettings s = *this;
    RequirePositive(owner, "m_cellSize", s.cellSize, defaults.cellSize);
    RequirePositive(owner, "m_cellHeight", s.cellHeight, defaults.cellHeight);
    RequirePositive(owner, "m_agentHeight", s.agentHeight, defaults.agentHeight);
    if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f)
        Refuse(owner, "m_agentMaxClimb", s.agentMaxClimb, "must be 0 or more", defaults.agentMaxClimb,
               s.agentMaxClimb);
    // A flat limit of 0 is accepted, but 90 itself is refused.
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope >= 90.0f)
        Refuse(owner, "m_agentMaxSlope", s.agentMaxSlope, "must be in [0, 90)", defaults.agentMaxSlope,
               s.agentMaxSlope);
    if (s.tileSize < 16 || s.tileSize > 1024)
    {
        Log::Error("NavMeshSurface on '" + std::string(owner) +
                   "': m_tileSize must be in [16, 1024] cells (was " + std::to_string(s.tileSize) +
                   "); using " + std::to_string(defaults.tileSize));
        s.tileSize = defaults.tileSize;
    }

    // Must come before the sort: a NaN has no place in an ordering, and std::sort needs a
    // consistent one.
    std::erase_if(s.agentRadii,
                  [&](float r)
                  {
                      bool bad = !std::isfinite(r) || r <= 0.0f;
                      if (bad)
                          Log::Error("NavMeshSurface on '" + std::string(owner) +
                                     "': m_agentRadii holds a radius that is not above 0 (" +
                                     std::to_string(r) + "); it is left out");
                      return bad;
                  });
    // Reached both when no radii were authored and when every one was just left out.
    if (s.agentRadii.empty())
    {
        Log::Error("NavMeshSurface on '" + std::string(owner) +
                   "': m_agentRadii is empty; using one radius of " +
                   std::to_string(defaults.agentRadii.front()));
        s.agentRadii = defaults.agentRadii;
    }
    std::sort(s.agentRadii.begin(), s.agentRadii.end());
    // Relies on the ascending order: b - a would be negative for a falling pair and count as a
    // duplicate. For example 0.5 and 0.5004 collapse to 0.5, while 0.5 and 0.6 both stay.
    s.agentRadii.erase(
        std::unique(s.agentRadii.begin(), s.agentRadii.end(), [](float a, float b) { return b - a < 1e-3f; }),
        s.agentRadii.end());
    // Counted after duplicates are gone, so they take up no class; with the list ascending, the
    // resize cuts off the largest radii.
    if (s.agentRadii.size() > static_cast<size_t>(NavClearance::MAX_CLASSES))
    {
        Log::Error("NavMeshSurface on '" + std::string(owner) + "': m_agentRadii holds " +
                   std::to_string(s.agentRadii.size()) + " radii; only the " +
                   std::to_string(NavClearance::MAX_CLASSES) + " smallest are used");
        s.agentRadii.resize(NavClearance::MAX_CLASSES);
    }
    return s;
}

} // namespace Engine
