#include "framework/gameplay/Economy/VideoEarningsButtons.h"

void VideoEarningsButtons::Config(int64_t amount, ButtonCallback onButtonClicked)
{
    m_amount = amount;
    m_onButtonClicked = std::move(onButtonClicked);
    // The button visuals (double and triple hidden, collect shown) arrive with the UI toolkit.
}

void VideoEarningsButtons::OnButtonPressed(ButtonTypePressed type)
{
    if (m_onButtonClicked)
    {
        // A copy: the receiver may reconfigure this block while it runs.
        ButtonCallback callback = m_onButtonClicked;
        callback(type);
    }
    m_rewardPressed = type;
}
