#pragma once
// The command line of `squad`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Squad
{

struct AppOptions
{
    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames; // stop after this many frames
    std::string dataDir;           // empty: the XDG location
    std::string assetsDir;         // empty: the assets the program was built with
    std::optional<uint32_t> seed;  // the shared random generator's seed
    std::string screenshot;        // render off-screen and write this PNG after the last frame
    std::string heatMap;           // record presses; write their counts here at exit
    bool selfTest = false;         // run the in-game tests and exit
    bool debugDraw = false;        // draw colliders, contacts and the navigation mesh
    bool showFps = false;          // show the frame rate in a corner
    bool capture = false;          // play the capture scene instead of the game
    int64_t screenshotEvery = 0;   // with screenshotDir: write every Nth frame there
    std::string screenshotDir;
    bool bot = false;                             // the built-in bot plays
    std::optional<int32_t> stages;                // stop once this many stages are completed
    std::string recordInput;                      // write the run's input here
    std::string input;                            // play the input recorded in this file
    bool noAnalytics = false;                     // record and send no analytics
    std::optional<std::string> analyticsEndpoint; // replaces the authored upload address
    std::string tool;                             // a sub-command such as "saves"
    std::vector<std::string> toolArgs;
};

struct ParsedOptions
{
    AppOptions options;
    std::string error; // empty when the command line is good
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

} // namespace Squad
