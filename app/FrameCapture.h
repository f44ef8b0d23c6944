#pragma once
// `--screenshot-every N DIR`: after every Nth frame of a run, the frame as a numbered PNG in DIR
// (frame-000001.png, frame-000002.png, ...), in order, for a video tool to join. The folder is
// made when missing; a picture that cannot be written stops the capture with an error.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine
{
class Renderer;
}

namespace Squad
{

class FrameCapture
{
public:
    static constexpr const char* FILE_PREFIX = "frame-";

    FrameCapture(Engine::Renderer& renderer, int64_t every, std::filesystem::path folder);

    // Called after each frame with the count of frames run; false once a write has failed.
    bool AfterFrame(int64_t framesRun);
    int64_t Written() const { return m_written; }
    bool Failed() const { return m_failed; }
    // The file of picture number `n` (from 1).
    std::filesystem::path FileOf(int64_t n) const;

private:
    Engine::Renderer& m_renderer;
    int64_t m_every;
    std::filesystem::path m_folder;
    int64_t m_written = 0;
    bool m_failed = false;
    bool m_folderMade = false;
};

} // namespace Squad
