/*
 * Finds out what kind of value a preferences entry holds by reading it with chosen defaults and
 * watching whether the default comes back. ReadString does this for text, and ReadAsText tries
 * text first, then an integer, then a float.
 */
#include "framework/core/SaveData/PreferenceEntry.h"

#include "framework/core/Json/JsonWriter.h"
#include "platform/prefs/Preferences.h"

#include <limits>

namespace MWCore::SaveData
{
namespace
{
// Two defaults no entry can hold at once: a string entry returns its own text for both.
constexpr std::string_view FIRST_PROBE = "\x01";
constexpr std::string_view SECOND_PROBE = "\x02";
} // namespace

std::optional<std::string> PreferenceEntry::ReadString(const Engine::Preferences& preferences,
                                                       std::string_view key)
{
    if (!preferences.HasKey(key))
        return std::nullopt;
    std::string text = preferences.GetString(key, FIRST_PROBE);
    // One match is not proof, since the entry may really hold "\x01". Such an entry gives "\x01"
    // again on the second read and is returned; an int entry gives "\x02" and ends as nullopt.
    if (text == FIRST_PROBE && preferences.GetString(key, SECOND_PROBE) == SECOND_PROBE)
        return std::nullopt;
    return text;
}

std::optional<std::string> PreferenceEntry::ReadAsText(const Engine::Preferences& preferences,
                                                       std::string_view key)
{
    if (!preferences.HasKey(key))
        return std::nullopt;
    if (std::optional<std::string> text = ReadString(preferences, key))
        return text;
    constexpr int32_t PROBE_INT = std::numeric_limits<int32_t>::min();
    int32_t intValue = preferences.GetInt(key, PROBE_INT);
    // A stored -2147483648 equals the probe, but it also comes back when the default is 0, so it
    // is still taken as an integer. A float entry gives 0 there and goes on to the float read.
    if (intValue != PROBE_INT || preferences.GetInt(key, 0) == PROBE_INT)
        return std::to_string(intValue);
    std::string text;
    if (!Utils::JsonWriter::AppendNumber(text, preferences.GetFloat(key, 0.0f)))
        text = "non-finite float";
    return text;
}

} // namespace MWCore::SaveData
