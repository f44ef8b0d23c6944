#pragma once
// Reads or sets one number of a component through its reflected fields: a float field, or one
// channel of a colour field. The animation layer sits below the UI, so this is how tracks reach
// a canvas group's alpha and a graphic's colour without knowing those classes.
//
// Setting goes through the component's own reading path (Reflect with IsReading() true), so
// setters that limit a value (a group's alpha to [0, 1]) apply; every other field is handed
// back unchanged. Reflect implementations that react to any read (a text marks its layout
// dirty) pay for that, which is why callers set a value only when it differs from Read.

#include "platform/scene/Fields.h"

#include <cstdint>
#include <string_view>

namespace Engine
{

class Component;

class ReflectedFieldAccess final : public Fields
{
public:
    enum class Kind : int32_t
    {
        FLOAT,
        COLOR, // `channel` 0..3 is r, g, b, a
    };

    // False when the component reflects no field of that name and kind.
    static bool Read(Component& component, std::string_view field, Kind kind, int32_t channel, float& value);
    static bool Write(Component& component, std::string_view field, Kind kind, int32_t channel, float value);

    bool IsReading() const override { return m_writing; }
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int32_t&) override {}
    void Field(std::string_view, int64_t&) override {}
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Vector4&) override {}
    void Field(std::string_view, Quaternion&) override {}
    void Field(std::string_view name, Color& value) override;
    void EnumField(std::string_view, int64_t&, const EnumTable&) override {}
    void ReferenceField(std::string_view, ObjectField) override {}
    void AssetReferenceField(std::string_view, AssetField) override {}
    void ListOf(std::string_view, const ListField&) override {}
    void Record(std::string_view, const std::function<void(Fields&)>&) override {}

private:
    ReflectedFieldAccess(std::string_view field, Kind kind, int32_t channel, bool writing, float value)
        : m_field(field), m_kind(kind), m_channel(channel), m_writing(writing), m_value(value)
    {
    }
    void Visit(float& slot);

    std::string_view m_field;
    Kind m_kind;
    int32_t m_channel;
    bool m_writing;
    float m_value;
    bool m_found = false;
};

} // namespace Engine
