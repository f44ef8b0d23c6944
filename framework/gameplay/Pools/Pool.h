#pragma once
// Pool<T>: idle, switched-off copies of one template, handed out oldest first, so that objects
// made and removed many times a stage (shots, enemies, effects) are recycled instead. T is a
// component type; an element is that component on one copy of the template.
//
//   idle    switched off, under the home node (m_defaultParent), in the queue
//   in use  switched on, wherever its taker put it; the pool does not track it
//
// Copies carry exactly the template's name, whether made up front or on demand. A pool that
// grows (m_dynamicSize) makes a new copy when its queue is empty; one that does not hands out
// nothing then. Returning an element renews its handle, so every Ref<T> taken during its last use
// reads null from then on: a unit that comes back from the pool is a new unit. Returning an
// element that is already idle (here or in another pool) changes nothing: it is queued once.
// An element destroyed while idle (its scene unloaded) is skipped when its turn comes.
//
// The queue is a ring over one array, so that taking and returning allocate nothing once the
// pool has held its largest number of idle elements. Main thread only.

#include "framework/gameplay/Pools/PoolElement.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace MWGameplay
{

template <class T> class Pool
{
public:
    // An empty pool without a template; it hands out nothing.
    Pool() = default;
    // Makes `initialSize` idle copies of `prefab` under `defaultParent` (each keeps the
    // template's local pose, now relative to that node). A missing template is an error, and the
    // pool then hands out nothing.
    Pool(bool dynamicSize, T* prefab, int32_t initialSize, Engine::Transform* defaultParent)
        : m_prefab(prefab), m_dynamicSize(dynamicSize), m_defaultParent(defaultParent)
    {
        static_assert(std::is_base_of_v<Engine::Component, T>, "pool elements are components");
        if (!prefab)
            ReportMissingTemplate();
        for (int32_t i = 0; i < initialSize; ++i)
            if (!MakeIdleCopy())
                break;
    }
    Pool(Pool&&) noexcept = default;
    Pool& operator=(Pool&&) noexcept = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // An element under the home node, keeping its world position.
    T* GetElement() { return GetElement(nullptr, true); }
    // The oldest idle element (or, for a pool that grows, a new copy when none is idle), placed
    // under `newParent` (the home node when null) and switched on. Null when there is none.
    T* GetElement(Engine::Transform* newParent, bool worldPositionStays)
    {
        Engine::Transform* parent = newParent ? newParent : m_defaultParent.Get();
        T* element = Dequeue();
        if (!element)
        {
            if (!m_dynamicSize)
                return nullptr;
            element = MakeCopy(m_defaultParent.Get(), worldPositionStays);
            if (!element)
                return nullptr;
        }
        MarkOf(*element).SetIdle(false);
        element->GetTransform()->SetParent(parent, worldPositionStays);
        element->GetGameObject()->SetActive(true);
        return element;
    }

    // Puts the element back under the home node, keeping its world position, switched off, at
    // the end of the queue. An element that is already idle is left as it is (warning logged).
    void ReturnElement(T* component)
    {
        if (!component)
            return;
        PoolElement& mark = MarkOf(*component);
        if (mark.IsIdle())
        {
            Engine::Log::Warning("Pool: '" + component->GetGameObject()->Name() +
                                 "' was returned while idle; the second return was ignored");
            return;
        }
        mark.SetIdle(true);
        component->GetTransform()->SetParent(m_defaultParent.Get(), true);
        component->GetGameObject()->SetActive(false);
        // After the switch-off, so that the element's own OnDisable still finds the handles it
        // registered under.
        component->RenewHandle();
        Enqueue(component);
    }

    // Destroys every idle element (at the end of the frame); elements in use are not touched.
    void Clear()
    {
        while (T* element = Dequeue())
            Engine::Destroy(element->GetGameObject());
    }

    // Makes idle copies until at least `count` elements wait in the queue, so that the first
    // takes of a fight do not create objects.
    void Prewarm(int32_t count)
    {
        for (size_t idle = IdleCount(); idle < static_cast<size_t>(std::max<int32_t>(count, 0)); ++idle)
            if (!MakeIdleCopy())
                break;
    }

    // The idle elements that still exist.
    size_t IdleCount() const
    {
        size_t live = 0;
        for (size_t i = 0; i < m_count; ++i)
            if (m_elements[(m_head + i) % m_elements.size()].IsAlive())
                ++live;
        return live;
    }
    // How many copies of the template this pool has made.
    size_t CreatedCount() const { return m_created; }
    bool DynamicSize() const { return m_dynamicSize; }
    T* Prefab() const { return m_prefab.Get(); }
    Engine::Transform* DefaultParent() const { return m_defaultParent.Get(); }

private:
    static PoolElement& MarkOf(T& element)
    {
        Engine::GameObject* owner = element.GetGameObject();
        if (PoolElement* mark = owner->template GetComponent<PoolElement>())
            return *mark;
        return *owner->template AddComponent<PoolElement>();
    }

    // A copy of the template under `parent`, named exactly as the template; null without one.
    T* MakeCopy(Engine::Transform* parent, bool worldPositionStays)
    {
        T* prefab = m_prefab.Get();
        if (!prefab)
        {
            ReportMissingTemplate();
            return nullptr;
        }
        T* copy = Engine::Instantiate(prefab, parent);
        if (!copy)
            return nullptr;
        if (worldPositionStays && parent)
        {
            const Engine::Transform* original = prefab->GetTransform();
            copy->GetTransform()->SetPositionAndRotation(original->Position(), original->Rotation());
        }
        copy->GetGameObject()->SetName(prefab->GetGameObject()->Name());
        MarkOf(*copy);
        ++m_created;
        return copy;
    }

    bool MakeIdleCopy()
    {
        T* copy = MakeCopy(m_defaultParent.Get(), false);
        if (!copy)
            return false;
        MarkOf(*copy).SetIdle(true);
        copy->GetGameObject()->SetActive(false);
        Enqueue(copy);
        return true;
    }

    void ReportMissingTemplate()
    {
        if (m_reportedMissingTemplate)
            return;
        m_reportedMissingTemplate = true;
        Engine::Log::Error("Pool: no template; the pool hands out nothing");
    }

    void Enqueue(T* element)
    {
        if (m_count == m_elements.size())
            Grow();
        m_elements[(m_head + m_count) % m_elements.size()] = Engine::Ref<T>(element);
        ++m_count;
    }

    // The oldest idle element that still exists; null when none is left.
    T* Dequeue()
    {
        while (m_count > 0)
        {
            Engine::Ref<T>& slot = m_elements[m_head];
            T* element = slot.Get();
            slot.Reset();
            m_head = (m_head + 1) % m_elements.size();
            --m_count;
            if (element)
                return element;
        }
        return nullptr;
    }

    void Grow()
    {
        std::vector<Engine::Ref<T>> larger(std::max<size_t>(MIN_CAPACITY, m_elements.size() * 2));
        for (size_t i = 0; i < m_count; ++i)
            larger[i] = m_elements[(m_head + i) % m_elements.size()];
        m_elements = std::move(larger);
        m_head = 0;
    }

    static constexpr size_t MIN_CAPACITY = 8;

    std::vector<Engine::Ref<T>> m_elements; // m_elements: the idle elements, oldest at m_head
    size_t m_head = 0;
    size_t m_count = 0;
    Engine::Ref<T> m_prefab;
    bool m_dynamicSize = false;
    Engine::Ref<Engine::Transform> m_defaultParent;
    size_t m_created = 0;
    bool m_reportedMissingTemplate = false;
};

} // namespace MWGameplay
