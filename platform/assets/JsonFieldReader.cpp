/*
 * Fills an object's fields from one JSON object: Read builds a reader, passes it to the caller's
 * reflect callback and closes with Finish. Each field method fetches its value through Lookup,
 * which also notes the name and sets m_currentPath, then converts it. ListOf and Record lead back
 * into the same methods for nested data, ListOf by pointing m_element at an array entry and Record
 * by pushing a Frame. Once m_error is set, Lookup returns null and the remaining field calls do
 * nothing. The unknown-key check has to follow reflect, since it compares the object's keys with
 * the names asked for.
 */
#include "platform/assets/JsonFieldReader.h"

#include "platform/assets/LoadMessages.h"
#include "platform/core/HexDigit.h"
#include "platform/core/Quat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
std::string MemberList(const EnumTable& table)
{
    std::string list;
    for (size_t i = 0; i < table.count; ++i)
        list += (i ? ", " : "") + std::string(table.entries[i].name);
    return list;
}

// Copies the names into strings because DidYouMean takes its candidates as a vector of
// std::string.
std::vector<std::string> MemberNames(const EnumTable& table)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < table.count; ++i)
        names.emplace_back(table.entries[i].name);
    return names;
}
} // namespace

// Keeps a pointer to object and a reference to references, so both must outlive the reader. The
// frame is pushed even when object is of another kind; m_error then stops Lookup and Finish from
// using it as an object.
JsonFieldReader::JsonFieldReader(const nlohmann::json& object, JsonReferences& references)
    : m_references(references)
{
    m_frames.push_back(Frame{&object, std::string(), {}});
    if (!object.is_object())
        m_error = "the fields must be an object, got " + LoadMessages::Describe(object);
}

bool JsonFieldReader::Read(const nlohmann::json& object, JsonReferences& references,
                           const std::function<void(Fields&)>& reflect, std::string& error)
{
    JsonFieldReader reader(object, references);
    if (!reader.HasError())
        reflect(reader);
    reader.Finish();
    error = reader.Error();
    return !reader.HasError();
}

void JsonFieldReader::Finish()
{
    // More than one frame means a Record is still being read, so the top level may not have asked
    // for all its names yet.
    if (!HasError() && m_frames.size() == 1)
        CheckUnknownKeys(m_frames.front());
}

std::string JsonFieldReader::PathOf(std::string_view name) const
{
    const std::string& prefix = m_frames.back().path;
    return prefix.empty() ? std::string(name) : prefix + "." + std::string(name);
}

const nlohmann::json* JsonFieldReader::Lookup(std::string_view name)
{
    // Leaving before the name is recorded does no harm, because the unknown-key checks are skipped
    // after an error as well.
    if (HasError())
        return nullptr;
    if (name.empty())
    {
        // An unnamed field has no key to record; ListOf has set the element and its path. Outside
        // a list m_element is null, which the callers treat like a missing field.
        m_currentPath = m_elementPath;
        return m_element;
    }
    Frame& frame = m_frames.back();
    // Recorded even if the key is absent, so that a misspelt key can be answered with the name
    // that was wanted.
    frame.asked.emplace_back(name);
    m_currentPath = PathOf(name);
    auto it = frame.object->find(name);
    return it == frame.object->end() ? nullptr : &*it;
}

// Keeps the first problem and drops later ones, which lets callers report a general mismatch after
// a helper has already given a more exact reason. m_currentPath must name the field at fault
// before the call.
void JsonFieldReader::Fail(const std::string& problem)
{
    if (!HasError())
        m_error = "field '" + m_currentPath + "': " + problem;
}

void JsonFieldReader::Mismatch(const char* expected, const nlohmann::json& got)
{
    Fail(std::string("expected ") + expected + ", got " + LoadMessages::Describe(got));
}

// Stops at the first key no field asked for. Names must match exactly: with m_count asked for, the
// key "m_Count" is an error that suggests m_count.
void JsonFieldReader::CheckUnknownKeys(const Frame& frame)
{
    for (const auto& [key, value] : frame.object->items())
    {
        if (std::find(frame.asked.begin(), frame.asked.end(), key) != frame.asked.end())
            continue;
        m_currentPath = frame.path.empty() ? key : frame.path + "." + key;
        Fail("unknown field name" + LoadMessages::DidYouMean(key, frame.asked));
        return;
    }
}

// Unsigned comes first because is_number_integer() is also true for unsigned values, and reading
// one above the int64_t maximum as signed would make it negative. For int32_t, 3000000000 parses
// as unsigned, exceeds 2147483647 and fails, while -5 takes the signed branch. out is written only
// on success.
template <class Integer> bool JsonFieldReader::ReadInteger(const nlohmann::json& value, Integer& out)
{
    constexpr auto LOW = std::numeric_limits<Integer>::min();
    constexpr auto HIGH = std::numeric_limits<Integer>::max();
    const char* kind = sizeof(Integer) == 4 ? "a 32-bit integer" : "a 64-bit integer";
    if (value.is_number_unsigned())
    {
        uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(HIGH))
        {
            Fail(value.dump() + " is out of range for " + kind);
            return false;
        }
        out = static_cast<Integer>(u);
        return true;
    }
    if (value.is_number_integer())
    {
        int64_t i = value.get<int64_t>();
        if (i < static_cast<int64_t>(LOW) || i > static_cast<int64_t>(HIGH))
        {
            Fail(value.dump() + " is out of range for " + kind);
            return false;
        }
        out = static_cast<Integer>(i);
        return true;
    }
    if (value.is_number_float())
    {
        // 3.0 is an integer; 2.5 is not. The bounds are exact powers of two in a double.
        double d = value.get<double>();
        // -LOW is one above HIGH, so for int32_t the strict test accepts 2147483647.0 and rejects
        // 2147483648.0. For int64_t, HIGH would round up to 2^63 as a double and could not serve
        // as the bound. A float that fails here is reported as a mismatch below.
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(LOW) &&
            d < -static_cast<double>(LOW))
        {
            out = static_cast<Integer>(d);
            return true;
        }
    }
    Mismatch("an integer", value);
    return false;
}

template <class Number> bool JsonFieldReader::ReadFloat(const nlohmann::json& value, Number& out)
{
    if (!value.is_number())
    {
        Mismatch("a number", value);
        return false;
    }
    double d = value.get<double>();
    // Tested before the cast, since narrowing a double beyond the float range is undefined: 1e39
    // fits a double but is refused for a float.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<Number>::max()))
    {
        Fail(value.dump() + " is out of range for a " + (sizeof(Number) == 4 ? "float" : "double"));
        return false;
    }
    out = static_cast<Number>(d);
    return true;
}

// Returns false in two ways. A wrong length or a non-number sets no error, so the caller can try
// another format or report the whole value; a number out of range has already been reported by
// ReadFloat. out may be partly filled on failure, so callers pass a local array.
bool JsonFieldReader::ReadComponents(const nlohmann::json& value, float* out, size_t count)
{
    if (!value.is_array() || value.size() != count)
        return false;
    for (const nlohmann::json& element : value)
        if (!element.is_number())
            return false;
    for (size_t i = 0; i < count; ++i)
        if (!ReadFloat(value[i], out[i]))
            return false;
    return true;
}

void JsonFieldReader::Field(std::string_view name, bool& value)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    // Numbers are not converted: 0 and 1 are mismatches here.
    if (v->is_boolean())
        value = v->get<bool>();
    else
        Mismatch("true or false", *v);
}

void JsonFieldReader::Field(std::string_view name, int32_t& value)
{
    if (const nlohmann::json* v = Lookup(name))
        ReadInteger(*v, value);
}

void JsonFieldReader::Field(std::string_view name, int64_t& value)
{
    if (const nlohmann::json* v = Lookup(name))
        ReadInteger(*v, value);
}

void JsonFieldReader::Field(std::string_view name, float& value)
{
    if (const nlohmann::json* v = Lookup(name))
        ReadFloat(*v, value);
}

void JsonFieldReader::Field(std::string_view name, double& value)
{
    if (const nlohmann::json* v = Lookup(name))
        ReadFloat(*v, value);
}

void JsonFieldReader::Field(std::string_view name, std::string& value)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    if (v->is_string())
        value = v->get<std::string>();
    else
        Mismatch("a string", *v);
}

// Reads into a local array first, so one bad component leaves the whole vector unchanged. Vector
// must offer a static length(), a length_type and indexing.
template <class Vector>
void JsonFieldReader::ReadVector(std::string_view name, Vector& value, const char* expected)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    constexpr size_t COUNT = static_cast<size_t>(Vector::length());
    float parts[COUNT];
    if (!ReadComponents(*v, parts, COUNT))
    {
        Mismatch(expected, *v);
        return;
    }
    for (size_t i = 0; i < COUNT; ++i)
        value[static_cast<typename Vector::length_type>(i)] = parts[i];
}

void JsonFieldReader::Field(std::string_view name, Vector2& value)
{
    ReadVector(name, value, "[x, y]");
}

void JsonFieldReader::Field(std::string_view name, Vector3& value)
{
    ReadVector(name, value, "[x, y, z]");
}

void JsonFieldReader::Field(std::string_view name, Vector4& value)
{
    ReadVector(name, value, "[x, y, z, w]");
}

void JsonFieldReader::Field(std::string_view name, Quaternion& value)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    float parts[4];
    if (ReadComponents(*v, parts, 4))
    {
        // The constructor takes w first while the JSON has it last: [0, 0, 0, 1] becomes
        // Quaternion(1, 0, 0, 0), the identity.
        value = Quaternion(parts[3], parts[0], parts[1], parts[2]);
        return;
    }
    // The size test refuses extra keys beside "euler", which no unknown-key check would see here.
    // contains() must precede the lookup, because operator[] on a const object requires the key to
    // exist.
    if (v->is_object() && v->size() == 1 && v->contains("euler") && ReadComponents((*v)["euler"], parts, 3))
    {
        value = Quat::Euler(parts[0], parts[1], parts[2]);
        return;
    }
    Mismatch("[x, y, z, w] or {\"euler\": [x, y, z]}", *v);
}

bool JsonFieldReader::ReadHexColor(const std::string& text, Color& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give three passes and nine give four, so without alpha digits the preset
    // 1.0 stays. "#FF8000" yields 255, 128 and 0, that is 1.0, about 0.502 and 0.0. A negative
    // digit value ends the read before out is touched.
    for (size_t c = 0; c * 2 + 1 < text.size(); ++c)
    {
        const int high = HexDigit::Value(text[1 + c * 2]);
        const int low = HexDigit::Value(text[2 + c * 2]);
        if (high < 0 || low < 0)
            return false;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

void JsonFieldReader::Field(std::string_view name, Color& value)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    // Alpha starts at 1 because a three-number array fills only the first three parts.
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (v->is_array() && (v->size() == 3 || v->size() == 4) && ReadComponents(*v, parts, v->size()))
    {
        value = Color(parts[0], parts[1], parts[2], parts[3]);
        return;
    }
    // An array of the right shape can still have failed on a number out of range, which is already
    // reported.
    if (HasError())
        return;
    if (v->is_string() && ReadHexColor(v->get<std::string>(), value))
        return;
    Mismatch("[r, g, b, a] or \"#RRGGBB\" or \"#RRGGBBAA\"", *v);
}

void JsonFieldReader::EnumField(std::string_view name, int64_t& value, const EnumTable& table)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    if (v->is_string())
    {
        const std::string text = v->get<std::string>();
        if (std::optional<int64_t> member = table.ValueOf(text))
            value = *member;
        else
            Fail("unknown value '" + text + "'" + LoadMessages::DidYouMean(text, MemberNames(table)) +
                 "; expected one of " + MemberList(table));
        return;
    }
    if (v->is_number())
    {
        // Read into a local so that value changes only once the number is known to be a member. A
        // whole float such as 2.0 counts as 2; 2.5 fails in ReadInteger.
        int64_t number = 0;
        if (!ReadInteger(*v, number))
            return;
        if (table.NameOf(number))
            value = number;
        else
            Fail(std::to_string(number) + " is not a member; expected one of " + MemberList(table));
        return;
    }
    Mismatch("a member name", *v);
}

void JsonFieldReader::ReferenceField(std::string_view name, ObjectField field)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    // Null clears the reference, unlike a missing field, which keeps it. It is handled here
    // because ReadObject expects a non-null value.
    if (v->is_null())
    {
        *field.id = ObjectId{};
        return;
    }
    std::string problem;
    if (!m_references.ReadObject(*v, field, problem))
        Fail(problem);
}

void JsonFieldReader::AssetReferenceField(std::string_view name, AssetField field)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    // Path and id are cleared together so that neither is left describing the former asset.
    if (v->is_null() || (v->is_string() && v->get_ref<const std::string&>().empty()))
    {
        field.path->clear();
        *field.id = ObjectId{};
        return;
    }
    std::string problem;
    if (!m_references.ReadAsset(*v, field, problem))
        Fail(problem);
}

void JsonFieldReader::ListOf(std::string_view name, const ListField& list)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    if (!v->is_array())
    {
        Mismatch("an array", *v);
        return;
    }
    // Copied because reading the elements overwrites m_currentPath. In a list of lists it is
    // itself an element path, so entry 0 of m_grid[1] is reported as m_grid[1][0].
    const std::string listPath = m_currentPath;
    const nlohmann::json* outerElement = m_element;
    std::string outerPath = std::move(m_elementPath);
    // Resized first so that element(i) has an entry to fill. If an element fails, the loop ends
    // but the list keeps its new length.
    list.resize(v->size());
    for (size_t i = 0; i < v->size() && !HasError(); ++i)
    {
        m_element = &(*v)[i];
        m_elementPath = listPath + "[" + std::to_string(i) + "]";
        list.element(*this, i);
    }
    // Put back so that the rest of an enclosing list element still reads its own value.
    m_element = outerElement;
    m_elementPath = std::move(outerPath);
}

void JsonFieldReader::Record(std::string_view name, const std::function<void(Fields&)>& reflect)
{
    const nlohmann::json* v = Lookup(name);
    if (!v)
        return;
    if (!v->is_object())
    {
        Mismatch("an object", *v);
        return;
    }
    const nlohmann::json* outerElement = m_element;
    std::string outerPath = std::move(m_elementPath);
    // Inside the record, an unnamed field must not pick up the list element that holds the record
    // itself.
    m_element = nullptr;
    m_frames.push_back(Frame{v, m_currentPath, {}});
    reflect(*this);
    // Runs before the pop, because the frame holds the names this record asked for.
    if (!HasError())
        CheckUnknownKeys(m_frames.back());
    m_frames.pop_back();
    m_element = outerElement;
    m_elementPath = std::move(outerPath);
}

// Looks without recording the name, so a key that is only probed here still counts as unknown. A
// key holding null counts as provided.
bool JsonFieldReader::Provides(std::string_view name)
{
    if (HasError())
        return false;
    if (name.empty())
        return m_element != nullptr;
    return m_frames.back().object->contains(name);
}

void JsonFieldReader::Refuse(std::string_view name, const std::string& problem)
{
    if (HasError())
        return;
    // Worked out afresh because other fields may have been read since the refused one, leaving
    // m_currentPath on the last of them.
    m_currentPath = name.empty() ? m_elementPath : PathOf(name);
    Fail(problem);
}

} // namespace Engine
