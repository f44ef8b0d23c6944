// Buttons: clicks reach onClick only while interactable (own flag and canvas groups), and the
// colour tint follows the state and multiplies the target graphic's colour.

#include "UiTestWorld.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiEventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Fixture with a 200 by 80 button on a canvas, its image coloured unevenly so that a tint
// multiplied into each channel gives a different product. Subclasses of the world fixture call its
// SetUp first, because MakeCanvas and MakeImage build into that world.
class ButtonTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        m_image = MakeImage("Play", MakeCanvas("Canvas")->GetGameObject(), Vector2(0.0f), Vector2(200, 80));
        m_image->SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
        m_button = m_image->GetGameObject()->AddComponent<Button>();
        m_button->onClick.Subscribe([this] { ++m_clicks; });
    }

    // Sends the down and the up to the UI event system directly, with no input system and no frame
    // in between, so the click is counted by the time this returns.
    void Tap(int32_t id = 0)
    {
        UiEventSystem::Get().PointerDown(id, CENTRE);
        UiEventSystem::Get().PointerUp(id, CENTRE);
    }

    // Middle of a 1080 by 1920 screen, where the button is placed at offset zero from its canvas.
    static constexpr Vector2 CENTRE{540.0f, 960.0f};
    UiImage* m_image = nullptr;
    Button* m_button = nullptr;
    int m_clicks = 0;
};

TEST_F(ButtonTest, ClicksReachOnClickOnlyWhileInteractable)
{
    Tap();
    EXPECT_EQ(m_clicks, 1);

    // Each block below removes one condition for a click and restores it before the next, so a
    // count that stays at 1 can be blamed on that condition alone.
    m_button->SetInteractable(false);
    Tap();
    EXPECT_EQ(m_clicks, 1) << "own flag";

    m_button->SetInteractable(true);
    // The group goes on the canvas object, the parent of the button, so the button has to look up
    // the hierarchy to find that it is blocked.
    CanvasGroup* group = m_image->GetTransform()->Parent()->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(m_button->IsInteractable());
    Tap();
    EXPECT_EQ(m_clicks, 1) << "a group above";

    group->SetInteractable(true);
    m_button->SetEnabled(false);
    Tap();
    EXPECT_EQ(m_clicks, 1) << "disabled button";

    m_button->SetEnabled(true);
    UiEventSystem::Get().PointerDown(0, CENTRE);
    // The up lands 300 pixels from the centre of a button 80 units high. The button is fully
    // usable again here, so the place of the release alone withholds the click.
    UiEventSystem::Get().PointerUp(0, CENTRE + Vector2(0, 300));
    EXPECT_EQ(m_clicks, 1) << "released outside";
}

TEST_F(ButtonTest, TheTintFollowsTheStateAndMultipliesTheColour)
{
    const ColorBlock colors = m_button->Colors();
    EXPECT_EQ(m_button->TargetGraphic(), m_image) << "the graphic on the button's object by default";
    EXPECT_EQ(m_button->CurrentSelectionState(), SelectionState::NORMAL);

    // A move without a press is what hovers, and it is sent with the mouse id because a finger has
    // no hover state to show.
    UiEventSystem::Get().PointerMove(UiEventSystem::MOUSE_POINTER_ID, CENTRE);
    EXPECT_EQ(m_button->CurrentSelectionState(), SelectionState::HIGHLIGHTED);
    EXPECT_EQ(m_image->Tint(), colors.highlightedColor);

    UiEventSystem::Get().PointerDown(UiEventSystem::MOUSE_POINTER_ID, CENTRE);
    EXPECT_EQ(m_button->CurrentSelectionState(), SelectionState::PRESSED);
    // The argument is the alpha of the canvas groups, passed by hand. The drawn colour is own
    // colour times tint, with that alpha multiplied into the alpha channel only: green is 0.5
    // times the pressed green from the image's own 0.5, while alpha is 1 times 0.5 times the
    // pressed alpha.
    const Color pressed = m_image->DrawColor(0.5f);
    EXPECT_FLOAT_EQ(pressed.r, 1.0f * colors.pressedColor.r);
    EXPECT_FLOAT_EQ(pressed.g, 0.5f * colors.pressedColor.g);
    EXPECT_FLOAT_EQ(pressed.a, 0.5f * colors.pressedColor.a) << "the group alpha multiplies in";

    UiEventSystem::Get().PointerUp(UiEventSystem::MOUSE_POINTER_ID, CENTRE);
    EXPECT_EQ(m_button->CurrentSelectionState(), SelectionState::HIGHLIGHTED) << "the mouse still hovers";
    // Moving to the corner of the screen ends the hover, which returns the tint to the normal
    // colour without any further press or release.
    UiEventSystem::Get().PointerMove(UiEventSystem::MOUSE_POINTER_ID, Vector2(5, 5));
    EXPECT_EQ(m_image->Tint(), colors.normalColor);

    // The same press and release as the mouse made above, but with a touch id: the pointer is gone
    // after the up, so the state falls back to NORMAL and not to HIGHLIGHTED.
    UiEventSystem::Get().PointerDown(3, CENTRE);
    UiEventSystem::Get().PointerUp(3, CENTRE);
    EXPECT_EQ(m_button->CurrentSelectionState(), SelectionState::NORMAL) << "a lifted finger leaves";

    // A group turned off from outside shows on the next canvas pass.
    m_image->GetTransform()->Parent()->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    // No frame runs in this test, so the refresh is called directly. Changing the group does not
    // go through the button, which has to read the group's state again to pick up the disabled
    // colour.
    m_button->UpdateTransition();
    EXPECT_EQ(m_image->Tint(), colors.disabledColor);

    // The group still blocks the button at this point, so white shows that disabling the component
    // removes the tint altogether and wins over the disabled colour.
    m_button->SetEnabled(false);
    EXPECT_EQ(m_image->Tint(), Color::WHITE) << "a disabled button leaves its graphic untinted";
}

TEST_F(ButtonTest, NoTransitionLeavesTheGraphicAlone)
{
    m_button->SetTransition(ButtonTransition::NONE);
    // The pointer is left down on purpose: the checks run while the button is held, when a colour
    // transition would have applied the pressed colour. With a white tint and group alpha 1 the
    // drawn colour equals the image's own.
    UiEventSystem::Get().PointerDown(0, CENTRE);
    EXPECT_EQ(m_image->Tint(), Color::WHITE);
    EXPECT_EQ(m_image->DrawColor(1.0f), m_image->GetColor());
}

TEST_F(ButtonTest, PointersFromTheInputSystemClickButtons)
{
    // The mouse (input pointer 0) and a finger, each pressed and released over the button in
    // the frame's input step; a press that is cancelled (focus lost) gives no click.
    ScriptedInputSource script;
    // The source is a local registered by address, so it has to be removed at the end of the test,
    // before it goes out of scope.
    InputSystem::Get().AddSource(&script);
    for (int32_t pointer : {0, 1})
    {
        // Both events are queued before one Frame(), so a down and an up read in the same step
        // must still make a click. Two pointers give two clicks.
        script.Push(InputEvent::Pointer(InputEventKind::POINTER_DOWN, pointer, CENTRE));
        script.Push(InputEvent::Pointer(InputEventKind::POINTER_UP, pointer, CENTRE));
        Frame();
    }
    EXPECT_EQ(m_clicks, 2);

    script.Push(InputEvent::Pointer(InputEventKind::POINTER_DOWN, 0, CENTRE));
    // Focus is lost in the same frame as the down, which cancels the press. The up that follows in
    // the next frame, after focus is back, finds no press to complete, and the count stays at 2.
    script.Push(InputEvent::Focus(false));
    Frame();
    script.Push(InputEvent::Focus(true));
    script.Push(InputEvent::Pointer(InputEventKind::POINTER_UP, 0, CENTRE));
    Frame();
    EXPECT_EQ(m_clicks, 2);
    InputSystem::Get().RemoveSource(&script);
}

} // namespace

namespace
{
// A down selects the interactable button it lands on (or under a child of), before the down is
// handled; a down on nothing, or on a button that cannot be used, selects nothing.
TEST_F(ButtonTest, ADownSelectsTheInteractableButtonUnderIt)
{
    UiEventSystem& events = UiEventSystem::Get();
    // The label is centred on the button and covers the tapped point, so the down hits the child
    // and the selection has to climb to the button's object.
    UiImage* label = MakeImage("Label", m_image->GetGameObject(), Vector2(0.0f), Vector2(50, 20));
    GameObject* selectedDuringDown = nullptr;
    // Runs when the click fires, on the up, and so records what is selected while a click handler
    // is at work. It captures locals by reference, which holds because the button is destroyed
    // before the test body ends.
    m_button->onClick.Subscribe([&] { selectedDuringDown = events.CurrentSelectedGameObject(); });

    events.PointerDown(0, CENTRE);
    EXPECT_EQ(events.CurrentSelectedGameObject(), m_image->GetGameObject()) << "through the child label";
    events.PointerUp(0, CENTRE);
    EXPECT_EQ(selectedDuringDown, m_image->GetGameObject());
    EXPECT_EQ(events.CurrentSelectedGameObject(), m_image->GetGameObject()) << "kept after the up";
    (void)label;

    events.PointerDown(0, Vector2(5.0f, 5.0f));
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr) << "a down on nothing deselects";
    events.PointerUp(0, Vector2(5.0f, 5.0f));

    // The selection is already null from the down on nothing, so this tap shows that a blocked
    // button does not become selected.
    m_button->SetInteractable(false);
    Tap();
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr) << "a button that cannot be used";

    m_button->SetInteractable(true);
    // Selects the button again first, so that destroying it has a selection to invalidate. No
    // frame runs between the destruction and the check.
    Tap();
    DestroyImmediate(m_image->GetGameObject());
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr) << "reads null once destroyed";
}
} // namespace

namespace
{

// Records the calls a button's authored bindings make.
class ClickRecorder : public Behaviour
{
public:
    // Public so that a test can append its own entries to the same list and compare the order of
    // different kinds of callback.
    std::vector<std::string> m_calls;

    void Count() { m_calls.push_back("Count"); }
    void Say(const std::string& text) { m_calls.push_back("Say " + text); }
};

class AuthoredButtonTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        // The scene text names component types and methods as strings, so everything it mentions
        // has to be registered before a scene is prepared.
        RegisterUiComponents();
        ComponentRegistry::Register<ClickRecorder>("ClickRecorder");
        ComponentRegistry::RegisterMethod<ClickRecorder>("Count", &ClickRecorder::Count);
        ComponentRegistry::RegisterMethod<ClickRecorder>("Say", &ClickRecorder::Say);
    }
};

TEST_F(AuthoredButtonTest, AClickCallsTheAuthoredBindingsAfterOnClick)
{
    // The bindings refer to their target by the object's id, "recorder", and not by its name. The
    // first one carries an argument for the string method and the second has none.
    const char* const SCREEN = R"({ "objects": [
  { "id": "recorder", "name": "Recorder", "components": [ { "type": "ClickRecorder" } ] },
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [ { "name": "Play", "components": [
      { "type": "RectTransform", "fields": { "m_sizeDelta": [200, 80] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "m_onClick": [
        { "target": { "ref": "recorder" }, "component": "ClickRecorder", "method": "Say", "argument": "play" },
        { "target": { "ref": "recorder" }, "component": "ClickRecorder", "method": "Count" } ] } } ] } ] } ] })";
    // Loading takes two steps: preparing parses into this object and can fail, and activating puts
    // the result into the world. The assert between them stops a failed load from being activated.
    SceneLoader::Prepared prepared;
    LoadResult result =
        SceneLoader::PrepareFromText("Screen", "Scenes/Screen.scene.json", SCREEN, -1, prepared);
    ASSERT_TRUE(result) << result.Error();
    SceneLoader::Activate(prepared);
    auto* recorder = World().Find("Recorder")->GetComponent<ClickRecorder>();
    auto* button = World().Find("Play")->GetComponent<Button>();
    ASSERT_EQ(button->OnClickBindings().Count(), 2u);
    // Subscribed after the bindings were loaded, yet expected first in the list, so the order does
    // not depend on which was attached earlier.
    button->onClick.Subscribe([recorder] { recorder->m_calls.push_back("onClick"); });

    const Vector2 centre(SCREEN_WIDTH / 2.0f, SCREEN_HEIGHT / 2.0f);
    UiEventSystem::Get().PointerDown(0, centre);
    UiEventSystem::Get().PointerUp(0, centre);
    EXPECT_THAT(recorder->m_calls, testing::ElementsAre("onClick", "Say play", "Count"));

    button->SetInteractable(false);
    UiEventSystem::Get().PointerDown(0, centre);
    UiEventSystem::Get().PointerUp(0, centre);
    // The three entries are those of the first click. An unchanged size covers the code subscriber
    // as well as both bindings.
    EXPECT_EQ(recorder->m_calls.size(), 3u) << "no authored call while not interactable";
}

TEST_F(AuthoredButtonTest, ABadOnClickBindingFailsTheLoadNamingTheField)
{
    // The component and method are registered by the fixture, which leaves the unknown id "nobody"
    // as the only thing wrong with this binding.
    const char* const SCREEN = R"({ "objects": [ { "name": "Play", "components": [ { "type": "Button",
      "fields": { "m_onClick": [ { "target": { "ref": "nobody" }, "component": "ClickRecorder", "method": "Count" } ] } } ] } ] })";
    SceneLoader::Prepared prepared;
    LoadResult result =
        SceneLoader::PrepareFromText("Screen", "Scenes/Screen.scene.json", SCREEN, -1, prepared);
    ASSERT_FALSE(result);
    // The message has to lead from the scene path through object and component down to the index
    // in the list, here entry 0 and its target.
    EXPECT_THAT(result.Error(),
                testing::HasSubstr("Scenes/Screen.scene.json: object 'Play', component 'Button', "
                                   "field 'm_onClick[0].target': no object or component with id "
                                   "'nobody'"));
}

} // namespace
