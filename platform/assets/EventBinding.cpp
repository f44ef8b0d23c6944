/*
 * Reads, writes and runs one binding, which calls a named method on a component. On reading,
 * Reflect first takes target, component and method, then Resolve turns them into a component and a
 * registered method, and only then is the argument read, because the method's parameter decides
 * its kind. A refusal during Resolve ends the read before m_target and m_resolved are set. Invoke
 * uses those two and does no lookup by name.
 */
#include "platform/assets/EventBinding.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/LoadMessages.h"
#include "platform/scene/Fields.h"

namespace Engine
{
namespace
{
constexpr const char* TARGET = "target";
constexpr const char* COMPONENT = "component";
constexpr const char* METHOD = "method";
constexpr const char* ARGUMENT = "argument";

// Lets every target through, so a named GameObject stays a GameObject and ResolveTarget can tell
// it from a component and report what is missing.
bool AcceptsAnyObject(Object*)
{
    return true;
}

std::string Listed(const std::vector<std::string>& names)
{
    // Keeps the message readable for a class without methods: "it offers none".
    if (names.empty())
        return "none";
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}
} // namespace

void EventBinding::Reflect(Fields& fields, BindingArgumentKind eventArgument)
{
    // A binding read over an older one (a template copy's list under an override) starts afresh:
    // half of an old binding mixed into a new one would call something nobody wrote.
    if (fields.IsReading())
        *this = EventBinding{};
    fields.ReferenceField(TARGET, ObjectField{&m_targetId, &AcceptsAnyObject, typeid(Object).name()});
    fields.Field(COMPONENT, m_component);
    fields.Field(METHOD, m_method);
    // Writing skips Resolve and relies on what an earlier read resolved.
    if (fields.IsReading() && !Resolve(fields))
        return;
    ReflectArgument(fields, eventArgument);
}

Component* EventBinding::ResolveTarget(Fields& fields)
{
    Object* target = ObjectTable::Resolve(m_targetId);
    if (!target)
    {
        fields.Refuse(TARGET, "a binding needs a target: {\"ref\": \"<id>\"} or {\"ref\": \"<id>/<Type>\"}");
        return nullptr;
    }
    if (auto* component = dynamic_cast<Component*>(target))
    {
        const std::string own = component->Type() ? component->Type()->DisplayName() : std::string();
        // "component" is optional when the target is a component already, but if given it must
        // agree with the target's own type name.
        if (!m_component.empty() && m_component != own)
        {
            fields.Refuse(COMPONENT, "the target is a " + own + ", not a " + m_component);
            return nullptr;
        }
        // Filled in from the target, so {"ref": "door/Mover"} without a "component" still has
        // "Mover" for later messages and for writing.
        m_component = own;
        return component;
    }
    auto* object = dynamic_cast<GameObject*>(target);
    if (!object)
    {
        fields.Refuse(TARGET, "the target is neither an object nor a component");
        return nullptr;
    }
    // A GameObject alone doesn't tell which of its components to call.
    if (m_component.empty())
    {
        fields.Refuse(COMPONENT, "name the component of '" + object->Name() + "' to call");
        return nullptr;
    }
    const ComponentType* type = ComponentRegistry::Find(m_component);
    if (!type)
    {
        fields.Refuse(COMPONENT, "unknown component type '" + m_component + "'" +
                                     LoadMessages::DidYouMean(m_component, ComponentRegistry::Names()));
        return nullptr;
    }
    // The first component with exactly this type descriptor is taken, so further ones of the same
    // type can be reached only by a reference to their own id.
    for (const auto& component : object->Components())
        if (component->Type() == type)
            return component.get();
    fields.Refuse(COMPONENT, "object '" + object->Name() + "' has no " + m_component + " component");
    return nullptr;
}

bool EventBinding::Resolve(Fields& fields)
{
    Component* target = ResolveTarget(fields);
    if (!target)
        return false;
    if (m_method.empty())
    {
        fields.Refuse(METHOD, "a binding needs a method name");
        return false;
    }
    const ComponentMethod* method = ComponentMethods::Find(*target, m_method);
    if (!method)
    {
        const std::vector<std::string> offered = ComponentMethods::NamesFor(*target);
        fields.Refuse(METHOD, m_component + " has no method '" + m_method + "'" +
                                  LoadMessages::DidYouMean(m_method, offered) + "; it offers " +
                                  Listed(offered));
        return false;
    }
    // Both are set together, once target and method are known, so Invoke never pairs a new target
    // with an old method.
    m_target = target;
    m_resolved = method;
    return true;
}

void EventBinding::ReflectArgument(Fields& fields, BindingArgumentKind eventArgument)
{
    if (!m_resolved)
        return; // nothing resolved, so nothing tells the argument's kind
    // When writing, the flag keeps its value from the read, so a binding without a constant is
    // written without one.
    if (fields.IsReading())
        m_hasArgument = fields.Provides(ARGUMENT);
    const BindingArgumentKind parameter = m_resolved->parameter;
    if (parameter == BindingArgumentKind::NONE)
    {
        if (m_hasArgument)
            fields.Refuse(ARGUMENT, "method '" + m_method + "' takes no argument");
        return;
    }
    if (!m_hasArgument)
    {
        // Without a constant the event's own value is passed on, and the kinds must match exactly
        // because nothing converts. An event passing the int 5 sets only BindingValue::integer, so
        // a float method would receive number, which is still 0.0f.
        if (eventArgument != parameter)
            fields.Refuse(ARGUMENT, "method '" + m_method + "' takes " + BindingArgumentKindName(parameter) +
                                        ": give an \"argument\" (this event passes " +
                                        BindingArgumentKindName(eventArgument) + ")");
        return;
    }
    switch (parameter)
    {
    case BindingArgumentKind::BOOL:
        fields.Field(ARGUMENT, m_flag);
        break;
    case BindingArgumentKind::INT:
        fields.Field(ARGUMENT, m_integer);
        break;
    case BindingArgumentKind::FLOAT:
        fields.Field(ARGUMENT, m_number);
        break;
    case BindingArgumentKind::STRING:
        fields.Field(ARGUMENT, m_text);
        break;
    case BindingArgumentKind::OBJECT:
        // Uses the method's own parameter test, so a reference is checked against the type the
        // call will cast to.
        fields.ReferenceField(ARGUMENT,
                              ObjectField{&m_object, m_resolved->acceptsObject, m_resolved->objectTypeName});
        break;
    // Already returned above; listed so that the switch names every kind.
    case BindingArgumentKind::NONE:
        break;
    }
}

BindingValue EventBinding::Constant() const
{
    // All members are filled and the method's wrapper picks the one it needs. The text pointer
    // refers to this binding, so the value must not outlive it; the object is resolved anew for
    // each call.
    return BindingValue{m_flag, m_integer, m_number, &m_text, ObjectTable::Resolve(m_object)};
}

void EventBinding::Invoke(const BindingValue& eventValue) const
{
    Component* target = m_target.Get();
    // A binding that did not resolve, or whose target is gone, does nothing.
    if (!target || !m_resolved)
        return;
    // An authored constant takes precedence over the event's value. A method without a parameter
    // ignores eventValue, so it can be bound to an event of any kind.
    if (m_hasArgument)
        m_resolved->call(*target, Constant());
    else
        m_resolved->call(*target, eventValue);
}

} // namespace Engine
