#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The games service of this build, kept on the device: sign-in of the local user,
// achievements and leaderboard scores stored in a JSON file in the data folder (replaced
// crash-safely on every change). Like a service library, it keeps reports made while
// signed out and delivers them at the next sign-in; the pending reports are stored too,
// so they survive a restart.
//
// Settings: "/games_service/playerName" names the local user (else the system user name),
// "/games_service/failSignIn": true makes every sign-in fail.
class GamesServiceClient {
 public:
  struct Score {
    int64_t score = 0;
    std::string player;
    std::string date;
    bool operator==(const Score&) const = default;
  };
  // Today's date as "yyyy-mm-dd"; the service stamps unlocks and scores with it.
  using Today = std::function<std::string()>;

  static constexpr std::string_view kFileName = "games_service.json";
  static constexpr size_t kMaxScores = 10;      // per leaderboard
  static constexpr size_t kMaxBytes = 1 << 20;  // a larger file is treated as damaged

  // achievementIds and leaderboardIds: what the service knows; anything else is refused.
  GamesServiceClient(std::vector<std::string> achievementIds,
                     std::vector<std::string> leaderboardIds,
                     std::string path = std::string(kFileName), Today today = SystemToday);

  // Reads the stored file. A missing file is an empty record; a damaged one is set aside
  // beside it under a dated ".bad-" name with a warning, and the service starts empty.
  void Load();

  // Signs the local user in; false when the settings ask for failure. Success delivers
  // every pending report.
  bool Authenticate();
  bool isAuthenticated() const { return authenticated_; }
  // The signed-in user's name; empty while signed out.
  std::string UserName() const;
  // The settings' player name, else the system user name, else "Player".
  static std::string LocalUserName();

  // A progress of 100 unlocks the achievement; lower values change nothing (no
  // incremental achievements here). False for an unknown id.
  bool ReportProgress(std::string_view _id, double _progress);
  // Keeps the best kMaxScores of the leaderboard, best first. False for an unknown id.
  bool ReportScore(std::string_view _leaderboardId, int64_t _score);

  bool IsUnlocked(std::string_view _id) const;
  // The unlock date; empty when locked.
  std::string UnlockDate(std::string_view _id) const;
  std::vector<std::string> UnlockedIds() const;  // in unlock order
  std::vector<Score> Scores(std::string_view _leaderboardId) const;
  size_t PendingCount() const { return pending_.size(); }

  static std::string SystemToday();

 private:
  struct Unlock {
    std::string id;
    std::string date;
  };
  struct Board {
    std::string id;
    std::vector<Score> scores;
  };
  struct Pending {
    std::string achievement;  // empty for a score
    std::string leaderboard;
    int64_t score = 0;
    static Pending ForAchievement(std::string id) { return {std::move(id), {}, 0}; }
    static Pending ForScore(std::string board, int64_t score) {
      return {{}, std::move(board), score};
    }
  };

  bool Knows(const std::vector<std::string>& ids, std::string_view id) const;
  void Deliver(const Pending& report);
  bool Parse(const std::string& text);
  void Save() const;

  std::vector<std::string> achievementIds_, leaderboardIds_;
  std::string path_;
  Today today_;
  bool authenticated_ = false;
  std::string user_;
  std::vector<Unlock> unlocked_;
  std::vector<Board> boards_;
  std::vector<Pending> pending_;
};
