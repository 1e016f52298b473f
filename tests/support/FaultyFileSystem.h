#pragma once
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileSystem.h"

namespace testfs {

// Passes every call to another file system, counting the six operations a save makes, and
// makes one of them fail (once, or from then on) or "crash" at its Nth call. A crash does
// the call (a write only half of it) and then throws Crash: nothing after it runs, as if
// the process had been killed there.
class FaultyFileSystem : public eng::FileSystem {
 public:
  enum class Op { open, write, fsync, rename, unlink, close };
  static constexpr Op kOps[] = {Op::open, Op::write, Op::fsync, Op::rename, Op::unlink, Op::close};
  static constexpr std::string_view Name(Op op) {
    constexpr std::string_view names[] = {"open", "write", "fsync", "rename", "unlink", "close"};
    return names[int(op)];
  }
  enum class Kind { failOnce, failAlways, crash };
  struct Fault {
    std::optional<Op> op;  // none: the Nth call of any of the six
    int nth = 1;
    Kind kind = Kind::failOnce;
  };
  struct Crash {};

  explicit FaultyFileSystem(eng::FileSystem& inner) : inner_(inner) {}

  void Arm(Fault fault) {
    fault_ = fault;
    ResetCounts();
  }
  void Disarm() { fault_.reset(); }
  void ResetCounts() {
    for (int& c : counts_) c = 0;
    total_ = 0;
  }
  int Count(Op op) const { return counts_[int(op)]; }
  int Total() const { return total_; }
  int Injected() const { return injected_; }

  int Open(const std::string& path, int flags, mode_t mode) override {
    return Apply(Due(Op::open), [&] { return inner_.Open(path, flags, mode); });
  }
  ssize_t Read(int fd, void* buffer, size_t size) override { return inner_.Read(fd, buffer, size); }
  ssize_t Write(int fd, const void* bytes, size_t size) override {
    const std::optional<Kind> due = Due(Op::write);
    if (due == Kind::crash) {
      inner_.Write(fd, bytes, size / 2);
      ++injected_;
      throw Crash{};
    }
    return Apply(due, [&] { return inner_.Write(fd, bytes, size); });
  }
  int Fsync(int fd) override {
    return Apply(Due(Op::fsync), [&] { return inner_.Fsync(fd); });
  }
  int Close(int fd) override {
    return Apply(Due(Op::close), [&] { return inner_.Close(fd); });
  }
  int Fstat(int fd, struct stat* st) override { return inner_.Fstat(fd, st); }
  int Stat(const std::string& path, struct stat* st) override { return inner_.Stat(path, st); }
  int Rename(const std::string& from, const std::string& to) override {
    return Apply(Due(Op::rename), [&] { return inner_.Rename(from, to); });
  }
  int Unlink(const std::string& path) override {
    return Apply(Due(Op::unlink), [&] { return inner_.Unlink(path); });
  }

 private:
  // Counts the call and says which fault, if any, it meets.
  std::optional<Kind> Due(Op op) {
    const int n = ++counts_[int(op)];
    const int t = ++total_;
    if (!fault_) return std::nullopt;
    const int at = fault_->op ? (*fault_->op == op ? n : 0) : t;
    if (at == 0) return std::nullopt;
    if (at == fault_->nth || (fault_->kind == Kind::failAlways && at > fault_->nth))
      return fault_->kind;
    return std::nullopt;
  }
  template <typename F>
  auto Apply(std::optional<Kind> due, F&& run) -> decltype(run()) {
    if (!due) return run();
    ++injected_;
    if (*due == Kind::crash) {
      auto result = run();
      (void)result;
      throw Crash{};
    }
    errno = EIO;
    return -1;
  }

  eng::FileSystem& inner_;
  std::optional<Fault> fault_;
  int counts_[6] = {};
  int total_ = 0;
  int injected_ = 0;
};

}  // namespace testfs
