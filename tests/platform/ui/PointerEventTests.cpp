// The pointer event rules: the topmost raycast target (hierarchy, canvases, raycast flags,
// canvas groups, inactive objects), bubbling to the first handler, up to the pressed element,
// click only over the same element, drags past the threshold, pointer ids, lost releases, and
// targets that go away mid-press.

#include "UiTestWorld.h"

#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

using Log = std::vector<std::string>;

// Drives the UI event system directly with down, move and up calls at screen pixels and checks
// which handlers ran, and in what order. Recorder components placed on the targets append one
// string per callback to a log owned by the fixture, built from object name, callback kind and
// pointer id, as in "Stick:begin:0". Most checks compare the whole log, so a missing, extra or
// reordered call fails the test. The log outlives a single tap, so a test that goes through
// several phases clears it between them.
std::string Entry(const Component& c, const char* kind, const PointerEventData& e)
{
    return c.GetGameObject()->Name() + ":" + kind + ":" + std::to_string(e.pointerId);
}

// Down, up and click, as a button has them.
class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler
{
public:
    void OnPointerDown(PointerEventData& e) override
    {
        // The entry is written before the hook runs, so it stands whatever the hook then does.
        log->push_back(Entry(*this, "down", e));
        if (onDown)
            onDown(e);
    }
    void OnPointerUp(PointerEventData& e) override { log->push_back(Entry(*this, "up", e)); }
    void OnPointerClick(PointerEventData& e) override { log->push_back(Entry(*this, "click", e)); }

    // Borrowed from the fixture and used without a null check, so it has to be set before the
    // first event reaches this component. Pressable does that.
    Log* log = nullptr;
    // Optional; a test sets it to look at the event data while the press is being delivered.
    std::function<void(PointerEventData&)> onDown;
};

// Has no down, up or click handler, so on its own it takes part in drags alone, and beside a
// PressRecorder it does not add a second press entry.
class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    void OnBeginDrag(PointerEventData& e) override { log->push_back(Entry(*this, "begin", e)); }
    void OnDrag(PointerEventData& e) override
    {
        log->push_back(Entry(*this, "drag", e));
        // Kept by value because the test compares the deltas after the release, when the event has
        // long been delivered. The order matches that of the "drag" entries in the log.
        deltas.push_back(e.delta);
        // Checked here because the flag describes the event at the moment of the call; the log
        // strings do not carry it.
        EXPECT_TRUE(e.dragging);
    }
    void OnEndDrag(PointerEventData& e) override { log->push_back(Entry(*this, "end", e)); }

    Log* log = nullptr;
    std::vector<Vector2> deltas;
};

// Destroys its own object when pressed.
class SelfDestroyer : public Behaviour, public IPointerDownHandler, public IPointerUpHandler
{
public:
    void OnPointerDown(PointerEventData& e) override
    {
        // Has to come before the destruction: Entry reads the object's name, and log is itself a
        // member of the component about to go away.
        log->push_back(Entry(*this, "down", e));
        DestroyImmediate(GetGameObject()); // nothing of this component is touched after this
    }
    // Exists so that a release wrongly sent to the destroyed object would have a handler to arrive
    // at; the test expects no "up" entry.
    void OnPointerUp(PointerEventData& e) override { log->push_back(Entry(*this, "up", e)); }

    Log* log = nullptr;
};

// Gives each test one canvas, an empty log, and helpers that build targets already wired to that
// log.
class PointerEventTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        m_canvas = MakeCanvas("Canvas");
    }

    // A 100 x 100 raycast target centred `position` canvas units from the screen's centre.
    PressRecorder* Pressable(const std::string& name, GameObject* parent, Vector2 position = Vector2(0.0f))
    {
        UiImage* image = MakeImage(name, parent, position, Vector2(100, 100));
        // The recorder sits on the same object as the image, so the object that is hit also
        // handles the press and no bubbling is involved.
        PressRecorder* recorder = image->GetGameObject()->AddComponent<PressRecorder>();
        recorder->log = &m_log;
        return recorder;
    }
    DragRecorder* Draggable(GameObject* object)
    {
        DragRecorder* recorder = object->AddComponent<DragRecorder>();
        recorder->log = &m_log;
        return recorder;
    }

    // Turns canvas units from the centre into screen pixels by adding the centre (540, 960). It
    // applies no scale, so it holds while a canvas unit is one pixel; the test that sets a scale
    // factor of 2 writes its pixels out instead.
    static Vector2 Screen(Vector2 canvasPosition) { return Vector2(540, 960) + canvasPosition; }
    static UiEventSystem& Events() { return UiEventSystem::Get(); }
    // Down and up at one point with no move between them, so an element with all three press
    // handlers logs down, up and click.
    void Tap(Vector2 screen, int32_t id = 0)
    {
        Events().PointerDown(id, screen);
        Events().PointerUp(id, screen);
    }

    Canvas* m_canvas = nullptr;
    Log m_log;
};

TEST_F(PointerEventTest, TheTopmostRaycastTargetGetsThePress)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject& front, GameObject& back)> setup;
        Log expected;
    };
    // A Back list means the front object let the tap through. An empty list means the front object
    // was still hit but nothing handled the press, and the tap did not fall through to Back.
    const Case cases[] = {
        {"the later sibling is on top",
         [](GameObject&, GameObject&) {},
         {"Front:down:0", "Front:up:0", "Front:click:0"}},
        {"not a raycast target",
         [](GameObject& f, GameObject&) { f.GetComponent<UiImage>()->SetRaycastTarget(false); },
         {"Back:down:0", "Back:up:0", "Back:click:0"}},
        {"inactive",
         [](GameObject& f, GameObject&) { f.SetActive(false); },
         {"Back:down:0", "Back:up:0", "Back:click:0"}},
        {"graphic disabled",
         [](GameObject& f, GameObject&) { f.GetComponent<UiImage>()->SetEnabled(false); },
         {"Back:down:0", "Back:up:0", "Back:click:0"}},
        {"group lets pointers through",
         [](GameObject& f, GameObject&) { f.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {"Back:down:0", "Back:up:0", "Back:click:0"}},
        {"disabled group has no effect",
         [](GameObject& f, GameObject&)
         {
             // The group is first told to let pointers through and then disabled. Were the
             // disabled group still consulted, the tap would land on Back.
             CanvasGroup* group = f.AddComponent<CanvasGroup>();
             group->SetBlocksRaycasts(false);
             group->SetEnabled(false);
         },
         {"Front:down:0", "Front:up:0", "Front:click:0"}},
        {"non-interactable group blocks and swallows",
         [](GameObject& f, GameObject&) { f.AddComponent<CanvasGroup>()->SetInteractable(false); },
         {}},
        {"a group above ignoring its parents",
         [](GameObject& f, GameObject&)
         {
             // The group on the shared parent turns raycasts off for both siblings. Front's own
             // group cuts itself off from that one, so Front can be hit again while Back cannot.
             f.GetTransform()->Parent()->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(
                 false);
             f.AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         {"Front:down:0", "Front:up:0", "Front:click:0"}},
        {"handler disabled: the hit swallows it",
         [](GameObject& f, GameObject&) { f.GetComponent<PressRecorder>()->SetEnabled(false); },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case builds its scene in a reset world, so the screen size is set and m_canvas
        // assigned again before anything uses them.
        World().Reset();
        Engine::Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
        m_canvas = MakeCanvas("Canvas");
        // Stretched over the canvas without margins; it gives Front and Back a common parent that
        // can carry a group of its own.
        GameObject* layer =
            MakeRect("Layer", m_canvas->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                ->GetGameObject();
        GameObject* back = Pressable("Back", layer)->GetGameObject();
        // Shifted by 20, Front spans x -30..70 and Back -50..50, so the tap at x = 0 lies on both
        // and the order or the flags must decide.
        GameObject* front = Pressable("Front", layer, Vector2(20, 0))->GetGameObject();
        c.setup(*front, *back);
        // The log belongs to the fixture, not to the world, so the reset above leaves the previous
        // case's entries in it.
        m_log.clear();
        Tap(Screen(Vector2(0, 0)));
        EXPECT_EQ(m_log, c.expected);
    }
}

TEST_F(PointerEventTest, HitTestsFollowTheRectangleOnScreen)
{
    // 100 x 100 canvas units at two pixels a unit, turned a quarter: pixels 840..1040 x 860..1060
    // around its centre (940, 960), whatever the turn.
    m_canvas->SetScaleFactor(2.0f);
    // At scale 2 the offset of 200 units is 400 pixels, 540 + 400 = 940, and the half side of 50
    // units is 100 pixels.
    PressRecorder* target = Pressable("Target", m_canvas->GetGameObject(), Vector2(200, 0));
    // A square turned a quarter about its centre covers the same area, so the expected edges stay
    // put while the hit test still has to take the rotation into account.
    target->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    GameObject* hit = target->GetGameObject();
    struct Case
    {
        Vector2 screen;
        bool hits;
    };
    // The hits lie one pixel inside the edges and the misses one pixel outside: with a left edge
    // at 840, x = 841 hits and 839 does not.
    const Case cases[] = {{{940, 960}, true},   {{841, 1059}, true}, {{1039, 861}, true}, {{839, 960}, false},
                          {{1041, 960}, false}, {{940, 859}, false}, {{940, 1061}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Events().RaycastTarget(c.screen), c.hits ? hit : nullptr)
            << c.screen.x << ", " << c.screen.y;
}

TEST_F(PointerEventTest, ChildrenAreHitBeforeTheirParentAndHandlersBubbleUp)
{
    PressRecorder* parent = Pressable("Parent", m_canvas->GetGameObject());
    // A child with no handlers of its own, drawn over its parent.
    UiImage* child = MakeImage("Child", parent->GetGameObject(), Vector2(30, 0), Vector2(100, 100));
    GameObject* pressed = nullptr;
    GameObject* raycast = nullptr;
    // Reads the event inside the handler, which also shows that both fields are filled in before
    // the down is delivered. Capturing the locals by reference works because Tap runs the hook
    // before the test goes on.
    parent->onDown = [&](PointerEventData& e)
    {
        pressed = e.pointerPress.Get();
        raycast = e.pointerPressRaycast.Get();
    };
    // The parent spans x -50..50 and the child -20..80, so x = 60 touches the child alone. The
    // parent can get this press through bubbling and in no other way.
    Tap(Screen(Vector2(60, 0)));
    EXPECT_EQ(m_log, (Log{"Parent:down:0", "Parent:up:0", "Parent:click:0"}));
    EXPECT_EQ(pressed, parent->GetGameObject());
    // The two fields differ here: pointerPress is the object whose handler took the press,
    // pointerPressRaycast the object that was hit.
    EXPECT_EQ(raycast, child->GetGameObject());
}

TEST_F(PointerEventTest, CanvasesAreHitByDescendingSortOrder)
{
    Canvas* high = m_canvas;
    // The targets on both canvases sit at the centre and overlap fully, so the canvas order alone
    // decides who gets the tap.
    high->SetSortingOrder(5);
    Pressable("High", high->GetGameObject());
    Canvas* low = MakeCanvas("LowCanvas", 0); // created later, sorted lower
    Pressable("Low", low->GetGameObject());

    Tap(Screen(Vector2(0, 0)));
    // The first entry is enough, as it names the object that received the down.
    EXPECT_EQ(m_log.front(), "High:down:0");

    low->SetSortingOrder(5); // a tie goes to the canvas created later
    m_log.clear();
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(m_log.front(), "Low:down:0");

    low->SetEnabled(false);
    m_log.clear();
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(m_log.front(), "High:down:0");

    // A nested canvas that overrides sorting rises above its parent's neighbours.
    low->SetEnabled(true);
    // Back to 0, below High's 5, so that Popup would lose to High if it were sorted with its
    // parent canvas.
    low->SetSortingOrder(0);
    GameObject* popup = MakeRect("Popup", low->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                            ->GetGameObject();
    Canvas* nested = popup->AddComponent<Canvas>();
    // With the override the nested canvas competes with its own order, 9 against High's 5, and not
    // with the 0 of the canvas around it.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(9);
    Pressable("Nested", popup);
    m_log.clear();
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(m_log.front(), "Nested:down:0");
}

TEST_F(PointerEventTest, TheUpGoesToThePressedElementAndAClickNeedsTheSameElement)
{
    Pressable("A", m_canvas->GetGameObject(), Vector2(-200, 0));
    Pressable("B", m_canvas->GetGameObject(), Vector2(200, 0));
    const Vector2 a = Screen(Vector2(-200, 0));
    const Vector2 b = Screen(Vector2(200, 0));

    Events().PointerDown(0, a);
    // The pointer leaves A for B while pressed. B never had the down, so it gets neither an up nor
    // a click.
    Events().PointerMove(0, b);
    Events().PointerUp(0, b);
    EXPECT_EQ(m_log, (Log{"A:down:0", "A:up:0"})) << "released over B";

    m_log.clear();
    Events().PointerDown(0, a);
    Events().PointerMove(0, b);
    // Leaving the element does not spoil the click; what counts is the element under the pointer
    // at the release. A spans x 290..390, and 345 is inside it.
    Events().PointerMove(0, a + Vector2(5, 0));
    Events().PointerUp(0, a + Vector2(5, 0));
    EXPECT_EQ(m_log, (Log{"A:down:0", "A:up:0", "A:click:0"})) << "came back before the release";

    m_log.clear();
    Events().PointerDown(0, a);
    Events().PointerUp(0, Vector2(5, 5));
    EXPECT_EQ(m_log, (Log{"A:down:0", "A:up:0"})) << "released over nothing";

    m_log.clear();
    // Pointer 0 has already been released and pointer 3 was never pressed, so neither call may
    // reach a handler.
    Events().PointerUp(0, a);
    Events().PointerMove(3, a);
    EXPECT_EQ(m_log, Log{}) << "no up without a down";
}

TEST_F(PointerEventTest, ADragStartsPastTheThresholdAndEndsOnRelease)
{
    PressRecorder* target = Pressable("Stick", m_canvas->GetGameObject());
    DragRecorder* drag = Draggable(target->GetGameObject());
    const Vector2 start = Screen(Vector2(0, 0));
    // The distances below, 6 pixels for no drag and 10 for a drag, are chosen around the default
    // threshold, so a changed setting stops the test here.
    ASSERT_FLOAT_EQ(Events().DragThreshold(), UiEventSystem::DEFAULT_DRAG_THRESHOLD);

    Events().PointerDown(0, start);
    Events().PointerMove(0, start + Vector2(6, 0));
    EXPECT_EQ(m_log, (Log{"Stick:down:0"})) << "under the threshold";
    // The distance is taken from the press point: sqrt(6 * 6 + 8 * 8) = 10. This one move yields
    // both the begin and the first drag.
    Events().PointerMove(0, start + Vector2(6, 8)); // 10 pixels from the press
    Events().PointerMove(0, start + Vector2(36, 8));
    Events().PointerUp(0, start + Vector2(36, 8));

    // The object that drags is also the one that was pressed, so the press survives the drag. The
    // release at (36, 8) is still within its 50 units each way, hence a click between the up and
    // the end.
    EXPECT_EQ(m_log, (Log{"Stick:down:0", "Stick:begin:0", "Stick:drag:0", "Stick:drag:0", "Stick:up:0",
                          "Stick:click:0", "Stick:end:0"}));
    ASSERT_EQ(drag->deltas.size(), 2u);
    // Deltas run from the previous move, not from the press: (6, 8) - (6, 0) = (0, 8), then (36,
    // 8) - (6, 8) = (30, 0).
    EXPECT_EQ(drag->deltas[0], Vector2(0, 8));
    EXPECT_EQ(drag->deltas[1], Vector2(30, 0));
}

TEST_F(PointerEventTest, ADragOnAParentTakesThePressOverFromTheChild)
{
    GameObject* list =
        MakeRect("List", m_canvas->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->GetGameObject();
    // List has no graphic of its own, so it is reached by bubbling from Item, which has no drag
    // handler.
    Draggable(list);
    Pressable("Item", list);
    const Vector2 start = Screen(Vector2(0, 0));

    Events().PointerDown(0, start);
    // Crossing the threshold hands the pointer to List: List begins, Item gets its up at once, and
    // then the first drag is delivered.
    Events().PointerMove(0, start + Vector2(0, 20));
    Events().PointerMove(0, start + Vector2(0, 25));
    // Released back over Item, which still gets no click and no second up, because its press ended
    // when the drag began.
    Events().PointerUp(0, start);
    EXPECT_EQ(m_log,
              (Log{"Item:down:0", "List:begin:0", "Item:up:0", "List:drag:0", "List:drag:0", "List:end:0"}));
}

TEST_F(PointerEventTest, PointersAreTrackedByTheirIds)
{
    Pressable("A", m_canvas->GetGameObject(), Vector2(-200, 0));
    Pressable("B", m_canvas->GetGameObject(), Vector2(200, 0));
    const Vector2 a = Screen(Vector2(-200, 0));
    const Vector2 b = Screen(Vector2(200, 0));

    Events().PointerDown(0, a);
    Events().PointerDown(7, b);
    EXPECT_TRUE(Events().IsPointerPressed(0));
    EXPECT_TRUE(Events().IsPointerOverUi(7));
    // Pointer 7 is still down on B at this point, and its press must not be mixed up with the
    // release of pointer 0.
    Events().PointerUp(0, b); // the mouse released over B: only A hears of it
    Events().PointerUp(7, b);

    EXPECT_EQ(m_log, (Log{"A:down:0", "B:down:7", "A:up:0", "B:up:7", "B:click:7"}));
    EXPECT_FALSE(Events().IsPointerPressed(0));
    EXPECT_FALSE(Events().IsPointerOverUi(7)) << "a lifted finger is off the screen";
}

TEST_F(PointerEventTest, LostReleasesAreReleasedWithoutAClick)
{
    PressRecorder* target = Pressable("A", m_canvas->GetGameObject());
    // Lets the cancel below end a drag as well as a press.
    Draggable(target->GetGameObject());
    const Vector2 a = Screen(Vector2(0, 0));

    Events().PointerDown(0, a);
    // A second down for a held id first closes the old press with an up and no click, then starts
    // a new one.
    Events().PointerDown(0, a); // the first up never came
    EXPECT_EQ(m_log, (Log{"A:down:0", "A:up:0", "A:down:0"}));

    m_log.clear();
    Events().PointerMove(0, a + Vector2(20, 0));
    // A second pointer on the same element, not dragging, so the cancel meets one pointer in a
    // drag and one that is merely pressed.
    Events().PointerDown(1, a);
    Events().CancelAll();
    // Each pointer is finished in turn: 0 gets its up and then its drag end, 1 gets its up.
    // Neither gets a click, although both are over A.
    EXPECT_EQ(m_log, (Log{"A:begin:0", "A:drag:0", "A:down:1", "A:up:0", "A:end:0", "A:up:1"}));
    EXPECT_FALSE(Events().IsPointerPressed(0));
    EXPECT_FALSE(Events().IsPointerPressed(1));

    m_log.clear();
    Events().PointerUp(0, a);
    EXPECT_EQ(m_log, Log{}) << "nothing left to release";
}

TEST_F(PointerEventTest, TargetsThatGoAwayDuringAPressAreSkipped)
{
    PressRecorder* hides = Pressable("Hides", m_canvas->GetGameObject(), Vector2(-200, 0));
    // Built without Pressable, since a PressRecorder on the object would add entries of its own.
    UiImage* destroys = MakeImage("Destroys", m_canvas->GetGameObject(), Vector2(200, 0), Vector2(100, 100));
    destroys->GetGameObject()->AddComponent<SelfDestroyer>()->log = &m_log;

    Events().PointerDown(0, Screen(Vector2(-200, 0)));
    hides->GetGameObject()->SetActive(false);
    Events().PointerUp(0, Screen(Vector2(-200, 0)));
    EXPECT_EQ(m_log, (Log{"Hides:down:0"})) << "no up for a deactivated element";

    m_log.clear();
    Events().PointerDown(1, Screen(Vector2(200, 0)));
    // The pressed object is already destroyed. A move of 40 pixels and a release must both pass
    // without calling anything.
    Events().PointerMove(1, Screen(Vector2(240, 0)));
    Events().PointerUp(1, Screen(Vector2(200, 0)));
    EXPECT_EQ(m_log, (Log{"Destroys:down:1"}));
}

TEST_F(PointerEventTest, AWorldResetForgetsEveryPointer)
{
    Pressable("A", m_canvas->GetGameObject());
    // Left pressed on purpose, so that the reset has a held pointer to forget.
    Events().PointerDown(0, Screen(Vector2(0, 0)));
    World().Reset();
    EXPECT_FALSE(Events().IsPointerPressed(0));
}

} // namespace
