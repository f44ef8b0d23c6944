// The JSON field reader and writer: every field kind survives a write and a read, the authoring
// shorthands read as documented, and every bad value is refused with the field's path.

#include "AssetTestTypes.h"

#include "platform/assets/AuthoredReferences.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/JsonFieldWriter.h"
#include "platform/assets/Resources.h"
#include "platform/core/Quat.h"

#include <gmock/gmock.h>

#include <limits>

#include <memory>

using namespace Engine;
using namespace AssetTests;

namespace
{

// Checks the JSON field reader and writer against a component that has a field of many kinds,
// including nested structs, nested arrays and references. Reflect is the shared link: the writer
// and the reader both run it, so one list of names and members describes both directions. The
// fixture registers objects and components under ids, which lets references be written as {"ref":
// id} and resolved again. The tests cover a full round trip, the shorthand forms, a table of
// refused values with their exact field paths, and a float that JSON cannot express.
struct Inner
{
    int32_t m_count = 0;
    std::vector<float> m_weights;

    // The names given here become the JSON keys, and nested keys join them in error paths, as in
    // 'm_inner.m_weights[1]'.
    void Reflect(Fields& fields)
    {
        fields.Field("m_count", m_count);
        fields.Field("m_weights", m_weights);
    }
};

// Used as a bag of fields: the tests construct it on the stack and do not attach it to an object.
// The initial values matter, because a key absent from the JSON must leave its member as it was.
class AllKinds : public Component
{
public:
    bool m_flag = false;
    int32_t m_int = 0;
    int64_t m_long = 0;
    float m_float = 0.0f;
    double m_double = 0.0;
    std::string m_text;
    Vector2 m_v2{0.0f};
    Vector3 m_v3{0.0f};
    Vector4 m_v4{0.0f};
    Quaternion m_rotation = Quat::IDENTITY;
    Color m_color;
    Mood m_mood = Mood::CALM;
    std::vector<int32_t> m_ints;
    std::vector<std::string> m_names;
    std::vector<Inner> m_inners;
    std::vector<std::vector<int32_t>> m_grid;
    Inner m_inner;
    Ref<GameObject> m_object;
    Ref<Weapon> m_weapon;
    AssetRef<Tuning> m_tuning;

    // A key that is not listed here is refused as an unknown field, so a new member has to be
    // added here before JSON can carry it.
    void Reflect(Fields& fields) override
    {
        fields.Field("m_flag", m_flag);
        fields.Field("m_int", m_int);
        fields.Field("m_long", m_long);
        fields.Field("m_float", m_float);
        fields.Field("m_double", m_double);
        fields.Field("m_text", m_text);
        fields.Field("m_v2", m_v2);
        fields.Field("m_v3", m_v3);
        fields.Field("m_v4", m_v4);
        fields.Field("m_rotation", m_rotation);
        fields.Field("m_color", m_color);
        fields.Field("m_mood", m_mood);
        fields.Field("m_ints", m_ints);
        fields.Field("m_names", m_names);
        fields.Field("m_inners", m_inners);
        fields.Field("m_grid", m_grid);
        fields.Field("m_inner", m_inner);
        fields.Field("m_object", m_object);
        fields.Field("m_weapon", m_weapon);
        fields.Field("m_tuning", m_tuning);
    }
};

class JsonFieldsTest : public AssetWorld
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the objects below are created in the world it
        // prepares.
        AssetWorld::SetUp();
        m_target = GameObject::Create("target");
        m_gun = m_target->AddComponent<Weapon>();
        // This object has no Weapon and its component is a Probe, which gives the error table a
        // reference that resolves but does not fit a Weapon field.
        m_plain = GameObject::Create("plain");
        m_probe = m_plain->AddComponent<Probe>();
        // Objects and components share one set of ids, so "target" and "gun" can each be named
        // from a field of the other kind.
        m_references.Add("target", *m_target);
        m_references.Add("gun", *m_gun);
        m_references.Add("plain", *m_plain);
        m_references.Add("probe", *m_probe);
    }

    // Reads `text` into `into`; returns the error ("" when it read).
    std::string Read(const std::string& text, AllKinds& into)
    {
        // Stays empty when the read succeeds. The text itself must be well-formed JSON, since
        // parse throws on a syntax error and does not report through this string.
        std::string error;
        JsonFieldReader::Read(
            nlohmann::json::parse(text), m_references, [&](Fields& f) { into.Reflect(f); }, error);
        return error;
    }

    GameObject* m_target = nullptr;
    Weapon* m_gun = nullptr;
    GameObject* m_plain = nullptr;
    Probe* m_probe = nullptr;
    AuthoredReferences m_references;
};

TEST_F(JsonFieldsTest, EveryKindSurvivesWriteAndRead)
{
    AllKinds source;
    source.m_flag = true;
    // The smallest 32-bit integer, written as a subtraction because the literal 2147483648 does
    // not fit an int before the minus sign is applied.
    source.m_int = -2147483647 - 1;
    source.m_long = 9007199254740993LL; // 2^53 + 1: lost if it passes through a double
    source.m_float = 0.1f;
    // Not the same value as 0.1f: widened to double, that float is about 0.10000000149, so the two
    // fields would show a mix-up of precisions.
    source.m_double = 0.1;
    source.m_text = "quote \" slash \\ ünïcode";
    source.m_v2 = Vector2(1.5f, -2.0f);
    source.m_v3 = Vector3(1e-7f, 3.25f, -4.0f);
    source.m_v4 = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    source.m_rotation = Quat::Euler(10.0f, 20.0f, 30.0f);
    source.m_color = Color(0.25f, 0.5f, 0.75f, 0.125f);
    source.m_mood = Mood::SLEEPY;
    source.m_ints = {3, 1, 2};
    // Empty strings and empty arrays sit between or after filled ones here and below, so dropping
    // an empty element would shift or shorten the result.
    source.m_names = {"a", "", "c"};
    source.m_inners = {Inner{1, {0.5f}}, Inner{2, {}}};
    source.m_grid = {{1}, {}, {2, 3}};
    source.m_inner = Inner{7, {1.0f, 2.0f}};
    source.m_object = m_target;
    source.m_weapon = m_gun;
    Tuning* tuning = Resources::Load<Tuning>("Tuning");
    ASSERT_NE(tuning, nullptr);
    // The reference is filled by hand with both its path and the id of the loaded asset. The path
    // is what appears in the JSON, and the reader has to find the asset again from it.
    source.m_tuning.path = "Tuning";
    source.m_tuning.id = tuning->GetObjectId();

    // The reference table is passed so that the writer can turn object pointers back into their
    // ids.
    const nlohmann::json written =
        JsonFieldWriter::Write([&](Fields& f) { source.Reflect(f); }, &m_references);
    // The authored shapes, as a designer would write them.
    EXPECT_EQ(written["m_float"].dump(), "0.1");
    EXPECT_EQ(written["m_v2"], nlohmann::json::parse("[1.5, -2.0]"));
    EXPECT_EQ(written["m_mood"], "SLEEPY");
    EXPECT_EQ(written["m_object"], nlohmann::json::parse(R"({"ref": "target"})"));
    EXPECT_EQ(written["m_tuning"], "Tuning");
    EXPECT_EQ(written["m_inner"]["m_count"], 7);

    AllKinds copy;
    // Reading from dumped text, not from the json value, puts number formatting and parsing into
    // the round trip as well.
    ASSERT_EQ(Read(written.dump(), copy), "");
    EXPECT_EQ(copy.m_flag, source.m_flag);
    EXPECT_EQ(copy.m_int, source.m_int);
    EXPECT_EQ(copy.m_long, source.m_long);
    EXPECT_EQ(copy.m_float, source.m_float); // exact: the shortest form reads back to the same float
    EXPECT_EQ(copy.m_double, source.m_double);
    EXPECT_EQ(copy.m_text, source.m_text);
    EXPECT_EQ(copy.m_v2, source.m_v2);
    EXPECT_EQ(copy.m_v3, source.m_v3);
    EXPECT_EQ(copy.m_v4, source.m_v4);
    // Exact equality is possible because the quaternion is stored as its own numbers. Going
    // through Euler angles would introduce rounding.
    EXPECT_EQ(copy.m_rotation, source.m_rotation);
    EXPECT_EQ(copy.m_color, source.m_color);
    EXPECT_EQ(copy.m_mood, source.m_mood);
    EXPECT_EQ(copy.m_ints, source.m_ints);
    EXPECT_EQ(copy.m_names, source.m_names);
    // Inner has no equality operator, so its members are compared one by one. The size is asserted
    // first because the lines below index into the vector.
    ASSERT_EQ(copy.m_inners.size(), 2u);
    EXPECT_EQ(copy.m_inners[0].m_count, 1);
    EXPECT_EQ(copy.m_inners[0].m_weights, std::vector<float>{0.5f});
    EXPECT_EQ(copy.m_inners[1].m_count, 2);
    EXPECT_EQ(copy.m_grid, source.m_grid);
    EXPECT_EQ(copy.m_inner.m_count, 7);
    EXPECT_EQ(copy.m_inner.m_weights, source.m_inner.m_weights);
    EXPECT_EQ(copy.m_object.Get(), m_target);
    EXPECT_EQ(copy.m_weapon.Get(), m_gun);
    EXPECT_EQ(copy.m_tuning.Get(), tuning);
    EXPECT_EQ(copy.m_tuning.path, "Tuning");
}

TEST_F(JsonFieldsTest, ReaderTakesTheAuthoringShorthandsAndKeepsDefaultsOfMissingFields)
{
    AllKinds value;
    // These two fields get values of their own and are left out of the JSON, so any change to them
    // would mean that missing keys reset members.
    value.m_text = "default";
    value.m_ints = {9};
    // A whole number such as 3.0 counts as an integer, unlike 2.5 in the error table, and the mood
    // may be given by its numeric value.
    ASSERT_EQ(Read(R"({"m_rotation": {"euler": [0, 90, 0]}, "m_color": "#FF8000", "m_mood": 7,
                       "m_int": 3.0, "m_v4": [1, 2, 3, 4], "m_weapon": {"ref": "target"},
                       "m_object": {"ref": "gun"}})",
                   value),
              "");
    const Quaternion expected = Quat::Euler(0.0f, 90.0f, 0.0f);
    // The angle between the rotations is compared with a tolerance, since converting Euler angles
    // need not give bit-identical components.
    EXPECT_NEAR(Quat::Angle(value.m_rotation, expected), 0.0f, 1e-3f);
    // The hex pairs are FF = 255, 80 = 128 and 00 = 0, each divided by 255. With no fourth pair,
    // alpha is 1.
    EXPECT_EQ(value.m_color, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(value.m_mood, Mood::SLEEPY);
    EXPECT_EQ(value.m_int, 3);
    EXPECT_EQ(value.m_weapon.Get(), m_gun);    // an object names its component of the field's type
    EXPECT_EQ(value.m_object.Get(), m_target); // and a component its object
    EXPECT_EQ(value.m_text, "default");
    EXPECT_EQ(value.m_ints, std::vector<int32_t>{9});

    // Reads into the same value again, so null must clear the m_object that the first read set.
    // This color has lower-case digits and a fourth pair, 80, which gives alpha 128/255.
    ASSERT_EQ(Read(R"({"m_color": "#ff800080", "m_weapon": {"ref": "target/Weapon"}, "m_object": null,
                       "m_tuning": ""})",
                   value),
              "");
    EXPECT_FLOAT_EQ(value.m_color.a, 128.0f / 255.0f);
    EXPECT_EQ(value.m_weapon.Get(), m_gun);
    EXPECT_FALSE(value.m_object);
    EXPECT_TRUE(value.m_tuning.path.empty());

    ASSERT_EQ(Read(R"({"m_color": [0.5, 0.25, 1]})", value), "");
    // The array has three numbers, so alpha becomes 1. The previous read left it at 128/255, which
    // shows that a short form resets alpha and does not keep the old one.
    EXPECT_EQ(value.m_color, Color(0.5f, 0.25f, 1.0f, 1.0f));
}

TEST_F(JsonFieldsTest, BadValuesAreRefusedWithTheFieldPath)
{
    struct Case
    {
        const char* fields;
        const char* error;
    };
    // Limits are crossed on purpose: 3000000000 exceeds 2147483647, 1e19 exceeds the 64-bit
    // maximum of about 9.22e18, and 1e39 exceeds the float maximum of about 3.4e38. Paths grow
    // with nesting, so the "a" in [[1], [2, "a"]] is reported at m_grid[1][1]. A close misspelling
    // gets a suggestion, while "zzz" resembles no field and gets none.
    const Case cases[] = {
        {R"({"m_int": "ten"})", R"(field 'm_int': expected an integer, got "ten")"},
        {R"({"m_int": 2.5})", "field 'm_int': expected an integer, got 2.5"},
        {R"({"m_int": 3000000000})", "field 'm_int': 3000000000 is out of range for a 32-bit integer"},
        {R"({"m_long": 1e19})", "field 'm_long': expected an integer, got 1e+19"},
        {R"({"m_float": 1e39})", "field 'm_float': 1e+39 is out of range for a float"},
        {R"({"m_float": null})", "field 'm_float': expected a number, got null"},
        {R"({"m_flag": 1})", "field 'm_flag': expected true or false, got 1"},
        {R"({"m_text": 5})", "field 'm_text': expected a string, got 5"},
        {R"({"m_v3": [1, 2]})", "field 'm_v3': expected [x, y, z], got an array of 2"},
        {R"({"m_v2": [1, "2"]})", "field 'm_v2': expected [x, y], got an array of 2"},
        {R"({"m_rotation": {"euler": [1, 2]}})", R"(field 'm_rotation': expected [x, y, z, w] or {"euler")"},
        {R"({"m_color": "#GG0000"})", "field 'm_color': expected [r, g, b, a] or"},
        {R"({"m_mood": "ANGYR"})", "field 'm_mood': unknown value 'ANGYR' (did you mean 'ANGRY'?); expected "
                                   "one of CALM, ANGRY, SLEEPY"},
        {R"({"m_mood": 3})", "field 'm_mood': 3 is not a member; expected one of CALM, ANGRY, SLEEPY"},
        {R"({"m_ints": {"a": 1}})", "field 'm_ints': expected an array, got an object"},
        {R"({"m_ints": [1, "x"]})", R"(field 'm_ints[1]': expected an integer, got "x")"},
        {R"({"m_grid": [[1], [2, "a"]]})", R"(field 'm_grid[1][1]': expected an integer, got "a")"},
        {R"({"m_inner": {"m_weights": [1, true]}})",
         "field 'm_inner.m_weights[1]': expected a number, got true"},
        {R"({"m_inners": [{"m_count": 1}, {"m_cuont": 2}]})",
         "field 'm_inners[1].m_cuont': unknown field name (did you mean 'm_count'?)"},
        {R"({"m_inner": 4})", "field 'm_inner': expected an object, got 4"},
        {R"({"m_flga": true})", "field 'm_flga': unknown field name (did you mean 'm_flag'?)"},
        {R"({"zzz": true})", "field 'zzz': unknown field name"},
        {R"({"m_object": "target"})", R"(field 'm_object': expected {"ref": "<id>"} or null, got "target")"},
        {R"({"m_object": {"ref": "nobody"}})", "field 'm_object': no object or component with id 'nobody'"},
        {R"({"m_weapon": {"ref": "plain"}})",
         "field 'm_weapon': reference 'plain' is a GameObject with no component of type Weapon"},
        {R"({"m_weapon": {"ref": "probe"}})", "field 'm_weapon': reference 'probe' is a Probe, not a Weapon"},
        {R"({"m_weapon": {"ref": "plain/Weapon"}})", "object 'plain' has no 'Weapon' component"},
        {R"({"m_weapon": {"ref": "target/Wepon"}})",
         "unknown component type 'Wepon' (did you mean 'Weapon'?)"},
        {R"({"m_tuning": "Prefabs/Enemy"})",
         "field 'm_tuning': asset 'Prefabs/Enemy' is a template, not a Tuning"},
        {R"({"m_tuning": "Levels"})", "asset 'Levels' is a LevelList settings asset, not a Tuning"},
        {R"({"m_tuning": "NoSuchAsset"})", "field 'm_tuning': no asset 'NoSuchAsset'"},
        {R"({"m_tuning": "../Tuning"})", "field 'm_tuning': invalid resource path"},
        {R"({"m_tuning": 4})", "field 'm_tuning': expected an asset path, got 4"},
        {R"([1])", "the fields must be an object, got an array of 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        // A fresh target for each case, so values assigned before one error cannot influence the
        // next.
        AllKinds value;
        // A substring is enough because some expected texts leave out the start or the end of the
        // message.
        EXPECT_THAT(Read(c.fields, value), testing::HasSubstr(c.error));
    }
}

TEST_F(JsonFieldsTest, WriterMarksValuesJsonCannotHoldAsNullAndTheReaderRefusesThem)
{
    AllKinds source;
    source.m_float = std::numeric_limits<float>::infinity();
    // No reference table is passed here; the source's reference fields are empty, so there is no
    // id to look up.
    const nlohmann::json written = JsonFieldWriter::Write([&](Fields& f) { source.Reflect(f); });
    // JSON has no notation for infinity, so null stands in its place.
    EXPECT_TRUE(written["m_float"].is_null());
    AllKinds copy;
    // The null is refused, not read as "keep the default", so a value lost while writing shows up
    // as an error at the next read.
    EXPECT_THAT(Read(written.dump(), copy), testing::HasSubstr("field 'm_float': expected a number"));
}

} // namespace
