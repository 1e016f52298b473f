/*
 * Plays the ad server with a timed coroutine: Load reads the network's settings, IeLoad waits and
 * then reports whether there was a fill. One component, created on demand and kept across scenes,
 * serves all callers.
 */
#include "services/LocalAdNetwork.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"

namespace {
// For example "primary" and "fail" give "/ads/primary/fail".
std::string Pointer(std::string_view network, std::string_view key) {
  return "/ads/" + std::string(network) + "/" + std::string(key);
}
}  // namespace

LocalAdNetwork& LocalAdNetwork::Get() {
  if (LocalAdNetwork* server = instance_.get()) return *server;
  eng::Engine& engine = eng::Engine::Get();
  eng::GameObject* root = engine.CreateObject("AdNetwork");
  engine.DontDestroyOnLoad(root);
  LocalAdNetwork* server = root->AddComponent<LocalAdNetwork>();
  instance_ = server;
  return *server;
}

float LocalAdNetwork::LoadSeconds(std::string_view network, float fallback) {
  // A negative setting counts as no delay.
  return std::max(0.0f, float(eng::Settings::GetNumber(Pointer(network, "loadSeconds"), fallback)));
}

bool LocalAdNetwork::Fails(std::string_view network) {
  return eng::Settings::GetBool(Pointer(network, "fail"));
}

void LocalAdNetwork::Load(std::string network, float defaultSeconds,
                          std::weak_ptr<const void> token, std::function<void(bool filled)> done) {
  // The outcome is decided when the request is made, as a server answers what it had then.
  StartRoutine(IeLoad(LoadSeconds(network, defaultSeconds), !Fails(network), std::move(token),
                      std::move(done)));
}

eng::Routine LocalAdNetwork::IeLoad(float seconds, bool filled, std::weak_ptr<const void> token,
                                    std::function<void(bool filled)> done) {
  co_await eng::WaitForSecondsRealtime{seconds};
  // Checked after the wait, since the requester may have gone meanwhile and done may refer to its
  // members.
  if (token.expired()) co_return;
  done(filled);
}
