#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

struct CommandLine;

// The balance report: simulated battles over levels, modes, bots and seeds, each in its
// own process (`redoubt sim`) on as many cores as asked, summed up per level, mode and
// bot as Markdown and JSON tables and a chart of win rate and stars over the campaign.
class Balance {
 public:
  // One level, mode and bot over every seed.
  struct Row {
    int level = 0;
    std::string mode, bot;
    int seeds = 0, wins = 0, timeouts = 0;
    double stars = 0;       // mean over the seeds, 0 for a loss
    double heartsKept = 0;  // mean share of the starting hearts left at the end
    double waves = 0;       // mean waves reached
    int totalWaves = 0;
    double minutes = 0;                     // mean game minutes
    double goldLeft = 0;                    // mean
    double busy = 0;                        // mean share of the time with enemies on the map
    std::map<std::string, int> towerKinds;  // towers built over every seed, by kind

    nlohmann::json Json() const;
  };

  // Sums up `redoubt sim --json` results (each with level, mode, bot) into rows, in the
  // order of level, then mode, then bot as first met.
  static std::vector<Row> Summarise(const std::vector<nlohmann::json>& results);
  static std::string Markdown(const std::vector<Row>& rows, const std::string& command);
  static std::string Chart(const std::vector<Row>& rows);
  // What --check refuses: a level no bot wins in easy, or one that `none` wins.
  static std::vector<std::string> Faults(const std::vector<Row>& rows);

  // `redoubt balance`: runs, writes balance.md, balance.json and balance.svg to the out
  // folder and returns the exit status.
  static int Main(const CommandLine& command, std::ostream& out, std::ostream& err);
};
