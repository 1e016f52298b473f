/*
 * Shows one leaderboard in a fixed set of rows that are created once and then only refilled.
 * Create builds the screen and leaves it inactive; the base class's Show calls Refresh, which
 * reads the scores from the client and switches rows on or off to match. Client and leaderboard id
 * are held by reference, so both must outlive the screen.
 */
#include "services/LeaderboardScreen.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/GamesServiceClient.h"
#include "ui/UiLayout.h"

namespace {
constexpr float kRowHeight = 64;
constexpr float kRowGap = 8;

// from and to are fractions of the row's width. The negative size shrinks the text area by 24
// across and 12 down, which keeps neighbouring columns apart.
eng::UIText* Cell(const char* name, eng::GameObject* row, float from, float to,
                  eng::UIText::HAlign align, eng::Color colour) {
  eng::UIText* text = UiLayout::Text(
      name, row,
      {.anchorMin = {from, 0}, .anchorMax = {to, 1}, .position = {0, 0}, .size = {-24, -12}}, "",
      36, colour);
  text->alignment = align;
  return text;
}
}  // namespace

LeaderboardScreen* LeaderboardScreen::Create(eng::GameObject* canvas,
                                             const GamesServiceClient& client,
                                             const std::string& leaderboardId) {
  eng::GameObject* g = UiLayout::Object("Leaderboard", canvas, UiLayout::Fill());
  auto* screen = g->AddComponent<LeaderboardScreen>(client, leaderboardId);
  // Separate from the constructor because BuildFrame needs the game object the component is
  // attached to.
  screen->Build();
  g->SetActive(false);
  return screen;
}

void LeaderboardScreen::Build() {
  const size_t count = GamesServiceClient::kMaxScores;
  // Tall enough for a full board: 10 rows of 64 + 8 make 720.
  eng::RectTransform* content = BuildFrame("Top scores", float(count) * (kRowHeight + kRowGap));
  using A = eng::UIText::HAlign;
  for (size_t i = 0; i < count; ++i) {
    eng::GameObject* row = ListRow(*content, i, kRowHeight, kRowGap);
    // The four columns meet at 0.1, 0.5 and 0.75 of the width; a change to one boundary has to be
    // made in both cells that share it.
    rows_.push_back({row, Cell("txtRank", row, 0, 0.1f, A::center, UiLayout::kTitle),
                     Cell("txtPlayer", row, 0.1f, 0.5f, A::left, UiLayout::kText),
                     Cell("txtScore", row, 0.5f, 0.75f, A::right, UiLayout::kTitle),
                     Cell("txtDate", row, 0.75f, 1, A::right, UiLayout::kText)});
  }
  // Lies in the same area as the first rows, which works because Refresh shows it only when no row
  // is in use.
  txtEmpty_ = UiLayout::Text("txtEmpty", &content->gameObject(),
                             {.anchorMin = {0, 1},
                              .anchorMax = {1, 1},
                              .position = {0, -60},
                              .size = {0, 80},
                              .pivot = {0.5f, 1}},
                             "No scores yet: win a battle to post one", 40);
}

void LeaderboardScreen::Refresh() {
  const std::vector<GamesServiceClient::Score> scores = client_.Scores(leaderboardId_);
  // There are as many rows as the client keeps scores, so no score is left out. With three scores,
  // rows 0 to 2 are filled and 3 to 9 hidden.
  for (size_t i = 0; i < rows_.size(); ++i) {
    const bool used = i < scores.size();
    rows_[i].object->SetActive(used);
    if (!used) continue;
    rows_[i].txtRank->text = std::to_string(i + 1);
    rows_[i].txtPlayer->text = scores[i].player;
    rows_[i].txtScore->text = std::to_string(scores[i].score);
    rows_[i].txtDate->text = scores[i].date;
  }
  txtEmpty_->gameObject().SetActive(scores.empty());
}
