#pragma once
#include <vector>

#include "services/GamesServiceScreen.h"

class GamesServiceClient;
namespace eng {
class UIText;
}

// The games service's achievements screen: every achievement, in the game's order, with
// its unlocked state and the date it was unlocked. Rows are "Panel/Content/List/Content/Row<i>".
class AchievementScreen : public GamesServiceScreen {
 public:
  explicit AchievementScreen(const GamesServiceClient& client) : client_(client) {}

  static AchievementScreen* Create(eng::GameObject* canvas, const GamesServiceClient& client);

 protected:
  void Refresh() override;

 private:
  struct Row {
    eng::UIText* txtTitle;
    eng::UIText* txtState;
  };
  void Build();

  const GamesServiceClient& client_;
  std::vector<Row> rows_;
};
