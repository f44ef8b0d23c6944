#pragma once
// Marks a subtree (a stage's root, as a rule) as a source of the navigation mesh: the
// NavMeshGeometry and NavMeshObstacleBox components of its active objects. The mesh is built
// when the surface is enabled, lazily (at the next navigation step or agent call, so a stage
// root is placed by then), rebuilt when the surface's object moves, and rebuilt without this
// surface's part when it is disabled. Every surface feeds the same tiled mesh, so stages laid
// end to end whose walkable areas meet are walkable across.

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/scene/Behaviour.h"

namespace Engine
{

class NavInputGeometry;

class NavMeshSurface : public Behaviour
{
public:
    const NavMeshBuildSettings& Settings() const { return m_settings; }
    // Takes effect at the next build (at once when the surface is live).
    void SetSettings(const NavMeshBuildSettings& settings);
    bool BuildOnEnable() const { return m_buildOnEnable; }
    void SetBuildOnEnable(bool build) { m_buildOnEnable = build; }

    // Collects the subtree's geometry again and rebuilds the tiles it touches, now. False when
    // the surface is not live or the navigation mesh has no polygon afterwards.
    bool BuildNavMesh();

    void Reflect(Fields& fields) override;

    // The subtree's geometry in world space.
    void CollectGeometry(NavInputGeometry& geometry, int32_t maxArea) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    NavMeshBuildSettings m_settings;
    bool m_buildOnEnable = true;
};

} // namespace Engine
