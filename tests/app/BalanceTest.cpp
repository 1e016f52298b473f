/*
 * Checks how the balance command line is parsed and how battle results turn into a report, without
 * playing a battle. The second test feeds hand-made JSON results to Summarise and hands its rows
 * on to Faults, Markdown and Chart, so the numbers expected at each later step follow from the
 * same five battles.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Balance.h"
#include "app/CommandLine.h"

namespace {

using json = nlohmann::json;

// Builds one result with the fields that don't vary held constant, so averages are easy to work
// out: hearts count out of 15, and 300 seconds come to 5 minutes.
json Battle(int level, const char* mode, const char* bot, const char* outcome, int stars,
            int hearts, json kinds = json::object()) {
  return {{"level", level},     {"mode", mode},       {"bot", bot},        {"outcome", outcome},
          {"stars", stars},     {"hearts", hearts},   {"startHearts", 15}, {"wave", 15},
          {"waves", 15},        {"gameSeconds", 300}, {"goldLeft", 40},    {"busyShare", 0.5},
          {"towerKinds", kinds}};
}

TEST(Balance, LevelListsAndNamesOnTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    std::vector<int> levels;  // empty: refused
  };
  const Case cases[] = {
      {{"--levels", "3"}, {3}},
      {{"--levels", "1-4"}, {1, 2, 3, 4}},
      {{"--levels", "12,1-2,2"}, {1, 2, 12}},
      {{"--levels", "0-3"}, {}},
      {{"--levels", "5-2"}, {}},
      {{"--levels", "1,,2"}, {}},
      {{"--modes", "easy,medium"}, {}},
      {{"--bots", "greedy,"}, {}},
      {{"--seeds", "0"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"balance"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::string error;
    auto command = CommandLine::Parse(args, &error);
    // An empty list means refusal for --levels; the other options leave it empty too, so they are
    // told apart by name and must also be named in the error.
    if (c.levels.empty() && c.args[0] == "--levels") {
      EXPECT_FALSE(command);
    } else if (c.args[0] == "--levels") {
      ASSERT_TRUE(command) << error;
      EXPECT_EQ(command->balanceLevels, c.levels);
    } else {
      EXPECT_FALSE(command);
      EXPECT_NE(error.find(c.args[0]), std::string::npos) << error;
    }
  }
  std::string error;
  auto defaults = CommandLine::Parse({"balance"}, &error);
  ASSERT_TRUE(defaults);
  EXPECT_TRUE(defaults->balanceLevels.empty());  // every level
  EXPECT_EQ(defaults->balanceSeeds, 10);
  EXPECT_EQ(defaults->balanceBots, (std::vector<std::string>{"none", "greedy", "smart"}));
}

TEST(Balance, RowsSumUpTheSeedsAndTheCheckNamesWhatIsWrong) {
  // Out of order on purpose, to show that the rows get sorted. The two easy greedy battles on
  // level 1 share a row: stars (3 + 0) / 2 = 1.5, hearts kept (15/15 + 0/15) / 2 = 0.5.
  const std::vector<json> results = {
      Battle(2, "easy", "greedy", "gameover", 0, 0),
      Battle(1, "easy", "greedy", "victory", 3, 15, {{"soldier", 3}}),
      Battle(1, "easy", "greedy", "gameover", 0, 0, {{"soldier", 2}, {"cannon", 1}}),
      Battle(1, "easy", "none", "victory", 1, 3),
      Battle(1, "hard", "greedy", "timeout", 0, 6),
  };
  const auto rows = Balance::Summarise(results);
  ASSERT_EQ(rows.size(), 4u);
  const Balance::Row& r = rows[0];  // level 1 first, easy before hard
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.mode, "easy");
  EXPECT_EQ(r.bot, "greedy");
  EXPECT_EQ(r.seeds, 2);
  EXPECT_EQ(r.wins, 1);
  EXPECT_DOUBLE_EQ(r.stars, 1.5);
  EXPECT_DOUBLE_EQ(r.heartsKept, 0.5);
  EXPECT_DOUBLE_EQ(r.minutes, 5);
  EXPECT_EQ(r.towerKinds, (std::map<std::string, int>{{"cannon", 1}, {"soldier", 5}}));
  EXPECT_EQ(rows[2].mode, "hard");
  EXPECT_EQ(rows[2].timeouts, 1);
  EXPECT_EQ(rows[3].level, 2);

  const auto faults = Balance::Faults(rows);
  // The hard row has no win either, yet adds no fault.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "level 1 easy: won by none in 1 of 1 seeds");
  EXPECT_EQ(faults[1], "level 2 easy: no bot wins it");

  const std::string md = Balance::Markdown(rows, "redoubt balance --seeds 2");
  // Tower kinds go by count, not by the map's alphabetical order, so soldier precedes cannon.
  EXPECT_NE(md.find("| 1 | 1/2 | 1.5 | 50 % | 15.0/15 | 5.0 | 40 | 50 % | soldier 5, cannon 1 |"),
            std::string::npos)
      << md;
  EXPECT_NE(md.find("(1 timeouts)"), std::string::npos);
  const std::string svg = Balance::Chart(rows);
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
