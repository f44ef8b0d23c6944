// Scene and template files: what a good file builds (hierarchy, properties, references, template
// instances with overrides, nested templates), and that a bad file fails whole, with one
// message naming the file, the object, the component and the field, and leaves nothing behind.

#include "AssetTestTypes.h"

#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Quat.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace AssetTests;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

// Builds scenes and templates from JSON and inspects the resulting tree, references and wake-up
// calls. Good files are loaded by name, while faulty ones are fed as text through PrepareFromText,
// so each fault sits next to its expected message. After a failure the tests look for leftovers in
// several places: the scene handle, the loaded scenes, the object count and the Calls() list. The
// template cache is shared state, so the table of bad files loads its good template before taking
// the baseline count.
class SceneLoaderTest : public AssetWorld
{
protected:
    // Follows a slash-separated path such as "Body/Gun". A null parent or a path that is not found
    // gives null, so a missing object can be asserted on.
    static GameObject* Child(GameObject* parent, const char* path)
    {
        Transform* found = parent ? parent->GetTransform()->Find(path) : nullptr;
        return found ? found->GetGameObject() : nullptr;
    }
};

TEST_F(SceneLoaderTest, SceneBuildsItsHierarchyPropertiesAndTemplateInstances)
{
    Scene scene;
    ASSERT_TRUE(SceneLoader::Load("Stage", &scene));
    ASSERT_TRUE(scene.IsValid());
    EXPECT_EQ(scene.Name(), "Stage");
    EXPECT_EQ(scene.Path(), "Scenes/Stage.scene.json");
    ASSERT_EQ(scene.RootCount(), 2u);

    // The roots are expected in the order of the file, so they can be picked by index.
    GameObject* boss = scene.RootObjects()[0];
    EXPECT_EQ(boss->Name(), "Boss");
    EXPECT_EQ(boss->Tag(), "Boss");
    EXPECT_EQ(boss->Layer(), 3);
    EXPECT_EQ(boss->GetTransform()->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // The angle is read back from a stored rotation, which can round it, hence the tolerance. The
    // position and scale are compared exactly.
    EXPECT_NEAR(boss->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(boss->GetTransform()->LocalScale(), Vector3(2.0f));
    ASSERT_NE(Child(boss, "Helper"), nullptr);

    GameObject* enemies = scene.RootObjects()[1];
    GameObject* first = Child(enemies, "Enemy"); // an unnamed instance takes its template's name
    GameObject* second = Child(enemies, "Enemy (2)");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetTransform()->LocalPosition(), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(first->Tag(), "Enemy");
    EXPECT_EQ(first->Layer(), 9);

    auto* firstEnemy = first->GetComponent<Enemy>();
    auto* firstGun = Child(first, "Body/Gun")->GetComponent<Weapon>();
    EXPECT_EQ(firstEnemy->m_health, 10);
    EXPECT_EQ(firstEnemy->m_mood, Mood::ANGRY);
    EXPECT_EQ(firstEnemy->m_stats.m_armour, 4);
    EXPECT_EQ(firstEnemy->m_stats.m_speed, 2.5f);
    // The template's references point inside each copy.
    EXPECT_EQ(firstEnemy->m_weapon.Get(), firstGun);
    EXPECT_EQ(firstGun->m_owner.Get(), firstEnemy);
    EXPECT_EQ(Child(first, "Body")->GetTransform()->LocalPosition(), Vector3(0.0f, 1.0f, 0.0f));

    auto* secondEnemy = second->GetComponent<Enemy>();
    auto* secondGun = Child(second, "Body/Gun")->GetComponent<Weapon>();
    // Overrides work per field: health goes from the template's 10 to 20, while the mood and
    // armour beside it keep the template's values.
    EXPECT_EQ(secondEnemy->m_health, 20);         // overridden
    EXPECT_EQ(secondEnemy->m_mood, Mood::ANGRY);  // kept from the template
    EXPECT_EQ(secondEnemy->m_stats.m_armour, 4);  // kept from the template
    EXPECT_EQ(secondEnemy->m_target.Get(), boss); // an override may name the scene's objects
    EXPECT_EQ(secondEnemy->m_weapon.Get(), secondGun);
    // This override reaches a component on a nested child; the template's own gun has damage 2, as
    // checked below.
    EXPECT_EQ(secondGun->m_damage, 7);
    EXPECT_EQ(second->GetComponent<Probe>()->m_label, "enemy2");

    // The template itself is untouched by the overrides.
    GameObject* original = Resources::LoadTemplate("Prefabs/Enemy");
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->IsTemplate());
    EXPECT_EQ(original->GetComponent<Enemy>()->m_health, 10);
    EXPECT_FALSE(original->GetComponent<Enemy>()->m_target);
    EXPECT_EQ(Child(original, "Body/Gun")->GetComponent<Weapon>()->m_damage, 2);

    // Awake and OnEnable once the whole file was read, parents first, in file order; the
    // inactive Sleeper of each instance stays asleep.
    EXPECT_THAT(Calls(), ElementsAre("boss.Awake", "boss.OnEnable", "helper.Awake", "helper.OnEnable",
                                     "enemy.Awake", "enemy.OnEnable", "enemy2.Awake", "enemy2.OnEnable"));
    EXPECT_FALSE(Child(first, "Sleeper")->ActiveSelf());
    EXPECT_FALSE(Child(first, "Sleeper")->GetComponent<Probe>()->IsAwake());
}

TEST_F(SceneLoaderTest, TemplateInsideATemplateKeepsItsOverridesAndItsOwnReferences)
{
    GameObject* squad = Resources::LoadTemplate("Prefabs/Squad");
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->Name(), "Squad"); // a template's root is named after its file
    GameObject* leader = Child(squad, "Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(leader->IsTemplate());
    auto* enemy = leader->GetComponent<Enemy>();
    // The nested instance overrides the health of 10 in Prefabs/Enemy with 99.
    EXPECT_EQ(enemy->m_health, 99);
    // The gun's owner must be the enemy of this nested copy, not the one in Prefabs/Enemy, so
    // references are redirected for templates inside templates too.
    EXPECT_EQ(Child(leader, "Body/Gun")->GetComponent<Weapon>()->m_owner.Get(), enemy);
    EXPECT_TRUE(Calls().empty()); // templates never come alive
}

TEST_F(SceneLoaderTest, BadFileFailsWholeWithOneMessageAndLeavesNothingBehind)
{
    // Each case follows a good object, so something is always built before the fault is found.
    const char* GOOD =
        R"({"name": "Good", "id": "good", "components": [{"type": "Probe", "fields": {"m_label": "good"}}]})";
    // A case fills either object or document and leaves the other null. A non-null document is
    // used as it stands, without the good object.
    struct Case
    {
        const char* object;   // appended after the good object, or
        const char* document; // the whole file
        const char* error;
    };
    // The first entry needs the R"~( delimiter because "Enemy (2)" contains a parenthesis followed
    // by a quote, which would end a plain raw string. In the truncated document, {"objects": [ is
    // 13 characters long, so the parse error falls on column 14. An error inside a template keeps
    // the scene's prefix in front of the template's own message, so the chain of files stays
    // visible. A child that is not an object has no name and appears as '?' in the path.
    const Case cases[] = {
        {R"~({"name": "Enemies", "children": [{"name": "Enemy (2)",
             "components": [{"type": "Enemy", "fields": {"m_health": "ten"}}]}]})~",
         nullptr,
         R"(Scenes/Bad.scene.json: object 'Enemies/Enemy (2)', component 'Enemy', field 'm_health': expected an integer, got "ten")"},
        {R"({"name": "A", "components": [{"type": "Enemmy"}]})", nullptr,
         "Scenes/Bad.scene.json: object 'A', component 'Enemmy': unknown component type (did you mean "
         "'Enemy'?)"},
        {R"({"name": "A", "components": [{"type": "Enemy", "fields": {"m_helth": 3}}]})", nullptr,
         "object 'A', component 'Enemy', field 'm_helth': unknown field name (did you mean 'm_health'?)"},
        {R"({"name": "A", "components": [{"type": "Enemy", "fields": {"m_mood": "FURIOUS"}}]})", nullptr,
         "object 'A', component 'Enemy', field 'm_mood': unknown value 'FURIOUS'; expected one of CALM, "
         "ANGRY, "
         "SLEEPY"},
        {R"({"name": "A", "components": [{"type": "Enemy", "fields": {"m_target": {"ref": "ghost"}}}]})",
         nullptr,
         "object 'A', component 'Enemy', field 'm_target': no object or component with id 'ghost' in this "
         "file"},
        {R"({"name": "A", "components": [{"type": "Enemy", "fields": {"m_weapon": {"ref": "good"}}}]})",
         nullptr,
         "object 'A', component 'Enemy', field 'm_weapon': reference 'good' is a GameObject with no "
         "component of "
         "type Weapon"},
        {nullptr, R"({"objects": [)",
         "Scenes/Bad.scene.json: malformed JSON: parse error at line 1, column 14"},
        {nullptr, R"([1, 2])", "Scenes/Bad.scene.json: a scene file is an object with \"objects\""},
        {nullptr, R"({"objetcs": []})", "Scenes/Bad.scene.json: unknown key 'objetcs'"},
        {R"({"template": "Prefabs/Nope"})", nullptr,
         "Scenes/Bad.scene.json: object 'Nope': template 'Prefabs/Nope' not found (no file "
         "Resources/Prefabs/Nope.template.json)"},
        {R"({"template": "Prefabs/BrokenEnemy", "name": "E"})", nullptr,
         "Scenes/Bad.scene.json: object 'E': Resources/Prefabs/BrokenEnemy.template.json: object "
         "'BrokenEnemy', "
         "component 'Enemy', field 'm_mood': unknown value 'FURIOUS'"},
        {R"({"template": "Prefabs/SelfLoop"})", nullptr,
         "'Prefabs/SelfLoop' refers to itself ('Prefabs/SelfLoop' -> 'Prefabs/SelfLoop')"},
        {R"({"template": "Prefabs/Enemy", "name": "E", "overrides": {"Body/Gun/Weapon": {"m_damage": "x"}}})",
         nullptr,
         R"(object 'E', override 'Body/Gun/Weapon', field 'm_damage': expected an integer, got "x")"},
        {R"({"template": "Prefabs/Enemy", "name": "E", "overrides": {"Body/Knife/Weapon": {}}})", nullptr,
         "object 'E', override 'Body/Knife/Weapon': template 'Prefabs/Enemy' has no child 'Body/Knife'"},
        {R"({"template": "Prefabs/Enemy", "name": "E", "overrides": {"Body/Weapon": {}}})", nullptr,
         "object 'E', override 'Body/Weapon': 'Body' has no Weapon component"},
        {R"({"name": "A", "compnents": []})", nullptr,
         "object 'A': unknown key 'compnents' (did you mean 'components'?)"},
        {R"({"name": "A", "id": "good"})", nullptr, "object 'A': id 'good' is used twice in this file"},
        {R"({"name": "A", "layer": 40})", nullptr,
         "object 'A': \"layer\" must be an integer in 0..31, got 40"},
        {R"({"name": "A", "active": "yes"})", nullptr, "object 'A': \"active\" must be true or false"},
        {R"({"name": "", "tag": 1})", nullptr, "object '': \"tag\" must be a string, got 1"},
        {R"({"name": "A", "transform": {"position": [1, 2]}})", nullptr,
         "object 'A', transform, field 'position': expected [x, y, z], got an array of 2"},
        {R"({"name": "A", "components": [{"type": "Transform"}]})", nullptr,
         "object 'A', component 'Transform': the Transform is set by the object's \"transform\" key"},
        {R"({"name": "A", "components": [{"type": "Weapon", "enabled": false}]})", nullptr,
         "object 'A', component 'Weapon': only a behaviour can be disabled"},
        {R"({"name": "A", "components": [{"type": "Weapon"}, {"type": "Weapon"}]})", nullptr,
         "object 'A', component 'Weapon': an object holds at most one Weapon"},
        {R"({"name": "A", "children": [5]})", nullptr, "object 'A/?': expected an object, got 5"},
    };
    // Templates that load fine stay cached; those that fail must leave nothing in the store.
    ASSERT_NE(Resources::LoadTemplate("Prefabs/Enemy"), nullptr);
    const size_t baseline = World().ObjectCount();
    for (const Case& c : cases)
    {
        // Puts the good object and the faulty one into one "objects" array, in that order.
        const std::string text = c.document ? std::string(c.document)
                                            : std::string(R"({"objects": [)") + GOOD + ", " + c.object + "]}";
        SCOPED_TRACE(text);
        m_log.Clear();
        SceneLoader::Prepared prepared;
        // The text is passed in directly, and the path given here is the one that must appear in
        // the messages.
        LoadResult result = SceneLoader::PrepareFromText("Bad", "Scenes/Bad.scene.json", text, -1, prepared);
        ASSERT_FALSE(result);
        EXPECT_THAT(result.Error(), HasSubstr(c.error));
        // The returned error and the logged one must carry the same text, so callers can rely on
        // either.
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.error));
        EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 1u); // one message, not one per level
        EXPECT_FALSE(prepared.scene.IsValid());
        EXPECT_TRUE(World().LoadedScenes().empty());
        // Back at the baseline, so the good object and whatever was built of the faulty one have
        // been destroyed again.
        EXPECT_EQ(World().ObjectCount(), baseline);
        EXPECT_TRUE(Calls().empty()); // nothing came alive, so nothing had to be undone
    }
}

TEST_F(SceneLoaderTest, DeeplyNestedInputIsRefusedWithoutHarm)
{
    // The brackets are balanced, so depth is the fault under test. With 100000 levels, a parser
    // that recursed without a limit could exhaust the stack; the expected message shows that the
    // limit is 128.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    SceneLoader::Prepared prepared;
    LoadResult result = SceneLoader::PrepareFromText("Deep", "Scenes/Deep.scene.json", deep, -1, prepared);
    ASSERT_FALSE(result);
    EXPECT_THAT(result.Error(),
                HasSubstr("Scenes/Deep.scene.json: malformed JSON: nested deeper than 128 levels"));
}

TEST_F(SceneLoaderTest, MissingSceneFileIsAnErrorNamingTheFile)
{
    // Load takes the bare scene name; the expected message shows it expanded to a path under
    // Scenes with the .scene.json ending.
    LoadResult result = SceneLoader::Load("Missing");
    ASSERT_FALSE(result);
    EXPECT_THAT(result.Error(), HasSubstr("Scenes/Missing.scene.json: no such file"));
    EXPECT_TRUE(World().LoadedScenes().empty());
    // A name containing '..' must be refused as well.
    EXPECT_FALSE(SceneLoader::Load("../Scenes/Main"));
}

} // namespace
