#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Every test runs without a display or a sound card: SDL's dummy drivers stand in, so
// rendering and the mixer still run for real. Each test process gets a temp folder of its
// own, so tests that name fixed folders under it never meet another run of themselves
// (a second build tree, the other preset) on the same machine.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string pattern = (std::filesystem::temp_directory_path() / "redoubt-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 2;
  setenv("TMPDIR", pattern.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  return result;
}
