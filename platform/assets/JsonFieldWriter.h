#pragma once
// Writes reflected fields into a JSON object in the formats JsonFieldReader reads: vectors,
// quaternions ([x, y, z, w]) and colours ([r, g, b, a]) as arrays, enums by member name, lists
// as arrays, records as objects. Floats are written in their shortest form that reads back to
// the same float. References go through a JsonReferences implementation; without one, object
// references are written as null and asset references as their path.

#include "platform/assets/JsonReferences.h"
#include "platform/scene/Fields.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace Engine
{

class JsonFieldWriter final : public Fields
{
public:
    explicit JsonFieldWriter(JsonReferences* references = nullptr);

    static nlohmann::json Write(const std::function<void(Fields&)>& reflect,
                                JsonReferences* references = nullptr);

    const nlohmann::json& Result() const { return m_root; }

    bool IsReading() const override { return false; }

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Vector4& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void EnumField(std::string_view name, int64_t& value, const EnumTable& table) override;
    void ReferenceField(std::string_view name, ObjectField field) override;
    void AssetReferenceField(std::string_view name, AssetField field) override;
    void ListOf(std::string_view name, const ListField& list) override;
    void Record(std::string_view name, const std::function<void(Fields&)>& reflect) override;
    using Fields::Field;

    // The JSON number for a float: its shortest decimal form (0.1f is written 0.1).
    static nlohmann::json FloatValue(float value);

private:
    // Where a named field goes in the current object, or the list element for an unnamed one.
    nlohmann::json& Slot(std::string_view name);

    JsonReferences* m_references;
    nlohmann::json m_root = nlohmann::json::object();
    nlohmann::json* m_current = &m_root;
    nlohmann::json* m_element = nullptr;
    nlohmann::json m_discard; // an unnamed field outside any list
};

} // namespace Engine
