/*
 * These tests check how TimeManager turns the reply of a time service into a calendar date. The
 * first feeds reply texts straight to ParseReply; the others run the whole request against a local
 * TestHttpServer. In those, Fetch starts a TimeManager on a component and steps the engine, whose
 * Input phase polls Http, until IS_DONE. A finished request yields either the date of the service
 * or an all-zero TimeData, so callers see a failure as zeros.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/TimeManager.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "tests/engine/support/TestHttpServer.h"

namespace {

using TimeData = TimeManager::TimeData;

// The local time 15:42:07 at +07:00 is 08:42:07 UTC, which is what unixtime holds, so both clocks
// fall on 5 March.
const std::string kGoodReply =
    R"({"abbreviation":"+07","client_ip":"127.0.0.1","datetime":"2024-03-05T15:42:07.123456+07:00",)"
    R"("day_of_week":2,"timezone":"Asia/Ho_Chi_Minh","unixtime":1709628127,"utc_offset":"+07:00"})";
const TimeData kMarch5{"2024-03-05", 2024, 3, 5};

TEST(NetworkTimeReply, TakesTheLeadingDateOfDatetime) {
  // Only the first ten characters count: text after them is ignored, while a leading space or a
  // one-digit month shifts the pattern and is refused. Years run from 2000 to 2199. 29 February
  // passes in 2000, which 400 divides, but not in 2100, which only 100 divides.
  const std::pair<std::string, std::optional<TimeData>> cases[] = {
      {kGoodReply, kMarch5},
      {R"({"datetime":"2000-01-01"})", TimeData{"2000-01-01", 2000, 1, 1}},
      {R"({"datetime":"2024-02-29"})", TimeData{"2024-02-29", 2024, 2, 29}},
      {R"({"datetime":"2000-02-29"})", TimeData{"2000-02-29", 2000, 2, 29}},
      {R"({"datetime":"2199-12-31"})", TimeData{"2199-12-31", 2199, 12, 31}},
      // Not days of the calendar, or not plausibly today.
      {R"({"datetime":"2026-02-31"})", std::nullopt},
      {R"({"datetime":"2023-02-29"})", std::nullopt},
      {R"({"datetime":"2100-02-29"})", std::nullopt},
      {R"({"datetime":"2024-04-31"})", std::nullopt},
      {R"({"datetime":"0000-01-01"})", std::nullopt},
      {R"({"datetime":"1999-12-31"})", std::nullopt},
      {R"({"datetime":"2200-01-01"})", std::nullopt},
      {R"({"datetime":"9999-12-31"})", std::nullopt},
      {R"({"datetime":"2024-03-05 is a date","iYear":7})", kMarch5},
      {R"({"datetime":"Tue, 05 Mar 2024 15:42:07 GMT"})", std::nullopt},
      {R"({"datetime":" 2024-03-05T00:00:00Z"})", std::nullopt},
      {R"({"datetime":"2024-3-05T00:00:00Z"})", std::nullopt},
      {R"({"datetime":"24-03-05"})", std::nullopt},
      {R"({"datetime":"2024-13-05"})", std::nullopt},
      {R"({"datetime":"2024-03-00"})", std::nullopt},
      {R"({"datetime":""})", std::nullopt},
      {R"({"datetime":20240305})", std::nullopt},
      {R"({"datetime":null})", std::nullopt},
      {R"({"utc_datetime":"2024-03-05T08:42:07Z"})", std::nullopt},
      {R"(["2024-03-05"])", std::nullopt},
      {R"("2024-03-05")", std::nullopt},
      {"{\"datetime\":\"2024-03-05\"", std::nullopt},
      {"<html>Service unavailable</html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [body, expected] : cases) {
    std::string error;
    const auto got = TimeManager::ParseReply(body, &error);
    EXPECT_EQ(got, expected) << body;
    // The error text is filled exactly when no date comes back, so a caller may test either one.
    EXPECT_EQ(error.empty(), expected.has_value()) << body;
  }
}

// Adds nothing to Component; the tests need some component to pass to Init and to stop routines
// on.
class Owner : public eng::Component {};

// The request of a start-up against a server on this machine, with frames stepped until
// the request ends.
class NetworkTime : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.AddPhaseHook(eng::Engine::Phase::Input, [] { eng::Http::Poll(); });
    owner_ = engine_.CreateObject("owner")->AddComponent<Owner>();
  }
  // Runs before the members are destroyed, so Http is shut down while the server and the engine
  // still exist.
  void TearDown() override { eng::Http::Shutdown(); }

  TimeData Fetch(const std::string& url) {
    TimeManager time(url);
    time.Init(*owner_);
    // The deadline keeps a request that never ends from hanging the run. It is far longer than a
    // local reply needs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!time.IS_DONE() && std::chrono::steady_clock::now() < deadline) {
      engine_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(time.IS_DONE()) << url;
    return time.CURRENT_TIME;
  }

  eng::Engine engine_;
  Owner* owner_ = nullptr;
  TestHttpServer server_;
};

TEST_F(NetworkTime, SuccessGivesTheServiceDate) {
  server_.Set("/api/ip", {.body = kGoodReply});
  EXPECT_EQ(Fetch(server_.Url("/api/ip")), kMarch5);
  // One fetch makes exactly one request.
  EXPECT_EQ(server_.requests(), std::vector<std::string>{"/api/ip"});
}

TEST_F(NetworkTime, EveryFailureLeavesTheDateAllZero) {
  server_.Set("/good", {.body = kGoodReply});
  // The error statuses carry a good body, so the status alone must fail them. Both huge bodies
  // hold a valid date and 71,680 bytes of padding; without a declared length the size shows only
  // while the body is being read.
  const std::pair<const char*, TestHttpServer::Reply> cases[] = {
      {"garbage JSON", {.body = "{\"datetime\": 2024-03-05"}},
      {"missing datetime", {.body = R"({"utc_datetime":"2024-03-05T08:42:07Z"})"}},
      {"no leading date", {.body = R"({"datetime":"T15:42:07 2024-03-05"})"}},
      {"huge body",
       {.body = R"({"datetime":"2024-03-05","pad":")" + std::string(70 * 1024, 'x') + "\"}"}},
      {"huge body, no length",
       {.body = R"({"datetime":"2024-03-05","pad":")" + std::string(70 * 1024, 'x') + "\"}",
        .declareLength = false}},
      {"redirect", {.status = 302, .body = "", .location = "/good"}},
      {"server error", {.status = 500, .body = kGoodReply}},
      {"not found", {.status = 404, .body = kGoodReply}},
  };
  for (const auto& [name, reply] : cases) {
    server_.Set("/api/ip", reply);
    EXPECT_EQ(Fetch(server_.Url("/api/ip")), TimeData{}) << name;
  }
  // The redirect was not followed.
  for (const auto& path : server_.requests()) EXPECT_NE(path, "/good");
}

TEST_F(NetworkTime, RefusedConnectionFails) {
  int port = 0;
  {
    // The server lives just long enough to learn a free port. It is gone before Fetch runs, so
    // nothing listens there.
    TestHttpServer closed;
    port = closed.port();
  }
  EXPECT_EQ(Fetch("http://127.0.0.1:" + std::to_string(port) + "/api/ip"), TimeData{});
}

TEST_F(NetworkTime, TheSameFailureIsSaidOnceARun) {
  // Without internet every battle asks again; the log says so once per kind of failure.
  std::vector<std::string> warnings;
  // The sink refers to a local vector, so it must be removed before the test returns.
  eng::Log::SetSink([&](eng::Log::Level level, std::string_view line) {
    if (level == eng::Log::Level::Warning) warnings.emplace_back(line);
  });
  server_.Set("/api/ip", {.status = 503, .body = ""});
  // Each Fetch builds a new TimeManager, so the memory of what was logged has to outlive the
  // instance. Three 503 replies give one line and the 500 gives a second.
  for (int battle = 0; battle < 3; ++battle) Fetch(server_.Url("/api/ip"));
  server_.Set("/api/ip", {.status = 500, .body = ""});
  Fetch(server_.Url("/api/ip"));
  eng::Log::SetSink(nullptr);
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"Error: HTTP status 503", "Error: HTTP status 500"}));
}

TEST_F(NetworkTime, ServerThatNeverAnswersTimesOut) {
  server_.Set("/api/ip", {.neverAnswer = true});
  // Fetch also expects IS_DONE within its 15 seconds, so the request has to give up sooner by
  // itself.
  EXPECT_EQ(Fetch(server_.Url("/api/ip")), TimeData{});
}

TEST_F(NetworkTime, StoppedRoutineCancelsTheRequest) {
  server_.Set("/api/ip", {.body = kGoodReply, .delayMs = 200});
  {
    TimeManager time(server_.Url("/api/ip"));
    time.Init(*owner_);
    // One step gets the request going, and the 200 ms delay keeps the reply from arriving before
    // the routine is stopped.
    engine_.Step();
    owner_->StopAllRoutines();
    EXPECT_FALSE(time.IS_DONE());
  }
  // Checked after the TimeManager is gone: neither the stopped routine nor the destroyed object
  // may leave a request behind.
  EXPECT_EQ(eng::Http::Pending(), 0u);
}

}  // namespace
