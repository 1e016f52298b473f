#pragma once
#include <string>
#include <string_view>

namespace eng {

// Services of the device the game runs on. Opening URLs is recorded, not performed, until
// the app allows launching (a windowed run), so tests and headless runs never start a
// browser or mail program.
class Device {
 public:
  static void Vibrate(int ms);  // no motor on desktop: logged and counted
  static int vibrationCount();

  static void KeepScreenAwake(bool awake);
  static bool screenKeptAwake();

  // True unless the settings say "/device/offline": true (tests and offline runs).
  static bool InternetReachable();

  // Only http:, https: and mailto: URLs; false for anything else. Launches through SDL (no
  // shell) when launching is allowed; always records the URL it accepted.
  static bool OpenURL(std::string_view url);
  static void AllowLaunch(bool allow);
  static const std::string& lastOpenedURL();

  static std::string VersionString();

  static void Reset();  // everything back to start, launching off (tests)
};

}  // namespace eng
