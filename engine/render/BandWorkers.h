#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// A few persistent threads that share out numbered jobs; the calling thread works too.
class BandWorkers {
 public:
  // threads: how many work at once, the caller included (at least 1).
  explicit BandWorkers(int threads);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int threads() const { return int(threads_.size()) + 1; }
  // Calls job(i) once for each i in [0, count), spread over the threads; returns when all
  // have returned.
  void Run(int count, const std::function<void(int)>& job);
  // The number of threads for this machine: one per core, capped.
  static int ForThisMachine();

 private:
  void Work();
  void TakeJobs();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;             // workers still on the current run
  unsigned generation_ = 0;  // counts runs, so a worker takes each one once
  bool quit_ = false;
};

}  // namespace eng
