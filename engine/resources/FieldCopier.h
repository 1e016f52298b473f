#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/resources/FieldTraits.h"

namespace eng {

// Copies the declared fields of one record onto another of the same type: how a template's
// prototype component hands its loaded values to each clone (components themselves are
// not copyable). Both walks see the same Fields sequence, so the i-th member matches.
class FieldCopier {
 public:
  template <FieldRecord R>
  static void Copy(const R& from, R& to) {
    Collect collect;
    const_cast<R&>(from).Fields(collect);
    Apply apply{collect.members};
    to.Fields(apply);
  }

 private:
  struct Collect {
    std::vector<const void*> members;
    template <class M>
    void operator()(std::string_view, M& member, const FieldInfo& = {}) {
      members.push_back(&member);
    }
  };
  struct Apply {
    const std::vector<const void*>& members;
    size_t next = 0;
    template <class M>
    void operator()(std::string_view, M& member, const FieldInfo& = {}) {
      member = *static_cast<const M*>(members[next++]);
    }
  };
};

}  // namespace eng
