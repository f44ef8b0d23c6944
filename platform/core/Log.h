#pragma once
// Engine logging: severities as the game's debugger numbers them, any number of sinks, and a
// capture sink for tests. Messages go to stderr unless that is switched off.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class LogSeverity : int32_t
{
    DEBUG = 0, // detail for developers; not printed to stderr unless asked for
    MESSAGE = 1,
    WARNING = 16,
    ERROR = 256,
};

const char* LogSeverityName(LogSeverity severity);

class Log
{
public:
    using Sink = std::function<void(LogSeverity, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogSeverity::DEBUG, text); }
    static void Message(std::string_view text) { Write(LogSeverity::MESSAGE, text); }
    static void Warning(std::string_view text) { Write(LogSeverity::WARNING, text); }
    static void Error(std::string_view text) { Write(LogSeverity::ERROR, text); }
    static void Write(LogSeverity severity, std::string_view text);

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Messages below this severity are not printed to stderr (sinks still see them).
    static void SetStderrLevel(LogSeverity minimum);
    static void SetStderrEnabled(bool enabled);

    // Makes the log's state exist now, so that it outlives every object made after this call
    // (static destruction runs in reverse order of construction).
    static void Initialise();
};

// Records every message written while it lives. Tests use it to check that an error was
// reported, and to keep expected errors off the console.
class LogCapture
{
public:
    struct Entry
    {
        LogSeverity severity;
        std::string text;
    };

    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    size_t Count(LogSeverity severity) const;
    bool Contains(LogSeverity severity, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    int m_sinkId = 0;
    bool m_silenced = false;
};

} // namespace Engine
