#pragma once
#include <memory>

namespace eng {

// The life token that weak handles watch: a Ref<T> and a bus listener read their target as
// gone once the object holding this Life is deleted. Game objects and components hold one;
// any other object that hands out callbacks to itself holds one too. A copy is a new life,
// not a share of the original's.
class Life {
 public:
  Life() = default;
  Life(const Life&) {}
  Life& operator=(const Life&) { return *this; }

  std::weak_ptr<const void> lifeToken() const { return token_; }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

}  // namespace eng
