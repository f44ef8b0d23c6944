#pragma once
// Counts the errors (severity ERROR) written to the engine log while it lives and keeps the
// first one, so that a run can report at its end that its content or its data went wrong.
// Any thread may log; the counters may be read from any thread.

#include "platform/core/Log.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace Squad
{

class LoggedErrors
{
public:
    LoggedErrors();
    ~LoggedErrors();
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    size_t Count() const { return m_count.load(std::memory_order_acquire); }
    std::string First() const;
    // "2 errors were logged; the first: <text>"; empty when there were none.
    std::string Summary() const;

private:
    void OnLogged(Engine::LogSeverity severity, std::string_view text);

    mutable std::mutex m_mutex; // guards m_first
    std::string m_first;
    std::atomic<size_t> m_count{0};
    int m_sinkId = 0;
};

} // namespace Squad
