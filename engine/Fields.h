#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class GameObject;

// Declared authored fields.
//
// Every component or record whose values come from content/ declares its fields once,
// next to its class, as a member template that hands each field to a visitor:
//
//   struct TowerData {
//     int iPrice = 100;                       // the member initialiser is the default
//     TheEnumManager::TOWER eTower{};
//     std::vector<int> LIST_PRICE;
//     eng::SpritePath sprIcon;
//     template <class V> void Fields(V& v) {
//       v("iPrice", iPrice, {.min = 0, .max = 1000000});
//       v("eTower", eTower);
//       v("LIST_PRICE", LIST_PRICE, {.min = 0});
//       v("sprIcon", sprIcon);
//     }
//   };
//
// Visitors (the JSON loader, the `state` dumper, the schema listing) overload on the field
// type. Supported types: bool, integers, float, double, std::string, enumerations with
// EnumNames<E> (stored by number, checked against the count), Vec2, Vec3, Color, the path
// types below, std::vector<T> and std::array<T, N> of supported types, and nested records
// that have their own Fields template. min/max bound each element of a list and each
// coordinate of a vector. A record may also define `void Validate(eng::ContentErrors& e)
// const` for checks across its fields (engine/resources/README.md).
//
// Every number and list in content is bounded: where a field declares no bound, a number's
// magnitude is at most kMaxMagnitude and a list holds at most kMaxCount elements, so no
// file can make the game allocate without limit. Counts declare their own, tighter bounds.
struct FieldInfo {
  static constexpr double kMaxMagnitude = 1e7;
  static constexpr size_t kMaxCount = 1000;

  double min = -kMaxMagnitude;
  double max = kMaxMagnitude;
  bool required = false;  // a missing key is an error, otherwise the default stays
  // Lists: bounds on the element count.
  size_t minCount = 0;
  size_t maxCount = kMaxCount;
};

// Name <-> number table of an enumeration. Specialise for each enumeration:
//   template <> struct eng::EnumNames<TheEnumManager::TOWER> {
//     static constexpr std::string_view names[] = {"anticraft", ...};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

template <NamedEnum E>
constexpr int EnumCount() {
  return int(std::size(EnumNames<E>::names));
}
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  int i = int(value);
  return i >= 0 && i < EnumCount<E>() ? EnumNames<E>::names[i] : std::string_view{};
}
// Value by name; false when the name is not one of E's.
template <NamedEnum E>
constexpr bool EnumParse(std::string_view name, E& out) {
  for (int i = 0; i < EnumCount<E>(); ++i)
    if (EnumNames<E>::names[i] == name) {
      out = E(i);
      return true;
    }
  return false;
}

// Paths to other content, checked to exist after loading.
struct SpritePath {  // art under content/art, e.g. "towers/cannon_body.svg"
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const SpritePath&) const = default;
};
struct TemplatePath {  // an object template under content/, e.g. "Levels/Level_3"
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const TemplatePath&) const = default;
};
struct SoundPath {  // a synthesised clip by name, e.g. "sfx_coin"
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const SoundPath&) const = default;
};
// An object inside the same template, by path from the template's root ("Body/Turret");
// resolved when the template is cloned.
struct ObjectPath {
  std::string path;
  GameObject* object = nullptr;
  bool empty() const { return path.empty(); }
};

}  // namespace eng
