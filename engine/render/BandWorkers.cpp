#include "engine/render/BandWorkers.h"

#include <algorithm>

namespace eng {

BandWorkers::BandWorkers(int threads) {
  for (int i = 1; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int BandWorkers::ForThisMachine() {
#if defined(__EMSCRIPTEN__)
  return 1;  // the browser build has no threads
#else
  // Beyond about eight the bands are too few to share out evenly.
  constexpr int kMost = 8;
  return std::clamp(int(std::thread::hardware_concurrency()), 1, kMost);
#endif
}

void BandWorkers::TakeJobs() {
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i);
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
  if (threads_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    busy_ = int(threads_.size());
    ++generation_;
  }
  wake_.notify_all();
  TakeJobs();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
  job_ = nullptr;
}

void BandWorkers::Work() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
      if (quit_) return;
      seen = generation_;
    }
    TakeJobs();
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace eng
