#pragma once
// Reads reflected fields from a JSON object (IsReading() is true). A field missing from the
// object keeps its current value; a value of the wrong kind, out of range, an unknown enum
// member, a reference that resolves to nothing, and a key that names no field are errors.
//
// Formats: numbers; true/false; strings; Vector2/3/4 as [x, y, ...]; Quaternion as
// [x, y, z, w] or {"euler": [x, y, z]} (degrees); Color as [r, g, b] / [r, g, b, a] or
// "#RRGGBB" / "#RRGGBBAA"; enums by member name (a member's number is accepted too); lists as
// arrays; nested records as objects; references and asset references as the JsonReferences
// implementation reads them.
//
// The first error wins: once one is found the reader stops changing values. Error() gives the
// field path ("m_waves[2].m_count") and the problem.

#include "platform/assets/JsonReferences.h"
#include "platform/scene/Fields.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Engine
{

class JsonFieldReader final : public Fields
{
public:
    JsonFieldReader(const nlohmann::json& object, JsonReferences& references);

    // Reads `object` into whatever `reflect` lists, including the check for unknown keys.
    // Returns false with `error` set ("field 'm_x': expected a number, got "ten"").
    static bool Read(const nlohmann::json& object, JsonReferences& references,
                     const std::function<void(Fields&)>& reflect, std::string& error);

    // Reports keys of the top-level object that no field asked for. Call after Reflect.
    void Finish();
    bool HasError() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

    bool IsReading() const override { return true; }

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
    bool Provides(std::string_view name) override;
    void Refuse(std::string_view name, const std::string& problem) override;
    using Fields::Field;

private:
    // One JSON object being read: the keys asked for so far, and the path to it.
    struct Frame
    {
        const nlohmann::json* object;
        std::string path; // "" at the top, "m_record" or "m_list[2]" below
        std::vector<std::string> asked;
    };

    // The value for `name` in the current frame (or the list element for an unnamed field);
    // null when absent or when an error has been found already. Remembers the name for the
    // unknown-key check and for messages.
    const nlohmann::json* Lookup(std::string_view name);
    void Fail(const std::string& problem);
    void Mismatch(const char* expected, const nlohmann::json& got);
    void CheckUnknownKeys(const Frame& frame);
    std::string PathOf(std::string_view name) const;

    template <class Number> bool ReadFloat(const nlohmann::json& value, Number& out);
    template <class Integer> bool ReadInteger(const nlohmann::json& value, Integer& out);
    template <class Vector> void ReadVector(std::string_view name, Vector& value, const char* expected);
    bool ReadComponents(const nlohmann::json& value, float* out, size_t count);
    bool ReadHexColor(const std::string& text, Color& out);

    JsonReferences& m_references;
    std::vector<Frame> m_frames;
    const nlohmann::json* m_element = nullptr; // the list element an unnamed field reads
    std::string m_elementPath;
    std::string m_currentPath; // the field being read, for messages
    std::string m_error;
};

} // namespace Engine
