/*
 * Checks the life of a singleton component: when it is found, created, initialised, kept and
 * cleared. Instance returns the existing component or makes one on a new object, while Exist only
 * looks. The tests count objects in the world and calls of Init, so they depend on starting from
 * an empty world. Resetting the world ends even a persistent instance, and nothing new may appear
 * while that runs.
 */
#include "support/TestWorld.h"

#include "framework/core/Utils/MonoSingleton.h"

using namespace Engine;

namespace
{
class Manager : public MWCore::Utils::MonoSingleton<Manager>
{
public:
    // Counted per component, so 1 means that this very instance was initialised once, whichever
    // way it was reached.
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

class Persistent : public MWCore::Utils::MonoSingleton<Persistent>
{
protected:
    bool PerisistBetweenScenes() override { return true; }
};

class AbstractBank : public MWCore::Utils::MonoSingleton<AbstractBank>
{
public:
    // The pure virtual keeps the type abstract, so Instance has nothing it could construct and
    // must return null with an error.
    virtual long Money() const = 0;
};

using MonoSingletonTest = Squad::Testing::TestWorld;

TEST_F(MonoSingletonTest, ExistNeverCreatesAndInstanceCreatesOnce)
{
    EXPECT_FALSE(Manager::Exist());
    EXPECT_EQ(World().ObjectCount(), 0u);
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Manager::Exist());
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(MonoSingletonTest, FindsAnAuthoredInstanceAndInitsItOnce)
{
    Manager* authored = GameObject::Create("GameManager")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), authored);
    EXPECT_EQ(authored->inits, 1);
}

TEST_F(MonoSingletonTest, InstanceAskedBeforeTheAuthoredOneWakesFindsIt)
{
    // A loader builds objects dormant; a component that asks for the manager during loading
    // must get the authored one, not a new empty one.
    GameObject* dormant = World().CreateDormantGameObject(World().CreateScene("Main"), "GameManager");
    Manager* authored = dormant->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), authored);
    // Waking comes after Instance has already found the component, so this would raise the count
    // to 2 if waking initialised it again.
    World().FinishConstruction(dormant);
    EXPECT_EQ(Manager::Instance(), authored);
    EXPECT_EQ(authored->inits, 1);
    EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(MonoSingletonTest, SecondInstanceRemovesItselfAndInstanceClearsWithItsObject)
{
    Manager* first = Manager::Instance();
    // A Ref tests false once its component is destroyed, where a raw pointer would be left
    // dangling.
    Ref<Manager> second = GameObject::Create("other")->AddComponent<Manager>();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "second"));
    DestroyImmediate(first->GetGameObject());
    EXPECT_FALSE(Manager::Exist());
}

TEST_F(MonoSingletonTest, PersistentInstanceSurvivesSceneUnload)
{
    Scene stage = World().CreateScene("Stage");
    // Stage is active before Instance creates the object, so the unload would take the object
    // along if it had not been moved out.
    World().SetActiveScene(stage);
    Persistent* p = Persistent::Instance();
    World().UnloadSceneImmediate(stage);
    EXPECT_EQ(Persistent::Instance(), p);
    EXPECT_EQ(p->GetGameObject()->GetScene(), World().DontDestroyOnLoadScene());
}

TEST_F(MonoSingletonTest, WorldResetClearsEvenAPersistentInstance)
{
    Ref<Persistent> before = Persistent::Instance();
    ASSERT_TRUE(before);
    World().Reset();
    EXPECT_FALSE(before);
    EXPECT_FALSE(Persistent::Exist());
    EXPECT_NE(Persistent::Instance(), nullptr) << "a new world makes its own";
    EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(MonoSingletonTest, AbstractTypeIsNotCreated)
{
    EXPECT_EQ(AbstractBank::Instance(), nullptr);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "cannot be created"));
}

Manager* g_askedDuringTeardown = nullptr;

class AsksOnDestroy : public Behaviour
{
protected:
    void OnDestroy() override { g_askedDuringTeardown = Manager::Instance(); }
};

TEST_F(MonoSingletonTest, NothingIsCreatedDuringTeardown)
{
    GameObject::Create("probe")->AddComponent<AsksOnDestroy>();
    // The marker is only compared, never dereferenced. Ending as null proves both that OnDestroy
    // ran and that Instance gave it nothing.
    g_askedDuringTeardown = reinterpret_cast<Manager*>(&m_clock); // any non-null marker
    World().Reset();
    World().SetClock(&m_clock);
    EXPECT_EQ(g_askedDuringTeardown, nullptr);
    EXPECT_EQ(World().ObjectCount(), 0u);
}

} // namespace
