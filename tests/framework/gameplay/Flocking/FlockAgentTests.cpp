// An agent's velocity: the pull towards the followed node over the attraction ranges, the
// weighted sum of the three terms, the follow mode that holds position, the lead's limit, the
// stand-still cases; its push factor; and moving between leads.

#include "FlockingTestSupport.h"
#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Engine::Vector3;
using MWGameplay::FlockAgent;
using MWGameplay::FlockLead;
using Squad::Testing::FollowedPoint;
using Squad::Testing::MakeAgent;
using Squad::Testing::MovedBody;

// Default weights of a new lead.
constexpr float ATTRACTION = 46.8f;
// The expected velocities below are multiplied out from these three weights, so they have to match
// what a new lead starts with.
constexpr float VELOCITY_MATCH = 0.5f;
constexpr float REPULSION = 2.0f;

using Squad::Testing::ExpectNear;

// Fixture with one lead that follows a point at the origin, at rest until a test moves it or gives
// it a velocity. Agents are added by each test.
class FlockAgentTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        MakeFlock();
    }
    // Starts a table case from an empty world. The clock is set again after the reset, and
    // MakeFlock replaces m_lead and m_followed, which belong to the old world until then.
    void Rebuild()
    {
        World().Reset();
        World().SetClock(&m_clock);
        MakeFlock();
    }
    void MakeFlock()
    {
        m_lead = Engine::GameObject::Create("Lead")->AddComponent<FlockLead>();
        m_followed = Engine::GameObject::Create("Followed")->AddComponent<FollowedPoint>();
        m_lead->RegisterFlockable(m_followed);
    }
    // An agent that moves a body of its own.
    FlockAgent* MakeMovingAgent(const Vector3& position, MovedBody** body = nullptr)
    {
        FlockAgent* agent = MakeAgent(position, m_lead);
        auto* moved = agent->GetGameObject()->AddComponent<MovedBody>();
        // Links the body to the agent, so that the velocity sent each frame can be read back from
        // it.
        agent->RegisterFlockableAgent(moved);
        if (body)
            *body = moved;
        return agent;
    }

    FlockLead* m_lead = nullptr;
    FollowedPoint* m_followed = nullptr;
};

TEST_F(FlockAgentTest, ThePullGrowsFromTheMinimumToTheMaximumAttractionRange)
{
    struct Case
    {
        const char* what;
        Vector3 agent;
        Vector3 velocity; // with the followed node at the origin
    };
    // The pull rises linearly from 0 at 2 units to full weight at 8, so 5 units give (5 - 2) / (8
    // - 2) = 0.5. Height is ignored: the agent 30 units below still counts as 5 away. For the
    // slanted case the distance is 20, and (12, 16) / 20 gives the direction (0.6, 0.8), negated
    // to point at the origin.
    const Case cases[] = {
        {"on the followed node", {0, 0, 0}, {0, 0, 0}},
        {"inside the minimum range", {1.0f, 0, 0}, {0, 0, 0}},
        {"at the minimum range", {2.0f, 0, 0}, {0, 0, 0}},
        {"half way, at 5 units", {0, 0, 5.0f}, {0, 0, -0.5f * ATTRACTION}},
        {"half way on the ground, far below", {-5.0f, -30.0f, 0}, {0.5f * ATTRACTION, 0, 0}},
        {"at the maximum range", {8.0f, 0, 0}, {-ATTRACTION, 0, 0}},
        {"at 20 units, on a slant", {12.0f, 0, 16.0f}, {-0.6f * ATTRACTION, 0, -0.8f * ATTRACTION}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without a fresh world the agents of earlier cases would stay in the flock and push this
        // one.
        Rebuild();
        FlockAgent* agent = MakeAgent(c.agent, m_lead);
        ExpectNear(agent->CalculateFlockVelocity(), c.velocity);
    }
}

TEST_F(FlockAgentTest, TheVelocityIsTheWeightedSumOfMatchPullAndPush)
{
    m_followed->velocity = Vector3(2.0f, 0, 0);
    // 20 units is beyond the maximum attraction range, so the pull has its full weight along +z.
    m_followed->GetTransform()->SetPosition(Vector3(0, 0, 20.0f));
    FlockAgent* agent = MakeAgent(Vector3(0.0f), m_lead);
    MakeAgent(Vector3(1.5f, 0, 0), m_lead); // a push of length 1 towards -x
    Frame();                                // draws the push factors
    // The factor is random, so the expected sum uses the drawn value. It must be read after the
    // frame, since it is still 1 before the first update.
    const float factor = agent->PersonalSpaceWeighting();

    ExpectNear(agent->CalculateFlockVelocity(), VELOCITY_MATCH * Vector3(2.0f, 0, 0) +
                                                    ATTRACTION * Vector3(0, 0, 1.0f) +
                                                    REPULSION * factor * Vector3(-1.0f, 0, 0));

    // In this mode the pull drops out and the push is cut to 0.05 of its strength, while velocity
    // matching stays as it was.
    agent->SetFollowMode(FlockAgent::FollowMode::DONT_MOVE_TOWARDS_LEADER);
    ExpectNear(agent->CalculateFlockVelocity(),
               VELOCITY_MATCH * Vector3(2.0f, 0, 0) + REPULSION * 0.05f * factor * Vector3(-1.0f, 0, 0));
}

TEST_F(FlockAgentTest, EachFrameSendsTheVelocityLimitedToTheLeadsMaximum)
{
    // The full pull of 46.8 along +z is above the lead's maximum here, so the limit sets the
    // length and the pull the direction.
    m_followed->GetTransform()->SetPosition(Vector3(0, 0, 20.0f));
    MovedBody* body = nullptr;
    FlockAgent* agent = MakeMovingAgent(Vector3(0.0f), &body);
    Frame();
    ExpectNear(body->velocity, Vector3(0, 0, m_lead->MaxVelocity()));
    EXPECT_EQ(agent->LastKnownVelocity(), body->velocity);

    // Near enough to feel no pull: the small velocity is sent as it is.
    m_followed->velocity = Vector3(0, 0, 1.0f);
    // At 1 unit the agent is inside the minimum range of 2, which leaves only the match term: 0.5
    // * 1 along +z.
    m_followed->GetTransform()->SetPosition(Vector3(1.0f, 0, 0));
    Frame();
    ExpectNear(body->velocity, Vector3(0, 0, VELOCITY_MATCH));
}

TEST_F(FlockAgentTest, AnAgentThatMayNotMoveOrHasNoLeadIsToldToStandStill)
{
    m_followed->GetTransform()->SetPosition(Vector3(0, 0, 20.0f));
    MovedBody* body = nullptr;
    FlockAgent* agent = MakeMovingAgent(Vector3(0.0f), &body);
    Frame();
    const Vector3 moving = agent->LastKnownVelocity();

    // The body is told to stop, but that zero is not recorded as the agent's last known velocity.
    agent->SetCanMove(false);
    Frame();
    EXPECT_EQ(body->velocity, Vector3(0.0f));
    EXPECT_EQ(agent->LastKnownVelocity(), moving) << "the last velocity sent by the flock is kept";

    agent->SetCanMove(true);
    agent->RemoveFlockLead();
    // The body already stands still from the step before, so it gets a non-zero velocity first;
    // otherwise the check would pass even if nothing were sent.
    body->velocity = Vector3(9.0f);
    Frame();
    EXPECT_EQ(body->velocity, Vector3(0.0f));
    EXPECT_EQ(agent->CalculateFlockVelocity(), Vector3(0.0f));
}

TEST_F(FlockAgentTest, AgentsOnOneSpotAndOnTheLeadGetFiniteVelocities)
{
    // Two agents on one spot have no direction between them, and neither has one to the followed
    // node, so normalizing a zero length must not leak into the result.
    MovedBody* a = nullptr;
    MovedBody* b = nullptr;
    MakeMovingAgent(Vector3(0.0f), &a); // on the followed node too
    MakeMovingAgent(Vector3(0.0f), &b);
    Frame();
    EXPECT_EQ(a->velocity, Vector3(0.0f));
    EXPECT_EQ(b->velocity, Vector3(0.0f));
    // A zero velocity is still sent, and once per frame.
    EXPECT_EQ(a->sends, 1);

    // A followed object that reports nonsense does not carry it into the flock.
    m_followed->velocity = Vector3(NAN, 0, 0);
    // NaN times any weight stays NaN, so the agent has to replace it; zero is what arrives at the
    // body.
    Frame();
    EXPECT_EQ(a->velocity, Vector3(0.0f));
}

TEST_F(FlockAgentTest, ThePushFactorIsDrawnBetweenItsBoundsOnTheFirstUpdate)
{
    // A fixed seed gives the same 32 draws on every run, so the comparison of lowest and highest
    // cannot fail by chance.
    Engine::Random::InitState(7u);
    FlockAgent* agents[32];
    for (FlockAgent*& agent : agents)
        agent = MakeAgent(Vector3(0.0f), m_lead);
    EXPECT_EQ(agents[0]->PersonalSpaceWeighting(), 1.0f) << "before its first update";
    Frame();
    // Both start outside the allowed range of 0.8 to 1.25, on the far side, so the first agent in
    // range replaces them.
    float lowest = 2.0f, highest = 0.0f;
    for (const FlockAgent* agent : agents)
    {
        lowest = std::min(lowest, agent->PersonalSpaceWeighting());
        highest = std::max(highest, agent->PersonalSpaceWeighting());
    }
    EXPECT_GE(lowest, 0.8f);
    EXPECT_LE(highest, 1.25f);
    EXPECT_LT(lowest, highest) << "each agent draws its own";
}

TEST_F(FlockAgentTest, ChangingTheLeadMovesTheAgentFromOneListToTheOther)
{
    FlockLead* other = Engine::GameObject::Create("Other")->AddComponent<FlockLead>();
    FlockAgent* agent = MakeAgent(Vector3(0.0f), m_lead);
    m_lead->RegisterFlockAgent(agent); // listed twice: it must still leave entirely

    // The agent leaves the old list with both entries but joins the new one once, so the double
    // listing is not carried over.
    agent->SetFlockLead(other);
    EXPECT_EQ(agent->GetFlockLead(), other);
    EXPECT_EQ(m_lead->SizeOfFlock(), 0);
    EXPECT_EQ(other->SizeOfFlock(), 1);

    agent->RemoveFlockLead();
    EXPECT_EQ(agent->GetFlockLead(), nullptr);
    EXPECT_EQ(other->SizeOfFlock(), 0);

    // A lead that is destroyed leaves its agents without a lead.
    agent->SetFlockLead(other);
    Engine::DestroyImmediate(other->GetGameObject());
    EXPECT_EQ(agent->GetFlockLead(), nullptr);
    // Joining a new lead has to work after the previous one was destroyed, with no old list to
    // leave.
    agent->SetFlockLead(m_lead);
    EXPECT_EQ(m_lead->SizeOfFlock(), 1);
}

} // namespace
