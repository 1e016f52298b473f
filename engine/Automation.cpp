/*
 * Keeps one shared list of named callbacks and runs them in list order to build a JSON object.
 */
#include "engine/Automation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {
namespace {
std::vector<std::pair<std::string, Automation::Provider>>& Providers() {
  // Built on first use, so it is ready even for a registration made during static initialisation.
  static std::vector<std::pair<std::string, Automation::Provider>> p;
  return p;
}
}  // namespace

void Automation::AddState(const std::string& name, Provider provider) {
  auto& p = Providers();
  auto it = std::find_if(p.begin(), p.end(), [&](auto& e) { return e.first == name; });
  if (it != p.end())
    it->second = std::move(provider);
  else
    p.emplace_back(name, std::move(provider));
}

void Automation::RemoveState(const std::string& name) {
  std::erase_if(Providers(), [&](auto& e) { return e.first == name; });
}

nlohmann::json Automation::State() {
  nlohmann::json out = nlohmann::json::object();
  // A provider must not add or remove parts while it runs, since that can invalidate this loop's
  // iterators.
  for (auto& [name, fn] : Providers()) out[name] = fn();
  return out;
}

}  // namespace eng
