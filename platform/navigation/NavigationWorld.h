#pragma once
// The navigation system: one tiled Detour mesh fed by every live NavMeshSurface, and one crowd
// of every live NavMeshAgent. It registers itself with the world the first time a surface or an
// agent needs it, and a world reset drops all of its state.
//
// Builds are lazy: enabling, disabling, moving or rebuilding a surface marks its tiles, and the
// marked tiles are built at the next navigation step or agent call (Refresh), so a stage root
// placed in the frame its scene comes up is built where it was placed. Only the tiles a change
// touches are built again; agents elsewhere walk on undisturbed.
//
// Agent radii: the mesh carries clearance bands for the agent radii of the build settings (see
// NavClearance); each agent uses the narrowest class that holds it.

#include "platform/core/MathTypes.h"
#include "platform/core/ParallelFor.h"
#include "platform/events/Event.h"
#include "platform/navigation/NavClearance.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavCrowdSettings.h"
#include "platform/navigation/NavInputGeometry.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshIslands.h"
#include "platform/navigation/NavMeshTiles.h"
#include "platform/navigation/NavMeshTriangulation.h"
#include "platform/navigation/NavTileBuilder.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/Ref.h"

#include <DetourNavMeshQuery.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class NavMeshAgent;
class NavMeshSurface;

class NavigationWorld final : public FrameSystem
{
public:
    struct Stats
    {
        int64_t tileBuilds = 0;   // tiles built since the last reset
        int64_t meshChanges = 0;  // refreshes that changed the mesh
        int64_t fullRebuilds = 0; // times the whole mesh was made anew (build settings changed)
        int64_t crowdGrowths = 0;
    };

    static NavigationWorld& Get();

    // Surfaces (NavMeshSurface calls these).
    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void RequestRebuild(NavMeshSurface& surface);

    // Carries out what is pending: collects marked surfaces, builds marked tiles, places agents
    // waiting for the mesh. Cheap when nothing is pending.
    void Refresh();

    // Agents (NavMeshAgent calls these).
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    // The nearest point of the mesh within maxDistance of `point` (for agents of the class of
    // `agentRadius`).
    bool SamplePosition(const Vector3& point, float maxDistance, float agentRadius, Vector3& hit);
    NavMeshTriangulation CalculateTriangulation();
    bool HasPolygons();
    // Sent after a refresh changed the mesh.
    Event<>& MeshChanged() { return m_meshChanged; }

    const NavCrowdSettings& CrowdSettings() const { return m_crowdSettings; }
    void SetCrowdSettings(const NavCrowdSettings& settings);

    const Stats& GetStats() const { return m_stats; }
    int32_t TileCount() const { return m_tiles.TileCount(); }
    int32_t PolygonCount() const { return m_tiles.PolygonCount(); }
    int32_t AgentCount() const { return static_cast<int32_t>(m_agents.size()); }
    const NavClearance& Clearance() const { return m_clearance; }

    // The backend, for tools and measurements.
    NavMeshTiles& Tiles() { return m_tiles; }
    NavCrowd& Crowd() { return m_crowd; }

    void StepNavigation() override;

private:
    friend class NavMeshAgent;

    struct SurfaceEntry
    {
        Ref<NavMeshSurface> surface;
        NavInputGeometry geometry;
        NavMeshBuildSettings settings; // validated when the surface came or asked for a build
        uint32_t builtVersion = 0;
        bool collected = false;
        bool wantsCollect = false;
        bool settingsWarned = false;
    };

    NavigationWorld();
    void EnsureRegistered();
    void ResetState();

    SurfaceEntry* FindEntry(const NavMeshSurface& surface);
    void NoticeMovedSurfaces();
    bool ChooseSettings();
    void CollectSurfaces();
    void MarkTiles(const NavTileRange& range);
    bool BuildMarkedTiles();
    // One marked tile: what it reads, and what its build gave.
    struct TileJob
    {
        int32_t x = 0;
        int32_t z = 0;
        std::vector<NavTileInput> inputs;
        std::string names; // of the surfaces it reads, for messages
        NavTileData data;
        std::string error;
        bool built = false;
    };
    void PrepareTileJob(int64_t key, TileJob& job) const;
    // Puts the built tile into the mesh (or takes the old one out); true when the mesh changed.
    bool AddBuiltTile(TileJob& job);
    void SetFilters();
    void PlaceWaitingAgents(bool meshChanged);

    // Crowd membership
    bool EnsureCrowd();
    void TryJoin(NavMeshAgent& agent, const Vector3& position);
    void LeaveCrowd(NavMeshAgent& agent);
    void MarkOffMesh(NavMeshAgent& agent, const Vector3& position);
    void RejoinAll(int32_t capacity);
    bool Project(const Vector3& point, int32_t agentClass, const Vector3& halfExtents, Vector3& onMesh,
                 dtPolyRef& ref) const;
    // Where an agent on polygon `from` goes for a destination: the nearest point of the mesh
    // (looked for close first, then wide, then anywhere), or, when the agent cannot walk there
    // from `from`, the point nearest to the destination that it can walk to (`unreachable` set).
    // The last answer for each class (and island) is kept while the mesh stays the same: agents
    // chasing one target all ask about the same point in a step.
    bool ProjectDestination(const Vector3& point, int32_t agentClass, dtPolyRef from, Vector3& onMesh,
                            dtPolyRef& ref, bool& unreachable);
    static Vector3 PlacementExtents(const NavMeshAgent& agent);
    static std::string Coordinates(const Vector3& point);
    bool IsQueueing(const NavMeshAgent& agent) const;
    void Nudge(NavMeshAgent& agent);
    void Relocate(NavMeshAgent& agent, const Vector3& position);

    std::vector<SurfaceEntry> m_surfaces;
    NavMeshBuildSettings m_settings;
    NavClearance m_clearance;
    bool m_hasSettings = false;
    NavMeshTiles m_tiles;
    NavCrowd m_crowd;
    std::vector<int64_t> m_markedTiles;
    ParallelFor m_tileBuilders;

    std::array<dtQueryFilter, NavClearance::MAX_CLASSES> m_filters;

    NavMeshIslands m_islands;

    struct Projection
    {
        uint32_t generation = 0;
        uint32_t island = NavMeshIslands::NONE; // of the agents asking
        bool valid = false;
        bool found = false;
        bool unreachable = false;
        Vector3 point{0.0f};
        Vector3 onMesh{0.0f};
        dtPolyRef ref = 0;
    };
    std::array<Projection, NavClearance::MAX_CLASSES> m_lastDestinations;

    std::vector<Ref<NavMeshAgent>> m_agents;      // every live agent
    std::vector<Ref<NavMeshAgent>> m_crowdAgents; // by crowd index
    std::vector<Ref<NavMeshAgent>> m_waiting;     // live, not placed yet
    std::vector<Ref<NavMeshAgent>> m_offMesh;     // live, found no mesh; tried again when it changes
    NavCrowdSettings m_crowdSettings;

    Event<> m_meshChanged{EventScope::STATIC};
    Stats m_stats;
    bool m_pending = false;
    bool m_refreshing = false;
    bool m_registered = false;
    bool m_resetHookAdded = false;
};

} // namespace Engine
