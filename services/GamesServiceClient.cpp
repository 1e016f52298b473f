/*
 * Holds unlocks, leaderboards and undelivered reports in three in-memory lists and rewrites the
 * whole JSON file after a change. A report is first checked against the known ids; signed in, it
 * goes straight to Deliver, signed out, it waits in pending_ until Authenticate hands it to the
 * same Deliver. Date and player name are therefore those of the delivery, not of the moment the
 * report was made. Load replaces all three lists and must run before the first report, because a
 * save made earlier would overwrite the stored record with a nearly empty one.
 */
#include "services/GamesServiceClient.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"

GamesServiceClient::GamesServiceClient(std::vector<std::string> achievementIds,
                                       std::vector<std::string> leaderboardIds, std::string path,
                                       Today today)
    : achievementIds_(std::move(achievementIds)),
      leaderboardIds_(std::move(leaderboardIds)),
      path_(std::move(path)),
      today_(std::move(today)) {}

std::string GamesServiceClient::SystemToday() {
  // The service's own date stamp, as a server would put on a record; nothing in the game
  // depends on it.
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  // The clock counts in UTC and is cut down to whole days, so the date changes at midnight UTC,
  // not at local midnight.
  const std::chrono::year_month_day ymd{days};
  // Ten characters and the terminator for a four-digit year; snprintf is given the size and cannot
  // write past it.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()));
  return text;
}

std::string GamesServiceClient::LocalUserName() {
  std::string name = eng::Settings::GetString("/games_service/playerName");
  if (!name.empty()) return name;
  // The first variable that is set and not empty wins; an empty one is passed over like a missing
  // one.
  for (const char* var : {"USER", "LOGNAME", "USERNAME"})
    if (const char* value = std::getenv(var); value && *value) return value;
  return "Player";
}

bool GamesServiceClient::Authenticate() {
  // A refused sign-in also ends an earlier session. The pending reports are left alone and wait
  // for the next success.
  if (eng::Settings::GetBool("/games_service/failSignIn")) {
    authenticated_ = false;
    user_.clear();
    return false;
  }
  authenticated_ = true;
  // Must be set before the deliveries below, since Deliver writes user_ into each score.
  user_ = LocalUserName();
  if (!pending_.empty()) {
    // Taken out of the member first, so that the one Save after the loop writes the results
    // together with an empty pending list. Until then the file still lists the reports as pending,
    // so a run that ends in between delivers them again next time.
    std::vector<Pending> reports = std::move(pending_);
    pending_.clear();
    for (const Pending& r : reports) Deliver(r);
    Save();
  }
  return true;
}

std::string GamesServiceClient::UserName() const {
  return authenticated_ ? user_ : std::string();
}

bool GamesServiceClient::Knows(const std::vector<std::string>& ids, std::string_view id) const {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool GamesServiceClient::ReportProgress(std::string_view _id, double _progress) {
  if (!Knows(achievementIds_, _id)) {
    eng::Log::Warning("games service: unknown achievement \"" + std::string(_id) + "\"");
    return false;
  }
  // The check for an earlier unlock is made only while signed in. Signed out, a repeated report is
  // queued again, and Deliver drops the duplicate later.
  if (_progress < 100 || (authenticated_ && IsUnlocked(_id))) return true;
  Pending report = Pending::ForAchievement(std::string(_id));
  if (authenticated_)
    Deliver(report);
  else
    pending_.push_back(std::move(report));
  Save();
  return true;
}

bool GamesServiceClient::ReportScore(std::string_view _leaderboardId, int64_t _score) {
  if (!Knows(leaderboardIds_, _leaderboardId)) {
    eng::Log::Warning("games service: unknown leaderboard \"" + std::string(_leaderboardId) + "\"");
    return false;
  }
  // Scores are queued without comparing them with the board; whether one makes the list is settled
  // in Deliver.
  Pending report = Pending::ForScore(std::string(_leaderboardId), _score);
  if (authenticated_)
    Deliver(report);
  else
    pending_.push_back(std::move(report));
  Save();
  return true;
}

// Changes memory only: the callers save afterwards, which lets Authenticate deliver a whole batch
// with one write. A non-empty achievement id marks an unlock, anything else is a score.
void GamesServiceClient::Deliver(const Pending& report) {
  if (!report.achievement.empty()) {
    // Keeps one entry per id, and with it the date of the first unlock.
    if (!IsUnlocked(report.achievement)) unlocked_.push_back({report.achievement, today_()});
    return;
  }
  auto board = std::find_if(boards_.begin(), boards_.end(),
                            [&](const Board& b) { return b.id == report.leaderboard; });
  // A board comes into being with its first score. insert returns an iterator to the new element,
  // which stays usable even if the vector had to reallocate.
  if (board == boards_.end()) board = boards_.insert(boards_.end(), Board{report.leaderboard, {}});
  std::vector<Score>& scores = board->scores;
  // After the equal ones: an older score keeps its place on a tie.
  auto at = std::upper_bound(scores.begin(), scores.end(), report.score,
                             [](int64_t s, const Score& e) { return s > e.score; });
  // With 50, 40, 40, 30 on the board, a new 40 goes in at index 3, behind its equals and before
  // the 30.
  scores.insert(at, Score{report.score, user_, today_()});
  // On a full board a score no better than the last lands at index 10 and is cut off again here.
  if (scores.size() > kMaxScores) scores.resize(kMaxScores);
}

bool GamesServiceClient::IsUnlocked(std::string_view _id) const {
  return std::any_of(unlocked_.begin(), unlocked_.end(),
                     [&](const Unlock& u) { return u.id == _id; });
}

std::string GamesServiceClient::UnlockDate(std::string_view _id) const {
  for (const Unlock& u : unlocked_)
    if (u.id == _id) return u.date;
  return {};
}

std::vector<std::string> GamesServiceClient::UnlockedIds() const {
  std::vector<std::string> ids;
  for (const Unlock& u : unlocked_) ids.push_back(u.id);
  return ids;
}

std::vector<GamesServiceClient::Score> GamesServiceClient::Scores(
    std::string_view _leaderboardId) const {
  for (const Board& b : boards_)
    if (b.id == _leaderboardId) return b.scores;
  return {};
}

void GamesServiceClient::Load() {
  unlocked_.clear();
  boards_.clear();
  pending_.clear();
  if (!eng::Storage::Exists(path_)) return;
  std::string error;
  std::optional<std::string> text = eng::Storage::ReadFile(path_, kMaxBytes, &error);
  if (text && Parse(*text)) return;
  // Parse fills the lists as it reads and may stop halfway, so whatever it added before failing is
  // dropped.
  unlocked_.clear();
  boards_.clear();
  pending_.clear();
  // Has to happen before the next Save, which would otherwise write over the damaged file.
  const auto aside = eng::Storage::MoveAside(path_);
  eng::Log::Warning("games service: " + path_ + " is damaged" +
                    (error.empty() ? std::string() : " (" + error + ")") + "; set aside as " +
                    aside.value_or("(could not be moved)") + ", starting empty");
}

bool GamesServiceClient::Parse(const std::string& text) {
  // Unreadable text becomes a null value, which the object check then refuses.
  const nlohmann::json root = eng::JsonText::Parse(text).value_or(nlohmann::json());
  if (!root.is_object()) return false;
  // A missing key or a wrong type throws, so one bad entry rejects the whole file. Absent sections
  // do not: they fall back to empty defaults.
  try {
    for (const auto& a : root.value("achievements", nlohmann::json::array()))
      unlocked_.push_back({a.at("id").get<std::string>(), a.at("date").get<std::string>()});
    // Kept in a named variable because items() only refers to the value it walks; a temporary
    // would be gone before the loop body ran.
    const nlohmann::json boards = root.value("leaderboards", nlohmann::json::object());
    if (!boards.is_object()) return false;
    for (const auto& [id, list] : boards.items()) {
      Board board{id, {}};
      for (const auto& s : list)
        board.scores.push_back({s.at("score").get<int64_t>(), s.at("player").get<std::string>(),
                                s.at("date").get<std::string>()});
      // Best first and bounded, whatever the file says.
      std::stable_sort(board.scores.begin(), board.scores.end(),
                       [](const Score& a, const Score& b) { return a.score > b.score; });
      if (board.scores.size() > kMaxScores) board.scores.resize(kMaxScores);
      boards_.push_back(std::move(board));
    }
    for (const auto& p : root.value("pending", nlohmann::json::array())) {
      if (p.contains("achievement"))
        pending_.push_back(Pending::ForAchievement(p.at("achievement").get<std::string>()));
      else
        pending_.push_back(Pending::ForScore(p.at("leaderboard").get<std::string>(),
                                             p.at("score").get<int64_t>()));
    }
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

void GamesServiceClient::Save() const {
  // The ordered variant keeps keys as inserted, so the sections come out in the same order on each
  // save.
  nlohmann::ordered_json root;
  root["achievements"] = nlohmann::ordered_json::array();
  for (const Unlock& u : unlocked_)
    root["achievements"].push_back({{"id", u.id}, {"date", u.date}});
  root["leaderboards"] = nlohmann::ordered_json::object();
  for (const Board& b : boards_) {
    auto& list = root["leaderboards"][b.id] = nlohmann::ordered_json::array();
    for (const Score& s : b.scores)
      list.push_back({{"score", s.score}, {"player", s.player}, {"date", s.date}});
  }
  root["pending"] = nlohmann::ordered_json::array();
  for (const Pending& p : pending_) {
    if (!p.achievement.empty())
      root["pending"].push_back({{"achievement", p.achievement}});
    else
      root["pending"].push_back({{"leaderboard", p.leaderboard}, {"score", p.score}});
  }
  std::string error;
  // A failed write is only logged. The lists in memory stay valid, and the next Save writes them
  // in full again.
  if (!eng::Storage::WriteAtomic(path_, root.dump(2), &error))
    eng::Log::Warning("games service: cannot save " + path_ + ": " + error);
}
