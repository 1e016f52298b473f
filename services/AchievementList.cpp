/*
 * Picks the achievements out of the GPGSIds constants by name prefix and turns their names into
 * titles. The list is built once, on first use; ids are reached by pointer, so later changes to
 * them show through.
 */
#include "services/AchievementList.h"

#include "core/GPGSIds.h"

namespace {
constexpr std::string_view kPrefix = "achievement_";
}

const std::vector<AchievementList::Entry>& AchievementList::All() {
  static const std::vector<Entry> all = [] {
    std::vector<Entry> list;
#define REDOUBT_ACHIEVEMENT_ENTRY(name) \
  if (std::string_view(#name).starts_with(kPrefix)) list.push_back({#name, &GPGSIds::name});
    REDOUBT_GPGS_IDS(REDOUBT_ACHIEVEMENT_ENTRY)
#undef REDOUBT_ACHIEVEMENT_ENTRY
    return list;
  }();
  return all;
}

std::vector<std::string> AchievementList::Ids() {
  std::vector<std::string> ids;
  for (const Entry& e : All()) ids.push_back(*e.id);
  return ids;
}

std::string AchievementList::Entry::Title() const {
  std::string title(name.substr(kPrefix.size()));
  for (char& c : title)
    if (c == '_') c = ' ';
  // A title that starts with a digit is left as it is.
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = char(title[0] - 'a' + 'A');
  return title;
}
