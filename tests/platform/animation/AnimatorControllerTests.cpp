// Controller data: faults in a controller are reported when an animator binds it, naming the
// object, the controller and the state, and the rest of the controller still plays; a
// controller reads from authored JSON.

#include "AnimatorTestSupport.h"

#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/JsonReferences.h"

#include <functional>
#include <limits>

using namespace Engine;
using namespace AnimatorTests;

namespace
{

// Refuses every reference to an object or asset, so the JSON reader can run without a scene or an
// asset store and the authored text must do without references. The tests around it take a working
// controller, spoil one detail, bind it to the animator and look at both the log and the state
// that plays. Binding is the point where faults are found, so a controller changed in place has to
// be bound again before the change counts.
class NoReferences final : public JsonReferences
{
public:
    nlohmann::json WriteObject(ObjectId) override { return nullptr; }
    bool ReadObject(const nlohmann::json&, const ObjectField&, std::string& error) override
    {
        // The reason goes out through the error parameter, so a read that does meet a reference
        // fails with a message.
        error = "no references here";
        return false;
    }
    nlohmann::json WriteAsset(const AssetField&) override { return nullptr; }
    bool ReadAsset(const nlohmann::json&, const AssetField&, std::string& error) override
    {
        error = "no references here";
        return false;
    }
};

using AnimatorControllerTest = AnimatorWorld;

// Searches the first layer only. The result refers into the layer's vector, so it must not be kept
// across an added state. An unknown name throws, so a misspelt one fails the test instead of
// leaving the controller unspoiled.
AnimatorState& StateNamed(AnimatorController& controller, const char* name)
{
    for (AnimatorState& state : controller.m_layers[0].states)
        if (state.name == name)
            return state;
    throw std::logic_error(name);
}

TEST_F(AnimatorControllerTest, FaultsAreReportedAtBindAndTheRestStillPlays)
{
    struct Case
    {
        const char* name;
        // Changes one detail of a sound controller, so the expected message can only come from
        // that change.
        std::function<void(AnimatorController&)> spoil;
        const char* fragment;
    };
    // The idle state's first transition is the attack and its second goes to run on the FLOAT
    // parameter Speed, which is why the IF mode is put on the second. A parameter counts as a
    // duplicate by its name alone: the second Speed has another type and is still reported.
    const Case cases[] = {
        {"negative clip", [](AnimatorController& c) { StateNamed(c, "run").clipLength = -2.0f; },
         "state 'Base Layer.run': clip length"},
        {"NaN speed",
         [](AnimatorController& c) { StateNamed(c, "run").speed = std::numeric_limits<float>::quiet_NaN(); },
         "state 'Base Layer.run': speed is not finite"},
        {"unknown motion", [](AnimatorController& c) { StateNamed(c, "run").motion = "dance"; },
         "unknown motion 'dance'"},
        {"duplicate state",
         [](AnimatorController& c) { c.m_layers[0].states.push_back(AnimatorState{.name = "idle"}); },
         "has state 'idle' twice"},
        {"missing destination",
         [](AnimatorController& c) { StateNamed(c, "idle").transitions[0].destination = "nowhere"; },
         "'Base Layer.idle' -> 'nowhere': no such destination"},
        {"missing parameter",
         [](AnimatorController& c)
         { StateNamed(c, "idle").transitions[0].conditions[0].parameter = "Ghost"; },
         "no parameter 'Ghost'"},
        {"condition of the wrong kind",
         [](AnimatorController& c)
         { StateNamed(c, "idle").transitions[1].conditions[0].mode = AnimatorConditionMode::IF; },
         "FLOAT parameter 'Speed' does not fit"},
        {"missing default state", [](AnimatorController& c) { c.m_layers[0].defaultState = "missing"; },
         "no default state 'missing'"},
        {"duplicate parameter",
         [](AnimatorController& c)
         { c.m_parameters.push_back({.name = "Speed", .type = AnimatorParameterType::INT}); },
         "has parameter 'Speed' twice"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since the spoiling would otherwise carry over into the next
        // one.
        std::unique_ptr<AnimatorController> controller = MakeController();
        c.spoil(*controller);
        m_log.Clear();
        // Binding alone must report the fault; no frame has run when the log is checked.
        m_animator->SetController(controller.get());
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Animator on 'unit': controller '(made in code)'"));
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.fragment));
        // None of the cases touches jump, so it has to play whatever else was dropped, even when
        // the default state is missing.
        m_animator->Play("jump", 0, 0.0f);
        Frame(0.25);
        EXPECT_EQ(m_animator->GetCurrentStateInfo(0).shortNameHash, StringHash("jump"));
    }
}

TEST_F(AnimatorControllerTest, ASpoiledTransitionIsDroppedAndAZeroLengthStateIsFinished)
{
    StateNamed(*m_controller, "idle").transitions[0].destination = "nowhere";
    StateNamed(*m_controller, "run").clipLength = -1.0f;
    // The controller was changed while it was bound, and the animator takes the change in only
    // when it binds again.
    m_animator->Rebind();
    m_animator->SetTrigger("Attack");
    Frame(0.02);
    EXPECT_EQ(Current(), "idle"); // the attack transition is gone; the run one is still there
    m_animator->SetFloat("Speed", 1.0f);
    Frame(0.02);
    EXPECT_EQ(Current(), "run");
    // The length of -1 is treated as zero, so the state counts as finished in the same frame in
    // which it is entered.
    EXPECT_TRUE(m_animator->GetCurrentStateInfo(0).IsFinished());
}

TEST_F(AnimatorControllerTest, ReadsFromAuthoredJson)
{
    // The default state is the second in the list, so starting in it shows that the name decides
    // and not the order.
    const char* text = R"({
        "m_layers": [{
            "name": "Base Layer",
            "defaultState": "Hostage_Idle",
            "states": [
                {"name": "idle", "clipLength": 2.0, "loop": true, "motion": "idle"},
                {"name": "Hostage_Idle", "clipLength": 1.5, "loop": true, "motion": "lie down",
                 "transitions": [{"destination": "idle", "duration": 0.5,
                                  "conditions": [{"parameter": "Free", "mode": "IF"}]}]}
            ]
        }],
        "m_parameters": [{"name": "Free", "type": "TRIGGER"}]
    })";
    AnimatorController authored;
    NoReferences references;
    std::string error;
    ASSERT_TRUE(JsonFieldReader::Read(
        nlohmann::json::parse(text), references, [&](Fields& f) { authored.Reflect(f); }, error))
        << error;
    m_animator->SetController(&authored);
    // No frame has run yet: binding already enters the default state.
    EXPECT_EQ(m_animator->GetCurrentStateInfo(0).shortNameHash, StringHash("Hostage_Idle"));
    EXPECT_FLOAT_EQ(m_animator->GetCurrentStateInfo(0).length, 1.5f);
    m_animator->SetTrigger("Free");
    Frame(0.02);
    // Only 0.02 s of the 0.5 s transition have passed, so idle is still the next state and not the
    // current one.
    EXPECT_EQ(m_animator->GetNextStateInfo(0).shortNameHash, StringHash("idle"));

    AnimatorController wrong;
    // SWITCH is not a parameter type, so the whole read fails, and the error gives the path down
    // to the index, which lets an author find the entry.
    const bool read = JsonFieldReader::Read(
        nlohmann::json::parse(R"({"m_parameters": [{"name": "X", "type": "SWITCH"}]})"), references,
        [&](Fields& f) { wrong.Reflect(f); }, error);
    EXPECT_FALSE(read);
    EXPECT_NE(error.find("m_parameters[0].type"), std::string::npos) << error;
}

} // namespace
