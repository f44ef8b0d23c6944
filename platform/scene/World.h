#pragma once
// The world: owns every game object and scene, runs the frame in its fixed order, and tears
// everything down on Reset. There is one world per process, reached through World::Get();
// tests reset it between cases.
//
// The frame:
//   1 time, background results  2 scene requests  3 fixed steps (FixedUpdate, fixed-step routines, physics)
//   4 input  5 Start of new behaviours  6 Update  7 routines, navigation  8 tweens  9 animation
//   10 LateUpdate, camera rig  11 render  12 end-of-frame routines  13 deferred destroys

#include "platform/core/MathTypes.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/HookList.h"
#include "platform/scene/ObjectId.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

class World
{
public:
    static World& Get();

    // Tears down every object (OnDisable, OnDestroy), scene, routine and template, runs the
    // reset hooks, empties every static event hub, and starts time again from zero.
    void Reset();

    // Code that keeps process-wide state (event hubs, singletons, caches) registers a hook that
    // clears it; Reset() runs them all, in the order they were added, except one removed by an
    // earlier hook of the same reset. Returns an id for RemoveResetHook.
    int AddResetHook(std::function<void()> hook);
    void RemoveResetHook(int id);

    // Time
    void SetClock(const Clock* clock); // null: the system clock
    const Clock& GetClock() const { return *m_clock; }
    void RunFrame();
    // Runs frames with a manual clock advanced by `dt` each (installs one if needed).
    void RunFrames(int count, double dt);

    // Systems (not owned; Reset forgets them). Lower priority runs first within a step.
    void AddSystem(FrameSystem* system, int priority = 0);
    void RemoveSystem(FrameSystem* system);

    // Objects
    GameObject* CreateGameObject(Scene scene, std::string name);
    // For loaders and copies: the object stays dormant (no Awake/OnEnable, even for components
    // added to it) until FinishConstruction is called on its root.
    GameObject* CreateDormantGameObject(Scene scene, std::string name);
    void FinishConstruction(GameObject* root);
    void Destroy(Object* object);          // at the end of the frame
    void DestroyImmediate(Object* object); // at once
    size_t ObjectCount() const { return m_objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
    GameObject* Find(std::string_view name) const; // active objects only, first in creation order

    // Scenes
    Scene CreateScene(std::string name, std::string path = {}, int32_t buildIndex = -1);
    void UnloadSceneImmediate(Scene scene);
    Scene ActiveScene() const;
    bool SetActiveScene(Scene scene);
    std::vector<Scene> LoadedScenes() const;
    Scene FindSceneByName(std::string_view name) const;
    Scene DontDestroyOnLoadScene();
    void MoveToScene(GameObject* root, Scene scene);
    static Scene TemplateScene() { return Scene(Scene::TEMPLATE_HANDLE); }

    // Application notifications, to every live behaviour that overrides them.
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    RoutineScheduler& Routines() { return m_routines; }
    // True while Reset or shutdown tears objects down (singletons must not be re-created then).
    bool IsTearingDown() const { return m_tearingDown; }

    // Called by the scene graph.
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void OnComponentAttached(Component& component);
    void RefreshActivation(GameObject& object);
    const std::string& SceneName(int32_t handle) const;
    const std::string& ScenePath(int32_t handle) const;
    int32_t SceneBuildIndex(int32_t handle) const;
    const std::vector<GameObject*>& SceneRoots(int32_t handle) const;
    bool SceneExists(int32_t handle) const;
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);

private:
    World();
    ~World();

    struct SceneData
    {
        std::string name;
        std::string path;
        int32_t buildIndex = -1;
        std::vector<GameObject*> roots;
    };
    struct SystemEntry
    {
        FrameSystem* system;
        int priority;
    };
    enum ListIndex : size_t
    {
        LIST_START = 0,
        LIST_UPDATE = 1,
        LIST_FIXED = 2,
        LIST_LATE = 3,
        LIST_APPLICATION = 4,
    };

    void TearDownAll();
    void AdvanceTime();
    void PassTimeToRoutines();
    void RunFixedSteps();
    void RunStarts();
    void DispatchUpdate(HookList& list, void (Behaviour::*hook)());
    void FlushDestroys();
    template <class F> void ForEachSystem(F&& call);

    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    std::vector<GameObject*> TakeSubtreeList();
    void GiveBackSubtreeList(std::vector<GameObject*> list);
    void Release(GameObject& object);
    void StopRoutinesOf(Component& component);
    void Unlist(Component& component);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<std::vector<GameObject*>> m_subtreeLists; // kept for reuse, one per nesting depth
    std::map<int32_t, SceneData> m_scenes;
    int32_t m_nextSceneHandle = 1;
    int32_t m_activeScene = 0;
    int32_t m_dontDestroyScene = 0;

    HookList m_startList{LIST_START};
    HookList m_updateList{LIST_UPDATE};
    HookList m_fixedList{LIST_FIXED};
    HookList m_lateList{LIST_LATE};
    HookList m_applicationList{LIST_APPLICATION};
    RoutineScheduler m_routines;

    std::vector<ObjectId> m_destroyQueue;
    std::vector<SystemEntry> m_systems;
    std::vector<std::pair<int, std::function<void()>>> m_resetHooks;
    int m_nextResetHookId = 1;

    SystemClock m_systemClock;
    std::unique_ptr<ManualClock> m_manualClock;
    const Clock* m_clock = &m_systemClock;
    double m_lastClockReading = 0.0;
    double m_clockOrigin = 0.0; // clock reading at real time zero
    double m_fixedAccumulator = 0.0;
    uint64_t m_creationCounter = 0;
    bool m_resetting = false;
    bool m_tearingDown = false;
};

// Free functions in the shape game code expects.
GameObject* Instantiate(GameObject* original);
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T> T* Instantiate(T* originalComponent, Transform* parent = nullptr);
// The copy of `original` in a copy of its object's hierarchy (the worker of the template above).
Component* InstantiateComponent(Component* original, Transform* parent);
void Destroy(Object* object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

template <class T> T* Instantiate(T* originalComponent, Transform* parent)
{
    return dynamic_cast<T*>(InstantiateComponent(originalComponent, parent));
}

} // namespace Engine
