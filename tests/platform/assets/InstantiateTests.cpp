// Instantiate: a deep copy of a template or a live object that is alive (Awake, then OnEnable,
// in hierarchy order) before the call returns, with references inside the copy redirected.

#include "AssetTestTypes.h"

#include "platform/assets/Resources.h"
#include "platform/core/Quat.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace AssetTests;
using testing::ElementsAre;

namespace
{

// Builds small hierarchies or loads a template, copies them with Instantiate, and compares the
// copy with its source. Probe components write "label.Event" strings into the shared Calls() list,
// which is how wake-up order is observed. Where a test builds its own probes, it clears that list
// just before the copy it measures, because the originals are live objects that report as well.
// The cases move from copied fields and references to wake-up order, template sources, parent and
// pose forms, and null input.
class InstantiateTest : public AssetWorld
{
protected:
    static GameObject* MakeChild(GameObject* parent, const char* name)
    {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    // The label is assigned after AddComponent returns, so anything the probe records while being
    // added cannot carry it. Callers clear Calls() before the step they measure.
    static Probe* AddProbe(GameObject* object, const char* label)
    {
        auto* probe = object->AddComponent<Probe>();
        probe->m_label = label;
        return probe;
    }
};

TEST_F(InstantiateTest, CopyHasTheFieldsAndRedirectsReferencesInsideItButNotOutside)
{
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    root->SetTag("Unit");
    root->SetLayer(4);
    root->GetTransform()->SetPositionAndRotation(Vector3(1.0f, 2.0f, 3.0f), Quat::Euler(0.0f, 45.0f, 0.0f));
    auto* enemy = root->AddComponent<Enemy>();
    enemy->m_health = 42;
    enemy->m_mood = Mood::SLEEPY;
    enemy->m_stats.m_speed = 9.0f;
    GameObject* gunObject = MakeChild(root, "Gun");
    gunObject->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    auto* gun = gunObject->AddComponent<Weapon>();
    // Enemy and gun point at each other, so the copy has to resolve a cycle: whichever component
    // is copied first refers to one whose counterpart must still be found. The outside target is
    // the contrasting case and must keep its original address.
    gun->m_owner = enemy;
    enemy->m_weapon = gun;
    enemy->m_target = outside;

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Root (Clone)");
    EXPECT_EQ(copy->Tag(), "Unit");
    EXPECT_EQ(copy->Layer(), 4);
    EXPECT_EQ(copy->GetScene(), World().ActiveScene());
    // Both roots have no parent, so equal world positions mean the local pose was carried over
    // unchanged.
    EXPECT_EQ(copy->GetTransform()->Position(), root->GetTransform()->Position());
    auto* copyEnemy = copy->GetComponent<Enemy>();
    ASSERT_NE(copyEnemy, enemy);
    EXPECT_EQ(copyEnemy->m_health, 42);
    EXPECT_EQ(copyEnemy->m_mood, Mood::SLEEPY);
    EXPECT_EQ(copyEnemy->m_stats.m_speed, 9.0f);

    ASSERT_EQ(copy->GetTransform()->ChildCount(), 1u);
    GameObject* copyGunObject = copy->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(copyGunObject->Name(), "Gun"); // only the root is marked as a clone
    EXPECT_EQ(copyGunObject->GetTransform()->LocalPosition(), Vector3(0.0f, 0.5f, 0.0f));
    auto* copyGun = copyGunObject->GetComponent<Weapon>();
    // A plain member copy would leave this reference on the original gun. Comparing with the gun
    // found under the copy shows that it was redirected.
    EXPECT_EQ(copyEnemy->m_weapon.Get(), copyGun);
    EXPECT_EQ(copyGun->m_owner.Get(), copyEnemy);
    EXPECT_EQ(copyEnemy->m_target.Get(), outside);
    // The original is untouched.
    EXPECT_EQ(enemy->m_weapon.Get(), gun);
    EXPECT_EQ(gun->m_owner.Get(), enemy);

    // A reference to an object (not a component) inside the hierarchy is redirected too.
    enemy->m_target = gunObject;
    // The copy reads the fields as they are now, so the changed m_target is what gets redirected.
    // The root still has one child, which makes GetChild(0) the gun object.
    GameObject* second = Instantiate(root);
    EXPECT_EQ(second->GetComponent<Enemy>()->m_target.Get(),
              second->GetTransform()->GetChild(0)->GetGameObject());
}

TEST_F(InstantiateTest, CopyComesAliveInHierarchyOrderBeforeInstantiateReturns)
{
    // The tree is A with the children B, Sleeper and D, and C lies under B. Parents come before
    // children and a subtree is finished before the next sibling, so C wakes before D although D
    // is closer to the root.
    GameObject* a = GameObject::Create("A");
    AddProbe(a, "a");
    GameObject* b = MakeChild(a, "B");
    AddProbe(b, "b");
    // This second probe on B is added after "b", which is why it is expected at probes[1] below.
    AddProbe(b, "b-off")->SetEnabled(false);
    AddProbe(MakeChild(b, "C"), "c");
    GameObject* sleeper = MakeChild(a, "Sleeper");
    AddProbe(sleeper, "sleeper");
    sleeper->SetActive(false);
    AddProbe(MakeChild(a, "D"), "d");
    // Drops what the originals recorded while they were built; the exact list below would
    // otherwise contain their calls too.
    Calls().clear();

    GameObject* copy = Instantiate(a);
    // Fields are copied before Awake (the labels), the disabled behaviour wakes but is not
    // enabled, and the inactive child stays asleep.
    EXPECT_THAT(Calls(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b-off.Awake",
                                     "c.Awake", "c.OnEnable", "d.Awake", "d.OnEnable"));
    GameObject* copySleeper = copy->GetTransform()->Find("Sleeper")->GetGameObject();
    EXPECT_FALSE(copySleeper->ActiveSelf());
    EXPECT_FALSE(copySleeper->GetComponent<Probe>()->IsAwake());
    std::vector<Probe*> probes;
    copy->GetTransform()->Find("B")->GetGameObject()->GetComponents(probes);
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_FALSE(probes[1]->Enabled());

    // Start is absent from the exact list above, so it is not part of Instantiate and waits for a
    // frame. The originals run in this frame under the same labels, hence a superset check instead
    // of an exact list.
    Calls().clear();
    Frame();
    EXPECT_THAT(Calls(), testing::IsSupersetOf({"a.Start", "c.Start", "a.Update"}));
}

TEST_F(InstantiateTest, TemplateCopyIsALiveObjectWhileTheTemplateStaysATemplate)
{
    GameObject* original = Resources::LoadTemplate("Prefabs/Enemy");
    ASSERT_NE(original, nullptr);
    GameObject* copy = Instantiate(original, Vector3(4.0f, 0.0f, 0.0f), Quat::Euler(0.0f, 90.0f, 0.0f));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->Name(), "Enemy (Clone)");
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(4.0f, 0.0f, 0.0f));
    // One pair of calls also shows that loading the template recorded nothing. The component copy
    // is made after this check so that its calls do not mix in.
    EXPECT_THAT(Calls(), ElementsAre("enemy.Awake", "enemy.OnEnable"));
    EXPECT_TRUE(original->IsTemplate());
    EXPECT_FALSE(original->ActiveInHierarchy());
    EXPECT_FALSE(original->GetComponent<Probe>()->IsAwake());

    // The component form returns the copy's counterpart of the component it was given.
    Enemy* enemy = Instantiate(original->GetComponent<Enemy>());
    ASSERT_NE(enemy, nullptr);
    EXPECT_NE(enemy, original->GetComponent<Enemy>());
    EXPECT_EQ(enemy->GetGameObject()->Name(), "Enemy (Clone)");
    EXPECT_EQ(enemy->m_weapon.Get(),
              enemy->GetTransform()->Find("Body/Gun")->GetGameObject()->GetComponent<Weapon>());
}

TEST_F(InstantiateTest, ParentAndPoseFollowTheChosenForm)
{
    GameObject* original = GameObject::Create("Original");
    original->GetTransform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));

    // Without the flag the local pose is kept: local x = 1 under a parent at x = 10 puts the copy
    // at world x = 11.
    GameObject* local = Instantiate(original, parent->GetTransform());
    EXPECT_EQ(local->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(local->GetTransform()->LocalPosition(), Vector3(1.0f, 0.0f, 0.0f));

    // With true the world pose is kept instead: world x stays 1, so the local x under the parent
    // becomes -9.
    GameObject* kept = Instantiate(original, parent->GetTransform(), true);
    EXPECT_EQ(kept->GetTransform()->Position(), Vector3(1.0f, 0.0f, 0.0f));

    // The given position is in world space even with a parent, so the local position works out as
    // (-10, 5, 0).
    GameObject* placed =
        Instantiate(original, Vector3(0.0f, 5.0f, 0.0f), Quat::IDENTITY, parent->GetTransform());
    EXPECT_EQ(placed->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(placed->GetTransform()->Position(), Vector3(0.0f, 5.0f, 0.0f));

    // A copy placed under its own original is copied once, not again and again.
    GameObject* inside = Instantiate(original, original->GetTransform());
    EXPECT_EQ(inside->GetTransform()->ChildCount(), 0u);
    EXPECT_EQ(original->GetTransform()->ChildCount(), 1u);

    // Under an inactive parent the copy exists but stays asleep.
    AddProbe(original, "original");
    parent->SetActive(false);
    Calls().clear();
    GameObject* asleep = Instantiate(original, parent->GetTransform());
    EXPECT_FALSE(asleep->ActiveInHierarchy());
    EXPECT_TRUE(Calls().empty());
    // Awake was postponed, not skipped: the first activation of the parent delivers it, followed
    // by OnEnable.
    parent->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("original.Awake", "original.OnEnable"));
}

TEST_F(InstantiateTest, NullOriginalIsAnErrorNotACrash)
{
    // The casts select the object form and the component form, since a bare nullptr names neither.
    // The two calls together log two errors.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Instantiate(static_cast<Enemy*>(nullptr)), nullptr);
    EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 2u);
}

} // namespace
