#include "services/LocalStore.h"

#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace {
int& Count() {
  static int n = 0;
  return n;
}
}  // namespace

bool LocalStore::Purchase(std::string_view productId) {
  if (eng::Settings::GetBool("/store/fail")) {
    eng::Log::Info("store: purchase of " + std::string(productId) + " failed");
    return false;
  }
  ++Count();
  eng::Log::Info("store: purchased " + std::string(productId));
  return true;
}

int LocalStore::purchases() {
  return Count();
}
