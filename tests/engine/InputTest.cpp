/*
 * Queues hand-made SDL events, or scripts a tap, and checks what Input reports for each frame.
 * Pump takes the queued events for an output of the given size and begins a frame; NewFrame begins
 * one for scripted input. Down, up and the key and application signals last for one frame, whereas
 * held and the quit request persist. Input and the SDL queue are shared by the process, so the
 * fixture resets both before each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using eng::Input;
using eng::Vec2;

class InputFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The event subsystem is enough, as no test opens a window.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Drops whatever start-up put in the queue, so the first Pump sees just the test's own events.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Input::Reset();
  }
  void TearDown() override { SDL_Quit(); }

  // SDL copies the event into its queue, so a local is fine here. It returns 1 when the event was
  // queued and 0 when it was filtered out.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // SDL gives touch positions as fractions of the window, from 0 to 1, not as pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the default 0
  // stands for a real mouse.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
  }
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
};

TEST_F(InputFrames, ScriptedTapIsDownOneFrameAndUpTheNextAtTheSamePoint) {
  Input::InjectTap({300, 200});
  Input::InjectBack();
  EXPECT_FALSE(Input::pointerDown()) << "scripted input waits for the next frame";
  Input::NewFrame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::backReleased());
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerUp());

  Input::NewFrame();
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_FALSE(Input::backReleased());
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_FALSE(Input::pointerHeld());
  // The release reports the point of the tap, though nothing moved the pointer in this frame.
  EXPECT_EQ(Input::pointerPosition(), Vec2(300, 200));

  Input::NewFrame();
  EXPECT_FALSE(Input::pointerUp());
}

TEST_F(InputFrames, TouchIsMappedFromNormalisedToOutputPixelsAndOnlyTheFirstFingerCounts) {
  Push(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is ignored
  Input::Pump(1920, 1080);
  EXPECT_TRUE(Input::pointerDown());
  // 0.25 of 1920 is 480 and 0.5 of 1080 is 540. Had the second finger counted, the position would
  // be near the far corner.
  EXPECT_EQ(Input::pointerPosition(), Vec2(480, 540));

  // Lifting the ignored finger must not release the pointer that finger 7 still holds.
  Push(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
  Push(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  Input::Pump(1920, 1080);
  EXPECT_FALSE(Input::pointerUp());
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), Vec2(960, 540));

  Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  Input::Pump(1920, 1080);
  EXPECT_TRUE(Input::pointerUp());
}

TEST_F(InputFrames, MouseSynthesisedFromTouchIsNotASecondPress) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Input::Pump(800, 600);
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vec2(10, 20));

  // The release made from a touch is ignored: the real button stays held until its own release
  // below.
  Push(Mouse(SDL_MOUSEBUTTONUP, 500, 500, SDL_TOUCH_MOUSEID));
  Input::Pump(800, 600);
  EXPECT_TRUE(Input::pointerHeld());
  Push(Mouse(SDL_MOUSEBUTTONUP, 12, 22));
  Input::Pump(800, 600);
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vec2(12, 22));
}

TEST_F(InputFrames, KeysAndApplicationEventsLastOneFrame) {
  Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Input::Pump(800, 600);
  EXPECT_FALSE(Input::backReleased()) << "back acts on release";
  Push(Key(SDL_KEYUP, SDLK_ESCAPE));
  Push(Key(SDL_KEYDOWN, SDLK_F12));
  // Focus lost and minimised together are one trip to the background.
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  Input::Pump(800, 600);
  EXPECT_TRUE(Input::backReleased());
  EXPECT_TRUE(Input::screenshotPressed());
  EXPECT_TRUE(Input::wentToBackground());

  SDL_Event fg{};
  fg.type = SDL_APP_DIDENTERFOREGROUND;
  Push(fg);
  // Together with the event before it, this is the same return to the foreground, told by two
  // sources.
  Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Input::Pump(800, 600);
  EXPECT_FALSE(Input::backReleased());
  EXPECT_FALSE(Input::wentToBackground());
  EXPECT_TRUE(Input::cameToForeground());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Input::Pump(800, 600);
  EXPECT_FALSE(Input::cameToForeground());
  // A second frame with no new events shows that the request is kept, unlike the one-frame
  // signals.
  Input::Pump(800, 600);
  EXPECT_TRUE(Input::quitRequested()) << "a quit request stays";
}

}  // namespace
