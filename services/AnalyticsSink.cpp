/*
 * Appends analytics entries to a file as one JSON object per line, opening the file anew for each
 * entry, and can check beforehand that the folder and file are usable.
 */
#include "services/AnalyticsSink.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Storage.h"
#include "engine/Time.h"

AnalyticsSink::AnalyticsSink(std::string path) : path_(std::move(path)) {}

AnalyticsSink::DependencyStatus AnalyticsSink::CheckDependencies() const {
  const std::filesystem::path file = eng::Storage::Resolve(path_);
  std::error_code ec;
  if (!std::filesystem::is_directory(file.parent_path(), ec))
    return DependencyStatus::UnavailableMissing;
  // Append mode keeps the lines already there; a missing file is created empty by this check.
  std::ofstream out(file, std::ios::app);
  return out ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

void AnalyticsSink::Write(KIND _kind, std::string_view _name, std::string_view _paraName,
                          const std::variant<int, std::string>& _value) const {
  // Milliseconds are enough and keep the lines short (1/60 steps print long otherwise).
  const double time = std::round(eng::Time::unscaledTime() * 1000) / 1000;
  nlohmann::ordered_json line;
  line["time"] = time;
  line["kind"] = eng::EnumName(_kind);
  line["name"] = _name;
  if (_kind == KIND::event)
    line["parameter"] = _paraName;
  else
    line["parameter"] = nullptr;
  std::visit([&](const auto& v) { line["value"] = v; }, _value);

  std::ofstream out(eng::Storage::Resolve(path_), std::ios::app | std::ios::binary);
  // An indent of -1 keeps the object on one line, and the replace handler puts a replacement
  // character for invalid UTF-8, on which dump would otherwise throw.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}
