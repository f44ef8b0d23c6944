// Palettes by level: they repeat in order, a negative level counts from the end, and an empty
// list gives no palette (with an error) instead of dividing by zero.

#include "support/TestWorld.h"

#include "framework/gameplay/Behaviours/SimplePaletteManager.h"
#include "platform/scene/GameObject.h"

#include <memory>

namespace
{
using MWGameplay::SimplePaletteManager;
using MWGameplay::SimplePaletteScriptable;

// Builds a manager with a chosen number of palettes and checks which one each level gets. The
// fixture owns the palettes and the manager is handed plain pointers, so results are compared by
// address with the fixture's list, whose order matches the order of adding.
class SimplePaletteManagerTest : public Squad::Testing::TestWorld
{
protected:
    SimplePaletteManager* Make(size_t palettes)
    {
        auto* manager = Engine::GameObject::Create("Palettes")->AddComponent<SimplePaletteManager>();
        for (size_t i = 0; i < palettes; ++i)
        {
            m_palettes.push_back(std::make_unique<SimplePaletteScriptable>());
            manager->AddPalette(m_palettes.back().get());
        }
        return manager;
    }
    std::vector<std::unique_ptr<SimplePaletteScriptable>> m_palettes;
};

TEST_F(SimplePaletteManagerTest, PalettesRepeatInOrderFromLevelToLevel)
{
    SimplePaletteManager* manager = Make(3);
    // With three palettes, 7 leaves remainder 1. A C++ remainder keeps the sign, so -1 gives -1
    // and needs 3 added to reach 2; INT32_MIN gives -2, hence 1.
    const struct
    {
        int32_t level;
        size_t palette;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 1}, {-1, 2}, {-3, 0}, {INT32_MIN, 1}, {INT32_MAX, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(manager->GetPaletteForLevel(c.level), m_palettes[c.palette].get()) << "level " << c.level;
    EXPECT_EQ(SimplePaletteManager::Instance(), manager);
}

TEST_F(SimplePaletteManagerTest, AnEmptyListGivesNoPaletteAndSaysSoOnce)
{
    SimplePaletteManager* manager = Make(0);
    EXPECT_EQ(manager->GetPaletteForLevel(4), nullptr);
    EXPECT_EQ(manager->GetPaletteForLevel(5), nullptr);
    // Two failed lookups, one error: the second stays silent.
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 1u);
}

} // namespace
