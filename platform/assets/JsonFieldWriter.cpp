/*
 * Builds a JSON tree from the fields a reflect callback lists. Each field method asks Slot for its
 * destination and assigns the converted value there. m_current is the object that receives named
 * fields and m_element the array entry that receives unnamed ones; Record and ListOf redirect them
 * for nested data and restore them afterwards.
 */
#include "platform/assets/JsonFieldWriter.h"

#include <charconv>
#include <cmath>

namespace Engine
{

JsonFieldWriter::JsonFieldWriter(JsonReferences* references) : m_references(references) {}

nlohmann::json JsonFieldWriter::Write(const std::function<void(Fields&)>& reflect, JsonReferences* references)
{
    JsonFieldWriter writer(references);
    reflect(writer);
    // m_root is a member, so without the move the whole tree would be copied on return.
    return std::move(writer.m_root);
}

nlohmann::json JsonFieldWriter::FloatValue(float value)
{
    if (!std::isfinite(value))
        return nullptr; // JSON has no infinity or NaN; the reader refuses the null
    char text[32];
    // Casting 0.1f straight to double would print as 0.10000000149011612. Going through the text
    // "0.1" gives the double 0.1 instead. to_chars adds no terminator, so written.ptr marks the
    // end.
    auto written = std::to_chars(text, text + sizeof(text), value);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

nlohmann::json& JsonFieldWriter::Slot(std::string_view name)
{
    if (name.empty())
        return m_element ? *m_element : m_discard;
    // operator[] adds the key if it is missing, so a name written twice keeps the last value.
    return (*m_current)[std::string(name)];
}

void JsonFieldWriter::Field(std::string_view name, bool& value)
{
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, int32_t& value)
{
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, int64_t& value)
{
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, float& value)
{
    Slot(name) = FloatValue(value);
}

void JsonFieldWriter::Field(std::string_view name, double& value)
{
    Slot(name) = std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

void JsonFieldWriter::Field(std::string_view name, std::string& value)
{
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, Vector2& value)
{
    Slot(name) = nlohmann::json::array({FloatValue(value.x), FloatValue(value.y)});
}

void JsonFieldWriter::Field(std::string_view name, Vector3& value)
{
    Slot(name) = nlohmann::json::array({FloatValue(value.x), FloatValue(value.y), FloatValue(value.z)});
}

void JsonFieldWriter::Field(std::string_view name, Vector4& value)
{
    Slot(name) = nlohmann::json::array(
        {FloatValue(value.x), FloatValue(value.y), FloatValue(value.z), FloatValue(value.w)});
}

void JsonFieldWriter::Field(std::string_view name, Quaternion& value)
{
    Slot(name) = nlohmann::json::array(
        {FloatValue(value.x), FloatValue(value.y), FloatValue(value.z), FloatValue(value.w)});
}

void JsonFieldWriter::Field(std::string_view name, Color& value)
{
    Slot(name) = nlohmann::json::array(
        {FloatValue(value.r), FloatValue(value.g), FloatValue(value.b), FloatValue(value.a)});
}

void JsonFieldWriter::EnumField(std::string_view name, int64_t& value, const EnumTable& table)
{
    // A value without a member is kept as its number, which JsonFieldReader refuses when it reads
    // with the same table.
    const char* member = table.NameOf(value);
    Slot(name) = member ? nlohmann::json(member) : nlohmann::json(value);
}

void JsonFieldWriter::ReferenceField(std::string_view name, ObjectField field)
{
    // A handle that no longer resolves is written as null, so WriteObject is called only for
    // objects that still exist.
    const bool alive = ObjectTable::Resolve(*field.id) != nullptr;
    Slot(name) = alive && m_references ? m_references->WriteObject(*field.id) : nlohmann::json(nullptr);
}

void JsonFieldWriter::AssetReferenceField(std::string_view name, AssetField field)
{
    if (m_references)
        Slot(name) = m_references->WriteAsset(field);
    else
        Slot(name) = field.path->empty() ? nlohmann::json(nullptr) : nlohmann::json(*field.path);
}

void JsonFieldWriter::ListOf(std::string_view name, const ListField& list)
{
    nlohmann::json& slot = Slot(name);
    const size_t count = list.size();
    slot = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i)
        slot.push_back(nullptr); // sized first: element pointers stay valid while they are filled
    // Saved because an element may itself be a list, which moves m_element to its own entries.
    nlohmann::json* outerElement = m_element;
    for (size_t i = 0; i < count; ++i)
    {
        m_element = &slot[i];
        list.element(*this, i);
    }
    m_element = outerElement;
}

void JsonFieldWriter::Record(std::string_view name, const std::function<void(Fields&)>& reflect)
{
    nlohmann::json& slot = Slot(name);
    slot = nlohmann::json::object();
    nlohmann::json* outerCurrent = m_current;
    nlohmann::json* outerElement = m_element;
    m_current = &slot;
    // If this record is a list element, slot is *m_element, and an unnamed field inside would
    // replace the whole object. With null it goes to m_discard.
    m_element = nullptr;
    reflect(*this);
    m_current = outerCurrent;
    m_element = outerElement;
}

} // namespace Engine
