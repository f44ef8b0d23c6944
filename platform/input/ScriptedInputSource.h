#pragma once
// Input from code or from a small text file, for tests, the bot and recorded sessions. Each
// event is due at a frame number (Time::FrameCount(): 1 is the first frame) and is handed over
// at that frame's input step; an event whose frame has already passed goes out at the next
// poll. Events due at the same frame keep the order they were added in.
//
// The file format, one event per line; '#' starts a comment, blank lines are skipped:
//
//   <frame> down   <pointer> <x> <y>     pointer pressed at (x, y)
//   <frame> move   <pointer> <x> <y>     pointer moved to (x, y)
//   <frame> up     <pointer> <x> <y>     pointer released at (x, y)
//   <frame> cancel <pointer>             pointer taken away (as on focus loss)
//   <frame> key    <name> down|up        a key (names as in KeyCode.h: space, up, a, 1, F1)
//   <frame> focus  lost|gained           the application loses or regains focus
//   <frame> resize <width> <height>      the screen size in pixels
//
// Frames are whole numbers >= 1 and need not be in order. Pointers are 0 (the mouse) to
// InputSystem::MAX_POINTERS-1 (fingers); x and y are pixels from the bottom left, for example
//
//   12 down 0 270 800
//   13 move 0 300 780
//   20 up 0 300 780
//   30 key space down
//   40 focus lost
//
// A file with any bad line loads nothing; the error names the file and the line.

#include "platform/assets/LoadResult.h"
#include "platform/input/InputSource.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Engine
{

class ScriptedInputSource final : public InputSource
{
public:
    // Events with an invalid pointer id or key are refused with an error.
    void Add(int64_t frame, const InputEvent& event);
    void PointerDown(int64_t frame, int32_t pointerId, Vector2 position);
    void PointerMove(int64_t frame, int32_t pointerId, Vector2 position);
    void PointerUp(int64_t frame, int32_t pointerId, Vector2 position);
    void PointerCancel(int64_t frame, int32_t pointerId);
    void KeyDown(int64_t frame, KeyCode key);
    void KeyUp(int64_t frame, KeyCode key);
    void FocusLost(int64_t frame);
    void FocusGained(int64_t frame);
    void Resize(int64_t frame, int32_t width, int32_t height);
    // Due at the next poll, whatever its frame.
    void Push(const InputEvent& event) { Add(0, event); }

    // Adds the events of a script (see above). `label` names the text in errors.
    LoadResult LoadText(std::string_view label, std::string_view text);
    LoadResult LoadFile(const std::filesystem::path& file);

    size_t PendingCount() const { return m_entries.size() - m_next; }
    void Clear();

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

private:
    struct Entry
    {
        int64_t frame;
        InputEvent event;
    };

    static bool IsValid(const InputEvent& event);
    void Compact();

    std::vector<Entry> m_entries; // by frame from m_next on; the ones before were handed over
    size_t m_next = 0;
};

} // namespace Engine
