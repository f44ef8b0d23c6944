#pragma once
// Reports a video offer shown during play: at its first update it opens an "in_game_rv_offered"
// record, and when it goes it closes the record with the offered reward, the offer's place and
// whether the player took it (a click on the object's button).

#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MWGameplay
{

class InGameRVOfferedAnalyticsButton : public Engine::Behaviour
{
public:
    static constexpr std::string_view EVENT_NAME = "in_game_rv_offered";

    void SetOfferReward(std::string value) { m_offerReward = std::move(value); }
    void SetAdLocation(std::string adLocation) { m_adLocation = std::move(adLocation); }

    bool Accepted() const { return m_accepted; }
    int32_t EventKey() const { return m_evKey; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClicked() { m_accepted = true; }

    std::string m_offerReward;
    std::string m_adLocation;
    bool m_accepted = false;
    int32_t m_evKey = -1;
};

} // namespace MWGameplay
