// Resources: templates and settings assets by path, cached until a world reset; wrong kinds,
// missing files and broken files give null and one logged error naming the file.

#include "AssetTestTypes.h"

#include "platform/assets/Resources.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace AssetTests;
using testing::ElementsAre;

namespace
{

// Loads templates and settings assets by path and checks identity as well as content, since a
// repeated load must return the same cached object. Failures are observed through the shared log,
// which must hold exactly one error per failed load. The last test uses Ref handles to see cached
// objects die when the world is reset or the asset root is set again.
class ResourcesTest : public AssetWorld
{
};

TEST_F(ResourcesTest, SettingsAssetLoadsItsFieldsAndIsCachedByPath)
{
    auto* tuning = Resources::Load<Tuning>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->m_playersRequired, 5);
    EXPECT_THAT(tuning->m_levels, ElementsAre("Stage", "Main"));
    // The reference inside the asset and a direct load give the same object, so both go through
    // one cache.
    EXPECT_EQ(tuning->m_enemyTemplate.Get(), Resources::LoadTemplate("Prefabs/Enemy"));
    EXPECT_EQ(tuning->Name(), "Tuning");
    EXPECT_EQ(tuning->ResourcePath(), "Tuning");
    ASSERT_NE(tuning->Type(), nullptr);
    EXPECT_EQ(tuning->Type()->name, "Tuning");

    EXPECT_EQ(Resources::Load<Tuning>("Tuning"), tuning);
    // The path identifies the entry, not the requested type: asking for the base class returns the
    // same object.
    EXPECT_EQ(Resources::Load<SettingsAsset>("Tuning"), tuning);
    EXPECT_EQ(Resources::LoadedCount(), 2u); // the asset and the template it names
    // Asking for a component type loads the template and returns the component on its root.
    EXPECT_EQ(Resources::Load<Enemy>("Prefabs/Enemy"),
              Resources::LoadTemplate("Prefabs/Enemy")->GetComponent<Enemy>());
}

TEST_F(ResourcesTest, WrongKindMissingOrBrokenAssetGivesNullAndOneError)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, which lambdas without captures convert to. It returns true
        // when something was loaded, so true means the case failed.
        bool (*load)();
        const char* error;
    };
    // Load accepts templates as well as settings assets, so its message lists both candidate
    // files; LoadTemplate lists just the template file.
    const Case cases[] = {
        {"wrong settings type", [] { return Resources::Load<LevelList>("Tuning") != nullptr; },
         "asset 'Tuning' is a Tuning settings asset, not a LevelList"},
        {"missing asset", [] { return Resources::Load<Tuning>("Nope") != nullptr; },
         "no asset 'Nope' (no file Resources/Nope.template.json or Resources/Nope.asset.json)"},
        {"missing template", [] { return Resources::LoadTemplate("Prefabs/Nope") != nullptr; },
         "template 'Prefabs/Nope' not found (no file Resources/Prefabs/Nope.template.json)"},
        {"component not on the root", [] { return Resources::Load<Weapon>("Prefabs/Enemy") != nullptr; },
         "template 'Prefabs/Enemy' has no Weapon component on its root"},
        {"path out of the folder", [] { return Resources::LoadTemplate("Prefabs/../../secret") != nullptr; },
         "invalid resource path: 'Prefabs/../../secret' has an empty, '.' or '..' part"},
        {"bad field", [] { return Resources::Load<Tuning>("BadTuning") != nullptr; },
         "Resources/BadTuning.asset.json: asset 'BadTuning', type 'Tuning', field 'm_playersRequired': "
         "expected an "
         "integer, got \"many\""},
        {"unknown type", [] { return Resources::Load<SettingsAsset>("UnknownType") != nullptr; },
         "Resources/UnknownType.asset.json: asset 'UnknownType': unknown settings type 'Tunning' (did you "
         "mean "
         "'Tuning'?)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared per case so that the count of one below belongs to this load alone.
        m_log.Clear();
        EXPECT_FALSE(c.load());
        EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 1u);
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.error))
            << (m_log.Entries().empty() ? "" : m_log.Entries()[0].text);
    }
    // A load that failed halfway must not leave its asset registered under the path.
    EXPECT_FALSE(Resources::IsLoaded("BadTuning"));
}

TEST_F(ResourcesTest, SettingsAssetsAreFoundByType)
{
    // FindLoaded looks at what is already cached and does not load, so it finds nothing until
    // FindOrLoadByType has located the asset by its type.
    EXPECT_EQ(Resources::FindLoaded<LevelList>(), nullptr);
    auto* levels = Resources::FindOrLoadByType<LevelList>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->ResourcePath(), "Levels");
    EXPECT_THAT(levels->m_scenes, ElementsAre("Stage"));
    EXPECT_EQ(Resources::FindLoaded<LevelList>(), levels);
    EXPECT_EQ(Resources::FindOrLoadByType<LevelList>(), levels);
}

TEST_F(ResourcesTest, WorldResetAndANewAssetRootEmptyTheCache)
{
    // Refs are held instead of raw pointers because the objects die in the reset below; a Ref then
    // tests false, where a raw pointer would dangle.
    Ref<GameObject> enemy = Resources::LoadTemplate("Prefabs/Enemy");
    Ref<Tuning> tuning = Resources::Load<Tuning>("Tuning");
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(tuning);

    World().Reset();
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(tuning);
    EXPECT_EQ(Resources::LoadedCount(), 0u);
    EXPECT_FALSE(Resources::IsLoaded("Tuning"));
    Ref<Tuning> reloaded = Resources::Load<Tuning>("Tuning");
    ASSERT_TRUE(reloaded);
    // The old reference must not match the reloaded asset, although both came from the same path.
    EXPECT_NE(reloaded, tuning);

    AssetDatabase::SetRoot(AssetDatabase::Root()); // same folder, but a new root all the same
    EXPECT_EQ(Resources::LoadedCount(), 0u);       // noticed at the next use of the cache
    // The order matters: the LoadedCount call above is the use of the cache that notices the new
    // root and drops the old assets.
    EXPECT_FALSE(reloaded);
}

} // namespace
