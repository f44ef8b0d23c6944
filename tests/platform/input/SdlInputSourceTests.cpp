/*
 * Feeds hand-made SDL events to the SDL input source and checks the engine events that come out of
 * Poll. The static helpers fill in one kind of SDL event each, and Feed passes a list of them to
 * HandleEvent and then polls once. The expectations cover the translation: y turned over, finger
 * positions scaled from fractions to pixels, finger ids mapped to small pointer ids, and repeats
 * or made-up events dropped. The source keeps its finger mapping between calls, so the order of
 * events within a test matters.
 */
#include "platform/input/SdlInputSource.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace
{

// Without a window the source measures against Screen (540 × 960 by default).
class SdlInputSourceTest : public ::testing::Test
{
protected:
    // Expected positions are worked out from the default size, so a size left behind by an earlier
    // test would shift them.
    void SetUp() override { Screen::ResetSize(); }

    // Events given to HandleEvent before this call are returned as well, because they wait in the
    // source until a poll. A test can therefore send its own and finish with an empty list.
    std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> events)
    {
        for (const SDL_Event& event : events)
            m_source.HandleEvent(event);
        std::vector<InputEvent> out;
        // The same frame number serves for repeated calls: a second Feed still gets its new
        // events.
        m_source.Poll(1, out);
        return out;
    }

    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        // Each member of the SDL_Event union begins with the type, so setting it through button
        // also sets event.type.
        event.button.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event MouseMotion(int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    // SDL reports touch positions as fractions from 0 to 1, not as pixels. The default touch id
    // only has to differ from SDL_MOUSE_TOUCHID, which marks touches made up from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 77)
    {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode symbol, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.key.type = type;
        event.key.repeat = repeat;
        event.key.keysym.sym = symbol;
        return event;
    }
    // For a size change data1 is the width and data2 the height. The focus events leave both at 0.
    static SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0)
    {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }

    SdlInputSource m_source;
};

TEST_F(SdlInputSourceTest, MouseIsPointerZeroWithTheOriginAtTheBottomLeft)
{
    const std::vector<InputEvent> out = Feed({
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20),                   // not used
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 30, SDL_TOUCH_MOUSEID), // made up from a touch
        MouseMotion(40, 60, SDL_TOUCH_MOUSEID),
        MouseMotion(15, 25),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25),
    });
    // Three of the six events get through: the right button and the two that stem from a touch are
    // dropped.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, InputEventKind::POINTER_DOWN);
    EXPECT_EQ(out[0].pointerId, 0);
    // SDL counts y down from the top, so 20 becomes 960 - 20 = 940, while x stays as it is.
    EXPECT_EQ(out[0].position, (Vector2{10, 940}));
    EXPECT_EQ(out[1].kind, InputEventKind::POINTER_MOVE);
    EXPECT_EQ(out[1].position, (Vector2{15, 935}));
    EXPECT_EQ(out[2].kind, InputEventKind::POINTER_UP);
}

TEST_F(SdlInputSourceTest, FingersTakeTheLowestFreePointerFromOne)
{
    const std::vector<InputEvent> out = Feed({
        Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f),
        Finger(SDL_FINGERDOWN, 901, 0.0f, 1.0f),
        Finger(SDL_FINGERUP, 900, 0.5f, 0.25f),
        Finger(SDL_FINGERDOWN, 902, 1.0f, 0.0f),                  // takes pointer 1 again
        Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f),                // never went down: ignored
        Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), // made up from the mouse
        Finger(SDL_FINGERMOTION, 901, 0.25f, 0.5f),
    });
    struct Expected
    {
        InputEventKind kind;
        int32_t pointer;
        Vector2 position;
    };
    // A position is x * 540 and (1 - y) * 960, so 0.5, 0.25 gives 270, 720 and 0, 1 gives 0, 0.
    // Finger 900 frees pointer 1 when it lifts, so 902 gets that number while 901 keeps pointer 2.
    const Expected expected[] = {
        {InputEventKind::POINTER_DOWN, 1, {270, 720}}, {InputEventKind::POINTER_DOWN, 2, {0, 0}},
        {InputEventKind::POINTER_UP, 1, {270, 720}},   {InputEventKind::POINTER_DOWN, 1, {540, 960}},
        {InputEventKind::POINTER_MOVE, 2, {135, 480}},
    };
    ASSERT_EQ(out.size(), std::size(expected));
    for (size_t i = 0; i < out.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].kind, expected[i].kind);
        EXPECT_EQ(out[i].pointerId, expected[i].pointer);
        EXPECT_EQ(out[i].position, expected[i].position);
    }
}

TEST_F(SdlInputSourceTest, FingersBeyondTheLastPointerAreIgnored)
{
    for (SDL_FingerID finger = 0; finger < InputSystem::MAX_POINTERS + 2; ++finger)
        m_source.HandleEvent(Finger(SDL_FINGERDOWN, finger, 0.5f, 0.5f));
    const std::vector<InputEvent> out = Feed({});
    // Pointer 0 belongs to the mouse, which leaves MAX_POINTERS - 1 for fingers. The loop sends
    // MAX_POINTERS + 2 of them, so the last three get no pointer and produce no event.
    ASSERT_EQ(out.size(), static_cast<size_t>(InputSystem::MAX_POINTERS - 1));
    EXPECT_EQ(out.back().pointerId, InputSystem::MAX_POINTERS - 1);
}

TEST_F(SdlInputSourceTest, KeysBySymbolWithoutRepeats)
{
    const std::vector<InputEvent> out = Feed({
        Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_a, 1), // auto-repeat
        Key(SDL_KEYUP, SDLK_a), Key(SDL_KEYDOWN, SDLK_1), Key(SDL_KEYDOWN, SDLK_KP_1),
        Key(SDL_KEYDOWN, SDLK_UP), Key(SDL_KEYDOWN, SDLK_AUDIOPLAY), // not a key the engine names
    });
    // The second A is the key's release, as the auto-repeat between the two is dropped. The digit
    // 1 gives different codes for the main row and the keypad.
    const KeyCode expected[] = {KeyCode::A, KeyCode::A, KeyCode::ALPHA1, KeyCode::KEYPAD1, KeyCode::UP_ARROW};
    ASSERT_EQ(out.size(), std::size(expected));
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i].key, expected[i]) << i;
    EXPECT_EQ(out[1].kind, InputEventKind::KEY_UP);
}

TEST_F(SdlInputSourceTest, FocusLossForgetsFingersAndResizeReportsTheSize)
{
    const std::vector<InputEvent> out = Feed({
        Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
        Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), // the input system cancelled it already
        Window(SDL_WINDOWEVENT_FOCUS_GAINED),
        Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
    });
    // Four of the five events come out. The finger's release has nothing left to refer to once the
    // loss has cleared the mapping.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].kind, InputEventKind::FOCUS_LOST);
    EXPECT_EQ(out[2].kind, InputEventKind::FOCUS_GAINED);
    EXPECT_EQ(out[3].kind, InputEventKind::RESIZE);
    EXPECT_EQ(out[3].width, 800);
    EXPECT_EQ(out[3].height, 600);
    // The first poll emptied the source, so this Feed returns only the new press and index 0 is
    // that press.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f)})[0].pointerId, 1); // pointer 1 is free again
}

} // namespace
