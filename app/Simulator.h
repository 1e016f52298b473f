#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

class Application;
struct CommandLine;

// Plays one battle headless as fast as the machine allows: the real battle scene on a
// level's template, a throwaway profile in a temporary data folder, and a bot that acts
// only through taps and clicks.
class Simulator {
 public:
  struct Options {
    int level = 1;              // from 1
    std::string mode = "easy";  // easy, normal or hard
    std::string bot = "greedy";
    uint64_t seed = 1;
    std::string contentDir;           // empty: the default content folder
    double maxGameSeconds = 30 * 60;  // then the run stops as a timeout
    // Non-empty: the battle halfway through its waves (or as it ended, if sooner) goes to
    // FILE-battle.png and the result pop-up, once revealed, to FILE (absolute or relative
    // to the working folder).
    std::string screenshot;
    int width = 0, height = 0;  // of the pictures; 0: the headless default
  };

  struct Result {
    std::string outcome;  // victory, gameover or timeout
    int level = 0;
    std::string mode, bot;
    uint64_t seed = 0;
    int stars = 0;  // from 1 to 3 on a victory, else 0
    int hearts = 0, startHearts = 0;
    int wave = 0, waves = 0;  // waves launched, of the level's total
    int killed = 0, leaked = 0;
    int towersBuilt = 0;
    std::map<std::string, int> towerKinds;  // towers built, by kind
    int goldSpent = 0;
    int goldLeft = 0;
    int powerUpsUsed = 0;
    int64_t frames = 0;  // of the battle scene
    double gameSeconds = 0;
    double busyShare = 0;    // share of the game time with an enemy on the map
    double wallSeconds = 0;  // the only field that differs between equal runs

    nlohmann::json Json() const;
    std::string Summary() const;
  };

  // From the start scene, opens the level in the mode the way the level screen does and
  // runs frames until the battle has started; false with the reason otherwise.
  static bool OpenBattle(Application& app, int level, const std::string& mode, std::string* error);
  // Plays the battle; nullopt with the reason when it cannot be set up.
  static std::optional<Result> Run(const Options& options, std::string* error);
  // Lets a bot play the battle now running in app until it is won or lost (the result
  // pop-up is left to the caller); false with the reason otherwise.
  static bool PlayRunningBattle(Application& app, const std::string& botName, std::string* error);
  // `redoubt sim`: plays, prints the result and returns the exit status.
  static int Main(const CommandLine& command, std::ostream& out, std::ostream& err);
};
