#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The engine log: one line per call on standard error, mirrored to a file once the data
// folder is known, and to an optional sink (tests capture lines through it).
class Log {
 public:
  enum class Level : int { Debug, Info, Warning, Error };

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Debug(std::string_view line) { Write(Level::Debug, line); }
  static void Write(Level level, std::string_view line);

  static void SetFile(const std::string& path);  // "" closes the file
  static void SetQuiet(bool quiet);              // no stderr (the game's own console stays clean)
  using Sink = std::function<void(Level, std::string_view)>;
  static void SetSink(Sink sink);
};

}  // namespace eng
