#pragma once
// The centre of a flock: it keeps the flock's agents (in registration order) and what they
// follow, and answers the agents' questions about each other. Each agent steers by three
// weighted terms (see FlockAgent): the followed object's velocity, a pull towards it, and a push
// away from the agents near it.
//
// All distances are horizontal: offsets are taken with their vertical part set to 0.
//
// The push sum visits only the agents near the asking one: the agents' positions are filed in a
// grid once per frame (at the first question of the frame, or after the list changed), with
// cells as large as the push's reach, so each agent's sum costs its neighbours rather than the
// whole flock, and a frame of a spread-out flock grows with n rather than n^2.
// Agents that move during the frame are seen where they stood at the first question; callers
// that move them between questions of one frame call RefreshPositions().
//
// An agent registered twice is listed twice (and counts twice in the sums); RemoveAgent takes
// out every entry of it, so that an agent never stays in a lead it has left.

#include "framework/gameplay/Flocking/FlockNeighbourGrid.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{
class Transform;
}

namespace MWGameplay
{

class FlockAgent;
class IFlockLead;

class FlockLead : public Engine::Behaviour
{
public:
    // Agents closer than this many times m_repulsiveRange push each other.
    static constexpr float REPULSION_REACH = 10.0f;
    // The grid's cells are this much larger than the push's reach, so that rounding in the cell
    // arithmetic can never leave a neighbour just inside the reach outside the searched cells.
    static constexpr float GRID_CELL_MARGIN = 1.001f;

    // Whether an agent qualifies for a search.
    using CanAgentDoSomething = std::function<bool(const FlockAgent&)>;

    void Reflect(Engine::Fields& fields) override;

    float RepulsiveRange() const { return m_repulsiveRange; }
    float MinAttractionRange() const { return m_minAttractionRange; }
    float MaxAttractionRange() const { return m_maxAttractionRange; }
    float RepulsionWeighting() const { return m_repulsionWeighting; }
    float VelocityMatchWeighting() const { return m_velocityMatchWeighting; }
    float AttractionWeighting() const { return m_attractionWeighting; }
    float MaxVelocity() const { return m_maxVelocity; }

    // Sets what the flock follows (a component implementing IFlockLead), or nothing.
    void RegisterFlockable(IFlockLead* flockable);
    // Appends the agent, even when it is listed already, and returns the new number of agents.
    // A null agent is not listed.
    int32_t RegisterFlockAgent(FlockAgent* agent);
    // Removes every entry of the agent; nothing happens when it is not listed.
    void RemoveAgent(const FlockAgent* agentToRemove);
    void ClearAgentList();
    int32_t SizeOfFlock() const { return static_cast<int32_t>(m_flockAgentPawns.size()); }
    const std::vector<Engine::Ref<FlockAgent>>& Agents() const { return m_flockAgentPawns; }

    // The followed object's velocity and node; zero and null when nothing is followed.
    Engine::Vector3 GetLeadVelocity() const;
    Engine::Transform* GetLeadTransform() const;

    // The push one neighbour at that distance gives, before its direction; 0 for a distance that
    // is not positive, which gives no direction to push in.
    float RepulsiveForce(float distance) const
    {
        return distance > 0.0f ? m_repulsiveRange / distance : 0.0f;
    }
    // The sum over the other agents within reach of the push each gives fromAgent: away from it,
    // RepulsiveForce(distance) long. An agent at fromAgent's very spot gives no direction and
    // adds nothing.
    Engine::Vector3 CumulativeRepulsiveForce(const FlockAgent& fromAgent);
    // The other agent nearest to fromTarget, the first on ties; null when there is none.
    FlockAgent* GetClosestAgent(const FlockAgent& fromTarget) const;
    // The same among the agents the predicate accepts that lie strictly within the radius, which
    // is compared with squared distances and so is given squared. An empty predicate accepts
    // none.
    FlockAgent* GetClosestAgentThatCanDoSomething(const FlockAgent& fromAgent,
                                                  const CanAgentDoSomething& canDoDelegate,
                                                  float radiusSquared) const;
    // The mean of this component's position and the agents' positions.
    Engine::Vector3 GetCentrePosition() const;

    // Files the agents' current positions again, for callers that move agents between questions
    // within one frame.
    void RefreshPositions();

protected:
    void OnDestroy() override;

private:
    // How far the push reaches: REPULSION_REACH x |m_repulsiveRange|, or 0 (no push at all) when
    // that is not a finite number.
    float RepulsionReach() const;
    void EnsureGrid(float reach);

    float m_repulsiveRange = 1.5f;
    float m_minAttractionRange = 2.0f;
    float m_maxAttractionRange = 8.0f;
    float m_repulsionWeighting = 2.0f;
    float m_velocityMatchWeighting = 0.5f;
    float m_attractionWeighting = 46.8f;
    float m_maxVelocity = 10.0f;
    std::vector<Engine::Ref<FlockAgent>> m_flockAgentPawns;
    Engine::Ref<IFlockLead> m_flockLead;

    FlockNeighbourGrid m_grid;
    std::vector<FlockNeighbourGrid::Point> m_positions; // reused while filing
    int64_t m_gridFrame = -1;
    float m_gridReach = 0.0f;
    bool m_gridStale = true;
};

} // namespace MWGameplay
