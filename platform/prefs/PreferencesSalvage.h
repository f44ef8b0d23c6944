#pragma once
// Reads what can still be read from a damaged preferences database, entry by entry, without
// changing the file. SQLite gives up on a whole scan at the first damaged page, so the keys are
// gathered stretch by stretch: a scan from each end of a stretch not yet read, then probes from
// inside what neither end reached, which find intact pages lying between damaged ones. Every
// key found is then read on its own, so a damaged value (an overflow page, say) costs only its
// own entry.

#include "platform/prefs/PreferencesTable.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{

class PreferencesSalvage
{
public:
    struct LostEntry
    {
        std::string key;
        std::string reason;
    };

    struct Result
    {
        PreferencesTable::Entries entries;
        // Keys that were found but whose row could not be read or does not fit its kind.
        std::vector<LostEntry> lost;
        // Stretches of the table that nothing could read; the keys in them are unknown.
        size_t unreadableStretches = 0;
        // Why nothing at all could be read (the file or its table is not ours or is unreadable).
        std::string failure;
    };

    static Result From(const std::filesystem::path& damagedFile);
};

} // namespace Engine
