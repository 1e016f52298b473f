#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace eng {
class Component;
}

// Today's date from a world-time web service, asked once at start-up, so that the daily
// gift does not depend on the device clock. Until an answer arrives (or when none does)
// the current date stays all zero, and no daily gift becomes ready.
class TimeManager {
 public:
  struct TimeData {
    std::optional<std::string> datetime;  // "yyyy-mm-dd" once trimmed
    int iYear = 0;
    int iMouth = 0;
    int iDay = 0;

    // Splits datetime at every "-" into year, month and day; false (fields untouched)
    // when the first three pieces are not plain decimal numbers.
    bool Init();
    std::string ToString() const;
    bool operator==(const TimeData&) const = default;

    template <class V>
    void Fields(V& v) {
      v("datetime", datetime);
      v("iYear", iYear, {.min = 0, .max = 9999});
      v("iMouth", iMouth, {.min = 0, .max = 12});
      v("iDay", iDay, {.min = 0, .max = 31});
    }
  };

  static constexpr std::string_view kDefaultUrl = "http://worldtimeapi.org/api/ip";
  static constexpr size_t kMaxReplyBytes = 64 * 1024;
  // A reply's date is today's: a year outside these is a broken or hostile service.
  static constexpr int kMinYear = 2000;
  static constexpr int kMaxYear = 2199;

  explicit TimeManager(std::string url = std::string(kDefaultUrl));
  ~TimeManager();
  TimeManager(const TimeManager&) = delete;
  TimeManager& operator=(const TimeManager&) = delete;

  TimeData CURRENT_TIME;

  // Logs the current record and starts the request as a routine of owner.
  void Init(eng::Component& owner);
  static bool IsReadyInternet();
  // The request has ended, with or without a date.
  bool IS_DONE() const { return done_; }

  // The date in a service reply: its JSON "datetime" must begin with yyyy-mm-dd and name a
  // real month and day. nullopt (with error) for anything else.
  static std::optional<TimeData> ParseReply(std::string_view body, std::string* error = nullptr);

 private:
  eng::Routine IeGetCurrentTime(std::string _url);

  std::string TIME_API_URL;
  bool done_ = false;
};
