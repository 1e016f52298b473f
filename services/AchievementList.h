#pragma once
#include <string>
#include <string_view>
#include <vector>

// The game's achievements in their fixed order, by constant name and configured id.
class AchievementList {
 public:
  struct Entry {
    std::string_view name;  // "achievement_first_blood"
    const std::string* id;  // the configured identifier (follows reconfiguration)
    // What the player reads: "First blood", "100 enemies defeated".
    std::string Title() const;
  };
  static const std::vector<Entry>& All();
  // Every configured achievement id, in the same order.
  static std::vector<std::string> Ids();
};
