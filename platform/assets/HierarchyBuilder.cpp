/*
 * Turns parsed JSON descriptions into dormant objects and stops at the first problem. AddObject
 * enters BuildObject, which creates an object or copies a template, applies its properties,
 * components and overrides, and recurses through AddChildren. On the way, ids are registered in
 * m_references and field values are only queued in m_pending, so ApplyFields has to wait until the
 * last AddObject has succeeded. A failing step stores its message in m_error and passes false or
 * null up the calls; the objects made so far stay until Discard.
 */
#include "platform/assets/HierarchyBuilder.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/LoadMessages.h"
#include "platform/assets/ObjectCopier.h"
#include "platform/assets/Resources.h"
#include "platform/core/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Engine
{
namespace
{
// These lists serve twice: CheckKeys refuses a key that is not in them, and prints them in this
// order after "expected one of".
const std::vector<std::string> OBJECT_KEYS = {"id",     "name",      "tag",        "layer",
                                              "active", "transform", "components", "children"};
const std::vector<std::string> INSTANCE_KEYS = {
    "template", "id", "name", "tag", "layer", "active", "transform", "overrides", "components", "children"};
const std::vector<std::string> COMPONENT_KEYS = {"type", "id", "enabled", "fields"};

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// What to call an unnamed template instance in messages before its template has loaded.
std::string InstanceLabel(const nlohmann::json& description)
{
    // The const operator[] requires the key to exist, so call this only for a description that
    // contains "template".
    const nlohmann::json& path = description["template"];
    if (!path.is_string())
        return "?";
    const std::string& text = path.get_ref<const std::string&>();
    // "props/Door" gives "Door". Without a slash, rfind returns npos, and npos + 1 wraps to 0,
    // which keeps the whole text.
    return text.substr(text.rfind('/') + 1);
}

// Compares descriptors by address, and returns the earliest match in the object's component order,
// or null.
Component* FirstOfType(GameObject& object, const ComponentType& type)
{
    for (const auto& component : object.Components())
        if (component->Type() == &type)
            return component.get();
    return nullptr;
}
} // namespace

HierarchyBuilder::HierarchyBuilder(std::string file, Scene target) : m_file(std::move(file)), m_target(target)
{
}

// Keeps only the first message, so a later failure cannot hide the original cause. The result is
// false in either case, which lets callers write "return Fail(...)".
bool HierarchyBuilder::Fail(const std::string& where, const std::string& problem)
{
    if (m_error.empty())
        m_error = m_file + ": " + where + ": " + problem;
    return false;
}

// Joins with a comma because the reader's message brings its own colon, as in "a.json: object
// 'Door', transform, field 'scale': ...".
bool HierarchyBuilder::FailField(const std::string& where, const std::string& fieldError)
{
    if (m_error.empty())
        m_error = m_file + ": " + where + ", " + fieldError;
    return false;
}

// Refuses the first key outside `allowed`. The other methods look up just the keys they know, so
// without this check a misspelled key would be ignored silently.
bool HierarchyBuilder::CheckKeys(const nlohmann::json& description, const std::vector<std::string>& allowed,
                                 const std::string& where)
{
    for (const auto& [key, value] : description.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return Fail(where, "unknown key '" + key + "'" + LoadMessages::DidYouMean(key, allowed) +
                                   "; expected one of " + Joined(allowed));
    return true;
}

bool HierarchyBuilder::AddObject(const nlohmann::json& description, const std::string& defaultName)
{
    return BuildObject(description, nullptr, std::string(), defaultName) != nullptr;
}

// Returns null after recording an error, even when the object itself already exists; Discard then
// removes it through its root. `parentPath` is used for messages alone, while `parent` decides
// where the object is attached.
GameObject* HierarchyBuilder::BuildObject(const nlohmann::json& description, Transform* parent,
                                          const std::string& parentPath, const std::string& defaultName)
{
    const std::string parentPrefix = parentPath.empty() ? std::string() : parentPath + "/";
    if (!description.is_object())
    {
        // The name has not been read yet, so the message shows "?" under the parent's path, such
        // as 'House/?'.
        Fail("object '" + parentPrefix + "?'",
             "expected an object, got " + LoadMessages::Describe(description));
        return nullptr;
    }
    const bool isInstance = description.contains("template");
    std::string name = defaultName;
    if (auto it = description.find("name"); it != description.end())
    {
        if (!it->is_string())
        {
            Fail("object '" + parentPrefix + "?'",
                 "\"name\" must be a string, got " + LoadMessages::Describe(*it));
            return nullptr;
        }
        name = it->get<std::string>();
    }
    else if (isInstance)
        name.clear(); // the template's own name
    // Until the copy exists, an unnamed instance goes by the end of its template path: under
    // "House", the template "props/Door" is reported as "House/Door".
    std::string path = parentPrefix + (isInstance && name.empty() ? InstanceLabel(description) : name);
    std::string where = "object '" + path + "'";
    if (!CheckKeys(description, isInstance ? INSTANCE_KEYS : OBJECT_KEYS, where))
        return nullptr;

    GameObject* object = nullptr;
    if (isInstance)
    {
        object = CreateFromTemplate(description, parent, name, where);
        if (!object)
            return nullptr;
        // The copy may have taken the template's own name, so the provisional label is replaced
        // for later messages and for the paths of the children.
        path = parentPrefix + object->Name();
        where = "object '" + path + "'";
    }
    else
    {
        object = World::Get().CreateDormantGameObject(m_target, name);
        if (parent)
            object->GetTransform()->SetParent(parent, false);
    }
    // Must come before the steps below, which can fail. Nested objects are not listed, since they
    // hang below a root that is.
    if (!parent)
        m_roots.push_back(object); // from here on Discard() takes it down again

    if (!ApplyProperties(description, *object, where))
        return nullptr;
    if (auto it = description.find("components");
        it != description.end() && !AddComponents(*it, *object, where))
        return nullptr;
    // Reading "template" here is sound: CheckKeys lets "overrides" through only for an instance,
    // and CreateFromTemplate has already made sure that the path is a string.
    if (auto it = description.find("overrides");
        it != description.end() &&
        !AddOverrides(*it, *object, description["template"].get<std::string>(), where))
        return nullptr;
    // Children come after the overrides, so an override's child path is looked up among the
    // template's own children and never finds one added by this description.
    if (auto it = description.find("children"); it != description.end() && !AddChildren(*it, *object, path))
        return nullptr;
    return object;
}

GameObject* HierarchyBuilder::CreateFromTemplate(const nlohmann::json& description, Transform* parent,
                                                 const std::string& name, const std::string& where)
{
    const nlohmann::json& pathValue = description["template"];
    if (!pathValue.is_string())
    {
        Fail(where, "\"template\" must be a resource path, got " + LoadMessages::Describe(pathValue));
        return nullptr;
    }
    GameObject* original = nullptr;
    // Loading may fail for reasons inside the template's file; that message is passed on whole,
    // prefixed with the place in this file that asked for it.
    LoadResult loaded = Resources::TryLoadTemplate(pathValue.get<std::string>(), original);
    if (!loaded)
    {
        Fail(where, loaded.Error());
        return nullptr;
    }
    ObjectCopier copier;
    return copier.CopyDormant(*original, m_target, parent, name.empty() ? original->Name() : name);
}

// A key that is absent leaves the property as it is, which for an instance means the value copied
// from the template. Values are checked before they are set, but properties set before a failure
// stay set.
bool HierarchyBuilder::ApplyProperties(const nlohmann::json& description, GameObject& object,
                                       const std::string& where)
{
    if (auto it = description.find("tag"); it != description.end())
    {
        if (!it->is_string())
            return Fail(where, "\"tag\" must be a string, got " + LoadMessages::Describe(*it));
        object.SetTag(it->get<std::string>());
    }
    if (auto it = description.find("layer"); it != description.end())
    {
        // The range is tested on 64 bits before narrowing: 4294967296 cut to 32 bits would become
        // 0 and pass as a valid layer.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31)
            return Fail(where, "\"layer\" must be an integer in 0..31, got " + LoadMessages::Describe(*it));
        object.SetLayer(it->get<int32_t>());
    }
    if (auto it = description.find("active"); it != description.end())
    {
        if (!it->is_boolean())
            return Fail(where, "\"active\" must be true or false, got " + LoadMessages::Describe(*it));
        object.SetActive(it->get<bool>());
    }
    if (auto it = description.find("transform");
        it != description.end() && !ApplyTransform(*it, *object.GetTransform(), where))
        return false;
    if (auto it = description.find("id"); it != description.end() && !RegisterId(*it, object, where))
        return false;
    return true;
}

bool HierarchyBuilder::ApplyTransform(const nlohmann::json& value, Transform& transform,
                                      const std::string& where)
{
    // Keys left out keep their values: the defaults, or a template instance's own.
    Vector3 position = transform.LocalPosition();
    Quaternion rotation = transform.LocalRotation();
    Vector3 scale = transform.LocalScale();
    std::string error;
    // Reads into the locals, so a failed read leaves the transform untouched. Unlike component
    // fields, these are plain values that refer to no object and need not wait for pass two.
    auto reflect = [&](Fields& fields)
    {
        fields.Field("position", position);
        fields.Field("rotation", rotation);
        fields.Field("scale", scale);
    };
    if (!JsonFieldReader::Read(value, m_references, reflect, error))
        return FailField(where + ", transform", error);
    transform.SetLocalPosition(position);
    // An authored rotation need not have unit length; one with components 0, 0, 0, 2 is scaled to
    // 0, 0, 0, 1.
    transform.SetLocalRotation(Quat::Normalize(rotation));
    transform.SetLocalScale(scale);
    return true;
}

// Adds in array order, so the check for a second component of the same type sees the earlier
// entries.
bool HierarchyBuilder::AddComponents(const nlohmann::json& list, GameObject& object, const std::string& where)
{
    if (!list.is_array())
        return Fail(where, "\"components\" must be an array, got " + LoadMessages::Describe(list));
    for (size_t i = 0; i < list.size(); ++i)
        if (!AddComponent(list[i], object, where))
            return false;
    return true;
}

// Creates the component and its id now, but leaves "fields" for ApplyFields. The checks up to the
// creation run first, so a bad type adds nothing to the object.
bool HierarchyBuilder::AddComponent(const nlohmann::json& description, GameObject& object,
                                    const std::string& where)
{
    if (!description.is_object())
        return Fail(where, "a component must be an object, got " + LoadMessages::Describe(description));
    auto typeValue = description.find("type");
    if (typeValue == description.end() || !typeValue->is_string())
        return Fail(where, "a component needs a \"type\" name");
    const std::string typeName = typeValue->get<std::string>();
    const std::string componentWhere = where + ", component '" + typeName + "'";
    if (!CheckKeys(description, COMPONENT_KEYS, componentWhere))
        return false;
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type)
        return Fail(componentWhere, "unknown component type" +
                                        LoadMessages::DidYouMean(typeName, ComponentRegistry::Names()));
    // Without this, the type would pass the registry lookup and could be given to an object that
    // already has its Transform.
    if (type == &ComponentTypeOf<Transform>())
        return Fail(componentWhere, "the Transform is set by the object's \"transform\" key");
    // On an instance this also counts components copied from the template; those are changed
    // through "overrides" instead.
    if (!type->allowMultiple && FirstOfType(object, *type))
        return Fail(componentWhere, "an object holds at most one " + typeName);

    Component* component = object.AddComponent(*type);
    if (!component)
        return Fail(componentWhere, "the component could not be created");
    if (auto it = description.find("enabled"); it != description.end())
    {
        if (!it->is_boolean())
            return Fail(componentWhere,
                        "\"enabled\" must be true or false, got " + LoadMessages::Describe(*it));
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        // For a component that is not a Behaviour, "enabled": true is accepted and changes
        // nothing, while false is an error because there is no flag to clear.
        if (!behaviour && !it->get<bool>())
            return Fail(componentWhere, "only a behaviour can be disabled");
        if (behaviour)
            behaviour->SetEnabled(it->get<bool>());
    }
    if (auto it = description.find("id");
        it != description.end() && !RegisterId(*it, *component, componentWhere))
        return false;
    // Stores the address of the JSON value, not a copy, so the document must not be modified or
    // moved before ApplyFields has run.
    if (auto it = description.find("fields"); it != description.end())
        m_pending.push_back(PendingFields{component, &*it, componentWhere});
    return true;
}

// Each key names a component type, optionally behind a child path: "Frame/Handle/Door" means the
// Door component of the child "Frame/Handle", and "Door" alone means the one on the instance
// itself.
bool HierarchyBuilder::AddOverrides(const nlohmann::json& overrides, GameObject& instance,
                                    const std::string& templatePath, const std::string& where)
{
    if (!overrides.is_object())
        return Fail(where, "\"overrides\" must be an object, got " + LoadMessages::Describe(overrides));
    for (const auto& [key, value] : overrides.items())
    {
        const std::string overrideWhere = where + ", override '" + key + "'";
        // Splits at the last slash because the child path may contain slashes itself.
        const size_t slash = key.rfind('/');
        const std::string childPath = slash == std::string::npos ? std::string() : key.substr(0, slash);
        const std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);

        GameObject* target = &instance;
        if (!childPath.empty())
        {
            Transform* child = instance.GetTransform()->Find(childPath);
            if (!child)
                return Fail(overrideWhere,
                            "template '" + templatePath + "' has no child '" + childPath + "'");
            target = child->GetGameObject();
        }
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type)
            return Fail(overrideWhere, "unknown component type '" + typeName + "'" +
                                           LoadMessages::DidYouMean(typeName, ComponentRegistry::Names()));
        // If the target holds several components of this type, the override reaches the first one
        // only.
        Component* component = FirstOfType(*target, *type);
        if (!component)
            return Fail(overrideWhere, "'" + target->Name() + "' has no " + typeName + " component");
        if (!value.is_object())
            return Fail(overrideWhere, "expected an object of fields, got " + LoadMessages::Describe(value));
        // `value` refers to the element inside the document, so its address stays good after the
        // loop. Overrides are queued after the fields from "components", so where both set the
        // same field of one component, the override is read last and wins.
        m_pending.push_back(PendingFields{component, &value, overrideWhere});
    }
    return true;
}

// Builds the children in array order and stops at the first failure. Each call goes back through
// BuildObject, so the nesting may be of any depth.
bool HierarchyBuilder::AddChildren(const nlohmann::json& list, GameObject& object, const std::string& path)
{
    if (!list.is_array())
        return Fail("object '" + path + "'",
                    "\"children\" must be an array, got " + LoadMessages::Describe(list));
    for (const nlohmann::json& child : list)
        if (!BuildObject(child, object.GetTransform(), path, "GameObject"))
            return false;
    return true;
}

// A slash is refused because references use it as a separator: "door/Door" means the Door
// component of the object "door". Objects and components share one set of ids, so a component
// cannot reuse its object's id.
bool HierarchyBuilder::RegisterId(const nlohmann::json& value, Object& target, const std::string& where)
{
    if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
        value.get_ref<const std::string&>().find('/') != std::string::npos)
        return Fail(where,
                    "\"id\" must be a non-empty string without '/', got " + LoadMessages::Describe(value));
    if (!m_references.Add(value.get<std::string>(), target))
        return Fail(where, "id '" + value.get<std::string>() + "' is used twice in this file");
    return true;
}

// Reads the queue in the order it was filled and stops at the first error, leaving earlier
// components with their new values. The queue is not emptied here.
bool HierarchyBuilder::ApplyFields()
{
    for (const PendingFields& pending : m_pending)
    {
        Component* component = pending.component.Get();
        // The component has been destroyed since it was queued, so its fields are skipped without
        // an error.
        if (!component)
            continue;
        std::string error;
        auto reflect = [component](Fields& fields) { component->Reflect(fields); };
        if (!JsonFieldReader::Read(*pending.fields, m_references, reflect, error))
            return FailField(pending.where, error);
    }
    return true;
}

// Takes the roots down newest first, skipping those already destroyed. m_error is kept, so Error()
// still gives the reason afterwards.
void HierarchyBuilder::Discard()
{
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        if (GameObject* root = it->Get())
            World::Get().DestroyImmediate(root);
    m_roots.clear();
    // The entries hold addresses into the JSON document, which the caller may release after this.
    m_pending.clear();
}

} // namespace Engine
