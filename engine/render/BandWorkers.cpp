#include "engine/render/BandWorkers.h"

#include <algorithm>

namespace eng {

BandWorkers::BandWorkers(int threads) {
#if defined(__EMSCRIPTEN__)
  (void)threads;  // no threads in the browser build: every run is the caller's
#else
  if (threads > 1)
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
#endif
}

BandWorkers::~BandWorkers() {
  Wait();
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

void BandWorkers::Start(int count, std::function<void(int)> job) {
  if (threads_.empty()) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    count_ = count;
    next_ = 0;
    busy_ = int(threads_.size());
    ++generation_;
  }
  wake_.notify_all();
}

void BandWorkers::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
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
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) job_(i);
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) done_.notify_all();
  }
}

}  // namespace eng
