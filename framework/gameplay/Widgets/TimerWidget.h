#pragma once
// A stopwatch and countdown with an optional text display and timed actions. Counting up adds
// the frame time each update; counting down takes it away and, on reaching 0, stops at 0 and
// calls the finished callback once. The display shows "mm:ss", the whole seconds, or the whole
// seconds plus one. Each time action fires once, in the first update whose whole second is a
// new one at or below the action's time (the actions are sorted largest time first when the
// widget is created, and at most one fires per new second); fired actions are used up.
//
// A countdown from 0, a negative or a non-finite time starts at 0 and finishes at the next
// update, once. Reset() follows the counting direction: a countdown goes to 0 (and so finishes
// at the next update), a stopwatch to the last countdown's start value.

#include "platform/assets/EventBindings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{
class Text;
}

namespace MWGameplay
{

class TimerWidget : public Engine::Behaviour
{
public:
    enum class Format : int32_t
    {
        MINUTES_SECONDS = 0,
        SECONDS = 1,
        SECONDS_PLUS_1 = 2,
    };
    struct TimeAction
    {
        int32_t time = 0; // whole seconds
        Engine::EventBindings<> action;

        void Reflect(Engine::Fields& fields);
    };
    using Action = std::function<void()>;

    void Reflect(Engine::Fields& fields) override;

    void SetDisplay(Engine::Text* display);
    void SetDisplayFormat(Format format) { m_displayFormat = format; }
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }
    bool IsCountingDown() const { return m_countDown; }
    void StartTimer();
    void ResumeTimer() { m_running = true; }
    void PauseTimer() { m_running = false; }
    void Reset();
    void StartCountDown(float seconds, Action callback = {});
    // Non-finite amounts are ignored.
    void AddTime(float seconds);
    // The whole second at which the last time action (of any timer) fired.
    static int32_t ActionTime() { return s_actionTime; }

    // Time actions still to fire, largest time first.
    size_t PendingActionCount() const { return m_timeActions.size(); }

    // The text shown for `timer` seconds.
    static void FormatTime(Format format, float timer, char* out, size_t size);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowTime();
    void FireDueAction(int32_t second);

    Engine::Ref<Engine::Text> m_display;
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;
    float m_timer = 0.0f;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0.0f;
    int32_t m_lastSecond = -1;
    Action m_countDownFinishedCallback;

    static inline int32_t s_actionTime = 0;
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::TimerWidget::Format>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"MINUTES_SECONDS", 0}, {"SECONDS", 1}, {"SECONDS_PLUS_1", 2}};
        return EnumTable{ENTRIES, 3};
    }
};
