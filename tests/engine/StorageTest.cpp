#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
  std::filesystem::create_directory(dir_ / "folder");
  EXPECT_TRUE(Storage::IsFile("a"));
  EXPECT_TRUE(Storage::Exists("folder"));
  EXPECT_FALSE(Storage::IsFile("folder"));
  EXPECT_FALSE(Storage::IsFile("none"));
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

// A relative folder is made absolute once, so paths built from DataFolder() and handed
// back to the file operations do not get the folder twice.
TEST_F(StorageTest, RelativeDataFolderResolvesOnce) {
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  const bool set = Storage::SetDataFolder("d1");
  fs::current_path(cwd);
  ASSERT_TRUE(set);
  EXPECT_EQ(Storage::DataFolder(), (dir_ / "d1").string());
  const std::string built = Storage::DataFolder() + "/PlayerData.xml";
  std::string error;
  ASSERT_TRUE(Storage::WriteAtomic(built, "saved", &error)) << error;
  EXPECT_EQ(Get("PlayerData.xml"), "saved");
  EXPECT_TRUE(fs::is_regular_file(dir_ / "d1/PlayerData.xml"));
}

// A FIFO at a path never blocks: a blocking open would wait for a writer or a reader
// forever.
TEST_F(StorageTest, FifoAtAPathIsRefusedWithoutBlocking) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build's file systems have no FIFOs";
#endif
  ASSERT_EQ(::mkfifo((dir_ / "save.xml").c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(Storage::ReadFile("save.xml", 1 << 20, &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

  // A FIFO under the temporary's name fails that save and is cleared for the next one.
  ASSERT_EQ(::mkfifo((dir_ / "other.xml.tmp").c_str(), 0644), 0);
  error.clear();
  EXPECT_FALSE(Storage::WriteAtomic("other.xml", "new", &error));
  EXPECT_NE(error.find("other.xml.tmp"), std::string::npos) << error;
  EXPECT_TRUE(Storage::WriteAtomic("other.xml", "new", &error)) << error;
  EXPECT_EQ(Get("other.xml"), "new");
}

}  // namespace
