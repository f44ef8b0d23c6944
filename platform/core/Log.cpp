/*
 * Sends each message to stderr and then to the registered sinks, with one mutex guarding the
 * shared state. Write keeps the lock while the sinks run, so messages from several threads reach
 * them one at a time. LogCapture is itself a sink that stores what it receives and can hold stderr
 * silent for its lifetime.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine
{
namespace
{
struct SinkEntry
{
    int id;
    Log::Sink sink;
};

struct LogState
{
    // Recursive because sinks run with the lock held: one that logs, or adds or removes a sink,
    // locks it again on the same thread.
    std::recursive_mutex mutex; // worker threads (HTTP, loaders) may log too
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    // A count rather than a flag, so with overlapping captures stderr stays silent until the last
    // silencing one ends.
    int silenceCount = 0;
    bool stderrEnabled = true;
    LogSeverity stderrLevel = LogSeverity::MESSAGE;
};

LogState& State()
{
    // Built on first use, so logging already works from the constructors of static objects in
    // other source files.
    static LogState state;
    return state;
}
} // namespace

const char* LogSeverityName(LogSeverity severity)
{
    switch (severity)
    {
    case LogSeverity::DEBUG:
        return "DEBUG";
    case LogSeverity::MESSAGE:
        return "MESSAGE";
    case LogSeverity::WARNING:
        return "WARNING";
    case LogSeverity::ERROR:
        return "ERROR";
    }
    return "UNKNOWN";
}

void Log::Write(LogSeverity severity, std::string_view text)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled && state.silenceCount == 0 &&
        static_cast<int32_t>(severity) >= static_cast<int32_t>(state.stderrLevel))
    {
        // The text need not end in a null character, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogSeverityName(severity), static_cast<int>(text.size()),
                     text.data());
    }
    // A sink may remove itself; iterate over a copy of the ids' sinks.
    std::vector<SinkEntry> sinks = state.sinks;
    // With the copy, a sink removed during this loop still receives the current message, and one
    // added starts with the next.
    for (const SinkEntry& entry : sinks)
        entry.sink(severity, text);
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

// An unknown id is ignored. A call from another thread waits for a running Write, so the sink is
// not called again once this returns.
void Log::RemoveSink(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::Initialise()
{
    (void)State();
}

void Log::SetStderrLevel(LogSeverity minimum)
{
    std::lock_guard lock(State().mutex);
    State().stderrLevel = minimum;
}

void Log::SetStderrEnabled(bool enabled)
{
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

LogCapture::LogCapture(bool silenceStderr) : m_silenced(silenceStderr)
{
    m_sinkId = Log::AddSink(
        [this](LogSeverity s, std::string_view text) {
            // The view is copied into a string because the caller's text may not outlive the call.
            m_entries.push_back({s, std::string(text)});
        });
    if (m_silenced)
    {
        std::lock_guard lock(State().mutex);
        ++State().silenceCount;
    }
}

LogCapture::~LogCapture()
{
    // The sink holds a pointer to this object, so it must be gone before m_entries is destroyed.
    Log::RemoveSink(m_sinkId);
    if (m_silenced)
    {
        std::lock_guard lock(State().mutex);
        --State().silenceCount;
    }
}

size_t LogCapture::Count(LogSeverity severity) const
{
    size_t n = 0;
    for (const Entry& e : m_entries)
        n += e.severity == severity ? 1 : 0;
    return n;
}

bool LogCapture::Contains(LogSeverity severity, std::string_view fragment) const
{
    for (const Entry& e : m_entries)
        if (e.severity == severity && e.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const
{
    for (const Entry& e : m_entries)
        if (e.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace Engine
