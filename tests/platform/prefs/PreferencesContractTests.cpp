// The behaviour every Preferences store shares, run against the SQLite store and its in-memory
// twin so the two cannot drift apart.

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Engine
{
namespace
{

// A store type supplies Make(), which the fixture calls once per test; this one has nothing to
// keep on disk.
struct MemoryStore
{
    std::unique_ptr<Preferences> Make() { return std::make_unique<MemoryPreferences>(); }
};

// Owns the folder as well, since the database file needs a place for as long as the test runs.
struct SqliteStore
{
    Testing::ScratchDir dir;
    std::unique_ptr<Preferences> Make() { return SqlitePreferences::Open(dir / "preferences.db"); }
};

template <typename Store> class PreferencesContractTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Make() can give null when the database does not open. A fatal failure in SetUp keeps
        // googletest from running the test body, so the tests use m_prefs without checking it.
        m_prefs = m_store.Make();
        ASSERT_NE(m_prefs, nullptr);
    }

    // Declared before m_prefs and so destroyed after it: the preferences object goes while the
    // store and its folder object still exist.
    Store m_store;
    std::unique_ptr<Preferences> m_prefs;
};

using Stores = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PreferencesContractTest, Stores);

TYPED_TEST(PreferencesContractTest, MissingKeyOrOtherKindGivesTheDefault)
{
    // The fixture is a template, so its members have to be reached through this->.
    Preferences& prefs = *this->m_prefs;
    EXPECT_FALSE(prefs.HasKey("absent"));
    EXPECT_EQ(prefs.GetInt("absent", -7), -7);
    EXPECT_EQ(prefs.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("absent", "fallback"), "fallback");

    prefs.SetInt("i", 42);
    prefs.SetFloat("f", 1.5f);
    prefs.SetString("s", "text");
    EXPECT_TRUE(prefs.HasKey("i") && prefs.HasKey("f") && prefs.HasKey("s"));
    // Kinds are not converted: the 42 stored under "i" reads as the float default 9.0, not as
    // 42.0.
    EXPECT_EQ(prefs.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetInt("f", 3), 3);
    EXPECT_EQ(prefs.GetInt("s", 4), 4);
    EXPECT_EQ(prefs.GetFloat("s", 5.0f), 5.0f);
    // The mismatched reads above must have left the entries as they were.
    EXPECT_EQ(prefs.GetInt("i"), 42);
    EXPECT_EQ(prefs.GetFloat("f"), 1.5f);
    EXPECT_EQ(prefs.GetString("s"), "text");
}

TYPED_TEST(PreferencesContractTest, SettingAnotherKindReplacesTheEntry)
{
    Preferences& prefs = *this->m_prefs;
    prefs.SetInt("k", 1);
    prefs.SetString("k", "now a string");
    // The old kind gives the default -1, not the earlier 1: a key has one entry, whatever its
    // kind.
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "now a string");
    prefs.SetFloat("k", 0.25f);
    EXPECT_EQ(prefs.GetString("k", "gone"), "gone");
    EXPECT_EQ(prefs.GetFloat("k"), 0.25f);
}

TYPED_TEST(PreferencesContractTest, DeleteKeyAndDeleteAll)
{
    Preferences& prefs = *this->m_prefs;
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
    // Deleting a key that was never set is allowed and must leave "b" alone.
    prefs.DeleteKey("never-there");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 2);

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    // The store stays usable after being emptied, without a reopen.
    prefs.SetInt("c", 3);
    EXPECT_EQ(prefs.GetInt("c"), 3);
    EXPECT_TRUE(prefs.Save());
}

TYPED_TEST(PreferencesContractTest, NanIsRefusedAndInfinityKept)
{
    Preferences& prefs = *this->m_prefs;
    LogCapture log;
    prefs.SetFloat("speed", 3.0f);
    // Refused, so the 3.0 set before stays; for a key with no entry, as on the next line, none is
    // created.
    prefs.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("fresh", std::nanf(""));
    EXPECT_EQ(prefs.GetFloat("speed"), 3.0f);
    EXPECT_FALSE(prefs.HasKey("fresh"));
    EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "'speed'"));
    EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "'fresh'"));

    prefs.SetFloat("far", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("far"), -std::numeric_limits<float>::infinity());
}

} // namespace
} // namespace Engine
