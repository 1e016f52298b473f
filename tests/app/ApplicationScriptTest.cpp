#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Application.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's IHDR chunk, or 0,0 when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in || !std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
    return {0, 0};
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

class ApplicationScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("redoubt-app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int RunScript(const std::string& script, std::string size = "") {
    std::ofstream(dir / "script.jsonl") << script;
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(),
                                     "--seed", "5", "--script", (dir / "script.jsonl").string()};
    if (!size.empty()) {
      args.push_back("--size");
      args.push_back(size);
    }
    std::string error;
    auto options = CommandLine::Parse(args, error);
    EXPECT_TRUE(options) << error;
    Application app(*options);
    testing::internal::CaptureStdout();
    int status = app.Run();
    out = testing::internal::GetCapturedStdout();
    return status;
  }

  fs::path dir;
  std::string out;
};

TEST_F(ApplicationScript, WaitsListsTakesAScreenshotAndPrintsState) {
  std::string shot = (dir / "shot.png").string();
  ASSERT_EQ(RunScript("{\"wait\": 0.5}\n{\"list\": true}\n{\"screenshot\": \"" + shot +
                          "\"}\n{\"state\": true}\n",
                      "1280x720"),
            0);
  EXPECT_EQ(PngSize(shot), (std::pair<int, int>{1280, 720}));
  std::istringstream lines(out);
  std::string list, state;
  std::getline(lines, list);
  std::getline(lines, state);
  auto l = nlohmann::json::parse(list);
  ASSERT_TRUE(l["list"].is_array());
  auto s = nlohmann::json::parse(state);
  EXPECT_EQ(s["scene"], "MainMenu");
  EXPECT_EQ(s["frame"], 30);
  EXPECT_TRUE(fs::exists(dir / "data" / "PlayerData.xml")) << "the first start writes a save";
}

TEST_F(ApplicationScript, ClickOnNothingStopsWithStatusTwo) {
  EXPECT_EQ(RunScript("{\"click\": \"Canvas/NoSuchButton\"}\n{\"state\": true}\n"), 2);
  EXPECT_EQ(out, "") << "nothing after the failing line runs";
}

}  // namespace
