#pragma once
// Pieces of C++20 the browser toolchain's standard library (libc++ 13) lacks: code
// includes this header in their place.
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The coroutine machinery is there, under its pre-standard name.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace eng {

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
// The part of std::atomic<std::shared_ptr<T>> in use, on the shared_ptr atomic functions.
template <class T>
class AtomicSharedPtr {
 public:
  constexpr AtomicSharedPtr() noexcept = default;
  AtomicSharedPtr(const AtomicSharedPtr&) = delete;
  AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

  std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
  }

 private:
  std::shared_ptr<T> value_;
};
#endif

// std::bit_cast, which libc++ 13 has not got either.
template <class To, class From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                std::is_trivially_copyable_v<To>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// The shortest text that reads back as the same float ("0.1", "2.5", "100").
inline std::string FloatText(float value) {
  char buffer[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // No float to_chars: the fewest significant digits that read back to the same value.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
    if (std::strtof(buffer, nullptr) == value) return buffer;
  }
  return buffer;
#else
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
#endif
}

// A number as players read it: rounded to hundredths, so an upgraded range shows "6.02", not
// the float's "6.0233088".
inline std::string ShownFloatText(float value) {
  return FloatText(std::round(value * 100.f) / 100.f);
}

}  // namespace eng
