/*
 * Routes typed reads and writes from a registered key to the bucket that owns it, and passes the
 * buckets to the preferences store on save. Initialisation comes first and has a fixed order:
 * create the buckets, register their keys, load, then migrate. Reads pass through BucketForRead
 * and writes through BucketForWrite, which turn away unregistered keys and full keys owned by a
 * longer key. Lists and dictionaries travel as text, and an old text that does not decode is
 * copied aside before it is replaced. m_buckets owns the buckets, while the registry and the
 * storage-key map only point at them.
 */
#include "framework/core/SaveData/SaveDataManager.h"

#include "framework/core/SaveData/Buckets/BucketAnalytics.h"
#include "framework/core/SaveData/Buckets/BucketAnalyticsProviderLocalStorage.h"
#include "framework/core/SaveData/Buckets/BucketAttribution.h"
#include "framework/core/SaveData/Buckets/BucketAudio.h"
#include "framework/core/SaveData/Buckets/BucketCore.h"
#include "framework/core/SaveData/Buckets/BucketDebug.h"
#include "framework/core/SaveData/Buckets/BucketDevice.h"
#include "framework/core/SaveData/Buckets/BucketGameCore.h"
#include "framework/core/SaveData/Buckets/BucketHaptic.h"
#include "framework/core/SaveData/Buckets/BucketUseStats.h"
#include "framework/core/SaveData/PreferenceEntry.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

#include <cmath>
#include <limits>

namespace MWCore::SaveData
{

using Utils::JsonArray;
using Utils::JsonValue;

namespace
{
// Formats a key for log lines: "simple_bank_money" with "gems" becomes 'simple_bank_money'
// (sub-key 'gems'), which keeps the two parts apart although the stored key joins them.
std::string Quoted(std::string_view key, std::string_view subKey)
{
    std::string text(1, '\'');
    text += key;
    text += '\'';
    if (!subKey.empty())
    {
        text += " (sub-key '";
        text += subKey;
        text += "')";
    }
    return text;
}

// Only logs. The calling getter returns the default itself, and the stored value is left as it is.
void ReportWrongKind(std::string_view key, std::string_view subKey, const JsonValue& stored,
                     const char* wanted)
{
    Engine::Log::Error("save data: " + Quoted(key, subKey) + " holds a " +
                       Utils::JsonKindName(stored.Kind()) + ", not a " + wanted + "; reading the default");
}
} // namespace

// Keeps a reference, so the preferences store must outlive this object.
SaveDataManager::SaveDataManager(Engine::Preferences& preferences) : m_preferences(preferences) {}

SaveDataManager::~SaveDataManager() = default;

void SaveDataManager::Initialise(IDelegate* del)
{
    if (m_initialised)
    {
        Engine::Log::Error("save data: the store is already initialised");
        return;
    }
    CreateBuckets(del);
    LoadBuckets();
    // Comes after the load because each bucket is given the whole manager and may touch values
    // held by other buckets.
    RunMigrations();
}

void SaveDataManager::InitialiseForInspection(IDelegate* del)
{
    if (m_initialised)
    {
        Engine::Log::Error("save data: the store is already initialised");
        return;
    }
    CreateBuckets(del);
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
        bucket->LoadFromDisk(m_preferences, false);
}

void SaveDataManager::CreateBuckets(IDelegate* del)
{
    m_delegate = del;
    // With false as the second argument the first bucket for a storage key wins. A project bucket
    // that reuses a core storage key is therefore discarded.
    AddBucket(std::make_unique<BucketDevice>(), false);
    AddBucket(std::make_unique<BucketUseStats>(), false);
    AddBucket(std::make_unique<BucketDebug>(), false);
    AddBucket(std::make_unique<BucketGameCore>(), false);
    AddBucket(std::make_unique<BucketCore>(), false);
    AddBucket(std::make_unique<BucketAudio>(), false);
    AddBucket(std::make_unique<BucketHaptic>(), false);
    AddBucket(std::make_unique<BucketAnalyticsProviderLocalStorage>(), false);
    AddBucket(std::make_unique<BucketAnalytics>(), false);
    AddBucket(std::make_unique<BucketAttribution>(), false);
    if (m_delegate)
    {
        std::vector<std::unique_ptr<BucketBase>> projectBuckets;
        m_delegate->CreateProjectBuckets(projectBuckets);
        for (std::unique_ptr<BucketBase>& bucket : projectBuckets)
            AddBucket(std::move(bucket), false);
    }
    // Keys are registered in one pass once all the buckets exist. m_initialised must still be
    // false until then, or AddBucket would register and load each bucket itself and this loop
    // would register its keys a second time.
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
        bucket->AddKeys(m_keyBucketDict);
    m_initialised = true;
}

void SaveDataManager::LoadBuckets()
{
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
        bucket->LoadFromDisk(m_preferences);
}

void SaveDataManager::RunMigrations()
{
    // All transfers finish before the first removal. In a single loop, one bucket could remove an
    // old key that a later bucket still has to transfer.
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
        bucket->TransferAnyKeysToAnotherBucket(*this);
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
        bucket->RemoveAnyOldKeys(*this);
}

std::string SaveDataManager::FullKey(std::string_view key, std::string_view subKey)
{
    std::string fullKey(key);
    fullKey += subKey;
    return fullKey;
}

// Reuses one buffer to spare an allocation per lookup. Without a sub-key the result is a view of
// the caller's own key and the buffer is not touched. Never pass a view of the buffer back in as
// the sub-key, because the assign overwrites it first.
std::string_view SaveDataManager::ComposeKey(std::string_view key, std::string_view subKey) const
{
    if (subKey.empty())
        return key;
    m_fullKeyBuffer.assign(key);
    m_fullKeyBuffer += subKey;
    return m_fullKeyBuffer;
}

BucketBase* SaveDataManager::GetBucketForKey(std::string_view key) const
{
    const SaveKeyRegistry::Entry* entry = m_keyBucketDict.Find(key);
    return entry ? entry->bucket : nullptr;
}

const SaveKeyDefinition* SaveDataManager::FindKeyDefinition(std::string_view key) const
{
    const SaveKeyRegistry::Entry* entry = m_keyBucketDict.Find(key);
    return entry ? &entry->definition : nullptr;
}

BucketBase* SaveDataManager::FindBucketByStorageKey(std::string_view storageKey) const
{
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    auto it = m_storageKeyBucketDict.find(storageKey);
    return it == m_storageKeyBucketDict.end() ? nullptr : it->second;
}

bool SaveDataManager::OwnsFullKey(std::string_view key, std::string_view subKey, Access access) const
{
    // A bare key cannot run into a longer key, so it needs no check.
    if (subKey.empty())
        return true;
    const std::string_view fullKey = ComposeKey(key, subKey);
    // The longer key need not match in full. "stats_session_count" with "_this_version_2" starts
    // with the registered "stats_session_count_this_version", so that key owns it and the access
    // is refused.
    const SaveKeyRegistry::Entry* owner = m_keyBucketDict.FindLongerOwner(key, fullKey);
    if (!owner)
        return true;
    // Reads may come every frame: each refused one is reported once.
    if (access == Access::READ && !m_reportedForeignReads.insert(std::string(fullKey)).second)
        return false;
    const char* outcome = access == Access::READ    ? "the read gives the default"
                          : access == Access::WRITE ? "the write is refused"
                                                    : "the delete is refused";
    Engine::Log::Error("save data: " + Quoted(key, subKey) + " is the full key '" + std::string(fullKey) +
                       "', which belongs to the registered key '" + std::string(owner->definition.key) +
                       "'; " + outcome);
    return false;
}

// An unregistered key gives null without a log line, whereas BucketForWrite warns about it.
BucketBase* SaveDataManager::BucketForRead(std::string_view key, std::string_view subKey) const
{
    BucketBase* bucket = GetBucketForKey(key);
    return bucket && OwnsFullKey(key, subKey, Access::READ) ? bucket : nullptr;
}

const JsonValue* SaveDataManager::FindStored(const BucketBase& bucket, std::string_view key,
                                             std::string_view subKey) const
{
    return bucket.FindValue(ComposeKey(key, subKey));
}

// Merges "no bucket" and "no value" into null. GetInt, GetFloat and GetString use the other
// overload because they must tell the two apart: only a registered key may fall back to a plain
// preferences entry.
const JsonValue* SaveDataManager::FindStored(std::string_view key, std::string_view subKey) const
{
    const BucketBase* bucket = BucketForRead(key, subKey);
    return bucket ? FindStored(*bucket, key, subKey) : nullptr;
}

int32_t SaveDataManager::GetInt(std::string_view key, std::string_view subKey, int32_t defaultValue) const
{
    const BucketBase* bucket = BucketForRead(key, subKey);
    if (!bucket)
        return defaultValue;
    // A stored value decides the result even when it is unusable: it then gives the default, and
    // the plain entry is not consulted.
    if (const JsonValue* stored = FindStored(*bucket, key, subKey))
    {
        // -2147483648 has 11 characters and reads back as a 64-bit integer: take any integer
        // that fits.
        std::optional<int64_t> value = stored->IntegerValue();
        // The range test must come before the cast. 3000000000 fits 64 bits but exceeds
        // 2147483647, so it is reported and the default returned instead of a changed number.
        if (value && *value >= std::numeric_limits<int32_t>::min() &&
            *value <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(*value);
        ReportWrongKind(key, subKey, *stored, "32-bit integer");
        return defaultValue;
    }
    // The layout before buckets kept plain int entries under the key itself.
    return m_preferences.GetInt(key, defaultValue);
}

int64_t SaveDataManager::GetLong(std::string_view key, std::string_view subKey, int64_t defaultValue) const
{
    // No plain preferences entry is tried here, unlike in GetInt, so an unregistered, refused or
    // absent key gives the default straight away.
    const JsonValue* stored = FindStored(key, subKey);
    if (!stored)
        return defaultValue;
    if (const std::string* text = stored->AsString())
    {
        if (std::optional<int64_t> value = SaveRecordText::ParseLong(*text))
            return *value;
        Engine::Log::Error("save data: " + Quoted(key, subKey) + " holds \"" + *text +
                           "\", not a 64-bit integer; reading the default");
        return defaultValue;
    }
    // Older data or a server copy may hold the long as a JSON number.
    if (std::optional<int64_t> value = stored->IntegerValue())
        return *value;
    // Reached by a value that is neither text nor an integer; it gives the default without a log
    // line.
    return defaultValue;
}

float SaveDataManager::GetFloat(std::string_view key, std::string_view subKey, float defaultValue) const
{
    const BucketBase* bucket = BucketForRead(key, subKey);
    if (!bucket)
        return defaultValue;
    if (const JsonValue* stored = FindStored(*bucket, key, subKey))
    {
        std::optional<double> value = stored->NumberValue();
        // Tests the value after the cast, because a finite double can be too large for a float:
        // 1e300 becomes infinity and is rejected.
        if (value && std::isfinite(static_cast<float>(*value)))
            return static_cast<float>(*value);
        ReportWrongKind(key, subKey, *stored, "float");
        return defaultValue;
    }
    return m_preferences.GetFloat(key, defaultValue);
}

bool SaveDataManager::GetBool(std::string_view key, std::string_view subKey, bool defaultValue) const
{
    // Only exactly 1 counts as true. A stored 2 reads as false even when the default is true,
    // while a value of the wrong kind gives the default.
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

std::optional<std::string> SaveDataManager::GetString(std::string_view key, std::string_view subKey,
                                                      std::optional<std::string_view> defaultValue) const
{
    const auto fallback = [&]() -> std::optional<std::string>
    {
        if (defaultValue)
            return std::string(*defaultValue);
        return std::nullopt;
    };
    const BucketBase* bucket = BucketForRead(key, subKey);
    if (!bucket)
        return fallback();
    if (const JsonValue* stored = FindStored(*bucket, key, subKey))
    {
        if (const std::string* text = stored->AsString())
            return *text;
        // A stored null is a real value, so it wins over both the caller's default and any plain
        // entry.
        if (stored->IsNull())
            return std::nullopt;
        ReportWrongKind(key, subKey, *stored, "string");
        return fallback();
    }
    // ReadString gives nullopt for an int or float entry, so such an entry leads to the fallback
    // instead of an odd text.
    if (std::optional<std::string> legacy = PreferenceEntry::ReadString(m_preferences, key))
        return legacy;
    return fallback();
}

BucketBase* SaveDataManager::BucketForWrite(std::string_view key, std::string_view subKey) const
{
    BucketBase* bucket = GetBucketForKey(key);
    if (!bucket)
    {
        if (m_reportedUnregisteredKeys.insert(std::string(key)).second)
            Engine::Log::Warning("save data: no bucket registers '" + std::string(key) +
                                 "'; writes to it are dropped");
        return nullptr;
    }
    return OwnsFullKey(key, subKey, Access::WRITE) ? bucket : nullptr;
}

// The common end of the scalar setters. Lists and dictionaries go through StoreRecordText instead,
// which has to look at the old text before replacing it.
void SaveDataManager::Store(std::string_view key, std::string_view subKey, JsonValue value)
{
    if (BucketBase* bucket = BucketForWrite(key, subKey))
        bucket->SetValue(ComposeKey(key, subKey), std::move(value));
}

void SaveDataManager::SetInt(std::string_view key, std::string_view subKey, int32_t value)
{
    Store(key, subKey, JsonValue(value));
}

void SaveDataManager::SetLong(std::string_view key, std::string_view subKey, int64_t value)
{
    // Text keeps every digit. A JSON reader that holds numbers as doubles could not tell
    // 9007199254740993 from 9007199254740992.
    Store(key, subKey, JsonValue(SaveRecordText::WriteLong(value)));
}

void SaveDataManager::SetFloat(std::string_view key, std::string_view subKey, float value)
{
    // JSON has no notation for NaN or infinity, so such a value is stopped before it reaches a
    // bucket.
    if (!std::isfinite(value))
    {
        Engine::Log::Error("save data: refused a non-finite float for " + Quoted(key, subKey) +
                           "; the old value stays");
        return;
    }
    Store(key, subKey, JsonValue(value));
}

void SaveDataManager::SetBool(std::string_view key, std::string_view subKey, bool value)
{
    // Stored as an integer because GetBool reads through GetInt.
    Store(key, subKey, JsonValue(value ? 1 : 0));
}

void SaveDataManager::SetString(std::string_view key, std::string_view subKey,
                                std::optional<std::string_view> value)
{
    // A missing value is stored as JSON null and does not delete the key, so GetString later
    // returns null and not its default.
    Store(key, subKey, value ? JsonValue(*value) : JsonValue());
}

// Absent and empty text both mean an empty list. nullopt is kept for a stored value that is
// present but unreadable, which is what lets TryGetList warn its caller against overwriting it.
std::optional<JsonArray> SaveDataManager::ReadStoredList(std::string_view key, std::string_view subKey) const
{
    const JsonValue* stored = FindStored(key, subKey);
    if (!stored)
        return JsonArray();
    const std::string* text = stored->AsString();
    if (!text)
    {
        ReportBadRecord(key, subKey,
                        std::string("it is a ") + Utils::JsonKindName(stored->Kind()) + ", not text");
        return std::nullopt;
    }
    if (text->empty())
        return JsonArray();
    std::string error;
    std::optional<JsonArray> elements = SaveRecordText::ReadList(*text, &error);
    if (!elements)
        ReportBadRecord(key, subKey, error);
    return elements;
}

// Here absent, empty and unreadable all give nullopt, and GetDictionary turns each into an empty
// map. Only the unreadable case is logged.
std::optional<SaveRecordText::Dictionary> SaveDataManager::ReadStoredDictionary(std::string_view key,
                                                                                std::string_view subKey) const
{
    const JsonValue* stored = FindStored(key, subKey);
    if (!stored)
        return std::nullopt;
    const std::string* text = stored->AsString();
    if (!text)
    {
        ReportBadRecord(key, subKey,
                        std::string("it is a ") + Utils::JsonKindName(stored->Kind()) + ", not text");
        return std::nullopt;
    }
    if (text->empty())
        return std::nullopt;
    std::string error;
    std::optional<SaveRecordText::Dictionary> record = SaveRecordText::ReadDictionary(*text, &error);
    if (!record)
        ReportBadRecord(key, subKey, error);
    return record;
}

void SaveDataManager::ReportBadRecord(std::string_view key, std::string_view subKey,
                                      std::string_view reason) const
{
    Engine::Log::Error("save data: the stored record of " + Quoted(key, subKey) + " does not decode (" +
                       std::string(reason) + ")");
}

void SaveDataManager::StoreRecordText(std::string_view key, std::string_view subKey,
                                      std::optional<std::string> text, RecordKind kind)
{
    BucketBase* bucket = BucketForWrite(key, subKey);
    if (!bucket)
        return;
    // An owned string and not ComposeKey's view, since the key is needed across several later
    // calls and the shared buffer may be reused at any time.
    const std::string fullKey = FullKey(key, subKey);
    // No text means the new record could not be encoded. Leaving here, before the old value is
    // examined, keeps both it and any earlier copy unchanged.
    if (!text)
    {
        Engine::Log::Error("save data: the record for " + Quoted(key, subKey) +
                           " cannot be written; the old value stays");
        return;
    }
    // A stored text that does not decode may be the only copy of the player's items: keep it.
    const JsonValue* stored = bucket->FindValue(fullKey);
    const std::string* storedText = stored ? stored->AsString() : nullptr;
    // An empty text holds nothing worth keeping, and a value that is not text is replaced without
    // a copy.
    if (storedText && !storedText->empty())
    {
        std::string error;
        // The old text is tested with the reader for the kind now being written, so a text that
        // only the other reader accepts also counts as undecodable and is copied aside.
        const bool decodes = kind == RecordKind::LIST
                                 ? SaveRecordText::ReadList(*storedText, &error).has_value()
                                 : SaveRecordText::ReadDictionary(*storedText, &error).has_value();
        if (!decodes)
        {
            const std::string backupKey = fullKey + std::string(BucketBase::BACKUP_SUFFIX);
            Engine::Log::Warning("save data: the undecodable record of " + Quoted(key, subKey) +
                                 " is copied to '" + backupKey +
                                 "' before it is replaced; the copy is kept once the store is saved");
            // storedText points into the bucket, so the copy is built before SetValue runs and the
            // pointer must not be used afterwards.
            bucket->SetValue(backupKey, JsonValue(*storedText));
            // Notes the key so that AnnounceKeptCopies can report the copy after a successful
            // save.
            bucket->NoteUnsavedCopy(backupKey);
        }
    }
    bucket->SetValue(fullKey, JsonValue(std::move(*text)));
}

void SaveDataManager::DeleteKey(std::string_view key, std::string_view subKey)
{
    BucketBase* bucket = GetBucketForKey(key);
    // An unregistered key is ignored without a log line. A refused delete is logged on each
    // attempt, since only reads are limited to one report.
    if (bucket && OwnsFullKey(key, subKey, Access::DELETE))
        bucket->DeleteKey(ComposeKey(key, subKey));
}

void SaveDataManager::DeleteAll()
{
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
        bucket->DeleteAll(m_preferences);
}

bool SaveDataManager::SaveToDisk()
{
    bool allWritten = true;
    // SaveToDisk stands on the left of && on purpose: the other way round, the first failure would
    // short-circuit the rest and later buckets would not be written.
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
        allWritten = bucket->SaveToDisk(m_preferences) && allWritten;
    return allWritten;
}

bool SaveDataManager::Save()
{
    const bool allWritten = SaveToDisk();
    // Runs even when a bucket failed, so that the buckets that were written still become durable.
    // The failure is reported through the return value.
    const bool saved = m_preferences.Save();
    // Announced only after the store has saved, because until then a copy exists in memory alone
    // and could still be lost.
    if (saved)
        AnnounceKeptCopies();
    return allWritten && saved;
}

void SaveDataManager::AnnounceKeptCopies()
{
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        for (const std::string& key : bucket->TakeUnsavedCopies())
            Engine::Log::Warning("save data: the damaged text of bucket " +
                                 std::string(bucket->GetBucketKey()) + " is kept under '" + key + "'");
    }
}

void SaveDataManager::DoOnApplicationPause(bool pause)
{
    // Resuming saves nothing. Mobile systems may end a paused app without a quit call, so going
    // into pause can be the last chance to save.
    if (pause)
        Save();
}

void SaveDataManager::DoOnApplicationQuit()
{
    Save();
}

BucketBase* SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket)
{
    if (!bucket)
        return nullptr;
    const std::string storageKey(bucket->GetBucketKey());
    auto existing = m_storageKeyBucketDict.find(storageKey);
    if (existing != m_storageKeyBucketDict.end())
    {
        // The bucket passed in is destroyed on return, so callers must go on with the returned
        // pointer and not one they took beforehand.
        if (!allowReplaceBucket)
            return existing->second;
        BucketBase* old = existing->second;
        // The registry lets go of the old bucket while it is still alive; the erase below then
        // destroys it. Pointers to it that were handed out earlier are invalid from there on.
        m_keyBucketDict.RemoveBucket(*old);
        std::erase_if(m_buckets, [&](const std::unique_ptr<BucketBase>& held) { return held.get() == old; });
        m_storageKeyBucketDict.erase(existing);
    }
    // Taken before the move, which leaves the unique_ptr null.
    BucketBase* added = bucket.get();
    // A replacement joins at the end and does not take the old position, which changes its turn in
    // each loop over the buckets.
    m_buckets.push_back(std::move(bucket));
    m_storageKeyBucketDict.emplace(storageKey, added);
    // A bucket added after start-up joins the routing and reads its entry at once.
    if (m_initialised)
    {
        // Late buckets are registered and loaded only; RunMigrations is not called for them here.
        added->AddKeys(m_keyBucketDict);
        added->LoadFromDisk(m_preferences);
    }
    return added;
}

std::string SaveDataManager::CutLegacyKey(std::string_view fullKey) const
{
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        std::optional<std::string> cut = bucket->CutLegacyKey(fullKey);
        // The first bucket in list order with a non-empty result decides. An empty cut counts as
        // no match, and when no bucket matches the full key is returned unchanged.
        if (cut && !cut->empty())
            return *cut;
    }
    return std::string(fullKey);
}

} // namespace MWCore::SaveData
