/*
 * Follows a run through gameplay events and turns each completed stage into a StageLine, printed
 * at once and added up in the summary. A line opens at the first start of a stage, stays open
 * through game overs and retries, stops its clock at stage completion and is closed when the game
 * restarts after that. m_playing and m_completed mark where in this cycle the run is, and the
 * handlers ignore events that come out of turn. Observe is to be called once a frame, as it
 * catches rescues and counts frames for the stuck check.
 */
#include "app/StageReport.h"

#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "game/Enemies/Enemy.h"
#include "game/Flow/GameManager.h"
#include "game/Squad/Player.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cinttypes>
#include <set>

namespace Squad
{

// Parse reads this text back, so a change to the wording or the order of the numbers has to be
// made in both. Retries are added only when there were some.
std::string StageLine::Format() const
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "squad: stage %" PRId32 ": level %" PRId32 " stage %" PRId32 ", %.2f s, %" PRId64
                  " kills, %" PRId64 " rescued, %" PRId64 " coins, %" PRId64 " in the bank",
                  number, level, stage, seconds, kills, rescued, coins, bank);
    std::string line = text;
    if (retries > 0)
        line += ", " + std::to_string(retries) + (retries == 1 ? " retry" : " retries");
    return line;
}

std::optional<StageLine> StageLine::Parse(std::string_view text)
{
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    const std::string copy(text);
    StageLine line;
    int consumed = 0;
    // %n is not included in sscanf's result, so 8 stands for the eight numbers. If the closing
    // words "in the bank" do not match, the result is still 8 but `consumed` stays 0; `rest` is
    // then the whole line, fails the retry pattern below and the line is rejected.
    if (std::sscanf(copy.c_str(),
                    "squad: stage %" SCNd32 ": level %" SCNd32 " stage %" SCNd32 ", %lf s, %" SCNd64
                    " kills, %" SCNd64 " rescued, %" SCNd64 " coins, %" SCNd64 " in the bank%n",
                    &line.number, &line.level, &line.stage, &line.seconds, &line.kills, &line.rescued,
                    &line.coins, &line.bank, &consumed) != 8)
        return std::nullopt;
    const std::string rest = copy.substr(static_cast<size_t>(consumed));
    if (!rest.empty() && std::sscanf(rest.c_str(), ", %" SCNd32, &line.retries) != 1)
        return std::nullopt;
    return line;
}

StageReport::StageReport(std::optional<int32_t> stages, std::FILE* out, std::optional<int64_t> frameCap)
    : m_stages(stages), m_out(out), m_frameCap(frameCap)
{
    m_waitingHostages.reserve(32);
    GameplayEvents::GameStarted.Subscribe(this, &StageReport::OnGameStarted);
    GameplayEvents::StageComplete.Subscribe(this, &StageReport::OnStageComplete);
    GameplayEvents::GameOver.Subscribe(this, &StageReport::OnGameOver);
    GameplayEvents::RestartedGame.Subscribe(this, &StageReport::OnRestartedGame);
    Enemy::Killed.Subscribe(this, &StageReport::OnEnemyKilled);
    MWGameplay::BaseBank::MoneyValueChanged.Subscribe(this, &StageReport::OnMoneyValueChanged);
}

// Has to mirror the constructor's list: the events outlive this object, and a subscription left
// behind would call into a destroyed report.
StageReport::~StageReport()
{
    GameplayEvents::GameStarted.Unsubscribe(this, &StageReport::OnGameStarted);
    GameplayEvents::StageComplete.Unsubscribe(this, &StageReport::OnStageComplete);
    GameplayEvents::GameOver.Unsubscribe(this, &StageReport::OnGameOver);
    GameplayEvents::RestartedGame.Unsubscribe(this, &StageReport::OnRestartedGame);
    Enemy::Killed.Unsubscribe(this, &StageReport::OnEnemyKilled);
    MWGameplay::BaseBank::MoneyValueChanged.Unsubscribe(this, &StageReport::OnMoneyValueChanged);
}

void StageReport::OnGameStarted()
{
    // A retry after a game over goes on counting the same stage.
    if (!m_playing && !m_completed && m_current.retries == 0)
    {
        const int32_t retries = m_current.retries;
        m_current = StageLine{};
        m_current.retries = retries;
        m_current.number = static_cast<int32_t>(m_lines.size()) + 1;
        if (LevelManager* levels = LevelManager::IfExists())
        {
            m_current.level = levels->ReturnCurrentlevel();
            m_current.stage = levels->ReturnCurrentStage();
        }
        m_startedAt = Engine::Time::ElapsedPrecise();
        FindHostages();
    }
    m_playing = true;
}

void StageReport::OnStageComplete()
{
    if (!m_playing)
        return;
    // Rescues since the last Observe are counted now, because Observe stops counting once
    // m_playing is false.
    CountRescues();
    m_playing = false;
    m_completed = true;
    m_current.seconds = Engine::Time::ElapsedPrecise() - m_startedAt;
}

void StageReport::OnGameOver()
{
    if (!m_playing)
        return;
    m_playing = false;
    // A count above zero is also what tells OnGameStarted that the next start is a retry.
    ++m_current.retries;
}

void StageReport::OnMoneyValueChanged(int64_t total, const std::string&, int64_t difference)
{
    m_current.bank = total;
    // Coins are counted between completion and restart, so they show what the stage paid out and
    // not money picked up or spent during play. The bank total follows every change.
    if (m_completed && difference > 0)
        m_current.coins += difference;
}

void StageReport::OnRestartedGame()
{
    if (!m_completed)
        return;
    m_completed = false;
    // Asked from the bank itself, since a stage without a money change had no event to set the
    // total.
    if (const MWGameplay::BaseBank* bank = MWGameplay::BaseBank::IfExists())
        m_current.bank = bank->Money();
    m_lines.push_back(m_current);
    m_current = StageLine{};
    m_framesSinceLast = 0;
    if (m_out)
    {
        std::fprintf(m_out, "%s\n", m_lines.back().Format().c_str());
        // Flushed line by line so that a reader on a pipe sees a stage as soon as it ends.
        std::fflush(m_out);
    }
    if (m_stages && static_cast<int32_t>(m_lines.size()) >= *m_stages)
        Engine::Application::Quit();
}

// Takes the hostages present at the start of the stage; ones that appear later are not counted.
// Templates and inactive objects are passed over.
void StageReport::FindHostages()
{
    m_waitingHostages.clear();
    for (const auto& object : Engine::World::Get().Objects())
    {
        if (object->IsTemplate() || !object->ActiveInHierarchy())
            continue;
        if (Player* player = object->GetComponent<Player>();
            player && player->CurrentState() == Player::PlayerState::HOSTAGE && !player->IsRescued())
            m_waitingHostages.emplace_back(player);
    }
}

void StageReport::CountRescues()
{
    for (size_t i = 0; i < m_waitingHostages.size();)
    {
        const Player* player = m_waitingHostages[i].Get();
        if (player && !player->IsRescued())
        {
            ++i;
            continue;
        }
        if (player)
            ++m_current.rescued;
        // The last entry fills the gap and `i` stays put so that it is checked next: with A, B, C
        // and A rescued, the list becomes C, B. A player that no longer exists is dropped without
        // being counted.
        m_waitingHostages[i] = m_waitingHostages.back();
        m_waitingHostages.pop_back();
    }
}

void StageReport::OnEnemyKilled()
{
    if (m_playing)
        ++m_current.kills;
}

void StageReport::Observe()
{
    if (m_playing)
        CountRescues();
    CheckStuck();
}

void StageReport::CheckStuck()
{
    // The counter moves only while a cap is set and the run is not yet stuck. With a cap of 100
    // the 101st call without a finished stage stops the run, and m_stuck keeps the error from
    // being logged again.
    if (m_stuck || !m_frameCap || ++m_framesSinceLast <= *m_frameCap)
        return;
    m_stuck = true;
    std::string where = "the stage";
    if (LevelManager* levels = LevelManager::IfExists())
        where = "stage l" + std::to_string(levels->ReturnCurrentlevel()) + "s" +
                std::to_string(levels->ReturnCurrentStage());
    Engine::Log::Error("stage report: " + where + " has not ended " + std::to_string(*m_frameCap) +
                       " frames after the previous one (" + (m_playing ? "still in play" : "not in play") +
                       "); stopping the run");
    Engine::Application::Quit();
}

// Adds up the lines, except that the bank is a running total and is taken from the last one. The
// ordered set gives the number of distinct levels and the lowest and highest: stages on levels 3,
// 3 and 4 read "3 stages over 2 levels (3 to 4)".
std::string StageReport::Summary() const
{
    StageLine total;
    std::set<int32_t> levels;
    for (const StageLine& line : m_lines)
    {
        total.seconds += line.seconds;
        total.kills += line.kills;
        total.rescued += line.rescued;
        total.coins += line.coins;
        total.bank = line.bank;
        levels.insert(line.level);
    }
    char text[320];
    // begin and rbegin must not be read from an empty set, so a run without a completed stage has
    // its own text.
    if (levels.empty())
        std::snprintf(text, sizeof text, "squad: 0 stages completed");
    else
        std::snprintf(text, sizeof text,
                      "squad: %zu stages over %zu levels (%" PRId32 " to %" PRId32 "), %.2f s, %" PRId64
                      " kills, %" PRId64 " rescued, %" PRId64 " coins, %" PRId64 " in the bank",
                      m_lines.size(), levels.size(), *levels.begin(), *levels.rbegin(), total.seconds,
                      total.kills, total.rescued, total.coins, total.bank);
    return text;
}

void StageReport::PrintSummary() const
{
    if (!m_out)
        return;
    std::fprintf(m_out, "%s\n", Summary().c_str());
    std::fflush(m_out);
}

} // namespace Squad
