#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/TheEncryptionManager.h"
#include "engine/Preferences.h"
#include "engine/Storage.h"

namespace savetest {

// The key of every save-file test: 21 characters, of which the first 16 key the cipher.
inline const std::string kKey = "testkeyforsaves123456";
inline const std::string kKeyHex = "746573746b6579666f72736176657331";

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Output of a shell command, or nullopt when it cannot run or exits non-zero.
inline std::optional<std::string> RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

// A fresh data folder and an empty preference store for each test.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    eng::Preferences::DeleteAll();
  }
  void TearDown() override {
    eng::Preferences::DeleteAll();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path Main() const { return dir_ / "PlayerData.xml"; }
  std::filesystem::path Backup() const { return dir_ / "PlayerData.xml.bak"; }
  // Files moved aside as unusable, by name.
  std::vector<std::filesystem::path> Aside() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path dir_;
  TheEncryptionManager cipher_{kKey};
};

}  // namespace savetest
