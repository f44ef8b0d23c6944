/*
 * Advances one clock value up or down per update, then shows it and fires at most one timed
 * action. Both directions share m_timer and m_running, while m_countDown picks the direction and
 * m_time keeps the last countdown's start for Reset. Timed actions rely on the order set in Awake,
 * since only the front of the list is examined.
 */
#include "framework/gameplay/Widgets/TimerWidget.h"

#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MWGameplay
{

void TimerWidget::TimeAction::Reflect(Engine::Fields& fields)
{
    fields.Field("time", time);
    fields.Field("action", action);
}

void TimerWidget::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_display", m_display);
    fields.Field("m_displayFormat", m_displayFormat);
    fields.Field("m_timeActions", m_timeActions);
}

void TimerWidget::Awake()
{
    // Stable, so actions with equal times keep their authored order.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                     [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

void TimerWidget::SetDisplay(Engine::Text* display)
{
    m_display = display;
}

void TimerWidget::StartTimer()
{
    m_timer = 0.0f;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::Reset()
{
    // m_running is left alone: a paused timer stays paused at its new value.
    m_timer = m_countDown ? 0.0f : m_time;
}

void TimerWidget::StartCountDown(float seconds, Action callback)
{
    const float start = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    m_time = start;
    m_timer = start;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

void TimerWidget::AddTime(float seconds)
{
    if (std::isfinite(seconds))
        m_timer += seconds;
}

void TimerWidget::Update()
{
    if (!m_running)
        return;
    const float dt = Engine::Time::DeltaTime();
    if (m_countDown)
    {
        m_timer -= dt;
        if (m_timer <= 0.0f)
        {
            m_timer = 0.0f;
            // Stopped before the callback, so a countdown started from it stays running, and its
            // start value is what ShowTime displays below.
            m_running = false;
            // A copy: the callback may start a new countdown, replacing the stored one.
            if (const Action finished = m_countDownFinishedCallback)
                finished();
        }
    }
    else
    {
        m_timer += dt;
    }
    // AddTime can push a stopwatch below 0; such times count as second 0.
    const auto second = static_cast<int32_t>(std::floor(std::max(m_timer, 0.0f)));
    ShowTime();
    FireDueAction(second);
}

void TimerWidget::FormatTime(Format format, float timer, char* out, size_t size)
{
    const float clamped = std::max(timer, 0.0f);
    const auto second = static_cast<int64_t>(std::floor(clamped));
    switch (format)
    {
    case Format::MINUTES_SECONDS:
        // Minutes do not roll over into hours: 3725 seconds give "62:05".
        std::snprintf(out, size, "%02lld:%02lld", static_cast<long long>(second / 60),
                      static_cast<long long>(second % 60));
        break;
    case Format::SECONDS:
        std::snprintf(out, size, "%lld", static_cast<long long>(second));
        break;
    case Format::SECONDS_PLUS_1:
        // Suits a countdown, where 2.4 seconds left read as 3.
        std::snprintf(out, size, "%lld", static_cast<long long>(second + 1));
        break;
    default:
        if (size > 0)
            out[0] = '\0';
        break;
    }
}

void TimerWidget::ShowTime()
{
    Engine::Text* display = m_display.Get();
    if (!display)
        return;
    char text[32];
    FormatTime(m_displayFormat, m_timer, text, sizeof(text));
    if (display->GetText() != text)
        display->SetText(text);
}

void TimerWidget::FireDueAction(int32_t second)
{
    // With two actions at 10, a countdown fires the first at second 10 and the other at second 9.
    // m_lastSecond starts at -1, so second 0 also counts as new.
    if (!m_timeActions.empty() && second != m_lastSecond && m_timeActions.front().time >= second)
    {
        s_actionTime = second;
        // Taken out first: the action may change the list (or destroy the widget).
        const TimeAction due = std::move(m_timeActions.front());
        m_timeActions.erase(m_timeActions.begin());
        // Stored before the action runs, because no member may be touched once it has possibly
        // destroyed the widget.
        m_lastSecond = second;
        due.action.Invoke();
        return;
    }
    m_lastSecond = second;
}

} // namespace MWGameplay
