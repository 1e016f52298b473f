/*
 * Runs the HTTP client against a small local server and checks which outcome each reply or failure
 * gives. Http is static state shared by the process: Get starts a request and returns, and the
 * callback arrives later from Poll on the calling thread. The tests therefore poll in a loop, and
 * the fixture shuts the client down after each of them.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/Http.h"
#include "tests/engine/support/TestHttpServer.h"

namespace {

using eng::Http;

class HttpTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the client stops while the server still
  // exists. Requests left over are dropped without a callback, which matters because their
  // callbacks refer to locals of the finished test.
  void TearDown() override { Http::Shutdown(); }

  // Polls like the main loop until the callback arrives; the bound is only a safety net.
  Http::Response Fetch(Http::Request request) {
    std::optional<Http::Response> got;
    Http::Get(request, [&](const Http::Response& r) { got = r; });
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < giveUp) {
      Http::Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(got) << "no answer for " << request.url;
    EXPECT_EQ(Http::Pending(), 0u);
    // With no answer in time, the caller gets an empty response and its own checks go on.
    return got.value_or(Http::Response{});
  }

  TestHttpServer server;
};

// On Linux this file lists the files mapped into the process, so a shared library shows up here
// once it is loaded.
bool CurlMapped() {
  std::ifstream maps("/proc/self/maps");
  const std::string text{std::istreambuf_iterator<char>(maps), {}};
  return text.find("libcurl") != std::string::npos;
}

// The HTTP library and its chain load with the first request, so a start that asks nothing
// of the network pays nothing for them (ctest runs each test in a process of its own).
TEST_F(HttpTest, TheLibraryLoadsWithTheFirstRequest) {
  EXPECT_FALSE(CurlMapped());
  server.Set("/ok", {.body = "fine"});
  EXPECT_EQ(Fetch({.url = server.Url("/ok")}).body, "fine");
  EXPECT_TRUE(CurlMapped());
}

TEST_F(HttpTest, RepliesMapToOutcomes) {
  std::string big(2000, 'x');
  server.Set("/ok", {.body = R"({"datetime":"2024-03-05T15:00:00+07:00"})"});
  server.Set("/moved", {.status = 302, .location = "/ok"});
  server.Set("/broken", {.status = 500, .body = "oops"});
  server.Set("/big", {.body = big});
  // With no length declared, the limit can only be noticed while the body arrives.
  server.Set("/big-unsized", {.body = big, .declareLength = false});
  // Exactly maxBytes long: the limit itself is still allowed.
  server.Set("/exact", {.body = std::string(1000, 'y'), .declareLength = false});
  server.Set("/hang", {.neverAnswer = true});

  struct Case {
    const char* path;
    bool ok;
    int status;
    const char* error;
    // A body over the limit is dropped whole and counts 0, while an error status keeps its body,
    // as with the 4 bytes of "oops".
    size_t bodySize;
  } cases[] = {
      {"/ok", true, 200, "", 40},
      {"/moved", false, 302, "HTTP status 302 (redirect not followed)", 0},
      {"/broken", false, 500, "HTTP status 500", 4},
      {"/big", false, 200, "body too large", 0},
      {"/big-unsized", false, 200, "body too large", 0},
      {"/exact", true, 200, "", 1000},
      {"/hang", false, 0, "timed out", 0},
      {"/nowhere", false, 404, "HTTP status 404", 9},
  };
  for (const Case& c : cases) {
    // The 300 ms limit ends the request that is never answered.
    Http::Response r = Fetch({.url = server.Url(c.path), .totalTimeoutMs = 300, .maxBytes = 1000});
    EXPECT_EQ(r.ok, c.ok) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.error, c.error) << c.path;
    EXPECT_EQ(r.body.size(), c.bodySize) << c.path;
  }
  std::vector<std::string> seen = server.requests();
  // The first case asks for /ok once; following the redirect from /moved would make it two.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "/ok"), 1) << "the redirect must not be followed";
}

TEST_F(HttpTest, TransportFailuresHaveClearErrors) {
  // A bound socket that never listens refuses connections, and keeps its port ours.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port in the zeroed address is 0, so the system picks a free one, and getsockname then
  // reads it back for the URL.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/api/ip";

  struct Case {
    std::string url;
    const char* error;
  } cases[] = {
      {refused, "connection refused"},
      {"file:///etc/hostname", "protocol not allowed"},
      {"ftp://127.0.0.1/x", "protocol not allowed"},
      {"http://[bad", "malformed URL"},
  };
  for (const Case& c : cases) {
    Http::Response r = Fetch({.url = c.url});
    EXPECT_FALSE(r.ok) << c.url;
    // Status 0 means that no HTTP reply was received.
    EXPECT_EQ(r.status, 0) << c.url;
    EXPECT_EQ(r.error, c.error) << c.url;
  }
  ::close(fd);
}

TEST_F(HttpTest, CancelledAndShutDownRequestsNeverCallBack) {
  server.Set("/slow", {.body = "late", .delayMs = 100});
  int calls = 0;
  Http::Id a = Http::Get({.url = server.Url("/slow")}, [&](const Http::Response&) { ++calls; });
  Http::Get({.url = server.Url("/slow")}, [&](const Http::Response&) { ++calls; });
  // Even a URL that cannot be requested at all is not reported from inside Get.
  Http::Get({.url = "http://[bad"}, [&](const Http::Response&) { ++calls; });
  EXPECT_EQ(calls, 0) << "callbacks come only from Poll";
  Http::Cancel(a);
  // Three were started and one cancelled; the malformed one still counts, because its failure has
  // not been delivered.
  EXPECT_EQ(Http::Pending(), 2u);
  Http::Shutdown();
  EXPECT_EQ(Http::Pending(), 0u);
  // Longer than the server's 100 ms delay, so a late reply would have had time to arrive before
  // the last Poll.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Http::Poll();
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, ACallbackMayStartTheNextRequest) {
  server.Set("/first", {.body = "1"});
  server.Set("/second", {.body = "2"});
  std::string order;
  Http::Get({.url = server.Url("/first")}, [&](const Http::Response& r) {
    order += r.body;
    // Starts a request while Poll is still delivering the first reply, so the client must accept
    // new work at that point.
    Http::Get({.url = server.Url("/second")}, [&](const Http::Response& r2) { order += r2.body; });
  });
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Each reply adds one character, so two characters mean that both have arrived.
  while (order.size() < 2 && std::chrono::steady_clock::now() < giveUp) {
    Http::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(order, "12");
}

}  // namespace
