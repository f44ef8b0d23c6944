#include "app/AppOptions.h"

#include <gtest/gtest.h>

using Squad::ParseOptions;

TEST(AppOptionsTest, GoodCommandLines)
{
    auto r = ParseOptions(
        {"--headless", "--frames", "600", "--data-dir", "/tmp/d", "--seed", "7", "--assets", "a"});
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
    EXPECT_EQ(ParseOptions({"--analytics-endpoint", ""}).options.analyticsEndpoint, "")
        << "empty: keep records";

    auto saves = ParseOptions({"saves", "--get", "coins"});
    EXPECT_EQ(saves.options.tool, "saves");
    EXPECT_EQ(saves.options.toolArgs, (std::vector<std::string>{"--get", "coins"}));
}

TEST(AppOptionsTest, BadCommandLinesNameTheProblem)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* fragment;
    };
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
    };
    for (const Case& c : cases)
    {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << r.error;
    }
}
