/*
 * Follows the ghost on/off setting through a change, a save and a reload. The first set of
 * services lives in an inner scope and the second is built over the same preferences, so the last
 * read shows what was stored.
 */
#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "game/Ghosts/BucketGhosts.h"
#include "game/Ghosts/GhostLeaderSettings.h"

#include <vector>

namespace
{
class GhostLeaderSettingsTest : public Squad::Testing::TestWorld
{
};

// Keeps the announced values in order, so a repeated announcement shows up as an extra entry.
struct GhostSwitchListener
{
    void OnChanged(bool enabled) { seen.push_back(enabled); }
    std::vector<bool> seen;
};

TEST_F(GhostLeaderSettingsTest, IsOnByDefaultAndKeepsAChangeInTheSaveStore)
{
    {
        Squad::Testing::CoreServices services(m_prefs);
        GhostSwitchListener listener;
        GhostLeaderSettings::Changed.Subscribe(&listener, &GhostSwitchListener::OnChanged);
        EXPECT_TRUE(GhostLeaderSettings::Enabled());
        EXPECT_NE(services.Store().FindBucketByStorageKey(BucketGhosts::STORAGE_KEY), nullptr)
            << "the bucket joins a store whose project list lacks it";
        GhostLeaderSettings::SetEnabled(false);
        // Setting the same value again must not be announced.
        GhostLeaderSettings::SetEnabled(false);
        EXPECT_FALSE(GhostLeaderSettings::Enabled());
        EXPECT_EQ(listener.seen, (std::vector<bool>{false})) << "announced once, when it changed";
        // The listener is a local subscribed by address, so it has to leave Changed before this
        // scope ends.
        GhostLeaderSettings::Changed.Unsubscribe(&listener, &GhostSwitchListener::OnChanged);
    }
    // Saved at once: a new store over the same preferences reads it back.
    World().Reset();
    Squad::Testing::CoreServices again(m_prefs);
    EXPECT_FALSE(GhostLeaderSettings::Enabled());
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::WARNING), 0u);
}
} // namespace
