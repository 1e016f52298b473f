#pragma once
#include <string>
#include <vector>

#include "services/GamesServiceScreen.h"

class GamesServiceClient;
namespace eng {
class UIText;
}

// The games service's leaderboard screen: the best scores, best first, with the player
// and the date. Rows are "Panel/Content/List/Content/Row<i>"; "txtEmpty" shows while there are
// none.
class LeaderboardScreen : public GamesServiceScreen {
 public:
  LeaderboardScreen(const GamesServiceClient& client, const std::string& leaderboardId)
      : client_(client), leaderboardId_(leaderboardId) {}

  static LeaderboardScreen* Create(eng::GameObject* canvas, const GamesServiceClient& client,
                                   const std::string& leaderboardId);

 protected:
  void Refresh() override;

 private:
  struct Row {
    eng::GameObject* object;
    eng::UIText* txtRank;
    eng::UIText* txtPlayer;
    eng::UIText* txtScore;
    eng::UIText* txtDate;
  };
  void Build();

  const GamesServiceClient& client_;
  const std::string& leaderboardId_;  // the service's field, set once
  std::vector<Row> rows_;
  eng::UIText* txtEmpty_ = nullptr;
};
