#pragma once
// One group of saved values, persisted as one string entry of the preferences store under the
// bucket's storage key. The entry is an envelope object {"version":"0.0.1.0", "compressed":true,
// "data":"<Base64 of gzip of the JSON text of the values>"}; an object without "compressed" (or
// with "compressed" false) is the older uncompressed layout and is the values themselves.
//
// An entry that cannot be decoded does not stop the start-up: the bucket starts empty, the raw
// entry is copied aside under "<storage key>.corrupt" (committed with the next save, so it is
// never lost before the entry itself is overwritten) and an error is logged. A bucket whose
// values cannot be written keeps its previous entry and stays marked as changed; so does one
// whose JSON text is larger than a load inflates (MAX_PAYLOAD_BYTES), as it could not be read.

#include "framework/core/Encoding/Compression.h"
#include "framework/core/Json/JsonValue.h"
#include "framework/core/SaveData/SaveKeyDefinition.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
class Preferences;
}

namespace MWCore::SaveData
{

class SaveDataManager;
class SaveKeyRegistry;

class BucketBase
{
public:
    static constexpr std::string_view KEY_VERSION = "version";
    static constexpr std::string_view KEY_DATA = "data";
    static constexpr std::string_view KEY_COMPRESSED = "compressed";
    static constexpr std::string_view VERSION_TEXT = "0.0.1.0";
    static constexpr std::string_view BACKUP_SUFFIX = ".corrupt";
    // The largest JSON text of the values that is saved: what a load inflates at most.
    static constexpr size_t MAX_PAYLOAD_BYTES = Utils::Compression::MAX_INFLATED_BYTES;

    BucketBase();
    virtual ~BucketBase();
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    // Registers the bucket's keys; the base registers RegisteredKeys().
    virtual void AddKeys(SaveKeyRegistry& keyBucketDict);
    virtual void RemoveAnyOldKeys(SaveDataManager& saveDataManager);
    virtual void TransferAnyKeysToAnotherBucket(SaveDataManager& saveDataManager);
    // The preferences-store key of the bucket's entry.
    virtual std::string_view GetBucketKey() const = 0;
    virtual void ProcessDataFromDisk();
    virtual void HandleLegacyServerData(const Utils::JsonObject& data);
    virtual void HandleBucketServerData(const Utils::JsonObject& data);
    // A shorter key for a full key of an older layout; nullopt when the bucket has none.
    virtual std::optional<std::string> CutLegacyKey(std::string_view fullKey) const;
    // When both sides hold param + append as integers and the server's is greater, takes it.
    virtual void CompareKeysGreater(const Utils::JsonObject& serverData, std::string_view param,
                                    std::string_view append);
    // The keys the bucket owns, with their kinds and defaults.
    virtual std::span<const SaveKeyDefinition> RegisteredKeys() const;

    Utils::JsonObject& GetData() { return m_data; }
    const Utils::JsonObject& GetData() const { return m_data; }

    // Adds or replaces a value and marks the bucket changed. A number that the JSON text cannot
    // carry (non-finite, or past the float range the reader reads) is refused (false, error
    // logged, the old value kept).
    bool SetValue(std::string_view key, Utils::JsonValue value);
    // The value, or null when absent.
    const Utils::JsonValue* FindValue(std::string_view key) const { return m_data.Find(key); }
    Utils::JsonValue GetValue(std::string_view key, const Utils::JsonValue& defaultValue, bool& hasKey) const;
    // Removes a value; marks the bucket changed only when it was there. False when absent.
    bool DeleteKey(std::string_view key);
    // Clears the values, deletes the bucket's entry and marks the bucket changed.
    void DeleteAll(Engine::Preferences& preferences);

    // Writes the envelope to the preferences store when the bucket has changed (nothing reaches
    // storage before the store is saved). False when the values could not be written at all.
    bool SaveToDisk(Engine::Preferences& preferences);
    // Reads the bucket's entry. keepDamagedEntryAside = false only for tools that must not change
    // the store, even in memory.
    void LoadFromDisk(Engine::Preferences& preferences, bool keepDamagedEntryAside = true);
    // Fills in values from another copy of the bucket (envelope or plain); local values win.
    void HandleServerData(const Utils::JsonObject& data);

    // The envelope text, or nullopt when a step fails or the values are too large to load.
    std::optional<std::string> BuildCompressedData() const;
    std::optional<std::string> GetCompressedData() const { return BuildCompressedData(); }
    // The values held by a decoded entry (envelope or older layout); nullopt, with the reason in
    // *error, when it holds none.
    static std::optional<Utils::JsonObject> BuildDecompressedData(Utils::JsonObject data, std::string* error);
    // The values held by an entry's text; nullopt, with the reason in *error, when it holds none.
    static std::optional<Utils::JsonObject> DecodeEntry(std::string_view entryText, std::string* error);

    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }
    // True from a load whose entry did not decode until the bucket is next written.
    bool LoadFailed() const { return m_loadFailed; }
    // Copies of damaged text written aside (to the preferences, or to this bucket's values) and
    // not yet committed. The store announces each one as kept only after a save committed it.
    void NoteUnsavedCopy(std::string key) { m_unsavedCopies.push_back(std::move(key)); }
    std::vector<std::string> TakeUnsavedCopies() { return std::exchange(m_unsavedCopies, {}); }
    bool GetRecievedServerDataFlag() const { return m_recievedRecentServerData; }
    void SetRecievedServerDataFlag(bool recieved) { m_recievedRecentServerData = recieved; }

protected:
    void MarkChanged() { m_needsSaveToDisk = true; }

    std::set<std::string, std::less<>> m_keysToIgnoreOnServerLoad;

private:
    // The compact JSON text of the values; nullopt, with the reason in *error, when they have
    // none or it is larger than MAX_PAYLOAD_BYTES.
    std::optional<std::string> BuildPayload(std::string* error) const;
    static std::optional<std::string> BuildEnvelope(std::string_view payload);
    // Returns the key the text is kept under.
    std::string KeepRawEntryAside(Engine::Preferences& preferences, const std::string& rawText) const;

    Utils::JsonObject m_data;
    std::vector<std::string> m_unsavedCopies;
    bool m_needsSaveToDisk = false;
    bool m_recievedRecentServerData = false;
    bool m_loadFailed = false;
};

} // namespace MWCore::SaveData
