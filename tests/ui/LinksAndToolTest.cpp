/*
 * Runs the UI together with real stored data: the bug report mail, the badge shown while saving,
 * and the screenshot key. The fixture clears the data folder and preferences before it builds the
 * UI, and the tests then add a data manager or tool to the running engine. Results are read from
 * what the device, the pop-ups and the preferences recorded, usually after frames have been
 * stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/TheDataManager.h"
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/platform/Device.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/TheTool.h"

namespace {

using namespace uitest;

// A fresh data folder and preference store around the UI fixture.
class UiWithData : public UiTest {
 protected:
  // The folder carries the test's name and is wiped first, in case an aborted run left files.
  // Storage, preferences and device are reset before the base SetUp so that the UI starts from
  // empty data.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt-ui-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    eng::Preferences::DeleteAll();
    eng::Device::Reset();
    UiTest::SetUp();
  }
  // Settings and preferences are shared by the whole process, so values left here would leak into
  // the next test. The UI goes down before its data is removed.
  void TearDown() override {
    UiTest::TearDown();
    eng::Settings::Set(nlohmann::json::object());
    eng::Preferences::DeleteAll();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(UiWithData, BugReportMailGoesToTheSupportAddressOfThePlatformRecord) {
  TheDataManager::Config config;
  config.saveKey = "testkeyforsaves123456";
  config.timeServiceUrl = "http://127.0.0.1:9/api/ip";
  auto* data = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
  InfoGame info;
  info.ePlatform = TheEnumManager::PLATFORM::google_play;
  info.strEmailReport = "support@example.org";
  data->INFO_GAME_MANAGER.MAIN_LIST().push_back(info);
  // Init runs after the record is in the list, so that it has the platform record to work with.
  data->INFO_GAME_MANAGER.Init();

  ui_->SentEmail();
  EXPECT_EQ(eng::Device::lastOpenedURL(),
            "mailto: support@example.org?subject=[Redoubt - Ver: " + eng::Device::VersionString() +
                "] Bug Report&body=Hi Orvane,       [Your content...]");
}

TEST_F(UiWithData, SavingShowsTheSavingBadgeThroughTheDataManagersHooks) {
  TheDataManager::Config config;
  config.saveKey = "testkeyforsaves123456";
  config.timeServiceUrl = "http://127.0.0.1:9/api/ip";
  auto* data = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
  Frames();
  data->SaveHard();
  EXPECT_TRUE(Active(POP_UP::saving));
  // The badge must be up right after the save call and go away by itself; 120 frames is the
  // longest wait allowed.
  ASSERT_TRUE(FramesUntil([&] { return !Active(POP_UP::saving); }, 120));
}

TEST_F(UiWithData, ScreenshotKeyWritesNumberedFilesIntoTheSettingsFolder) {
  eng::Settings::Set({{"tool", {{"screenshotFolder", "/shots"}}}});
  // The stored number is where numbering resumes. The tool still holds its default of 1000 until
  // its first frame, when it takes over the 7.
  eng::Preferences::SetInt("index", 7);
  std::vector<std::string> written;
  TheTool::Capture = [&written](const std::string& path) {
    written.push_back(path);
    return true;
  };
  auto* tool = engine_->CreateObject("TheTool")->AddComponent<TheTool>();
  EXPECT_EQ(tool->iIndex, 1000);
  Frames();
  EXPECT_EQ(tool->iIndex, 7);
  EXPECT_TRUE(tool->gameObject().persistent());
  eng::Input::InjectScreenshot();
  Frames();
  eng::Input::InjectScreenshot();
  Frames();
  EXPECT_EQ(written, (Strings{"/shots/sreenshot_7.png", "/shots/sreenshot_8.png"}));
  // The stored value is the next free number: 7 and 8 were used, so 9 is kept for the next
  // session.
  EXPECT_EQ(eng::Preferences::GetInt("index"), 9);
  // The hook is static and holds a reference to the local list, so it must be cleared before the
  // test returns.
  TheTool::Capture = nullptr;

  // With no folder configured, screenshots fall back to the data folder.
  eng::Settings::Set(nlohmann::json::object());
  EXPECT_EQ(TheTool::ScreenshotFolder(), eng::Storage::DataFolder());
}

}  // namespace
