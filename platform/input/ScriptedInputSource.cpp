/*
 * Keeps a queue of input events keyed by frame, filled from code or from a text script, and plays
 * them into the input system as their frames come. Both ways in end in m_entries, whose part from
 * m_next on is always sorted by frame, with events of the same frame in the order they were added.
 * Poll relies on that order: it hands over entries from m_next until it meets a later frame.
 * Entries before m_next are already delivered and wait for Compact or Clear to remove them.
 */
#include "platform/input/ScriptedInputSource.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace Engine
{

namespace
{
// 16 shifted left by 20 is 16,777,216 bytes; a file of exactly that size is still accepted.
constexpr uintmax_t MAX_SCRIPT_BYTES = 16u << 20;
// The longest valid line, a pointer event, has five words, so one with six can still be stored and
// then refused by the count check.
constexpr size_t MAX_TOKENS = 6;

// The words of one script line. The tokens are views into the script text, which must outlive the
// Line.
struct Line
{
    std::string_view tokens[MAX_TOKENS];
    size_t count = 0;
    bool tooLong = false;
};

// Splits a line at blanks and drops everything from '#' on: "12 down 0 100 200 # tap" gives five
// tokens. A blank line or one with just a comment gives a count of 0. The '\r' counts as a blank,
// so scripts with Windows line ends work.
Line Tokenise(std::string_view text)
{
    Line line;
    const size_t comment = text.find('#');
    if (comment != std::string_view::npos)
        text = text.substr(0, comment);
    size_t at = 0;
    while (at < text.size())
    {
        at = text.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos)
            break;
        // With no blank after the word, find_first_of returns npos, and the minimum turns that
        // into the end of the text.
        const size_t end = std::min(text.find_first_of(" \t\r", at), text.size());
        if (line.count == MAX_TOKENS)
        {
            // Set when a seventh word turns up, as count stops at MAX_TOKENS.
            line.tooLong = true;
            break;
        }
        line.tokens[line.count++] = text.substr(at, end - at);
        at = end;
    }
    return line;
}

// The whole token must be a number: "12px" stops at 'p' and fails. from_chars ignores the locale
// and takes no leading '+'. A failed call may already have written to out, so use the value only
// on success.
template <class T> bool ParseNumber(std::string_view token, T& out)
{
    const char* end = token.data() + token.size();
    const auto [last, error] = std::from_chars(token.data(), end, out);
    return error == std::errc() && last == end;
}

// Parses the words after the frame number into an event, or says what is wrong.
class LineParser
{
public:
    // Keeps a reference, so the Line must live as long as the parser.
    explicit LineParser(const Line& line) : m_line(line) {}

    // Needs at least two tokens, which LoadText checks first. The event is written only on
    // success; on failure, problem holds the message. Verbs are matched in lower case only.
    bool Parse(InputEvent& event, std::string& problem)
    {
        const std::string_view verb = m_line.tokens[1];
        if (verb == "down" || verb == "move" || verb == "up")
            return ParsePointer(verb, event, problem);
        if (verb == "cancel")
            return ParseCancel(event, problem);
        if (verb == "key")
            return ParseKey(event, problem);
        if (verb == "focus")
            return ParseFocus(event, problem);
        if (verb == "resize")
            return ParseResize(event, problem);
        problem = "unknown event '" + std::string(verb) +
                  "' (expected down, move, up, cancel, key, focus or resize)";
        return false;
    }

private:
    // The count includes the frame number, as the usage text shows.
    bool ExpectCount(size_t count, const char* usage, std::string& problem) const
    {
        if (m_line.count == count && !m_line.tooLong)
            return true;
        problem = std::string("expected '") + usage + "'";
        return false;
    }

    bool ParsePointerId(std::string_view token, int32_t& id, std::string& problem) const
    {
        if (ParseNumber(token, id) && InputSystem::IsValidPointer(id))
            return true;
        problem = "pointer '" + std::string(token) + "' is not a number from 0 to " +
                  std::to_string(InputSystem::MAX_POINTERS - 1);
        return false;
    }

    static bool ParseCoordinate(std::string_view token, float& value, std::string& problem)
    {
        // from_chars also accepts "inf" and "nan", which would spoil later position arithmetic, so
        // they are refused here.
        if (ParseNumber(token, value) && std::isfinite(value))
            return true;
        problem = "coordinate '" + std::string(token) + "' is not a finite number";
        return false;
    }

    bool ParsePointer(std::string_view verb, InputEvent& event, std::string& problem) const
    {
        if (!ExpectCount(5, "<frame> down|move|up <pointer> <x> <y>", problem))
            return false;
        int32_t id = 0;
        Vector2 position{};
        // Evaluation stops at the first bad token, so the message names the leftmost one.
        if (!ParsePointerId(m_line.tokens[2], id, problem) ||
            !ParseCoordinate(m_line.tokens[3], position.x, problem) ||
            !ParseCoordinate(m_line.tokens[4], position.y, problem))
            return false;
        const InputEventKind kind = verb == "down"   ? InputEventKind::POINTER_DOWN
                                    : verb == "move" ? InputEventKind::POINTER_MOVE
                                                     : InputEventKind::POINTER_UP;
        event = InputEvent::Pointer(kind, id, position);
        return true;
    }

    bool ParseCancel(InputEvent& event, std::string& problem) const
    {
        int32_t id = 0;
        if (!ExpectCount(3, "<frame> cancel <pointer>", problem) ||
            !ParsePointerId(m_line.tokens[2], id, problem))
            return false;
        // The zero position is a filler; the input system reports a cancelled pointer at its last
        // known position.
        event = InputEvent::Pointer(InputEventKind::POINTER_CANCEL, id, Vector2{});
        return true;
    }

    bool ParseKey(InputEvent& event, std::string& problem) const
    {
        if (!ExpectCount(4, "<frame> key <name> down|up", problem))
            return false;
        const std::optional<KeyCode> key = KeyCodeFromName(m_line.tokens[2]);
        // "none" is a name KeyCodeFromName knows, but it stands for no key, so it is refused like
        // an unknown one.
        if (!key || *key == KeyCode::NONE)
        {
            problem = "unknown key '" + std::string(m_line.tokens[2]) + "'";
            return false;
        }
        const std::string_view action = m_line.tokens[3];
        if (action != "down" && action != "up")
        {
            problem = "key action '" + std::string(action) + "' is not down or up";
            return false;
        }
        event = InputEvent::Key(action == "down" ? InputEventKind::KEY_DOWN : InputEventKind::KEY_UP, *key);
        return true;
    }

    bool ParseFocus(InputEvent& event, std::string& problem) const
    {
        if (!ExpectCount(3, "<frame> focus lost|gained", problem))
            return false;
        const std::string_view state = m_line.tokens[2];
        if (state != "lost" && state != "gained")
        {
            problem = "focus '" + std::string(state) + "' is not lost or gained";
            return false;
        }
        event = InputEvent::Focus(state == "gained");
        return true;
    }

    bool ParseResize(InputEvent& event, std::string& problem) const
    {
        if (!ExpectCount(4, "<frame> resize <width> <height>", problem))
            return false;
        int32_t width = 0;
        int32_t height = 0;
        // Zero is allowed. A fraction such as "1280.5" fails, because parsing an integer stops at
        // the point.
        if (!ParseNumber(m_line.tokens[2], width) || !ParseNumber(m_line.tokens[3], height) || width < 0 ||
            height < 0)
        {
            problem = "size '" + std::string(m_line.tokens[2]) + " " + std::string(m_line.tokens[3]) +
                      "' is not two whole numbers >= 0";
            return false;
        }
        event = InputEvent::Resize(width, height);
        return true;
    }

    const Line& m_line;
};
} // namespace

// Applies to events queued from code the pointer, position and key checks that the script parser
// makes for itself.
bool ScriptedInputSource::IsValid(const InputEvent& event)
{
    switch (event.kind)
    {
    case InputEventKind::POINTER_DOWN:
    case InputEventKind::POINTER_MOVE:
    case InputEventKind::POINTER_UP:
    case InputEventKind::POINTER_CANCEL:
        return InputSystem::IsValidPointer(event.pointerId) && std::isfinite(event.position.x) &&
               std::isfinite(event.position.y);
    case InputEventKind::KEY_DOWN:
    case InputEventKind::KEY_UP:
        return IsKey(event.key);
    default:
        return true;
    }
}

// Queues one event in frame order, behind those already waiting for the same frame. An event for a
// frame that has passed goes to the front of the waiting entries and is delivered by the next
// Poll.
void ScriptedInputSource::Add(int64_t frame, const InputEvent& event)
{
    if (!IsValid(event))
    {
        Log::Error("scripted input: refused an event for frame " + std::to_string(frame) + " with pointer " +
                   std::to_string(event.pointerId) + " and key " +
                   std::to_string(static_cast<int32_t>(event.key)) +
                   " (not a valid pointer, position or key)");
        return;
    }
    Compact();
    // Appending is the usual case, as events tend to be added in time order. After Compact, m_next
    // equals the size only when the queue is empty, and testing that first keeps back() from being
    // called on an empty vector.
    if (m_next == m_entries.size() || m_entries.back().frame <= frame)
    {
        m_entries.push_back(Entry{frame, event});
        return;
    }
    // The search starts at m_next, so nothing lands among delivered entries. upper_bound finds the
    // first later frame: with 3, 5, 5, 9 waiting, a new 5 goes just before the 9.
    const auto at = std::upper_bound(m_entries.begin() + static_cast<std::ptrdiff_t>(m_next), m_entries.end(),
                                     frame, [](int64_t f, const Entry& e) { return f < e.frame; });
    m_entries.insert(at, Entry{frame, event});
}

// Like the helpers after it, this goes through Add, so an invalid argument is logged and the event
// dropped.
void ScriptedInputSource::PointerDown(int64_t frame, int32_t pointerId, Vector2 position)
{
    Add(frame, InputEvent::Pointer(InputEventKind::POINTER_DOWN, pointerId, position));
}

void ScriptedInputSource::PointerMove(int64_t frame, int32_t pointerId, Vector2 position)
{
    Add(frame, InputEvent::Pointer(InputEventKind::POINTER_MOVE, pointerId, position));
}

void ScriptedInputSource::PointerUp(int64_t frame, int32_t pointerId, Vector2 position)
{
    Add(frame, InputEvent::Pointer(InputEventKind::POINTER_UP, pointerId, position));
}

void ScriptedInputSource::PointerCancel(int64_t frame, int32_t pointerId)
{
    Add(frame, InputEvent::Pointer(InputEventKind::POINTER_CANCEL, pointerId, Vector2{}));
}

void ScriptedInputSource::KeyDown(int64_t frame, KeyCode key)
{
    Add(frame, InputEvent::Key(InputEventKind::KEY_DOWN, key));
}

void ScriptedInputSource::KeyUp(int64_t frame, KeyCode key)
{
    Add(frame, InputEvent::Key(InputEventKind::KEY_UP, key));
}

void ScriptedInputSource::FocusLost(int64_t frame)
{
    Add(frame, InputEvent::Focus(false));
}

void ScriptedInputSource::FocusGained(int64_t frame)
{
    Add(frame, InputEvent::Focus(true));
}

void ScriptedInputSource::Resize(int64_t frame, int32_t width, int32_t height)
{
    Add(frame, InputEvent::Resize(width, height));
}

// Loads a script completely or not at all: lines are parsed into a separate list, and the first
// error returns before the queue is touched. Lines may be in any frame order, since the result is
// sorted. The label and line number open each error message.
LoadResult ScriptedInputSource::LoadText(std::string_view label, std::string_view text)
{
    std::vector<Entry> loaded;
    size_t lineNumber = 0;
    size_t start = 0;
    // With "<=" the text after the last newline is read as a line too, even when empty. The loop
    // ends because start then becomes text.size() + 1.
    while (start <= text.size())
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        // Counted before blank lines are skipped, so the number matches what a text editor shows.
        ++lineNumber;
        const Line line = Tokenise(text.substr(start, end - start));
        start = end + 1;
        if (line.count == 0)
            continue;
        const std::string where = std::string(label) + ":" + std::to_string(lineNumber) + ": ";
        int64_t frame = 0;
        if (!ParseNumber(line.tokens[0], frame) || frame < 1)
            return LoadResult::Fail(where + "frame '" + std::string(line.tokens[0]) +
                                    "' is not a whole number >= 1");
        if (line.count < 2)
            return LoadResult::Fail(where + "an event is missing after the frame number");
        InputEvent event;
        std::string problem;
        if (!LineParser(line).Parse(event, problem))
            return LoadResult::Fail(where + problem);
        loaded.push_back(Entry{frame, event});
    }
    // One sort of everything pending, so that loading a long script stays n log n; the sort is
    // stable, so events already queued for a frame stay ahead of the script's.
    Compact();
    m_entries.insert(m_entries.end(), loaded.begin(), loaded.end());
    // Sorting starts at m_next, leaving delivered entries alone. Waiting frames 2 and 8 joined by
    // a script's 8 and 4 become 2, 4, 8, 8, with the script's 8 last.
    std::stable_sort(m_entries.begin() + static_cast<std::ptrdiff_t>(m_next), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return LoadResult::Ok();
}

LoadResult ScriptedInputSource::LoadFile(const std::filesystem::path& file)
{
    const std::string label = file.string();
    std::error_code error;
    // The error_code overload reports a missing file as a value instead of throwing. The size is
    // tested before any of the content is read into memory.
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return LoadResult::Fail(label + ": cannot read the input script (" + error.message() + ")");
    if (size > MAX_SCRIPT_BYTES)
        return LoadResult::Fail(label + ": the input script is larger than " +
                                std::to_string(MAX_SCRIPT_BYTES) + " bytes");
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Catches a file that has a size but could not be opened, which leaves the stream failed
    // without reaching its end.
    if (!stream && !stream.eof())
        return LoadResult::Fail(label + ": cannot read the input script");
    return LoadText(label, text.str());
}

void ScriptedInputSource::Clear()
{
    m_entries.clear();
    // Must go back to zero together with the entries, because it is an index into them.
    m_next = 0;
}

void ScriptedInputSource::Compact()
{
    // Handed-over entries are dropped in one go once they are the larger part.
    if (m_next > 0 && m_next * 2 >= m_entries.size())
    {
        // Runs when at least half of the entries are delivered: with 10 entries, at m_next 5 but
        // not at 4. No more entries are then moved than are dropped, which keeps the average cost
        // per event small.
        m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(m_next));
        m_next = 0;
    }
}

// Appends to out without clearing it, as the input system collects several sources in one list.
// Comparing with "<=" delivers events of frames that were skipped late instead of losing them.
void ScriptedInputSource::Poll(int64_t frame, std::vector<InputEvent>& out)
{
    while (m_next < m_entries.size() && m_entries[m_next].frame <= frame)
        out.push_back(m_entries[m_next++].event);
    // Once all is delivered the queue is emptied, so its storage is reused from the start.
    if (m_next == m_entries.size())
        Clear();
}

} // namespace Engine
