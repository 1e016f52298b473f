#pragma once
#include <string_view>

// The in-app store, standing in for the platform's purchases: there is no payment and a
// purchase answers at once. The settings key "store.fail" makes every purchase fail, to
// try the refusal paths.
class LocalStore {
 public:
  // True when the purchase of the product went through; writes the outcome to the log.
  static bool Purchase(std::string_view productId);
};
