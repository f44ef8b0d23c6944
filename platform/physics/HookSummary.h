#pragma once
// Which notification hooks the behaviours of one object override, remembered between steps so
// that contacts of objects nobody listens to cost no walk over their components. The summary is
// taken again whenever the object's component list has changed (its length or its last entry).

#include <cstddef>
#include <cstdint>

namespace Engine
{

class Component;
class GameObject;

class HookSummary
{
public:
    // The union of the hook masks of the object's components.
    uint32_t Of(const GameObject& object);

private:
    const GameObject* m_object = nullptr;
    const Component* m_last = nullptr;
    size_t m_count = 0;
    uint32_t m_hooks = 0;
};

} // namespace Engine
