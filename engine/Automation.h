#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// What the automation `state` action reports: every subsystem registers a named part.
class Automation {
 public:
  using Provider = std::function<nlohmann::json()>;
  static void AddState(const std::string& name, Provider provider);  // replaces same name
  static void RemoveState(const std::string& name);
  static nlohmann::json State();  // {"name": part, ...}
};

}  // namespace eng
