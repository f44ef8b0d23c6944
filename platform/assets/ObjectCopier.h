#pragma once
// Deep copy of a GameObject hierarchy (a template or a live object), the engine side of
// Instantiate and of template instances in authored files. The copy is made dormant: objects
// in the same hierarchy order, components made by their type descriptors, names, tags, layers,
// active and enabled flags, local poses, and every reflected field (written out and read back).
// Object references that point inside the copied hierarchy are redirected to the copies; those
// that point outside are kept. The caller finishes construction.

#include "platform/assets/JsonReferences.h"
#include "platform/scene/Scene.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine
{

class Component;
class GameObject;
class Transform;

class ObjectCopier final : public JsonReferences
{
public:
    // Copies `original` and its descendants into `scene` (the template store makes the copy a
    // template) under `parent` (null: a root of the scene). The copy's root is named `rootName`.
    GameObject* CopyDormant(GameObject& original, Scene scene, Transform* parent,
                            const std::string& rootName);

    // The copy of an original object or component of the last copy, or null.
    Object* CopyOf(const Object& original) const;

    nlohmann::json WriteObject(ObjectId target) override;
    bool ReadObject(const nlohmann::json& value, const ObjectField& field, std::string& error) override;
    nlohmann::json WriteAsset(const AssetField& field) override;
    bool ReadAsset(const nlohmann::json& value, const AssetField& field, std::string& error) override;

private:
    GameObject* CopyObject(GameObject& original, Scene scene, Transform* parent, const std::string& name);
    void CopyFields(Component& original, Component& copy);

    std::unordered_map<ObjectId, ObjectId> m_copies;
    std::vector<std::pair<Component*, Component*>> m_components;
};

} // namespace Engine
