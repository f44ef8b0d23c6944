/*
 * Keeps one bucket's values as a JSON object and moves them between memory, the preferences store
 * and server data. SetValue, DeleteKey and DeleteAll mark the bucket changed, and SaveToDisk
 * writes only a changed bucket, turning the values into JSON text and then into a gzip envelope.
 * LoadFromDisk goes the other way through DecodeEntry and BuildDecompressedData; HandleServerData
 * shares the latter and merges the result. Derived buckets supply the storage key and key table
 * and override the empty hooks they need.
 */
#include "framework/core/SaveData/Buckets/BucketBase.h"

#include "framework/core/Encoding/Compression.h"
#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/Json/JsonWriter.h"
#include "framework/core/SaveData/PreferenceEntry.h"
#include "framework/core/SaveData/SaveKeyRegistry.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

namespace MWCore::SaveData
{

using Utils::JsonObject;
using Utils::JsonSerializer;
using Utils::JsonValue;

namespace
{
// Integers and values that are not numbers pass unchecked. A number nested in an array or object
// is not looked at here, so it surfaces only when BuildPayload fails to encode the bucket.
bool IsWritableNumber(const JsonValue& value)
{
    if (const float* f = value.AsFloat())
        return Utils::JsonWriter::CanWriteNumber(*f);
    if (const double* d = value.AsDouble())
        return Utils::JsonWriter::CanWriteNumber(*d);
    return true;
}
} // namespace

BucketBase::BucketBase() = default;
BucketBase::~BucketBase() = default;

void BucketBase::AddKeys(SaveKeyRegistry& keyBucketDict)
{
    // The call is virtual, so the loop walks the derived bucket's table; a bucket without its own
    // table registers nothing.
    for (const SaveKeyDefinition& definition : RegisteredKeys())
        keyBucketDict.Register(definition, *this);
}

// These steps do nothing by default, so a derived bucket overrides only those it needs.
void BucketBase::RemoveAnyOldKeys(SaveDataManager&) {}
void BucketBase::TransferAnyKeysToAnotherBucket(SaveDataManager&) {}
void BucketBase::ProcessDataFromDisk() {}
void BucketBase::HandleLegacyServerData(const JsonObject&) {}
void BucketBase::HandleBucketServerData(const JsonObject&) {}

std::optional<std::string> BucketBase::CutLegacyKey(std::string_view) const
{
    return std::nullopt;
}

// With param "best_" and append "1" the key is "best_1": a server 7 replaces a local 5, while a
// server 5 or 3 changes nothing. A key missing on either side is left alone, whereas
// HandleServerData fills in missing local values.
void BucketBase::CompareKeysGreater(const JsonObject& serverData, std::string_view param,
                                    std::string_view append)
{
    std::string key = std::string(param) + std::string(append);
    const JsonValue* server = serverData.Find(key);
    const JsonValue* local = m_data.Find(key);
    if (!server || !local)
        return;
    std::optional<int64_t> serverValue = server->IntegerValue();
    std::optional<int64_t> localValue = local->IntegerValue();
    // A value that does not read as an integer on either side blocks the replacement, and equal
    // values do not mark the bucket changed.
    if (serverValue && localValue && *serverValue > *localValue)
        SetValue(key, *server);
}

std::span<const SaveKeyDefinition> BucketBase::RegisteredKeys() const
{
    return {};
}

bool BucketBase::SetValue(std::string_view key, JsonValue value)
{
    // The check comes before the value is stored, because one unwritable number would make
    // BuildPayload fail for the whole bucket and block the saving of its other values.
    if (!IsWritableNumber(value))
    {
        Engine::Log::Error("save data: refused a number that does not read back (non-finite or past the "
                           "float range) for '" +
                           std::string(key) + "' in bucket " + std::string(GetBucketKey()) +
                           "; the old value stays");
        return false;
    }
    m_data.Set(key, std::move(value));
    // The mark is set even when the new value equals the old one, so the next SaveToDisk writes
    // the entry again.
    MarkChanged();
    return true;
}

JsonValue BucketBase::GetValue(std::string_view key, const JsonValue& defaultValue, bool& hasKey) const
{
    const JsonValue* value = m_data.Find(key);
    // Lets the caller tell a stored value that happens to equal the default from an absent one.
    hasKey = value != nullptr;
    return value ? *value : defaultValue;
}

bool BucketBase::DeleteKey(std::string_view key)
{
    if (!m_data.Erase(key))
        return false;
    MarkChanged();
    return true;
}

void BucketBase::DeleteAll(Engine::Preferences& preferences)
{
    m_data.Clear();
    preferences.DeleteKey(GetBucketKey());
    // Since the bucket is marked changed, the next SaveToDisk writes an entry holding an empty
    // object in place of the deleted one.
    MarkChanged();
}

bool BucketBase::SaveToDisk(Engine::Preferences& preferences)
{
    // A bucket whose load failed is not marked changed by that, so its damaged entry stays in the
    // store until something changes the bucket.
    if (!m_needsSaveToDisk)
        return true;
    std::string error;
    std::optional<std::string> payload = BuildPayload(&error);
    if (!payload)
    {
        Engine::Log::Error("save data: bucket " + std::string(GetBucketKey()) + " cannot be written (" +
                           error + "); its stored entry is kept and it stays marked changed");
        return false;
    }
    const std::optional<std::string> envelope = BuildEnvelope(*payload);
    if (!envelope)
        Engine::Log::Warning("save data: could not build the compressed envelope of bucket " +
                             std::string(GetBucketKey()) + "; writing it uncompressed");
    // The plain payload is a usable fallback, because BuildDecompressedData takes an object
    // without "compressed" as the values themselves.
    preferences.SetString(GetBucketKey(), envelope ? *envelope : *payload);
    // The flags are cleared only after the entry is handed to the store; the failure path above
    // returns early, so a later save tries again.
    m_needsSaveToDisk = false;
    m_loadFailed = false;
    return true;
}

void BucketBase::LoadFromDisk(Engine::Preferences& preferences, bool keepDamagedEntryAside)
{
    // Values of an earlier load are dropped first, so a missing or damaged entry leaves the bucket
    // empty and not with old data.
    m_data.Clear();
    m_loadFailed = false;
    const std::string_view storageKey = GetBucketKey();
    std::string error;
    std::string backupKey;
    if (std::optional<std::string> raw = PreferenceEntry::ReadString(preferences, storageKey))
    {
        // An empty text counts as a bucket without values, not as damage, so it is neither logged
        // nor copied aside.
        if (!raw->empty())
        {
            if (std::optional<JsonObject> data = DecodeEntry(*raw, &error))
                m_data = std::move(*data);
            else
                m_loadFailed = true;
        }
        if (m_loadFailed && keepDamagedEntryAside)
            backupKey = KeepRawEntryAside(preferences, *raw);
    }
    else if (std::optional<std::string> other = PreferenceEntry::ReadAsText(preferences, storageKey))
    {
        // This branch is reached when the entry did not read as a string but does exist in another
        // form, so it is treated as damaged.
        error = "the entry is a number, not text";
        m_loadFailed = true;
        if (keepDamagedEntryAside)
            backupKey = KeepRawEntryAside(preferences, *other);
    }
    if (m_loadFailed)
    {
        std::string message = "save data: bucket " + std::string(storageKey) + " could not be loaded (" +
                              error + "); it starts empty";
        if (!backupKey.empty())
        {
            message += "; the stored entry is copied to " + backupKey + ", kept once the store is saved";
            NoteUnsavedCopy(backupKey);
        }
        Engine::Log::Error(message);
    }
    // The hook also runs after a failed load or without an entry, so an override must cope with
    // empty values.
    ProcessDataFromDisk();
}

void BucketBase::HandleServerData(const JsonObject& data)
{
    std::string error;
    std::optional<JsonObject> values = BuildDecompressedData(data, &error);
    if (!values)
    {
        Engine::Log::Error("save data: server data for bucket " + std::string(GetBucketKey()) +
                           " could not be read (" + error + ")");
        return;
    }
    // With local {"a":1} and server {"a":5,"b":2}, "a" stays 1 and "b" becomes 2. Each value goes
    // through SetValue, so an unwritable number is refused and an added one marks the bucket
    // changed.
    for (auto& [key, value] : *values)
    {
        if (!m_data.Contains(key) && !m_keysToIgnoreOnServerLoad.contains(key))
            SetValue(key, std::move(value));
    }
    // The hook gets the data as it arrived, possibly still an envelope, and runs after the merge;
    // unreadable data never reaches it.
    HandleBucketServerData(data);
}

std::optional<std::string> BucketBase::BuildCompressedData() const
{
    std::string error;
    std::optional<std::string> payload = BuildPayload(&error);
    // The reason is dropped here, and the changed mark is untouched because nothing is written to
    // the store.
    if (!payload)
        return std::nullopt;
    return BuildEnvelope(*payload);
}

std::optional<std::string> BucketBase::BuildPayload(std::string* error) const
{
    // Encoding comes first because the size limit applies to the JSON text before compression; a
    // text of exactly MAX_PAYLOAD_BYTES still passes.
    std::optional<std::string> payload = JsonSerializer::JsonEncode(m_data);
    if (!payload)
    {
        *error = "the values have no JSON text: a number that does not read back, or nesting past " +
                 std::to_string(Utils::JsonWriter::MAX_DEPTH) + " levels";
        return std::nullopt;
    }
    // A load refuses a payload that inflates past this, so a save must not write one.
    if (payload->size() > MAX_PAYLOAD_BYTES)
    {
        *error = "the JSON text of " + std::to_string(payload->size()) + " bytes is larger than the " +
                 std::to_string(MAX_PAYLOAD_BYTES) + " bytes a load accepts";
        return std::nullopt;
    }
    return payload;
}

std::optional<std::string> BucketBase::BuildEnvelope(std::string_view payload)
{
    std::optional<std::string> compressed = Utils::Compression::CompressStringGZip(payload);
    if (!compressed)
        return std::nullopt;
    JsonObject envelope;
    // The version is written for information only as far as loading goes: BuildDecompressedData
    // does not read it.
    envelope.Set(KEY_VERSION, JsonValue(VERSION_TEXT));
    envelope.Set(KEY_COMPRESSED, JsonValue(true));
    envelope.Set(KEY_DATA, JsonValue(std::move(*compressed)));
    return JsonSerializer::JsonEncode(envelope);
}

std::optional<JsonObject> BucketBase::BuildDecompressedData(JsonObject data, std::string* error)
{
    const JsonValue* compressed = data.Find(KEY_COMPRESSED);
    // Without the "compressed" key, or with it false, the whole object is returned as the values,
    // including a "version" or "data" key if it has one.
    if (!compressed)
        return data;
    const bool* isCompressed = compressed->AsBool();
    if (!isCompressed)
    {
        *error =
            std::string("\"compressed\" is a ") + Utils::JsonKindName(compressed->Kind()) + ", not a bool";
        return std::nullopt;
    }
    if (!*isCompressed)
        return data;
    const JsonValue* payload = data.Find(KEY_DATA);
    const std::string* payloadText = payload ? payload->AsString() : nullptr;
    if (!payloadText)
    {
        *error = payload ? "\"data\" is not text" : "the envelope has no \"data\"";
        return std::nullopt;
    }
    std::string reason;
    std::optional<std::string> json = Utils::Compression::DecompressStringGZip(*payloadText, &reason);
    if (!json)
    {
        *error = "\"data\": " + reason;
        return std::nullopt;
    }
    // The inflated text is decoded once and must be an object; an envelope inside it would not be
    // unwrapped again.
    std::optional<JsonValue> values = JsonSerializer::JsonDecode(*json);
    JsonObject* object = values ? values->AsObject() : nullptr;
    if (!object)
    {
        *error = values ? "the payload is not a JSON object" : "the payload is not valid JSON";
        return std::nullopt;
    }
    // The object lives inside the local decode result, so it is moved out before that result is
    // destroyed.
    return std::move(*object);
}

std::optional<JsonObject> BucketBase::DecodeEntry(std::string_view entryText, std::string* error)
{
    // An empty text is not valid JSON and would fail here, which is why LoadFromDisk tests for it
    // beforehand.
    std::optional<JsonValue> entry = JsonSerializer::JsonDecode(entryText);
    JsonObject* object = entry ? entry->AsObject() : nullptr;
    if (!object)
    {
        *error = entry ? std::string("the entry is a JSON ") + Utils::JsonKindName(entry->Kind()) +
                             ", not an object"
                       : "the entry is not valid JSON";
        return std::nullopt;
    }
    return BuildDecompressedData(std::move(*object), error);
}

// The first of "<key>.corrupt", "<key>.corrupt.2", ... that is free or already holds this text,
// so that an earlier backup is never overwritten by a later one.
std::string BucketBase::KeepRawEntryAside(Engine::Preferences& preferences, const std::string& rawText) const
{
    const std::string base = std::string(GetBucketKey()) + std::string(BACKUP_SUFFIX);
    std::string backupKey = base;
    for (int n = 2;; ++n)
    {
        // Reading as text makes a number stored under the backup key count as taken too.
        std::optional<std::string> existing = PreferenceEntry::ReadAsText(preferences, backupKey);
        if (!existing)
            break;
        // Loading the same damaged entry again reuses its copy. For the "Audio" bucket, a
        // different text already under "Audio.corrupt" sends the new one to "Audio.corrupt.2".
        if (*existing == rawText)
            return backupKey;
        backupKey = base + "." + std::to_string(n);
    }
    preferences.SetString(backupKey, rawText);
    return backupKey;
}

} // namespace MWCore::SaveData
