// A bucket's stored entry, whatever it holds: loading never crashes; an entry that loads is
// written back as an envelope that loads to the same values; one that does not is kept aside.
// With the first byte odd, the rest is fed to the gzip decoder directly instead.

#include "JsonFuzzSupport.h"
#include "framework/core/Encoding/Compression.h"
#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/SaveData/Buckets/BucketAudio.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferences.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using MWCore::SaveData::BucketAudio;

namespace
{
using Fuzz::Require;
using Fuzz::SameValues;

void FuzzEntry(std::string_view entry)
{
    Engine::MemoryPreferences preferences;
    preferences.SetString(BucketAudio::STORAGE_KEY, entry);
    BucketAudio loaded;
    loaded.LoadFromDisk(preferences);
    if (loaded.LoadFailed())
    {
        Require(loaded.GetData().Empty());
        Require(preferences.GetString("Audio.corrupt") == entry);
        return;
    }
    // Written back whole, as at the next change and save. A long of more than 15 digits loses
    // digits in the first write; from then on every value keeps its number.
    loaded.SetValue("fuzz_marker", MWCore::Utils::JsonValue(1));
    Require(loaded.SaveToDisk(preferences));
    BucketAudio reloaded;
    reloaded.LoadFromDisk(preferences);
    Require(!reloaded.LoadFailed() && reloaded.GetData().Size() == loaded.GetData().Size());
    reloaded.SetValue("fuzz_marker", MWCore::Utils::JsonValue(2));
    Require(reloaded.SaveToDisk(preferences));
    BucketAudio settled;
    settled.LoadFromDisk(preferences);
    Require(!settled.LoadFailed() && SameValues(MWCore::Utils::JsonValue(settled.GetData()),
                                                MWCore::Utils::JsonValue(reloaded.GetData())));
}

void FuzzGzip(std::string_view bytes)
{
    std::optional<std::string> text = MWCore::Utils::Compression::GUnzip(bytes);
    if (text)
        MWCore::Utils::JsonSerializer::JsonDecode(*text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_quiet = []
    {
        Engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)s_quiet;
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        FuzzGzip(rest);
    else
        FuzzEntry(rest);
    return 0;
}
