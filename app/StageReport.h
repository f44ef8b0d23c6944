#pragma once
// What a run made of its stages: one line per completed stage, written when the stage's reward
// has been collected, and a summary at the end, e.g.
//
//   squad: stage 3: level 1 stage 0, 41.25 s, 52 kills, 4 rescued, 200 coins, 500 in the bank
//   squad: 12 stages over 7 levels (0 to 6), 480.30 s, 512 kills, 31 rescued, 2400 coins, ...
//
// Seconds are game time from the start of play to the stage's completion (the squad's end and
// the delay before the level-complete screen). Kills count the enemies that died during play
// (Enemy::Killed), rescued the hostages freed, coins what the reward paid into the bank. A stage played again
// after a game over keeps counting and notes the retry.
//
// With a stage limit the run is asked to quit once that many stages are done. In an unattended
// run (headless, the bot, a replay) a stage that has not ended STAGE_FRAME_CAP frames after the
// previous one (or the run's start) is stuck: that is logged as an error and the run is asked
// to quit, so that it never hangs. Lines are flushed at once, so that a run killed mid-stage has told what it
// finished.

#include "platform/scene/Ref.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Player;

namespace Squad
{

struct StageLine
{
    int32_t number = 0; // 1 for the run's first completed stage
    int32_t level = 0;
    int32_t stage = 0;
    double seconds = 0.0;
    int64_t kills = 0;
    int64_t rescued = 0;
    int64_t coins = 0;
    int64_t bank = 0;
    int32_t retries = 0;

    std::string Format() const;
    // The line that Format wrote (with or without the trailing newline), or nothing.
    static std::optional<StageLine> Parse(std::string_view text);
};

class StageReport
{
public:
    // Ten minutes of game time at the headless step.
    static constexpr int64_t STAGE_FRAME_CAP = 36000;

    // `stages`: quit once that many are completed (none: no limit). `out`: where lines go.
    // `frameCap`: frames a stage may take (none: as long as it likes).
    StageReport(std::optional<int32_t> stages, std::FILE* out, std::optional<int64_t> frameCap);
    ~StageReport();
    StageReport(const StageReport&) = delete;
    StageReport& operator=(const StageReport&) = delete;

    // Called after every frame.
    void Observe();

    const std::vector<StageLine>& Lines() const { return m_lines; }
    bool IsStuck() const { return m_stuck; }
    std::string Summary() const;
    void PrintSummary() const;

private:
    void OnGameStarted();
    void OnStageComplete();
    void OnGameOver();
    void OnRestartedGame();
    void OnMoneyValueChanged(int64_t total, const std::string& currency, int64_t difference);
    void FindHostages();
    void CountRescues();
    void OnEnemyKilled();
    void CheckStuck();

    std::optional<int32_t> m_stages;
    std::FILE* m_out;
    std::optional<int64_t> m_frameCap;
    std::vector<StageLine> m_lines;

    // The stage being played.
    StageLine m_current;
    bool m_playing = false;   // from the start of play to the stage's completion
    bool m_completed = false; // from the completion to the reward
    double m_startedAt = 0.0;
    std::vector<Engine::Ref<Player>> m_waitingHostages;
    int64_t m_framesSinceLast = 0;
    bool m_stuck = false;
};

} // namespace Squad
