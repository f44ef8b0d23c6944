// The component registry: one class per name and one name per class, names usable in paths.

#include "AssetTestTypes.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace AssetTests;

namespace
{

// Every attempt to register this class below is refused, so the tests can use it as a class
// without a registered name.
class Unregistered : public Component
{
};

class ComponentRegistryTest : public AssetWorld
{
};

TEST_F(ComponentRegistryTest, NamesAreUniqueBothWaysAndRegisteringAgainIsHarmless)
{
    struct Case
    {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and each case
        // carries its own call.
        bool (*attempt)();
        bool accepted;
        // nullptr means the attempt must log no error at all.
        const char* error;
    };
    const Case cases[] = {
        {"same pair again", [] { return ComponentRegistry::Register<Probe>("Probe"); }, true, nullptr},
        {"name of another class", [] { return ComponentRegistry::Register<Unregistered>("Probe"); }, false,
         "component type name 'Probe' is already registered for another class"},
        {"second name for a class", [] { return ComponentRegistry::Register<Probe>("Sonde"); }, false,
         "the class is already registered as 'Probe'"},
        {"empty name", [] { return ComponentRegistry::Register<Unregistered>(""); }, false,
         "invalid component"},
        {"name with a slash", [] { return ComponentRegistry::Register<Unregistered>("a/b"); }, false,
         "contain no '/'"},
        {"settings name of another class",
         [] { return ComponentRegistry::RegisterSettings<LevelList>("Tuning"); }, false,
         "settings type name 'Tuning' is already registered for another class"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this, an error from an earlier case could satisfy or spoil the check of the next
        // one.
        m_log.Clear();
        EXPECT_EQ(c.attempt(), c.accepted);
        if (c.error)
            EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.error));
        else
            EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 0u);
    }
    // Refused attempts must leave no trace: "Probe" still leads to its first class, "Sonde" was
    // not added, and the unregistered class has no name.
    EXPECT_EQ(ComponentRegistry::Find("Probe"), &ComponentTypeOf<Probe>());
    EXPECT_EQ(ComponentRegistry::Find("Sonde"), nullptr);
    EXPECT_TRUE(ComponentTypeOf<Unregistered>().name.empty());
}

TEST_F(ComponentRegistryTest, LookupsByNameAndByClass)
{
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_NE(ComponentRegistry::Find("Transform"), nullptr); // built in
    EXPECT_FALSE(ComponentRegistry::Find("Transform")->allowMultiple);
    EXPECT_FALSE(ComponentRegistry::Find("Weapon")->allowMultiple);
    EXPECT_TRUE(ComponentRegistry::Find("Probe")->allowMultiple);
    // typeid names differ between compilers, so the test takes them from typeid and does not spell
    // them out.
    EXPECT_EQ(ComponentRegistry::FindByTypeIdName(typeid(Enemy).name())->name, "Enemy");
    EXPECT_EQ(ComponentRegistry::FindByTypeIdName(typeid(Unregistered).name()), nullptr);
    // Settings types have a lookup of their own, apart from the one for components.
    EXPECT_EQ(ComponentRegistry::FindSettings("Tuning"), &SettingsTypeOf<Tuning>());
    // Only a subset is required, since the engine's own components are registered as well.
    EXPECT_THAT(ComponentRegistry::Names(), testing::IsSupersetOf({"Enemy", "Probe", "Transform", "Weapon"}));
}

} // namespace
