/*
 * Turns the time between updates into a rolling mean frame rate: Update passes the wall clock to
 * Tick, which stores a sample, averages and writes the text.
 */
#include "framework/gameplay/Widgets/FrameCounterWidget.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

#include <chrono>
#include <cmath>
#include <cstdio>

void FrameCounterWidget::Awake()
{
    m_text = GetGameObject()->GetComponent<Engine::Text>();
    // One slot more than is kept, because Tick inserts the new sample before dropping the oldest.
    m_fps.reserve(MAX_SAMPLES + 1);
    m_lastTime = NowMilliseconds();
}

void FrameCounterWidget::Update()
{
    Tick(NowMilliseconds());
}

int64_t FrameCounterWidget::NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void FrameCounterWidget::Tick(int64_t nowMilliseconds)
{
    const int64_t elapsed = nowMilliseconds - m_lastTime;
    m_lastTime = nowMilliseconds;
    // m_lastTime has already moved, so after the clock is set back only this sample is lost.
    if (elapsed <= 0)
        return;
    m_fps.insert(m_fps.begin(), 1000.0f / static_cast<float>(elapsed));
    if (m_fps.size() > MAX_SAMPLES)
        m_fps.pop_back();
    double sum = 0.0;
    for (float sample : m_fps)
        sum += sample;
    // A mean of rates, not frames over total time: frames of 10 and 40 ms give 100 and 25, shown
    // as 62.5.
    const auto mean = static_cast<float>(sum / static_cast<double>(m_fps.size()));
    if (Engine::Text* text = m_text.Get())
    {
        std::string shown = "FPS: " + FormatRate(mean);
        if (text->GetText() != shown)
            text->SetText(std::move(shown));
    }
}

std::string FrameCounterWidget::FormatRate(float rate)
{
    if (!std::isfinite(rate))
        return {};
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(rate));
    std::string text(buffer);
    // Trailing zeros, then a bare point, go; so does a lone leading zero ("0.5" is ".5").
    while (!text.empty() && text.back() == '0' && text.find('.') != std::string::npos)
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    // Reached by rates that round to zero: 0.004 prints as "0.00", which is trimmed to "0".
    if (text == "0" || text == "-0")
        return {};
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return text;
}
