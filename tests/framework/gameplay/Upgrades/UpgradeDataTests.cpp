// The curves of an upgrade: costs and values of every curve kind at level 0, 1, the cap and past
// it, costs kept within the 64-bit range, caps (also internal ones), and the texts.

#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeTextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
using MWGameplay::UpgradeCost;
using MWGameplay::UpgradeData;
using MWGameplay::UpgradeLevelCap;
using MWGameplay::UpgradeTextFormat;
using MWGameplay::UpgradeValue;

// Checks the upgrade curves and texts with tables of levels and expected results, without a world
// or manager. Two small builders fill cost and value objects, each table row is put into a fresh
// UpgradeData, and every level listed in the row is queried. Caps, default texts and the number
// formatter follow in tests of their own. The constant here is the price that stands for "cannot
// be bought", which is also where costs too large for 64 bits end up.
constexpr int64_t UPGRADE_TOP_COST = UpgradeData::UNAFFORDABLE_COST;

struct UpgradeCostCase
{
    // Printed with the level when a check fails, since all rows share one assertion.
    const char* name;
    UpgradeCost cost;
    std::vector<std::pair<int32_t, int64_t>> levels; // level -> cost
    // Applied to the finished cost: 100 + 10 * 3 = 130 becomes 65 at 0.5. Rows that leave it out
    // use 1.
    float multiplier = 1.0f;
};

// Sets only the four curve members, and the rest keep their defaults. With both flags false the
// curve is linear.
UpgradeCost UpgradeCostCurve(bool exponential, bool quadratic, int64_t initial, float increase)
{
    UpgradeCost cost;
    cost.exponential = exponential;
    cost.quadratic = quadratic;
    cost.initialValue = initial;
    cost.increaseValue = increase;
    return cost;
}

TEST(UpgradeDataCost, EveryCurveKindAtLevelZeroOneTheCapAndPastIt)
{
    UpgradeCost manual;
    // A filled table takes the place of the formula, and levels past its end repeat the last
    // entry, so level 7 costs 13.
    manual.manualEntry = {5, 8, 13};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Exponential is initial * increase^level, with the fraction cut off: 10 * 1.15^11 is about
    // 46.5 and costs 46. Quadratic is initial + increase * level^2, so 5 + 2 * 16 = 37 at level 4.
    // Results below zero become 0, as with -50 + 20 * 2 = -10, and a negative level counts as
    // level 0.
    const UpgradeCostCase cases[] = {
        {"exponential", UpgradeCostCurve(true, false, 10, 1.15f), {{0, 10}, {1, 11}, {10, 40}, {11, 46}}},
        {"quadratic", UpgradeCostCurve(false, true, 5, 2.0f), {{0, 5}, {1, 7}, {3, 23}, {4, 37}}},
        // The increase is rounded to a whole number, halves to even: 2.5 counts as 2, 3.5 as 4.
        {"linear 2.5", UpgradeCostCurve(false, false, 100, 2.5f), {{0, 100}, {1, 102}, {3, 106}, {4, 108}}},
        {"linear 3.5", UpgradeCostCurve(false, false, 100, 3.5f), {{0, 100}, {1, 104}, {3, 112}}},
        {"manual", manual, {{0, 5}, {1, 8}, {2, 13}, {7, 13}}},
        {"multiplier", UpgradeCostCurve(false, false, 100, 10.0f), {{0, 50}, {3, 65}}, 0.5f},
        {"past the 64-bit range",
         UpgradeCostCurve(true, false, 1, 2.0f),
         {{62, int64_t{1} << 62}, {63, UPGRADE_TOP_COST}, {200, UPGRADE_TOP_COST}}},
        {"below zero", UpgradeCostCurve(false, false, -50, 20.0f), {{0, 0}, {2, 0}, {3, 10}}},
        {"not a number",
         UpgradeCostCurve(true, false, 10, nan),
         {{0, 10}, {1, UPGRADE_TOP_COST}}}, // NaN to the power 0 is 1
        {"negative level", UpgradeCostCurve(false, false, 10, 5.0f), {{-3, 10}}},
    };
    for (const UpgradeCostCase& c : cases)
    {
        // A new object for each row keeps settings of one curve from reaching the next.
        UpgradeData data;
        data.SetUpgradeCostObject(c.cost);
        for (const auto& [level, expected] : c.levels)
            EXPECT_EQ(data.GetCost(level, c.multiplier), expected) << c.name << " at level " << level;
    }
}

struct UpgradeValueCase
{
    const char* name;
    UpgradeValue value;
    std::vector<std::pair<int32_t, float>> levels;
};

// The counterpart for values, which stay fractional where costs are whole numbers.
UpgradeValue UpgradeValueCurve(bool exponential, bool quadratic, float initial, float increase)
{
    UpgradeValue value;
    value.exponential = exponential;
    value.quadratic = quadratic;
    value.initialValue = initial;
    value.increaseValue = increase;
    return value;
}

TEST(UpgradeDataValue, EveryCurveKindWithDecayPerLevelAndAnUpperBound)
{
    UpgradeValue manual;
    // With a decay of 1 per index the entries 1, 2, 4 give 1 - 0, 2 - 1 and 4 - 2. Level 5 uses
    // index 2 again and stays at 2.
    manual.manualEntry = {1, 2, 4};
    manual.decay = 1.0f; // past the table the decay follows the last entry's index, not the level
    UpgradeValue bounded = UpgradeValueCurve(false, false, 0, 3);
    // The curve gives 3 per level: 9 at level 3 is below the bound, 12 at level 4 is cut to 10.
    bounded.maxValue = 10;
    UpgradeValue unbounded = bounded;
    unbounded.maxValue = 0;
    UpgradeValue decaying = UpgradeValueCurve(false, false, 10, 2);
    // The decay is taken off once per level: 10 + 2 * 2 - 0.5 * 2 = 13 at level 2.
    decaying.decay = 0.5f;
    const UpgradeValueCase cases[] = {
        {"linear", UpgradeValueCurve(false, false, 1, 0.5f), {{0, 1}, {1, 1.5f}, {4, 3}}},
        {"exponential", UpgradeValueCurve(true, false, 2, 2), {{0, 2}, {1, 4}, {3, 16}}},
        {"quadratic", UpgradeValueCurve(false, true, 1, 0.5f), {{0, 1}, {1, 1.5f}, {3, 5.5f}}},
        {"manual", manual, {{0, 1}, {1, 1}, {2, 2}, {5, 2}}},
        {"bounded at 10", bounded, {{3, 9}, {4, 10}, {50, 10}}},
        {"a bound of 0 is none", unbounded, {{50, 150}}},
        {"decay per level", decaying, {{0, 10}, {2, 13}}},
    };
    for (const UpgradeValueCase& c : cases)
    {
        UpgradeData data;
        data.SetUpgradeValueObject(c.value);
        for (const auto& [level, expected] : c.levels)
            EXPECT_FLOAT_EQ(data.GetValue(level, true), expected) << c.name << " at level " << level;
    }
}

TEST(UpgradeDataCap, AnInternalCapStopsTheValueButNeverShowsAsMaxed)
{
    UpgradeData data;
    data.SetUpgradeValueObject(UpgradeValueCurve(false, false, 0, 1));
    // The cap counts as reached at the level itself and beyond it, not only when passed.
    data.SetUpgradeLevelCapObject({.isCapped = true, .cappedInternal = false, .maxLevel = 3});
    EXPECT_FALSE(data.IsAtLevelCap(2));
    EXPECT_TRUE(data.IsAtLevelCap(3));
    EXPECT_TRUE(data.IsAtLevelCap(4));
    EXPECT_FLOAT_EQ(data.GetValue(5, true), 5) << "an outer cap leaves the value alone";

    data.SetUpgradeLevelCapObject({.isCapped = true, .cappedInternal = true, .maxLevel = 3});
    EXPECT_FALSE(data.IsAtLevelCap(5));
    // The second argument asks for the internal cap to be applied: level 5 is then valued as level
    // 3, and with false it keeps its own value.
    EXPECT_FLOAT_EQ(data.GetValue(5, true), 3);
    EXPECT_FLOAT_EQ(data.GetValue(5, false), 5);
    EXPECT_EQ(data.GetFormattedValue(5, false), "5s") << "the text is of the uncapped value";
}

TEST(UpgradeDataText, DefaultFormatsWriteDollarsWithGroupsAndWholeSeconds)
{
    UpgradeData data;
    data.SetUpgradeCostObject(UpgradeCostCurve(false, false, 1250, 0));
    data.SetUpgradeValueObject(UpgradeValueCurve(false, false, 12.4f, 0.6f));
    EXPECT_EQ(data.GetFormattedCost(0, false, 1.0f), "$1,250");
    // 12.4 is rounded to 12, and one level adds 0.6 to make 13.
    EXPECT_EQ(data.GetFormattedValue(0, false), "12s");
    EXPECT_EQ(data.GetFormattedValue(1, false), "13s");
    // The text a data object carries until a name is set.
    EXPECT_EQ(data.GetName(true), "override me");
}

TEST(UpgradeTextFormat, NumbersAndCompositeFormats)
{
    // Halves are rounded away from zero here (12.5 becomes 13), unlike the increase of a linear
    // cost, which goes to even. A value that rounds to zero loses its minus sign, "#" drops an
    // absent digit where "0" writes it, and letters around the pattern are copied.
    const std::tuple<double, const char*, const char*> doubles[] = {
        {1234567.0, "#,##0", "1,234,567"},
        {0.0, "#,##0", "0"},
        {-1234.4, "#,##0", "-1,234"},
        {-0.4, "#,##0", "0"},
        {3.14159, "0.00", "3.14"},
        {2.5, "0.#", "2.5"},
        {2.0, "0.#", "2"},
        {7.0, "000", "007"},
        {999.5, "#,##0", "1,000"},
        {12.5, "#,##0", "13"},
        {42.0, "x#,##0y", "x42y"},
    };
    for (const auto& [value, format, expected] : doubles)
        EXPECT_EQ(UpgradeTextFormat::Number(value, format), expected) << value << " as " << format;
    // Integers need a path of their own, because a double cannot hold this value exactly and would
    // end in 808.
    EXPECT_EQ(UpgradeTextFormat::Number(std::numeric_limits<int64_t>::max(), "#,##0"),
              "9,223,372,036,854,775,807");
    // The magnitude of the minimum does not fit in int64_t, so simply negating it would overflow.
    EXPECT_EQ(UpgradeTextFormat::Number(std::numeric_limits<int64_t>::min(), "#,##0"),
              "-9,223,372,036,854,775,808");

    EXPECT_EQ(UpgradeTextFormat::Composite("Level {0}", {"3"}), "Level 3");
    // Doubled braces stand for literal ones, which leaves {0} in the middle as the placeholder.
    EXPECT_EQ(UpgradeTextFormat::Composite("{{{0}}} {1}", {"a", "b"}), "{a} b");
    // Three pieces that cannot be filled: an index past the single argument, a name instead of a
    // number, and a brace that is not closed.
    EXPECT_EQ(UpgradeTextFormat::Composite("{1} {x} {0", {"a"}), "{1} {x} {0") << "kept as they stand";
}
} // namespace
