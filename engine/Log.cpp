/*
 * Sends each log line, under one mutex, to standard error unless quiet, then to the file if one is
 * open, then to the sink if one is set. The shared state is built on first use, so a line can be
 * logged before main begins. SetFile closes the old file before it tries the new one, so a failed
 * change leaves no file at all.
 */
#include "engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // Runs with the mutex held, so a sink must not call Log itself: std::mutex cannot be locked
  // twice by one thread.
  if (s.sink) s.sink(level, line);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return;
  // Never through a link and never waiting: a FIFO or a device under the log's name would
  // block the start or fill with the log forever.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) s.file = ::fdopen(fd, "a");
  if (!s.file) {
    // fdopen takes over the descriptor only when it succeeds; otherwise it is still ours to close.
    if (fd >= 0) ::close(fd);
    std::fprintf(stderr,
                 "[warning] the log file %s cannot be written; logging to the terminal only\n",
                 path.c_str());
  }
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
