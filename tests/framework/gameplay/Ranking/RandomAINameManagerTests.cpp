/*
 * Checks the names dealt to computer players: the built-in tables, the split of the general table
 * into regions, and the cursors that walk them. The manager is used through static calls, so its
 * tables and cursors are shared state, and a world reset restores them. General and restricted
 * names are dealt through one common cursor, while the regions keep their own. The expected sizes
 * and group bounds are written out as numbers, so a change to the built-in tables has to be made
 * here too.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/Ranking/RandomAINameManager.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using MWGameplay::AINameRegion;
using MWGameplay::RandomAINameManager;
using MWGameplay::RandomAINameTables;

namespace
{
// Counts characters and not bytes, since a Chinese, Japanese or Korean character takes several
// bytes in UTF-8. Next moves i past one code point, so the loop header itself only counts.
size_t NameCodePoints(const std::string& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count)
        Engine::Utf8::Next(text, i);
    return count;
}

bool IsLatinName(const std::string& text)
{
    // The cast matters where char is signed: there a byte of 0x80 or more is negative and would
    // pass the comparison.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

using RandomAINameManagerTest = Squad::Testing::TestWorld;

TEST_F(RandomAINameManagerTest, TheBuiltInTablesHaveTheirSizesGroupsAndLengths)
{
    const std::vector<std::string> general = RandomAINameTables::General();
    const std::vector<std::string> restricted = RandomAINameTables::Restricted();
    EXPECT_EQ(general.size(), 455u);
    // Fewer distinct names than entries: 455 against 385, so 70 entries repeat an earlier one. The
    // repeats are part of the table and must not be filtered out.
    EXPECT_EQ(std::set<std::string>(general.begin(), general.end()).size(), 385u);
    EXPECT_EQ(restricted.size(), 132u);
    EXPECT_EQ(std::set<std::string>(restricted.begin(), restricted.end()).size(), 131u);
    for (const std::string& name : restricted)
    {
        EXPECT_TRUE(IsLatinName(name)) << name;
        // Each restricted name also has to be in the general table, which makes the restricted
        // table a selection from it.
        EXPECT_NE(std::find(general.begin(), general.end(), name), general.end()) << name;
    }
    for (const std::string& name : general)
    {
        EXPECT_GE(NameCodePoints(name), 2u) << name;
        EXPECT_LE(NameCodePoints(name), 9u) << name;
    }
    // Groups in table order: Latin, Chinese, Japanese, Korean, Latin, the three again, Latin.
    struct Group
    {
        size_t first;
        size_t count;
        bool latin;
    };
    // The groups join without gaps and add up to 455. Neighbouring groups that are not Latin are
    // merged: Chinese, Japanese and Korean make up the two runs of 41, together 82, which equals
    // the regional sizes 40 + 22 + 20.
    const Group groups[] = {
        {0, 62, true}, {62, 41, false}, {103, 85, true}, {188, 41, false}, {229, 226, true}};
    for (const Group& group : groups)
        for (size_t i = group.first; i < group.first + group.count; ++i)
            EXPECT_EQ(IsLatinName(general[i]), group.latin) << i << " " << general[i];
    const auto twoWords =
        std::count_if(general.begin(), general.end(),
                      [](const std::string& name) { return name.find(' ') != std::string::npos; });
    EXPECT_EQ(twoWords, 1);
}

TEST_F(RandomAINameManagerTest, EachRegionHoldsItsEntriesOfTheGeneralTableInOrder)
{
    const std::vector<std::string> general = RandomAINameTables::General();
    const size_t sizes[] = {62, 40, 22, 20, 85, 226};
    size_t total = 0;
    for (int32_t r = 0; r < static_cast<int32_t>(AINameRegion::COUNT); ++r)
    {
        const std::vector<std::string>& table =
            RandomAINameManager::RegionalNameList(static_cast<AINameRegion>(r));
        EXPECT_EQ(table.size(), sizes[r]) << "region " << r;
        total += table.size();
        auto from = general.begin();
        for (const std::string& name : table)
        {
            // The search goes on from just after the previous match, which proves the order as
            // well as the presence. It also makes a name listed twice in a region match two
            // separate entries of the general table.
            from = std::find(from, general.end(), name);
            ASSERT_NE(from, general.end()) << name << " in region " << r;
            ++from;
        }
    }
    // Together with the sizes above this shows that the regions share out all 455 entries, repeats
    // included.
    EXPECT_EQ(total, general.size());
    EXPECT_TRUE(RandomAINameManager::RegionalNameList(AINameRegion::COUNT).empty());
    // A value outside the enum gives an empty name instead of reading past the tables.
    EXPECT_EQ(RandomAINameManager::GetRandomRegionalName(static_cast<AINameRegion>(99)), "");
}

TEST_F(RandomAINameManagerTest, NamesAreDealtInOrderAndEachCursorWraps)
{
    const std::vector<std::string> general = RandomAINameManager::NameList();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), general[0]);
    for (size_t i = 1; i < general.size(); ++i)
        RandomAINameManager::GetRandomName();
    // One call before the loop and 454 in it make 455. The cursor wraps as soon as the last name
    // is dealt, not on the next call, so it already reads 0 here.
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), general[0]) << "after 455 names the table starts again";

    const std::vector<std::string>& korean = RandomAINameManager::RegionalNameList(AINameRegion::KOREAN);
    std::vector<std::string> dealt;
    // Two more than the table holds, to see the wrap and the step after it.
    for (size_t i = 0; i < korean.size() + 2; ++i)
        dealt.push_back(RandomAINameManager::GetRandomRegionalName(AINameRegion::KOREAN));
    EXPECT_EQ(dealt[0], korean[0]);
    EXPECT_EQ(dealt[korean.size()], korean[0]);
    EXPECT_EQ(dealt[korean.size() + 1], korean[1]);
    EXPECT_EQ(RandomAINameManager::GetRandomRegionalName(AINameRegion::JAPANESE),
              RandomAINameManager::RegionalNameList(AINameRegion::JAPANESE)[0])
        << "each region has its own cursor";
}

TEST_F(RandomAINameManagerTest, TheSharedCursorPastTheRestrictedTablesEndReadsItFromTheStart)
{
    const std::vector<std::string> restricted = RandomAINameManager::NameListRestricted();
    for (int i = 0; i < 140; ++i)
        RandomAINameManager::GetRandomName();
    // The general names moved the common cursor to 140, but the restricted table has 132 entries.
    // The index is reduced by the remainder, so entry 8 is dealt and the cursor goes on from there
    // to 9, not to 141.
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), restricted[140 % restricted.size()]);
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), static_cast<int32_t>(140 % restricted.size() + 1));
}

TEST_F(RandomAINameManagerTest, EmptyTablesGiveEmptyNamesAndAddedNamesAreDealt)
{
    RandomAINameManager::ClearNonRestriced();
    RandomAINameManager::ClearRestricted();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "");
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "");

    const std::vector<std::string> names = {"Ona", "Pim"};
    RandomAINameManager::AddNames(names, false);
    // With true the name goes into both tables, while the names added with false go into the
    // general one alone.
    RandomAINameManager::AddName("Quin", true);
    EXPECT_EQ(RandomAINameManager::NameList(), (std::vector<std::string>{"Ona", "Pim", "Quin"}));
    EXPECT_EQ(RandomAINameManager::NameListRestricted(), (std::vector<std::string>{"Quin"}));
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Ona");
    // Dealing "Ona" moved the common cursor to 1, which is past the single restricted name, so it
    // wraps back to entry 0.
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "Quin");

    World().Reset();
    EXPECT_EQ(RandomAINameManager::NameList().size(), 455u) << "a world reset puts the built-in tables back";
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
}

TEST_F(RandomAINameManagerTest, ShuffleWithASeedIsARepeatablePermutation)
{
    const std::vector<std::string> before = RandomAINameManager::NameList();
    // Moves the cursor off 0, so that the check below can tell a cursor left alone from one that
    // was reset.
    RandomAINameManager::GetRandomName();
    RandomAINameManager::ShuffleList(42);
    const std::vector<std::string> first = RandomAINameManager::NameList();
    EXPECT_NE(first, before);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), before.begin(), before.end()));
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1) << "the cursor stays";

    // The reset brings back the built-in order. Without it the second shuffle would start from the
    // shuffled table and the same seed would give a different result.
    World().Reset();
    RandomAINameManager::ShuffleList(42);
    EXPECT_EQ(RandomAINameManager::NameList(), first);
}

} // namespace
