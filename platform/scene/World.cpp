/*
 * Owns the game objects and scenes and drives them frame by frame. RunFrame advances time, then
 * takes systems, behaviours and routines through fixed phases, and carries out the queued destroys
 * at the end. Components enter through OnComponentAttached, which files behaviours in the hook
 * lists the phases walk; RefreshActivation decides when they wake, enable or disable. Teardown
 * runs the callbacks of a whole subtree before any of its objects is freed. User callbacks may
 * re-enter nearly all of this, so loops go by index and flags are set before the call they guard.
 */
#include "platform/scene/World.h"

#include "platform/core/Log.h"
#include "platform/events/EventRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// The scene lookups return references, so an unknown handle needs objects that outlive the call.
const std::string EMPTY_STRING;
const std::vector<GameObject*> NO_ROOTS;
} // namespace

World& World::Get()
{
    // Built on the first call and destroyed at process exit, which is when the destructor's
    // teardown runs.
    static World world;
    return world;
}

World::World()
{
    Log::Initialise(); // the log must outlive the objects torn down when the world goes
    m_objects.reserve(1024);
    m_destroyQueue.reserve(256);
    RoutineScheduler::SetCurrent(&m_routines);
}

World::~World()
{
    // Process exit: components still see OnDisable/OnDestroy, like a scene unload. The reset
    // hooks are not run: the state they clear may be gone already.
    TearDownAll();
}

// ---------------------------------------------------------------------------------------------
// Reset

int World::AddResetHook(std::function<void()> hook)
{
    // Ids only count up, so an id that Reset has noted down cannot come to mean a hook added
    // later.
    int id = m_nextResetHookId++;
    m_resetHooks.emplace_back(id, std::move(hook));
    return id;
}

void World::RemoveResetHook(int id)
{
    std::erase_if(m_resetHooks, [id](const auto& entry) { return entry.first == id; });
}

void World::Reset()
{
    m_resetting = true;
    TearDownAll();

    m_systems.clear(); // systems belong to their owners, who register them again

    // A hook may remove itself or others (an owner it destroys takes its hook along): each one
    // runs only if it is still registered when its turn comes. Hooks added meanwhile wait for
    // the next reset.
    std::vector<int> ids;
    ids.reserve(m_resetHooks.size());
    for (const auto& entry : m_resetHooks)
        ids.push_back(entry.first);
    for (int id : ids)
    {
        auto found = std::find_if(m_resetHooks.begin(), m_resetHooks.end(),
                                  [id](const auto& entry) { return entry.first == id; });
        if (found == m_resetHooks.end())
            continue;
        std::function<void()> hook = found->second; // the hook may remove itself while it runs
        hook();
    }
    EventRegistry::ClearAll();

    m_activeScene = 0;
    m_dontDestroyScene = 0;
    m_manualClock.reset();
    // m_clock may still point at the manual clock freed on the line above, so it must be
    // redirected before Now() is called below.
    m_clock = &m_systemClock;
    m_fixedAccumulator = 0.0;
    Time::Reset();
    PassTimeToRoutines();
    m_lastClockReading = m_clock->Now();
    // With the origin equal to the current reading, real time starts again from 0.
    m_clockOrigin = m_lastClockReading;
    m_resetting = false;
}

void World::TearDownAll()
{
    m_tearingDown = true;
    // Scenes first (in handle order), then whatever is left (templates, strays).
    while (!m_scenes.empty())
        UnloadSceneImmediate(Scene(m_scenes.begin()->first));
    while (!m_objects.empty())
    {
        // Any remaining object will do: the climb to its root lets TearDown take the whole tree.
        // The loop starts from the back each time because releasing objects reorders the array.
        GameObject* object = m_objects.back().get();
        Transform* t = object->GetTransform();
        while (t->Parent())
            t = t->Parent();
        TearDown(*t->GetGameObject());
    }
    // Emptied only after the teardown, since the callbacks above can still queue destroys or add
    // to these lists.
    m_routines.Clear();
    m_startList.Clear();
    m_updateList.Clear();
    m_fixedList.Clear();
    m_lateList.Clear();
    m_applicationList.Clear();
    m_destroyQueue.clear();
    m_tearingDown = false;
}

// ---------------------------------------------------------------------------------------------
// Time and the frame

void World::SetClock(const Clock* clock)
{
    m_clock = clock ? clock : &m_systemClock;
    // The next frame is measured from the new clock's own reading; mixing two clocks would produce
    // a false jump. If real time stands at 5 and the new clock reads 100, the origin becomes 95,
    // and a reading of 101 then gives 6.
    m_lastClockReading = m_clock->Now();
    // Real time since start-up goes on from where it was, whatever the new clock reads.
    m_clockOrigin = m_lastClockReading - Time::s_realtime;
}

void World::AdvanceTime()
{
    double now = m_clock->Now();
    // A clock that went backwards counts as a frame of zero length.
    double real = std::max(0.0, now - m_lastClockReading);
    m_lastClockReading = now;

    Time::s_frameCount += 1;
    Time::s_unscaledDeltaTime = real;
    // The cap applies before the scale: a real frame of 0.5 s with a cap of 1/3 and scale 2 gives
    // a delta of about 0.667, while the unscaled delta stays 0.5.
    Time::s_deltaTime = std::min(real, Time::s_maximumDeltaTime) * Time::s_timeScale;
    Time::s_time += Time::s_deltaTime;
    Time::s_unscaledTime += real;
    Time::s_realtime = now - m_clockOrigin;
    // Fixed steps are fed with scaled time, so they slow down with the game and stop at scale 0.
    m_fixedAccumulator += Time::s_deltaTime;
    PassTimeToRoutines();
}

void World::PassTimeToRoutines()
{
    // The scheduler is handed a snapshot, so this has to be repeated whenever these Time values
    // change.
    m_routines.SetTime({Time::s_frameCount, Time::s_time, Time::s_realtime});
}

void World::RunFrames(int count, double dt)
{
    // The first call switches to the manual clock at the current reading, so no time is lost or
    // gained. It stays in use afterwards, until SetClock or Reset replaces it. With default
    // settings, RunFrames(3, 0.02) makes three frames with one fixed step each.
    if (m_clock != m_manualClock.get())
    {
        if (!m_manualClock)
            m_manualClock = std::make_unique<ManualClock>();
        m_manualClock->Set(m_clock->Now());
        SetClock(m_manualClock.get());
    }
    for (int i = 0; i < count; ++i)
    {
        m_manualClock->Advance(dt);
        RunFrame();
    }
}

template <class F> void World::ForEachSystem(F&& call)
{
    // Systems may not be added or removed during a step; a copy would allocate each frame.
    for (size_t i = 0; i < m_systems.size(); ++i)
        call(*m_systems[i].system);
}

// A phase is finished for everything in it before the next begins, and that order is what
// callbacks can count on. A behaviour created in Update has missed RunStarts, so its Start comes
// in the next frame.
void World::RunFrame()
{
    // 1 time, and results of background work
    AdvanceTime();
    ForEachSystem([](FrameSystem& s) { s.BeginFrame(); });
    // 2 scene requests
    ForEachSystem([](FrameSystem& s) { s.ProcessSceneRequests(); });
    // 3 fixed steps
    RunFixedSteps();
    // 4 input
    ForEachSystem([](FrameSystem& s) { s.ProcessInput(); });
    // 5 Start, 6 Update
    RunStarts();
    DispatchUpdate(m_updateList, &Behaviour::Update);
    // 7 routines, then navigation agents move
    m_routines.ResumeFrame();
    ForEachSystem([](FrameSystem& s) { s.StepNavigation(); });
    // 8 tweens, 9 animation
    ForEachSystem([](FrameSystem& s) { s.StepTweens(); });
    ForEachSystem([](FrameSystem& s) { s.EvaluateAnimation(); });
    // 10 LateUpdate, then the camera rig
    DispatchUpdate(m_lateList, &Behaviour::LateUpdate);
    ForEachSystem([](FrameSystem& s) { s.LateStep(); });
    // 11 render, 12 end-of-frame routines, 13 deferred destroys
    ForEachSystem([](FrameSystem& s) { s.Render(); });
    m_routines.ResumeEndOfFrame();
    // Destroys come last: an object given to Destroy during Update stays live, so it still gets
    // its LateUpdate and is there for the render step.
    FlushDestroys();
}

void World::RunFixedSteps()
{
    // Read once, so a FixedUpdate that changes the step length affects the loop only from the next
    // frame.
    const double step = Time::s_fixedDeltaTime;
    // A little tolerance keeps a frame of exactly one step from missing it by rounding.
    while (m_fixedAccumulator + 1e-9 >= step)
    {
        // What is left over carries into the next frame: 0.05 s at a step of 0.02 runs two steps
        // and keeps 0.01.
        m_fixedAccumulator -= step;
        // While this is set, DeltaTime and Elapsed report the fixed values, for FixedUpdate, the
        // routines and the physics step alike.
        Time::s_inFixedStep = true;
        Time::s_fixedTime += step;
        DispatchUpdate(m_fixedList, &Behaviour::FixedUpdate);
        m_routines.ResumeFixedStep();
        float dt = static_cast<float>(step);
        ForEachSystem([dt](FrameSystem& s) { s.PhysicsStep(dt); });
        Time::s_inFixedStep = false;
    }
}

void World::RunStarts()
{
    // Behaviours made by a Start are started in the same pass, in creation order.
    for (size_t i = 0; i < m_startList.Size(); ++i)
    {
        Behaviour* b = m_startList[i];
        // A behaviour that is not live stays in the list, so its Start runs in the first pass
        // after it has been enabled.
        if (!b || !b->m_live || b->m_started)
            continue;
        // Marked before the call, so nothing done inside Start can lead to a second one.
        b->m_started = true;
        m_startList.Remove(b);
        if (b->HookMask() & HOOK_START)
            b->Start();
    }
}

void World::DispatchUpdate(HookList& list, void (Behaviour::*hook)())
{
    // Behaviours added during the dispatch have not started; they are past `count`.
    const size_t count = list.Size();
    for (size_t i = 0; i < count; ++i)
    {
        Behaviour* b = list[i];
        // Checked when its turn comes: a behaviour disabled by an earlier one in this pass is
        // skipped at once.
        if (b && b->m_live && b->m_started)
            (b->*hook)();
    }
}

void World::FlushDestroys()
{
    // Teardown may ask for more destroys; they are carried out in this pass too.
    for (size_t i = 0; i < m_destroyQueue.size(); ++i)
    {
        // The queue holds ids instead of pointers because an object may be gone by now, for
        // example torn down with its parent by an earlier entry.
        Object* object = ObjectTable::Resolve(m_destroyQueue[i]);
        if (object)
            DestroyImmediate(object);
    }
    m_destroyQueue.clear();
    // Compacting moves entries, so it waits until the frame's dispatches over these lists are
    // finished.
    m_startList.Compact();
    m_updateList.Compact();
    m_fixedList.Compact();
    m_lateList.Compact();
    m_applicationList.Compact();
}

// ---------------------------------------------------------------------------------------------
// Systems

void World::AddSystem(FrameSystem* system, int priority)
{
    if (!system)
        return;
    // Adding a system again moves it to its new priority instead of listing it twice.
    RemoveSystem(system);
    // Goes in front of the first higher priority, so equal ones keep their order of registration:
    // a new 5 among 1, 5, 9 lands just before the 9.
    auto at = std::find_if(m_systems.begin(), m_systems.end(),
                           [priority](const SystemEntry& e) { return e.priority > priority; });
    m_systems.insert(at, SystemEntry{system, priority});
}

void World::RemoveSystem(FrameSystem* system)
{
    std::erase_if(m_systems, [system](const SystemEntry& e) { return e.system == system; });
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* World::CreateDormantGameObject(Scene scene, std::string name)
{
    // An unknown scene falls back to the active one and, if there is none either, to a new scene.
    if (!scene.IsTemplate() && !SceneExists(scene.Handle()))
        scene = ActiveScene();
    if (!scene.IsTemplate() && !SceneExists(scene.Handle()))
        scene = CreateScene("Untitled");
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = object.get();
    raw->SetName(std::move(name));
    raw->m_scene = scene;
    // A dormant object is never activated, so components can be added and set up without Awake or
    // OnEnable until FinishConstruction.
    raw->m_dormant = true;
    // The object's own place in m_objects, so Release finds it without a search. Any code that
    // moves entries must update it.
    raw->m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    raw->m_transform = raw->AddComponent<Transform>();
    AddRoot(*raw);
    return raw;
}

GameObject* World::CreateGameObject(Scene scene, std::string name)
{
    GameObject* object = CreateDormantGameObject(scene, std::move(name));
    FinishConstruction(object);
    return object;
}

void World::FinishConstruction(GameObject* root)
{
    if (!root)
        return;
    std::vector<GameObject*> subtree = TakeSubtreeList();
    CollectSubtree(*root, subtree);
    // The whole subtree is released from dormancy before activation starts; a child still marked
    // when the walk reaches it would be passed over.
    for (GameObject* object : subtree)
        object->m_dormant = false;
    // Handed back before the callbacks run, so a teardown they cause can use the list.
    GiveBackSubtreeList(std::move(subtree));
    RefreshActivation(*root);
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out)
{
    // Breadth first, with the output serving as its own queue: A with children B and C, and D
    // under B, gives A, B, C, D. Parents come before their children, which TearDown depends on.
    // Entries already in the list are left alone.
    size_t begin = out.size();
    out.push_back(&root);
    for (size_t i = begin; i < out.size(); ++i)
        for (Transform* child : out[i]->GetTransform()->Children())
            out.push_back(child->GetGameObject());
}

GameObject* World::Find(std::string_view name) const
{
    // Creation order is the order in m_objects except where a destroy swapped an entry; the
    // answer is the first active match, as callers expect no particular one among equals.
    for (const auto& object : m_objects)
        if (object->ActiveInHierarchy() && object->Name() == name)
            return object.get();
    return nullptr;
}

void World::OnComponentAttached(Component& component)
{
    component.m_creationOrder = ++m_creationCounter;
    GameObject& owner = *component.m_gameObject;
    const uint32_t mask = component.m_type ? component.m_type->hookMask : 0;
    if ((mask & HOOK_IS_BEHAVIOUR) && !owner.IsTemplate())
    {
        auto& b = static_cast<Behaviour&>(component);
        // Entries in the update lists are passed over until the behaviour has started, so each one
        // that has an update hook must go through the start list, even without a Start of its own.
        if (mask & (HOOK_START | HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE))
            m_startList.Add(&b);
        else
            b.m_started = true; // nothing waits for its Start
        if (mask & HOOK_UPDATE)
            m_updateList.Add(&b);
        if (mask & HOOK_FIXED_UPDATE)
            m_fixedList.Add(&b);
        if (mask & HOOK_LATE_UPDATE)
            m_lateList.Add(&b);
        if (mask & HOOK_APPLICATION)
            m_applicationList.Add(&b);
    }
    // On an inactive owner nothing is called now; Activate wakes the component later.
    if (owner.m_activeInHierarchy)
    {
        if (!component.m_awake)
        {
            component.m_awake = true;
            component.Awake();
        }
        // Asked again because Awake may have deactivated the owner, disabled the component or
        // requested its destruction, or the component may be live already.
        if (owner.m_activeInHierarchy && component.WantsEnabled() && !component.m_live &&
            !component.m_destroyRequested)
        {
            component.m_live = true;
            component.OnEnable();
        }
    }
}

void World::OnBehaviourEnabledChanged(Behaviour& b)
{
    GameObject* owner = b.GetGameObject();
    // Under an inactive owner only the setting counts; Activate looks at it when the object comes
    // up.
    if (!owner || !owner->m_activeInHierarchy || !b.m_awake)
        return;
    // The live flag records that OnEnable has been called, and flipping it before each callback
    // keeps OnEnable and OnDisable in pairs.
    if (b.m_enabled && !b.m_live && !b.m_destroyRequested)
    {
        b.m_live = true;
        b.OnEnable();
    }
    else if (!b.m_enabled && b.m_live)
    {
        b.m_live = false;
        b.OnDisable();
    }
}

void World::RefreshActivation(GameObject& object)
{
    Transform* parent = object.GetTransform()->Parent();
    bool parentActive = parent ? parent->GetGameObject()->m_activeInHierarchy : true;
    // Active means switched on itself, under an active parent, and neither a template, dormant nor
    // torn down.
    bool active = object.m_activeSelf && parentActive && !object.IsTemplate() && !object.m_dormant &&
                  !object.m_tornDown;
    // The walk down stops where nothing changes: a child switched off by itself stays inactive
    // when its parent comes up, and its own children are not visited.
    if (active == object.m_activeInHierarchy)
        return;
    if (active)
        Activate(object);
    else
        Deactivate(object);
}

void World::Activate(GameObject& object)
{
    // Set before the callbacks, because children added or components attached by them look at this
    // flag.
    object.m_activeInHierarchy = true;
    // Callbacks may add components or deactivate the object again; index and re-check.
    for (size_t i = 0; i < object.m_components.size(); ++i)
    {
        Component& c = *object.m_components[i];
        if (c.m_destroyRequested)
            continue;
        if (!c.m_awake)
        {
            c.m_awake = true;
            c.Awake();
            // Awake switched the object off again, and Deactivate has dealt with its components
            // and children by then.
            if (!object.m_activeInHierarchy)
                return;
        }
        if (c.WantsEnabled() && !c.m_live)
        {
            c.m_live = true;
            c.OnEnable();
            if (!object.m_activeInHierarchy)
                return;
        }
    }
    // Children follow only after all components of the parent, so a parent's Awake and OnEnable
    // come first.
    const auto& children = object.GetTransform()->Children();
    for (size_t i = 0; i < children.size(); ++i)
        RefreshActivation(*children[i]->GetGameObject());
}

void World::Deactivate(GameObject& object)
{
    object.m_activeInHierarchy = false;
    for (size_t i = 0; i < object.m_components.size(); ++i)
    {
        Component& c = *object.m_components[i];
        if (c.m_live)
        {
            c.m_live = false;
            c.OnDisable();
        }
        // Done for disabled components too. Switching off a single behaviour in
        // OnBehaviourEnabledChanged does not stop its routines; deactivating its object does.
        StopRoutinesOf(c);
    }
    const auto& children = object.GetTransform()->Children();
    for (size_t i = 0; i < children.size(); ++i)
        RefreshActivation(*children[i]->GetGameObject());
}

void World::Destroy(Object* object)
{
    if (!object)
        return;
    if (auto* go = dynamic_cast<GameObject*>(object))
    {
        // The flag keeps an object from being queued twice. On a component it also blocks any
        // further OnEnable until the queue is carried out.
        if (go->m_destroyRequested)
            return;
        go->m_destroyRequested = true;
    }
    else if (auto* c = dynamic_cast<Component*>(object))
    {
        if (dynamic_cast<Transform*>(c))
        {
            Log::Error("Destroy: a Transform cannot be destroyed; destroy its GameObject instead");
            return;
        }
        if (c->m_destroyRequested)
            return;
        c->m_destroyRequested = true;
    }
    m_destroyQueue.push_back(object->GetObjectId());
}

void World::DestroyImmediate(Object* object)
{
    if (!object)
        return;
    if (auto* go = dynamic_cast<GameObject*>(object))
    {
        TearDown(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c || c->m_destroyed)
        return;
    if (dynamic_cast<Transform*>(c))
    {
        Log::Error("DestroyImmediate: a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    // Callbacks run while the component is still in its owner's list; the erase below is what
    // frees it.
    TearDownComponent(*c);
    GameObject* owner = c->m_gameObject;
    auto& list = owner->m_components;
    // Looked up only now, since the callbacks may have added or removed components and shifted the
    // positions.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end())
        list.erase(it);
}

void World::TearDownComponent(Component& c)
{
    if (c.m_destroyed)
        return;
    c.m_destroyRequested = true;
    if (c.m_live)
    {
        c.m_live = false;
        c.OnDisable();
    }
    StopRoutinesOf(c);
    // A component that never woke gets no OnDestroy, so a handler can count on Awake having run.
    if (c.m_awake)
        c.OnDestroy();
    c.m_destroyed = true;
    Unlist(c);
}

void World::StopRoutinesOf(Component& c)
{
    // The type's mask is what makes the cast to Behaviour valid; other components have no
    // routines.
    if (c.m_type && (c.m_type->hookMask & HOOK_IS_BEHAVIOUR))
        m_routines.StopAllOf(static_cast<Behaviour&>(c).m_routineHost);
}

void World::Unlist(Component& c)
{
    if (!c.m_type || !(c.m_type->hookMask & HOOK_IS_BEHAVIOUR))
        return;
    auto& b = static_cast<Behaviour&>(c);
    m_startList.Remove(&b);
    m_updateList.Remove(&b);
    m_fixedList.Remove(&b);
    m_lateList.Remove(&b);
    m_applicationList.Remove(&b);
    // Stopped a second time because OnDestroy ran after the first stop and may have started new
    // routines.
    m_routines.StopAllOf(b.m_routineHost);
}

void World::TearDown(GameObject& root)
{
    if (root.m_tornDown)
        return;
    // A pooled list: objects are destroyed in the middle of play, and a callback below may tear
    // down another tree before this one is done.
    std::vector<GameObject*> subtree = TakeSubtreeList();
    CollectSubtree(root, subtree);
    // The whole subtree is marked before any callback: a nested TearDown of one of these objects
    // returns at once, and RefreshActivation can no longer switch one on.
    for (GameObject* object : subtree)
    {
        object->m_tornDown = true;
        object->m_destroyRequested = true;
    }
    // Every OnDisable of the subtree, then every OnDestroy, parents before children.
    for (GameObject* object : subtree)
    {
        object->m_activeInHierarchy = false;
        for (size_t i = 0; i < object->m_components.size(); ++i)
        {
            Component& c = *object->m_components[i];
            if (c.m_live)
            {
                c.m_live = false;
                c.OnDisable();
            }
            StopRoutinesOf(c);
        }
    }
    for (GameObject* object : subtree)
        for (size_t i = 0; i < object->m_components.size(); ++i)
            TearDownComponent(*object->m_components[i]);

    // A callback may have moved a child out of the tree; it is torn down with the rest anyway.
    Transform* t = root.GetTransform();
    // Only the top is unhooked, from its parent or from the scene's root list; links inside the
    // subtree are cut in Release.
    if (t->Parent())
        t->Detach();
    else
        RemoveRoot(root);
    // Backwards through the parents-first list, so children are freed before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        Release(**it);
    GiveBackSubtreeList(std::move(subtree));
}

std::vector<GameObject*> World::TakeSubtreeList()
{
    // Each teardown in progress holds a list of its own: a nested one finds the pool empty or
    // takes another list, so the outer walk is not disturbed.
    if (m_subtreeLists.empty())
        return {};
    std::vector<GameObject*> list = std::move(m_subtreeLists.back());
    m_subtreeLists.pop_back();
    return list;
}

void World::GiveBackSubtreeList(std::vector<GameObject*> list)
{
    // Clearing keeps the capacity, which is the point of the pool.
    list.clear();
    m_subtreeLists.push_back(std::move(list));
}

void World::Release(GameObject& object)
{
    // Also covers an object that a callback made a root during the teardown; for one that is not
    // listed, RemoveRoot does nothing.
    if (!object.GetTransform()->Parent())
        RemoveRoot(object);
    // The links are cut first because the children may be freed already and must not be reached
    // through this transform.
    object.GetTransform()->m_parent = nullptr;
    object.GetTransform()->m_children.clear();
    size_t index = object.m_worldIndex;
    if (index >= m_objects.size() || m_objects[index].get() != &object)
        return;
    // Held here until the array is consistent again, so the destructor runs against a complete
    // m_objects. Releasing B from A, B, C moves C to index 1 and updates its m_worldIndex.
    std::unique_ptr<GameObject> owned = std::move(m_objects[index]);
    if (index + 1 != m_objects.size())
    {
        m_objects[index] = std::move(m_objects.back());
        m_objects[index]->m_worldIndex = index;
    }
    m_objects.pop_back();
    owned.reset();
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene World::CreateScene(std::string name, std::string path, int32_t buildIndex)
{
    int32_t handle = m_nextSceneHandle++;
    SceneData& data = m_scenes[handle];
    data.name = std::move(name);
    data.path = std::move(path);
    data.buildIndex = buildIndex;
    // 0 stands for no active scene, so the first scene created becomes the active one.
    if (m_activeScene == 0)
        m_activeScene = handle;
    return Scene(handle);
}

void World::UnloadSceneImmediate(Scene scene)
{
    auto it = m_scenes.find(scene.Handle());
    if (it == m_scenes.end())
        return;
    // The list is read afresh each round, as TearDown takes its root out and callbacks may add
    // others.
    while (!it->second.roots.empty())
        TearDown(*it->second.roots.back());
    m_scenes.erase(scene.Handle());
    if (m_dontDestroyScene == scene.Handle())
        m_dontDestroyScene = 0;
    if (m_activeScene == scene.Handle())
    {
        m_activeScene = 0;
        // Another scene takes over, but not the one for persistent objects; if no other is left,
        // there is no active scene.
        for (const auto& [handle, data] : m_scenes)
            if (handle != m_dontDestroyScene)
            {
                m_activeScene = handle;
                break;
            }
    }
}

Scene World::ActiveScene() const
{
    return Scene(m_activeScene);
}

bool World::SetActiveScene(Scene scene)
{
    if (!SceneExists(scene.Handle()) || scene.Handle() == m_dontDestroyScene)
        return false;
    m_activeScene = scene.Handle();
    return true;
}

std::vector<Scene> World::LoadedScenes() const
{
    std::vector<Scene> scenes;
    for (const auto& [handle, data] : m_scenes)
        if (handle != m_dontDestroyScene)
            scenes.push_back(Scene(handle));
    return scenes;
}

Scene World::FindSceneByName(std::string_view name) const
{
    for (const auto& [handle, data] : m_scenes)
        if (data.name == name)
            return Scene(handle);
    return Scene();
}

Scene World::DontDestroyOnLoadScene()
{
    if (m_dontDestroyScene == 0)
    {
        // CreateScene makes a first scene active. Putting the old value back, even if it is 0,
        // keeps the persistent scene from ever becoming the active one.
        int32_t previousActive = m_activeScene;
        m_dontDestroyScene = CreateScene("DontDestroyOnLoad").Handle();
        m_activeScene = previousActive == 0 ? 0 : previousActive;
    }
    return Scene(m_dontDestroyScene);
}

void World::MoveToScene(GameObject* root, Scene scene)
{
    if (!root || root->IsTemplate() || !SceneExists(scene.Handle()))
        return;
    if (root->GetTransform()->Parent())
    {
        Log::Warning("MoveToScene: only root objects can move to another scene");
        return;
    }
    // RemoveRoot looks in the scene the object names, so it must run before m_scene changes and
    // AddRoot after it.
    RemoveRoot(*root);
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    for (GameObject* object : subtree)
        object->m_scene = scene;
    AddRoot(*root);
}

bool World::SceneExists(int32_t handle) const
{
    return m_scenes.count(handle) != 0;
}

const std::string& World::SceneName(int32_t handle) const
{
    auto it = m_scenes.find(handle);
    return it == m_scenes.end() ? EMPTY_STRING : it->second.name;
}

const std::string& World::ScenePath(int32_t handle) const
{
    auto it = m_scenes.find(handle);
    return it == m_scenes.end() ? EMPTY_STRING : it->second.path;
}

int32_t World::SceneBuildIndex(int32_t handle) const
{
    auto it = m_scenes.find(handle);
    return it == m_scenes.end() ? -1 : it->second.buildIndex;
}

const std::vector<GameObject*>& World::SceneRoots(int32_t handle) const
{
    // The reference is to the live list: creating or destroying roots changes it under a caller
    // that is looping over it.
    auto it = m_scenes.find(handle);
    return it == m_scenes.end() ? NO_ROOTS : it->second.roots;
}

void World::AddRoot(GameObject& object)
{
    auto it = m_scenes.find(object.m_scene.Handle());
    if (it != m_scenes.end())
        it->second.roots.push_back(&object);
}

void World::RemoveRoot(GameObject& object)
{
    auto it = m_scenes.find(object.m_scene.Handle());
    if (it == m_scenes.end())
        return;
    auto& roots = it->second.roots;
    auto found = std::find(roots.begin(), roots.end(), &object);
    // An ordered erase, so the remaining roots keep their sequence.
    if (found != roots.end())
        roots.erase(found);
}

// ---------------------------------------------------------------------------------------------
// Application notifications

void World::SendApplicationFocus(bool focused)
{
    // The count is taken first, so behaviours added by a callback miss this notification. Unlike
    // the updates, it also reaches live behaviours that have not started yet.
    for (size_t i = 0, n = m_applicationList.Size(); i < n; ++i)
        if (Behaviour* b = m_applicationList[i]; b && b->m_live)
            b->OnApplicationFocus(focused);
}

void World::SendApplicationPause(bool paused)
{
    for (size_t i = 0, n = m_applicationList.Size(); i < n; ++i)
        if (Behaviour* b = m_applicationList[i]; b && b->m_live)
            b->OnApplicationPause(paused);
}

void World::SendApplicationQuit()
{
    // Only notifies: objects stay as they are, and OnDestroy follows when the world is torn down.
    for (size_t i = 0, n = m_applicationList.Size(); i < n; ++i)
        if (Behaviour* b = m_applicationList[i]; b && b->m_live)
            b->OnApplicationQuit();
}

// ---------------------------------------------------------------------------------------------
// Free functions

void Destroy(Object* object)
{
    World::Get().Destroy(object);
}

void DestroyImmediate(Object* object)
{
    World::Get().DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    // A scene holds whole trees, so a child passed in brings its root and everything under it
    // along.
    Transform* root = object->GetTransform()->Root();
    World& world = World::Get();
    world.MoveToScene(root->GetGameObject(), world.DontDestroyOnLoadScene());
}

} // namespace Engine
