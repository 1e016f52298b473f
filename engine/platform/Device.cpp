/*
 * Keeps the device services' requests in one shared state, so callers can read back what was asked
 * for. Only the screen saver and URL launching reach SDL; vibration is just counted and logged.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace eng {

namespace {

struct State {
  int vibrations = 0;
  bool awake = false;
  bool allowLaunch = false;
  std::string lastURL;
};

State& S() {
  static State state;
  return state;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
  return url.size() > scheme.size() &&
         std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
           // Only the URL's letters are lowered, so the scheme must be passed in lower case. The
           // cast keeps tolower's argument in its valid range.
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

void Device::Vibrate(int ms) {
  ++S().vibrations;
  Log::Info("vibrate " + std::to_string(ms) + " ms");
}

int Device::vibrationCount() {
  return S().vibrations;
}

void Device::KeepScreenAwake(bool awake) {
  S().awake = awake;
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool Device::screenKeptAwake() {
  return S().awake;
}

bool Device::InternetReachable() {
  return !Settings::GetBool("/device/offline", false);
}

bool Device::OpenURL(std::string_view url) {
  if (!HasScheme(url, "http://") && !HasScheme(url, "https://") && !HasScheme(url, "mailto:")) {
    Log::Warning("open url refused: " + std::string(url));
    return false;
  }
  // Stored before the launch, so a URL that SDL fails to open is recorded too.
  S().lastURL = std::string(url);
  if (!S().allowLaunch) {
    Log::Info("open url (not launched): " + S().lastURL);
    // True here means accepted, not opened.
    return true;
  }
  if (SDL_OpenURL(S().lastURL.c_str()) != 0) {
    Log::Warning("open url failed: " + std::string(SDL_GetError()));
    return false;
  }
  return true;
}

void Device::AllowLaunch(bool allow) {
  S().allowLaunch = allow;
}

const std::string& Device::lastOpenedURL() {
  return S().lastURL;
}

std::string Device::VersionString() {
  return REDOUBT_VERSION;
}

void Device::Reset() {
  S() = State{};
}

}  // namespace eng
