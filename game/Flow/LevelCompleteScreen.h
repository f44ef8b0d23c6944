#pragma once
// The screen of a completed stage: offers the stage reward, m_baseEarnings x (level + 1), with
// the level read when the screen is first updated (after the completion was recorded, so the
// last stage of level 0 pays for level 1). Its button pays the reward into the bank once (the
// bank saves it at once) and starts the next stage. The reward label, when the template has
// one, shows the amount offered ("+200"); a reward counter, when there is one, counts up to it
// from 0 with the tally sound.

#include "framework/core/UI/Screen.h"
#include "framework/gameplay/Economy/CoinWidget.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Text;
}

class LevelCompleteScreen : public MWUserInterface::Screen
{
public:
    static constexpr int64_t DEFAULT_BASE_EARNINGS = 100;

    void Reflect(Engine::Fields& fields) override;

    int64_t RewardAmount() const { return m_rewardAmount; }
    Engine::Text* RewardText() const;
    MWGameplay::CoinWidget* RewardCounter() const { return m_rewardCounter.Get(); }
    bool IsRewardPaid() const { return m_rewardPaid; }

    // The reward buttons' receiver: pays the same amount whatever the button, then
    // ResetGame. Only the first press after the reward was offered counts.
    void OnButtonPressed(VideoEarningsButtons::ButtonTypePressed buttonTypePressed);
    void ResetGame();

    // base x (level + 1), formed in 64 bits; a negative base pays nothing and the product
    // stops at the top of the range.
    static int64_t RewardFor(int64_t baseEarnings, int32_t levelIndex);
    // The reward raised by `bonusPercent` percent (fractions of a coin dropped); a bonus that is
    // not a positive finite number adds nothing, and the sum stops at the top of the range.
    static int64_t WithBonus(int64_t reward, float bonusPercent);

protected:
    void Start() override;

private:
    int64_t m_baseEarnings = DEFAULT_BASE_EARNINGS;
    // The upgrade whose value is the percentage added to the reward; none when empty or not
    // registered.
    std::string m_rewardUpgrade;
    Engine::Ref<VideoEarningsButtons> m_videoEarningsButtons;
    Engine::Ref<Engine::Text> m_rewardText;
    Engine::Ref<MWGameplay::CoinWidget> m_rewardCounter;
    int64_t m_rewardAmount = 0;
    bool m_rewardOffered = false;
    bool m_rewardPaid = false;
};
