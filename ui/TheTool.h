#pragma once
#include <functional>
#include <string>

#include "core/MySingleton.h"

// Developer aid: the screenshot key writes numbered screenshots into a folder of the
// developer's choice ("/tool/screenshotFolder" in the settings, else the data folder).
class TheTool : public MySingleton<TheTool> {
 public:
  // Writes the current frame as a PNG; the app, which owns the renderer, connects it.
  static inline std::function<bool(const std::string& path)> Capture;

  int iIndex = 1000;

  static std::string ScreenshotFolder();

 protected:
  void Start() override;
  void Update() override;
};
