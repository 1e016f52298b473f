/*
 * Checks the desktop side of Device: which links it agrees to open, how it reports the network,
 * and what it records of vibration and screen requests. The state is shared by the process, so the
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "engine/Settings.h"
#include "engine/platform/Device.h"

namespace {

using eng::Device;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override {
    Device::Reset();
    // Settings are global too, so the offline flag set by one test would otherwise reach the next.
    eng::Settings::Set(nlohmann::json::object());
  }
};

TEST_F(DeviceTest, OpenURLAcceptsOnlyWebAndMailLinks) {
  struct Case {
    const char* url;
    bool accepted;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto: help@example.org?subject=[Redoubt - Ver: 1] Bug Report&body=Hi", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"xdg-open http://example.org", false},
      {"http:", false},
      {"", false},
  };
  // The reset clears the last opened link, so a refused row must leave it empty rather than show
  // the link of an earlier row. The upper-case row shows that the scheme is matched without regard
  // to case, and http: alone is refused because nothing follows it.
  for (const Case& c : cases) {
    Device::Reset();
    EXPECT_EQ(Device::OpenURL(c.url), c.accepted) << c.url;
    EXPECT_EQ(Device::lastOpenedURL(), c.accepted ? c.url : "") << c.url;
  }
}

TEST_F(DeviceTest, ReachabilityFollowsTheOfflineSetting) {
  EXPECT_TRUE(Device::InternetReachable());
  eng::Settings::Set({{"device", {{"offline", true}}}});
  EXPECT_FALSE(Device::InternetReachable());
}

TEST_F(DeviceTest, DesktopServicesRecordWhatTheyWereAsked) {
  Device::Vibrate(40);
  Device::Vibrate(40);
  EXPECT_EQ(Device::vibrationCount(), 2);
  Device::KeepScreenAwake(true);
  EXPECT_TRUE(Device::screenKeptAwake());
  Device::KeepScreenAwake(false);
  EXPECT_FALSE(Device::screenKeptAwake());
  EXPECT_EQ(Device::VersionString(), REDOUBT_VERSION);
  EXPECT_FALSE(Device::VersionString().empty());
}

}  // namespace
