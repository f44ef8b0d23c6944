/*
 * Plays the whole game headless inside the test process and judges it from outside: by exit
 * status, captured log and stderr, and the coins found in the saved database. The fixture's
 * helpers start a run, feed it scripted touches and read the saves back, while a hook called after
 * each frame lets a test look at the live game or disturb it. What the hook gathers is checked
 * once the run has returned, because the game's objects belong to the run.
 */
#include "app/GameApp.h"

#include "framework/core/UI/ScreenManager.h"
#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/LevelCompleteScreen.h"
#include "game/SaveData/GameSaveData.h"
#include "game/Squad/FlockLeader.h"
#include "game/Squad/Player.h"
#include "platform/app/Application.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace
{
using Engine::Testing::ScratchDir;

class GameAppTest : public ::testing::Test
{
protected:
    // Runs the game headless in this process with its data in m_data.
    int Run(Squad::AppOptions options, std::function<void(int64_t)> hook = {})
    {
        // Both settings override whatever the caller put in the options, so a test that needs
        // another data folder has to build its own GameApp.
        options.headless = true;
        options.dataDir = m_data.Path().string();
        Squad::GameApp app(std::move(options));
        app.SetFrameHook(std::move(hook));
        return app.Run();
    }

    // Runs the game headless with `touches` as its input (added once the game has started) and
    // `hook` after every frame.
    int RunWithTouches(int64_t frames, Engine::ScriptedInputSource& touches,
                       std::function<void(int64_t)> hook)
    {
        // The lambda holds this flag and the parameters by reference; that works because Run
        // returns only after the last hook call. The hook fires again and again, and the flag
        // keeps the source from being added twice.
        bool added = false;
        return Run(Frames(frames),
                   [&](int64_t frame)
                   {
                       if (!added)
                           Engine::InputSystem::Get().AddSource(&touches);
                       added = true;
                       hook(frame);
                   });
    }

    // A tap on the start screen's TAP TO PLAY.
    static void TapToPlay(Engine::ScriptedInputSource& touches)
    {
        // Press and release fall on neighbouring frames at the same point, which makes it a tap
        // and not a drag. Frame 10 also leaves time for the source to be added, which happens in
        // the first hook call.
        touches.PointerDown(10, 1, Engine::Vector2(270.0f, 150.0f));
        touches.PointerUp(11, 1, Engine::Vector2(270.0f, 150.0f));
    }

    static Squad::AppOptions Frames(int64_t frames)
    {
        Squad::AppOptions options;
        options.frames = frames;
        return options;
    }

    // What the next start of the game would find in the data folder: the coins saved there.
    static int64_t SavedCoins(const fs::path& dataDir)
    {
        // Opens the file afresh, so the answer comes from disk and not from the bank in memory.
        // The result is -1 both when the database cannot be opened and when no amount is stored,
        // which keeps those cases apart from a saved 0.
        auto preferences =
            Engine::SqlitePreferences::Open(dataDir / Engine::DataDirectory::PREFERENCES_FILE_NAME);
        if (!preferences)
            return -1;
        return GameSaveData::CreateStore(*preferences)->GetLong(MWGameplay::LocalBank::MONEY_KEY, {}, -1);
    }

    // A copy of the database as it is on disk now, committed pages and log alike, taken while the
    // game still holds it open.
    static void CopyDatabase(const fs::path& from, const fs::path& to)
    {
        // SQLite's write-ahead log can hold committed changes that have not reached the main file
        // yet, so copying the main file alone could lose the newest coins. The log may be absent,
        // hence the existence check.
        for (const char* suffix : {"", "-wal"})
        {
            const std::string name = std::string(Engine::DataDirectory::PREFERENCES_FILE_NAME) + suffix;
            if (fs::exists(from / name))
                fs::copy_file(from / name, to / name);
        }
    }

    static void AddCoins(int64_t coins)
    {
        MWGameplay::BaseBank::Instance()->AddMoney(coins, "none", "collect");
    }

    // The default asset root is static state that outlives a run, so it is put back for whichever
    // test comes next in this process.
    void TearDown() override { Engine::AssetDatabase::SetDefaultRoot(); }

    // Collects log entries for the whole test, so a count taken at the end covers all runs made in
    // it.
    Engine::LogCapture m_log;
    ScratchDir m_data;
};

TEST_F(GameAppTest, TheShippedAssetsRunHeadlessWithoutErrors)
{
    // The closing error summary goes to stderr, so it is captured around the run; its text
    // contains "logged", the word searched for below.
    testing::internal::CaptureStderr();
    const int status = Run(Frames(600));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    EXPECT_EQ(err.find("logged"), std::string::npos) << err;
}

TEST_F(GameAppTest, BrokenContentFailsAHeadlessRunAndSaysWhatBroke)
{
    struct Case
    {
        const char* what;
        const char* file; // relative to the assets folder
        const char* from;
        const char* to;
    };
    // Each edit leaves the JSON well formed and breaks only its meaning: a colour turns into a
    // string, a component type becomes unknown, a number becomes a word. The failure therefore has
    // to come from reading the content, not from parsing the syntax.
    const Case cases[] = {
        {"a material of every stage", "Resources/Materials/Ground.material.json", "[0.55,0.62,0.45, 1]",
         "\"green\""},
        {"a stage scene", "Scenes/Stage-1.scene.json", "\"MeshRenderer\"", "\"MeshRendererr\""},
        {"a screen template", "Resources/Prefabs/Screens/Screen-StartScreen.template.json",
         "\"m_fontSize\": 54", "\"m_fontSize\": \"large\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchDir assets;
        // Works on a full copy, so the shipped assets stay untouched and each case carries a
        // single fault.
        fs::copy(Engine::AssetDatabase::DefaultRoot(), assets.Path(), fs::copy_options::recursive);
        const fs::path file = assets.Path() / c.file;
        std::string text;
        {
            // The inner scope closes the reader before the same file is truncated and rewritten
            // below.
            std::ifstream in(file);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const size_t at = text.find(c.from);
        // If the asset has been edited and the text is gone, nothing would be broken and the case
        // would prove nothing, so it stops here.
        ASSERT_NE(at, std::string::npos) << c.file << " no longer holds " << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        // The temporary stream is flushed and closed at the end of this statement, before the game
        // reads the file.
        std::ofstream(file) << text;

        Squad::AppOptions options = Frames(60);
        options.assetsDir = assets.Path().string();
        testing::internal::CaptureStderr();
        const int status = Run(options);
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_NE(status, 0);
        EXPECT_NE(err.find("logged; the first: "), std::string::npos) << err;
        EXPECT_NE(err.find(fs::path(c.file).filename().string()), std::string::npos) << err;
    }
}

TEST_F(GameAppTest, AStopSignalEndsTheRunAndTheShutdownSaves)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(signal);
        ScratchDir data;
        // Uses a folder per signal instead of the fixture's Run; in a shared one the coins would
        // add up, 40, 80, 120, and the check for 40 would fail from the second signal on.
        Squad::AppOptions options = Frames(1000);
        options.headless = true;
        options.dataDir = data.Path().string();
        Squad::GameApp app(options);
        int64_t lastFrame = 0;
        app.SetFrameHook(
            [&](int64_t frame)
            {
                lastFrame = frame;
                if (frame == 5)
                {
                    AddCoins(40);
                    // raise returns only after the handler has run, so the signal arrives within
                    // frame 5. The limit is 1000 frames, so a last frame of 5 can come only from
                    // the signal.
                    std::raise(signal);
                }
            });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(lastFrame, 5) << "the loop ends after the frame that received the signal";
        EXPECT_EQ(SavedCoins(data.Path()), 40);
    }
}

TEST_F(GameAppTest, ChangesReachTheDiskOnFocusLossAndOnQuit)
{
    ScratchDir snapshot;
    const int status = Run(Frames(30),
                           [&](int64_t frame)
                           {
                               if (frame == 10)
                               {
                                   AddCoins(250);
                                   // The copy follows directly in the same hook call, so the save
                                   // has to be finished when SetFocused returns. The snapshot then
                                   // holds 250, and the 100 added at frame 20 bring the final save
                                   // to 350.
                                   Engine::Application::SetFocused(false);
                                   CopyDatabase(m_data.Path(), snapshot.Path());
                               }
                               if (frame == 20)
                                   AddCoins(100); // after the focus loss: only the quit saves it
                           });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(SavedCoins(snapshot.Path()), 250) << "on disk after the focus loss, while the game ran";
    EXPECT_EQ(SavedCoins(m_data.Path()), 350) << "on disk after the run";
}
} // namespace

namespace
{
// A player's first minute, played headless through the pointer: a tap on TAP TO PLAY, then a
// finger held up and to the left walks the squad to the hostage lying there, which gets up and
// joins; lifting the finger stops everyone.
TEST_F(GameAppTest, ScriptedTouchesWalkTheSquadToAHostageWhoJoinsIt)
{
    Engine::ScriptedInputSource touches;
    TapToPlay(touches);
    touches.PointerDown(30, 1, Engine::Vector2(270.0f, 480.0f));
    // The drag is (-57, 100) on screen, a ratio of -0.57, which matches the way from the squad to
    // the hostage: (-4, 7) on the ground, also -0.57.
    touches.PointerMove(31, 1, Engine::Vector2(213.0f, 580.0f)); // towards (-4, 0, -1) from (0, 0, -8)
    touches.PointerUp(110, 1, Engine::Vector2(213.0f, 580.0f));

    size_t squadAtStart = 0;
    size_t squadAtEnd = 0;
    bool playing = false;
    // Starts true and is only ever and-ed, so a single moving soldier in one late frame turns it
    // false for good.
    bool stillAfterRelease = true;
    Engine::Vector3 leaderStart(0.0f);
    Engine::Vector3 leaderEnd(0.0f);
    const int rc = RunWithTouches(
        300, touches,
        [&](int64_t frame)
        {
            GameManager* manager = GameManager::Exist() ? GameManager::Instance() : nullptr;
            // Early frames may come before the manager or its leader point exists; they are passed
            // over.
            if (!manager || !manager->PointToFollow.Get())
                return;
            const Engine::Vector3 leader = manager->PointToFollow->GetTransform()->Position();
            // Frame 20 lies between the tap at 10 and the drag at 30, so this is the squad before
            // it was steered.
            if (frame == 20)
            {
                squadAtStart = manager->ActivePlayers().size();
                leaderStart = leader;
            }
            playing = playing || manager->IsPlaying();
            // The finger lifts at frame 110; the check starts at 113 to leave the agents a moment
            // to stop.
            if (frame > 112)
            {
                for (const Engine::Ref<Player>& soldier : manager->ActivePlayers())
                    if (auto* agent = soldier->GetGameObject()->GetComponent<Engine::NavMeshAgent>())
                        stillAfterRelease = stillAfterRelease && glm::length(agent->Velocity()) < 1e-3f;
            }
            // Overwritten on each pass, so the values of the last frame remain.
            squadAtEnd = manager->ActivePlayers().size();
            leaderEnd = leader;
        });
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(playing) << "the tap started play";
    EXPECT_EQ(squadAtStart, 6u);
    EXPECT_EQ(squadAtEnd, 7u) << "the hostage got up and joined";
    EXPECT_LT(leaderEnd.x, leaderStart.x - 2.0f);
    EXPECT_GT(leaderEnd.z, leaderStart.z + 4.0f);
    EXPECT_TRUE(stillAfterRelease) << "the squad stops when the finger lifts";
}
} // namespace

namespace
{
// A stage from the tap on TAP TO PLAY to the level-complete screen, untouched after the tap: the
// spawners' waves come, the soldiers shoot, the enemies overrun them, and once the squad is gone
// the stage is complete.
TEST_F(GameAppTest, AStagePlaysFromTheTapToTheLevelCompleteScreen)
{
    Engine::ScriptedInputSource touches;
    TapToPlay(touches);
    size_t mostEnemies = 0;
    int64_t squadGoneAt = -1;
    bool complete = false;
    const int rc = RunWithTouches(7200, touches,
                                  [&](int64_t frame)
                                  {
                                      if (!GameManager::Exist())
                                          return;
                                      GameManager* manager = GameManager::Instance();
                                      // Enemies die along the way, so the peak is kept; the final
                                      // number would say little about the waves.
                                      mostEnemies = std::max(mostEnemies, manager->Enemies().size());
                                      // Skipping the first 20 frames keeps a roster that is still
                                      // empty before play from counting as a lost squad. The test
                                      // for a negative value keeps the first such frame.
                                      if (squadGoneAt < 0 && frame > 20 && manager->ActivePlayers().empty())
                                          squadGoneAt = frame;
                                      auto* screens = MWUserInterface::ScreenManager::Instance();
                                      // The cast gives null for a different screen or none, and
                                      // the or keeps a sighting even if the screen later changes.
                                      complete = complete || dynamic_cast<LevelCompleteScreen*>(
                                                                 screens->GetCurrentScreen());
                                  });
    EXPECT_EQ(rc, 0) << "no error logged";
    EXPECT_GT(mostEnemies, 5u) << "the waves came";
    EXPECT_GT(squadGoneAt, 0) << "the enemies overran the squad";
    EXPECT_TRUE(complete) << "the level-complete screen came after the squad was gone";
}
} // namespace
