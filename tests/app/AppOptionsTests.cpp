/*
 * Checks the command-line parser without starting the game: argument lists go straight into
 * ParseOptions, which hands back the options together with an error text. Good lines must leave
 * the error empty and fill the right fields; bad ones must give an error that names the problem.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

using Squad::ParseOptions;

TEST(AppOptionsTest, GoodCommandLines)
{
    auto r = ParseOptions(
        {"--headless", "--frames", "600", "--data-dir", "/tmp/d", "--seed", "7", "--assets", "a"});
    // A parse error makes the options meaningless, so the test stops here rather than reporting
    // every field.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.assetsDir, "a");
    EXPECT_FALSE(r.options.noAnalytics);
    EXPECT_EQ(r.options.analyticsEndpoint, std::nullopt) << "the authored endpoint";

    auto analytics = ParseOptions({"--no-analytics", "--analytics-endpoint", "https://example.test/e"});
    ASSERT_EQ(analytics.error, "");
    EXPECT_TRUE(analytics.options.noAnalytics);
    EXPECT_EQ(analytics.options.analyticsEndpoint, "https://example.test/e");
    // An empty endpoint is a value of its own, unlike an empty --data-dir or --input, so "" and
    // nullopt (option not given) must stay distinct.
    EXPECT_EQ(ParseOptions({"--analytics-endpoint", ""}).options.analyticsEndpoint, "")
        << "empty: keep records";

    auto bot = ParseOptions({"--headless", "--bot", "--stages", "12", "--record-input", "run.txt"});
    ASSERT_EQ(bot.error, "");
    EXPECT_TRUE(bot.options.bot);
    EXPECT_EQ(bot.options.stages, 12);
    EXPECT_EQ(bot.options.recordInput, "run.txt");
    EXPECT_EQ(ParseOptions({"--input", "run.txt"}).options.input, "run.txt");
    EXPECT_TRUE(ParseOptions({"--show-fps"}).options.showFps);
    EXPECT_FALSE(ParseOptions({}).options.showFps);
    EXPECT_EQ(ParseOptions({}).options.stages, std::nullopt) << "no limit";
    // The trailing spaces pin the whole word: "--input F " would not match a usage text that says
    // "--input FILE".
    for (const char* option : {"--bot ", "--stages N", "--record-input F", "--input F "})
        EXPECT_NE(std::string(Squad::UsageText()).find(option), std::string::npos) << option;

    auto selfTest = ParseOptions({"--self-test", "--data-dir", "/tmp/d"});
    ASSERT_EQ(selfTest.error, "");
    EXPECT_TRUE(selfTest.options.selfTest);
    EXPECT_TRUE(selfTest.options.headless) << "the tests run with no window";
    // --screenshot-every takes two values, the interval and the folder. No --frames is given, so
    // the 600 checked below comes from --capture.
    auto capture = ParseOptions({"--capture", "--debug-draw", "--screenshot-every", "5", "/tmp/frames"});
    ASSERT_EQ(capture.error, "");
    EXPECT_TRUE(capture.options.capture);
    EXPECT_TRUE(capture.options.debugDraw);
    EXPECT_EQ(capture.options.screenshotEvery, 5);
    EXPECT_EQ(capture.options.screenshotDir, "/tmp/frames");
    EXPECT_EQ(capture.options.frames, 600) << "the default length of a frame capture";

    // A first word without dashes picks a tool, and what follows is passed on untouched: --get is
    // not rejected as an unknown option.
    auto saves = ParseOptions({"saves", "--get", "coins"});
    EXPECT_EQ(saves.options.tool, "saves");
    EXPECT_EQ(saves.options.toolArgs, (std::vector<std::string>{"--get", "coins"}));
}

TEST(AppOptionsTest, BadCommandLinesNameTheProblem)
{
    // Only a fragment of the message is compared, so the wording around it can change freely.
    struct Case
    {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The number rows sit on the edges: 4294967296 is 2^32, one more than 32 unsigned bits hold,
    // and "5x" would pass as 5 if parsing stopped at the first non-digit. The later rows mostly
    // combine options that are accepted alone but clash together.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "5x"}, "'5x'"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--data-dir", ""}, "empty"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--analytics-endpoint"}, "--analytics-endpoint needs a value"},
        {{"--stages", "0"}, "--stages needs a whole number of at least 1, got '0'"},
        {{"--stages"}, "--stages needs a value"},
        {{"--input", ""}, "--input needs a file name"},
        {{"--record-input", ""}, "--record-input needs a file name"},
        {{"--bot", "--input", "run.txt"}, "--bot and --input both give the run its input"},
        {{"--input", "run.txt", "--record-input", "run.txt"}, "would overwrite the --input file"},
        {{"--screenshot-every", "0", "d"}, "--screenshot-every needs a whole number of at least 1, got '0'"},
        {{"--screenshot-every", "3"}, "--screenshot-every needs a number and a folder"},
        {{"--screenshot-every", "3", ""}, "--screenshot-every needs a folder"},
        {{"--headless", "--screenshot-every", "3", "d"}, "cannot go with --headless"},
        {{"--self-test", "--capture"}, "--self-test runs the in-game tests on their own"},
        {{"--self-test", "--screenshot", "a.png"}, "--self-test runs the in-game tests on their own"},
        {{"--capture", "--bot"}, "--capture plays the capture scene"},
    };
    for (const Case& c : cases)
    {
        // A line that parses without error fails too, since no fragment is found in an empty text.
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << r.error;
    }
}
