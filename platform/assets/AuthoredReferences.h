#pragma once
// References as authored files write them. An object reference is {"ref": "<local id>"}: the
// "id" of an object or component of the same file, or "<objectId>/<ComponentType>" for the
// first component of that type on an object. Naming an object where the field wants one of its
// components picks the object's first component of the field's type (and naming a component
// where the field wants a GameObject picks its object). An asset reference is the asset's
// resource path ("Prefabs/Enemy", "ConfigParams"), loaded through Resources.

#include "platform/assets/JsonReferences.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine
{

class AuthoredReferences final : public JsonReferences
{
public:
    // False when the id is taken already.
    bool Add(const std::string& localId, Object& target);
    Object* Find(std::string_view localId) const;

    nlohmann::json WriteObject(ObjectId target) override;
    bool ReadObject(const nlohmann::json& value, const ObjectField& field, std::string& error) override;
    nlohmann::json WriteAsset(const AssetField& field) override;
    bool ReadAsset(const nlohmann::json& value, const AssetField& field, std::string& error) override;

private:
    Object* Resolve(const std::string& text, std::string& error) const;
    static Object* Fit(Object& target, const ObjectField& field);

    std::unordered_map<std::string, ObjectId> m_targets;
    std::unordered_map<ObjectId, std::string> m_names;
};

} // namespace Engine
