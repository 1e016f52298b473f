#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

// One-shot HTTP GET on libcurl's multi interface, advanced from the main thread once a
// frame (Poll), so callbacks arrive on the main thread. Redirects are not followed.
class Http {
 public:
  struct Request {
    std::string url;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    size_t maxBytes = 64 * 1024;  // a larger body fails the request
  };
  struct Response {
    bool ok = false;  // transfer completed and status is 200
    int status = 0;   // HTTP status, 0 when none was received
    std::string body;
    std::string error;  // why it failed: "connection refused", "timed out", "body too large"...
  };
  using Callback = std::function<void(const Response&)>;
  using Id = uint64_t;

  static Id Get(const Request& request, Callback callback);
  static void Cancel(Id id);  // the callback is not called
  static void Poll();         // drive transfers; call once a frame
  static size_t Pending();
  static void Shutdown();  // cancels everything (end of run, tests)
};

}  // namespace eng
