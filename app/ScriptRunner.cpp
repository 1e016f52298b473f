/*
 * Reads a script with one JSON action per line and plays it against a Host. Parse has CheckArg
 * test the shape of each argument, and Run relies on that, reading arguments without checking them
 * again. So the two chains of kinds must be kept in step: a kind known only to CheckArg would pass
 * and then do nothing. Time moves on through the host's steps, and the first failure ends the run
 * with the script line in its message.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <sstream>

#include "engine/JsonText.h"

namespace {
using nlohmann::json;

// A game-time wait that cannot finish (the battle paused under a pop-up) gives up after
// this much real time instead of hanging the run.
constexpr double kMaxStallSeconds = 600;
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// A coordinate or amount a float holds exactly enough: far off-screen is fine, a value
// that does not fit a float is a bad line.
bool IsCoordinate(const json& v) {
  return v.is_number() && std::abs(v.get<double>()) <= 1e6;
}

bool IsPoint(const json& v) {
  return v.is_array() && v.size() == 2 && IsCoordinate(v[0]) && IsCoordinate(v[1]);
}

// Returns an empty string for a good argument, else the end of a sentence that Parse puts after
// the action's name. Only the "unknown action" text stands on its own.
std::string CheckArg(const std::string& kind, const json& v) {
  if (kind == "wait" || kind == "wait_real" || kind == "wait_network") {
    // A day is longer than any scripted scene; more is a slip that would run until killed.
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > kMaxWaitSeconds)
      return "expects a number of seconds from 0 to 86400";
  } else if (kind == "frames") {
    // Only a JSON integer passes: 5.0 is stored as a floating-point number and is refused.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 10'000'000)
      return "expects a whole number of frames";
  } else if (kind == "tap") {
    if (!IsPoint(v) && !(v.is_string() && !v.get<std::string>().empty()))
      return "expects a point [x, y] or an object path";
  } else if (kind == "tap_world") {
    if (!IsPoint(v)) return "expects a point [x, y]";
  } else if (kind == "drag") {
    if (!v.is_array() || v.size() != 2 || !IsPoint(v[0]) || !IsPoint(v[1]))
      return "expects two points [[x, y], [x, y]]";
  } else if (kind == "wheel") {
    if (!v.is_array() || v.size() != 3 || !IsCoordinate(v[0]) || !IsCoordinate(v[1]) ||
        !IsCoordinate(v[2]))
      return "expects [x, y, lines]";
  } else if (kind == "bot") {
    if (!v.is_string() || v.get<std::string>().empty()) return "expects a bot name";
  } else if (kind == "click") {
    if (!v.is_string() || v.get<std::string>().empty()) return "expects an object path";
  } else if (kind == "key") {
    if (!v.is_string() || (v != "back" && v != "screenshot"))
      return "expects \"back\" or \"screenshot\"";
  } else if (kind == "background") {
    if (!v.is_boolean()) return "expects true or false";
  } else if (kind == "screenshot") {
    if (!v.is_string() || v.get<std::string>().empty()) return "expects a PNG file path";
  } else if (kind == "list" || kind == "state") {
    if (!v.is_boolean()) return "expects true";
  } else if (kind == "scenario") {
    // A value of another type just compares unequal, so it needs no type check.
    if (v != "heavy_battle") return "expects \"heavy_battle\"";
  } else {
    return "unknown action \"" + kind +
           "\" (wait, wait_real, wait_network, frames, tap, tap_world, drag, wheel, bot, click, "
           "key, background, screenshot, list, state, scenario)";
  }
  return {};
}
}  // namespace

std::optional<std::vector<ScriptRunner::Action>> ScriptRunner::Parse(const std::string& text,
                                                                     std::string* error) {
  std::vector<Action> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Blank lines and comments are counted too, so the numbers in messages match the script file.
    ++n;
    // Skipping "\r" lets an empty line with a Windows line ending count as blank.
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // Text that does not parse becomes a JSON null and fails the object check below, with the same
    // message.
    json j = eng::JsonText::Parse(line).value_or(json());
    if (!j.is_object() || j.size() != 1) {
      *error = "line " + std::to_string(n) + ": expected one JSON object with one action";
      return std::nullopt;
    }
    // The object has exactly one member, so its first is the action: {"wait": 2} gives kind "wait"
    // and argument 2.
    Action a{j.begin().key(), j.begin().value(), n};
    if (std::string why = CheckArg(a.kind, a.arg); !why.empty()) {
      *error = "line " + std::to_string(n) + ": " + a.kind + " " + why;
      // This text already names the action, so the message is rebuilt without the kind in front.
      if (why.rfind("unknown", 0) == 0) *error = "line " + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    out.push_back(std::move(a));
  }
  return out;
}

bool ScriptRunner::Run(const std::vector<Action>& actions, Host& host, std::ostream& out,
                       std::string* error) {
  // A quit request ends the run at the next frame, even inside a long wait.
  auto quit = [&](int line) {
    *error = "line " + std::to_string(line) + ": stopped: the game was asked to quit";
    return false;
  };
  // Line of the action begun last, for the quit message; 0 when the quit comes before the first
  // action.
  int last = 0;
  for (const Action& a : actions) {
    // A wait cut short by a quit just leaves its loop; the quit is reported here, before the next
    // action, still with the line of the one it stopped.
    if (host.QuitRequested()) return quit(last);
    last = a.line;
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(a.line) + ": " + a.kind + ": " + why;
      return false;
    };
    std::string why;
    if (a.kind == "wait") {
      double until = host.GameTime() + a.arg.get<double>();
      double stallStart = host.RealTime();
      // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
      // frame more.
      while (host.GameTime() < until - 1e-9 && !host.QuitRequested()) {
        host.Step();
        // The limit grows with the wait: a wait of 30 gives up after 630 real seconds.
        if (host.RealTime() - stallStart > kMaxStallSeconds + a.arg.get<double>())
          return fail("game time does not advance (is the game paused?)");
      }
    } else if (a.kind == "wait_real") {
      double until = host.RealTime() + a.arg.get<double>();
      while (host.RealTime() < until - 1e-9 && !host.QuitRequested()) host.Step();
    } else if (a.kind == "wait_network") {
      // Frames run as fast as they can, so a reply from outside needs wall-clock time.
      constexpr double kPause = 0.005;
      // Only the pauses are counted, not the time the steps take: an argument of 1 allows about
      // 200 rounds of 0.005 s. Running out of time is no failure, and the script goes on.
      for (double waited = 0;
           host.NetworkPending() && waited < a.arg.get<double>() && !host.QuitRequested();
           waited += kPause) {
        host.Pause(kPause);
        host.Step();
      }
      host.Step();  // what waited on the reply runs
    } else if (a.kind == "frames") {
      for (long long i = 0; i < a.arg.get<long long>() && !host.QuitRequested(); ++i) host.Step();
    } else if (a.kind == "tap") {
      // Down in one frame, up (and the click) in the next: the next action sees its effect.
      if (a.arg.is_string()) {
        if (!host.TapPath(a.arg.get<std::string>(), &why)) return fail(why);
      } else {
        host.Tap({a.arg[0].get<float>(), a.arg[1].get<float>()});
      }
      host.Step();
      host.Step();
    } else if (a.kind == "drag") {
      // Down, ten moves a frame apart, up: what a finger sliding across the screen gives.
      const eng::Vec2 from{a.arg[0][0].get<float>(), a.arg[0][1].get<float>()};
      const eng::Vec2 to{a.arg[1][0].get<float>(), a.arg[1][1].get<float>()};
      constexpr int kMoves = 10;
      host.Pointer('d', from);
      host.Step();
      // Counting from 1 to 10 puts the last move on the end point before the release: from x = 0
      // to 100 the moves are at 10, 20 and so on up to 100. With the press and the release, a drag
      // takes 12 steps.
      for (int i = 1; i <= kMoves; ++i) {
        host.Pointer('m', from + (to - from) * (float(i) / kMoves));
        host.Step();
      }
      host.Pointer('u', to);
      host.Step();
    } else if (a.kind == "wheel") {
      host.Wheel({a.arg[0].get<float>(), a.arg[1].get<float>()}, a.arg[2].get<float>());
      host.Step();
    } else if (a.kind == "bot") {
      if (!host.PlayBot(a.arg.get<std::string>(), &why)) return fail(why);
    } else if (a.kind == "tap_world") {
      if (!host.TapWorld({a.arg[0].get<float>(), a.arg[1].get<float>()}, &why)) return fail(why);
      host.Step();
      host.Step();
    } else if (a.kind == "click") {
      if (!host.Click(a.arg.get<std::string>(), &why)) return fail(why);
      host.Step();
    } else if (a.kind == "key") {
      host.Key(a.arg.get<std::string>());
      host.Step();
    } else if (a.kind == "background") {
      host.Background(a.arg.get<bool>());
      host.Step();
    } else if (a.kind == "screenshot") {
      // Run makes no step of its own for a screenshot, list or state, so they follow straight on
      // what the action before left.
      if (!host.Screenshot(a.arg.get<std::string>(), &why)) return fail(why);
    } else if (a.kind == "list") {
      // One JSON object per line, flushed at once, so a program reading along gets it while the
      // script is still running.
      out << json{{"list", host.List()}}.dump() << "\n" << std::flush;
    } else if (a.kind == "state") {
      out << host.State().dump() << "\n" << std::flush;
    } else if (a.kind == "scenario") {
      if (!host.OpenScenario(a.arg.get<std::string>(), &why)) return fail(why);
    }
  }
  // Catches a quit during the last action, which no later round of the loop would see; the run
  // then counts as failed.
  if (host.QuitRequested()) return quit(last);
  return true;
}
