/*
 * Saves every Nth frame as a numbered picture, creating the folder at the first one due and giving
 * up for good after a failure.
 */
#include "app/FrameCapture.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

#include <cstdio>
#include <system_error>

namespace Squad
{

// An interval below 1 becomes 1, as AfterFrame divides by it.
FrameCapture::FrameCapture(Engine::Renderer& renderer, int64_t every, std::filesystem::path folder)
    : m_renderer(renderer), m_every(every < 1 ? 1 : every), m_folder(std::move(folder))
{
}

std::filesystem::path FrameCapture::FileOf(int64_t n) const
{
    char name[32];
    // Pads to six digits; larger numbers grow longer and still fit the buffer.
    std::snprintf(name, sizeof name, "%s%06lld.png", FILE_PREFIX, static_cast<long long>(n));
    return m_folder / name;
}

bool FrameCapture::AfterFrame(int64_t framesRun)
{
    if (m_failed)
        return false;
    if (framesRun % m_every != 0)
        return true;
    if (!m_folderMade)
    {
        std::error_code ec;
        std::filesystem::create_directories(m_folder, ec);
        if (ec)
        {
            Engine::Log::Error("Cannot make the frame folder " + m_folder.string() + ": " + ec.message());
            m_failed = true;
            return false;
        }
        m_folderMade = true;
    }
    // SaveScreenshotPng logs the failure, naming the file.
    if (!m_renderer.SaveScreenshotPng(FileOf(m_written + 1).string()))
    {
        m_failed = true;
        return false;
    }
    // Counted only after a successful save, so numbers have no gaps: with N = 5, frames 5 and 10
    // become pictures 1 and 2.
    ++m_written;
    return true;
}

} // namespace Squad
