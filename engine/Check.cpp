/*
 * Passes the condition's result through and logs a failure once per file and line, so a check that
 * fails every frame does not flood the log.
 */
#include "engine/Check.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace eng {

bool Check(bool ok, std::string_view condition, const char* file, int line, const char* function) {
  if (ok) return true;
  static std::mutex mutex;
  // The keys view the file name without copying it, so the text must stay alive, as the default
  // __builtin_FILE() literal does.
  static std::set<std::pair<std::string_view, int>> reported;
  {
    std::lock_guard lock(mutex);
    if (!reported.emplace(file, line).second) return false;
  }
  std::string place = file;
  if (size_t at = place.rfind("engine/"); at != std::string::npos) place.erase(0, at);
  Log::Error(place + ":" + std::to_string(line) + ": " + function +
             ": failed: " + std::string(condition));
  return false;
}

}  // namespace eng
