/*
 * Copies a GameObject hierarchy in two passes. CopyObject first creates every object and component
 * and records original-to-copy ids in m_copies; CopyFields then sends each component's fields
 * through JsonFieldWriter and JsonFieldReader. The copier acts as the JsonReferences for both,
 * writing references as handles and swapping those that point into the hierarchy for their copies.
 */
#include "platform/assets/ObjectCopier.h"

#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/JsonFieldWriter.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Engine
{
namespace
{
nlohmann::json HandleJson(ObjectId id)
{
    return nlohmann::json::array({id.index, id.generation});
}

// Accepts exactly two unsigned numbers, the form HandleJson writes, and leaves out alone
// otherwise.
bool ReadHandle(const nlohmann::json& value, ObjectId& out)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_unsigned() ||
        !value[1].is_number_unsigned())
        return false;
    out = ObjectId{value[0].get<uint32_t>(), value[1].get<uint32_t>()};
    return true;
}
} // namespace

GameObject* ObjectCopier::CopyDormant(GameObject& original, Scene scene, Transform* parent,
                                      const std::string& rootName)
{
    // Cleared at the start and not at the end, so CopyOf can still answer for the latest copy.
    m_copies.clear();
    m_components.clear();
    GameObject* root = CopyObject(original, scene, parent, rootName);
    // Fields last, once every copy exists, so that references inside the hierarchy find theirs.
    for (auto& [from, to] : m_components)
        CopyFields(*from, *to);
    return root;
}

GameObject* ObjectCopier::CopyObject(GameObject& original, Scene scene, Transform* parent,
                                     const std::string& name)
{
    // The children are listed before anything is made: a copy placed under its own original
    // must not be copied again.
    const std::vector<Transform*> children = original.GetTransform()->Children();

    GameObject* copy = World::Get().CreateDormantGameObject(scene, name);
    Transform* from = original.GetTransform();
    Transform* to = copy->GetTransform();
    if (parent)
        to->SetParent(parent, false);
    // Set after attaching to the parent, so the original's local values are the ones that remain.
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.ActiveSelf());
    // The object and its transform have separate ids, and a field may refer to either, so both are
    // mapped.
    m_copies[original.GetObjectId()] = copy->GetObjectId();
    m_copies[from->GetObjectId()] = to->GetObjectId();

    for (const auto& component : original.Components())
    {
        // The new object already has a transform, whose values were copied above.
        if (component.get() == from)
            continue;
        if (!component->Type())
            continue; // every component is attached with its descriptor; nothing to copy it by otherwise
        Component* made = copy->AddComponent(*component->Type());
        // A component that was not made gets no mapping, so references to it keep naming the
        // original.
        if (!made)
            continue;
        // Testing the original is enough for the static_cast, because made was created from the
        // same type descriptor.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            static_cast<Behaviour*>(made)->SetEnabled(behaviour->Enabled());
        m_copies[component->GetObjectId()] = made->GetObjectId();
        m_components.emplace_back(component.get(), made);
    }
    for (Transform* child : children)
        CopyObject(*child->GetGameObject(), scene, to, child->GetGameObject()->Name());
    return copy;
}

// A failure is logged and the other components are still copied. Fields read before the error keep
// their copied values; the later ones stay as they were in the new component.
void ObjectCopier::CopyFields(Component& original, Component& copy)
{
    nlohmann::json values = JsonFieldWriter::Write([&](Fields& fields) { original.Reflect(fields); }, this);
    std::string error;
    if (!JsonFieldReader::Read(
            values, *this, [&](Fields& fields) { copy.Reflect(fields); }, error))
        Log::Error("Instantiate: copying " + std::string(original.Type()->DisplayName()) + " of '" +
                   original.GetGameObject()->Name() + "': " + error);
}

Object* ObjectCopier::CopyOf(const Object& original) const
{
    auto it = m_copies.find(original.GetObjectId());
    return it == m_copies.end() ? nullptr : ObjectTable::Resolve(it->second);
}

nlohmann::json ObjectCopier::WriteObject(ObjectId target)
{
    return HandleJson(target);
}

bool ObjectCopier::ReadObject(const nlohmann::json& value, const ObjectField& field, std::string& error)
{
    ObjectId id;
    if (!ReadHandle(value, id))
    {
        error = "expected a handle, got " + value.dump();
        return false;
    }
    // If {5, 1} was copied as {9, 1}, the value [5, 1] becomes {9, 1}. An id outside the hierarchy
    // has no entry and is kept, so the copy shares that target with the original.
    auto it = m_copies.find(id);
    *field.id = it == m_copies.end() ? id : it->second;
    return true;
}

nlohmann::json ObjectCopier::WriteAsset(const AssetField& field)
{
    // Being an object even when the path is empty, this passes the reader's null and empty-string
    // shortcut and reaches ReadAsset with its id. Asset ids are not remapped.
    return nlohmann::json{{"path", *field.path}, {"id", HandleJson(*field.id)}};
}

bool ObjectCopier::ReadAsset(const nlohmann::json& value, const AssetField& field, std::string& error)
{
    ObjectId id;
    if (!value.is_object() || !value.contains("path") || !value["path"].is_string() ||
        !value.contains("id") || !ReadHandle(value["id"], id))
    {
        error = "expected a path and a handle, got " + value.dump();
        return false;
    }
    *field.path = value["path"].get<std::string>();
    *field.id = id;
    return true;
}

} // namespace Engine
