/*
 * Keeps a flock's list of agents and answers their questions about the followed object and about
 * each other. The push sum goes through a grid of positions that EnsureGrid rebuilds when the
 * frame, the reach or the list has changed; the closest-agent searches and the centre walk the
 * list and read live positions instead. Whatever changes the list must set m_gridStale, or later
 * sums in the same frame would use the old members.
 */
#include "framework/gameplay/Flocking/FlockLead.h"

#include "framework/gameplay/Flocking/FlockAgent.h"
#include "framework/gameplay/Flocking/IFlockLead.h"
#include "platform/core/Mathf.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MWGameplay
{

namespace
{

// The offset from `from` to `to` in the ground plane.
Engine::Vector3 HorizontalOffset(const Engine::Vector3& from, const Engine::Vector3& to)
{
    return Engine::Vector3(to.x - from.x, 0.0f, to.z - from.z);
}

Engine::Vector3 PositionOf(const FlockAgent& agent)
{
    return agent.GetTransform()->Position();
}

} // namespace

void FlockLead::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_repulsiveRange", m_repulsiveRange);
    fields.Field("m_minAttractionRange", m_minAttractionRange);
    fields.Field("m_maxAttractionRange", m_maxAttractionRange);
    fields.Field("m_repulsionWeighting", m_repulsionWeighting);
    fields.Field("m_velocityMatchWeighting", m_velocityMatchWeighting);
    fields.Field("m_attractionWeighting", m_attractionWeighting);
    fields.Field("m_maxVelocity", m_maxVelocity);
}

void FlockLead::RegisterFlockable(IFlockLead* flockable)
{
    m_flockLead = flockable;
}

// FlockAgent::SetFlockLead calls this after storing the lead in the agent. Calling it directly
// lists the agent without setting the agent's own lead.
int32_t FlockLead::RegisterFlockAgent(FlockAgent* agent)
{
    if (agent)
    {
        m_flockAgentPawns.emplace_back(agent);
        m_gridStale = true;
    }
    return SizeOfFlock();
}

void FlockLead::RemoveAgent(const FlockAgent* agentToRemove)
{
    if (!agentToRemove)
        return;
    const Engine::ObjectId id = agentToRemove->GetObjectId();
    // Entries are matched by object id, so no handle has to be resolved, and the grid is refiled
    // only if something was really removed.
    if (std::erase_if(m_flockAgentPawns, [id](const Engine::Ref<FlockAgent>& a) { return a.Id() == id; }) > 0)
        m_gridStale = true;
}

void FlockLead::ClearAgentList()
{
    // The agents are not told: each still refers to this lead until its own SetFlockLead is
    // called.
    m_flockAgentPawns.clear();
    m_gridStale = true;
}

Engine::Vector3 FlockLead::GetLeadVelocity() const
{
    IFlockLead* lead = m_flockLead.Get();
    return lead ? lead->GetVelocity() : Engine::Vec3::ZERO;
}

Engine::Transform* FlockLead::GetLeadTransform() const
{
    IFlockLead* lead = m_flockLead.Get();
    return lead ? lead->GetTransform() : nullptr;
}

// Takes candidates from the grid and filters them by exact distance. With m_repulsiveRange 1.5 the
// reach is 15; a neighbour 3 away along +x pushes with 1.5 / 3 = 0.5, so the sum gains (-0.5, 0,
// 0).
Engine::Vector3 FlockLead::CumulativeRepulsiveForce(const FlockAgent& fromAgent)
{
    const float reach = RepulsionReach();
    // Zero is RepulsionReach's mark for no push, and a grid cannot be built with cells of that
    // size.
    if (reach == 0.0f)
        return Engine::Vec3::ZERO;
    EnsureGrid(reach);
    const float reachSquared = reach * reach;
    const Engine::Vector3 from = PositionOf(fromAgent);
    const Engine::ObjectId self = fromAgent.GetObjectId();
    Engine::Vector3 sum = Engine::Vec3::ZERO;
    m_grid.ForEachNear(from.x, from.z,
                       [&](const FlockNeighbourGrid::Point& other)
                       {
                           // Compared by id because the grid holds copied positions, not agents.
                           // This also skips a second entry of the asking agent.
                           if (other.id == self)
                               return;
                           const Engine::Vector3 offset(other.x - from.x, 0.0f, other.z - from.z);
                           const float squared = Engine::Vec3::SqrMagnitude(offset);
                           // The 3 x 3 cells cover more than the circle of the reach, so points in
                           // their outer parts are dropped here, before the square root is taken.
                           if (squared >= reachSquared)
                               return;
                           // A neighbour on the very spot (or within rounding of it) gives no
                           // direction, so it adds nothing rather than 0 x infinity; the threshold
                           // is the one of Vec3::Normalize.
                           const float distance = std::sqrt(squared);
                           if (!(distance > Engine::Mathf::EPSILON))
                               return;
                           // The offset points at the neighbour, so subtracting it pushes away.
                           sum -= offset / distance * RepulsiveForce(distance);
                       });
    return sum;
}

FlockAgent* FlockLead::GetClosestAgent(const FlockAgent& fromTarget) const
{
    const Engine::Vector3 from = PositionOf(fromTarget);
    FlockAgent* closest = nullptr;
    float closestSquared = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<FlockAgent>& entry : m_flockAgentPawns)
    {
        FlockAgent* agent = entry.Get();
        if (!agent || agent == &fromTarget)
            continue;
        const float squared = Engine::Vec3::SqrMagnitude(HorizontalOffset(from, PositionOf(*agent)));
        // The strict comparison keeps the earlier agent on a tie.
        if (squared < closestSquared)
        {
            closestSquared = squared;
            closest = agent;
        }
    }
    return closest;
}

FlockAgent* FlockLead::GetClosestAgentThatCanDoSomething(const FlockAgent& fromAgent,
                                                         const CanAgentDoSomething& canDoDelegate,
                                                         float radiusSquared) const
{
    if (!canDoDelegate)
        return nullptr;
    const Engine::Vector3 from = PositionOf(fromAgent);
    FlockAgent* closest = nullptr;
    // Starting from the radius instead of infinity makes the same comparison enforce it: for a
    // radius of 5 pass 25, and an agent exactly 5 away is refused.
    float closestSquared = radiusSquared;
    for (const Engine::Ref<FlockAgent>& entry : m_flockAgentPawns)
    {
        FlockAgent* agent = entry.Get();
        // The predicate runs before the distance test, so it is called for agents outside the
        // radius as well.
        if (!agent || agent == &fromAgent || !canDoDelegate(*agent))
            continue;
        const float squared = Engine::Vec3::SqrMagnitude(HorizontalOffset(from, PositionOf(*agent)));
        if (squared < closestSquared)
        {
            closestSquared = squared;
            closest = agent;
        }
    }
    return closest;
}

Engine::Vector3 FlockLead::GetCentrePosition() const
{
    // The lead itself counts as the first position, so the divisor is at least 1 even for an empty
    // flock. Heights are averaged too, unlike in the distance questions.
    Engine::Vector3 sum = GetTransform()->Position();
    float count = 1.0f;
    for (const Engine::Ref<FlockAgent>& entry : m_flockAgentPawns)
    {
        if (const FlockAgent* agent = entry.Get())
        {
            sum += PositionOf(*agent);
            count += 1.0f;
        }
    }
    return sum / count;
}

void FlockLead::RefreshPositions()
{
    m_gridStale = true;
    EnsureGrid(RepulsionReach());
}

void FlockLead::OnDestroy()
{
    ClearAgentList();
}

float FlockLead::RepulsionReach() const
{
    // The absolute value lets a negative range reach as far as a positive one; RepulsiveForce
    // keeps the sign, so such neighbours attract.
    const float reach = REPULSION_REACH * std::abs(m_repulsiveRange);
    return std::isfinite(reach) ? reach : 0.0f;
}

void FlockLead::EnsureGrid(float reach)
{
    const int64_t frame = Engine::Time::FrameCount();
    // The reach is compared as well because the cell size depends on it: a range changed during a
    // frame needs new cells.
    if (!m_gridStale && m_gridFrame == frame && m_gridReach == reach)
        return;
    m_positions.clear();
    for (const Engine::Ref<FlockAgent>& entry : m_flockAgentPawns)
    {
        // Entries whose agent is gone stay in the list but are not filed.
        if (const FlockAgent* agent = entry.Get())
        {
            const Engine::Vector3 position = PositionOf(*agent);
            m_positions.push_back({agent->GetObjectId(), position.x, position.z});
        }
    }
    // A reach of 15 gives cells of 15.015.
    m_grid.Build(m_positions, reach * GRID_CELL_MARGIN);
    m_gridFrame = frame;
    m_gridReach = reach;
    m_gridStale = false;
}

} // namespace MWGameplay
