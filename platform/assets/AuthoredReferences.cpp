/*
 * Turns the references in authored JSON into ObjectIds and back. Add fills two maps, local id to
 * object and object to local id, and has to run for a target before a reference to it is read or
 * written. Reading goes from ReadObject through Resolve, which finds what the text names, to Fit,
 * which may swap it for a related object that the field accepts. Asset references bypass the maps
 * and are loaded through Resources.
 */
#include "platform/assets/AuthoredReferences.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/LoadMessages.h"
#include "platform/assets/Resources.h"
#include "platform/scene/GameObject.h"

namespace Engine
{
namespace
{
std::string KindOf(Object& object)
{
    if (auto* component = dynamic_cast<Component*>(&object))
        return component->Type() ? component->Type()->DisplayName() : "component";
    return "GameObject";
}
} // namespace

bool AuthoredReferences::Add(const std::string& localId, Object& target)
{
    // On a duplicate id the first holder keeps it, and returning here leaves the reverse map
    // untouched as well.
    if (!m_targets.emplace(localId, target.GetObjectId()).second)
        return false;
    // An object added as "a" and then as "b" is found under both ids but written back as "a",
    // since emplace keeps the first name.
    m_names.emplace(target.GetObjectId(), localId);
    return true;
}

Object* AuthoredReferences::Find(std::string_view localId) const
{
    auto it = m_targets.find(std::string(localId));
    // The map stores ids, not pointers, so the object is looked up afresh on each call.
    return it == m_targets.end() ? nullptr : ObjectTable::Resolve(it->second);
}

nlohmann::json AuthoredReferences::WriteObject(ObjectId target)
{
    auto it = m_names.find(target);
    // A target that was never added has no local id to write, so it becomes JSON null.
    if (it == m_names.end())
        return nullptr;
    return nlohmann::json{{"ref", it->second}};
}

Object* AuthoredReferences::Resolve(const std::string& text, std::string& error) const
{
    // The whole text is tried first, so a local id that itself contains '/' wins over the
    // "<objectId>/<Type>" reading.
    if (Object* exact = Find(text))
        return exact;
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos)
    {
        std::vector<std::string> ids;
        for (const auto& [id, target] : m_targets)
            ids.push_back(id);
        error = "no object or component with id '" + text + "' in this file" +
                LoadMessages::DidYouMean(text, ids);
        return nullptr;
    }
    // The split is at the last slash, because type names hold none: "a/b/Mover" gives object "a/b"
    // and type "Mover".
    const std::string objectId = text.substr(0, slash);
    const std::string typeName = text.substr(slash + 1);
    auto* object = dynamic_cast<GameObject*>(Find(objectId));
    if (!object)
    {
        error = "reference '" + text + "': no object with id '" + objectId + "' in this file";
        return nullptr;
    }
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type)
    {
        error = "reference '" + text + "': unknown component type '" + typeName + "'" +
                LoadMessages::DidYouMean(typeName, ComponentRegistry::Names());
        return nullptr;
    }
    for (const auto& component : object->Components())
        if (component->Type() == type)
            return component.get();
    error = "reference '" + text + "': object '" + objectId + "' has no '" + typeName + "' component";
    return nullptr;
}

Object* AuthoredReferences::Fit(Object& target, const ObjectField& field)
{
    // The target itself comes first, so a field that accepts any object gets the GameObject that
    // was named and not one of its components.
    if (field.accepts(&target))
        return &target;
    if (auto* object = dynamic_cast<GameObject*>(&target))
    {
        for (const auto& component : object->Components())
            if (field.accepts(component.get()))
                return component.get();
        return nullptr;
    }
    if (auto* component = dynamic_cast<Component*>(&target))
        if (GameObject* owner = component->GetGameObject(); owner && field.accepts(owner))
            return owner;
    return nullptr;
}

bool AuthoredReferences::ReadObject(const nlohmann::json& value, const ObjectField& field, std::string& error)
{
    // The size check refuses extra keys: {"ref": "a", "x": 1} is an error even though "ref" is
    // valid.
    if (!value.is_object() || value.size() != 1 || !value.contains("ref") || !value["ref"].is_string())
    {
        error = "expected {\"ref\": \"<id>\"} or null, got " + LoadMessages::Describe(value);
        return false;
    }
    const std::string text = value["ref"].get<std::string>();
    Object* target = Resolve(text, error);
    if (!target)
        return false;
    Object* fitting = Fit(*target, field);
    if (!fitting)
    {
        const bool isObject = dynamic_cast<GameObject*>(target) != nullptr;
        error = "reference '" + text + "' is a " + KindOf(*target) +
                (isObject ? " with no component of type " : ", not a ") +
                LoadMessages::TypeName(field.typeName);
        return false;
    }
    *field.id = fitting->GetObjectId();
    return true;
}

nlohmann::json AuthoredReferences::WriteAsset(const AssetField& field)
{
    return field.path->empty() ? nlohmann::json(nullptr) : nlohmann::json(*field.path);
}

bool AuthoredReferences::ReadAsset(const nlohmann::json& value, const AssetField& field, std::string& error)
{
    if (!value.is_string())
    {
        error = "expected an asset path, got " + LoadMessages::Describe(value);
        return false;
    }
    const std::string path = value.get<std::string>();
    Object* asset = nullptr;
    // The field is written after the load has succeeded, so a failed read leaves both path and id
    // as they were.
    LoadResult result = Resources::TryLoadAsset(path, field.accepts, field.typeName, asset);
    if (!result)
    {
        error = result.Error();
        return false;
    }
    *field.path = path;
    *field.id = asset->GetObjectId();
    return true;
}

} // namespace Engine
