/*
 * Gives each dynamic type a number that stays the same for the whole run.
 */
#include "engine/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace eng {

uint32_t ComponentCast::Index(const std::type_info& type) {
  static std::unordered_map<std::type_index, uint32_t> indices;
  // The size is taken before insertion, so the first type gets 0; try_emplace leaves a known
  // type's number alone.
  auto [it, added] = indices.try_emplace(type, uint32_t(indices.size()));
  return it->second;
}

}  // namespace eng
