#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "engine/Fields.h"

// Where analytics go in this build: one JSON object per line appended to a file in the
// data folder, so a run can be replayed or inspected with ordinary text tools:
//   {"time":12.5,"kind":"event","name":"victory","parameter":"victory_hard","value":7}
// A user property has "kind":"user_property", no parameter (null) and the property as
// its value. Time is real seconds since start, from the engine clock.
class AnalyticsSink {
 public:
  enum class KIND : int32_t { event, user_property };
  // Result of the start-up check of what the sink needs to work.
  enum class DependencyStatus : int32_t { Available, UnavailableMissing, UnavailablePermission };

  static constexpr std::string_view kFileName = "analytics.jsonl";

  explicit AnalyticsSink(std::string path = std::string(kFileName));

  // The data folder exists and the file can be opened for appending.
  DependencyStatus CheckDependencies() const;

  // Never reports failure to the caller: a line that cannot be written is dropped.
  void Write(KIND _kind, std::string_view _name, std::string_view _paraName,
             const std::variant<int, std::string>& _value) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;  // relative to the data folder unless absolute
};

template <>
struct eng::EnumNames<AnalyticsSink::KIND> {
  static constexpr std::string_view names[] = {"event", "user_property"};
};
template <>
struct eng::EnumNames<AnalyticsSink::DependencyStatus> {
  static constexpr std::string_view names[] = {"Available", "UnavailableMissing",
                                               "UnavailablePermission"};
};
