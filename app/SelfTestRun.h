#pragma once
// `squad --self-test`: the game's in-game tests, run one after another over the loaded main
// scene a frame at a time, one line per test and a summary on `out`, the results file written
// under the data folder.

#include <cstdint>
#include <cstdio>
#include <functional>

namespace Squad
{

class SelfTestRun
{
public:
    // However the tests behave, a run ends after this many frames.
    static constexpr int64_t MAX_FRAMES = 100000;

    // `runFrame` runs one frame. True when every test passed and the results were written.
    static bool Run(const std::function<void()>& runFrame, std::FILE* out);
};

} // namespace Squad
