/*
 * Answers HTTP requests on the loopback interface with scripted replies. The constructor opens the
 * listening socket and starts an acceptor thread, which gives each accepted connection a thread of
 * its own to read the request head, pick a reply by path and send it. The mutex guards the replies
 * and the request log, which those threads share with the test. Waits for input and reply delays
 * run in short slices that recheck stop_, so the destructor can join the threads.
 */
#include "tests/engine/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

void SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, so the loop goes on from the offset reached.
    // MSG_NOSIGNAL makes a write to a closed connection return an error, where SIGPIPE would by
    // default end the test process.
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client went away; nothing to report
    sent += size_t(n);
  }
}

}  // namespace

TestHttpServer::TestHttpServer() {
  default_.status = 404;
  default_.body = "not found";
  default_.contentType = "text/plain";
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back into addr below.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("TestHttpServer: cannot listen on 127.0.0.1");
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  stop_ = true;
  // The acceptor is joined first because it alone appends to connections_; after that the loop
  // below walks a vector that no longer changes.
  acceptor_.join();
  for (std::thread& t : connections_) t.join();
  ::close(listenFd_);
}

void TestHttpServer::Set(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

void TestHttpServer::SetDefault(Reply reply) {
  std::lock_guard lock(mutex_);
  default_ = std::move(reply);
}

std::string TestHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> TestHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool TestHttpServer::WaitUntilStopped(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!stop_ && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return stop_;
}

void TestHttpServer::AcceptLoop() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void TestHttpServer::Serve(int fd) {
  // Read up to the end of the request head; a GET has no body.
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, size_t(n));
  }
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the two characters from 4.
  // With fewer than two spaces the path is empty, and it is still logged.
  size_t start = head.find(' ');
  size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
  std::string path = end == std::string::npos ? "" : head.substr(start + 1, end - start - 1);

  Reply reply;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(path);
    auto it = replies_.find(path);
    // Copied under the lock, so the delay and the send run without holding it and a later Set does
    // not alter this answer.
    reply = it == replies_.end() ? default_ : it->second;
  }
  if (reply.neverAnswer) {
    WaitUntilStopped(24 * 3600 * 1000);
  } else if (!WaitUntilStopped(reply.delayMs)) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                      "\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n";
    if (reply.declareLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (!reply.location.empty()) out += "Location: " + reply.location + "\r\n";
    out += "\r\n" + reply.body;
    SendAll(fd, out);
  }
  ::close(fd);
}
