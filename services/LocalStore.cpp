/*
 * Decides each purchase on the spot from a setting read at every call, so refusals can be switched
 * on between purchases.
 */
#include "services/LocalStore.h"

#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"

bool LocalStore::Purchase(std::string_view productId) {
  if (eng::Settings::GetBool("/store/fail")) {
    eng::Log::Info("store: purchase of " + std::string(productId) + " failed");
    return false;
  }
  eng::Log::Info("store: purchased " + std::string(productId));
  return true;
}
