#pragma once
#include <ostream>

namespace battletest {

// An output size players have; the name goes into the test case's name.
struct OutputSize {
  const char* name;
  int width, height;
};

inline void PrintTo(const OutputSize& _size, std::ostream* _os) {
  *_os << _size.width << "x" << _size.height;
}

// The sizes the battle's layout is checked at.
inline constexpr OutputSize kOutputSizes[] = {
    {"720p", 1280, 720}, {"1080p", 1920, 1080}, {"wide", 2400, 1080}, {"four_three", 1600, 1200}};

}  // namespace battletest
