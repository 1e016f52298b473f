/*
 * Plays whole battles through Simulator::Run and checks the figures it returns: outcome, hearts,
 * stars, gold and towers. Most tests fill Simulator::Options, directly or through Play, and read
 * the Result; the last one goes through CommandLine::Parse and Simulator::Main to check the
 * printed JSON and the exit codes. Comparisons between runs rely on the seed fixing the battle,
 * with the wall clock time left out.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Simulator.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot return from a function that has a value to give
// back; a failed run is recorded and yields an empty Result.
Simulator::Result Play(int level, const std::string& mode, const std::string& bot, uint64_t seed) {
  Simulator::Options o;
  o.level = level;
  o.mode = mode;
  o.bot = bot;
  o.seed = seed;
  std::string error;
  auto r = Simulator::Run(o, &error);
  EXPECT_TRUE(r) << error;
  return r ? *r : Simulator::Result{};
}

// The time a run really took differs from one run to the next even when the battle is the same, so
// it is removed before comparing.
nlohmann::json WithoutWallTime(const Simulator::Result& r) {
  nlohmann::json j = r.Json();
  j.erase("wallSeconds");
  return j;
}

TEST(Simulator, TheSameSeedPlaysTheSameBattle) {
  const auto a = Play(1, "easy", "greedy", 3);
  const auto b = Play(1, "easy", "greedy", 3);
  EXPECT_EQ(WithoutWallTime(a), WithoutWallTime(b));
  EXPECT_GT(a.towersBuilt, 0);  // the bot did play, through the panels
}

TEST(Simulator, ABotThatBuildsNothingLosesTheFirstLevel) {
  const auto r = Play(1, "easy", "none", 1);
  EXPECT_EQ(r.outcome, "gameover");
  EXPECT_EQ(r.hearts, 0);
  EXPECT_EQ(r.stars, 0);
  EXPECT_EQ(r.towersBuilt, 0);
  EXPECT_EQ(r.goldSpent, 0);
  EXPECT_GT(r.leaked, 0);
  EXPECT_GE(r.wave, 1);  // it called the first wave, or nothing would ever come
}

TEST(Simulator, TheGreedyBotWinsTheFirstLevelOnEasy) {
  for (uint64_t seed : {1, 2, 3}) {  // seed 1 is what the command uses by default
    SCOPED_TRACE(seed);
    const auto r = Play(1, "easy", "greedy", seed);
    ASSERT_EQ(r.outcome, "victory");
    EXPECT_EQ(r.wave, r.waves);
    EXPECT_GT(r.hearts, 0);
    EXPECT_LE(r.hearts, r.startHearts);
    EXPECT_GE(r.stars, 1);
    EXPECT_LE(r.stars, 3);
    EXPECT_GT(r.goldSpent, 0);
    EXPECT_GT(r.killed, 0);
  }
}

TEST(Simulator, ScreenshotsShowTheBattleAndItsResultWithoutChangingIt) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
  // real folder name only after the call.
  std::string pattern = (fs::temp_directory_path() / "redoubt-sim-shots-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data())) << pattern;
  const fs::path dir = pattern;
  Simulator::Options o;
  o.bot = "none";
  o.screenshot = (dir / "end.png").string();
  std::string error;
  auto shot = Simulator::Run(o, &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_GT(fs::file_size(dir / "end.png"), 0u);
  // A single path gives two pictures: the second takes the name of the first with -battle before
  // the extension.
  EXPECT_GT(fs::file_size(dir / "end-battle.png"), 0u);
  // The options above set no level, mode or seed, so this also holds their defaults to level 1,
  // easy and seed 1.
  EXPECT_EQ(WithoutWallTime(*shot), WithoutWallTime(Play(1, "easy", "none", 1)));
  fs::remove_all(dir);
}

TEST(Simulator, AShortLimitEndsTheRunAsATimeout) {
  Simulator::Options o;
  o.bot = "none";
  o.maxGameSeconds = 5;  // the first wave has not reached the exit yet
  std::string error;
  auto r = Simulator::Run(o, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->outcome, "timeout");
  EXPECT_EQ(r->hearts, r->startHearts);
}

TEST(Simulator, RefusesWhatItCannotPlay) {
  // Each case has one thing wrong, so the error can come only from the bot or only from the level.
  struct Case {
    int level;
    std::string bot, error;
  } cases[] = {{1, "nobody", "unknown bot \"nobody\""}, {999, "none", "there is no level 999"}};
  for (const Case& c : cases) {
    Simulator::Options o;
    o.level = c.level;
    o.bot = c.bot;
    std::string error;
    EXPECT_FALSE(Simulator::Run(o, &error)) << c.bot;
    EXPECT_EQ(error, c.error);
  }
}

TEST(Simulator, TheCommandPrintsOneJsonObjectAndExitsZero) {
  std::string error;
  auto command = CommandLine::Parse(
      {"sim", "--level", "1", "--mode", "hard", "--bot", "none", "--seed", "4", "--json"}, &error);
  ASSERT_TRUE(command) << error;
  std::ostringstream out, err;
  EXPECT_EQ(Simulator::Main(*command, out, err), 0) << err.str();
  // parse rejects text after the first value, so a second object or a stray message in the output
  // would fail here.
  const auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["outcome"], "gameover");
  EXPECT_EQ(j["mode"], "hard");
  EXPECT_EQ(j["seed"], 4);
  // These figures depend on how the battle went, so only their presence is checked.
  for (const char* key : {"stars", "hearts", "startHearts", "wave", "waves", "killed", "leaked",
                          "towersBuilt", "goldSpent", "powerUpsUsed", "frames", "wallSeconds"})
    EXPECT_TRUE(j.contains(key)) << key;

  auto unknown = CommandLine::Parse({"sim", "--bot", "nobody"}, &error);
  // Parsing accepts an unknown bot name; it is Main that refuses it, with exit code 2 and the name
  // in the error stream.
  ASSERT_TRUE(unknown);
  std::ostringstream out2, err2;
  EXPECT_EQ(Simulator::Main(*unknown, out2, err2), 2);
  EXPECT_NE(err2.str().find("nobody"), std::string::npos);
}

}  // namespace
