/*
 * Turns single JSON values into C++ values for the field readers, checking type, shape and range
 * on the way. Each reader returns true on success; otherwise it records an error at the value's
 * path and returns false, without throwing for a wrong type, so reading can go on to the next
 * field. The helpers at the top only word the messages, and range messages are built from the same
 * bounds the check used.
 */
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

// Keeps a large wrong value from flooding the report: text over 60 characters is cut to 57 plus
// "...".
std::string Describe(const nlohmann::json& j) {
  std::string s = j.dump();
  constexpr size_t kLimit = 60;
  if (s.size() > kLimit) s = s.substr(0, kLimit - 3) + "...";
  return s;
}

std::string Num(double v) {
  // Whole numbers are printed in full, since %g would show 1234567 as 1.23457e+06. The limit of
  // 1e15 also keeps the cast within long long. A value such as 2.5 goes on to %g.
  if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string((long long)v);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// An infinite bound means that side is open and is left out of the text.
std::string Range(double lo, double hi) {
  bool hasLo = std::isfinite(lo), hasHi = std::isfinite(hi);
  if (hasLo && hasHi) return "a number from " + Num(lo) + " to " + Num(hi);
  if (hasLo) return "a number of at least " + Num(lo);
  if (hasHi) return "a number of at most " + Num(hi);
  return "a number";
}

// What an out-of-range message shows: the declared bounds; the type's own where nothing
// is declared, or where the value breaks them on an undeclared side.
std::string OutOfRange(double lo, double hi, double typeLo, double typeHi, double value) {
  // The content-wide bound is only worth a mention when the value breaks it.
  if (lo == -FieldInfo::kMaxMagnitude && value >= lo) lo = -INFINITY;
  // Infinity marks a side as undeclared for the steps below.
  if (hi == FieldInfo::kMaxMagnitude && value <= hi) hi = INFINITY;
  // Nothing useful is declared, so the type's own bounds are shown: for a type that holds 0 to
  // 255, the value 300 gives "a number from 0 to 255".
  if (!std::isfinite(lo) && !std::isfinite(hi)) {
    typeLo = std::max(typeLo, -FieldInfo::kMaxMagnitude);
    typeHi = std::min(typeHi, FieldInfo::kMaxMagnitude);
    // The value breaks no bound, as when Number passes 0 for something that is not a number, so
    // naming a range would mislead.
    if (value >= typeLo && value <= typeHi) return "a number";
    return Range(typeLo, typeHi);
  }
  // Only the side the value breaks is filled in. With lo 0, an open hi and a type limit of 255,
  // the value 300 gives "a number from 0 to 255", but -5 gives "a number of at least 0".
  if (!std::isfinite(lo) && value < typeLo) lo = typeLo;
  if (!std::isfinite(hi) && value > typeHi) hi = typeHi;
  return Range(lo, hi);
}

// Returns -1 for anything that is not a hex digit, which ColorValue uses as its test.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void JsonReader::Expected(ContentErrors& e, const std::string& path, std::string_view what,
                          const nlohmann::json& got) {
  e.AddAt(path, "expected " + std::string(what) + ", got " + Describe(got));
}

bool JsonReader::IsObject(const nlohmann::json& j, ContentErrors& e, const std::string& path) {
  if (j.is_object()) return true;
  Expected(e, path, "an object", j);
  return false;
}

// Catches misspelt field names, which would otherwise be ignored silently. Here j must be an
// object, since key() throws for other kinds. Reserved names are keys that are allowed without
// being fields, such as "type" and "enabled" for components.
void JsonReader::UnknownKeys(const nlohmann::json& j, const std::vector<std::string_view>& seen,
                             std::initializer_list<std::string_view> reserved, ContentErrors& e,
                             const std::string& path) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    e.AddAt(path, "unknown key \"" + key + "\"");
  }
}

bool JsonReader::Bool(const nlohmann::json& j, bool& out, ContentErrors& e,
                      const std::string& path) {
  if (!j.is_boolean()) {
    Expected(e, path, "true or false", j);
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool JsonReader::Integer(const nlohmann::json& j, double lo, double hi, double typeLo,
                         double typeHi, long long& out, ContentErrors& e, const std::string& path) {
  if (!j.is_number()) {
    Expected(e, path, "an integer", j);
    return false;
  }
  double d = j.get<double>();
  // A float with no fraction is accepted, so 2.0 reads as 2 while 2.5 is an error.
  if (j.is_number_float() && d != std::floor(d)) {
    Expected(e, path, "an integer", j);
    return false;
  }
  // On each side the tighter of the declared bound and the type's bound applies.
  if (d < std::max(lo, typeLo) || d > std::min(hi, typeHi)) {
    Expected(e, path, OutOfRange(lo, hi, typeLo, typeHi, d), j);
    return false;
  }
  // Exact for integers beyond double precision, the range check above is close enough.
  out = j.is_number_unsigned()  ? (long long)j.get<unsigned long long>()
        : j.is_number_integer() ? j.get<long long>()
                                : (long long)d;
  return true;
}

bool JsonReader::Number(const nlohmann::json& j, double lo, double hi, double limit, double& out,
                        ContentErrors& e, const std::string& path) {
  if (!j.is_number()) {
    // There is no value to compare, so 0 stands in and the message shows mainly the declared
    // range.
    Expected(e, path, OutOfRange(lo, hi, -limit, limit, 0), j);
    return false;
  }
  double d = j.get<double>();
  if (d < std::max(lo, -limit) || d > std::min(hi, limit)) {
    Expected(e, path, OutOfRange(lo, hi, -limit, limit, d), j);
    return false;
  }
  out = d;
  return true;
}

bool JsonReader::String(const nlohmann::json& j, std::string& out, ContentErrors& e,
                        const std::string& path) {
  if (!j.is_string()) {
    Expected(e, path, "a string", j);
    return false;
  }
  out = j.get<std::string>();
  return true;
}

bool JsonReader::Enum(const nlohmann::json& j, const std::string_view* names, int count, int& out,
                      ContentErrors& e, const std::string& path) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // Names must match exactly, including case; the result is the position in names.
    for (int i = 0; i < count; ++i)
      if (names[i] == s) {
        out = i;
        return true;
      }
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
    e.AddAt(path, "unknown value " + Describe(j) + ", expected one of: " + list);
    return false;
  }
  // The -1 only avoids converting something that is not a number; the test below rejects it.
  double d = j.is_number() ? j.get<double>() : -1;
  // The number must be a whole index into names: with a count of 3, 2 and 2.0 are accepted, while
  // 1.5 and 3 are not.
  if (!j.is_number() || d != std::floor(d) || d < 0 || d > count - 1) {
    Expected(e, path, "a number from 0 to " + std::to_string(count - 1) + " or a value name", j);
    return false;
  }
  out = int(d);
  return true;
}

// The caller must provide room for maxCount floats. If the list is shorter, the rest of out keeps
// its values, so [x, y] read into three floats leaves the third as it was.
bool JsonReader::Floats(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out,
                        const FieldInfo& info, ContentErrors& e, const std::string& path) {
  const char* shape = maxCount == 2 ? "[x, y]" : "[x, y] or [x, y, z]";
  bool numbers = j.is_array() && j.size() >= minCount && j.size() <= maxCount &&
                 std::all_of(j.begin(), j.end(), [](const auto& v) { return v.is_number(); });
  if (!numbers) {
    Expected(e, path, shape, j);
    return false;
  }
  double limit = std::numeric_limits<float>::max();
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    double d = j[i].get<double>();
    if (d < std::max(info.min, -limit) || d > std::min(info.max, limit)) {
      Expected(e, ContentErrors::Index(path, i), OutOfRange(info.min, info.max, -limit, limit, d),
               j[i]);
      // The loop goes on so that each bad element gets its own error. Elements are stored as they
      // are read, so out may be partly changed when this returns false.
      ok = false;
    }
    out[i] = float(d);
  }
  return ok;
}

bool JsonReader::ColorValue(const nlohmann::json& j, Color& out, ContentErrors& e,
                            const std::string& path) {
  constexpr std::string_view kShape = "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1";
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // The length is tested first, so s[0] and s.begin() + 1 are valid by the time they are used.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              std::all_of(s.begin() + 1, s.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!ok) {
      Expected(e, path, kShape, j);
      return false;
    }
    auto byte = [&](size_t at) { return uint8_t(HexDigit(s[at]) * 16 + HexDigit(s[at + 1])); };
    // For "#ff8000" the pairs at 1, 3 and 5 give 255, 128 and 0. Without a fourth pair alpha is
    // 255, fully opaque.
    out = Color::Rgb(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    return true;
  }
  bool numbers = j.is_array() && (j.size() == 3 || j.size() == 4) &&
                 std::all_of(j.begin(), j.end(), [](const auto& v) { return v.is_number(); });
  if (!numbers) {
    Expected(e, path, kShape, j);
    return false;
  }
  // The last 1 is the alpha of a list with only three numbers.
  float c[4] = {1, 1, 1, 1};
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    double d = j[i].get<double>();
    if (d < 0 || d > 1) {
      Expected(e, ContentErrors::Index(path, i), Range(0, 1), j[i]);
      ok = false;
    }
    c[i] = float(d);
  }
  // Unlike Floats, out is set only when every component is in range, so a bad color leaves the old
  // one whole.
  if (ok) out = Color{c[0], c[1], c[2], c[3]};
  return ok;
}

bool JsonReader::ListCount(const nlohmann::json& j, size_t minCount, size_t maxCount,
                           ContentErrors& e, const std::string& path) {
  if (!j.is_array()) {
    Expected(e, path, "a list", j);
    return false;
  }
  size_t n = j.size();
  if (n >= minCount && n <= maxCount) return true;
  // Equal bounds mean a fixed size, so the message names just that number. For a minimum of 2 and
  // one element it reads "expected at least 2 elements, got 1".
  std::string what = minCount == maxCount ? std::to_string(minCount)
                     : n < minCount       ? "at least " + std::to_string(minCount)
                                          : "at most " + std::to_string(maxCount);
  e.AddAt(path, "expected " + what +
                    (minCount == maxCount && minCount == 1 ? " element" : " elements") + ", got " +
                    std::to_string(n));
  return false;
}

}  // namespace eng
