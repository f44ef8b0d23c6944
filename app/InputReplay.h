#pragma once
// `--input FILE`: plays back an input script, such as one written by `--record-input`, in place
// of the window's mouse, touch and keys. Every event is handed over at the input step of the
// frame it names, so a headless run with the recording's seed plays the recorded run again
// frame for frame; in the window the run steps game time as a headless run does, so it plays
// the same way there.
//
// From the comments of a recording it takes the seed ("# seed N"), the screen size
// ("# screen W H": on a screen of another size pointer positions are scaled to it) and the last
// frame ("# end N"). A script without them is played as it is. Focus changes are also kept
// aside by frame: the window reports focus to the application before the frame in which its
// focus event reaches the input step, and a replay has to do the same (FocusChangeBefore).

#include "platform/assets/LoadResult.h"
#include "platform/input/ScriptedInputSource.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Squad
{

class InputReplay final : public Engine::InputSource
{
public:
    Engine::LoadResult LoadFile(const std::filesystem::path& file);
    Engine::LoadResult LoadText(std::string_view label, std::string_view text);

    std::optional<uint32_t> Seed() const { return m_seed; }
    std::optional<int64_t> EndFrame() const { return m_endFrame; }
    // Whether the application gains (true) or loses (false) focus just before `frame` runs.
    std::optional<bool> FocusChangeBefore(int64_t frame) const;

    void Poll(int64_t frame, std::vector<Engine::InputEvent>& out) override;

private:
    // Reads the comments of a recording; false (with the reason) for a malformed one.
    bool ReadComment(std::string_view comment, std::string& problem);
    void NoteFocus(std::string_view line);

    Engine::ScriptedInputSource m_script;
    std::optional<uint32_t> m_seed;
    std::optional<int64_t> m_endFrame;
    int32_t m_recordedWidth = 0;
    int32_t m_recordedHeight = 0;
    std::vector<std::pair<int64_t, bool>> m_focusChanges; // by frame
};

} // namespace Squad
