/*
 * Keeps the AI name tables in one lazily built store and deals names from them by cursor. Every
 * access to the tables goes through Get(), which fills the store from RandomAINameTables when
 * there is none, and a world reset drops the store, so added names, cleared tables and shuffles
 * last only until then. Deal does the cursor arithmetic for all tables, and Regional turns a
 * region into its table or null.
 */
#include "framework/gameplay/Ranking/RandomAINameManager.h"

#include "platform/core/Random.h"
#include "platform/scene/World.h"

#include <memory>
#include <utility>

namespace MWGameplay
{

RandomAINameManager::Tables& RandomAINameManager::Get()
{
    // Made on first use and rebuilt after each world reset.
    static std::unique_ptr<Tables> storage;
    // A static initialiser runs once, so the hook is registered a single time however often the
    // store is rebuilt.
    static const bool hooked = []
    {
        Engine::World::Get().AddResetHook(
            []
            {
                storage.reset();
                // CurrentIndex() reads this pointer without building the tables; null makes it
                // report 0 instead of touching the freed store.
                s_tables = nullptr;
            });
        return true;
    }();
    (void)hooked;
    if (!storage)
    {
        storage = std::make_unique<Tables>();
        storage->m_nameList = RandomAINameTables::General();
        storage->m_nameListRestricted = RandomAINameTables::Restricted();
        for (size_t i = 0; i < storage->m_regional.size(); ++i)
            storage->m_regional[i] = RandomAINameTables::Region(static_cast<AINameRegion>(i));
        s_tables = storage.get();
    }
    return *storage;
}

std::vector<std::string>* RandomAINameManager::Regional(AINameRegion region)
{
    const auto index = static_cast<int32_t>(region);
    if (index < 0 || index >= static_cast<int32_t>(AINameRegion::COUNT))
        return nullptr;
    return &Get().m_regional[static_cast<size_t>(index)];
}

std::string RandomAINameManager::Deal(const std::vector<std::string>& table, int32_t& cursor)
{
    // This test also guards the modulo below against a zero divisor. The cursor stays where it
    // was.
    if (table.empty())
        return {};
    const size_t size = table.size();
    // With the shared cursor at 200, a restricted table of 132 entries deals entry 200 % 132 = 68
    // and leaves the cursor at 69, so the general table then goes on from 69, not 201.
    const size_t at = static_cast<size_t>(cursor < 0 ? 0 : cursor) % size;
    // The cursor wraps at the length of the table it was dealt from.
    cursor = static_cast<int32_t>((at + 1) % size);
    return table[at];
}

std::string RandomAINameManager::GetRandomName()
{
    Tables& tables = Get();
    return Deal(tables.m_nameList, tables.m_currentIndex);
}

std::string RandomAINameManager::GetRandomNameRestricted()
{
    Tables& tables = Get();
    return Deal(tables.m_nameListRestricted, tables.m_currentIndex);
}

std::string RandomAINameManager::GetRandomRegionalName(AINameRegion region)
{
    std::vector<std::string>* table = Regional(region);
    if (!table)
        return {};
    // Regional has already rejected values outside the enumeration, so the region is a valid index
    // here.
    return Deal(*table, Get().m_regionalIndex[static_cast<size_t>(region)]);
}

void RandomAINameManager::Shuffle(std::vector<std::string>& table)
{
    // Walks from the last entry down to index 1, swapping each with one picked at or before it. An
    // empty or one-entry table fails the first test and is left alone.
    for (size_t i = table.size(); i-- > 1;)
    {
        const auto j = static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(i) + 1));
        std::swap(table[i], table[j]);
    }
}

void RandomAINameManager::ShuffleList(int32_t newSeed)
{
    if (newSeed > 0)
        Engine::Random::InitState(static_cast<uint32_t>(newSeed));
    // The shuffle works in place on the present order, so the same seed repeats a result only when
    // the tables also start out the same.
    Tables& tables = Get();
    Shuffle(tables.m_nameList);
    Shuffle(tables.m_nameListRestricted);
    for (std::vector<std::string>& table : tables.m_regional)
        Shuffle(table);
}

void RandomAINameManager::AddName(const std::string& name, bool includeRestricted)
{
    Tables& tables = Get();
    // Names go in without a check for duplicates, and one added twice is dealt twice per round.
    tables.m_nameList.push_back(name);
    if (includeRestricted)
        tables.m_nameListRestricted.push_back(name);
}

void RandomAINameManager::AddNames(std::span<const std::string> names, bool includeRestricted)
{
    for (const std::string& name : names)
        AddName(name, includeRestricted);
}

void RandomAINameManager::AddRegionalName(AINameRegion region, const std::string& name)
{
    if (std::vector<std::string>* table = Regional(region))
        table->push_back(name);
}

void RandomAINameManager::ClearRestricted()
{
    Get().m_nameListRestricted.clear();
}

void RandomAINameManager::ClearNonRestriced()
{
    Get().m_nameList.clear();
}

const std::vector<std::string>& RandomAINameManager::NameList()
{
    // The reference is to the live table: later additions and shuffles show through it, and a
    // world reset leaves it dangling.
    return Get().m_nameList;
}

const std::vector<std::string>& RandomAINameManager::NameListRestricted()
{
    return Get().m_nameListRestricted;
}

const std::vector<std::string>& RandomAINameManager::RegionalNameList(AINameRegion region)
{
    static const std::vector<std::string> none;
    const std::vector<std::string>* table = Regional(region);
    return table ? *table : none;
}

} // namespace MWGameplay
