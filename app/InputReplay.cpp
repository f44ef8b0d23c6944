/*
 * Plays back an input script, taking extra facts from its comment lines. LoadText goes over the
 * text twice: its own scan picks up the seed, screen size, end frame and focus changes, then
 * m_script parses the events from the same text. Poll hands out those events, scaled from the
 * recorded screen to the present one. Loading comes first, since Poll and FocusChangeBefore work
 * from what it stored.
 */
#include "app/InputReplay.h"

#include "platform/render/Screen.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace Squad
{

namespace
{
// 16 * 1048576 = 16777216 bytes, compared with the file's size before the whole file is read into
// memory.
constexpr uintmax_t MAX_REPLAY_BYTES = 16u << 20;

// Dropping the carriage return lets files with Windows line ends load too. Text of nothing but
// blanks gives an empty view.
std::string_view TrimReplayText(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole text must be the number: 12 passes, while 12x, an empty text and a value too large for
// T fail. `out` may have been changed even on failure (12x leaves 12 in it), so callers use it
// after a true result.
template <class T> bool ParseReplayNumber(std::string_view text, T& out)
{
    text = TrimReplayText(text);
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && last == end;
}
} // namespace

Engine::LoadResult InputReplay::LoadFile(const std::filesystem::path& file)
{
    const std::string label = file.string();
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return Engine::LoadResult::Fail(label + ": cannot read the input file (" + error.message() + ")");
    if (size > MAX_REPLAY_BYTES)
        return Engine::LoadResult::Fail(label + ": the input file is larger than " +
                                        std::to_string(MAX_REPLAY_BYTES) + " bytes");
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream && !stream.eof())
        return Engine::LoadResult::Fail(label + ": cannot read the input file");
    return LoadText(label, text.str());
}

Engine::LoadResult InputReplay::LoadText(std::string_view label, std::string_view text)
{
    size_t start = 0;
    size_t lineNumber = 0;
    while (start < text.size())
    {
        // The last line may lack a newline: `find` then gives npos, `min` turns that into the
        // text's end, and `start` moves past it, which ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = TrimReplayText(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        std::string problem;
        if (!line.empty() && line.front() == '#' && !ReadComment(TrimReplayText(line.substr(1)), problem))
            return Engine::LoadResult::Fail(std::string(label) + ":" + std::to_string(lineNumber) + ": " +
                                            problem);
        NoteFocus(line);
    }
    // Stable, so changes within one frame keep their order in the file; FocusChangeBefore needs
    // both the sorting and that order.
    std::stable_sort(m_focusChanges.begin(), m_focusChanges.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return m_script.LoadText(label, text);
}

// Fails on a malformed seed, screen or end note. Other comments are accepted and ignored, among
// them the recording's header line, whose first word is "squad". A later note of the same kind
// replaces the earlier one.
bool InputReplay::ReadComment(std::string_view comment, std::string& problem)
{
    const size_t space = comment.find(' ');
    const std::string_view word = comment.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : comment.substr(space + 1);
    if (word == "seed")
    {
        uint32_t seed = 0;
        if (!ParseReplayNumber(rest, seed))
        {
            problem = "the seed '" + std::string(rest) + "' is not a whole number from 0 to 4294967295";
            return false;
        }
        m_seed = seed;
    }
    else if (word == "screen")
    {
        const std::string_view trimmed = TrimReplayText(rest);
        const size_t gap = trimmed.find(' ');
        int32_t width = 0;
        int32_t height = 0;
        // Extra blanks between the numbers do no harm, since each part is trimmed when parsed.
        // Zero is refused because Poll divides by both sizes.
        if (gap == std::string_view::npos || !ParseReplayNumber(trimmed.substr(0, gap), width) ||
            !ParseReplayNumber(trimmed.substr(gap + 1), height) || width <= 0 || height <= 0)
        {
            problem = "the screen '" + std::string(rest) + "' is not two whole numbers above 0";
            return false;
        }
        m_recordedWidth = width;
        m_recordedHeight = height;
    }
    else if (word == "end")
    {
        int64_t frame = 0;
        if (!ParseReplayNumber(rest, frame) || frame < 1)
        {
            problem = "the end frame '" + std::string(rest) + "' is not a whole number >= 1";
            return false;
        }
        m_endFrame = frame;
    }
    return true;
}

void InputReplay::NoteFocus(std::string_view line)
{
    // "<frame> focus lost|gained"; the script reader checks the line itself.
    const size_t gap = line.find(' ');
    if (gap == std::string_view::npos)
        return;
    const std::string_view rest = TrimReplayText(line.substr(gap + 1));
    const bool lost = rest == "focus lost";
    int64_t frame = 0;
    // Stores the frame with true for gained and false for lost: "120 focus lost" becomes 120 and
    // false. Comment lines come through here as well, but a leading # does not parse as a frame.
    if ((lost || rest == "focus gained") && ParseReplayNumber(line.substr(0, gap), frame))
        m_focusChanges.emplace_back(frame, !lost);
}

// Looks at changes marked with exactly this frame, and returns nullopt when there are none. With
// changes at 5, 9 and 9, asking for 9 finds the first 9 by binary search and then keeps the value
// of the second.
std::optional<bool> InputReplay::FocusChangeBefore(int64_t frame) const
{
    const auto at = std::lower_bound(m_focusChanges.begin(), m_focusChanges.end(), frame,
                                     [](const auto& change, int64_t f) { return change.first < f; });
    std::optional<bool> result;
    for (auto it = at; it != m_focusChanges.end() && it->first == frame; ++it)
        result = it->second;
    return result;
}

void InputReplay::Poll(int64_t frame, std::vector<Engine::InputEvent>& out)
{
    // Events already in `out` belong to others and must not be scaled, so the loop below starts
    // here.
    const size_t first = out.size();
    m_script.Poll(frame, out);
    const int32_t width = Engine::Screen::Width();
    const int32_t height = Engine::Screen::Height();
    // Without a recorded size, or with the same size as now, the positions are already right.
    if (m_recordedWidth <= 0 || (width == m_recordedWidth && height == m_recordedHeight))
        return;
    // Each axis has its own factor: a recording at 540 by 960 played at 1080 by 960 moves the
    // point 270 480 to 540 480. The proportions may therefore change, but a point keeps its
    // relative place on the screen.
    const float scaleX = static_cast<float>(width) / static_cast<float>(m_recordedWidth);
    const float scaleY = static_cast<float>(height) / static_cast<float>(m_recordedHeight);
    for (size_t i = first; i < out.size(); ++i)
        out[i].position = Engine::Vector2(out[i].position.x * scaleX, out[i].position.y * scaleY);
}

} // namespace Squad
