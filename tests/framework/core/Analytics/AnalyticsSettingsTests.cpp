/*
 * Loads the analytics settings from a scratch asset folder and checks what the caller gets for the
 * shipped asset, an authored one, and a missing or broken one. The fixture registers the
 * components and moves the asset root before a test loads anything; each test then decides which
 * file, if any, lies under Resources.
 */
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include "framework/core/Analytics/AnalyticsComponents.h"
#include "framework/core/Analytics/AnalyticsSettings.h"
#include "platform/assets/AssetDatabase.h"

#include <filesystem>
#include <fstream>

using namespace MWAnalytics::Analytics;

namespace
{

class AnalyticsSettingsTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        RegisterAnalyticsComponents();
        std::filesystem::create_directories(m_root.Path() / "Resources");
        Engine::AssetDatabase::SetRoot(m_root.Path());
    }
    void TearDown() override
    {
        // The root is shared by the whole process and would otherwise stay on this test's folder
        // for the tests after it.
        Engine::AssetDatabase::SetDefaultRoot();
        TestWorld::TearDown();
    }
    void Write(const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it.
        std::ofstream(m_root.Path() / "Resources/AnalyticsSettings.asset.json") << text;
    }

    Engine::Testing::ScratchDir m_root;
};

// The shipped settings upload nothing: no address is built in.
TEST_F(AnalyticsSettingsTest, TheShippedSettingsHaveNoEndpoint)
{
    std::filesystem::copy_file(std::filesystem::path(SQUAD_ASSET_DIR) /
                                   "Resources/AnalyticsSettings.asset.json",
                               m_root.Path() / "Resources/AnalyticsSettings.asset.json");
    const AnalyticsSettings settings = AnalyticsSettingsAsset::LoadOrDefault();
    EXPECT_EQ(settings.endpoint, "");
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.queueLimit, AnalyticsSettings::DEFAULT_QUEUE_LIMIT);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

// The queue limit of 0 is replaced by the default while the other fields keep their authored
// values: one bad limit does not discard the asset.
TEST_F(AnalyticsSettingsTest, AuthoredValuesAreReadAndBadLimitsReplaced)
{
    Write(R"({ "type": "AnalyticsSettings", "fields": { "endpoint": "https://collect.example.com/v1",
               "enabled": false, "queueLimit": 0, "requestTimeoutMs": 2500 } })");
    const AnalyticsSettings settings = AnalyticsSettingsAsset::LoadOrDefault();
    EXPECT_EQ(settings.endpoint, "https://collect.example.com/v1");
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.queueLimit, AnalyticsSettings::DEFAULT_QUEUE_LIMIT);
    EXPECT_EQ(settings.requestTimeoutMs, 2500);
}

// A missing or broken asset leaves analytics on its defaults (nothing uploaded), with a
// warning rather than an error: the game runs on without analytics.
TEST_F(AnalyticsSettingsTest, AMissingOrBrokenAssetGivesTheDefaults)
{
    // Null stands for no file and has to come first, as nothing removes the file once Write has
    // made it.
    for (const char* text : {static_cast<const char*>(nullptr), "{ not json"})
    {
        if (text)
            Write(text);
        // Keeps the first pass's warning from satisfying the check in the second.
        m_log.Clear();
        const AnalyticsSettings settings = AnalyticsSettingsAsset::LoadOrDefault();
        EXPECT_EQ(settings.endpoint, "");
        EXPECT_TRUE(settings.enabled);
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "the defaults apply"));
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
        World().Reset(); // the resource cache forgets the failed load
        World().SetClock(&m_clock);
    }
}

} // namespace
