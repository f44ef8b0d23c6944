#pragma once
// The bucketed save store. Every saved value is addressed by a registered key and an optional
// sub-key appended to it without a separator ("simple_bank_money" + "gems"); the key alone picks
// the bucket that owns it, and each bucket is one entry of the preferences store (see
// BucketBase). Values change in memory at once; SaveToDisk() hands every changed bucket to the
// preferences store and Save() also makes that durable, as one transaction of the store.
//
// Reads of a key that no bucket registered give the caller's default; writes to it are dropped
// (with a warning, once per key). A full key belongs to the longest registered key it starts
// with (see SaveKeyRegistry): one that a longer registered key owns is not the shorter key's to
// read, write or delete ("stats_boot_count" + "_this_version"), so that is refused with an error
// and nothing changes. Main thread only.

#include "framework/core/SaveData/Buckets/BucketBase.h"
#include "framework/core/SaveData/SaveKeyRegistry.h"
#include "framework/core/SaveData/SaveRecord.h"
#include "framework/core/SaveData/SaveRecordText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Preferences;
}

namespace MWCore::SaveData
{

class SaveDataManager
{
public:
    // The project's bucket provider.
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // Appends the project's own buckets, which are created after the core's.
        virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
    };

    explicit SaveDataManager(Engine::Preferences& preferences);
    virtual ~SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // Creates the core buckets and then the project's, registers their keys, loads every
    // bucket, then runs every bucket's key transfers and removals of old keys. Once only.
    void Initialise(IDelegate* del);
    // The same without the transfers, removals and copies of damaged entries: what is stored,
    // for tools that inspect it without changing anything, not even in memory.
    void InitialiseForInspection(IDelegate* del);

    int32_t GetInt(std::string_view key, std::string_view subKey, int32_t defaultValue) const;
    int64_t GetLong(std::string_view key, std::string_view subKey, int64_t defaultValue) const;
    float GetFloat(std::string_view key, std::string_view subKey, float defaultValue) const;
    bool GetBool(std::string_view key, std::string_view subKey, bool defaultValue) const;
    // Null when null was stored, or when absent and the default is null.
    std::optional<std::string> GetString(std::string_view key, std::string_view subKey,
                                         std::optional<std::string_view> defaultValue) const;

    void SetInt(std::string_view key, std::string_view subKey, int32_t value);
    void SetLong(std::string_view key, std::string_view subKey, int64_t value);
    // A non-finite value is refused (error logged, the old value kept).
    void SetFloat(std::string_view key, std::string_view subKey, float value);
    void SetBool(std::string_view key, std::string_view subKey, bool value);
    void SetString(std::string_view key, std::string_view subKey, std::optional<std::string_view> value);

    // The stored list; empty when absent or when it does not decode (then with an error logged).
    template <typename T> std::vector<T> GetList(std::string_view key, std::string_view subKey) const;
    // The same, but nullopt when a stored list does not decode, so that a caller can avoid
    // writing over it.
    template <typename T>
    std::optional<std::vector<T>> TryGetList(std::string_view key, std::string_view subKey) const;
    // Replaces the list. A stored text that did not decode is first kept aside in the bucket
    // under the full key + ".corrupt". A list that cannot be written leaves the old value.
    template <typename T>
    void SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list);
    // Filled pair by pair; a decoding failure gives the pairs read so far (error logged).
    template <typename K, typename V>
    std::map<K, V> GetDictionary(std::string_view key, std::string_view subKey) const;
    template <typename Map>
    void SetDictionary(std::string_view key, std::string_view subKey, const Map& dictionary);

    void DeleteKey(std::string_view key, std::string_view subKey);
    // Every bucket clears its values, deletes its entry and is marked changed.
    void DeleteAll();
    // SaveToDisk() and then the preferences store's save (one transaction). False when a bucket
    // could not be written or the store could not save; what failed stays pending.
    bool Save();
    bool SaveToDisk();
    void DoOnApplicationPause(bool pause);
    void DoOnApplicationQuit();

    BucketBase* GetBucketForKey(std::string_view key) const;
    // Appends a bucket, unless one with the same storage key exists: that one stays, unless
    // allowReplaceBucket. Returns the bucket that holds the storage key afterwards.
    BucketBase* AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket);
    std::string CutLegacyKey(std::string_view fullKey) const;
    virtual bool WantsServerTransfer() const { return false; }

    // "key" + "subKey"; the key alone when the sub-key is empty.
    static std::string FullKey(std::string_view key, std::string_view subKey);

    Engine::Preferences& Preferences() const { return m_preferences; }
    const std::vector<std::unique_ptr<BucketBase>>& Buckets() const { return m_buckets; }
    const SaveKeyRegistry& KeyRegistry() const { return m_keyBucketDict; }
    BucketBase* FindBucketByStorageKey(std::string_view storageKey) const;
    const SaveKeyDefinition* FindKeyDefinition(std::string_view key) const;

private:
    // Logs each copy of damaged text that the save just committed.
    void AnnounceKeptCopies();
    void CreateBuckets(IDelegate* del);
    void LoadBuckets();
    void RunMigrations();

    // The full key in a reused buffer: valid until the next call.
    std::string_view ComposeKey(std::string_view key, std::string_view subKey) const;
    enum class Access
    {
        READ,
        WRITE,
        DELETE,
    };
    // False (with an error logged) when key + subKey belongs to a longer registered key.
    bool OwnsFullKey(std::string_view key, std::string_view subKey, Access access) const;
    // The bucket a read looks in, or null when the read gives the default.
    BucketBase* BucketForRead(std::string_view key, std::string_view subKey) const;
    const Utils::JsonValue* FindStored(const BucketBase& bucket, std::string_view key,
                                       std::string_view subKey) const;
    const Utils::JsonValue* FindStored(std::string_view key, std::string_view subKey) const;
    // The bucket a write goes to, or null (with the reason logged) when the write is dropped.
    BucketBase* BucketForWrite(std::string_view key, std::string_view subKey) const;
    void Store(std::string_view key, std::string_view subKey, Utils::JsonValue value);

    enum class RecordKind
    {
        LIST,
        DICTIONARY,
    };
    // The stored list elements: empty when absent, nullopt (logged) when they do not decode.
    std::optional<Utils::JsonArray> ReadStoredList(std::string_view key, std::string_view subKey) const;
    std::optional<SaveRecordText::Dictionary> ReadStoredDictionary(std::string_view key,
                                                                   std::string_view subKey) const;
    void ReportBadRecord(std::string_view key, std::string_view subKey, std::string_view reason) const;
    void StoreRecordText(std::string_view key, std::string_view subKey, std::optional<std::string> text,
                         RecordKind kind);

    Engine::Preferences& m_preferences;
    IDelegate* m_delegate = nullptr;
    SaveKeyRegistry m_keyBucketDict;
    std::map<std::string, BucketBase*, std::less<>> m_storageKeyBucketDict;
    std::vector<std::unique_ptr<BucketBase>> m_buckets;
    bool m_initialised = false;
    mutable std::string m_fullKeyBuffer;
    mutable std::set<std::string, std::less<>> m_reportedUnregisteredKeys;
    mutable std::set<std::string, std::less<>> m_reportedForeignReads;
};

template <typename T>
std::optional<std::vector<T>> SaveDataManager::TryGetList(std::string_view key, std::string_view subKey) const
{
    std::optional<Utils::JsonArray> elements = ReadStoredList(key, subKey);
    if (!elements)
        return std::nullopt;
    std::vector<T> list;
    list.reserve(elements->size());
    for (const Utils::JsonValue& element : *elements)
    {
        std::optional<T> value = SaveRecord<T>::FromJson(element);
        if (!value)
        {
            ReportBadRecord(key, subKey, "an element has the wrong kind");
            return std::nullopt;
        }
        list.push_back(std::move(*value));
    }
    return list;
}

template <typename T>
std::vector<T> SaveDataManager::GetList(std::string_view key, std::string_view subKey) const
{
    std::optional<std::vector<T>> list = TryGetList<T>(key, subKey);
    return list ? std::move(*list) : std::vector<T>();
}

template <typename T>
void SaveDataManager::SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list)
{
    Utils::JsonArray elements;
    elements.reserve(list.size());
    for (const T& element : list)
        elements.push_back(SaveRecord<T>::ToJson(element));
    StoreRecordText(key, subKey, SaveRecordText::WriteList(std::move(elements)), RecordKind::LIST);
}

template <typename K, typename V>
std::map<K, V> SaveDataManager::GetDictionary(std::string_view key, std::string_view subKey) const
{
    std::map<K, V> dictionary;
    std::optional<SaveRecordText::Dictionary> record = ReadStoredDictionary(key, subKey);
    if (!record)
        return dictionary;
    const size_t pairs = std::min(record->keys.size(), record->values.size());
    for (size_t i = 0; i < pairs; ++i)
    {
        std::optional<K> entryKey = SaveRecord<K>::FromJson(record->keys[i]);
        std::optional<V> entryValue = SaveRecord<V>::FromJson(record->values[i]);
        if (!entryKey || !entryValue)
        {
            ReportBadRecord(key, subKey, "a key or value has the wrong kind");
            return dictionary;
        }
        dictionary.insert_or_assign(std::move(*entryKey), std::move(*entryValue));
    }
    if (record->keys.size() != record->values.size())
        ReportBadRecord(key, subKey, "the key and value arrays differ in length");
    return dictionary;
}

template <typename Map>
void SaveDataManager::SetDictionary(std::string_view key, std::string_view subKey, const Map& dictionary)
{
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    Utils::JsonArray keys;
    Utils::JsonArray values;
    keys.reserve(dictionary.size());
    values.reserve(dictionary.size());
    for (const auto& [entryKey, entryValue] : dictionary)
    {
        keys.push_back(SaveRecord<K>::ToJson(entryKey));
        values.push_back(SaveRecord<V>::ToJson(entryValue));
    }
    StoreRecordText(key, subKey, SaveRecordText::WriteDictionary(std::move(keys), std::move(values)),
                    RecordKind::DICTIONARY);
}

} // namespace MWCore::SaveData
