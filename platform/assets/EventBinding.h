#pragma once
// One authored call: a method, registered by name (ComponentMethods), on a component of an
// object of the same file, with an optional constant argument. As JSON:
//   { "target": { "ref": "door" }, "component": "Door", "method": "Open", "argument": 2 }
// "target" names an object or, as "<id>/<Type>", one of its components ("component" may then be
// left out). Without "argument", a method that takes one gets the event's own argument.
//
// Reading resolves the binding at once, against the objects just built (a copy made by
// Instantiate resolves against the copy's objects): a missing or unknown target, a target
// without that component, an unknown method and an argument of the wrong kind are refused
// through Fields::Refuse, which makes them load errors naming the field.

#include "platform/assets/ComponentMethods.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Engine
{

class Fields;

class EventBinding
{
public:
    // `eventArgument` is what the event passes, checked against the method when no constant is
    // given.
    void Reflect(Fields& fields, BindingArgumentKind eventArgument);

    // Calls the method on its target; does nothing once the target is destroyed.
    void Invoke(const BindingValue& eventValue) const;

    Component* Target() const { return m_target.Get(); }
    const std::string& ComponentName() const { return m_component; }
    const std::string& MethodName() const { return m_method; }
    bool HasArgument() const { return m_hasArgument; }

private:
    // Sets m_target and m_resolved from what was read; false after refusing.
    bool Resolve(Fields& fields);
    Component* ResolveTarget(Fields& fields);
    void ReflectArgument(Fields& fields, BindingArgumentKind eventArgument);
    BindingValue Constant() const;

    ObjectId m_targetId; // as authored: an object or one of its components
    std::string m_component;
    std::string m_method;
    Ref<Component> m_target;
    const ComponentMethod* m_resolved = nullptr;

    bool m_hasArgument = false;
    bool m_flag = false;
    int32_t m_integer = 0;
    float m_number = 0.0f;
    std::string m_text;
    ObjectId m_object;
};

} // namespace Engine
