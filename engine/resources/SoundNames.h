#pragma once
#include <string>
#include <string_view>

namespace eng {

// The names of the clips the audio code can play, so that content checks can flag a
// SoundPath that names none. Empty until the audio code registers its clips, and then the
// check is skipped.
class SoundNames {
 public:
  static void Register(std::string name);
  static bool Known(std::string_view name);
  static bool empty();
  static void Clear();
};

}  // namespace eng
