#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// A few persistent threads that share out numbered jobs while the caller goes on with
// other work. With one thread (or none to spare, as in the browser build) the jobs run at
// once on the caller's thread.
class BandWorkers {
 public:
  explicit BandWorkers(int threads);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  // Starts job(i) for each i in [0, count) and returns; the previous run must be waited for.
  void Start(int count, std::function<void(int)> job);
  // Returns once every job of the last Start has returned.
  void Wait();
  // The number of threads for this machine: one per core, capped.
  static int ForThisMachine();

 private:
  void Work();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void(int)> job_;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;             // workers still on the current run
  unsigned generation_ = 0;  // counts runs, so a worker takes each one once
  bool quit_ = false;
};

}  // namespace eng
