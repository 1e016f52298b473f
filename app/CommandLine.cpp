#include "app/CommandLine.h"

#include <charconv>

namespace {
bool ParseU64(const std::string& s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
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
         "       redoubt sim --level N --mode easy|normal|hard --bot NAME [--seed N] [--json]\n"
         "                   [--screenshot FILE.png]\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
  CommandLine c;
  size_t i = 0;
  if (!args.empty() && args[0] == "sim") {
    c.sim = true;
    c.headless = true;
    i = 1;
  }
  auto value = [&](const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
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
      c.help = true;
    } else if (a == "--json" && c.sim) {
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
        error = "--seed expects a whole number, got \"" + *v + "\"";
        return std::nullopt;
      }
      c.seed = s;
    } else if (a == "--size") {
      if (!(v = value(a))) return std::nullopt;
      if (!ParseSize(*v, c.width, c.height)) {
        error = "--size expects WIDTHxHEIGHT (64 to 8192), got \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (c.sim && a == "--level") {
      if (!(v = value(a))) return std::nullopt;
      if (!ParseInt(*v, c.simLevel) || c.simLevel < 1) {
        error = "--level expects a level number from 1, got \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (c.sim && a == "--mode") {
      if (!(v = value(a))) return std::nullopt;
      if (*v != "easy" && *v != "normal" && *v != "hard") {
        error = "--mode expects easy, normal or hard, got \"" + *v + "\"";
        return std::nullopt;
      }
      c.simMode = *v;
    } else if (c.sim && a == "--bot") {
      if (!(v = value(a))) return std::nullopt;
      c.simBot = *v;
    } else if (c.sim && a == "--screenshot") {
      if (!(v = value(a))) return std::nullopt;
      c.simScreenshot = *v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return c;
}
