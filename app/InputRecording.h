#pragma once
// `--record-input FILE`: writes the input a run hands to the game, frame by frame, as an input
// script (the format of Engine::ScriptedInputSource, which `--input` plays back). It stands
// between the input system and the run's real source (the window, or the bot): every event that
// source hands over is passed on unchanged and written as one line with its frame number.
//
// The file starts with comments that the script reader skips and the replay reads:
//
//   # squad input recording
//   # seed 1234
//   # screen 540 960
//
// and ends, when the run ends normally, with "# end <frame>" (the run's last frame). A line is
// written as soon as its frame is over, so a run that crashes still leaves its input up to the
// crash. Positions are written with enough digits to read back the same float.

#include "platform/input/InputSource.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Squad
{

class InputRecording final : public Engine::InputSource
{
public:
    static constexpr const char* HEADER = "# squad input recording";

    // Opens `file` for writing and writes the header; null with `error` set when it cannot.
    // `source` (may be null: a run with no input) must outlive the recording.
    static std::unique_ptr<InputRecording> Create(const std::string& file, Engine::InputSource* source,
                                                  uint32_t seed, int32_t screenWidth, int32_t screenHeight,
                                                  std::string& error);
    ~InputRecording() override;
    InputRecording(const InputRecording&) = delete;
    InputRecording& operator=(const InputRecording&) = delete;

    void Poll(int64_t frame, std::vector<Engine::InputEvent>& out) override;
    // Notes a comment line (a stage starting, say) for whoever reads the file.
    void Comment(const std::string& text);
    // Writes the last frame and closes the file; false when a write failed along the way.
    bool Finish(int64_t lastFrame);

    // One event as a script line, without the newline ("12 down 1 270 480").
    static std::string FormatEvent(int64_t frame, const Engine::InputEvent& event);

    size_t EventCount() const { return m_events; }

private:
    InputRecording(std::FILE* file, Engine::InputSource* source);

    std::FILE* m_file;
    Engine::InputSource* m_source;
    size_t m_events = 0;
    bool m_failed = false;
};

} // namespace Squad
