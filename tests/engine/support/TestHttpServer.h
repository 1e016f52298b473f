#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A scriptable HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of code that
// makes requests. Each connection gets one reply, chosen by the request path; unknown paths
// get the default reply (404). Stopped, with every connection closed, by the destructor.
class TestHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body{};
    std::string location{};    // sent as a Location header when set (redirects)
    int delayMs = 0;           // wait this long before answering
    bool neverAnswer = false;  // read the request, then hold the connection silently
    std::string contentType = "application/json";
    bool declareLength = true;  // false: no Content-Length, the body ends when the socket closes
  };

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  void Set(const std::string& path, Reply reply);
  void SetDefault(Reply reply);

  int port() const { return port_; }
  std::string Url(std::string_view path) const;  // "http://127.0.0.1:<port><path>"
  std::vector<std::string> requests() const;     // paths in arrival order

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool WaitUntilStopped(int ms);  // true when stopping

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  Reply default_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};
