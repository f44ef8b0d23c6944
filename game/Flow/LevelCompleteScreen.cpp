/*
 * Works out the stage reward, offers it through the reward buttons and pays it into the bank once.
 * Start computes the amount, adds the upgrade's bonus, fills the label and the counter, then gives
 * the buttons a callback. A press comes back to OnButtonPressed, which pays and restarts through
 * GameManager. m_rewardAmount carries the sum from Start to the press, and the offered and paid
 * flags let one payment through.
 */
#include "game/Flow/LevelCompleteScreen.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "game/Flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

void LevelCompleteScreen::Reflect(Engine::Fields& fields)
{
    Screen::Reflect(fields);
    fields.Field("m_baseEarnings", m_baseEarnings);
    fields.Field("m_rewardUpgrade", m_rewardUpgrade);
    fields.Field("m_videoEarningsButtons", m_videoEarningsButtons);
    fields.Field("m_rewardText", m_rewardText);
    fields.Field("m_rewardCounter", m_rewardCounter);
}

Engine::Text* LevelCompleteScreen::RewardText() const
{
    return m_rewardText.Get();
}

int64_t LevelCompleteScreen::RewardFor(int64_t baseEarnings, int32_t levelIndex)
{
    if (baseEarnings <= 0)
        return 0;
    // Widened before the add, so the largest int32_t level cannot overflow. Base 100 at level 1
    // gives 100 x 2 = 200.
    const int64_t levels = static_cast<int64_t>(levelIndex) + 1;
    int64_t reward = 0;
    // The base is positive here, so the sign of levels tells which end was passed: the top is
    // capped at the maximum, the bottom becomes 0.
    if (__builtin_mul_overflow(baseEarnings, levels, &reward))
        return levels > 0 ? std::numeric_limits<int64_t>::max() : 0;
    return reward < 0 ? 0 : reward;
}

int64_t LevelCompleteScreen::WithBonus(int64_t reward, float bonusPercent)
{
    // Written as a negated test so that NaN is rejected too; infinity needs the isfinite check.
    if (reward <= 0 || !(bonusPercent > 0.0f) || !std::isfinite(bonusPercent))
        return reward;
    // A reward of 200 with 12.5 percent gives a bonus of 25, so 225 in all.
    const double bonus = static_cast<double>(reward) * static_cast<double>(bonusPercent) / 100.0;
    // The room left below the maximum. It is compared as a double before the cast, because
    // converting an out-of-range double to int64_t is undefined.
    const double limit = static_cast<double>(std::numeric_limits<int64_t>::max() - reward);
    return bonus >= limit ? std::numeric_limits<int64_t>::max() : reward + static_cast<int64_t>(bonus);
}

void LevelCompleteScreen::Start()
{
    if (m_baseEarnings < 0)
        Engine::Log::Error("LevelCompleteScreen: m_baseEarnings is negative (" +
                           std::to_string(m_baseEarnings) + "); the stage pays nothing");
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    // Without a game core the level counts as 0, so the reward is the base amount alone.
    const int32_t level = gameCore ? gameCore->ProgressManager()->GetCurrentLevel() : 0;
    m_rewardAmount = RewardFor(m_baseEarnings, level);
    if (const MWGameplay::UpgradeManager* upgrades = MWGameplay::UpgradeManager::IfExists();
        upgrades && !m_rewardUpgrade.empty() && upgrades->IsRegistered(m_rewardUpgrade))
        m_rewardAmount = WithBonus(m_rewardAmount, upgrades->GetValue(m_rewardUpgrade, -1));
    m_rewardOffered = true;
    if (Engine::Text* text = m_rewardText.Get())
    {
        std::string label = "+";
        label += std::to_string(m_rewardAmount);
        text->SetText(std::move(label));
    }
    if (MWGameplay::CoinWidget* counter = m_rewardCounter.Get())
    {
        // Put at 0 first, so that the second call has a start to count up from.
        counter->SetValue(0, false);
        counter->SetValue(m_rewardAmount, true);
    }

    VideoEarningsButtons* buttons = m_videoEarningsButtons.Get();
    if (!buttons)
    {
        Engine::Log::Error("LevelCompleteScreen: m_videoEarningsButtons is not set on '" +
                           GetGameObject()->Name() + "'; the reward cannot be collected");
        return;
    }
    // The callback looks the screen up through a Ref at each press instead of keeping a raw
    // pointer that could outlive it.
    Engine::Ref<LevelCompleteScreen> self(this);
    buttons->Config(m_rewardAmount,
                    [self](VideoEarningsButtons::ButtonTypePressed type)
                    {
                        if (LevelCompleteScreen* screen = self.Get())
                            screen->OnButtonPressed(type);
                    });
}

void LevelCompleteScreen::OnButtonPressed(VideoEarningsButtons::ButtonTypePressed)
{
    if (!m_rewardOffered || m_rewardPaid)
        return;
    // Set before the payment, so a further press arriving from here on returns at the check above.
    m_rewardPaid = true;
    // The bank makes the coins durable at once, not at the next focus loss.
    if (MWGameplay::BaseBank* bank = MWGameplay::BaseBank::Instance())
        bank->AddMoney(m_rewardAmount, "none", "collect");
    ResetGame();
}

void LevelCompleteScreen::ResetGame()
{
    if (GameManager* manager = GameManager::Instance())
        manager->Restart();
}
