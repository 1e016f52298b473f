/*
 * Walks a record by handing a walker to the record's own Fields, which calls operator() for each
 * field it names. Member then picks a branch at compile time: report a path field, go through a
 * list's elements, or start a nested Walk with the longer path.
 */
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/Fields.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/FieldTraits.h"

namespace eng {

// Visits every path field of a record (also inside lists and nested records) with its
// field path: the reference checks and ObjectPath resolution use it.
class PathFieldWalker {
 public:
  using Ref = std::variant<SpritePath*, TemplatePath*, SoundPath*, ObjectPath*>;
  using Visit = std::function<void(const std::string& fieldPath, Ref ref)>;

  template <FieldRecord R>
  static void Walk(R& record, const std::string& path, const Visit& visit) {
    PathFieldWalker w(path, visit);
    record.Fields(w);
  }

  template <class T>
  void operator()(std::string_view name, T& member, const FieldInfo& = {}) {
    Member(member, ContentErrors::Field(path_, name));
  }

 private:
  PathFieldWalker(const std::string& path, const Visit& visit) : path_(path), visit_(visit) {}

  template <class T>
  void Member(T& m, const std::string& path) {
    if constexpr (std::is_same_v<T, SpritePath> || std::is_same_v<T, TemplatePath> ||
                  std::is_same_v<T, SoundPath> || std::is_same_v<T, ObjectPath>) {
      // The visitor gets a pointer to the member itself, so it can change the field in place.
      visit_(path, Ref{&m});
    } else if constexpr (fields::IsVector<T>::value || fields::IsArray<T>::value) {
      using E = typename T::value_type;
      // Numbers and enums cannot hold a path, so their lists are skipped; vector<bool>, whose
      // elements do not bind to T&, is kept out too.
      if constexpr (!std::is_arithmetic_v<E> && !std::is_enum_v<E>)
        for (size_t i = 0; i < m.size(); ++i) Member(m[i], ContentErrors::Index(path, i));
    } else if constexpr (FieldRecord<T>) {
      Walk(m, path, visit_);
    }
  }

  // Held by reference: the walker is a local of Walk, whose arguments outlive it.
  const std::string& path_;
  const Visit& visit_;
};

}  // namespace eng
