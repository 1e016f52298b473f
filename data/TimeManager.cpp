/*
 * Fetches today's date from a web service and keeps it in CURRENT_TIME. Init starts the routine
 * IeGetCurrentTime, which sends the request, waits for the answer and passes the body to
 * ParseReply, where the text must hold a real calendar date in a plausible year. Only a fully
 * checked date replaces CURRENT_TIME; a failure leaves the earlier value and is logged as a
 * warning.
 */
#include "data/TimeManager.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <regex>

#include "data/TheDataManager.h"
#include "engine/Component.h"
#include "engine/Http.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/platform/Device.h"

namespace {

// The first-character test refuses "-5", which from_chars would accept, and the end test refuses
// "12T". Overflow is reported through ec. On false, out may already have been written.
bool ParseDecimal(std::string_view text, int& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The month is checked first because it indexes the table. February 29 passes for 2000, which
// divides by 400, but not for 2100.
bool IsCalendarDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<TimeManager::TimeData> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

bool TimeManager::TimeData::Init() {
  if (!datetime) return false;
  int parts[3];
  std::string_view rest = *datetime;
  for (int i = 0; i < 3; ++i) {
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos && i < 2) return false;
    // For "2024-05-17" the pieces are "2024", "05" and "17"; without a further dash, npos makes
    // substr take all that remains. Text after a third dash is ignored. The numbers wait in parts
    // so that a bad later piece changes no field.
    if (!ParseDecimal(rest.substr(0, dash), parts[i])) return false;
    rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
  }
  iYear = parts[0];
  iMouth = parts[1];
  iDay = parts[2];
  return true;
}

std::string TimeManager::TimeData::ToString() const {
  return "datetime=" + datetime.value_or("") + " year=" + std::to_string(iYear) +
         " month=" + std::to_string(iMouth) + " day=" + std::to_string(iDay);
}

TimeManager::TimeManager(std::string url) : TIME_API_URL(std::move(url)) {}
TimeManager::~TimeManager() = default;

std::optional<TimeManager::TimeData> TimeManager::ParseReply(std::string_view body,
                                                             std::string* error) {
  if (body.size() > kMaxReplyBytes) return Fail(error, "time reply larger than 64 KiB");
  const auto parsed = eng::JsonText::Parse(body);
  if (!parsed) return Fail(error, "time reply is not JSON");
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) return Fail(error, "time reply is not a JSON object");
  const auto it = json.find("datetime");
  if (it == json.end() || !it->is_string()) return Fail(error, "time reply has no datetime text");
  const std::string& stamp = it->get_ref<const std::string&>();
  // Static, so the pattern is compiled once. Only the matched start is kept:
  // "2024-05-17T23:10:00+07:00" becomes "2024-05-17", the date as the reply writes it, with no
  // shift by the offset.
  static const std::regex kDate(R"(^\d{4}-\d{2}-\d{2})");
  std::smatch match;
  if (!std::regex_search(stamp, match, kDate, std::regex_constants::match_continuous))
    return Fail(error, "time reply datetime does not begin with yyyy-mm-dd");
  TimeData data;
  data.datetime = match.str(0);
  if (!data.Init()) return Fail(error, "time reply date does not split into numbers");
  // The pattern checks digits only, so "2024-13-45" gets this far and is refused here.
  if (!IsCalendarDate(data.iYear, data.iMouth, data.iDay))
    return Fail(error, "time reply date " + *data.datetime + " is not a day of the calendar");
  if (data.iYear < kMinYear || data.iYear > kMaxYear)
    return Fail(error, "time reply year " + std::to_string(data.iYear) + " is not plausible");
  return data;
}

bool TimeManager::IsReadyInternet() {
  return eng::Device::InternetReachable();
}

void TimeManager::Init(eng::Component& owner) {
  TheDataManager::DebugLog("CURRENTIME: " + CURRENT_TIME.ToString());
  // No request is started on this path, so IS_DONE does not turn true through it.
  if (TIME_API_URL.empty()) {
    eng::Log::Warning("no time service address in the settings: the date stays unknown");
    return;
  }
  // The routine writes to members of this object, so the manager must outlive it or the routine be
  // stopped first.
  owner.StartRoutine(IeGetCurrentTime(TIME_API_URL));
}

eng::Routine TimeManager::IeGetCurrentTime(std::string _url) {
  // The reply lands in shared state, so a routine stopped mid-request leaves nothing
  // dangling; the guard cancels the transfer when the routine's frame goes away.
  struct Reply {
    bool arrived = false;
    eng::Http::Response response;
  };
  auto reply = std::make_shared<Reply>();
  struct CancelGuard {
    eng::Http::Id id = 0;
    ~CancelGuard() {
      if (id) eng::Http::Cancel(id);
    }
  } guard;

  eng::Http::Request request;
  request.url = std::move(_url);
  request.connectTimeoutMs = 3000;
  request.totalTimeoutMs = 5000;
  request.maxBytes = kMaxReplyBytes;
  TheDataManager::DebugLog("getting real datetime...");
  guard.id = eng::Http::Get(request, [reply](const eng::Http::Response& r) {
    // Stored before the flag is raised, because the wait looks at the flag alone.
    reply->response = r;
    reply->arrived = true;
  });
  // A named awaitable: a temporary with captures inside co_await is destroyed twice by
  // g++ 12 when the routine is stopped while it waits.
  eng::WaitUntil arrived{[reply] { return reply->arrived; }};
  co_await arrived;
  // The transfer is over, so the guard must no longer cancel it when the frame ends.
  guard.id = 0;
  // Set before the reply is judged: IS_DONE tells that the request ended, not that CURRENT_TIME
  // holds a date.
  done_ = true;

  const auto& r = reply->response;
  // Filled either from the failed response or by ParseReply. Success returns inside the branch, so
  // whatever runs on past it is a failure.
  std::string error;
  if (!r.ok) {
    error = r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error;
  } else if (auto date = ParseReply(r.body, &error)) {
    CURRENT_TIME = *date;
    TheDataManager::DebugLog("CURRENTIME: " + CURRENT_TIME.ToString());
    co_return;
  }
  // Written even without debug logging: a run without a date has no daily gift. Said once
  // a run for the same error, since without internet every battle asks again.
  static std::string said;
  // Only the last message is remembered, shared by all managers, so an error that returns after a
  // different one is written again.
  if (error == said) co_return;
  said = error;
  eng::Log::Warning("Error: " + error);
}
