/*
 * Takes the tournament manager through whole tournaments: the start, finished and failed rounds,
 * restarts and the badge at the end. Restart rebuilds the services, the settings and the manager
 * over the same preferences, so progress that survives it came from the saved data. Standings
 * builds a round's result from the stored competitors and the player, FinishRound answers with the
 * outcome, and the tests then read the round, field and result text back. The settings instance is
 * shared global state, set before the manager is fetched and cleared at the end.
 */
#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/SaveData/Buckets/BucketTournaments.h"
#include "framework/gameplay/Ranking/RandomAINameManager.h"
#include "game/Tournament/TournamentBadgeView.h"
#include "game/Tournament/TournamentManager.h"
#include "game/Tournament/TournamentScoreModel.h"
#include "game/Tournament/TournamentSettings.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using MWGameplay::AINameRegion;
using MWGameplay::TournamentCompetitorBase;
using TestRoundOutcome = TournamentManager::RoundOutcome;

namespace
{
class TournamentGameTestBuckets : public MWCore::SaveData::SaveDataManager::IDelegate
{
public:
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<MWCore::SaveData::BucketBase>>& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<MWCore::SaveData::BucketTournaments>());
    }
};

// The id follows from the title, so "CUP A" gets "CUP A_id". The order of the two regions matters,
// because names are expected from them alternately.
Tournament MakeTestTournament(const char* title, int32_t players, int32_t eliminated, int32_t rounds)
{
    Tournament tournament;
    tournament.title = title;
    tournament.tournamentClientID = std::string(title) + "_id";
    tournament.playerStartAmount = players;
    tournament.playersEliminatedPerRound = eliminated;
    tournament.numberOfRounds = rounds;
    tournament.regions = {AINameRegion::KOREAN, AINameRegion::EUROPEAN};
    return tournament;
}

class TournamentManagerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_active = true;
        m_tournaments = {MakeTestTournament("CUP A", 6, 2, 3), MakeTestTournament("CUP B", 4, 1, 2)};
        Restart();
    }
    void TearDown() override
    {
        m_services.reset();
        TestWorld::TearDown();
        // Cleared while the fixture still owns the settings, so no later test finds the pointer
        // aimed at freed memory.
        TournamentSettings::SetInstance(nullptr);
    }
    // A new process: the store read again from the preferences, a new manager.
    void Restart()
    {
        // Reset first: assigning alone would build the new services while the old ones were still
        // alive.
        m_services.reset();
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs, &m_buckets);
        // Settings made after the world reset that the services' restart runs.
        m_settings = std::make_unique<TournamentSettings>();
        // Changes to m_active and m_tournaments count from the next Restart. A test that edits
        // m_settings directly needs no restart, but the next one discards the edit.
        m_settings->tournamentIsActive = m_active;
        m_settings->tournaments = m_tournaments;
        m_settings->badges = {{"BRONZE", {0.8f, 0.5f, 0.2f, 1.0f}}, {"SILVER", {0.8f, 0.8f, 0.8f, 1.0f}}};
        TournamentSettings::SetInstance(m_settings.get());
        m_manager = TournamentManager::Ensure();
        ASSERT_NE(m_manager, nullptr);
    }
    // Standings with the player at `playerPosition` and the stored competitors around it in
    // their stored order.
    std::vector<TournamentStanding> Standings(size_t playerPosition) const
    {
        std::vector<TournamentStanding> standings;
        for (const TournamentCompetitorBase& competitor : m_manager->GetCompetitorData())
            standings.emplace_back(competitor.GetName(), competitor.GetBadgeID(), 0, false);
        // Placement is the order alone, as the 0 is the same in every entry. With five
        // competitors, position 2 puts two before the player and three after, 3rd of 6. The
        // position may be at most the number of competitors, which puts the player last.
        standings.insert(standings.begin() + static_cast<std::ptrdiff_t>(playerPosition),
                         TournamentStanding(TournamentManager::PLAYER_NAME, -1, 0, true));
        return standings;
    }

    TournamentGameTestBuckets m_buckets;
    bool m_active = true;
    std::vector<Tournament> m_tournaments;
    std::unique_ptr<TournamentSettings> m_settings;
    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    TournamentManager* m_manager = nullptr;
};

TEST_F(TournamentManagerTest, TournamentIndicesLoopBackToTheResetIndex)
{
    TournamentSettings settings;
    settings.tournaments = {MakeTestTournament("A", 4, 1, 2), MakeTestTournament("B", 4, 1, 2),
                            MakeTestTournament("C", 4, 1, 2)};
    struct Case
    {
        int32_t resetIndex;
        int32_t index;
        const char* expected;
    };
    // Indices inside the list are used as they are; past its end they cycle from the reset index
    // to the last entry. With reset index 1, index 5 gives 1 + (5 - 3) % 2 = 1, so B. A reset
    // index outside the list is clamped, 9 to 2 and -4 to 0, and a negative index gives the first
    // entry.
    const Case cases[] = {{1, 0, "A"}, {1, 2, "C"}, {1, 3, "B"}, {1, 4, "C"},  {1, 5, "B"},
                          {0, 3, "A"}, {0, 7, "B"}, {9, 3, "C"}, {-4, 4, "B"}, {1, -3, "A"}};
    for (const Case& c : cases)
    {
        settings.tournamentResetIndex = c.resetIndex;
        ASSERT_NE(settings.TournamentAt(c.index), nullptr);
        EXPECT_EQ(settings.TournamentAt(c.index)->title, c.expected) << c.resetIndex << " " << c.index;
    }
    settings.tournaments.clear();
    EXPECT_EQ(settings.TournamentAt(0), nullptr);
}

TEST_F(TournamentManagerTest, AIScoresFollowTheStatedDistribution)
{
    struct PointsCase
    {
        float pace;
        double seconds;
        int32_t expected;
    };
    // Points are the pace per minute times seconds / 60 with the fraction dropped: 45 * 59.9 / 60
    // = 44.925 gives 44. A negative or not-a-number pace gives 0, and a product too large for
    // int32_t stops at its maximum.
    const PointsCase points[] = {{60.0f, 30.0, 30},       {45.0f, 59.9, 44},
                                 {0.0f, 100.0, 0},        {-10.0f, 10.0, 0},
                                 {30.0f, 0.0, 0},         {1e9f, 1e9, std::numeric_limits<int32_t>::max()},
                                 {std::nanf(""), 10.0, 0}};
    for (const PointsCase& c : points)
        EXPECT_EQ(TournamentScoreModel::PointsAt(c.pace, c.seconds), c.expected)
            << c.pace << " " << c.seconds;

    Tournament tournament = MakeTestTournament("A", 4, 1, 3);
    tournament.aiKillsPerMinuteMin = 20.0f;
    tournament.aiKillsPerMinuteMax = 40.0f;
    tournament.aiPaceGrowthPerRound = 0.5f;
    // The fixed seed repeats the same 500 draws on every run, so the checks near both ends of the
    // range cannot fail by chance.
    Engine::Random::InitState(7);
    float low = 1e9f, high = 0.0f;
    for (int i = 0; i < 500; ++i)
    {
        // Growth adds up per round and does not compound: 1 + 0.5 * (3 - 1) = 2 turns 20 to 40
        // into 40 to 80. Compounding would give 2.25 and let draws reach 90.
        const float pace = TournamentScoreModel::DrawPace(tournament, 3); // x2 in round 3
        low = std::min(low, pace);
        high = std::max(high, pace);
    }
    EXPECT_GE(low, 40.0f);
    EXPECT_LE(high, 80.0f);
    EXPECT_LT(low, 45.0f) << "the whole range is drawn";
    EXPECT_GT(high, 75.0f);

    // Limits in reverse order, 40 then 20, must still draw between 20 and 40; round 1 has no
    // growth yet. An infinite limit gives a pace of 0.
    std::swap(tournament.aiKillsPerMinuteMin, tournament.aiKillsPerMinuteMax);
    const float swapped = TournamentScoreModel::DrawPace(tournament, 1);
    EXPECT_GE(swapped, 20.0f);
    EXPECT_LE(swapped, 40.0f);
    tournament.aiKillsPerMinuteMax = std::numeric_limits<float>::infinity();
    EXPECT_EQ(TournamentScoreModel::DrawPace(tournament, 1), 0.0f);
}

TEST_F(TournamentManagerTest, StartingDealsAFieldWithNamesFromTheRegionsInTurn)
{
    EXPECT_FALSE(m_manager->IsRunning());
    ASSERT_TRUE(m_manager->StartTournament());
    EXPECT_TRUE(m_manager->IsRunning());
    EXPECT_EQ(m_manager->GetCurrentRound(), 1);
    EXPECT_EQ(m_manager->GetFinalRound(), 3);
    EXPECT_EQ(m_manager->GetEliminationAmount(), 2);
    EXPECT_EQ(m_manager->GetCurrentTournamentTitle(), "CUP A");
    EXPECT_EQ(m_manager->GetCurrentTournamentClientID(), "CUP A_id");
    EXPECT_EQ(m_manager->RoundSummary(), "ROUND 1 OF 3 - 6 PLAYERS");
    EXPECT_TRUE(m_prefs.HasKey(MWCore::SaveData::BucketTournaments::STORAGE_KEY)) << "saved at once";

    const std::vector<TournamentCompetitorBase> field = m_manager->GetCompetitorData();
    ASSERT_EQ(field.size(), 5u) << "the player is one of the six";
    const AINameRegion regions[] = {AINameRegion::KOREAN, AINameRegion::EUROPEAN};
    // Competitors 0, 2 and 4 must come from the Korean list, 1 and 3 from the European one.
    // Comparing each name with those before it covers every pair once.
    for (size_t i = 0; i < field.size(); ++i)
    {
        const auto& table = MWGameplay::RandomAINameManager::RegionalNameList(regions[i % 2]);
        EXPECT_NE(std::find(table.begin(), table.end(), field[i].GetName()), table.end())
            << field[i].GetName();
        EXPECT_TRUE(std::none_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(i),
                                 [&](const TournamentCompetitorBase& c)
                                 { return c.GetName() == field[i].GetName(); }))
            << "no name twice in a field";
    }
}

TEST_F(TournamentManagerTest, ThreeRoundsWithRestartsEndInTheBadge)
{
    ASSERT_TRUE(m_manager->StartTournament());
    std::vector<TournamentCompetitorBase> field = m_manager->GetCompetitorData();

    EXPECT_EQ(m_manager->FinishRound(Standings(2)),
              TestRoundOutcome::ADVANCED); // 3rd of 6: the bottom two leave
    // With the player at index 2, the last two places belong to stored competitors 3 and 4. The
    // first three stay in their order, which the shortened copy stands for.
    field.resize(3);
    EXPECT_EQ(m_manager->GetCompetitorData(), field);
    EXPECT_EQ(m_manager->GetCurrentRound(), 2);
    EXPECT_EQ(m_manager->LastResult(), "ROUND 1: 3RD OF 6 - 2 KNOCKED OUT");

    Restart();
    EXPECT_TRUE(m_manager->IsRunning());
    EXPECT_EQ(m_manager->RoundSummary(), "ROUND 2 OF 3 - 4 PLAYERS");
    // Second of 4, the player again outlasts the bottom two, which leaves one rival for the final.
    EXPECT_EQ(m_manager->FinishRound(Standings(1)), TestRoundOutcome::ADVANCED);
    EXPECT_EQ(m_manager->GetCompetitorData().size(), 1u);

    Restart();
    EXPECT_TRUE(m_manager->IsFinalRound());
    EXPECT_EQ(m_manager->GetPlayersCurrentBadge(), nullptr);
    EXPECT_EQ(m_manager->FinishRound(Standings(0)), TestRoundOutcome::BEATEN);
    EXPECT_FALSE(m_manager->IsRunning()) << "the field is cleared";
    EXPECT_EQ(m_manager->GetCurrentRound(), 1);
    EXPECT_EQ(m_manager->GetCurrentTournamentIndex(), 1);
    EXPECT_EQ(m_manager->LastResult(), "CHAMPION OF CUP A - BRONZE WON");

    // This manager never saw the win, so the badge and the move to the second cup must both come
    // from the saved data.
    Restart();
    ASSERT_NE(TournamentBadgeView::HeldBadge(*m_manager), nullptr);
    EXPECT_EQ(TournamentBadgeView::HeldBadge(*m_manager)->Title(), "BRONZE");
    ASSERT_TRUE(m_manager->StartTournament());
    EXPECT_EQ(m_manager->GetCurrentTournamentTitle(), "CUP B") << "the next tournament";
    EXPECT_EQ(m_manager->GetCompetitorData().size(), 3u);
}

TEST_F(TournamentManagerTest, AKnockedOutPlayerReplaysTheRoundAgainstAFreshField)
{
    ASSERT_TRUE(m_manager->StartTournament());
    const std::vector<TournamentCompetitorBase> field = m_manager->GetCompetitorData();
    // Two of six leave, so indices 4 and 5 are out and this is the best losing place. The round
    // number stays, and the field is dealt anew at its full five.
    EXPECT_EQ(m_manager->FinishRound(Standings(4)), TestRoundOutcome::ELIMINATED); // 5th of 6
    EXPECT_EQ(m_manager->GetCurrentRound(), 1);
    EXPECT_EQ(m_manager->GetCompetitorData().size(), field.size());
    EXPECT_NE(m_manager->GetCompetitorData(), field);
    EXPECT_EQ(m_manager->LastResult(), "KNOCKED OUT IN ROUND 1 (5TH OF 6) - TRY AGAIN");

    Restart();
    EXPECT_EQ(m_manager->GetCompetitorData().size(), field.size()) << "the fresh field was saved";

    m_manager->FailRound(); // a game over
    EXPECT_EQ(m_manager->GetCurrentRound(), 1);
    EXPECT_TRUE(m_manager->IsRunning());
}

TEST_F(TournamentManagerTest, TheFinalRoundMustBeWonOutright)
{
    m_settings->tournaments = {MakeTestTournament("FINAL", 3, 1, 1)};
    ASSERT_TRUE(m_manager->StartTournament());
    // Second of three would survive an ordinary round that eliminates one, but in the final only
    // index 0 wins. Standings reads the stored field again for the second try.
    EXPECT_EQ(m_manager->FinishRound(Standings(1)), TestRoundOutcome::ELIMINATED);
    EXPECT_TRUE(m_manager->IsRunning());
    EXPECT_EQ(m_manager->GetHighestBeatenTournamentIndex(), -1);
    EXPECT_EQ(m_manager->FinishRound(Standings(0)), TestRoundOutcome::BEATEN);
    EXPECT_EQ(m_manager->GetHighestBeatenTournamentIndex(), 0);
}

TEST_F(TournamentManagerTest, EliminationsNeverEmptyTheField)
{
    // Five eliminations among three players would take everybody. The winner still advances, and
    // one of the two rivals is kept as an opponent for round 2.
    m_settings->tournaments = {MakeTestTournament("HARSH", 3, 5, 3)};
    ASSERT_TRUE(m_manager->StartTournament());
    EXPECT_EQ(m_manager->FinishRound(Standings(0)), TestRoundOutcome::ADVANCED);
    EXPECT_EQ(m_manager->GetCompetitorData().size(), 1u) << "one AI competitor stays";
    EXPECT_TRUE(m_manager->IsRunning());
}

TEST_F(TournamentManagerTest, NothingStartsWhenTheModeIsOffOrNothingIsAuthored)
{
    m_active = false;
    Restart();
    EXPECT_FALSE(m_manager->StartTournament());
    EXPECT_FALSE(m_manager->IsRunning());
    m_active = true;
    m_tournaments.clear();
    Restart();
    EXPECT_FALSE(m_manager->StartTournament());
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 2u);
}

TEST_F(TournamentManagerTest, TheHeldBadgeIsTheLastOneOnceTheBadgesRunOut)
{
    // Writing the index saves beating seven tournaments, as indices start at 0. With two badges, 6
    // lies past the list: HeldBadge falls back to index 1, SILVER, while the manager's own lookup
    // returns null.
    m_services->Store().SetInt(MWCore::SaveData::BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, {}, 6);
    ASSERT_NE(TournamentBadgeView::HeldBadge(*m_manager), nullptr);
    EXPECT_EQ(TournamentBadgeView::HeldBadge(*m_manager)->Title(), "SILVER");
    EXPECT_EQ(m_manager->GetPlayersCurrentBadge(), nullptr) << "the base stays bounds-checked";
}

} // namespace
