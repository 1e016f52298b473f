#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Storage.h"

namespace {

namespace fs = std::filesystem;
using eng::Storage;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/redoubt-storage-XXXXXX";
    dir_ = mkdtemp(pattern);
    ASSERT_TRUE(Storage::SetDataFolder(dir_.string()));
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Put(const fs::path& rel, const std::string& bytes) { std::ofstream(dir_ / rel) << bytes; }
  std::string Get(const std::string& rel) {
    return Storage::ReadFile(rel, 1 << 20).value_or("<none>");
  }

  fs::path dir_;
};

TEST_F(StorageTest, WriteAtomicReplacesTheFileAndLeavesNoTemporary) {
  Put("save.xml", "old");
  std::string error;
  ASSERT_TRUE(Storage::WriteAtomic("save.xml", "new contents", &error)) << error;
  EXPECT_EQ(Get("save.xml"), "new contents");
  EXPECT_FALSE(Storage::Exists("save.xml.tmp"));
}

TEST_F(StorageTest, WriteAtomicFailureKeepsTheOldFileAndSaysWhy) {
  // The temporary cannot be created: a folder sits where it would go.
  Put("save.xml", "old");
  fs::create_directory(dir_ / "save.xml.tmp");
  std::string error;
  EXPECT_FALSE(Storage::WriteAtomic("save.xml", "new", &error));
  EXPECT_NE(error.find("save.xml.tmp"), std::string::npos) << error;
  EXPECT_EQ(Get("save.xml"), "old");

  // The parent is a regular file (root ignores permission bits, so no read-only folder).
  Put("blocker", "x");
  error.clear();
  EXPECT_FALSE(Storage::WriteAtomic("blocker/save.xml", "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Get("blocker"), "x");
}

TEST_F(StorageTest, ReadFileHonoursTheSizeCap) {
  Put("ten", "0123456789");
  struct Case {
    const char* path;
    size_t cap;
    bool found;
    const char* errorPart;
  } cases[] = {
      {"ten", 10, true, ""},
      {"ten", 9, false, "larger than 9 bytes"},
      {"missing", 10, false, "not found"},
      {".", 10, false, "not a regular file"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto bytes = Storage::ReadFile(c.path, c.cap, &error);
    EXPECT_EQ(bytes.has_value(), c.found) << c.path << " cap " << c.cap;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.path << ": " << error;
  }
}

TEST_F(StorageTest, RenameRemoveExistsAndAbsolutePaths) {
  Put("a", "A");
  EXPECT_TRUE(Storage::Rename("a", "b"));
  EXPECT_FALSE(Storage::Exists("a"));
  EXPECT_EQ(Get((dir_ / "b").string()), "A");  // absolute paths bypass the data folder
  std::string error;
  EXPECT_FALSE(Storage::Rename("a", "c", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Storage::Remove("b"));
  EXPECT_FALSE(Storage::Remove("b"));
  EXPECT_FALSE(Storage::Exists("b"));
}

TEST_F(StorageTest, SetDataFolderCreatesNestedFoldersAndRefusesAFile) {
  EXPECT_TRUE(Storage::SetDataFolder((dir_ / "x/y/").string()));
  EXPECT_EQ(Storage::DataFolder(), (dir_ / "x/y").string());
  EXPECT_EQ(Storage::Resolve("prefs.json"), (dir_ / "x/y/prefs.json").string());
  Put("file", "");
  EXPECT_FALSE(Storage::SetDataFolder((dir_ / "file").string()));
}

}  // namespace
