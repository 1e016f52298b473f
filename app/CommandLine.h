#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The parsed command line of the redoubt executable.
struct CommandLine {
  bool headless = false;
  bool checkContent = false;
  bool help = false;
  std::string dataDir;
  std::string settingsFile;
  std::string scriptFile;
  std::string contentDir;
  std::optional<uint64_t> seed;
  int width = 0, height = 0;  // --size WxH; 0: the default for the mode
  bool gpuRenderer = false;   // --renderer gpu: SDL's accelerated renderer in a window
  // No audio device, not even SDL's dummy one (the simulator: nobody listens, and the
  // device's mixing thread costs time while it runs and when it is joined at the close).
  bool silent = false;

  // "sim" subcommand
  bool sim = false;
  int simLevel = 1;
  std::string simMode = "easy";
  std::string simBot = "greedy";
  bool simJson = false;
  std::string simScreenshot;  // where to save pictures of the battle and its result

  // "balance" subcommand
  bool balance = false;
  std::vector<int> balanceLevels;  // empty: every level
  std::vector<std::string> balanceModes{"easy", "normal", "hard"};
  std::vector<std::string> balanceBots{"none", "greedy", "smart"};
  int balanceSeeds = 10;
  int balanceJobs = 0;  // 0: one per core
  std::string balanceOut = ".";
  bool balanceCheck = false;  // fail on a level lost by every bot in easy or won by none

  // Returns nullopt and sets error for a bad command line.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string* error);
  static const char* Usage();
};
