/*
 * Tries 6, 7, then 8 significant digits and returns the first that parses back to the same float.
 */
#include "engine/resources/JsonWriter.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

double JsonWriter::Short(float v) {
  char buf[32];
  for (int digits = 6; digits < 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v) return std::strtod(buf, nullptr);
  }
  return double(v);
}

}  // namespace eng
