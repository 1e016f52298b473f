/*
 * Saves a numbered screenshot when the key is pressed, with the counter kept in the preferences so
 * that numbering goes on after a restart.
 */
#include "ui/TheTool.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/input/Input.h"

std::string TheTool::ScreenshotFolder() {
  std::string folder = eng::Settings::GetString("/tool/screenshotFolder");
  return folder.empty() ? eng::Storage::DataFolder() : folder;
}

void TheTool::Start() {
  iIndex = eng::Preferences::GetInt("index", 0);
  gameObject().engine().DontDestroyOnLoad(&gameObject());
}

void TheTool::Update() {
  // Without a connected Capture the key does nothing and no number is used up.
  if (!eng::Input::screenshotPressed() || !Capture) return;
  std::string folder = ScreenshotFolder();
  // An empty folder stays empty, giving a relative path rather than one at the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  Capture(folder + "sreenshot_" + std::to_string(iIndex) + ".png");
  ++iIndex;
  eng::Preferences::SetInt("index", iIndex);
  eng::Preferences::Save();
  eng::Log::Info("SCREENSHOTTT");
}
