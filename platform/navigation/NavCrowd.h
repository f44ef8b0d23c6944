#pragma once
// The one Detour crowd of the navigation world: agents by index, move requests, and the few
// things Detour leaves out (teleporting an agent in place, moving the end of a path without a
// new search, distances along the path).

#include "platform/core/MathTypes.h"
#include "platform/navigation/NavAgentParams.h"
#include "platform/navigation/NavClearance.h"

#include <DetourCrowd.h>

namespace Engine
{

class NavMeshTiles;

class NavCrowd
{
public:
    NavCrowd() = default;
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool Init(NavMeshTiles& tiles, const NavClearance& clearance, int32_t capacity);
    void Clear();
    bool IsReady() const { return m_crowd != nullptr; }
    int32_t Capacity() const { return m_capacity; }

    // The index of the new agent, or -1 when the crowd is full.
    int32_t Add(const Vector3& position, const NavAgentParams& params);
    void Remove(int32_t index);
    void SetParams(int32_t index, const NavAgentParams& params);
    void SetMaxSpeed(int32_t index, float speed);

    bool RequestTarget(int32_t index, dtPolyRef ref, const Vector3& target);
    // Moves the end of the current path to `target` along the surface, with no new search (an
    // agent held at velocity zero sets off along the surface from where it stands); false (and
    // a changed end) when there is no valid path or the surface does not lead there.
    bool SlideTarget(int32_t index, const Vector3& target);
    // Steers at this velocity from now on; the agent's velocity is set at once, so zero stops.
    void RequestVelocity(int32_t index, const Vector3& velocity);
    void ResetTarget(int32_t index);
    // Puts the agent at `position` on polygon `ref` with no velocity and no move request.
    void Teleport(int32_t index, dtPolyRef ref, const Vector3& position);

    void Update(float dt);

    const dtCrowdAgent& Agent(int32_t index) const { return *m_crowd->getAgent(index); }
    const dtQueryFilter& Filter(int32_t agentClass) const { return *m_crowd->getFilter(agentClass); }
    static bool IsPending(const dtCrowdAgent& agent);

    // Ground distance to the end of the path along the corners found in the last update;
    // infinity when the end lies beyond them.
    float CornerDistance(int32_t index) const;
    // Ground distance along the path to its end, followed for `horizon` metres at least;
    // infinity when the end lies further or there is no path.
    float DistanceToEnd(int32_t index, float horizon) const;
    // The share of its top speed the crowd steers the agent at: 1, less within twice its
    // radius of the end of its path (the crowd's own slowing down for the end).
    float EndSlowDown(int32_t index) const;
    // Ground distance along the whole straight path (0 without a path).
    float PathDistance(int32_t index) const;
    // The point `distance` metres along the straight path (its end when shorter).
    Vector3 PointAlongPath(int32_t index, float distance) const;

    dtCrowd* Raw() const { return m_crowd; }
    static dtCrowdAgentParams ToDetour(const NavAgentParams& params);
    // Sets up a fresh Detour crowd on the mesh as this class uses one: room for `capacity`
    // agents, the neighbour grid, the avoidance presets and a query filter for each radius class.
    static bool Configure(dtCrowd& crowd, dtNavMesh* mesh, const NavClearance& clearance, int32_t capacity);
    static void ConfigureAvoidance(dtCrowd& crowd);
    // Before each crowd update (both of the below).
    static void PrepareStep(dtCrowd& crowd, uint32_t step);
    // Which agents look for a shortcut past their next corner on this step (a share of them in
    // turn; see NavCrowd.cpp).
    static void StaggerVisibilityOptimisation(dtCrowd& crowd, uint32_t step);
    // Agents that avoid others sample velocities only when the last step found another agent
    // or a wall facing them within their collision range.
    static void SkipAvoidanceWhenAlone(dtCrowd& crowd);

private:
    int32_t Corners(int32_t index, float* verts, unsigned char* flags, int32_t maxCorners) const;

    dtCrowd* m_crowd = nullptr;
    NavMeshTiles* m_tiles = nullptr;
    int32_t m_capacity = 0;
    uint32_t m_step = 0;
};

} // namespace Engine
