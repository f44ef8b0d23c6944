/*
 * Keeps one navigation mesh and one crowd in step with the registered surfaces and agents. Adding,
 * removing or moving something only records work and sets m_pending; Refresh later does that work
 * in a fixed order: settings, geometry, tiles, crowd, waiting agents. It runs at the start of each
 * step and of the public queries, so these see the latest mesh. An agent is either in the crowd,
 * waiting for a mesh, or listed as off the mesh, and moves between these states as meshes change.
 * The slots of m_crowdAgents match the crowd's own indices, which the neighbour lookups rely on.
 */
#include "platform/navigation/NavigationWorld.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavTileBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Engine
{

namespace
{
// After the other systems of a step: navigation has a step of its own, and a late place keeps a
// registration made while another system's step runs (a scene load) from landing before it.
constexpr int SYSTEM_PRIORITY = 1000;

// Where a destination is looked for: close first, then wide (then anywhere: NavMeshIslands).
const Vector3 NEAR_DESTINATION{2.0f, 4.0f, 2.0f};
// These are half extents: the wide box reaches 16 to each side of the point, so it is 32 across.
const Vector3 FAR_DESTINATION{16.0f, 16.0f, 16.0f};

// Two agents closer than their radii and this are touching, for the queueing test.
constexpr float CONTACT_MARGIN = 0.3f;
// Goals this close count as the same goal.
constexpr float SHARED_GOAL_DISTANCE = 1.5f;

float GroundDistance(const Vector3& a, const Vector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}
} // namespace

std::string NavigationWorld::Coordinates(const Vector3& p)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

NavigationWorld& NavigationWorld::Get()
{
    // Never destroyed: components leave it while the world itself is torn down at exit.
    static NavigationWorld* instance = new NavigationWorld();
    return *instance;
}

NavigationWorld::NavigationWorld()
{
    m_agents.reserve(256);
    m_crowdAgents.reserve(256);
    SetFilters();
}

// The two flags have different lifetimes. ResetState clears m_registered, so the next surface or
// agent adds the system again, but leaves m_resetHookAdded set, so the hook is added only once.
void NavigationWorld::EnsureRegistered()
{
    if (!m_resetHookAdded)
    {
        World::Get().AddResetHook([this] { ResetState(); });
        m_resetHookAdded = true;
    }
    if (!m_registered)
    {
        World::Get().AddSystem(this, SYSTEM_PRIORITY);
        m_registered = true;
    }
}

void NavigationWorld::ResetState()
{
    m_surfaces.clear();
    m_markedTiles.clear();
    m_agents.clear();
    m_crowdAgents.clear();
    m_waiting.clear();
    m_offMesh.clear();
    m_crowd.Clear();
    m_tiles.Clear();
    m_islands.Clear();
    m_settings = NavMeshBuildSettings{};
    m_clearance = NavClearance{};
    m_hasSettings = false;
    m_crowdSettings = NavCrowdSettings{};
    m_stats = Stats{};
    m_pending = false;
    m_registered = false;
    // Has to come after m_clearance is back to its default, because the filters take their flags
    // from it.
    SetFilters();
}

// Must run after every change of m_clearance. It also forgets the remembered destinations, since
// those were found with the previous filters.
void NavigationWorld::SetFilters()
{
    m_lastDestinations = {};
    for (int32_t c = 0; c < NavClearance::MAX_CLASSES; ++c)
    {
        m_filters[static_cast<size_t>(c)].setIncludeFlags(m_clearance.IncludeFlags(c));
        m_filters[static_cast<size_t>(c)].setExcludeFlags(0);
    }
}

// ---------------------------------------------------------------------------------------------
// Surfaces

NavigationWorld::SurfaceEntry* NavigationWorld::FindEntry(const NavMeshSurface& surface)
{
    for (SurfaceEntry& entry : m_surfaces)
        if (entry.surface.Get() == &surface)
            return &entry;
    return nullptr;
}

void NavigationWorld::AddSurface(NavMeshSurface& surface)
{
    EnsureRegistered();
    if (FindEntry(surface))
        return;
    SurfaceEntry entry;
    entry.surface = &surface;
    entry.settings = surface.Settings().Validated(surface.GetGameObject()->Name());
    // A surface that does not build on enable still takes its place in the list, and can decide
    // the mesh settings from there, but gives no geometry until RequestRebuild.
    entry.wantsCollect = surface.BuildOnEnable();
    m_surfaces.push_back(std::move(entry));
    m_pending = true;
}

void NavigationWorld::RemoveSurface(NavMeshSurface& surface)
{
    auto it = std::find_if(m_surfaces.begin(), m_surfaces.end(),
                           [&](const SurfaceEntry& e) { return e.surface.Get() == &surface; });
    if (it == m_surfaces.end())
        return;
    // The tile range lives in the entry, so it is marked before the erase. The next refresh builds
    // those tiles from the surfaces that remain, and empties the ones no surface reaches.
    if (it->collected)
        MarkTiles(it->geometry.Tiles());
    m_surfaces.erase(it);
    m_pending = true;
}

void NavigationWorld::RequestRebuild(NavMeshSurface& surface)
{
    if (SurfaceEntry* entry = FindEntry(surface))
    {
        entry->settings = surface.Settings().Validated(surface.GetGameObject()->Name());
        entry->settingsWarned = false;
        entry->wantsCollect = true;
        m_pending = true;
    }
}

// Compares the transform's version with the one noted at the last collection. Surfaces never
// collected, or already due for collection, are passed over.
void NavigationWorld::NoticeMovedSurfaces()
{
    for (SurfaceEntry& entry : m_surfaces)
        if (entry.collected && !entry.wantsCollect)
            if (NavMeshSurface* surface = entry.surface.Get();
                surface && surface->GetTransform()->Version() != entry.builtVersion)
            {
                entry.wantsCollect = true;
                m_pending = true;
            }
}

void NavigationWorld::Refresh()
{
    if (!m_pending || m_refreshing)
        return;
    m_refreshing = true;
    // Cleared before the work starts, so a request that arrives during the refresh stays pending
    // for the next one instead of being lost.
    m_pending = false;
    // Settings come first because the tile width, the border and the area classes used for
    // collecting and building all follow from them.
    bool changed = ChooseSettings();
    CollectSurfaces();
    // The call stands on the left of the || so that the tiles are built even when the settings
    // have already changed the mesh.
    changed = BuildMarkedTiles() || changed;
    if (changed)
        ++m_stats.meshChanges;
    EnsureCrowd();
    PlaceWaitingAgents(changed);
    // Lowered before the signal goes out, so that a listener which queries the mesh, and so calls
    // Refresh, is not turned away by the guard.
    m_refreshing = false;
    if (changed)
        m_meshChanged.Send();
}

// The surface first in the list decides the settings for the whole mesh; the others are warned
// about once if theirs differ. Returns true only when a mesh that was ready gets replaced. For a
// first mesh it returns false, and the tile builds report the change.
bool NavigationWorld::ChooseSettings()
{
    if (m_surfaces.empty())
        return false;
    const NavMeshBuildSettings& wanted = m_surfaces.front().settings;
    const std::string& owner = m_surfaces.front().surface->GetGameObject()->Name();
    for (size_t i = 1; i < m_surfaces.size(); ++i)
    {
        SurfaceEntry& entry = m_surfaces[i];
        if (!entry.settingsWarned && !(entry.settings == wanted))
        {
            Log::Warning("NavMeshSurface on '" + entry.surface->GetGameObject()->Name() +
                         "': its build settings differ from those of '" + owner +
                         "', which the navigation mesh is built with; its geometry is built with those");
            entry.settingsWarned = true;
        }
    }
    if (m_hasSettings && wanted == m_settings)
        return false;

    // New settings: a new mesh, and a new crowd on it. Agents wait for the mesh to be built.
    const bool hadMesh = m_tiles.IsReady();
    m_settings = wanted;
    m_clearance = NavClearance(wanted.agentRadii);
    m_hasSettings = true;
    SetFilters();
    // The marks are keys in the old tile grid, and mean other places once the tile width changes.
    m_markedTiles.clear();
    // The whole crowd is about to be cleared, so the agents are told they left and put on the
    // waiting list, without removing them from the crowd one by one.
    for (size_t i = 0; i < m_crowdAgents.size(); ++i)
        if (NavMeshAgent* agent = m_crowdAgents[i].Get())
        {
            agent->OnLeft();
            agent->m_waitingForMesh = true;
            m_waiting.push_back(agent);
        }
    m_crowd.Clear();
    m_crowdAgents.clear();
    if (!m_tiles.Init(NavTileBuilder(m_settings, m_clearance).TileWidth()))
        Log::Error("Navigation: the navigation mesh could not be made with the settings of '" + owner + "'");
    // Geometry was binned by the old tile width and collected with the old highest area, so what
    // was collected is collected again. A surface that never was stays out.
    for (SurfaceEntry& entry : m_surfaces)
        entry.wantsCollect = entry.wantsCollect || entry.collected;
    if (hadMesh)
        ++m_stats.fullRebuilds;
    return hadMesh;
}

void NavigationWorld::CollectSurfaces()
{
    if (!m_hasSettings)
        return;
    const NavTileBuilder builder(m_settings, m_clearance);
    for (SurfaceEntry& entry : m_surfaces)
    {
        if (!entry.wantsCollect)
            continue;
        NavMeshSurface* surface = entry.surface.Get();
        // The old range is marked before Clear drops it, and the new one after binning. A surface
        // that moves from tiles 0 to 2 over to tiles 5 to 6 thus has both places rebuilt, and
        // leaves no stale mesh behind.
        if (entry.collected)
            MarkTiles(entry.geometry.Tiles());
        entry.geometry.Clear();
        surface->CollectGeometry(entry.geometry, m_clearance.MaxArea());
        entry.geometry.BinTiles(builder.TileWidth(), builder.BorderWidth());
        MarkTiles(entry.geometry.Tiles());
        entry.collected = true;
        entry.wantsCollect = false;
        entry.builtVersion = surface->GetTransform()->Version();
    }
}

// Both ends of the range are included: x from 1 to 2 and z from -1 to 0 gives four keys.
// Overlapping ranges add the same key twice, which BuildMarkedTiles removes.
void NavigationWorld::MarkTiles(const NavTileRange& range)
{
    if (range.IsEmpty())
        return;
    for (int32_t x = range.minX; x <= range.maxX; ++x)
        for (int32_t z = range.minZ; z <= range.maxZ; ++z)
            m_markedTiles.push_back(NavInputGeometry::TileKey(x, z));
}

bool NavigationWorld::BuildMarkedTiles()
{
    if (m_markedTiles.empty() || !m_tiles.IsReady())
    {
        m_markedTiles.clear();
        return false;
    }
    std::sort(m_markedTiles.begin(), m_markedTiles.end());
    m_markedTiles.erase(std::unique(m_markedTiles.begin(), m_markedTiles.end()), m_markedTiles.end());

    const NavTileBuilder builder(m_settings, m_clearance);
    // Every tile gets the obstacles of all collected surfaces, so an obstacle under one surface
    // also cuts the mesh made from another's geometry. The pointers go into m_surfaces, which must
    // not change until the builds are done.
    std::vector<const NavInputGeometry*> obstacleSources;
    for (const SurfaceEntry& entry : m_surfaces)
        if (entry.collected && !entry.geometry.Obstacles().empty())
            obstacleSources.push_back(&entry.geometry);

    // The tiles are built side by side (a stage coming up marks dozens), then added to the mesh
    // one by one in key order, so that the mesh is the same however the builds were shared out.
    std::vector<TileJob> jobs(m_markedTiles.size());
    for (size_t i = 0; i < jobs.size(); ++i)
        PrepareTileJob(m_markedTiles[i], jobs[i]);
    // Each build writes only to its own job and shares the builder and the obstacle list as
    // read-only data. The loop below needs every job finished when Run returns.
    m_tileBuilders.Run(jobs.size(),
                       [&](size_t i)
                       {
                           TileJob& job = jobs[i];
                           // A tile that no surface reaches any more is not built; its data stays
                           // empty, which makes AddBuiltTile take the old tile out.
                           if (!job.inputs.empty())
                               job.built = builder.Build(job.x, job.z, job.inputs, obstacleSources, job.data,
                                                         job.error);
                       });
    bool changed = false;
    for (TileJob& job : jobs)
        changed = AddBuiltTile(job) || changed;
    m_markedTiles.clear();
    return changed;
}

void NavigationWorld::PrepareTileJob(int64_t key, TileJob& job) const
{
    // The upper 32 bits hold x and the lower 32 hold z. Going through uint32_t keeps just the low
    // half, so the key 0x1FFFFFFFF gives x = 1 and z = -1.
    job.x = static_cast<int32_t>(key >> 32);
    job.z = static_cast<int32_t>(static_cast<uint32_t>(key));
    for (const SurfaceEntry& entry : m_surfaces)
        if (const std::vector<int32_t>* triangles =
                entry.collected ? entry.geometry.TrianglesInTile(job.x, job.z) : nullptr)
        {
            job.inputs.push_back(NavTileInput{&entry.geometry, triangles});
            job.names += (job.names.empty() ? "'" : ", '") + entry.surface->GetGameObject()->Name() + "'";
        }
}

bool NavigationWorld::AddBuiltTile(TileJob& job)
{
    const std::string tile =
        "Navigation: tile (" + std::to_string(job.x) + ", " + std::to_string(job.z) + ") of ";
    if (!job.inputs.empty() && !job.built)
        Log::Error(tile + job.names + " was not built: " + job.error);
    // With no new data and no old tile the mesh stays as it was, so the tile counts neither as a
    // build nor as a change.
    if (job.data.IsEmpty() && !m_tiles.HasTile(job.x, job.z))
        return false;
    std::string error;
    if (!m_tiles.ReplaceTile(job.x, job.z, std::move(job.data), error))
        Log::Error(tile + job.names + " was not added: " + error);
    ++m_stats.tileBuilds;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavigationWorld::AddAgent(NavMeshAgent& agent)
{
    EnsureRegistered();
    if (agent.m_registryIndex >= 0)
        return;
    // The agent remembers its own place in m_agents, which lets RemoveAgent find it without a
    // search. A value below zero means it is not registered.
    agent.m_registryIndex = static_cast<int32_t>(m_agents.size());
    m_agents.push_back(&agent);
    agent.m_waitingForMesh = true;
    m_waiting.push_back(&agent);
    m_pending = true;
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent)
{
    LeaveCrowd(agent);
    const int32_t index = agent.m_registryIndex;
    if (index < 0)
        return;
    // The last agent fills the gap and gets its new index: with five agents, removing index 1
    // moves the one at 4 to 1. If the removed agent is itself the last, only the pop is needed.
    // Its entries in the waiting and off-mesh lists may remain; PlaceWaitingAgents skips them by
    // the negative index.
    if (static_cast<size_t>(index) + 1 < m_agents.size())
    {
        m_agents[static_cast<size_t>(index)] = m_agents.back();
        if (NavMeshAgent* moved = m_agents[static_cast<size_t>(index)].Get())
            moved->m_registryIndex = index;
    }
    m_agents.pop_back();
    agent.m_registryIndex = -1;
    agent.m_waitingForMesh = false;
}

// Makes the crowd on first need, once there is a mesh to put it on. It starts with room for all
// registered agents: an initial capacity of 64 with 100 agents gives 100.
bool NavigationWorld::EnsureCrowd()
{
    if (m_crowd.IsReady())
        return true;
    if (!m_tiles.IsReady())
        return false;
    const int32_t capacity = std::max(m_crowdSettings.initialCapacity, static_cast<int32_t>(m_agents.size()));
    if (!m_crowd.Init(m_tiles, m_clearance, capacity))
    {
        Log::Error("Navigation: the crowd could not be made");
        return false;
    }
    m_crowdAgents.assign(static_cast<size_t>(capacity), Ref<NavMeshAgent>());
    return true;
}

void NavigationWorld::PlaceWaitingAgents(bool meshChanged)
{
    // Returning here keeps the waiting list as it is, so those agents are tried again at a later
    // refresh.
    if (!m_crowd.IsReady())
        return;
    if (meshChanged && !m_offMesh.empty())
    {
        // Agents that found no mesh try again, quietly: they have said so once.
        for (const Ref<NavMeshAgent>& ref : m_offMesh)
            if (NavMeshAgent* agent = ref.Get())
            {
                // Taken off the list first, so that MarkOffMesh can list the agent again if this
                // try fails as well. The warned flag is left alone, which is what keeps the retry
                // quiet.
                agent->m_listedOffMesh = false;
                if (agent->m_registryIndex >= 0 && !agent->InCrowd())
                {
                    agent->m_waitingForMesh = true;
                    m_waiting.push_back(agent);
                }
            }
        m_offMesh.clear();
    }
    // Joining may grow the crowd and re-add members, but never adds to the waiting list.
    for (size_t i = 0; i < m_waiting.size(); ++i)
    {
        NavMeshAgent* agent = m_waiting[i].Get();
        // The list can hold agents that were since destroyed, removed or placed, and the same
        // agent twice. TryJoin clears m_waitingForMesh, so a second entry is passed over.
        if (!agent || agent->m_registryIndex < 0 || agent->InCrowd() || !agent->m_waitingForMesh)
            continue;
        TryJoin(*agent, agent->GetTransform()->Position());
    }
    m_waiting.clear();
}

// Half extents of the search around an agent's position. A radius of 0.5 gives 2 to each side and
// a radius of 1 gives 4; a height of 1.8 is raised to 2.
Vector3 NavigationWorld::PlacementExtents(const NavMeshAgent& agent)
{
    const float across = std::max(2.0f, agent.m_radius * 4.0f);
    return Vector3(across, std::max(2.0f, agent.m_height), across);
}

bool NavigationWorld::Project(const Vector3& point, int32_t agentClass, const Vector3& halfExtents,
                              Vector3& onMesh, dtPolyRef& ref) const
{
    if (!m_tiles.IsReady())
        return false;
    return m_tiles.FindNearest(point, halfExtents, m_filters[static_cast<size_t>(agentClass)], onMesh, ref);
}

// Looks in the near box, then the far box, then on any island. If the result lies on another
// island than `from`, the nearest point of the agent's own island replaces it and `unreachable`
// stays true, so the agent can still go as close as it can. The last answer of each class is kept,
// which spares the search when several agents on one island are sent to the same point.
bool NavigationWorld::ProjectDestination(const Vector3& point, int32_t agentClass, dtPolyRef from,
                                         Vector3& onMesh, dtPolyRef& ref, bool& unreachable)
{
    const dtQueryFilter& filter = m_filters[static_cast<size_t>(agentClass)];
    const uint32_t island = m_islands.IslandOf(m_tiles, agentClass, filter, from);
    Projection& last = m_lastDestinations[static_cast<size_t>(agentClass)];
    // The generation is part of the test because a polygon reference from an earlier mesh may no
    // longer be valid.
    if (!last.valid || last.generation != m_tiles.Generation() || last.point != point ||
        last.island != island)
    {
        last.found = Project(point, agentClass, NEAR_DESTINATION, last.onMesh, last.ref) ||
                     Project(point, agentClass, FAR_DESTINATION, last.onMesh, last.ref) ||
                     m_islands.Nearest(m_tiles, agentClass, filter, NavMeshIslands::NONE, point, last.onMesh,
                                       last.ref);
        last.unreachable = last.found && island != NavMeshIslands::NONE &&
                           m_islands.IslandOf(m_tiles, agentClass, filter, last.ref) != island;
        if (last.unreachable)
            last.found = m_islands.Nearest(m_tiles, agentClass, filter, island, point, last.onMesh, last.ref);
        last.point = point;
        last.island = island;
        last.generation = m_tiles.Generation();
        last.valid = true;
    }
    onMesh = last.onMesh;
    ref = last.ref;
    unreachable = last.unreachable;
    return last.found;
}

void NavigationWorld::TryJoin(NavMeshAgent& agent, const Vector3& position)
{
    agent.m_waitingForMesh = false;
    if (!EnsureCrowd())
    {
        MarkOffMesh(agent, position);
        return;
    }
    // Chosen anew at every join, since new settings can change the classes, and before Project,
    // which picks its filter by it.
    agent.m_agentClass = m_clearance.ClassFor(agent.m_radius);
    if (!m_clearance.Holds(agent.m_radius) && !agent.m_radiusWarned)
    {
        Log::Warning(agent.Describe() + ": radius " + std::to_string(agent.m_radius) +
                     " is wider than the widest agent radius the navigation mesh is built for (" +
                     std::to_string(m_clearance.LargestRadius()) + "); it walks where those agents fit");
        agent.m_radiusWarned = true;
    }
    Vector3 onMesh;
    dtPolyRef ref = 0;
    if (!Project(position, agent.m_agentClass, PlacementExtents(agent), onMesh, ref))
    {
        MarkOffMesh(agent, position);
        return;
    }
    // A negative index is taken to mean the crowd is full. It is then made again at twice the
    // size, 64 becoming 128, and the agent is added once more; the mesh does not change, so onMesh
    // still holds.
    int32_t index = m_crowd.Add(onMesh, agent.Params());
    if (index < 0)
    {
        RejoinAll(m_crowd.Capacity() * 2);
        ++m_stats.crowdGrowths;
        index = m_crowd.Add(onMesh, agent.Params());
    }
    if (index < 0)
    {
        Log::Error(agent.Describe() + ": the crowd could not take the agent");
        return;
    }
    m_crowdAgents[static_cast<size_t>(index)] = &agent;
    agent.OnJoined(*this, index, onMesh);
}

// Two flags with separate tasks: m_listedOffMesh keeps the agent from being listed twice and is
// cleared for each retry, while m_offMeshWarned limits the warning to one.
void NavigationWorld::MarkOffMesh(NavMeshAgent& agent, const Vector3& position)
{
    agent.m_waitingForMesh = false;
    if (!agent.m_listedOffMesh)
    {
        agent.m_listedOffMesh = true;
        m_offMesh.push_back(&agent);
    }
    if (agent.m_offMeshWarned)
        return;
    agent.m_offMeshWarned = true;
    const Vector3 extents = PlacementExtents(agent);
    Log::Warning(agent.Describe() + ": placed off the navigation mesh, none within " +
                 std::to_string(static_cast<int>(extents.x)) + " m of " + Coordinates(position) +
                 "; it stays where it is until it is warped onto a mesh or a mesh is built under it");
}

void NavigationWorld::LeaveCrowd(NavMeshAgent& agent)
{
    if (!agent.InCrowd())
        return;
    m_crowd.Remove(agent.m_crowdIndex);
    m_crowdAgents[static_cast<size_t>(agent.m_crowdIndex)].Reset();
    agent.OnLeft();
}

void NavigationWorld::RejoinAll(int32_t capacity)
{
    // A new crowd of the given size, with every member where it was and going where it went.
    std::vector<std::pair<Ref<NavMeshAgent>, Vector3>> members;
    for (const Ref<NavMeshAgent>& ref : m_crowdAgents)
        if (NavMeshAgent* agent = ref.Get(); agent && agent->InCrowd())
        {
            // The position is read before OnLeft and before Init, while the agent's index still
            // points to its slot in the old crowd.
            const dtCrowdAgent& detour = m_crowd.Agent(agent->m_crowdIndex);
            members.emplace_back(agent, Vector3(detour.npos[0], detour.npos[1], detour.npos[2]));
            agent->OnLeft();
        }
    if (!m_crowd.Init(m_tiles, m_clearance, capacity))
    {
        Log::Error("Navigation: the crowd could not grow to " + std::to_string(capacity) + " agents");
        m_crowdAgents.clear();
        return;
    }
    m_crowdAgents.assign(static_cast<size_t>(capacity), Ref<NavMeshAgent>());
    for (auto& [ref, position] : members)
        if (NavMeshAgent* agent = ref.Get())
        {
            const int32_t index = m_crowd.Add(position, agent->Params());
            if (index < 0)
                continue;
            // The new index can differ from the old one, so both the slot table and the agent are
            // given it.
            m_crowdAgents[static_cast<size_t>(index)] = agent;
            agent->OnJoined(*this, index, position);
        }
}

bool NavigationWorld::IsQueueing(const NavMeshAgent& agent) const
{
    const dtCrowdAgent& self = m_crowd.Agent(agent.m_crowdIndex);
    const Vector3 position(self.npos[0], self.npos[1], self.npos[2]);
    for (int n = 0; n < self.nneis; ++n)
    {
        const int32_t index = self.neis[n].idx;
        const NavMeshAgent* other = m_crowdAgents[static_cast<size_t>(index)].Get();
        if (!other || !other->HasGoal())
            continue;
        const dtCrowdAgent& neighbour = m_crowd.Agent(index);
        const Vector3 at(neighbour.npos[0], neighbour.npos[1], neighbour.npos[2]);
        if (GroundDistance(position, at) > self.params.radius + neighbour.params.radius + CONTACT_MARGIN)
            continue;
        const float sameGoal =
            std::max(SHARED_GOAL_DISTANCE, agent.m_stoppingDistance + other->m_stoppingDistance);
        if (GroundDistance(agent.m_destination, other->m_destination) <= sameGoal)
            return true;
    }
    return false;
}

// Moves the agent a short way ahead on its own path: 2 for a radius of 0.5, and never less than 1.
// The search box is narrow so that it lands close to the path; if there is no mesh there, it stays
// put and nothing is counted.
void NavigationWorld::Nudge(NavMeshAgent& agent)
{
    const float step = std::max(1.0f, agent.m_radius * 4.0f);
    const Vector3 ahead = m_crowd.PointAlongPath(agent.m_crowdIndex, step);
    Vector3 onMesh;
    dtPolyRef ref = 0;
    if (!Project(ahead, agent.m_agentClass, Vector3(0.5f, 2.0f, 0.5f), onMesh, ref))
        return;
    m_crowd.Teleport(agent.m_crowdIndex, ref, onMesh);
    ++agent.m_unstickCount;
    agent.OnJoined(*this, agent.m_crowdIndex, onMesh);
}

// For an agent already in the crowd, whose index is used as it is. If there is no mesh near the
// new position, the agent leaves the crowd and is listed for a retry when the mesh changes.
void NavigationWorld::Relocate(NavMeshAgent& agent, const Vector3& position)
{
    Vector3 onMesh;
    dtPolyRef ref = 0;
    if (!Project(position, agent.m_agentClass, PlacementExtents(agent), onMesh, ref))
    {
        LeaveCrowd(agent);
        MarkOffMesh(agent, position);
        return;
    }
    m_crowd.Teleport(agent.m_crowdIndex, ref, onMesh);
    agent.OnJoined(*this, agent.m_crowdIndex, onMesh);
}

// ---------------------------------------------------------------------------------------------
// Queries and the step

bool NavigationWorld::SamplePosition(const Vector3& point, float maxDistance, float agentRadius, Vector3& hit)
{
    Refresh();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance))
        return false;
    Vector3 onMesh;
    dtPolyRef ref = 0;
    // Project searches a box, whose corners lie farther away than its sides: with a distance of 2
    // a corner is about 3.46 away. The second test cuts this down to a sphere. `hit` is written
    // only on success.
    if (!Project(point, m_clearance.ClassFor(agentRadius), Vector3(maxDistance), onMesh, ref) ||
        glm::distance(onMesh, point) > maxDistance)
        return false;
    hit = onMesh;
    return true;
}

NavMeshTriangulation NavigationWorld::CalculateTriangulation()
{
    Refresh();
    return m_tiles.Triangulate(m_clearance);
}

bool NavigationWorld::HasPolygons()
{
    Refresh();
    return m_tiles.PolygonCount() > 0;
}

void NavigationWorld::SetCrowdSettings(const NavCrowdSettings& settings)
{
    // The initial capacity is read when a crowd is next made, so a crowd that already exists keeps
    // its size.
    m_crowdSettings = settings.Validated();
}

void NavigationWorld::StepNavigation()
{
    NoticeMovedSurfaces();
    Refresh();
    if (!m_crowd.IsReady())
        return;
    const float dt = Time::DeltaTime();
    // Agents prepare even when no time passes, but the crowd only moves and FinishStep only runs
    // with a positive dt. Membership is tested again in the second loop, because an agent can
    // leave the crowd while preparing.
    for (size_t i = 0; i < m_agents.size(); ++i)
        if (NavMeshAgent* agent = m_agents[i].Get(); agent && agent->InCrowd())
            agent->PrepareStep(*this, dt);
    if (!(dt > 0.0f))
        return;
    m_crowd.Update(dt);
    for (size_t i = 0; i < m_agents.size(); ++i)
        if (NavMeshAgent* agent = m_agents[i].Get(); agent && agent->InCrowd())
            agent->FinishStep(*this, dt);
}

} // namespace Engine
