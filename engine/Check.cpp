#include "engine/Check.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace eng {

bool Check(bool ok, std::string_view condition, std::source_location where) {
  if (ok) return true;
  static std::mutex mutex;
  static std::set<std::pair<std::string_view, unsigned>> reported;
  {
    std::lock_guard lock(mutex);
    if (!reported.emplace(where.file_name(), where.line()).second) return false;
  }
  std::string file = where.file_name();
  if (size_t at = file.rfind("engine/"); at != std::string::npos) file.erase(0, at);
  Log::Error(file + ":" + std::to_string(where.line()) + ": " + where.function_name() +
             ": failed: " + std::string(condition));
  return false;
}

}  // namespace eng
