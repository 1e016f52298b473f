/*
 * Lists the achievements with a locked or unlocked state for each. Create makes the screen under
 * the canvas, builds its rows once and leaves it inactive; Refresh rewrites colours and state text
 * from the games service client and adds no rows. Both walk AchievementList::All in the same
 * order, so rows_[i] belongs to entry i.
 */
#include "services/AchievementScreen.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/AchievementList.h"
#include "services/GamesServiceClient.h"
#include "ui/UiLayout.h"

namespace {
constexpr float kRowHeight = 84;
constexpr float kRowGap = 12;
constexpr eng::Color kLocked = eng::Color::Rgb(140, 144, 138);
}  // namespace

AchievementScreen* AchievementScreen::Create(eng::GameObject* canvas,
                                             const GamesServiceClient& client) {
  eng::GameObject* g = UiLayout::Object("Achievements", canvas, UiLayout::Fill());
  // The screen keeps a reference to the client, which must outlive it.
  auto* screen = g->AddComponent<AchievementScreen>(client);
  screen->Build();
  g->SetActive(false);
  return screen;
}

void AchievementScreen::Build() {
  const auto& all = AchievementList::All();
  // Each row takes 84 + 12 = 96 of height, so ten achievements would need 960.
  eng::RectTransform* content =
      BuildFrame("Achievements", float(all.size()) * (kRowHeight + kRowGap));
  for (size_t i = 0; i < all.size(); ++i) {
    eng::GameObject* row = ListRow(*content, i, kRowHeight, kRowGap);
    eng::UIText* title = UiLayout::Text(
        "txtTitle", row,
        {.anchorMin = {0, 0}, .anchorMax = {0.65f, 1}, .position = {20, 0}, .size = {-40, -16}},
        all[i].Title(), 38);
    title->alignment = eng::UIText::HAlign::left;
    // Starts empty; the text comes with the first Refresh.
    eng::UIText* state = UiLayout::Text(
        "txtState", row,
        {.anchorMin = {0.65f, 0}, .anchorMax = {1, 1}, .position = {-20, 0}, .size = {-40, -16}},
        "", 34, UiLayout::kText, false);
    state->alignment = eng::UIText::HAlign::right;
    rows_.push_back({title, state});
  }
}

// Needs Build to have run, since it indexes rows_ by the size of the list.
void AchievementScreen::Refresh() {
  const auto& all = AchievementList::All();
  for (size_t i = 0; i < all.size(); ++i) {
    const std::string date = client_.UnlockDate(*all[i].id);
    const bool unlocked = client_.IsUnlocked(*all[i].id);
    rows_[i].txtTitle->color = unlocked ? UiLayout::kTitle : kLocked;
    rows_[i].txtState->color = unlocked ? UiLayout::kText : kLocked;
    rows_[i].txtState->text = unlocked ? "Unlocked " + date : "Locked";
  }
}
