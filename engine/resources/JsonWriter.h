#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Color.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/resources/FieldTraits.h"

namespace eng {

// JSON of a record through its Fields declaration, in the form JsonReader reads back
// (enumerations by number, colours as [r, g, b, a], paths as strings).
class JsonWriter {
 public:
  template <FieldRecord R>
  static nlohmann::json Write(const R& record) {
    JsonWriter w;
    // Fields is not const because readers share it; this visitor only reads.
    const_cast<R&>(record).Fields(w);
    return std::move(w.out_);
  }

  template <class T>
  static nlohmann::json Value(const T& v) {
    if constexpr (NamedEnum<T>) {
      return int(v);
    } else if constexpr (std::is_same_v<T, float>) {
      return Short(v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      return v;
    } else if constexpr (std::is_same_v<T, Vec2>) {
      return {Short(v.x), Short(v.y)};
    } else if constexpr (std::is_same_v<T, Vec3>) {
      return {Short(v.x), Short(v.y), Short(v.z)};
    } else if constexpr (std::is_same_v<T, Color>) {
      return {Short(v.r), Short(v.g), Short(v.b), Short(v.a)};
    } else if constexpr (std::is_same_v<T, SpritePath> || std::is_same_v<T, TemplatePath> ||
                         std::is_same_v<T, SoundPath> || std::is_same_v<T, ObjectPath>) {
      return v.path;
    } else if constexpr (fields::IsVector<T>::value || fields::IsArray<T>::value) {
      nlohmann::json list = nlohmann::json::array();
      for (const auto& item : v) list.push_back(Value<typename T::value_type>(item));
      return list;
    } else if constexpr (FieldRecord<T>) {
      return Write(v);
    } else {
      static_assert(fields::kDependentFalse<T>, "this field type has no JSON form");
    }
  }

  template <class T>
  void operator()(std::string_view name, T& member, const FieldInfo& = {}) {
    out_[std::string(name)] = Value(member);
  }

 private:
  JsonWriter() = default;
  // The shortest decimal that reads back as the same float, so 0.1f is written 0.1 and
  // not 0.10000000149011612.
  static double Short(float v);
  nlohmann::json out_ = nlohmann::json::object();
};

}  // namespace eng
