/*
 * Hooks a callback into the engine log for the object's lifetime; the callback ignores other
 * severities, keeps the text of the first error under the mutex and counts the rest after it.
 */
#include "app/LoggedErrors.h"

namespace Squad
{

LoggedErrors::LoggedErrors()
{
    m_sinkId = Engine::Log::AddSink([this](Engine::LogSeverity severity, std::string_view text)
                                    { OnLogged(severity, text); });
}

LoggedErrors::~LoggedErrors()
{
    Engine::Log::RemoveSink(m_sinkId);
}

void LoggedErrors::OnLogged(Engine::LogSeverity severity, std::string_view text)
{
    if (severity != Engine::LogSeverity::ERROR)
        return;
    std::lock_guard lock(m_mutex);
    // The text is stored before the count rises, so a reader that sees a count of 1 finds the
    // message already there.
    if (m_count.load(std::memory_order_relaxed) == 0)
        m_first.assign(text);
    m_count.fetch_add(1, std::memory_order_release);
}

std::string LoggedErrors::First() const
{
    std::lock_guard lock(m_mutex);
    return m_first;
}

std::string LoggedErrors::Summary() const
{
    std::lock_guard lock(m_mutex);
    const size_t count = m_count.load(std::memory_order_relaxed);
    if (count == 0)
        return {};
    return std::to_string(count) + (count == 1 ? " error was" : " errors were") +
           " logged; the first: " + m_first;
}

} // namespace Squad
