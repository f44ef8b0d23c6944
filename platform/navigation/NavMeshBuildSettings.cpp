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
void Refuse(std::string_view owner, std::string_view field, float value, std::string_view rule,
            float fallback, float& target)
{
    Log::Error("NavMeshSurface on '" + std::string(owner) + "': " + std::string(field) + " " +
               std::string(rule) + " (was " + std::to_string(value) + "); using " + std::to_string(fallback));
    target = fallback;
}

void RequirePositive(std::string_view owner, std::string_view field, float& value, float fallback)
{
    if (!std::isfinite(value) || value <= 0.0f)
        Refuse(owner, field, value, "must be a number above 0", fallback, value);
}
} // namespace

void NavMeshBuildSettings::Reflect(Fields& fields)
{
    fields.Field("m_cellSize", m_cellSize);
    fields.Field("m_cellHeight", m_cellHeight);
    fields.Field("m_agentRadii", m_agentRadii);
    fields.Field("m_agentHeight", m_agentHeight);
    fields.Field("m_agentMaxClimb", m_agentMaxClimb);
    fields.Field("m_agentMaxSlope", m_agentMaxSlope);
    fields.Field("m_tileSize", m_tileSize);
}

NavMeshBuildSettings NavMeshBuildSettings::Validated(std::string_view owner) const
{
    const NavMeshBuildSettings defaults;
    NavMeshBuildSettings s = *this;
    RequirePositive(owner, "m_cellSize", s.m_cellSize, defaults.m_cellSize);
    RequirePositive(owner, "m_cellHeight", s.m_cellHeight, defaults.m_cellHeight);
    RequirePositive(owner, "m_agentHeight", s.m_agentHeight, defaults.m_agentHeight);
    if (!std::isfinite(s.m_agentMaxClimb) || s.m_agentMaxClimb < 0.0f)
        Refuse(owner, "m_agentMaxClimb", s.m_agentMaxClimb, "must be 0 or more", defaults.m_agentMaxClimb,
               s.m_agentMaxClimb);
    if (!std::isfinite(s.m_agentMaxSlope) || s.m_agentMaxSlope < 0.0f || s.m_agentMaxSlope >= 90.0f)
        Refuse(owner, "m_agentMaxSlope", s.m_agentMaxSlope, "must be in [0, 90)", defaults.m_agentMaxSlope,
               s.m_agentMaxSlope);
    if (s.m_tileSize < 16 || s.m_tileSize > 1024)
    {
        Log::Error("NavMeshSurface on '" + std::string(owner) +
                   "': m_tileSize must be in [16, 1024] cells (was " + std::to_string(s.m_tileSize) +
                   "); using " + std::to_string(defaults.m_tileSize));
        s.m_tileSize = defaults.m_tileSize;
    }

    std::erase_if(s.m_agentRadii,
                  [&](float r)
                  {
                      bool bad = !std::isfinite(r) || r <= 0.0f;
                      if (bad)
                          Log::Error("NavMeshSurface on '" + std::string(owner) +
                                     "': m_agentRadii holds a radius that is not above 0 (" +
                                     std::to_string(r) + "); it is left out");
                      return bad;
                  });
    if (s.m_agentRadii.empty())
    {
        Log::Error("NavMeshSurface on '" + std::string(owner) +
                   "': m_agentRadii is empty; using one radius of " +
                   std::to_string(defaults.m_agentRadii.front()));
        s.m_agentRadii = defaults.m_agentRadii;
    }
    std::sort(s.m_agentRadii.begin(), s.m_agentRadii.end());
    s.m_agentRadii.erase(std::unique(s.m_agentRadii.begin(), s.m_agentRadii.end(),
                                     [](float a, float b) { return b - a < 1e-3f; }),
                         s.m_agentRadii.end());
    if (s.m_agentRadii.size() > static_cast<size_t>(NavClearance::MAX_CLASSES))
    {
        Log::Error("NavMeshSurface on '" + std::string(owner) + "': m_agentRadii holds " +
                   std::to_string(s.m_agentRadii.size()) + " radii; only the " +
                   std::to_string(NavClearance::MAX_CLASSES) + " smallest are used");
        s.m_agentRadii.resize(NavClearance::MAX_CLASSES);
    }
    return s;
}

} // namespace Engine
