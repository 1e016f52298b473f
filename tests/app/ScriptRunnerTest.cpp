/*
 * Checks how a text script becomes actions that run frame by frame, and how command line arguments
 * become options. ScriptRunner::Parse turns lines of JSON into a list of actions, or fails with a
 * message that starts with the line number; ScriptRunner::Run then carries the list out against a
 * FakeHost. The host moves its clocks and frame counter in Step and writes input to a log, so the
 * tests can compare exact frame counts, order and printed output without a window or real delays.
 * The command line test needs no host and compares parsed fields and error texts.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"

namespace {

// Stands in for the game that a script drives. Nothing here sleeps: both clocks move only in Step,
// a sixtieth of a second at a time, so a wait costs only as many Step calls as it has frames.
struct FakeHost : ScriptRunner::Host {
  // scale is game seconds per real second: 2 runs game time twice as fast, and 0 freezes it as a
  // pause does while real time goes on.
  double game = 0, real = 0, scale = 1;
  int frames = 0;
  std::vector<std::string> log;
  void Step() override {
    ++frames;
    real += 1.0 / 60;
    game += scale / 60;
  }
  int quitAtFrame = -1;  // a quit request (SIGTERM, Ctrl-C) arrives during this frame
  // Stays true from that frame on, because frames only grows; the default of -1 means no request
  // ever comes.
  bool QuitRequested() const override { return quitAtFrame >= 0 && frames >= quitAtFrame; }
  double GameTime() const override { return game; }
  double RealTime() const override { return real; }
  // Only x reaches the log, cut to a whole number; y leaves no trace there.
  void Tap(eng::Vec2 p) override { log.push_back("tap " + std::to_string(int(p.x))); }
  void Pointer(char phase, eng::Vec2 p) override {
    log.push_back(std::string("pointer ") + phase + " " + std::to_string(int(p.x)));
  }
  void Wheel(eng::Vec2, float lines) override {
    log.push_back("wheel " + std::to_string(int(lines)));
  }
  // One path is known and the rest fail, so a script picks success or failure by the path it
  // names.
  bool TapPath(const std::string& path, std::string* error) override {
    if (path != "Canvas/ok") {
      *error = "nothing a tap reaches at " + path;
      return false;
    }
    log.push_back("tap " + path);
    return true;
  }
  bool TapWorld(eng::Vec2, std::string*) override { return true; }
  bool Click(const std::string& path, std::string* error) override {
    // Unlike TapPath, success adds no log entry, so a click shows only in the frame count.
    if (path == "Canvas/ok") return true;
    *error = "nothing clickable at " + path;
    return false;
  }
  void Key(const std::string& k) override { log.push_back("key " + k); }
  void Background(bool b) override { log.push_back(b ? "bg" : "fg"); }
  bool PlayBot(const std::string& bot, std::string*) override {
    log.push_back("bot " + bot);
    return true;
  }
  bool Screenshot(const std::string&, std::string*) override { return true; }
  nlohmann::json List() override { return nlohmann::json::array({"Canvas/ok"}); }
  nlohmann::json State() override { return {{"scene", "MainMenu"}}; }
  bool OpenScenario(const std::string& name, std::string*) override {
    log.push_back("scenario " + name);
    return true;
  }
};

TEST(ScriptRunner, RunsActionsInOrderAndPrintsJsonLines) {
  std::string err;
  auto actions = ScriptRunner::Parse(
      "# comment\n{\"wait\": 0.5}\n\n{\"frames\": 3}\n{\"tap\": [100, 200]}\n"
      "{\"click\": \"Canvas/ok\"}\n{\"key\": \"back\"}\n{\"list\": true}\n{\"state\": true}\n"
      "{\"tap\": \"Canvas/ok\"}\n"
      "{\"drag\": [[100, 500], [300, 500]]}\n{\"wheel\": [960, 540, -2]}\n"
      "{\"scenario\": \"heavy_battle\"}\n",
      &err);
  ASSERT_TRUE(actions) << err;
  FakeHost host;
  std::ostringstream out;
  ASSERT_TRUE(ScriptRunner::Run(*actions, host, out, &err)) << err;
  // In script order: half a second at 60 frames a second is 30, then frames 3, tap 2, click 1, key
  // 1, tap by path 2, drag 12 and wheel 1, 52 in all. The list, state and scenario actions take no
  // frame.
  EXPECT_EQ(host.frames, 30 + 3 + 2 + 1 + 1 + 2 + 12 + 1)
      << "a tap takes its down and its up frame";
  // The 3 are the point tap, the key and the path tap; the drag adds 12, the wheel 1 and the
  // scenario 1, which makes 17.
  ASSERT_EQ(host.log.size(), 3u + 12 + 1 + 1);
  EXPECT_EQ(host.log[1], "key back");
  EXPECT_EQ(host.log[2], "tap Canvas/ok");
  // A drag goes down where it starts, slides a frame at a time and comes up where it ends.
  EXPECT_EQ(host.log[3], "pointer d 100");
  // The drag covers 200 in ten moves, 20 a frame: entries 4 to 13 run from 120 to 300, and the
  // release repeats the last position.
  EXPECT_EQ(host.log[4], "pointer m 120");
  EXPECT_EQ(host.log[13], "pointer m 300");
  EXPECT_EQ(host.log[14], "pointer u 300");
  EXPECT_EQ(host.log[15], "wheel -2");
  EXPECT_EQ(host.log[16], "scenario heavy_battle");
  EXPECT_EQ(out.str(), "{\"list\":[\"Canvas/ok\"]}\n{\"scene\":\"MainMenu\"}\n");
}

TEST(ScriptRunner, WaitsFollowGameTimeAndRealTime) {
  std::string err;
  FakeHost host;
  host.scale = 2;
  std::ostringstream out;
  auto a = ScriptRunner::Parse("{\"wait\": 1}\n{\"wait_real\": 1}\n", &err);
  ASSERT_TRUE(ScriptRunner::Run(*a, host, out, &err));
  // Each frame adds 2/60 s of game time, so the first wait ends after 30 frames; real time ignores
  // scale, so the second takes the full 60.
  EXPECT_EQ(host.frames, 30 + 60);
}

TEST(ScriptRunner, GameWaitWhilePausedGivesUpWithAMessage) {
  std::string err;
  FakeHost host;
  // Game time now stands still and the wait could never be met, so Run has to give up by itself
  // instead of looping for ever.
  host.scale = 0;
  std::ostringstream out;
  auto a = ScriptRunner::Parse("{\"wait\": 1}\n", &err);
  EXPECT_FALSE(ScriptRunner::Run(*a, host, out, &err));
  EXPECT_NE(err.find("line 1"), std::string::npos);
  EXPECT_NE(err.find("paused"), std::string::npos);
}

TEST(ScriptRunner, AQuitRequestEndsTheRunAtTheNextFrameWhateverTheWait) {
  // Each long action is cut at the frame the request arrives; the lines after never run.
  for (const char* line : {"{\"wait\": 3600}", "{\"wait_real\": 3600}", "{\"frames\": 1000000}"}) {
    SCOPED_TRACE(line);
    std::string err;
    FakeHost host;
    host.quitAtFrame = 5;
    std::ostringstream out;
    // The state action would print a line if it were reached, so the empty output below shows that
    // the run ended inside the first action.
    auto a = ScriptRunner::Parse(std::string(line) + "\n{\"state\": true}\n", &err);
    ASSERT_TRUE(a) << err;
    EXPECT_FALSE(ScriptRunner::Run(*a, host, out, &err));
    EXPECT_EQ(host.frames, 5);
    EXPECT_EQ(err, "line 1: stopped: the game was asked to quit");
    EXPECT_EQ(out.str(), "");
  }
}

TEST(ScriptRunner, BadLinesAreRejectedBeforeAnythingRuns) {
  // message is the start of the expected error, not its whole text, so a case can leave out the
  // tail.
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"{\"wait\": 1}\nnot json\n", "line 2: expected one JSON object with one action"},
      {"{\"jump\": 1}\n", "line 1: unknown action \"jump\""},
      {"{\"wait\": -1}\n", "line 1: wait expects a number of seconds"},
      {"{\"wait\": 1e300}\n", "line 1: wait expects a number of seconds from 0 to 86400"},
      {"{\"wait_real\": 86401}\n", "line 1: wait_real expects a number of seconds"},
      {"{\"frames\": 1.5}\n", "line 1: frames expects a whole number"},
      {"{\"tap\": [1]}\n", "line 1: tap expects a point [x, y] or an object path"},
      {"{\"tap\": \"\"}\n", "line 1: tap expects a point [x, y] or an object path"},
      {"{\"drag\": [[1, 2]]}\n", "line 1: drag expects two points"},
      {"{\"wheel\": [1, 2]}\n", "line 1: wheel expects [x, y, lines]"},
      {"{\"key\": \"space\"}\n", "line 1: key expects \"back\" or \"screenshot\""},
      {"{\"wait\": 1, \"frames\": 2}\n", "line 1: expected one JSON object"},
      {"{\"scenario\": \"siege\"}\n", "line 1: scenario expects \"heavy_battle\""},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(ScriptRunner::Parse(c.script, &err)) << c.script;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(err.rfind(c.message, 0), 0u) << "got: " << err;
  }
}

TEST(ScriptRunner, ClickOrTapOnNothingClickableStopsTheRun) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"{\"click\": \"Canvas/missing\"}", "line 1: click: nothing clickable at Canvas/missing"},
      {"{\"tap\": \"Canvas/missing\"}", "line 1: tap: nothing a tap reaches at Canvas/missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string err;
    // The key action is there to be skipped: had the run gone on after the failure, it would have
    // left an entry in the log.
    auto a = ScriptRunner::Parse(std::string(c.line) + "\n{\"key\": \"back\"}\n", &err);
    ASSERT_TRUE(a) << err;
    FakeHost host;
    std::ostringstream out;
    EXPECT_FALSE(ScriptRunner::Run(*a, host, out, &err));
    EXPECT_EQ(err, c.message);
    EXPECT_TRUE(host.log.empty());
    // The failed action must stop the run before it steps a single frame.
    EXPECT_EQ(host.frames, 0);
  }
}

TEST(CommandLineParse, OptionsAndErrors) {
  std::string err;
  auto c = CommandLine::Parse(
      {"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--size", "2400x1080"}, &err);
  ASSERT_TRUE(c) << err;
  EXPECT_TRUE(c->headless);
  EXPECT_FALSE(c->gpuRenderer);
  auto gpu = CommandLine::Parse({"--renderer", "gpu"}, &err);
  ASSERT_TRUE(gpu) << err;
  EXPECT_TRUE(gpu->gpuRenderer);
  EXPECT_EQ(c->dataDir, "/tmp/x");
  EXPECT_EQ(*c->seed, 7u);
  EXPECT_EQ(c->width, 2400);
  auto s = CommandLine::Parse({"sim", "--level", "3", "--mode", "hard", "--bot", "none", "--json"},
                              &err);
  ASSERT_TRUE(s) << err;
  // The arguments do not include --headless, so sim has to switch it on by itself.
  EXPECT_TRUE(s->sim && s->headless && s->simJson);
  EXPECT_EQ(s->simLevel, 3);
  // Here message is the whole error. The --level option belongs to sim, so the last case, which
  // lacks that word, must be refused as unknown.
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {
      {{"--seed", "12abc"}, "--seed expects a whole number, got \"12abc\""},
      {{"--seed"}, "--seed needs a value"},
      {{"--size", "10x10"}, "--size expects WIDTHxHEIGHT (64 to 8192), got \"10x10\""},
      {{"--renderer", "opengl"}, "--renderer expects software or gpu, got \"opengl\""},
      {{"--fly"}, "unknown option \"--fly\""},
      {{"sim", "--mode", "insane"}, "--mode expects easy, normal or hard, got \"insane\""},
      {{"--level", "3"}, "unknown option \"--level\""},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(CommandLine::Parse(b.args, &err));
    // err is shared by the cases, so Parse has to replace the old text; appending to it would
    // break this comparison.
    EXPECT_EQ(err, b.message);
  }
}

}  // namespace
