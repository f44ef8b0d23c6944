#include "app/AppOptions.h"

#include <charconv>
#include <limits>

namespace Squad
{
namespace
{
template <class T> bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
} // namespace

const char* UsageText()
{
    return "Usage: squad [options]\n"
           "       squad saves [--data-dir DIR] [--raw | --get KEY[:SUBKEY] | --set KEY[:SUBKEY] VALUE]\n"
           "\n"
           "Plays the squad game: steer the squad with the on-screen joystick, free hostages,\n"
           "survive the waves, drive the tank.\n"
           "\n"
           "Options:\n"
           "  --help          show this text and exit\n"
           "  --headless      run with no window, no GPU and no sound card\n"
           "  --frames N      stop after N frames (N >= 1)\n"
           "  --data-dir DIR  keep saved progress in DIR (default: $XDG_DATA_HOME/squad,\n"
           "                  or ~/.local/share/squad)\n"
           "  --assets DIR    read authored data from DIR instead of the built-in assets folder\n"
           "  --seed N        seed the shared random generator with N (0..4294967295)\n"
           "  --screenshot F  render off-screen (no display needed) and write the last frame to\n"
           "                  the PNG file F; with --frames N (default 60)\n"
           "  --heat-map F    count the presses of the run on a 5 x 10 grid of the screen and\n"
           "                  write the counts at exit to F as Base64 text (one byte per cell,\n"
           "                  rows from the top) and as a picture to F.png\n"
           "  --no-analytics  record and send no analytics\n"
           "  --analytics-endpoint URL\n"
           "                  upload analytics to URL (https, or http to this machine); an\n"
           "                  empty URL keeps records queued on this machine\n"
           "\n"
           "Sub-commands:\n"
           "  saves           inspect or change a player's saved data (squad saves --help)\n"
           "\n"
           "Exit status: 0 on success; 1 when the game cannot start or the screenshot or heat map\n"
           "cannot be written, and when a --headless or --screenshot run logged an error (the\n"
           "count and the first error close the output); 2 for a bad command line.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args)
{
    ParsedOptions result;
    AppOptions& o = result.options;
    size_t i = 0;
    if (!args.empty() && args[0] == "saves")
    {
        o.tool = "saves";
        o.toolArgs.assign(args.begin() + 1, args.end());
        return result;
    }
    auto value = [&](const std::string& flag) -> const std::string*
    {
        if (i + 1 >= args.size())
        {
            result.error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (; i < args.size() && result.error.empty(); ++i)
    {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--frames")
        {
            const std::string* v = value(a);
            int64_t n = 0;
            if (v && (!ParseNumber(*v, n) || n < 1))
                result.error = "--frames needs a whole number of at least 1, got '" + *v + "'";
            else if (v)
                o.frames = n;
        }
        else if (a == "--seed")
        {
            const std::string* v = value(a);
            uint32_t n = 0;
            if (v && !ParseNumber(*v, n))
                result.error = "--seed needs a whole number from 0 to 4294967295, got '" + *v + "'";
            else if (v)
                o.seed = n;
        }
        else if (a == "--screenshot")
        {
            const std::string* v = value(a);
            if (v && v->empty())
                result.error = "--screenshot needs a file name, got an empty value";
            else if (v)
                o.screenshot = *v;
        }
        else if (a == "--heat-map")
        {
            const std::string* v = value(a);
            if (v && v->empty())
                result.error = "--heat-map needs a file name, got an empty value";
            else if (v)
                o.heatMap = *v;
        }
        else if (a == "--no-analytics")
            o.noAnalytics = true;
        else if (a == "--analytics-endpoint")
        {
            if (const std::string* v = value(a))
                o.analyticsEndpoint = *v;
        }
        else if (a == "--data-dir" || a == "--assets")
        {
            const std::string* v = value(a);
            if (v && v->empty())
                result.error = a + " needs a folder, got an empty value";
            else if (v)
                (a == "--data-dir" ? o.dataDir : o.assetsDir) = *v;
        }
        else
            result.error = "unknown option '" + a + "'";
    }
    if (result.error.empty() && !o.screenshot.empty() && o.headless)
        result.error = "--screenshot renders a picture, so it cannot go with --headless";
    if (result.error.empty() && !o.screenshot.empty() && !o.frames)
        o.frames = 60;
    return result;
}

} // namespace Squad
