/*
 * Makes a temp folder whose name joins the process id and a per-process counter, so that folders
 * do not collide, and deletes it on destruction.
 */
#include "bench/support/TempFolder.h"

#include <unistd.h>

#include <fstream>

namespace bench {

TempFolder::TempFolder(const std::string& tag) {
  static int counter = 0;
  path_ =
      std::filesystem::temp_directory_path() /
      ("redoubt-bench-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error_code, remove_all does not throw on a filesystem error.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace bench
