#pragma once
// Reading one preferences-store entry by its kind. The store's getters return the caller's
// default both for a missing key and for a key of another kind; these tell the cases apart.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
class Preferences;
}

namespace MWCore::SaveData
{

class PreferenceEntry
{
public:
    // The text of a string entry; nullopt when the key is missing or holds an int or a float.
    static std::optional<std::string> ReadString(const Engine::Preferences& preferences,
                                                 std::string_view key);
    // Any entry as text (an int or float in decimal), for keeping it aside; nullopt when missing.
    static std::optional<std::string> ReadAsText(const Engine::Preferences& preferences,
                                                 std::string_view key);
};

} // namespace MWCore::SaveData
