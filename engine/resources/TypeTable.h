#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

// Registered types of one kind (components, data assets), found by name or by C++ type.
// Entry needs `std::string name` and `std::type_index type`; a second Add of a name
// replaces the first. Entries keep their address for the whole run.
template <class Entry>
class TypeTable {
 public:
  void Add(Entry entry) {
    auto it = byName_.find(entry.name);
    if (it != byName_.end()) {
      byType_.erase(it->second->type);
      *it->second = std::move(entry);
      byType_[it->second->type] = it->second;
      return;
    }
    all_.push_back(std::make_unique<Entry>(std::move(entry)));
    Entry* e = all_.back().get();
    byName_[e->name] = e;
    byType_[e->type] = e;
  }
  const Entry* Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  const Entry* Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
  }

 private:
  std::vector<std::unique_ptr<Entry>> all_;
  std::map<std::string, Entry*, std::less<>> byName_;
  std::map<std::type_index, Entry*> byType_;
};

}  // namespace eng
