/*
 * Turns the command line into an options record plus an error text, and holds the help text.
 * Parsing walks the arguments once from left to right, taking each option's value from the
 * argument after it, and stops at the first error. Rules that involve several options run after
 * that walk, so the order in which the user typed them doesn't matter. Defaults that depend on
 * other options come last, once the combination is known to be valid. Nothing is printed or opened
 * here; the caller reads the error, which is empty on success, before it uses the options.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <limits>

namespace Squad
{
namespace
{
// Accepts the text only when all of it is one number that fits T. from_chars skips no spaces and
// takes no leading plus, and the end check turns down "12x", where it stops after the 2. A value
// too large for T comes back as an error code, so "4294967296" fails for a uint32_t, as does "-1".
template <class T> bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
} // namespace

// The option names, limits and defaults here are plain text with no link to the parser. A change
// in ParseOptions, such as to the default of 60 or 600 frames, has to be repeated here by hand.
const char* UsageText()
{
    return "Usage: squad [options]\n"
           "       squad saves [--data-dir DIR] [--raw | --get KEY[:SUBKEY] | --set KEY[:SUBKEY] VALUE]\n"
           "       squad ghosts [--data-dir DIR]\n"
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
           "  --self-test     run the game's in-game tests over the main scene with no window,\n"
           "                  one line per test and a summary; the results go to\n"
           "                  MWTools/tmp/MallowUnitTestResults_EDIT.json in the data folder;\n"
           "                  exit 1 when a test fails\n"
           "  --debug-draw    draw colliders (green, triggers yellow), contacts (red) and the\n"
           "                  navigation mesh (a colour per area) over the scene\n"
           "  --show-fps      show the frame rate (the mean of the last 30 frames) in the\n"
           "                  bottom left corner\n"
           "  --capture       play the capture scene instead of the game: the sequence plays\n"
           "                  while the screen is held and slows to a stop when released (a\n"
           "                  run with no window or mouse holds it throughout)\n"
           "  --screenshot-every N DIR\n"
           "                  render off-screen and write every Nth frame to DIR as\n"
           "                  frame-000001.png, frame-000002.png, ... (for a video tool); with\n"
           "                  --frames N (default 600)\n"
           "  --bot           the built-in bot plays (in the window too, to watch it); it\n"
           "                  frees hostages, fills and drives the tank, takes the rewards\n"
           "  --stages N      stop once N stages are completed (N >= 1); one line per stage\n"
           "                  (level, stage, seconds, kills, rescued, coins) and a summary\n"
           "  --record-input F\n"
           "                  write the run's pointers, keys and focus per frame, with the\n"
           "                  seed, to F (the --input format)\n"
           "  --input F       play the input recorded in F, frame by frame, instead of the\n"
           "                  mouse, touch and keys (headless or in the window)\n"
           "  --no-analytics  record and send no analytics\n"
           "  --analytics-endpoint URL\n"
           "                  upload analytics to URL (https, or http to this machine); an\n"
           "                  empty URL keeps records queued on this machine\n"
           "\n"
           "Sub-commands:\n"
           "  saves           inspect or change a player's saved data (squad saves --help)\n"
           "  ghosts          list the recorded ghost runs (stage, time, samples) as JSON\n"
           "\n"
           "Exit status: 0 on success; 1 when the game cannot start or the screenshot or heat map\n"
           "cannot be written, and when a --headless or --screenshot run logged an error (the\n"
           "count and the first error close the output); 2 for a bad command line.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args)
{
    ParsedOptions result;
    // Writes go straight into the result, so options read before an error stay set in what is
    // returned.
    AppOptions& o = result.options;
    size_t i = 0;
    // A sub-command counts only as the first argument. Everything after it is handed over unread,
    // so `saves --raw` never meets the option checks below, while `--bot saves` ends as an unknown
    // option 'saves'.
    if (!args.empty() && (args[0] == "saves" || args[0] == "ghosts"))
    {
        o.tool = args[0];
        o.toolArgs.assign(args.begin() + 1, args.end());
        return result;
    }
    // Steps i onto the value, so that the loop's own increment then moves past it. The next
    // argument is taken whatever it looks like: in `--frames --bot` the value is "--bot", which
    // then fails as a number. At the end of the list it sets the error and returns null. The
    // pointer refers into args, so nothing is copied until an option stores it.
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
        // This reference stays on the flag when value() moves i, so messages built from it still
        // name the flag.
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--frames")
        {
            const std::string* v = value(a);
            int64_t n = 0;
            // A null v means value() has already set the error, so both branches test v and leave
            // that message alone. `--frames 0` parses but fails the lower limit.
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
        else if (a == "--self-test")
            o.selfTest = true;
        else if (a == "--debug-draw")
            o.debugDraw = true;
        else if (a == "--show-fps")
            o.showFps = true;
        else if (a == "--capture")
            o.capture = true;
        else if (a == "--screenshot-every")
        {
            const std::string* n = value(a);
            // The folder is fetched only when the number was there; with neither given, the
            // message from the first call stands.
            const std::string* dir = n ? value(a) : nullptr;
            int64_t every = 0;
            // The number is judged before the folder, so `--screenshot-every x` reports the bad
            // number even though the second fetch has just set an error about a missing value.
            if (n && (!ParseNumber(*n, every) || every < 1))
                result.error = "--screenshot-every needs a whole number of at least 1, got '" + *n + "'";
            else if (n && !dir)
                result.error = "--screenshot-every needs a number and a folder";
            else if (dir && dir->empty())
                result.error = "--screenshot-every needs a folder, got an empty value";
            else if (dir)
            {
                o.screenshotEvery = every;
                o.screenshotDir = *dir;
            }
        }
        else if (a == "--bot")
            o.bot = true;
        else if (a == "--stages")
        {
            const std::string* v = value(a);
            int32_t n = 0;
            if (v && (!ParseNumber(*v, n) || n < 1))
                result.error = "--stages needs a whole number of at least 1, got '" + *v + "'";
            else if (v)
                o.stages = n;
        }
        else if (a == "--record-input" || a == "--input")
        {
            const std::string* v = value(a);
            // Empty marks these options as not given, so an empty value is refused rather than
            // silently ignored.
            if (v && v->empty())
                result.error = a + " needs a file name, got an empty value";
            else if (v)
                (a == "--input" ? o.input : o.recordInput) = *v;
        }
        else if (a == "--analytics-endpoint")
        {
            // An empty value is accepted here, unlike for files and folders: the field is
            // optional, so a given but empty address stays distinct from no option at all.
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
    // From here on each check first tests for an empty error, so the earliest problem found is the
    // one reported.
    if (result.error.empty() && !o.screenshot.empty() && o.headless)
        result.error = "--screenshot renders a picture, so it cannot go with --headless";
    if (result.error.empty() && o.bot && !o.input.empty())
        result.error = "--bot and --input both give the run its input; choose one";
    // Both names are empty by default and would compare equal, hence the test that an input was
    // given at all.
    if (result.error.empty() && !o.input.empty() && o.input == o.recordInput)
        result.error = "--record-input would overwrite the --input file it plays";
    if (result.error.empty() && o.screenshotEvery > 0 && o.headless)
        result.error = "--screenshot-every renders pictures, so it cannot go with --headless";
    // Runs before self-test switches on headless below. Were that done first, `--self-test
    // --screenshot F` would be refused for a --headless the user never typed.
    if (result.error.empty() && o.selfTest &&
        (o.capture || o.bot || !o.input.empty() || !o.screenshot.empty() || o.screenshotEvery > 0))
        result.error = "--self-test runs the in-game tests on their own, with no window; leave out "
                       "--capture, --bot, --input and the screenshots";
    if (result.error.empty() && o.capture && (o.bot || o.stages))
        result.error = "--capture plays the capture scene, which has no stages for --bot or --stages";
    // An unset frame count is what tells a default from a user's choice, so `--frames 5` is kept.
    // With both screenshot options given, this line fills in 60 first and the 600 below no longer
    // applies.
    if (result.error.empty() && !o.screenshot.empty() && !o.frames)
        o.frames = 60;
    if (result.error.empty() && o.screenshotEvery > 0 && !o.frames)
        o.frames = 600;
    // The tests run with no window, as an unattended run: an error they log fails it.
    if (result.error.empty() && o.selfTest)
        o.headless = true;
    return result;
}

} // namespace Squad
