/*
 * Collects real and scripted input into one shared state that the getters read for the rest of the
 * frame. Pump calls NewFrame, which clears the last frame's edges and replays the injected input,
 * then feeds the pending SDL events to Handle. Both sources go through Press, Release and
 * Background, so they obey the same rules about repeated or unmatched events. The state has no
 * lock, so calls must not overlap between threads.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace eng {
namespace {

// NewFrame clears down, up, back, screenshot, background, foreground and wheel. The others last
// across frames: held, position, finger, inBackground and quit.
struct State {
  bool down = false, up = false, held = false;
  Vec2 position;
  bool back = false, screenshot = false;
  bool background = false, foreground = false;
  bool inBackground = false;
  bool quit = false;
  float wheel = 0;                     // lines this frame, up positive
  std::optional<SDL_FingerID> finger;  // the finger that is the primary pointer
  std::optional<Vec2> deferredUp;      // second half of a scripted tap
  // One injected action. The position matters to the pointer and wheel kinds, and lines to the
  // wheel alone.
  struct Scripted {
    enum Kind { down, move, up, tap, wheel, back, screenshot, background, foreground, quit } kind;
    Vec2 position;
    float lines = 0;
  };
  std::vector<Scripted> scripted;  // injected since the last NewFrame
};

State& S() {
  static State s;
  return s;
}

// A press while the pointer is already held is dropped, so a mouse button and a finger together
// give one down edge.
void Press(Vec2 p) {
  State& s = S();
  if (s.held) return;
  s.down = s.held = true;
  s.position = p;
}

// A release without a press before it is dropped. Press and release within one frame leave down
// and up both set and held false, so a quick click still shows.
void Release(Vec2 p) {
  State& s = S();
  if (!s.held) return;
  s.up = true;
  s.held = false;
  s.position = p;
}

void Background(bool entering) {
  State& s = S();
  if (s.inBackground == entering) return;  // focus lost + minimised is one transition
  s.inBackground = entering;
  (entering ? s.background : s.foreground) = true;
}

// Mouse events are in window coordinates; the frame is stretched over the whole window,
// which may have been resized.
Vec2 MouseToOutput(Uint32 windowId, int x, int y, int w, int h) {
  int ww = 0, wh = 0;
  if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &ww, &wh);
  // An unknown or zero-sized window leaves the point unscaled and avoids a division by zero.
  if (ww <= 0 || wh <= 0) return {float(x), float(y)};
  // In a window 800 wide showing a 1600 wide output, x = 400 becomes 400 * 1600 / 800 = 800.
  return {float(x) * w / ww, float(y) * h / wh};
}

void Handle(const SDL_Event& e, int w, int h) {
  State& s = S();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches. They are skipped because the finger events
      // below already report the same touch.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Press(MouseToOutput(e.button.windowID, e.button.x, e.button.y, w, h));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Release(MouseToOutput(e.button.windowID, e.button.x, e.button.y, w, h));
      break;
    case SDL_MOUSEMOTION:
      // While a finger is the primary pointer, the mouse can't pull the position away from it.
      if (e.motion.which != SDL_TOUCH_MOUSEID && !s.finger)
        s.position = MouseToOutput(e.motion.windowID, e.motion.x, e.motion.y, w, h);
      break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports the opposite sign, so it is negated; several wheel events in one
      // frame add up.
      s.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
      break;
    case SDL_FINGERDOWN:
      // A finger becomes the primary pointer only when nothing is held; further fingers are
      // ignored until it lifts.
      if (!s.held) {
        s.finger = e.tfinger.fingerId;
        Press({e.tfinger.x * w, e.tfinger.y * h});
      }
      break;
    case SDL_FINGERMOTION:
      // An empty optional equals no finger id, so motion of other fingers changes nothing.
      if (s.finger == e.tfinger.fingerId) s.position = {e.tfinger.x * w, e.tfinger.y * h};
      break;
    case SDL_FINGERUP:
      if (s.finger == e.tfinger.fingerId) {
        s.finger.reset();
        Release({e.tfinger.x * w, e.tfinger.y * h});
      }
      break;
    case SDL_KEYUP:
      // Acting on the key's release gives one back per press, however long the key is held.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) s.back = true;
      break;
    case SDL_KEYDOWN:
      // Key repeat is filtered out, so holding F12 takes one screenshot.
      if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) s.screenshot = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Background(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Background(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          Background(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          Background(false);
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
      s.quit = true;
      break;
    default:
      break;
  }
}

}  // namespace

bool Input::pointerDown() {
  return S().down;
}
bool Input::pointerUp() {
  return S().up;
}
bool Input::pointerHeld() {
  return S().held;
}
Vec2 Input::pointerPosition() {
  return S().position;
}
float Input::wheel() {
  return S().wheel;
}
bool Input::backReleased() {
  return S().back;
}
bool Input::screenshotPressed() {
  return S().screenshot;
}
bool Input::wentToBackground() {
  return S().background;
}
bool Input::cameToForeground() {
  return S().foreground;
}
bool Input::quitRequested() {
  return S().quit;
}

void Input::NewFrame() {
  State& s = S();
  s.down = s.up = s.back = s.screenshot = s.background = s.foreground = false;
  s.wheel = 0;
  // The second half of last frame's tap comes before new scripted input. Otherwise a tap queued
  // for this frame would find the pointer still held and its Press would be dropped.
  if (s.deferredUp) {
    Release(*s.deferredUp);
    s.deferredUp.reset();
  }
  std::vector<State::Scripted> now;
  // Swapping empties the queue, so whatever is injected later waits for the next NewFrame.
  now.swap(s.scripted);
  for (const auto& [kind, p, lines] : now) {
    switch (kind) {
      case State::Scripted::down:
        Press(p);
        break;
      case State::Scripted::move:
        s.position = p;
        break;
      case State::Scripted::up:
        Release(p);
        break;
      case State::Scripted::tap:
        Press(p);
        // Two taps injected for the same frame merge into one: the second Press is ignored and
        // only the release point is replaced.
        s.deferredUp = p;
        break;
      case State::Scripted::wheel:
        s.position = p;
        s.wheel += lines;
        break;
      case State::Scripted::back:
        s.back = true;
        break;
      case State::Scripted::screenshot:
        s.screenshot = true;
        break;
      case State::Scripted::background:
        Background(true);
        break;
      case State::Scripted::foreground:
        Background(false);
        break;
      case State::Scripted::quit:
        s.quit = true;
        break;
    }
  }
}

void Input::Pump(int outputWidth, int outputHeight) {
  // Must come before polling: it clears the edges that Handle then sets for this frame.
  NewFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, outputWidth, outputHeight);
}

void Input::InjectPointerDown(Vec2 position) {
  S().scripted.push_back({State::Scripted::down, position});
}
void Input::InjectPointerMove(Vec2 position) {
  S().scripted.push_back({State::Scripted::move, position});
}
void Input::InjectPointerUp(Vec2 position) {
  S().scripted.push_back({State::Scripted::up, position});
}
void Input::InjectTap(Vec2 position) {
  S().scripted.push_back({State::Scripted::tap, position});
}
void Input::InjectWheel(Vec2 position, float lines) {
  S().scripted.push_back({State::Scripted::wheel, position, lines});
}
void Input::InjectBack() {
  S().scripted.push_back({State::Scripted::back, {}});
}
void Input::InjectScreenshot() {
  S().scripted.push_back({State::Scripted::screenshot, {}});
}
void Input::InjectBackground() {
  S().scripted.push_back({State::Scripted::background, {}});
}
void Input::InjectForeground() {
  S().scripted.push_back({State::Scripted::foreground, {}});
}
void Input::InjectQuit() {
  S().scripted.push_back({State::Scripted::quit, {}});
}

void Input::Reset() {
  // Also drops queued scripted input, a pending tap release and a quit request, which NewFrame
  // leaves set.
  S() = State{};
}

}  // namespace eng
