// Authored event bindings: calls resolved by name when a file loads, made in order on live
// targets with constant or event arguments, refused at load with the file, object, component
// and field named, and rebound to a copy's own objects by Instantiate.

#include "AssetTestTypes.h"
#include "support/AllocationCount.h"

#include "platform/assets/EventBindings.h"
#include "platform/assets/SceneLoader.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace AssetTests;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

// Receivers write here in the order they are called, so a test can compare both the order and the
// converted arguments. The fixture clears it before each test.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Its methods are registered on this base and reach Receiver through RegisterBase.
class Recorder : public Behaviour
{
public:
    std::string m_label = "?";

    void Reflect(Fields& fields) override { fields.Field("m_label", m_label); }
    void Ping() { Log().push_back(m_label + ".Ping()"); }
};

// One method for each kind of argument a binding can carry. Each entry starts with the receiver's
// label at the time of the call, which tells apart receivers of the same class.
class Receiver : public Recorder
{
public:
    void SetFlag(bool value) { Log().push_back(m_label + ".SetFlag(" + (value ? "true" : "false") + ")"); }
    void SetCount(int32_t value) { Log().push_back(m_label + ".SetCount(" + std::to_string(value) + ")"); }
    // std::to_string writes a float with six decimals, so 2 is logged as 2.000000.
    void SetSpeed(float value) { Log().push_back(m_label + ".SetSpeed(" + std::to_string(value) + ")"); }
    void SetLabel(const std::string& value) { Log().push_back(m_label + ".SetLabel(" + value + ")"); }
    // A const method, so registration is exercised with this kind of member pointer as well.
    void SetTarget(GameObject* target) const
    {
        Log().push_back(m_label + ".SetTarget(" + (target ? target->Name() : "null") + ")");
    }
    void SetPeer(Receiver* peer)
    {
        Log().push_back(m_label + ".SetPeer(" + (peer ? peer->m_label : "null") + ")");
    }
};

// Derives from Recorder too, but is not linked to it: it offers nothing.
class Loner : public Recorder
{
};

// The three events differ in what Invoke passes: nothing, a string or a GameObject. That decides
// which methods may be bound without a constant argument.
class Emitter : public Behaviour
{
public:
    EventBindings<> m_onFire;
    EventBindings<std::string> m_onText;
    EventBindings<GameObject*> m_onHit;

    void Reflect(Fields& fields) override
    {
        fields.Field("m_onFire", m_onFire);
        fields.Field("m_onText", m_onText);
        fields.Field("m_onHit", m_onHit);
    }
};

class EventBindingsTest : public AssetWorld
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: it registers the shared test types, such as Weapon, and
        // installs the scene manager before this fixture adds its own classes.
        AssetWorld::SetUp();
        ComponentRegistry::Register<Receiver>("Receiver");
        ComponentRegistry::Register<Loner>("Loner");
        ComponentRegistry::Register<Emitter>("Emitter");
        ComponentRegistry::RegisterMethod<Recorder>("Ping", &Recorder::Ping);
        // Links Receiver to its base so that "Ping", registered once on Recorder, can be bound on
        // a Receiver. Loner gets no such link, and one of the error cases depends on that.
        ComponentRegistry::RegisterBase<Receiver, Recorder>();
        ComponentRegistry::RegisterMethod<Receiver>("SetFlag", &Receiver::SetFlag);
        ComponentRegistry::RegisterMethod<Receiver>("SetCount", &Receiver::SetCount);
        ComponentRegistry::RegisterMethod<Receiver>("SetSpeed", &Receiver::SetSpeed);
        ComponentRegistry::RegisterMethod<Receiver>("SetLabel", &Receiver::SetLabel);
        ComponentRegistry::RegisterMethod<Receiver>("SetTarget", &Receiver::SetTarget);
        ComponentRegistry::RegisterMethod<Receiver>("SetPeer", &Receiver::SetPeer);
        Log().clear();
    }

    // A scene with receivers "a" and "b", an object "plain" without one, a Loner "lone", and
    // "Source" whose Emitter has the given fields.
    static std::string SceneWith(const std::string& emitterFields)
    {
        // The fields text is pasted in as it stands, so it must be a complete JSON object with its
        // own braces. The ids "a", "b", "plain" and "lone" are what the bindings refer to; error
        // messages and lookups use the object names instead.
        return R"({ "objects": [
  { "id": "a", "name": "A", "components": [ { "type": "Receiver", "fields": { "m_label": "a" } } ] },
  { "id": "b", "name": "B", "components": [ { "type": "Receiver", "fields": { "m_label": "b" } } ] },
  { "id": "plain", "name": "Plain" },
  { "id": "lone", "name": "Lone", "components": [ { "type": "Loner" } ] },
  { "name": "Source", "components": [ { "type": "Emitter", "fields": )" +
               emitterFields + R"( } ] } ] })";
    }

    // Loads a scene from text in two steps. Preparing resolves the bindings and reports problems;
    // only a successful result is activated, so a refused file adds no objects to the world.
    LoadResult Load(const std::string& text)
    {
        SceneLoader::Prepared prepared;
        LoadResult result =
            SceneLoader::PrepareFromText("Bindings", "Scenes/Bindings.scene.json", text, -1, prepared);
        if (result)
            SceneLoader::Activate(prepared);
        return result;
    }

    // Wraps Load for ASSERT_TRUE, so that a scene that should load but does not prints the
    // loader's error and not just "false".
    testing::AssertionResult Loads(const std::string& text)
    {
        LoadResult result = Load(text);
        if (result)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << result.Error();
    }

    // Dereferences the lookup without a check, so call it only after a scene with an object named
    // "Source" and an Emitter on it has loaded.
    Emitter* Source() { return World().Find("Source")->GetComponent<Emitter>(); }
};

TEST_F(EventBindingsTest, ResolvesAndCallsEachArgumentKindInOrder)
{
    // The bindings cover both ways to name a component: an object id with a "component" field, or
    // "a/Receiver" alone. They also cover conversions: the integer 2 is accepted for a float,
    // "b/Receiver" given to a GameObject parameter yields object B, "b" given to a Receiver
    // parameter yields B's component, and null yields a null pointer.
    ASSERT_TRUE(Loads(SceneWith(R"({ "m_onFire": [
        { "target": { "ref": "a" }, "component": "Receiver", "method": "Ping" },
        { "target": { "ref": "b" }, "component": "Receiver", "method": "SetFlag", "argument": true },
        { "target": { "ref": "a/Receiver" }, "method": "SetCount", "argument": -7 },
        { "target": { "ref": "a" }, "component": "Receiver", "method": "SetSpeed", "argument": 2 },
        { "target": { "ref": "b" }, "component": "Receiver", "method": "SetLabel", "argument": "go" },
        { "target": { "ref": "a" }, "component": "Receiver", "method": "SetTarget", "argument": { "ref": "b/Receiver" } },
        { "target": { "ref": "a" }, "component": "Receiver", "method": "SetPeer", "argument": { "ref": "b" } },
        { "target": { "ref": "b" }, "component": "Receiver", "method": "SetTarget", "argument": null },
        { "target": { "ref": "b" }, "component": "Receiver", "method": "Ping" } ] })")));
    Emitter* source = Source();
    // Stops the test if a binding was dropped, because At(2) below needs the third one.
    ASSERT_EQ(source->m_onFire.Count(), 9u);
    EXPECT_EQ(source->m_onFire.At(2).ComponentName(), "Receiver"); // taken from the "<id>/<Type>" target
    EXPECT_TRUE(Log().empty()) << "nothing is called at load";

    // The calls alternate between the two receivers, so the expected list shows that file order is
    // kept and that calls are not grouped by target.
    source->m_onFire.Invoke();
    EXPECT_THAT(Log(), ElementsAre("a.Ping()", "b.SetFlag(true)", "a.SetCount(-7)", "a.SetSpeed(2.000000)",
                                   "b.SetLabel(go)", "a.SetTarget(B)", "a.SetPeer(b)", "b.SetTarget(null)",
                                   "b.Ping()"));
}

TEST_F(EventBindingsTest, MethodsWithoutAConstantGetTheEventsArgument)
{
    // In "m_onText" the first binding takes the event's string, the second keeps its constant and
    // the third takes no argument and ignores the string. In "m_onHit" the same GameObject goes
    // once to a component parameter and once to a GameObject parameter.
    ASSERT_TRUE(Loads(SceneWith(R"({
      "m_onText": [
        { "target": { "ref": "a" }, "component": "Receiver", "method": "SetLabel" },
        { "target": { "ref": "b" }, "component": "Receiver", "method": "SetLabel", "argument": "fixed" },
        { "target": { "ref": "b" }, "component": "Receiver", "method": "Ping" } ],
      "m_onHit": [
        { "target": { "ref": "a" }, "component": "Receiver", "method": "SetPeer" },
        { "target": { "ref": "a" }, "component": "Receiver", "method": "SetTarget" } ] })")));
    Emitter* source = Source();
    source->m_onText.Invoke("hello");
    // An empty string is still an argument: the first binding must log "a.SetLabel()", while the
    // fixed one is unaffected.
    source->m_onText.Invoke(std::string());
    // A GameObject passed to a component parameter gives its component of that type.
    source->m_onHit.Invoke(World().Find("B"));
    // Plain has no Receiver, so SetPeer is still called but gets null, while SetTarget gets the
    // object itself.
    source->m_onHit.Invoke(World().Find("Plain"));
    EXPECT_THAT(Log(), ElementsAre("a.SetLabel(hello)", "b.SetLabel(fixed)", "b.Ping()", "a.SetLabel()",
                                   "b.SetLabel(fixed)", "b.Ping()", "a.SetPeer(b)", "a.SetTarget(B)",
                                   "a.SetPeer(null)", "a.SetTarget(Plain)"));
}

TEST_F(EventBindingsTest, ATargetDestroyedSinceIsSkipped)
{
    // B is the target of the second binding and only an argument of the third, so destroying it
    // shows both effects: the second is skipped, the third still runs.
    ASSERT_TRUE(Loads(SceneWith(R"({ "m_onFire": [
        { "target": { "ref": "a" }, "component": "Receiver", "method": "Ping" },
        { "target": { "ref": "b" }, "component": "Receiver", "method": "Ping" },
        { "target": { "ref": "a" }, "component": "Receiver", "method": "SetPeer", "argument": { "ref": "b" } } ] })")));
    // Destroyed at once, so the references are already dead when the event is invoked and no frame
    // has to pass.
    World().DestroyImmediate(World().Find("B"));
    Source()->m_onFire.Invoke();
    // The constant argument pointing at the destroyed object reads null, as any reference does.
    EXPECT_THAT(Log(), ElementsAre("a.Ping()", "a.SetPeer(null)"));

    World().DestroyImmediate(World().Find("A"));
    Source()->m_onFire.Invoke();
    // Now all three targets are gone, so the second Invoke adds nothing and the two entries from
    // the first remain.
    EXPECT_EQ(Log().size(), 2u);
}

TEST_F(EventBindingsTest, BadBindingsAreLoadErrorsNamingFileObjectComponentAndField)
{
    // Every message starts with this path, and each case adds the failing field to it. An error
    // within a binding also carries its index, as in "m_onFire[0].target".
    const std::string where = "Scenes/Bindings.scene.json: object 'Source', component 'Emitter', field ";
    struct Case
    {
        const char* fields;
        std::string error;
    };
    // The cases go from target to component, method and argument, then to unknown fields and a
    // wrong container. The misspelt "Reciever" and "Pnig" have to stay, as they are what brings
    // out the suggestions. Whether an argument may be left out depends on the event: SetLabel
    // without one is refused on "m_onFire", which passes nothing, though "m_onText" would supply
    // its string. When a later binding is at fault its own index is given, as in
    // "m_onFire[1].when".
    const std::vector<Case> cases = {
        {R"({ "m_onFire": [ { "component": "Receiver", "method": "Ping" } ] })",
         where + "'m_onFire[0].target': a binding needs a target"},
        {R"({ "m_onFire": [ { "target": { "ref": "zz" }, "component": "Receiver", "method": "Ping" } ] })",
         where + "'m_onFire[0].target': no object or component with id 'zz' in this file"},
        {R"({ "m_onFire": [ { "target": "a", "component": "Receiver", "method": "Ping" } ] })",
         where + "'m_onFire[0].target': expected {\"ref\": \"<id>\"} or null"},
        {R"({ "m_onFire": [ { "target": { "ref": "plain" }, "component": "Receiver", "method": "Ping" } ] })",
         where + "'m_onFire[0].component': object 'Plain' has no Receiver component"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Reciever", "method": "Ping" } ] })",
         where + "'m_onFire[0].component': unknown component type 'Reciever' (did you mean 'Receiver'?)"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "method": "Ping" } ] })",
         where + "'m_onFire[0].component': name the component of 'A' to call"},
        {R"({ "m_onFire": [ { "target": { "ref": "a/Receiver" }, "component": "Weapon", "method": "Ping" } ] })",
         where + "'m_onFire[0].component': the target is a Receiver, not a Weapon"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "Pnig" } ] })",
         where + "'m_onFire[0].method': Receiver has no method 'Pnig' (did you mean 'Ping'?); it offers"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver" } ] })",
         where + "'m_onFire[0].method': a binding needs a method name"},
        {R"({ "m_onFire": [ { "target": { "ref": "lone" }, "component": "Loner", "method": "Ping" } ] })",
         where + "'m_onFire[0].method': Loner has no method 'Ping'; it offers none"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "SetFlag", "argument": 3 } ] })",
         where + "'m_onFire[0].argument': expected true or false, got 3"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "SetCount", "argument": 2.5 } ] })",
         where + "'m_onFire[0].argument': expected an integer, got 2.5"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "SetLabel", "argument": 5 } ] })",
         where + "'m_onFire[0].argument': expected a string, got 5"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "SetPeer", "argument": { "ref": "plain" } } ] })",
         where +
             "'m_onFire[0].argument': reference 'plain' is a GameObject with no component of type Receiver"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "Ping", "argument": 1 } ] })",
         where + "'m_onFire[0].argument': method 'Ping' takes no argument"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "SetLabel" } ] })",
         where + "'m_onFire[0].argument': method 'SetLabel' takes a string: give an \"argument\" (this event "
                 "passes nothing)"},
        {R"({ "m_onText": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "SetCount" } ] })",
         where + "'m_onText[0].argument': method 'SetCount' takes an int: give an \"argument\" (this event "
                 "passes a string)"},
        {R"({ "m_onFire": [ { "target": { "ref": "a" }, "component": "Receiver", "method": "Ping" },
                            { "target": { "ref": "a" }, "component": "Receiver", "method": "Ping", "when": 1 } ] })",
         where + "'m_onFire[1].when': unknown field name"},
        {R"({ "m_onFire": { "target": { "ref": "a" } } })",
         where + "'m_onFire': expected an array, got an object"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        m_log.Clear();
        // The cases can share one world because a refused scene is not activated, so nothing has
        // to be removed between them.
        LoadResult result = Load(SceneWith(c.fields));
        ASSERT_FALSE(result);
        // Compared as a substring, because some messages go on after the checked part, for
        // instance with the list of methods on offer.
        EXPECT_THAT(result.Error(), HasSubstr(c.error));
        EXPECT_EQ(World().Find("Source"), nullptr) << "the file does not half-load";
    }
}

TEST_F(EventBindingsTest, ACopyCallsItsOwnObjectsAndKeepsOutsideTargets)
{
    // The emitter sits on "unit" and refers to its own object, to its child "gun" and to the
    // separate "outside". The first two belong to the copied tree and must be rebound; "outside"
    // must stay the same object. The second binding mixes both: an outside target with an inside
    // argument.
    ASSERT_TRUE(Loads(R"({ "objects": [
  { "id": "outside", "name": "Outside", "components": [ { "type": "Receiver", "fields": { "m_label": "outside" } } ] },
  { "id": "unit", "name": "Unit",
    "components": [ { "type": "Emitter", "fields": {
      "m_onFire": [
        { "target": { "ref": "gun" }, "component": "Receiver", "method": "SetTarget", "argument": { "ref": "unit" } },
        { "target": { "ref": "outside" }, "component": "Receiver", "method": "SetPeer", "argument": { "ref": "gun" } } ],
      "m_onText": [ { "target": { "ref": "gun" }, "component": "Receiver", "method": "SetLabel" } ] } } ],
    "children": [ { "id": "gun", "name": "Gun",
      "components": [ { "type": "Receiver", "fields": { "m_label": "gun" } } ] } ] } ] })"));
    GameObject* unit = World().Find("Unit");
    GameObject* copy = Instantiate(unit);
    ASSERT_NE(copy, nullptr);
    // The copy's gun would otherwise log the same label as the original. The label is read at the
    // time of the call, so renaming it now is enough to tell which gun was reached.
    copy->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Receiver>()->m_label = "copied gun";

    auto* copyEmitter = copy->GetComponent<Emitter>();
    ASSERT_EQ(copyEmitter->m_onFire.Count(), 2u);
    // Expected are the copy's gun with the copied unit as argument, then the shared outside object
    // with the copy's gun. A reference left on the original would log "gun" or "Unit" instead.
    copyEmitter->m_onFire.Invoke();
    copyEmitter->m_onText.Invoke("x");
    EXPECT_THAT(Log(), ElementsAre("copied gun.SetTarget(Unit (Clone))", "outside.SetPeer(copied gun)",
                                   "copied gun.SetLabel(x)"));

    Log().clear();
    // Rebinding the copy must not alter the bindings it was copied from.
    unit->GetComponent<Emitter>()->m_onFire.Invoke(); // the original still calls its own
    EXPECT_THAT(Log(), ElementsAre("gun.SetTarget(Unit)", "outside.SetPeer(gun)"));
}

} // namespace

namespace
{

// Keeps what it is given without allocating, so that a count measures the bindings alone.
class Tally : public Behaviour
{
public:
    // Plain numbers, because the string log of the other receivers would allocate on each call and
    // spoil the count.
    int32_t total = 0;
    size_t characters = 0;
    void Add(int32_t value) { total += value; }
    void Count(const std::string& text) { characters += text.size(); }
};

TEST_F(EventBindingsTest, InvokingResolvedBindingsAllocatesNothing)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    ComponentRegistry::Register<Tally>("Tally");
    ComponentRegistry::RegisterMethod<Tally>("Add", &Tally::Add);
    ComponentRegistry::RegisterMethod<Tally>("Count", &Tally::Count);
    // The text constant is too long for the small buffer that common std::string implementations
    // keep inside the object, so copying it on a call would show up as an allocation.
    ASSERT_TRUE(Loads(R"({ "objects": [
  { "id": "t", "name": "T", "components": [ { "type": "Tally" } ] },
  { "name": "Source", "components": [ { "type": "Emitter", "fields": {
      "m_onFire": [
        { "target": { "ref": "t/Tally" }, "method": "Add", "argument": 3 },
        { "target": { "ref": "t/Tally" }, "method": "Count", "argument": "a constant longer than any short string" } ],
      "m_onText": [ { "target": { "ref": "t/Tally" }, "method": "Count" } ] } } ] } ] })"));
    Emitter* source = Source();
    // Built once, outside the loop. Passing a literal to Invoke would create a temporary string
    // each time, and that would be counted against the bindings.
    const std::string text = "an event argument longer than any short string";
    Tally* tally = World().Find("T")->GetComponent<Tally>();

    // Created after the scene, the lookups and the text, so that their allocations stay out of the
    // measurement.
    Squad::Testing::AllocationCount count;
    for (int i = 0; i < 100; ++i)
    {
        source->m_onFire.Invoke();
        source->m_onText.Invoke(text);
    }
    EXPECT_EQ(count.Value(), 0);
    // 100 rounds adding 3 each give 300, which shows that the calls were really made and the zero
    // above does not come from skipped bindings.
    EXPECT_EQ(tally->total, 300);
    // Each round counts the constant once and the event's text once: 39 + 46 characters, so 8500
    // after 100 rounds.
    EXPECT_EQ(tally->characters,
              100 * (std::string("a constant longer than any short string").size() + text.size()));
}

} // namespace
