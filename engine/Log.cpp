#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool quiet = false;
  Log::Sink sink;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(Log::Level l) {
  switch (l) {
    case Log::Level::Debug:
      return "debug";
    case Log::Level::Info:
      return "info";
    case Log::Level::Warning:
      return "warning";
    case Log::Level::Error:
      return "error";
  }
  return "info";
}
}  // namespace

void Log::Write(Level level, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.quiet) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(line.size()), line.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), int(line.size()), line.data());
    std::fflush(s.file);
  }
  if (s.sink) s.sink(level, line);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

}  // namespace eng
