// UI pointer events and Input share one pointer id space: a handler that looks its event's
// pointer up in Input (a joystick that follows the finger or mouse holding it) reads the same
// position and held state the event describes, for the mouse and for a finger.

#include "UiTestWorld.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Feeds scripted input events through whole frames and notes, inside each UI handler, what the
// event says next to what Input says for the same pointer id. The events are queued on a scripted
// source, a frame carries them to Input and to the UI, and a component on a large pad stores one
// record per callback. The tests then compare the records, or ask the event system which pointers
// it still tracks. The source is registered by address, so it has to be removed before the fixture
// goes away.
struct Sighting
{
    std::string kind;
    int32_t eventPointer;
    Vector2 eventPosition;
    Vector2 inputPosition; // Input::PointerPosition(eventPointer) inside the handler
    bool inputHeld;        // Input::GetMouseButton(eventPointer) inside the handler
};

class InputReader : public Behaviour,
                    public IPointerDownHandler,
                    public IDragHandler,
                    public IPointerUpHandler
{
public:
    void OnPointerDown(PointerEventData& e) override { Record("down", e); }
    void OnDrag(PointerEventData& e) override { Record("drag", e); }
    void OnPointerUp(PointerEventData& e) override { Record("up", e); }

    // In call order. The table test clears it before each case, so that the indices match the
    // expected steps.
    std::vector<Sighting> sightings;

private:
    void Record(const char* kind, const PointerEventData& e)
    {
        // Input is asked during the callback, because its position and held state change with
        // later events and could no longer be matched to this one.
        sightings.push_back({kind, e.pointerId, e.position, Input::PointerPosition(e.pointerId),
                             Input::GetMouseButton(e.pointerId)});
    }
};

class PointerIdTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        UiImage* pad =
            MakeImage("Pad", MakeCanvas("Canvas")->GetGameObject(), Vector2(0.0f), Vector2(400, 400));
        // The pad is the object that is hit, so the reader on it gets the events without bubbling.
        m_reader = pad->GetGameObject()->AddComponent<InputReader>();
        InputSystem::Get().AddSource(&m_script);
    }
    void TearDown() override
    {
        // m_script is a member of the fixture, so its pointer must leave the input system while
        // the fixture is still alive.
        InputSystem::Get().RemoveSource(&m_script);
        UiTestWorld::TearDown();
    }

    // The pad's centre in pixels. At 400 x 400 it covers 340..740 by 760..1160, which holds each
    // position used below.
    static constexpr Vector2 CENTRE{540.0f, 960.0f};
    ScriptedInputSource m_script;
    InputReader* m_reader = nullptr;
};

TEST_F(PointerIdTest, HandlersReadTheirEventsPointerInInput)
{
    struct Case
    {
        const char* name;
        int32_t inputPointer;
    };
    const Case cases[] = {
        {"mouse", InputSystem::MOUSE_POINTER},
        {"finger", 3},
    };
    // (600, 920), about 72 pixels from the press: sqrt(60 * 60 + 40 * 40).
    const Vector2 dragged = CENTRE + Vector2(60.0f, -40.0f); // past the drag threshold
    // Differs from the dragged position, so an up that still reported the last move would be
    // caught.
    const Vector2 released = CENTRE + Vector2(90.0f, -50.0f);
    for (const Case& c : cases)
    {
        m_reader->sightings.clear();
        m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_DOWN, c.inputPointer, CENTRE));
        // A frame after each event lets the handler run while Input stands at exactly that step;
        // queued together, the steps could not be told apart this way.
        Frame();
        m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_MOVE, c.inputPointer, dragged));
        Frame();
        m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_UP, c.inputPointer, released));
        Frame();

        const std::vector<std::string> kinds = {"down", "drag", "up"};
        const std::vector<Vector2> positions = {CENTRE, dragged, released};
        // During the up handler Input already reports the pointer as released, though the position
        // is still that of the release.
        const std::vector<bool> held = {true, true, false};
        // Stops the test on a wrong count, as the loop below indexes the sightings by the expected
        // steps.
        ASSERT_EQ(m_reader->sightings.size(), kinds.size()) << c.name;
        for (size_t i = 0; i < kinds.size(); ++i)
        {
            const Sighting& s = m_reader->sightings[i];
            SCOPED_TRACE(std::string(c.name) + " " + kinds[i]);
            EXPECT_EQ(s.kind, kinds[i]);
            EXPECT_EQ(s.eventPointer, c.inputPointer);
            EXPECT_EQ(s.eventPosition, positions[i]);
            EXPECT_EQ(s.inputPosition, s.eventPosition);
            EXPECT_EQ(s.inputHeld, held[i]);
        }
    }
}

TEST_F(PointerIdTest, TheInputMouseIsTheUiMouse)
{
    // A hovering mouse keeps its UI pointer across a release, as the mouse should; a lifted
    // finger is forgotten.
    m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_DOWN, InputSystem::MOUSE_POINTER, CENTRE));
    m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_UP, InputSystem::MOUSE_POINTER, CENTRE));
    m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_DOWN, 2, CENTRE));
    m_script.Push(InputEvent::Pointer(InputEventKind::POINTER_UP, 2, CENTRE));
    // All four events go through in one frame. Both pointers end over the pad and released, so the
    // answers below differ by the kind of pointer alone.
    Frame();
    EXPECT_TRUE(UiEventSystem::Get().IsPointerOverUi(InputSystem::MOUSE_POINTER));
    EXPECT_FALSE(UiEventSystem::Get().IsPointerOverUi(2));
}

} // namespace
