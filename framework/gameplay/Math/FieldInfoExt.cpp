/*
 * Builds FieldInfo snapshots by running a component's Reflect against a visitor that only records
 * names, then pairing each name with the attributes the component declares for it. The names
 * decide the result: attributes declared under a name that Reflect doesn't list are dropped.
 * Nothing is cached, so GetField repeats the whole pass for each lookup.
 */
#include "framework/gameplay/Math/FieldInfoExt.h"

#include "framework/gameplay/Math/IFieldAttributes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

#include <set>
#include <string>

namespace MWGameplay
{

namespace
{
// Collects the names a Reflect lists at its top level, in order, each once. It writes (never
// reads), so visiting a component changes nothing; lists and records are named, not entered.
class FieldNameLister final : public Engine::Fields
{
public:
    std::vector<std::string> m_names;

    bool IsReading() const override { return false; }
    void Field(std::string_view name, bool&) override { Note(name); }
    void Field(std::string_view name, int32_t&) override { Note(name); }
    void Field(std::string_view name, int64_t&) override { Note(name); }
    void Field(std::string_view name, float&) override { Note(name); }
    void Field(std::string_view name, double&) override { Note(name); }
    void Field(std::string_view name, std::string&) override { Note(name); }
    void Field(std::string_view name, Engine::Vector2&) override { Note(name); }
    void Field(std::string_view name, Engine::Vector3&) override { Note(name); }
    void Field(std::string_view name, Engine::Vector4&) override { Note(name); }
    void Field(std::string_view name, Engine::Quaternion&) override { Note(name); }
    void Field(std::string_view name, Engine::Color&) override { Note(name); }
    void EnumField(std::string_view name, int64_t&, const Engine::EnumTable&) override { Note(name); }
    void ReferenceField(std::string_view name, Engine::ObjectField) override { Note(name); }
    void AssetReferenceField(std::string_view name, Engine::AssetField) override { Note(name); }
    void ListOf(std::string_view name, const Engine::ListField&) override { Note(name); }
    void Record(std::string_view name, const std::function<void(Engine::Fields&)>&) override { Note(name); }

private:
    void Note(std::string_view name)
    {
        // The set's insert succeeds only on a first sighting, so x, y, x is recorded as x, y;
        // unnamed entries are skipped.
        if (!name.empty() && m_seen.emplace(name).second)
            m_names.emplace_back(name);
    }

    std::set<std::string, std::less<>> m_seen;
};
} // namespace

std::vector<FieldInfo> FieldInfoExt::GetFields(Engine::Component& component)
{
    FieldNameLister lister;
    component.Reflect(lister);
    FieldAttributeTable table;
    // A cross-cast from the component to an interface it may not implement; on null the table
    // stays empty and each field gets an empty attribute list.
    if (const auto* declaring = dynamic_cast<const IFieldAttributes*>(&component))
        declaring->DeclareFieldAttributes(table);

    std::vector<FieldInfo> fields;
    fields.reserve(lister.m_names.size());
    for (std::string& name : lister.m_names)
    {
        // Copies the list out of the local table, and has to come before the next line, which
        // empties the name used as the key.
        auto attributes = table.Of(name);
        fields.emplace_back(std::move(name), std::move(attributes));
    }
    return fields;
}

std::optional<FieldInfo> FieldInfoExt::GetField(Engine::Component& component, std::string_view name)
{
    // The temporary vector lives until the loop ends, so the match can be moved out of it.
    for (FieldInfo& field : GetFields(component))
        if (field.Name() == name)
            return std::move(field);
    return std::nullopt;
}

} // namespace MWGameplay
