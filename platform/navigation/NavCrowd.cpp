#include "platform/navigation/NavCrowd.h"

#include "platform/navigation/NavMeshTiles.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{

namespace
{
constexpr int MAX_PATH = 256; // the crowd's corridor length
// Each agent looks for a shortcut past its next corner on one step in this many. The look is a
// ray cast along the corridor, the dearest per-agent query of a step after the avoidance
// sampling; taken every step it costs a tenth of a crowd step, and a shortcut found a few
// steps (tens of milliseconds) later is not to be seen in how an agent walks.
constexpr uint32_t VISIBILITY_OPTIMISATION_PERIOD = 4;
// A bit of the agent's update flags Detour leaves unused: the agent avoids others (its quality is
// not NONE). Detour's own avoidance bit is then switched on and off step by step (see
// SkipAvoidanceWhenAlone).
constexpr unsigned char WANTS_AVOIDANCE = 0x80;
static_assert((WANTS_AVOIDANCE & (DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                  DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO)) ==
              0);

// True when the agent found no other agent and no wall facing it in its last step.
bool IsAlone(const dtCrowdAgent& agent)
{
    if (agent.nneis > 0)
        return false;
    for (int i = 0; i < agent.boundary.getSegmentCount(); ++i)
    {
        // The test Detour puts a wall to before it is avoided: the agent is on its front side.
        const float* segment = agent.boundary.getSegment(i);
        if (dtTriArea2D(agent.npos, segment, segment + 3) >= 0.0f)
            return false;
    }
    return true;
}

float GroundDistance(const float* a, const float* b)
{
    return dtVdist2D(a, b);
}

// Ground distance along the corners found in the agent's last update, and whether they reach
// the end of its path.
float CornerLegs(const dtCrowdAgent& agent, bool& reachesEnd)
{
    reachesEnd = agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (agent.ncorners == 0)
        return GroundDistance(agent.npos, agent.corridor.getTarget());
    float distance = GroundDistance(agent.npos, &agent.cornerVerts[0]);
    for (int i = 1; i < agent.ncorners; ++i)
        distance += GroundDistance(&agent.cornerVerts[(i - 1) * 3], &agent.cornerVerts[i * 3]);
    return distance;
}
} // namespace

NavCrowd::~NavCrowd()
{
    Clear();
}

bool NavCrowd::Init(NavMeshTiles& tiles, const NavClearance& clearance, int32_t capacity)
{
    Clear();
    m_crowd = dtAllocCrowd();
    if (!m_crowd || !Configure(*m_crowd, tiles.Mesh(), clearance, capacity))
    {
        Clear();
        return false;
    }
    m_tiles = &tiles;
    m_capacity = capacity;
    return true;
}

bool NavCrowd::Configure(dtCrowd& crowd, dtNavMesh* mesh, const NavClearance& clearance, int32_t capacity)
{
    if (!crowd.init(capacity, clearance.LargestRadius(), mesh))
        return false;
    ConfigureAvoidance(crowd);
    for (int32_t c = 0; c < clearance.ClassCount(); ++c)
    {
        dtQueryFilter* filter = crowd.getEditableFilter(c);
        filter->setIncludeFlags(clearance.IncludeFlags(c));
        filter->setExcludeFlags(0);
    }
    return true;
}

void NavCrowd::ConfigureAvoidance(dtCrowd& crowd)
{
    // Presets 0..3 are LOW..HIGH: adaptive sampling, more divisions, rings and depth per step.
    // LOW, MEDIUM and HIGH are those of Detour's crowd demo. GOOD samples once more finely than
    // the demo's good {7, 2, 2} (45 samples an agent a step, not 30): with the coarser grid an
    // agent sent to a point against a wall hovers some 0.2 m short of it, creeping to and fro,
    // and a crowd closes in on a goal more slowly.
    static constexpr unsigned char PRESETS[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i)
    {
        params.velBias = 0.5f;
        params.adaptiveDivs = PRESETS[i][0];
        params.adaptiveRings = PRESETS[i][1];
        params.adaptiveDepth = PRESETS[i][2];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

void NavCrowd::Clear()
{
    dtFreeCrowd(m_crowd);
    m_crowd = nullptr;
    m_tiles = nullptr;
    m_capacity = 0;
}

dtCrowdAgentParams NavCrowd::ToDetour(const NavAgentParams& params)
{
    dtCrowdAgentParams p{};
    p.radius = params.radius;
    p.height = params.height;
    p.maxAcceleration = params.acceleration;
    p.maxSpeed = params.speed;
    p.collisionQueryRange = std::max(params.radius * 4.0f, 1.5f);
    p.pathOptimizationRange = std::max(params.radius * 10.0f, 4.0f);
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (params.avoidance != ObstacleAvoidance::NONE)
    {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | WANTS_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int32_t>(params.avoidance) - 1);
    }
    p.queryFilterType = static_cast<unsigned char>(params.agentClass);
    return p;
}

int32_t NavCrowd::Add(const Vector3& position, const NavAgentParams& params)
{
    dtCrowdAgentParams p = ToDetour(params);
    return m_crowd->addAgent(&position.x, &p);
}

void NavCrowd::Remove(int32_t index)
{
    m_crowd->removeAgent(index);
}

void NavCrowd::SetParams(int32_t index, const NavAgentParams& params)
{
    dtCrowdAgentParams p = ToDetour(params);
    m_crowd->updateAgentParameters(index, &p);
}

void NavCrowd::SetMaxSpeed(int32_t index, float speed)
{
    m_crowd->getEditableAgent(index)->params.maxSpeed = speed;
}

bool NavCrowd::RequestTarget(int32_t index, dtPolyRef ref, const Vector3& target)
{
    return m_crowd->requestMoveTarget(index, ref, &target.x);
}

bool NavCrowd::SlideTarget(int32_t index, const Vector3& target)
{
    dtCrowdAgent* agent = m_crowd->getEditableAgent(index);
    // A held agent (velocity zero) keeps a corridor of its own polygon; it slides from there.
    const bool held = agent->targetState == DT_CROWDAGENT_TARGET_VELOCITY;
    if ((agent->targetState != DT_CROWDAGENT_TARGET_VALID && !held) || agent->partial ||
        agent->corridor.getPathCount() == 0)
        return false;
    const dtQueryFilter* filter = m_crowd->getFilter(agent->params.queryFilterType);
    dtPathCorridor& corridor = agent->corridor;
    if (!corridor.moveTargetPosition(&target.x, m_tiles->Query(), filter))
        return false;
    constexpr float TOLERANCE = 0.05f;
    if (GroundDistance(corridor.getTarget(), &target.x) > TOLERANCE)
        return false;
    // The surface walk keeps the old height; put the end exactly on the requested point.
    dtPolyRef path[MAX_PATH];
    const int count = std::min(corridor.getPathCount(), MAX_PATH);
    std::copy(corridor.getPath(), corridor.getPath() + count, path);
    corridor.setCorridor(&target.x, path, count);
    agent->targetRef = corridor.getLastPoly();
    dtVcopy(agent->targetPos, &target.x);
    if (held)
    {
        // What a finished search leaves behind.
        agent->targetState = DT_CROWDAGENT_TARGET_VALID;
        agent->targetReplan = false;
        agent->targetPathqRef = DT_PATHQ_INVALID;
        agent->targetReplanTime = 0.0f;
    }
    return true;
}

void NavCrowd::RequestVelocity(int32_t index, const Vector3& velocity)
{
    m_crowd->requestMoveVelocity(index, &velocity.x);
    dtCrowdAgent* agent = m_crowd->getEditableAgent(index);
    dtVcopy(agent->vel, &velocity.x);
    dtVcopy(agent->nvel, &velocity.x);
    dtVcopy(agent->dvel, &velocity.x);
}

void NavCrowd::ResetTarget(int32_t index)
{
    m_crowd->resetMoveTarget(index);
}

void NavCrowd::Teleport(int32_t index, dtPolyRef ref, const Vector3& position)
{
    // What addAgent does to a fresh agent, without giving up its slot.
    dtCrowdAgent* agent = m_crowd->getEditableAgent(index);
    agent->corridor.reset(ref, &position.x);
    agent->boundary.reset();
    agent->partial = false;
    agent->topologyOptTime = 0.0f;
    agent->targetReplanTime = 0.0f;
    agent->nneis = 0;
    agent->ncorners = 0;
    dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
    dtVcopy(agent->npos, &position.x);
    agent->desiredSpeed = 0.0f;
    agent->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    agent->targetState = DT_CROWDAGENT_TARGET_NONE;
}

void NavCrowd::Update(float dt)
{
    PrepareStep(*m_crowd, m_step++);
    m_crowd->update(dt, nullptr);
}

void NavCrowd::PrepareStep(dtCrowd& crowd, uint32_t step)
{
    StaggerVisibilityOptimisation(crowd, step);
    SkipAvoidanceWhenAlone(crowd);
}

void NavCrowd::SkipAvoidanceWhenAlone(dtCrowd& crowd)
{
    // With nothing to avoid, the velocity the sampling looks for is the desired one (its
    // penalties for straying from the desired and from the current velocity are least there),
    // and without sampling the crowd takes the desired velocity as it is: the same, exactly
    // rather than to the nearest sample. Whether there is anything to avoid is known only once
    // the crowd has gathered neighbours and walls inside its step, so the last step's answer
    // stands in: avoidance starts one step (20 ms; two agents at full speed close 0.14 m in it)
    // after another agent or a wall comes within the agent's collision range.
    for (int i = 0; i < crowd.getAgentCount(); ++i)
    {
        dtCrowdAgent* agent = crowd.getEditableAgent(i);
        if (!agent->active || !(agent->params.updateFlags & WANTS_AVOIDANCE))
            continue;
        if (IsAlone(*agent))
            agent->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        else
            agent->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
}

void NavCrowd::StaggerVisibilityOptimisation(dtCrowd& crowd, uint32_t step)
{
    // Agents take turns by index, so each step carries the same share of the ray casts.
    for (int i = 0; i < crowd.getAgentCount(); ++i)
    {
        dtCrowdAgent* agent = crowd.getEditableAgent(i);
        if (!agent->active)
            continue;
        if ((static_cast<uint32_t>(i) + step) % VISIBILITY_OPTIMISATION_PERIOD == 0)
            agent->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        else
            agent->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
    }
}

bool NavCrowd::IsPending(const dtCrowdAgent& agent)
{
    return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavCrowd::CornerDistance(int32_t index) const
{
    const dtCrowdAgent& agent = Agent(index);
    if (agent.corridor.getPathCount() == 0)
        return std::numeric_limits<float>::infinity();
    bool reachesEnd = false;
    const float distance = CornerLegs(agent, reachesEnd);
    return reachesEnd ? distance : std::numeric_limits<float>::infinity();
}

float NavCrowd::DistanceToEnd(int32_t index, float horizon) const
{
    const dtCrowdAgent& agent = Agent(index);
    if (agent.corridor.getPathCount() == 0)
        return std::numeric_limits<float>::infinity();
    bool reachesEnd = false;
    const float known = CornerLegs(agent, reachesEnd);
    if (reachesEnd)
        return known;
    if (known >= horizon)
        return std::numeric_limits<float>::infinity();
    // The end may be just past the few corners the crowd keeps: follow more of them.
    return PathDistance(index);
}

float NavCrowd::EndSlowDown(int32_t index) const
{
    // As the crowd's steering does it: the straight distance to the last corner, when that is the
    // end, over twice the radius.
    const dtCrowdAgent& agent = Agent(index);
    const float range = agent.params.radius * 2.0f;
    if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) ||
        !(range > 0.0f))
        return 1.0f;
    return std::min(GroundDistance(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]), range) / range;
}

int32_t NavCrowd::Corners(int32_t index, float* verts, unsigned char* flags, int32_t maxCorners) const
{
    dtCrowdAgent* agent = m_crowd->getEditableAgent(index); // findCorners reads only
    dtPolyRef polys[64];
    maxCorners = std::min(maxCorners, 64);
    const dtQueryFilter* filter = m_crowd->getFilter(agent->params.queryFilterType);
    return agent->corridor.findCorners(verts, flags, polys, maxCorners, m_tiles->Query(), filter);
}

float NavCrowd::PathDistance(int32_t index) const
{
    const dtCrowdAgent& agent = Agent(index);
    if (agent.corridor.getPathCount() == 0)
        return 0.0f;
    constexpr int32_t MAX_CORNERS = 32;
    float verts[MAX_CORNERS * 3];
    unsigned char flags[MAX_CORNERS];
    const int32_t count = Corners(index, verts, flags, MAX_CORNERS);
    if (count == 0)
        return GroundDistance(agent.npos, agent.corridor.getTarget());
    float distance = GroundDistance(agent.npos, verts);
    for (int32_t i = 1; i < count; ++i)
        distance += GroundDistance(&verts[(i - 1) * 3], &verts[i * 3]);
    if (!(flags[count - 1] & DT_STRAIGHTPATH_END))
        distance += GroundDistance(&verts[(count - 1) * 3], agent.corridor.getTarget());
    return distance;
}

Vector3 NavCrowd::PointAlongPath(int32_t index, float distance) const
{
    const dtCrowdAgent& agent = Agent(index);
    Vector3 at(agent.npos[0], agent.npos[1], agent.npos[2]);
    constexpr int32_t MAX_CORNERS = 16;
    float verts[MAX_CORNERS * 3];
    unsigned char flags[MAX_CORNERS];
    const int32_t count = agent.corridor.getPathCount() ? Corners(index, verts, flags, MAX_CORNERS) : 0;
    for (int32_t i = 0; i < count && distance > 0.0f; ++i)
    {
        Vector3 corner(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
        float leg = GroundDistance(&at.x, &corner.x);
        if (leg >= distance)
            return at + (corner - at) * (distance / leg);
        distance -= leg;
        at = corner;
    }
    return at;
}

} // namespace Engine
