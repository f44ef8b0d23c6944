/*
 * Plays tournaments through a manager that keeps its rounds, indices and field in a save store,
 * and checks what each win or loss changes and what is still there after a restart. The fixture
 * starts the services before the manager; calling StartServices again drops both and reads the
 * store anew from the same preferences. Tests set up a situation either through BeginTournament or
 * by writing keys straight into the store. Saved() looks at the preferences, which separates a
 * change held in the store from one that was written out.
 */
#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/SaveData/Buckets/BucketTournaments.h"
#include "framework/gameplay/GameplayComponents.h"
#include "framework/gameplay/Ranking/RandomAINameManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "framework/gameplay/Tournaments/ITournamentResultsArea.h"
#include "framework/gameplay/Tournaments/TournamentManagerBase.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <memory>
#include <string>
#include <vector>

using MWGameplay::TournamentBadge;
using MWGameplay::TournamentCompetitorBase;
using MWGameplay::TournamentManagerBase;
using TournamentKeys = MWCore::SaveData::BucketTournaments;

namespace
{
// Adds the tournament bucket to the save store, so that the keys the tests read and write have a
// place in it.
class TournamentBaseTestBuckets : public MWCore::SaveData::SaveDataManager::IDelegate
{
public:
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<MWCore::SaveData::BucketBase>>& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<TournamentKeys>());
    }
};

// A manager whose tournaments the tests can switch on.
class TestTournamentManager : public TournamentManagerBase
{
public:
    void Activate() { SetIsActive(true); }
};

// Keeps what the manager's caller hands over: the number of other competitors and the player's
// name. As both a component and an interface it can be looked up by either type.
class RecordingResultsArea : public Engine::Behaviour,
                             public MWGameplay::ITournamentResultsArea<TournamentCompetitorBase>
{
public:
    void HandleNonPlayerObjects(const std::vector<TournamentCompetitorBase>& objects) override
    {
        m_others = objects.size();
    }
    void HandlePlayerObject(const TournamentCompetitorBase& player) override { m_player = player.GetName(); }

    size_t m_others = 0;
    std::string m_player;
};

class TournamentManagerBaseTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        // The base world comes first because the services are built on its preferences. TearDown
        // goes the other way and drops the services while that world still exists.
        TestWorld::SetUp();
        StartServices();
    }
    void TearDown() override
    {
        m_services.reset();
        TestWorld::TearDown();
    }
    // The save store read again from the preferences and a new manager, as after a restart of
    // the game (the services' teardown resets the world).
    void StartServices()
    {
        // The old services must be gone before new ones are built. With the assignment alone,
        // make_unique would construct the new services first and destroy the old ones afterwards.
        m_services.reset();
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs, &m_buckets);
        m_manager = Engine::GameObject::Create("Tournaments")->AddComponent<TestTournamentManager>();
        // The order sets the badge indices: 0 is Bronze, 1 is Silver and 2 is Gold.
        m_manager->SetTournamentBadges({{"Bronze", {0.8f, 0.5f, 0.2f, 1.0f}},
                                        {"Silver", {0.8f, 0.8f, 0.8f, 1.0f}},
                                        {"Gold", {1.0f, 0.85f, 0.1f, 1.0f}}});
    }
    bool Saved() const { return m_prefs.HasKey(TournamentKeys::STORAGE_KEY); }

    TournamentBaseTestBuckets m_buckets;
    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    // Not owned here: the component belongs to its game object. StartServices replaces the
    // pointer, so a copy kept across a restart would point to a destroyed manager.
    TestTournamentManager* m_manager = nullptr;
};

// An empty store reads as round 1 of 1, so the first win already completes tournament 0. The
// player then holds badge 0, Bronze, for the highest tournament beaten, while the current
// tournament moves on to index 1, Silver.
TEST_F(TournamentManagerBaseTest, WithNothingStoredTheFirstWinBeatsAOneRoundTournament)
{
    EXPECT_EQ(m_manager->GetCurrentRound(), 1);
    EXPECT_EQ(m_manager->GetFinalRound(), 1);
    EXPECT_EQ(m_manager->GetEliminationAmount(), 0);
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 0);
    EXPECT_TRUE(m_manager->IsFinalRound());
    EXPECT_EQ(m_manager->GetPlayersCurrentBadge(), nullptr);
    EXPECT_FALSE(Saved());

    EXPECT_TRUE(m_manager->CheckTournamentComplete(false, true, false));
    EXPECT_EQ(m_manager->GetHighestBeatenTournamentIndex(), 0);
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 1);
    EXPECT_TRUE(Saved());
    // Before the win there was no badge, so the pointer is checked before the title is read
    // through it.
    ASSERT_NE(m_manager->GetPlayersCurrentBadge(), nullptr);
    EXPECT_EQ(m_manager->GetPlayersCurrentBadge()->Title(), "Bronze");
    EXPECT_EQ(m_manager->GetCurrentTournamentSprite()->Title(), "Silver");
}

TEST_F(TournamentManagerBaseTest, AWinBeforeTheFinalRoundAdvancesTheRound)
{
    // Writing the keys directly puts the manager in round 2 of 4. The win moves it to round 3 and
    // returns false, since the tournament is not over.
    m_services->Store().SetInt(TournamentKeys::CURRENT_TOURNAMENT_CURRENT_ROUND, {}, 2);
    m_services->Store().SetInt(TournamentKeys::CURRENT_TOURNAMENT_FINAL_ROUND, {}, 4);
    EXPECT_FALSE(m_manager->CheckTournamentComplete(false, false, false));
    EXPECT_EQ(m_manager->GetCurrentRound(), 3);
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 0);
    EXPECT_FALSE(Saved()) << "saved only when asked";
}

TEST_F(TournamentManagerBaseTest, ALossReplacesTheFieldAndKeepsTheRound)
{
    m_manager->BeginTournament(3, 1, 5, "Spring Cup");
    m_services->Store().SetInt(TournamentKeys::CURRENT_TOURNAMENT_CURRENT_ROUND, {}, 2);
    // A copy of the field, so it can still be compared after the loss has replaced the manager's
    // own list.
    const std::vector<TournamentCompetitorBase> before = m_manager->GetCompetitorData();
    ASSERT_EQ(before.size(), 5u);

    // The first argument marks a loss. The round stays at 2 and the result is false, and nothing
    // reaches the preferences even though the other two arguments are true.
    EXPECT_FALSE(m_manager->CheckTournamentComplete(true, true, true));
    const std::vector<TournamentCompetitorBase> after = m_manager->GetCompetitorData();
    EXPECT_EQ(after.size(), 5u);
    EXPECT_NE(after, before) << "a fresh field of the same size";
    EXPECT_EQ(m_manager->GetCurrentRound(), 2);
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 0);
    EXPECT_FALSE(Saved());
}

// Starts with 3 rounds, 2 eliminations per round and 7 competitors, and restarts the services
// between the wins to show that the round, the field and the result come back from the
// preferences.
TEST_F(TournamentManagerBaseTest, AThreeRoundTournamentSurvivesARestartBetweenRounds)
{
    m_manager->Activate();
    m_manager->BeginTournament(3, 2, 7, "Spring Cup");
    EXPECT_TRUE(m_manager->HasActiveTournament());
    EXPECT_EQ(m_manager->GetCurrentTournamentTitle(), "Spring Cup");

    EXPECT_FALSE(m_manager->CheckTournamentComplete(false, true, false));
    std::vector<TournamentCompetitorBase> field = m_manager->GetCompetitorData();
    // Removes from the end of the copied list, at indices 6 and 5, which leaves five competitors.
    // The copy keeps its size while the manager's list shrinks, so the indices stay valid.
    for (int32_t i = 0; i < m_manager->GetEliminationAmount(); ++i)
        m_manager->RemoveCompetitor(field[field.size() - 1 - static_cast<size_t>(i)]);
    // The competitors were removed after the win was handled, so the store is written out here to
    // have the smaller field in the preferences before the restart.
    MWCore::Atrium::Core()->SaveBucketData();

    StartServices(); // the game restarts between rounds 2 and 3
    EXPECT_EQ(m_manager->GetCurrentRound(), 2);
    EXPECT_EQ(m_manager->GetFinalRound(), 3);
    // Cuts the local copy to 7 - 2 = 5 entries, the same ones the manager kept, in the same order.
    field.resize(5);
    EXPECT_EQ(m_manager->GetCompetitorData(), field);

    EXPECT_FALSE(m_manager->CheckTournamentComplete(false, true, false));
    EXPECT_TRUE(m_manager->IsFinalRound());
    StartServices();
    m_manager->Activate();
    EXPECT_TRUE(m_manager->CheckTournamentComplete(false, true, true));
    EXPECT_EQ(m_manager->GetHighestBeatenTournamentIndex(), 0);
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 1);
    EXPECT_EQ(m_manager->GetCurrentRound(), 1) << "the next win starts the next tournament";

    // Reading round 1 after another restart shows that the reset of the round was stored along
    // with the win. The next win returns false, so the new tournament needs more than one round.
    StartServices();
    EXPECT_EQ(m_manager->GetCurrentRound(), 1);
    EXPECT_FALSE(m_manager->CheckTournamentComplete(false, true, false)) << "one win does not beat a second";
    EXPECT_EQ(m_manager->GetHighestBeatenTournamentIndex(), 0);
}

TEST_F(TournamentManagerBaseTest, BadgeDrawsAtTheEdgePercentages)
{
    struct Case
    {
        float percentage;
        int minBadges;
        int maxBadges;
    };
    // The percentage acts as a threshold that a draw must reach, so a higher value gives fewer
    // badges: 0 gives one on each of the 1000 draws, 1.5 gives none, and 0.5 about half. At
    // exactly 1 a single badge is tolerated.
    const Case cases[] = {{0.0f, 1000, 1000}, {1.0f, 0, 1}, {1.5f, 0, 0}, {0.5f, 400, 600}};
    for (const Case& c : cases)
    {
        // The fixed seed gives each case the same random sequence, so the bounds cannot fail by
        // chance from run to run.
        Engine::Random::InitState(1234);
        m_manager->SetCompetitorBadgePercentage(c.percentage);
        int badges = 0;
        bool everyIndexSeen[3] = {false, false, false};
        for (int i = 0; i < 1000; ++i)
        {
            const int32_t id = m_manager->GetRandomTournamentBadgeID();
            // These stop the test on a bad value, because the id is used below as an index into an
            // array of three. An id of -1 means no badge.
            ASSERT_GE(id, -1);
            ASSERT_LT(id, 3);
            if (id >= 0)
            {
                ++badges;
                everyIndexSeen[id] = true;
            }
        }
        EXPECT_GE(badges, c.minBadges) << c.percentage;
        EXPECT_LE(badges, c.maxBadges) << c.percentage;
        // Asks for each badge to turn up only in the cases that must give badges; the others may
        // have no draws to look at.
        if (c.minBadges > 0)
        {
            EXPECT_TRUE(everyIndexSeen[0] && everyIndexSeen[1] && everyIndexSeen[2]);
        }
    }

    m_manager->SetTournamentBadges({});
    // At 0 each draw would give a badge if there were one, so -1 here can come only from the empty
    // list.
    m_manager->SetCompetitorBadgePercentage(0.0f);
    EXPECT_EQ(m_manager->GetRandomTournamentBadgeID(), -1) << "no badges, no badge";
}

TEST_F(TournamentManagerBaseTest, CompetitorsAreNamedInTableOrderAndRemovedByNameAndBadge)
{
    // Above 1 no draw gives a badge, so the expected competitors can be written with -1 and differ
    // by name alone.
    m_manager->SetCompetitorBadgePercentage(2.0f); // no badges
    m_manager->SetupCompetitors(3);
    const std::vector<std::string>& names = MWGameplay::RandomAINameManager::NameList();
    const std::vector<TournamentCompetitorBase> expected = {{names[0], -1}, {names[1], -1}, {names[2], -1}};
    EXPECT_EQ(m_manager->GetCompetitorData(), expected);

    // Name and badge must both match for a removal: this entry has badge 0, while the stored one
    // has -1.
    m_manager->RemoveCompetitor(TournamentCompetitorBase(names[1], 0));
    EXPECT_EQ(m_manager->GetCompetitorData().size(), 3u) << "the right name with another badge stays";
    m_manager->RemoveCompetitor(TournamentCompetitorBase(names[1], -1));
    EXPECT_EQ(m_manager->GetCompetitorData(),
              (std::vector<TournamentCompetitorBase>{expected[0], expected[2]}));

    // Takes the field from two competitors to one. The manager was never activated in this test,
    // so the answer follows the size of the field, and two competitors are enough again below.
    m_manager->RemoveCompetitor(expected[0]);
    EXPECT_FALSE(m_manager->HasActiveTournament()) << "one competitor left is no tournament";
    m_manager->SetupCompetitors(2);
    EXPECT_TRUE(m_manager->HasActiveTournament());
}

TEST_F(TournamentManagerBaseTest, BadgeIndicesOutsideTheListGiveNoBadge)
{
    // Takes the no-badge value, another negative, the first index past the three badges and one
    // far beyond.
    for (int32_t index : {-1, -2, 3, 100})
        EXPECT_EQ(m_manager->GetTournamentBadgeSprite(index), nullptr) << index;
    EXPECT_EQ(m_manager->GetTournamentBadgeSprite(2)->Title(), "Gold");
    // Indices past the list can come from the store too, once more tournaments are reached or
    // beaten than there are badges. The result is then no badge, not the last one.
    m_services->Store().SetInt(TournamentKeys::CURRENT_TOURNAMENT_INDEX, {}, 3);
    m_services->Store().SetInt(TournamentKeys::HIGHEST_BEATEN_TOURNAMENT_INDEX, {}, 7);
    EXPECT_EQ(m_manager->GetCurrentTournamentSprite(), nullptr);
    EXPECT_EQ(m_manager->GetPlayersCurrentBadge(), nullptr);
}

// Being forced is not enough while the manager is inactive. Once it is active, round 1 of 2 does
// not save without force, which also shows that BeginTournament by itself writes nothing to the
// preferences.
TEST_F(TournamentManagerBaseTest, PopulateSavesOnlyWhenActiveAndAtTheFinalRoundOrForced)
{
    m_manager->PopulateNewTournamentData(true);
    EXPECT_FALSE(Saved()) << "inactive";
    m_manager->Activate();
    m_manager->BeginTournament(2, 0, 2, "Cup");
    m_manager->PopulateNewTournamentData(false);
    EXPECT_FALSE(Saved()) << "round 1 of 2";
    m_manager->PopulateNewTournamentData(true);
    EXPECT_TRUE(Saved());
}

TEST_F(TournamentManagerBaseTest, InstanceAndResultsAreaFollowTheirObjects)
{
    EXPECT_EQ(TournamentManagerBase::Instance(), m_manager);
    EXPECT_EQ(m_manager->GetResultsArea<RecordingResultsArea>(), nullptr);
    auto* area = Engine::GameObject::Create("Area")->AddComponent<RecordingResultsArea>();
    m_manager->SetResultsArea(area);
    EXPECT_EQ(m_manager->GetResultsArea<RecordingResultsArea>(), area);
    EXPECT_EQ(m_manager->GetResultsArea<TestTournamentManager>(), nullptr) << "the wrong type gives none";
    auto* asInterface =
        m_manager->GetResultsArea<MWGameplay::ITournamentResultsArea<TournamentCompetitorBase>>();
    // The interface part of the object can have an address of its own; the comparison converts
    // area to the interface type first, so it asks whether both are the same object.
    ASSERT_EQ(asInterface, area);
    asInterface->HandleNonPlayerObjects({{"A", -1}, {"B", 0}});
    asInterface->HandlePlayerObject({"You", -1});
    EXPECT_EQ(area->m_others, 2u);
    EXPECT_EQ(area->m_player, "You");

    // The manager must not hand out a destroyed area, so the lookup gives null from here on.
    Engine::DestroyImmediate(area->GetGameObject());
    EXPECT_EQ(m_manager->GetResultsArea<RecordingResultsArea>(), nullptr);
    // m_manager points to a destroyed object after this, so the last checks go through static
    // methods, which have to cope with there being no manager.
    Engine::DestroyImmediate(m_manager->GetGameObject());
    EXPECT_EQ(TournamentManagerBase::Instance(), nullptr);
    EXPECT_FALSE(TournamentManagerBase::LoadTournamentArea({}));
}

TEST_F(TournamentManagerBaseTest, CompetitorRecordsWithMissingFieldsAreNotRead)
{
    using Record = MWCore::SaveData::SaveRecord<TournamentCompetitorBase>;
    const auto json = Record::ToJson({"Zoe", 2});
    EXPECT_EQ(Record::FromJson(json), TournamentCompetitorBase("Zoe", 2));
    // Holds the name but no badge. Reading must give no competitor at all instead of one with a
    // default badge, and the same goes for a value that is no object, such as 3.
    MWCore::Utils::JsonObject partial;
    partial.Set("m_competitorName", MWCore::Utils::JsonValue("Zoe"));
    EXPECT_FALSE(Record::FromJson(MWCore::Utils::JsonValue(partial)).has_value());
    EXPECT_FALSE(Record::FromJson(MWCore::Utils::JsonValue(3)).has_value());
}

TEST_F(TournamentManagerBaseTest, TheResultsAreaLoadsAndUnloadsAsItsOwnScenario)
{
    Engine::RegisterEngineComponents();
    MWGameplay::RegisterGameplayComponents();
    Engine::AssetDatabase::SetRoot(std::string(SQUAD_TEST_DATA_DIR) + "/levels");
    Engine::SceneManager::Install();
    const std::string key(TournamentManagerBase::TOURNAMENT_AREA_KEY);

    // Without a scene the load is refused at once with false.
    EXPECT_FALSE(TournamentManagerBase::LoadTournamentArea({})) << "no scene set";
    m_manager->SetResultsAreaScene(SceneReference("Stage-A"));
    int loaded = 0;
    int unloaded = 0;
    ASSERT_TRUE(TournamentManagerBase::LoadTournamentArea([&] { ++loaded; }));
    // Loading and unloading finish over the following frames, so each callback counter is checked
    // after a few of them. A count of 1 also shows that the callback did not run twice.
    Frames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(MWGameplay::SceneHandler::Instance()->HasScenario(key));
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("Stage-A").IsValid());

    TournamentManagerBase::UnloadTournamentArea([&] { ++unloaded; });
    Frames(3);
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(MWGameplay::SceneHandler::Instance()->HasScenario(key));
    // The asset root is shared by the whole process, so it is set back for the tests that run
    // after this one.
    Engine::AssetDatabase::SetDefaultRoot();
}

} // namespace
