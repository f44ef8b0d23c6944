// The lead's list (duplicates, removal of every entry), the push sum (its reach, its strength,
// agents on one spot, the grid against the sum over every pair for a random cloud, from frame to
// frame), the closest-agent searches and the centre of the flock.

#include "FlockingTestSupport.h"
#include "support/TestWorld.h"

#include "platform/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Engine::Vector3;
using MWGameplay::FlockAgent;
using MWGameplay::FlockLead;
using Squad::Testing::MakeAgent;

class FlockLeadTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        MakeLead();
    }
    // A fresh world again, for the next case of a table.
    void Rebuild()
    {
        World().Reset();
        World().SetClock(&m_clock);
        MakeLead();
    }
    void MakeLead() { m_lead = Engine::GameObject::Create("Lead")->AddComponent<FlockLead>(); }

    FlockLead* m_lead = nullptr;
};

TEST_F(FlockLeadTest, AnAgentRegisteredTwiceIsListedTwiceAndRemovedEntirely)
{
    FlockAgent* agent = MakeAgent(Vector3(0.0f), nullptr);
    FlockAgent* other = MakeAgent(Vector3(1.0f, 0.0f, 0.0f), m_lead);
    EXPECT_EQ(m_lead->RegisterFlockAgent(agent), 2);
    EXPECT_EQ(m_lead->RegisterFlockAgent(agent), 3);
    EXPECT_EQ(m_lead->SizeOfFlock(), 3);

    m_lead->RemoveAgent(agent);
    ASSERT_EQ(m_lead->SizeOfFlock(), 1);
    EXPECT_EQ(m_lead->Agents().front().Get(), other);
    m_lead->RemoveAgent(agent); // not listed: nothing happens
    EXPECT_EQ(m_lead->SizeOfFlock(), 1);
    m_lead->ClearAgentList();
    EXPECT_EQ(m_lead->SizeOfFlock(), 0);
}

TEST_F(FlockLeadTest, TheAgentsOwnDuplicatesNeverPushIt)
{
    FlockAgent* agent = MakeAgent(Vector3(0.0f), m_lead);
    m_lead->RegisterFlockAgent(agent);
    EXPECT_EQ(m_lead->CumulativeRepulsiveForce(*agent), Vector3(0.0f));
}

TEST_F(FlockLeadTest, ANeighbourPushesInverselyToItsDistanceUpToTenRepulsiveRanges)
{
    struct Case
    {
        const char* what;
        Vector3 neighbour;
        Vector3 push; // before weighting
    };
    const Case cases[] = {
        {"at the repulsive range", {1.5f, 0, 0}, {-1.0f, 0, 0}},
        {"at half the range, on a slant", {0, 0, -0.75f}, {0, 0, 2.0f}},
        {"higher up: only the ground distance counts", {1.5f, 40.0f, 0}, {-1.0f, 0, 0}},
        {"just inside the reach", {0, 0, 14.9f}, {0, 0, -1.5f / 14.9f}},
        {"at the reach", {15.0f, 0, 0}, {0, 0, 0}},
        {"beyond the reach", {-30.0f, 0, 0}, {0, 0, 0}},
        {"on the same spot", {0, 0, 0}, {0, 0, 0}},
        {"straight above", {0, 5.0f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rebuild();
        FlockAgent* agent = MakeAgent(Vector3(0.0f), m_lead);
        MakeAgent(c.neighbour, m_lead);
        const Vector3 push = m_lead->CumulativeRepulsiveForce(*agent);
        EXPECT_NEAR(push.x, c.push.x, 1e-5f);
        EXPECT_NEAR(push.y, 0.0f, 1e-6f);
        EXPECT_NEAR(push.z, c.push.z, 1e-5f);
    }
}

// The grid must give what the sum over every listed pair gives, for a cloud with dense and
// sparse parts, pairs on one spot, an agent listed twice and agents at cell borders, and follow
// the agents when they have moved by the next frame.
TEST_F(FlockLeadTest, TheGridGivesTheSumOverEveryPairFromFrameToFrame)
{
    Engine::RandomGenerator random(1234u);
    std::vector<FlockAgent*> agents;
    for (int i = 0; i < 400; ++i)
    {
        const float spread = i < 200 ? 12.0f : 160.0f; // a dense crowd inside a sparse one
        agents.push_back(MakeAgent(
            Vector3(random.Range(-spread, spread), random.Range(0.0f, 3.0f), random.Range(-spread, spread)),
            m_lead));
    }
    agents.push_back(MakeAgent(agents[3]->GetTransform()->Position(), m_lead));
    agents.push_back(MakeAgent(Vector3(15.015f, 0, 0), m_lead)); // on a cell border
    agents.push_back(MakeAgent(Vector3(29.9f, 0, 0), m_lead));   // just within reach of it
    m_lead->RegisterFlockAgent(agents[10]);

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "first frame" : "after moving");
        int pushed = 0;
        for (const FlockAgent* agent : agents)
        {
            const Vector3 expected = Squad::Testing::BruteForceRepulsion(*m_lead, *agent);
            const Vector3 actual = m_lead->CumulativeRepulsiveForce(*agent);
            const float tolerance = 1e-4f * (1.0f + Engine::Vec3::Magnitude(expected));
            ASSERT_NEAR(actual.x, expected.x, tolerance);
            ASSERT_NEAR(actual.z, expected.z, tolerance);
            ASSERT_TRUE(std::isfinite(actual.x) && std::isfinite(actual.z));
            pushed += expected != Vector3(0.0f);
        }
        EXPECT_GT(pushed, 200); // the cloud is not so sparse that nothing is compared
        for (FlockAgent* agent : agents)
            agent->GetTransform()->SetPosition(
                agent->GetTransform()->Position() +
                Vector3(random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)));
        Frame();
    }
}

TEST_F(FlockLeadTest, ClosestAgentSearchesSkipTheAskerAndKeepTheFirstOnTies)
{
    FlockAgent* from = MakeAgent(Vector3(0.0f), m_lead);
    EXPECT_EQ(m_lead->GetClosestAgent(*from), nullptr) << "no other agent";
    FlockAgent* far = MakeAgent(Vector3(0, 0, 6.0f), m_lead);
    FlockAgent* nearHigh = MakeAgent(Vector3(3.0f, 50.0f, 0), m_lead); // ground distance 3
    FlockAgent* tie = MakeAgent(Vector3(-3.0f, 0, 0), m_lead);
    m_lead->RegisterFlockAgent(from);

    EXPECT_EQ(m_lead->GetClosestAgent(*from), nearHigh);

    auto notNear = [nearHigh](const FlockAgent& a) { return &a != nearHigh; };
    auto anyone = [](const FlockAgent&) { return true; };
    EXPECT_EQ(m_lead->GetClosestAgentThatCanDoSomething(*from, notNear, 100.0f), tie);
    EXPECT_EQ(m_lead->GetClosestAgentThatCanDoSomething(*from, anyone, 9.0f), nullptr)
        << "the bound is a squared radius, and strict";
    EXPECT_EQ(m_lead->GetClosestAgentThatCanDoSomething(*from, anyone, 9.5f), nearHigh);
    EXPECT_EQ(m_lead->GetClosestAgentThatCanDoSomething(*far, anyone, 1000.0f), from);
    EXPECT_EQ(m_lead->GetClosestAgentThatCanDoSomething(*from, {}, 1000.0f), nullptr);
}

TEST_F(FlockLeadTest, TheCentreIsTheMeanOfTheLeadAndItsAgents)
{
    EXPECT_EQ(m_lead->GetCentrePosition(), Vector3(0.0f)) << "no agents: the lead's own position";
    MakeAgent(Vector3(2.0f, 0, 0), m_lead);
    FlockAgent* gone = MakeAgent(Vector3(4.0f, 0, 0), m_lead);
    EXPECT_EQ(m_lead->GetCentrePosition(), Vector3(2.0f, 0, 0));

    Engine::DestroyImmediate(gone->GetGameObject());
    EXPECT_EQ(m_lead->SizeOfFlock(), 1) << "a destroyed agent leaves its lead";
    EXPECT_EQ(m_lead->GetCentrePosition(), Vector3(1.0f, 0, 0));
}

} // namespace
