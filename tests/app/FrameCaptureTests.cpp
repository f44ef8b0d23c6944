/*
 * Checks how numbered pictures are named and when they are due, using a renderer that cannot
 * deliver one, so the failure path runs without a graphics device.
 */
#include "app/FrameCapture.h"

#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

TEST(FrameCaptureTest, PicturesAreNumberedInOrderAndAFailedWriteStopsTheCapture)
{
    Engine::Testing::ScratchDir scratch;
    Engine::NullRenderer renderer; // has no pixels: every write fails
    Engine::LogCapture log;
    Squad::FrameCapture capture(renderer, 3, scratch / "frames");
    EXPECT_EQ(capture.FileOf(1), scratch / "frames" / "frame-000001.png");
    EXPECT_EQ(capture.FileOf(12), scratch / "frames" / "frame-000012.png");

    // With an interval of 3, frame 1 is skipped and still counts as success; frames 3 and 6 are
    // due.
    EXPECT_TRUE(capture.AfterFrame(1)) << "not a third frame: nothing to write";
    EXPECT_FALSE(std::filesystem::exists(scratch / "frames"));
    EXPECT_FALSE(capture.AfterFrame(3));
    EXPECT_TRUE(capture.Failed());
    EXPECT_EQ(capture.Written(), 0);
    EXPECT_GE(log.Count(Engine::LogSeverity::ERROR), 1u);
    EXPECT_FALSE(capture.AfterFrame(6)) << "stopped after the failure";
}

} // namespace
