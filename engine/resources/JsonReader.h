#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Color.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/FieldTraits.h"

namespace eng {

// Fills a record from a JSON object through its Fields declaration.
//
// A missing key keeps the member's initial value unless FieldInfo.required; a key the
// record does not declare is an error. A member whose value is wrong keeps its initial
// value too, and reading goes on so that every error of the file is reported. After a
// record's own fields read cleanly, its `void Validate(eng::ContentErrors&) const` runs, if
// it has one, with the record's path set for ContentErrors::Add.
class JsonReader {
 public:
  // reservedKeys: keys of j that belong to the caller (a component's "type"), not to R.
  template <FieldRecord R>
  static void Read(const nlohmann::json& j, R& record, ContentErrors& e, const std::string& path,
                   std::initializer_list<std::string_view> reservedKeys = {});

  // One value of any supported type.
  template <class T>
  static void ReadValue(const nlohmann::json& j, T& out, const FieldInfo& info, ContentErrors& e,
                        const std::string& path);

  // The visitor side, called by Fields.
  template <class T>
  void operator()(std::string_view name, T& member, const FieldInfo& info = {}) {
    seen_.push_back(name);
    auto it = object_.find(name);
    if (it == object_.end()) {
      if (info.required) e_.AddAt(ContentErrors::Field(path_, name), "required key is missing");
      return;
    }
    ReadValue(*it, member, info, e_, ContentErrors::Field(path_, name));
  }

 private:
  JsonReader(const nlohmann::json& object, ContentErrors& e, const std::string& path)
      : object_(object), e_(e), path_(path) {}

  static void Expected(ContentErrors& e, const std::string& path, std::string_view what,
                       const nlohmann::json& got);
  static bool IsObject(const nlohmann::json& j, ContentErrors& e, const std::string& path);
  static void UnknownKeys(const nlohmann::json& j, const std::vector<std::string_view>& seen,
                          std::initializer_list<std::string_view> reserved, ContentErrors& e,
                          const std::string& path);
  static bool Bool(const nlohmann::json& j, bool& out, ContentErrors& e, const std::string& path);
  // lo..hi from the declaration, typeLo..typeHi what the member's type holds.
  static bool Integer(const nlohmann::json& j, double lo, double hi, double typeLo, double typeHi,
                      long long& out, ContentErrors& e, const std::string& path);
  // lo..hi from the declaration, limit the magnitude the member's type holds.
  static bool Number(const nlohmann::json& j, double lo, double hi, double limit, double& out,
                     ContentErrors& e, const std::string& path);
  static bool String(const nlohmann::json& j, std::string& out, ContentErrors& e,
                     const std::string& path);
  static bool Enum(const nlohmann::json& j, const std::string_view* names, int count, int& out,
                   ContentErrors& e, const std::string& path);
  // [x, y] or [x, y, z] with minCount..3 numbers, each within info's range.
  static bool Floats(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out,
                     const FieldInfo& info, ContentErrors& e, const std::string& path);
  static bool ColorValue(const nlohmann::json& j, Color& out, ContentErrors& e,
                         const std::string& path);
  static bool ListCount(const nlohmann::json& j, size_t minCount, size_t maxCount, ContentErrors& e,
                        const std::string& path);

  const nlohmann::json& object_;
  ContentErrors& e_;
  const std::string& path_;
  std::vector<std::string_view> seen_;
};

template <FieldRecord R>
void JsonReader::Read(const nlohmann::json& j, R& record, ContentErrors& e, const std::string& path,
                      std::initializer_list<std::string_view> reservedKeys) {
  if (!IsObject(j, e, path)) return;
  size_t before = e.size();
  JsonReader reader(j, e, path);
  record.Fields(reader);
  UnknownKeys(j, reader.seen_, reservedKeys, e, path);
  if constexpr (requires(const R& r) { r.Validate(e); }) {
    if (e.size() == before) {
      ContentErrors::RecordScope scope(e, path);
      static_cast<const R&>(record).Validate(e);
    }
  }
}

template <class T>
void JsonReader::ReadValue(const nlohmann::json& j, T& out, const FieldInfo& info, ContentErrors& e,
                           const std::string& path) {
  if constexpr (std::is_same_v<T, bool>) {
    Bool(j, out, e, path);
  } else if constexpr (NamedEnum<T>) {
    int v = 0;
    if (Enum(j, EnumNames<T>::names, EnumCount<T>(), v, e, path)) out = T(v);
  } else if constexpr (std::is_integral_v<T>) {
    long long v = 0;
    if (Integer(j, info.min, info.max, double(std::numeric_limits<T>::lowest()),
                std::min(double(std::numeric_limits<T>::max()),
                         double(std::numeric_limits<long long>::max())),
                v, e, path))
      out = T(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    if (Number(j, info.min, info.max, double(std::numeric_limits<T>::max()), v, e, path))
      out = T(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    String(j, out, e, path);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    float v[2];
    if (Floats(j, 2, 2, v, info, e, path)) out = Vec2{v[0], v[1]};
  } else if constexpr (std::is_same_v<T, Vec3>) {
    float v[3] = {0, 0, 0};
    if (Floats(j, 2, 3, v, info, e, path)) out = Vec3{v[0], v[1], v[2]};
  } else if constexpr (std::is_same_v<T, Color>) {
    ColorValue(j, out, e, path);
  } else if constexpr (std::is_same_v<T, SpritePath> || std::is_same_v<T, TemplatePath> ||
                       std::is_same_v<T, SoundPath> || std::is_same_v<T, ObjectPath>) {
    String(j, out.path, e, path);
  } else if constexpr (fields::IsVector<T>::value) {
    if (!ListCount(j, info.minCount, info.maxCount, e, path)) return;
    size_t before = e.size();
    T list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type item{};
      ReadValue(j[i], item, info, e, ContentErrors::Index(path, i));
      list.push_back(std::move(item));
    }
    if (e.size() == before) out = std::move(list);
  } else if constexpr (fields::IsArray<T>::value) {
    if (!ListCount(j, out.size(), out.size(), e, path)) return;
    size_t before = e.size();
    T list = out;
    for (size_t i = 0; i < list.size(); ++i)
      ReadValue(j[i], list[i], info, e, ContentErrors::Index(path, i));
    if (e.size() == before) out = list;
  } else if constexpr (FieldRecord<T>) {
    Read(j, out, e, path);
  } else {
    static_assert(fields::kDependentFalse<T>, "this field type has no JSON form");
  }
}

}  // namespace eng
