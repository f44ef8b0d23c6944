// What a bucket makes of its stored entry: envelopes from another gzip, the older uncompressed
// layout, entries that do not decode, and the move of the older progress keys.

#include "framework/core/Encoding/Base64.h"
#include "framework/core/SaveData/Buckets/BucketAudio.h"
#include "framework/core/SaveData/Buckets/BucketGameCore.h"
#include "framework/core/SaveData/Buckets/BucketHaptic.h"
#include "platform/core/Log.h"
#include "tests/framework/core/SaveData/SaveTestSupport.h"

#include <fstream>
#include <sstream>

namespace MWCore::SaveData
{
namespace
{

using G = BucketGameplaySubmodule;
using Testing::OpenStore;
using Testing::PayloadOf;
using Testing::Restarted;

// Returns the whole file as bytes. A missing file is reported with EXPECT, because ASSERT cannot
// be used in a function that returns a value; the test then goes on with empty text.
std::string ReadFixture(const std::string& name)
{
    // Binary mode keeps line endings as they are in the file on every platform.
    std::ifstream file(std::string(SQUAD_TEST_DATA_DIR) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(file.good()) << name;
    return text.str();
}

TEST(SaveBucketLoadTest, ReadsAnEnvelopeMadeByPythonsGzipAndBase64)
{
    // Two gzip members with file names and time stamps in their headers; the envelope and the
    // payload were written by Python's json (": " after names, non-ASCII escaped).
    Engine::MemoryPreferences preferences;
    preferences.SetString(G::STORAGE_KEY, ReadFixture("python_envelope.json"));
    Engine::LogCapture log;
    auto store = OpenStore(preferences);

    EXPECT_EQ(log.Count(Engine::LogSeverity::ERROR), 0u);
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "", 0), 1250);
    // The lowest 64-bit value is the hard one to parse: its digits without the sign are one past
    // the largest positive value, so reading them first and negating afterwards would overflow.
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "gems", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 0), 3);
    // 0.25 is exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(store->GetFloat(G::UPGRADE_DECAY, "Speed", 0.0f), 0.25f);
    EXPECT_TRUE(store->GetBool(G::UPGRADE_PURCHASED, "Speed", false));
    EXPECT_EQ(store->GetInt(G::WHILE_AWAY_TIME_STAMP, "", 0), 1700000000);
    // The expected text is spelled as UTF-8 bytes. The last character lies past U+FFFF, so its
    // JSON escape is a surrogate pair that the reader has to join into one four-byte character.
    EXPECT_EQ(store->GetString(G::CURRENT_COSMETIC_ITEM, "INV", std::nullopt),
              "h\xC3\xA9lm\xC3\xABt \xF0\x9F\x98\x80");
    EXPECT_EQ(store->GetList<std::string>(G::UNLOCKED_ITEMS, "INV"),
              (std::vector<std::string>{"a", "b\xC3\xA9", "c/d"}));
}

TEST(SaveBucketLoadTest, LoadsTheOlderUncompressedLayoutAndRewritesItOnlyAfterAChange)
{
    // This entry has no "compressed" member at all, while the haptic one below says false. Both
    // have to be read as plain members, with 0 and 1 standing for the switches.
    const std::string older = R"({"MUSIC_ENABLED":0, "SFX_ENABLED":1})";
    Engine::MemoryPreferences preferences;
    preferences.SetString(BucketAudio::STORAGE_KEY, older);
    preferences.SetString(BucketHaptic::STORAGE_KEY, R"({"compressed":false, "haptic_enabled":0})");
    auto store = OpenStore(preferences);

    // Each fallback is the opposite of the stored value, so a bucket that failed to load would not
    // pass by luck.
    EXPECT_FALSE(store->GetBool(BucketAudio::MUSIC_ENABLED, "", true));
    EXPECT_TRUE(store->GetBool(BucketAudio::SFX_ENABLED, "", false));
    EXPECT_FALSE(store->GetBool(BucketHaptic::HAPTIC_ENABLED, "", true));
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(preferences.GetString(BucketAudio::STORAGE_KEY), older)
        << "unchanged buckets are not rewritten";

    store->SetBool(BucketAudio::MUSIC_ENABLED, "", true);
    ASSERT_TRUE(store->Save());
    // One changed value rewrites the whole bucket in the compressed layout. SFX_ENABLED, which
    // nobody touched since loading, has to be carried over into the new payload.
    EXPECT_EQ(PayloadOf(preferences.GetString(BucketAudio::STORAGE_KEY)),
              R"({"MUSIC_ENABLED":1, "SFX_ENABLED":1})");
}

// Builds an envelope that is sound JSON and sound Base64 around a gzip stream with its end cut
// off, so the failure can only come from decompression.
std::string TruncatedGzipEnvelope()
{
    std::string gzipBytes = *Utils::Compression::GZip(R"({"simple_bank_money":"1250"})");
    // A gzip member ends in eight bytes, a checksum and a length of four bytes each. Dropping five
    // leaves three, so the compressed data is whole but the checksum is not.
    gzipBytes.resize(gzipBytes.size() - 5);
    return R"({"version":"0.0.1.0", "compressed":true, "data":")" + Utils::Base64::Encode(gzipBytes) + "\"}";
}

// Runs each kind of damage through the same course: load, save unchanged, change, save, restart.
// The damaged text has to survive all of it under the .corrupt key, while the bucket itself
// becomes usable again.
TEST(SaveBucketLoadTest, AnEntryThatDoesNotDecodeStartsEmptyAndIsKeptAside)
{
    const std::string good = Testing::EnvelopeOf(R"({"simple_bank_money":"1250"})");
    struct Case
    {
        const char* name;
        std::string entry;
        const char* reason;
    };
    // The rows fail at different steps of decoding: the entry's JSON, its shape, the Base64, the
    // gzip data and the payload. Each reason is a piece of the logged error, so a row also fails
    // when the entry is refused at the wrong step.
    const Case cases[] = {
        {"not JSON", "garbage {", "not valid JSON"},
        {"truncated entry", good.substr(0, good.size() / 2), "not valid JSON"},
        {"truncated gzip inside", TruncatedGzipEnvelope(), "truncated"},
        {"bad Base64", R"({"compressed":true, "data":"H4sI*"})", "Base64"},
        {"payload not an object", Testing::EnvelopeOf("[1, 2]"), "not a JSON object"},
        {"payload not JSON", Testing::EnvelopeOf("{\"simple_bank_money\":"), "not valid JSON"},
        {"entry is an array", R"([{"simple_bank_money":"1250"}])", "array, not an object"},
        {"compressed is not a bool", R"({"compressed":"yes", "data":""})", "not a bool"},
        {"no data", R"({"compressed":true})", "no \"data\""},
        {"data not text", R"({"compressed":true, "data":5})", "not text"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine::MemoryPreferences preferences;
        preferences.SetString(G::STORAGE_KEY, c.entry);
        // A healthy second bucket shows that damage in one entry does not spread to the others.
        preferences.SetString(BucketAudio::STORAGE_KEY, Testing::EnvelopeOf(R"({"MUSIC_ENABLED":0})"));
        preferences.Save();
        // The capture has to exist before the store is opened, because the load errors are logged
        // during opening.
        Engine::LogCapture log;
        auto store = OpenStore(preferences);

        EXPECT_TRUE(
            log.Contains(Engine::LogSeverity::ERROR, "bucket BUCKET_GAMEPLAYSUBMODULE could not be loaded"));
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, c.reason)) << "reason: " << c.reason;
        EXPECT_TRUE(store->GetBucketForKey(G::SIMPLE_BANK_MONEY)->LoadFailed());
        // The fallback -1 differs from both the stored 1250 and a plain zero, so it shows that the
        // bucket really started empty.
        EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "", -1), -1);
        EXPECT_FALSE(store->GetBool(BucketAudio::MUSIC_ENABLED, "", true)) << "other buckets load";

        // Saving with no change leaves the entry and commits its copy.
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(preferences.SavedCopy().at(std::string(G::STORAGE_KEY)),
                  Engine::MemoryPreferences::Value(c.entry));
        // SavedCopy holds what the last successful save committed, so this proves the copy would
        // outlast a restart, not merely that it sits in memory.
        EXPECT_EQ(preferences.SavedCopy().at("BUCKET_GAMEPLAYSUBMODULE.corrupt"),
                  Engine::MemoryPreferences::Value(c.entry));
        // A change replaces the entry; the copy stays.
        store->SetLong(G::SIMPLE_BANK_MONEY, "", 7);
        ASSERT_TRUE(store->Save());
        // Restarting from the committed entries shows that the new value loads and that the copy
        // was not replaced or dropped by the second save.
        auto restartedPreferences = Restarted(preferences);
        auto restarted = OpenStore(*restartedPreferences);
        EXPECT_EQ(restarted->GetLong(G::SIMPLE_BANK_MONEY, "", -1), 7);
        EXPECT_EQ(restartedPreferences->GetString("BUCKET_GAMEPLAYSUBMODULE.corrupt"), c.entry);
    }
}

// The entry under the bucket's key is a number instead of a string. It counts as a failed load,
// and its value is kept as the text "5" so that the copy has one form whatever the original was.
TEST(SaveBucketLoadTest, AnEntryOfAnotherKindIsKeptAsText)
{
    Engine::MemoryPreferences preferences;
    preferences.SetInt(BucketAudio::STORAGE_KEY, 5);
    Engine::LogCapture log;
    auto store = OpenStore(preferences);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "the entry is a number"));
    EXPECT_TRUE(store->GetBucketForKey(BucketAudio::MUSIC_ENABLED)->LoadFailed());
    // No save has run yet: opening the store is enough to put the copy into the live preferences.
    EXPECT_EQ(preferences.GetString("Audio.corrupt"), "5");
}

// Copies are numbered and never replaced: the first damage goes to Audio.corrupt, the second to
// Audio.corrupt.2. Had the repeated opening made a copy of its own, the second damage would have
// landed in .3.
TEST(SaveBucketLoadTest, ALaterDamagedEntryDoesNotOverwriteAnEarlierCopy)
{
    Engine::MemoryPreferences preferences;
    preferences.SetString(BucketAudio::STORAGE_KEY, "first damage");
    Engine::LogCapture log;
    // The returned store is dropped at once, since loading alone makes the copy.
    OpenStore(preferences);
    OpenStore(preferences); // the same damage again: nothing new to keep
    preferences.SetString(BucketAudio::STORAGE_KEY, "second damage");
    OpenStore(preferences);
    EXPECT_EQ(preferences.GetString("Audio.corrupt"), "first damage");
    EXPECT_EQ(preferences.GetString("Audio.corrupt.2"), "second damage");
    EXPECT_FALSE(preferences.HasKey("Audio.corrupt.3"));
}

// Preferences whose saves can be made to fail, as on a full or read-only disk.
class UnreliablePreferences : public Engine::MemoryPreferences
{
public:
    // With the flag set the base class is not reached, so SavedCopy stays at the last successful
    // save, just as a disk would after a failed write.
    bool Save() override { return !m_failSaves && MemoryPreferences::Save(); }
    bool m_failSaves = false;
};

TEST(SaveBucketLoadTest, TheCopyOfADamagedEntryIsSaidToBeKeptOnlyOnceASaveCommitsIt)
{
    UnreliablePreferences preferences;
    preferences.SetString(BucketAudio::STORAGE_KEY, "damage");
    ASSERT_TRUE(preferences.Save());
    Engine::LogCapture log;
    auto store = OpenStore(preferences);
    // Failure is switched on only after the damaged entry has been committed and loaded, so what
    // fails is the save that would commit the copy.
    preferences.m_failSaves = true;
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(preferences.SavedCopy().count("Audio.corrupt"), 0u);
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::WARNING, "is kept under")) << "nothing was committed";

    preferences.m_failSaves = false;
    ASSERT_TRUE(store->Save());
    // The same capture covers both saves, so the check that no warning was logged has to stand
    // before the save that succeeds.
    EXPECT_EQ(preferences.SavedCopy().at("Audio.corrupt"),
              Engine::MemoryPreferences::Value(std::string("damage")));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::WARNING, "bucket Audio is kept under 'Audio.corrupt'"));
}

// Follows the level and stage from either older place to the new game-core keys: first in memory
// on opening, then through a crash before saving, then through the save that makes the move final.
TEST(SaveBucketLoadTest, MovesTheOlderProgressKeysOnceInTheSameSave)
{
    struct Case
    {
        const char* name;
        bool inBucket; // else plain entries of the layout before buckets
    };
    for (const Case& c : {Case{"from the bucket", true}, Case{"from plain entries", false}})
    {
        SCOPED_TRACE(c.name);
        Engine::MemoryPreferences preferences;
        if (c.inBucket)
            preferences.SetString(G::STORAGE_KEY,
                                  R"({"progress_manager_level":3, "progress_manager_stage":2})");
        else
        {
            preferences.SetInt(G::PROGRESS_MANAGER_LEVEL, 3);
            preferences.SetInt(G::PROGRESS_MANAGER_STAGE, 2);
        }
        // Commits the old layout, so that the simulated crash below has something to return to.
        preferences.Save();

        auto store = OpenStore(preferences);
        EXPECT_EQ(store->GetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", 0), 3);
        EXPECT_EQ(store->GetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX, "", 0), 2);
        // The old key is gone from the bucket and from the plain entries as soon as the store is
        // open, though so far only in memory.
        EXPECT_EQ(store->GetInt(G::PROGRESS_MANAGER_LEVEL, "", -1), -1);
        EXPECT_FALSE(preferences.HasKey(G::PROGRESS_MANAGER_LEVEL));

        // Killed before any save: the old keys are still there and move again.
        {
            auto crashedPreferences = Restarted(preferences);
            auto again = OpenStore(*crashedPreferences);
            EXPECT_EQ(again->GetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", 0), 3);
        }

        const int savesBefore = preferences.SaveCount();
        ASSERT_TRUE(store->Save());
        // Exactly one more save: the new indices and the removal of the old keys are committed
        // together. With two saves, a crash between them could lose the progress or leave both
        // sets behind.
        EXPECT_EQ(preferences.SaveCount(), savesBefore + 1);
        const auto& saved = preferences.SavedCopy();
        EXPECT_FALSE(saved.contains(std::string(G::PROGRESS_MANAGER_LEVEL)));
        EXPECT_FALSE(saved.contains(std::string(G::PROGRESS_MANAGER_STAGE)));

        // Once moved, later progress is not overwritten by the old keys.
        store->SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", 9);
        ASSERT_TRUE(store->Save());
        auto restartedPreferences = Restarted(preferences);
        auto restarted = OpenStore(*restartedPreferences);
        EXPECT_EQ(restarted->GetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", 0), 9);
        EXPECT_EQ(restarted->GetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX, "", 0), 2);
    }
}

// With nothing to move, opening must not mark a bucket as changed, or a fresh start would write
// entries for no reason.
TEST(SaveBucketLoadTest, NoOlderProgressChangesNothing)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    for (const std::unique_ptr<BucketBase>& bucket : store->Buckets())
        EXPECT_FALSE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();
}

} // namespace
} // namespace MWCore::SaveData
