#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Fields.h"

namespace eng {

// Shared type tests of the field visitors.
namespace fields {

// Stands in for a real visitor when asking whether a type declares fields.
struct AnyVisitor {
  template <class M>
  void operator()(std::string_view, M&, const FieldInfo& = {}) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsDeque : std::false_type {};
template <class T, class A>
struct IsDeque<std::deque<T, A>> : std::true_type {};

// A growable list: what a list field may be.
template <class T>
constexpr bool kIsList = IsVector<T>::value || IsDeque<T>::value;

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
constexpr bool kDependentFalse = false;

}  // namespace fields

// A record or component with a `template <class V> void Fields(V&)` declaration.
template <class T>
concept FieldRecord = requires(T& t, fields::AnyVisitor& v) {
  t.Fields(v);
};

}  // namespace eng
