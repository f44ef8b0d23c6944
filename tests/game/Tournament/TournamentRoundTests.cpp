/*
 * Plays tournament rounds through the real screens: the tournament is entered from level select,
 * the stage is played from the start screen, and the end of the stage settles the round. UseAIPace
 * runs before the tournament is entered and swaps the shared settings for a copy with a known
 * rival pace. During play TournamentRound counts the kills and ranks the participants; after the
 * stage-end delay the manager holds the round number, the field and the result text that the tests
 * check.
 */
#include "game/Flow/FlowTestWorld.h"

#include "framework/gameplay/Ranking/RankingCell.h"
#include "framework/gameplay/Ranking/RankingManager.h"
#include "framework/gameplay/Ranking/RankingWidget.h"
#include "framework/gameplay/Ranking/RealTimeRankingWidget.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "game/Enemies/Enemy.h"
#include "game/Flow/GameScreen.h"
#include "game/Flow/LevelSelectScreen.h"
#include "game/Tournament/TournamentBadgeView.h"
#include "game/Tournament/TournamentEntry.h"
#include "game/Tournament/TournamentManager.h"
#include "game/Tournament/TournamentResultsArea.h"
#include "game/Tournament/TournamentRound.h"
#include "game/Tournament/TournamentSettings.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
class TournamentRoundTest : public Squad::Testing::FlowTestWorld
{
protected:
    void SetUp() override
    {
        FlowTestWorld::SetUp();
        StartMainScene();
    }
    void TearDown() override
    {
        // The world goes down first, with the settings still in place; the pointer is cleared
        // before the fixture frees them.
        FlowTestWorld::TearDown();
        TournamentSettings::SetInstance(nullptr);
    }
    // The shipped tournaments with AI competitors that score at a fixed pace.
    void UseAIPace(float killsPerMinute)
    {
        // Call this while the shipped settings are still the current instance, as the copy starts
        // from them. Working on a copy leaves the shipped tournaments unchanged for other tests.
        const TournamentSettings& shipped = TournamentSettings::Instance();
        m_settings = std::make_unique<TournamentSettings>();
        m_settings->tournamentIsActive = shipped.tournamentIsActive;
        m_settings->tournamentResetIndex = shipped.tournamentResetIndex;
        m_settings->tournaments = shipped.tournaments;
        m_settings->badges = shipped.badges;
        for (Tournament& tournament : m_settings->tournaments)
        {
            // Equal limits leave the draw no width, and zero growth keeps later rounds at the same
            // pace, so a rival's points depend on time alone.
            tournament.aiKillsPerMinuteMin = tournament.aiKillsPerMinuteMax = killsPerMinute;
            tournament.aiPaceGrowthPerRound = 0.0f;
        }
        TournamentSettings::SetInstance(m_settings.get());
    }
    // Start screen -> level select -> the tournament button -> back on the start screen.
    void StartTournamentFromTheMenu()
    {
        Top<StartScreen>()->OpenLevelSelect();
        Frame();
        LevelSelectScreen* levels = Top<LevelSelectScreen>();
        // A failed ASSERT leaves only this helper; the calling test carries on unless it checks
        // for itself.
        ASSERT_NE(levels, nullptr);
        auto* entry = levels->GetGameObject()->GetComponentInChildren<TournamentEntry>();
        ASSERT_NE(entry, nullptr);
        entry->StartTournament();
        Frame();
        ASSERT_NE(Top<StartScreen>(), nullptr);
    }
    TournamentRound* Round()
    {
        GameScreen* screen = Top<GameScreen>();
        // Null when the play screen is not on top or holds no round.
        return screen ? screen->GetGameObject()->GetComponentInChildren<TournamentRound>() : nullptr;
    }
    int32_t KillEnemies(int32_t count)
    {
        int32_t killed = 0;
        // The loop runs over a copy, so a change to the manager's own list while enemies die
        // cannot upset it. Fewer than count may be alive, which is why the test compares with the
        // returned number.
        const std::vector<Engine::Ref<Enemy>> enemies = Manager()->Enemies();
        for (const Engine::Ref<Enemy>& ref : enemies)
            if (Enemy* enemy = ref.Get(); enemy && enemy->IsAlive() && killed < count)
            {
                enemy->Die(GameEnums::DeathType::DEFAULT, nullptr);
                ++killed;
            }
        return killed;
    }

    std::unique_ptr<TournamentSettings> m_settings;
};

TEST_F(TournamentRoundTest, WithoutATournamentThePlayScreenShowsNoRanking)
{
    Top<StartScreen>()->StartGame();
    Frame();
    TournamentRound* round = Round();
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(round->IsRoundOpen());
    // The round component exists without a tournament too, so only its closed state and the hidden
    // widget tell the difference. Passing true lets the search reach the widget while it is
    // inactive.
    EXPECT_FALSE(round->GetGameObject()
                     ->GetComponentInChildren<MWGameplay::RealTimeRankingWidget>(true)
                     ->GetGameObject()
                     ->ActiveInHierarchy());
}

TEST_F(TournamentRoundTest, KillsAreThePlayersPointsAndTheRoundEndsWithTheStage)
{
    UseAIPace(0.0f); // the AI competitors score nothing: the player wins every tie
    StartTournamentFromTheMenu();
    TournamentManager* manager = TournamentManager::Ensure();
    ASSERT_TRUE(manager->IsRunning());
    // Kept from before the round, because finishing it shrinks the manager's list.
    const size_t field = manager->GetCompetitorData().size();
    // Back on the start screen, which tells what is under way.
    Engine::Transform* status =
        Top<StartScreen>()->GetTransform()->Find("TournamentInfo/StatusBacking/Status");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(status->GetGameObject()->GetComponent<Engine::Text>()->GetText(),
              "TOURNAMENT: " + manager->RoundSummary());

    Top<StartScreen>()->StartGame();
    Frames(3);
    TournamentRound* round = Round();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->IsRoundOpen());
    EXPECT_EQ(round->Participants().size(), field + 1);
    const int32_t killed = KillEnemies(3);
    Frames(2);
    EXPECT_EQ(round->Kills(), killed);
    EXPECT_EQ(round->LocalPlayer()->Points(), killed);
    // Positions start at 0, so 0 is the lead; one kill is enough against rivals who stay at 0
    // points.
    if (killed > 0)
    {
        EXPECT_EQ(round->LocalPlayer()->GetPosition(), 0);
    }
    auto* widget = round->GetGameObject()->GetComponentInChildren<MWGameplay::RealTimeRankingWidget>();
    ASSERT_NE(widget, nullptr);
    const auto* firstName = widget->Elements()[0]
                                .Get()
                                ->GetTransform()
                                ->Find("Name")
                                ->GetGameObject()
                                ->GetComponent<Engine::Text>();
    EXPECT_FALSE(firstName->GetText().empty());

    // The round is settled after the stage-end delay, not at the moment of winning; the extra 0.1
    // seconds carries the run past it.
    Manager()->Win();
    RunSeconds(GameManager::STAGE_END_DELAY_SECONDS + 0.1);
    EXPECT_EQ(manager->GetCurrentRound(), 2);
    // The player came first, so all who leave are rivals. The results area still lists field + 1
    // participants, the round as it ended.
    EXPECT_EQ(manager->GetCompetitorData().size(),
              field - static_cast<size_t>(manager->GetEliminationAmount()));
    EXPECT_NE(manager->LastResult().find("ROUND 1: 1ST OF"), std::string::npos) << manager->LastResult();

    // The results area is up over the level-complete screen with the whole field, the player
    // first.
    auto* area = manager->GetResultsArea<TournamentResultsArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Participants().size(), field + 1);
    Frames(2);
    auto* list = area->GetGameObject()->GetComponentInChildren<MWGameplay::RankingWidget>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Rows().size(), field + 1);
    const auto* topName =
        list->Rows()[0].Get()->GetTransform()->Find("Name")->GetGameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(topName->GetText(), TournamentManager::PLAYER_NAME);
    EXPECT_NE(Top<LevelCompleteScreen>(), nullptr);

    // After closing, both the scene handler's scenario and the manager's results area must be
    // gone.
    area->Close();
    Frames(3);
    EXPECT_FALSE(MWGameplay::SceneHandler::Instance()->HasScenario(
        std::string(MWGameplay::TournamentManagerBase::TOURNAMENT_AREA_KEY)));
    EXPECT_EQ(manager->GetResultsArea<TournamentResultsArea>(), nullptr);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(TournamentRoundTest, FastRivalsKnockThePlayerOutAndTheStartScreenSaysSo)
{
    UseAIPace(6000.0f); // a hundred kills a second
    StartTournamentFromTheMenu();
    TournamentManager* manager = TournamentManager::Ensure();
    const size_t field = manager->GetCompetitorData().size();
    Top<StartScreen>()->StartGame();
    // At 100 kills a second a rival has its first point after 0.01 seconds. The player kills
    // nobody, so the whole field is ahead, and counting from 0 that makes the last position equal
    // to field.
    Frames(20);
    TournamentRound* round = Round();
    ASSERT_NE(round, nullptr);
    EXPECT_GT(round->Participants()[1].Get()->Points(), 0);
    EXPECT_EQ(round->LocalPlayer()->GetPosition(), static_cast<int32_t>(field)) << "last of the field";

    // Winning the stage does not win the round: the ranking decides. The round stays at 1 and the
    // field keeps its full size, with nobody taken off for the next round.
    Manager()->Win();
    RunSeconds(GameManager::STAGE_END_DELAY_SECONDS + 0.1);
    EXPECT_EQ(manager->GetCurrentRound(), 1);
    EXPECT_EQ(manager->GetCompetitorData().size(), field);
    EXPECT_NE(manager->LastResult().find("KNOCKED OUT IN ROUND 1"), std::string::npos);

    PressReward();
    Frames(3);
    ASSERT_NE(Top<StartScreen>(), nullptr);
    auto* view = Top<StartScreen>()->GetGameObject()->GetComponentInChildren<TournamentBadgeView>();
    ASSERT_NE(view, nullptr);
    // The status line is built from the manager, so the view itself only has to be present on the
    // start screen.
    EXPECT_NE(TournamentBadgeView::StatusLine(*manager).find("KNOCKED OUT"), std::string::npos);
}

} // namespace
