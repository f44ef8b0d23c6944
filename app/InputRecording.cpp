/*
 * Copies input events to a text file on their way from a source to the caller. Create opens the
 * file and writes the header, each Poll lets the source append its events and writes those, and
 * Finish closes the file and reports the outcome. A failed write sets m_failed without holding
 * back events, so the failure shows in Finish's result.
 */
#include "app/InputRecording.h"

#include "platform/input/KeyCode.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace Squad
{

namespace
{
std::string RecordedCoordinate(float value)
{
    // Nine significant digits read back as the same float.
    char text[32];
    // For example, 0.1f is written as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}
} // namespace

std::unique_ptr<InputRecording> InputRecording::Create(const std::string& file, Engine::InputSource* source,
                                                       uint32_t seed, int32_t screenWidth,
                                                       int32_t screenHeight, std::string& error)
{
    // Empties an existing file; binary mode keeps each newline a single byte.
    std::FILE* handle = std::fopen(file.c_str(), "wb");
    if (!handle)
    {
        error = "cannot write the input recording " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    // The recording owns the handle from here on, so the failure return below also closes the
    // file.
    std::unique_ptr<InputRecording> recording(new InputRecording(handle, source));
    std::fprintf(handle, "%s\n# seed %" PRIu32 "\n# screen %" PRId32 " %" PRId32 "\n", HEADER, seed,
                 screenWidth, screenHeight);
    // Pushes the buffered header out now, so that a write error is reported here instead of during
    // the run.
    if (std::fflush(handle) != 0)
    {
        error = "cannot write the input recording " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    return recording;
}

InputRecording::InputRecording(std::FILE* file, Engine::InputSource* source) : m_file(file), m_source(source)
{
}

InputRecording::~InputRecording()
{
    // The file is still open here if Finish was not called; it is then closed without an end line.
    if (m_file)
        std::fclose(m_file);
}

std::string InputRecording::FormatEvent(int64_t frame, const Engine::InputEvent& event)
{
    std::string line = std::to_string(frame) + " ";
    const std::string pointer = std::to_string(event.pointerId);
    const std::string at = RecordedCoordinate(event.position.x) + " " + RecordedCoordinate(event.position.y);
    switch (event.kind)
    {
    case Engine::InputEventKind::POINTER_DOWN:
        return line + "down " + pointer + " " + at;
    case Engine::InputEventKind::POINTER_MOVE:
        return line + "move " + pointer + " " + at;
    case Engine::InputEventKind::POINTER_UP:
        return line + "up " + pointer + " " + at;
    case Engine::InputEventKind::POINTER_CANCEL:
        return line + "cancel " + pointer;
    case Engine::InputEventKind::KEY_DOWN:
    case Engine::InputEventKind::KEY_UP:
    {
        // A key the engine does not name does nothing in the game; a comment keeps the file readable.
        const char* name = Engine::KeyCodeName(event.key);
        if (!name)
            return "# " + line + "key " + std::to_string(static_cast<int32_t>(event.key)) + " (no name)";
        return line + "key " + name + (event.kind == Engine::InputEventKind::KEY_DOWN ? " down" : " up");
    }
    case Engine::InputEventKind::FOCUS_LOST:
        return line + "focus lost";
    case Engine::InputEventKind::FOCUS_GAINED:
        return line + "focus gained";
    case Engine::InputEventKind::RESIZE:
        return line + "resize " + std::to_string(event.width) + " " + std::to_string(event.height);
    }
    return line + "# unknown event";
}

void InputRecording::Poll(int64_t frame, std::vector<Engine::InputEvent>& out)
{
    if (!m_source)
        return;
    // `out` may already hold events; remembering its size limits the writing and counting to what
    // this source added.
    const size_t first = out.size();
    m_source->Poll(frame, out);
    // After Finish there is no file, yet events still pass through. A poll that adds no events
    // writes nothing.
    if (!m_file || out.size() == first)
        return;
    for (size_t i = first; i < out.size(); ++i)
    {
        const std::string line = FormatEvent(frame, out[i]);
        if (std::fprintf(m_file, "%s\n", line.c_str()) < 0)
            m_failed = true;
    }
    // Counts the events handed over, even those whose line could not be written.
    m_events += out.size() - first;
    if (std::fflush(m_file) != 0)
        m_failed = true;
}

// Not flushed here. `text` must be a single line, since anything after a newline would be read as
// script, and it should not begin with the word seed, screen or end, which InputReplay reads as
// its own notes.
void InputRecording::Comment(const std::string& text)
{
    if (m_file && std::fprintf(m_file, "# %s\n", text.c_str()) < 0)
        m_failed = true;
}

bool InputRecording::Finish(int64_t lastFrame)
{
    // A repeated call writes nothing and gives the same result again.
    if (!m_file)
        return !m_failed;
    if (std::fprintf(m_file, "# end %" PRId64 "\n", lastFrame) < 0)
        m_failed = true;
    // Closing flushes what is still buffered, so its result counts as well. The handle is unusable
    // afterwards even on failure; clearing it keeps the destructor from closing it twice.
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

} // namespace Squad
