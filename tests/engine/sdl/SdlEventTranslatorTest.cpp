/*
 * Feeds hand-made SDL events to the translator and checks the engine input events that come out.
 * The small builders fill only the fields a case needs, and no window is opened. The translator
 * remembers the sizes it was given, whether the left button is held and which finger owns which
 * pointer id. Feed therefore runs a whole sequence through one translator, while the single-event
 * table makes a new one for each row. Sizes are set before the first event, as positions are
 * scaled by them.
 */
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/SdlEventTranslator.h"

using namespace engine;

namespace {

// The event is zeroed first, so modifiers and other unset fields hold 0.
SDL_Event KeyDown(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL_Event is a union, and motion and button events lay out their fields differently, so the
// position must be written through the member that matches the type. The button is ignored for
// motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Returns just the events produced, in order. Dropped input leaves no gap, so tests check the
// count before they index.
std::vector<InputEvent> Feed(SdlEventTranslator& t, std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) t.Translate(e, out);
    return out;
}

}  // namespace

TEST(SdlEventTranslator, MapsKeysWindowAndTextEvents) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é");
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    struct Case {
        const char* what;
        SDL_Event event;
        // When false, the type and key of the row are placeholders and are not compared.
        bool produces;
        InputEventType type;
        Key key;
    };
    const Case cases[] = {
        {"escape", KeyDown(SDLK_ESCAPE), true, InputEventType::KeyDown, Key::Escape},
        {"phone back", KeyDown(SDLK_AC_BACK), true, InputEventType::KeyDown, Key::Escape},
        {"keypad enter", KeyDown(SDLK_KP_ENTER), true, InputEventType::KeyDown, Key::Enter},
        {"backspace", KeyDown(SDLK_BACKSPACE), true, InputEventType::KeyDown, Key::Backspace},
        {"held backspace repeats", KeyDown(SDLK_BACKSPACE, true), true, InputEventType::KeyDown, Key::Backspace},
        {"held escape does not", KeyDown(SDLK_ESCAPE, true), false, {}, {}},
        {"letters come as text", KeyDown(SDLK_a), false, {}, {}},
        {"close", quit, true, InputEventType::QuitRequested, Key::Unknown},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), true, InputEventType::EnteredBackground, Key::Unknown},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), true, InputEventType::EnteredForeground, Key::Unknown},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), false, {}, {}},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), false, {}, {}},
        {"resized", Window(SDL_WINDOWEVENT_SIZE_CHANGED), true, InputEventType::Resized, Key::Unknown},
        {"text", text, true, InputEventType::Text, Key::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlEventTranslator t;
        t.SetSizes({600, 800}, {1200, 1600});
        std::vector<InputEvent> out;
        // The return value and the list must agree: true with one event appended, or false with
        // none.
        EXPECT_EQ(t.Translate(c.event, out), c.produces);
        ASSERT_EQ(out.size(), c.produces ? 1u : 0u);
        if (!c.produces) continue;
        EXPECT_EQ(out[0].type, c.type);
        EXPECT_EQ(out[0].key, c.key);
        if (c.type == InputEventType::Text) {
            EXPECT_EQ(out[0].text, "é");
        }
        if (c.type == InputEventType::Resized) {
            // The made-up window event carries no size of its own, so the expected value is the
            // drawable size given to SetSizes, not the 600 x 800 window.
            EXPECT_EQ(out[0].screen, Vec2(1200, 1600));
        }
    }
}

TEST(SdlEventTranslator, MouseIsPointerZeroInDrawablePixelsWhileTheLeftButtonIsHeld) {
    SdlEventTranslator t;
    t.SetSizes({540, 960}, {1080, 1920});  // a high-DPI screen: two pixels per window unit
    const auto out = Feed(t, {
                                 Mouse(SDL_MOUSEMOTION, 10, 10),                          // hover: dropped
                                 Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT),  // other buttons: dropped
                                 Mouse(SDL_MOUSEBUTTONDOWN, 100, 200),
                                 Mouse(SDL_MOUSEMOTION, 110, 220, 0, SDL_TOUCH_MOUSEID),  // made from touch: dropped
                                 Mouse(SDL_MOUSEMOTION, 120, 240),
                                 Mouse(SDL_MOUSEBUTTONUP, 130, 260),
                                 Mouse(SDL_MOUSEBUTTONUP, 130, 260),  // a second release: dropped
                                 Mouse(SDL_MOUSEMOTION, 140, 280),
                             });
    // Eight events go in and three come out: press, one move and release. The last motion is
    // dropped because the button is already up.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, InputEventType::PointerDown);
    // Window position (100, 200) doubles to (200, 400) because the drawable is twice the window in
    // each direction.
    EXPECT_EQ(out[0].screen, Vec2(200, 400));
    EXPECT_EQ(out[1].type, InputEventType::PointerMove);
    EXPECT_EQ(out[1].screen, Vec2(240, 480));
    EXPECT_EQ(out[2].type, InputEventType::PointerUp);
    EXPECT_EQ(out[2].screen, Vec2(260, 520));
    for (const InputEvent& e : out) EXPECT_EQ(e.pointerId, 0);
}

TEST(SdlEventTranslator, FingersTakeTheLowestFreePointerId) {
    SdlEventTranslator t;
    t.SetSizes({540, 960}, {1080, 1920});
    // SDL's finger ids are arbitrary numbers. 501 gets pointer 0 and 777 gets pointer 1, and
    // lifting 501 frees 0 while 777 keeps 1.
    const auto out = Feed(t, {
                                 Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 777, 0.1f, 0.1f),
                                 Finger(SDL_FINGERMOTION, 777, 0.2f, 0.1f), Finger(SDL_FINGERUP, 501, 0.5f, 0.5f),
                                 Finger(SDL_FINGERDOWN, 900, 0.9f, 0.9f),    // takes the freed id 0
                                 Finger(SDL_FINGERMOTION, 12345, 0.f, 0.f),  // never went down: dropped
                             });
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].pointerId, 0);
    // Fractions are scaled straight to the drawable: 0.5 x 1080 = 540 and 0.25 x 1920 = 480.
    EXPECT_EQ(out[0].screen, Vec2(540, 480));
    EXPECT_EQ(out[1].pointerId, 1);
    EXPECT_EQ(out[2].type, InputEventType::PointerMove);
    EXPECT_EQ(out[2].pointerId, 1);
    EXPECT_EQ(out[3].type, InputEventType::PointerUp);
    EXPECT_EQ(out[3].pointerId, 0);
    EXPECT_EQ(out[4].type, InputEventType::PointerDown);
    EXPECT_EQ(out[4].pointerId, 0);
}

TEST(SdlEventTranslator, WheelStepsPointAwayFromTheUser) {
    SdlEventTranslator t;
    t.SetSizes({540, 960}, {540, 960});
    SDL_Event normal{};
    normal.type = SDL_MOUSEWHEEL;
    // Only the precise field is set and the whole-step field stays 0, so the half step survives
    // only if the translator reads this one.
    normal.wheel.preciseY = 1.5f;
    normal.wheel.mouseX = 30;
    normal.wheel.mouseY = 40;
    SDL_Event flipped = normal;
    // SDL marks reversed scrolling with this direction, and the translator must negate the amount
    // to keep one meaning of up.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event sideways = normal;
    // With no vertical part the event yields nothing, which is why three events give two results.
    sideways.wheel.preciseY = 0;
    sideways.wheel.preciseX = 1;
    const auto out = Feed(t, {normal, flipped, sideways});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, InputEventType::Wheel);
    EXPECT_FLOAT_EQ(out[0].wheel, 1.5f);
    EXPECT_EQ(out[0].screen, Vec2(30, 40));
    EXPECT_FLOAT_EQ(out[1].wheel, -1.5f);
}
