/*
 * Ties an animated property to a live object and passes its value in and out as a single float,
 * whatever the property really is. Resolve finds the transform and, for alpha and colour, the
 * component that holds the field; Ready repeats that lookup when it is needed and should come
 * before Read or Write. Both of those do nothing on a target that is not bound or whose object has
 * gone. Write goes through Read first, so an unchanged value causes no setter call.
 */
#include "platform/animation/AnimatedTarget.h"

#include "platform/animation/ReflectedFieldAccess.h"
#include "platform/scene/ComponentType.h"

namespace Engine
{

namespace
{
constexpr const char* GROUP_TYPE = "CanvasGroup";
constexpr const char* GROUP_ALPHA_FIELD = "m_alpha";
constexpr const char* COLOR_FIELD = "m_color";

// A range test, so the colour properties must stay next to each other in the enum, from COLOR_R to
// COLOR_A.
bool IsColor(AnimatedProperty property)
{
    return property >= AnimatedProperty::COLOR_R && property <= AnimatedProperty::COLOR_A;
}

int32_t ColorChannel(AnimatedProperty property)
{
    // The distance from COLOR_R is the channel index: COLOR_R gives 0 and, with the channels
    // declared in the order R, G, B, A, COLOR_B gives 2.
    return static_cast<int32_t>(property) - static_cast<int32_t>(AnimatedProperty::COLOR_R);
}

Component* FindGroup(const GameObject& object)
{
    // Matched by registered type name, so this code needs no knowledge of the group's class.
    // Components on their way out are skipped, so a replacement on the same object can be found.
    for (const auto& component : object.Components())
        if (!component->IsBeingDestroyed() && component->Type() && component->Type()->name == GROUP_TYPE)
            return component.get();
    return nullptr;
}

Component* FindGraphic(const GameObject& object)
{
    // The read is only a probe: its success shows that the component has a colour field of that
    // name, and the value is thrown away.
    float unused = 0.0f;
    for (const auto& component : object.Components())
        if (!component->IsBeingDestroyed() &&
            ReflectedFieldAccess::Read(*component, COLOR_FIELD, ReflectedFieldAccess::Kind::COLOR, 0, unused))
            return component.get();
    return nullptr;
}
} // namespace

std::string AnimatedTarget::Describe() const
{
    return std::string(AnimatedPropertyName(m_property)) + " of '" + m_path + "'";
}

AnimatedTarget::Status AnimatedTarget::Resolve(Transform& root)
{
    // Both handles are dropped first, so a failed lookup cannot leave the target holding an object
    // from an earlier one.
    m_transform.Reset();
    m_component.Reset();
    Transform* transform = m_path.empty() ? &root : root.Find(m_path);
    if (!transform)
        return m_status = Status::MISSING_PATH;
    m_transform = transform;
    if (m_property == AnimatedProperty::GROUP_ALPHA)
        m_component = FindGroup(*transform->GetGameObject());
    else if (IsColor(m_property))
        m_component = FindGraphic(*transform->GetGameObject());
    else
        return m_status = Status::BOUND;
    // A search that found nothing leaves the handle empty, which gives UNSUPPORTED here. Transform
    // properties and the active flag need no component and have returned above.
    return m_status = m_component.IsAlive() ? Status::BOUND : Status::UNSUPPORTED;
}

bool AnimatedTarget::Alive() const
{
    // Position, scale, rotation and the active flag never fill m_component; demanding it for them
    // would make every such target look dead and be looked up again each time.
    const bool needsComponent = m_property == AnimatedProperty::GROUP_ALPHA || IsColor(m_property);
    return m_transform.IsAlive() && (!needsComponent || m_component.IsAlive());
}

bool AnimatedTarget::Ready(Transform& root)
{
    // The status stays BOUND after the object is destroyed, so the handles are checked as well.
    if (m_status == Status::BOUND && Alive())
        return true;
    // Returning here spares a component search on every call, but a component added later goes
    // unnoticed until Resolve is called.
    if (m_status == Status::UNSUPPORTED)
        return false;
    return Resolve(root) == Status::BOUND;
}

bool AnimatedTarget::Read(float& value) const
{
    if (m_status != Status::BOUND)
        return false;
    Transform* transform = m_transform.Get();
    if (!transform)
        return false;
    switch (m_property)
    {
    case AnimatedProperty::LOCAL_POSITION_X:
    case AnimatedProperty::LOCAL_POSITION_Y:
    case AnimatedProperty::LOCAL_POSITION_Z:
        // The offset from the X property is the vector index, so LOCAL_POSITION_Y reads element 1.
        // This relies on X, Y and Z being consecutive in the enum; the scale below works the same
        // way.
        value = transform->LocalPosition()[static_cast<int32_t>(m_property) -
                                           static_cast<int32_t>(AnimatedProperty::LOCAL_POSITION_X)];
        return true;
    case AnimatedProperty::LOCAL_SCALE_X:
    case AnimatedProperty::LOCAL_SCALE_Y:
    case AnimatedProperty::LOCAL_SCALE_Z:
        value = transform->LocalScale()[static_cast<int32_t>(m_property) -
                                        static_cast<int32_t>(AnimatedProperty::LOCAL_SCALE_X)];
        return true;
    case AnimatedProperty::LOCAL_ROTATION_Z:
        value = transform->LocalEulerAngles().z;
        return true;
    case AnimatedProperty::ACTIVE:
        value = transform->GetGameObject()->ActiveSelf() ? 1.0f : 0.0f;
        return true;
    case AnimatedProperty::GROUP_ALPHA:
    case AnimatedProperty::COLOR_R:
    case AnimatedProperty::COLOR_G:
    case AnimatedProperty::COLOR_B:
    case AnimatedProperty::COLOR_A:
        // These live in a component's field and share the lookup after the switch.
        break;
    }
    Component* component = m_component.Get();
    if (!component)
        return false;
    if (m_property == AnimatedProperty::GROUP_ALPHA)
        return ReflectedFieldAccess::Read(*component, GROUP_ALPHA_FIELD, ReflectedFieldAccess::Kind::FLOAT, 0,
                                          value);
    return ReflectedFieldAccess::Read(*component, COLOR_FIELD, ReflectedFieldAccess::Kind::COLOR,
                                      ColorChannel(m_property), value);
}

void AnimatedTarget::Write(float value)
{
    float present = 0.0f;
    // Besides fetching the present value, a successful read shows that the handles used below are
    // alive.
    if (!Read(present))
        return;
    if (m_property == AnimatedProperty::ACTIVE)
    {
        // A step: blends and curves give in-between numbers, the flag takes the nearer side.
        const bool active = value >= 0.5f;
        // Compares sides, not numbers: 0.7 on an active object is on the same side as its 1.0, so
        // nothing is called, while 0.4 switches it off. This is why the flag is handled before the
        // plain equality test.
        if ((present >= 0.5f) != active)
            m_transform->GetGameObject()->SetActive(active);
        return;
    }
    // An exact comparison without tolerance, so even the tiny steps of a slow curve are written.
    if (present == value)
        return;
    Transform& transform = *m_transform;
    switch (m_property)
    {
    case AnimatedProperty::LOCAL_POSITION_X:
    case AnimatedProperty::LOCAL_POSITION_Y:
    case AnimatedProperty::LOCAL_POSITION_Z:
    {
        // The whole vector is read, changed in one element and set again, so the other axes keep
        // their values and may be driven by targets of their own.
        Vector3 position = transform.LocalPosition();
        position[static_cast<int32_t>(m_property) -
                 static_cast<int32_t>(AnimatedProperty::LOCAL_POSITION_X)] = value;
        transform.SetLocalPosition(position);
        return;
    }
    case AnimatedProperty::LOCAL_SCALE_X:
    case AnimatedProperty::LOCAL_SCALE_Y:
    case AnimatedProperty::LOCAL_SCALE_Z:
    {
        Vector3 scale = transform.LocalScale();
        scale[static_cast<int32_t>(m_property) - static_cast<int32_t>(AnimatedProperty::LOCAL_SCALE_X)] =
            value;
        transform.SetLocalScale(scale);
        return;
    }
    case AnimatedProperty::LOCAL_ROTATION_Z:
    {
        Vector3 angles = transform.LocalEulerAngles();
        angles.z = value;
        transform.SetLocalEulerAngles(angles);
        return;
    }
    case AnimatedProperty::GROUP_ALPHA:
        ReflectedFieldAccess::Write(*m_component, GROUP_ALPHA_FIELD, ReflectedFieldAccess::Kind::FLOAT, 0,
                                    value);
        return;
    case AnimatedProperty::COLOR_R:
    case AnimatedProperty::COLOR_G:
    case AnimatedProperty::COLOR_B:
    case AnimatedProperty::COLOR_A:
        ReflectedFieldAccess::Write(*m_component, COLOR_FIELD, ReflectedFieldAccess::Kind::COLOR,
                                    ColorChannel(m_property), value);
        return;
    // Already handled before the switch; the case only completes the list.
    case AnimatedProperty::ACTIVE:
        return;
    }
}

} // namespace Engine
