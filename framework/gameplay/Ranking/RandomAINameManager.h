#pragma once
// Display names for AI opponents, dealt in turn from the built-in tables (RandomAINameTables):
// the general table, the restricted one, and one table per region. The general and restricted
// tables share one cursor; each region has its own. A cursor moves on by one per name and wraps
// to the start, and a cursor past the end of a shorter table reads that table from its start
// again (cursor modulo the table's length). An empty table gives "".
//
// Names come out in table order until ShuffleList mixes the tables. The tables are built on
// first use and live for the process; a world reset puts the built-in tables back and the
// cursors at 0.

#include "framework/gameplay/Ranking/RandomAINameTables.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace MWGameplay
{

class RandomAINameManager
{
public:
    RandomAINameManager() = delete;

    static std::string GetRandomName();
    static std::string GetRandomNameRestricted();
    static std::string GetRandomRegionalName(AINameRegion region);
    // Reseeds the engine's shared generator when newSeed > 0, then shuffles the general table,
    // the restricted table and the regional tables, in that order. The cursors stay.
    static void ShuffleList(int32_t newSeed);
    static void AddName(const std::string& name, bool includeRestricted);
    static void AddNames(std::span<const std::string> names, bool includeRestricted);
    static void AddRegionalName(AINameRegion region, const std::string& name);
    static void ClearRestricted();
    static void ClearNonRestriced();

    static const std::vector<std::string>& NameList();
    static const std::vector<std::string>& NameListRestricted();
    // Empty for a region outside the enumeration.
    static const std::vector<std::string>& RegionalNameList(AINameRegion region);
    static int32_t CurrentIndex() { return s_tables ? s_tables->m_currentIndex : 0; }

private:
    struct Tables
    {
        std::vector<std::string> m_nameList;
        std::vector<std::string> m_nameListRestricted;
        std::array<std::vector<std::string>, static_cast<size_t>(AINameRegion::COUNT)> m_regional;
        std::array<int32_t, static_cast<size_t>(AINameRegion::COUNT)> m_regionalIndex{};
        int32_t m_currentIndex = 0;
    };

    static Tables& Get();
    static std::vector<std::string>* Regional(AINameRegion region);
    // The entry at the cursor (modulo the table's length), and the cursor advanced.
    static std::string Deal(const std::vector<std::string>& table, int32_t& cursor);
    static void Shuffle(std::vector<std::string>& table);

    static inline Tables* s_tables = nullptr;
};

} // namespace MWGameplay
