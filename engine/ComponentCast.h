#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"

namespace eng {

// dynamic_cast for components, answered from a table after the first time each pair of
// (dynamic type, wanted type) is seen. Components are looked up by type all the time (a tap
// walks every graphic of the tree), and dynamic_cast walks the class graph comparing type
// names on every call. A complete object's layout is fixed, so the offset from its
// Component part to the wanted part is the same for every object of that dynamic type.
// The engine runs on one thread; so do the tables.
class ComponentCast {
 public:
  // A small number for each dynamic type, handed out as types are first seen (from 0).
  static uint32_t Index(const std::type_info& type);

  template <class T>
  static T* To(Component* c) {
    if (!c) return nullptr;
    const std::vector<int32_t>& table = Table<T>::offsets;
    const uint32_t i = c->typeIndex_;
    if (i < table.size() && table[i] != kUnknown)
      return table[i] == kNone ? nullptr
                               : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + table[i]);
    return Learn<T>(c);
  }

 private:
  static constexpr uint32_t kNoIndex = UINT32_MAX;
  static constexpr int32_t kUnknown = INT32_MIN, kNone = INT32_MIN + 1;
  template <class T>
  struct Table {
    static inline std::vector<int32_t> offsets;  // by type index: byte offset, kNone or kUnknown
  };

  template <class T>
  static T* Learn(Component* c) {
    T* t = dynamic_cast<T*>(c);
    std::vector<int32_t>& table = Table<T>::offsets;
    const uint32_t i = c->typeIndex_;
    if (i == kNoIndex) return t;  // not attached yet
    if (i >= table.size()) table.resize(i + 1, kUnknown);
    table[i] = t ? int32_t(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kNone;
    return t;
  }
};

}  // namespace eng
