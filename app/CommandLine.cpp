/*
 * Turns the argument list into a CommandLine, or into nullopt and one message about the first bad
 * argument. Parse looks for a subcommand in the first argument, then walks the rest once from left
 * to right, so a repeated option keeps its last value. The helpers before it each check the whole
 * text of a value and may leave half-written output when they fail; that does no harm, as Parse
 * drops its local result on an error.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace {
bool ParseU64(const std::string& s, uint64_t& out) {
  // from_chars stops at the first character that is no digit, so the end must be checked too:
  // "12x" reads 12 but leaves p on the x and is refused. A number too big for 64 bits sets ec.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
bool ParseInt(const std::string& s, int& out) {
  // Takes a leading minus, so callers have to check the range themselves.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
// "3", "1-5" or "1-5,12,40-41": level numbers from 1, in order, without repeats.
bool ParseLevels(const std::string& s, std::vector<int>& out) {
  out.clear();
  size_t start = 0;
  // The `<=` gives a trailing comma one more, empty part: for "1," the second round starts at 2,
  // the size, and ParseInt refuses the empty text. An empty string fails in the same way.
  while (start <= s.size()) {
    // Without a further comma, npos is cut down to the size; start then becomes size + 1 and the
    // loop ends.
    const size_t comma = std::min(s.find(',', start), s.size());
    const std::string part = s.substr(start, comma - start);
    // Split at the first dash: "-3" has an empty left half and "1-2-3" a right half of "2-3", so
    // both are refused.
    const size_t dash = part.find('-');
    int a = 0, b = 0;
    const bool ok = dash == std::string::npos
                        ? ParseInt(part, a) && (b = a, true)
                        : ParseInt(part.substr(0, dash), a) && ParseInt(part.substr(dash + 1), b);
    if (!ok) return false;
    // Refuses a backward range such as "5-1". The upper limit also bounds the loop below, which
    // searches the whole list for each number.
    if (a < 1 || b < a || b > 10000) return false;
    for (int n = a; n <= b; ++n)
      if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    start = comma + 1;
  }
  // Parts may come in any order: "12,1-3" ends as 1, 2, 3, 12.
  std::sort(out.begin(), out.end());
  return !out.empty();
}

// "a,b,c" with every name among the allowed ones.
bool ParseNames(const std::string& s, const std::vector<std::string>& allowed,
                std::vector<std::string>& out) {
  // Clearing first makes the names replace the defaults already in the list instead of adding to
  // them. The order given is kept and a repeat is dropped: "hard,easy,hard" gives hard, easy.
  out.clear();
  size_t start = 0;
  while (start <= s.size()) {
    const size_t comma = std::min(s.find(',', start), s.size());
    const std::string name = s.substr(start, comma - start);
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) return false;
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    start = comma + 1;
  }
  return !out.empty();
}

// Splits at the first x, so in "640x480x2" the second half is "480x2" and ParseInt refuses it.
bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w >= 64 && h >= 64 &&
         w <= 8192 && h <= 8192;
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: redoubt [--headless] [--data-dir DIR] [--settings FILE] [--script FILE]\n"
         "               [--seed N] [--size WxH] [--content DIR] [--check-content]\n"
         "               [--renderer software|gpu]\n"
         "       redoubt sim --level N --mode easy|normal|hard --bot NAME [--seed N] [--json]\n"
         "                   [--screenshot FILE.png]\n"
         "       redoubt balance [--levels A-B] [--modes easy,normal,hard] [--bots "
         "none,greedy,smart]\n"
         "                       [--seeds N] [--jobs N] [--out DIR] [--check]\n";
}

// error must point to a string: it is written without a null check, and only on failure.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string* error) {
  CommandLine c;
  size_t i = 0;
  // Only the first argument can be a subcommand; after an option, "sim" is an unknown option like
  // any other stray word.
  if (!args.empty() && args[0] == "sim") {
    c.sim = true;
    c.headless = true;
    i = 1;
  } else if (!args.empty() && args[0] == "balance") {
    c.balance = true;
    c.headless = true;
    i = 1;
  }
  // Moves the shared index on to the value, so the loop's own ++i then steps past it. The next
  // argument is taken whatever it looks like: "--seed --json" hands "--json" to ParseU64, which
  // refuses it.
  auto value = [&](const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      *error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--check-content") {
      c.checkContent = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument further along still makes the whole command
      // line fail.
      c.help = true;
    } else if (a == "--json" && c.sim) {
      // The subcommand flag is part of the condition: without "sim" this option falls through to
      // the unknown option error.
      c.simJson = true;
    } else if (a == "--data-dir" || a == "--settings" || a == "--script" || a == "--content") {
      if (!(v = value(a))) return std::nullopt;
      (a == "--data-dir"   ? c.dataDir
       : a == "--settings" ? c.settingsFile
       : a == "--script"   ? c.scriptFile
                           : c.contentDir) = *v;
    } else if (a == "--seed") {
      if (!(v = value(a))) return std::nullopt;
      uint64_t s = 0;
      if (!ParseU64(*v, s)) {
        *error = "--seed expects a whole number, got \"" + *v + "\"";
        return std::nullopt;
      }
      c.seed = s;
    } else if (a == "--size") {
      if (!(v = value(a))) return std::nullopt;
      if (!ParseSize(*v, c.width, c.height)) {
        *error = "--size expects WIDTHxHEIGHT (64 to 8192), got \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--renderer") {
      if (!(v = value(a))) return std::nullopt;
      if (*v != "software" && *v != "gpu") {
        *error = "--renderer expects software or gpu, got \"" + *v + "\"";
        return std::nullopt;
      }
      c.gpuRenderer = *v == "gpu";
    } else if (c.sim && a == "--level") {
      if (!(v = value(a))) return std::nullopt;
      if (!ParseInt(*v, c.simLevel) || c.simLevel < 1) {
        *error = "--level expects a level number from 1, got \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (c.sim && a == "--mode") {
      if (!(v = value(a))) return std::nullopt;
      if (*v != "easy" && *v != "normal" && *v != "hard") {
        *error = "--mode expects easy, normal or hard, got \"" + *v + "\"";
        return std::nullopt;
      }
      c.simMode = *v;
    } else if (c.sim && a == "--bot") {
      if (!(v = value(a))) return std::nullopt;
      // Any name passes here, unlike --bots, which is checked against a fixed list.
      c.simBot = *v;
    } else if (c.sim && a == "--screenshot") {
      if (!(v = value(a))) return std::nullopt;
      c.simScreenshot = *v;
    } else if (c.balance && a == "--levels") {
      if (!(v = value(a))) return std::nullopt;
      if (!ParseLevels(*v, c.balanceLevels)) {
        *error = "--levels expects level numbers from 1 like 1-10 or 1,5,12-14, got \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (c.balance && (a == "--modes" || a == "--bots")) {
      if (!(v = value(a))) return std::nullopt;
      const bool modes = a == "--modes";
      const std::vector<std::string> allowed =
          modes ? std::vector<std::string>{"easy", "normal", "hard"}
                : std::vector<std::string>{"none", "greedy", "smart"};
      if (!ParseNames(*v, allowed, modes ? c.balanceModes : c.balanceBots)) {
        *error = a + (modes ? " expects easy, normal or hard" : " expects none, greedy or smart") +
                 ", separated by commas, got \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (c.balance && (a == "--seeds" || a == "--jobs")) {
      if (!(v = value(a))) return std::nullopt;
      // n refers straight to the field, whose 0 for "one per core" can only be had by leaving
      // --jobs out, since the check starts at 1.
      int& n = a == "--seeds" ? c.balanceSeeds : c.balanceJobs;
      if (!ParseInt(*v, n) || n < 1 || n > 1000) {
        *error = a + " expects a whole number from 1 to 1000, got \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (c.balance && a == "--out") {
      if (!(v = value(a))) return std::nullopt;
      c.balanceOut = *v;
    } else if (c.balance && a == "--check") {
      c.balanceCheck = true;
    } else {
      *error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return c;
}
