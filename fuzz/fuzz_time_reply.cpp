// The world-time reply parser. A reply it accepts must give a date that agrees with its
// own text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/TimeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto date =
      TimeManager::ParseReply(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!date) return 0;
  TimeManager::TimeData split;
  split.datetime = date->datetime;
  if (!date->datetime || date->datetime->size() != 10 || !split.Init() ||
      split.iYear != date->iYear || split.iMouth != date->iMouth || split.iDay != date->iDay ||
      date->iMouth < 1 || date->iMouth > 12 || date->iDay < 1 || date->iDay > 31)
    std::abort();
  return 0;
}
