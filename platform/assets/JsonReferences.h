#pragma once
// How reference fields appear in JSON. Authored files name their targets by local ids and asset
// paths (AuthoredReferences); a copy made by Instantiate names them by live handle and remaps
// the ones that point inside the copied hierarchy (ObjectCopier). The field reader and writer
// leave that choice to an implementation of this interface.

#include "platform/scene/Fields.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine
{

class JsonReferences
{
public:
    virtual ~JsonReferences() = default;

    // The JSON for a reference to `target` (never called for a null reference).
    virtual nlohmann::json WriteObject(ObjectId target) = 0;
    // Sets *field.id from a non-null value; false with `error` set (the problem only, without
    // the field's name) when the value names nothing or an object of the wrong type.
    virtual bool ReadObject(const nlohmann::json& value, const ObjectField& field, std::string& error) = 0;

    virtual nlohmann::json WriteAsset(const AssetField& field) = 0;
    // Sets *field.path and *field.id from a non-null, non-empty value.
    virtual bool ReadAsset(const nlohmann::json& value, const AssetField& field, std::string& error) = 0;
};

} // namespace Engine
