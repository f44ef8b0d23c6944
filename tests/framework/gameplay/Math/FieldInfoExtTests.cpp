// Field lookup over reflection: every reflected field in order, and the attributes declared on
// them found by kind, including derived kinds and those a base class declared.

#include "support/TestWorld.h"

#include "framework/gameplay/Math/FieldInfoExt.h"
#include "framework/gameplay/Math/IFieldAttributes.h"
#include "framework/gameplay/Math/TooltipAttribute.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using MWGameplay::FieldAttribute;
using MWGameplay::FieldAttributeTable;
using MWGameplay::FieldInfoExt;
using MWGameplay::TooltipAttribute;

// Has a derived kind below, so that a lookup for this type can be shown to match subclasses too.
class RangeAttribute : public FieldAttribute
{
public:
    RangeAttribute(float min, float max) : m_min(min), m_max(max) {}
    float m_min, m_max;
};
class StepRangeAttribute final : public RangeAttribute
{
public:
    StepRangeAttribute() : RangeAttribute(0.0f, 10.0f) {}
};

// Reflects two fields but declares attributes for m_speed only, leaving m_names as the field
// without any. Fields and attributes are tied together by the name string alone.
class BaseSettings : public Engine::Behaviour, public MWGameplay::IFieldAttributes
{
public:
    void Reflect(Engine::Fields& fields) override
    {
        Behaviour::Reflect(fields);
        fields.Field("m_speed", m_speed);
        fields.Field("m_names", m_names);
    }
    void DeclareFieldAttributes(FieldAttributeTable& table) const override
    {
        table.Add("m_speed", std::make_shared<TooltipAttribute>("How fast"));
        // The order of the Add calls matters, because a lookup by kind returns the first match.
        table.Add("m_speed", std::make_shared<StepRangeAttribute>());
    }

    float m_speed = 1.0f;
    std::vector<std::string> m_names;
};

// Adds to what the base class reflects and declares, with one repeated field and one attribute
// whose field is never reflected.
class DerivedSettings final : public BaseSettings
{
public:
    void Reflect(Engine::Fields& fields) override
    {
        // The base goes first so that its fields come before m_target in the listing.
        BaseSettings::Reflect(fields);
        fields.Field("m_target", m_target);
        fields.Field("m_speed", m_speed); // listed twice: counted once
    }
    void DeclareFieldAttributes(FieldAttributeTable& table) const override
    {
        // The base's attributes must be added first. If this call came last, the plain range of 1
        // to 2 would be found before the step range and the test's cast to StepRangeAttribute
        // would give null.
        BaseSettings::DeclareFieldAttributes(table);
        table.Add("m_speed", std::make_shared<RangeAttribute>(1.0f, 2.0f));
        table.Add("m_target", std::make_shared<TooltipAttribute>("What to follow"));
        table.Add("m_unreflected", std::make_shared<TooltipAttribute>("never listed"));
    }

    Engine::Ref<Engine::GameObject> m_target;
};

class FieldInfoExtTest : public Squad::Testing::TestWorld
{
};

TEST_F(FieldInfoExtTest, ListsReflectedFieldsOnceInOrderWithTheirAttributes)
{
    auto* settings = Engine::GameObject::Create()->AddComponent<DerivedSettings>();
    std::vector<std::string> names;
    for (const MWGameplay::FieldInfo& field : FieldInfoExt::GetFields(*settings))
        names.push_back(field.Name());
    // The repeated m_speed is dropped and the field keeps its first position.
    EXPECT_EQ(names, (std::vector<std::string>{"m_speed", "m_names", "m_target"}));

    const auto speed = FieldInfoExt::GetField(*settings, "m_speed");
    // Stops the test here, since the optional is dereferenced below.
    ASSERT_TRUE(speed.has_value());
    // Tooltip and step range from the base class plus the range from the derived one; listing the
    // field twice does not double them.
    ASSERT_EQ(speed->Attributes().size(), 3u);
    EXPECT_EQ(FieldInfoExt::GetCustomAttribute<TooltipAttribute>(*speed)->Tooltip(), "How fast");
    // The first range declared is the base class's step range, a kind derived from RangeAttribute.
    const auto range = FieldInfoExt::GetCustomAttribute<RangeAttribute>(*speed);
    ASSERT_NE(range, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<const StepRangeAttribute>(range), nullptr);

    const auto namesField = FieldInfoExt::GetField(*settings, "m_names");
    ASSERT_TRUE(namesField.has_value());
    // A field without attributes gives null for any kind asked.
    EXPECT_EQ(FieldInfoExt::GetCustomAttribute<TooltipAttribute>(*namesField), nullptr);
    // Declaring an attribute does not create a field; only Reflect does.
    EXPECT_FALSE(FieldInfoExt::GetField(*settings, "m_unreflected").has_value());
    EXPECT_FALSE(FieldInfoExt::GetField(*settings, "m_missing").has_value());
}

} // namespace
