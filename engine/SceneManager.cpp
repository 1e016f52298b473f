/*
 * Holds scene definitions by name and switches between them, at once or through a pending load
 * that Step advances. Each Step runs at most one load step, and activation waits for a later call
 * once they are done. There is one pending slot, so a newer request replaces an older one, which
 * then never reports done.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

void SceneManager::Register(const std::string& name, SceneDef def) {
  defs_[name] = std::move(def);
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : defs_) out.push_back(k);
  return out;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("unknown scene: " + name);
    return;
  }
  if (engine_.inFrame()) {
    // Objects may be mid-walk: switch at the end of this frame instead.
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = name;
    load->step_ = defs_[name].loadSteps.size();
    pending_ = load;
    return;
  }
  for (auto& step : defs_[name].loadSteps) step();
  Activate(name);
}

std::shared_ptr<SceneManager::AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Has(name)) {
    Log::Error("unknown scene: " + name);
    return nullptr;
  }
  auto load = std::make_shared<AsyncLoad>();
  load->name_ = name;
  pending_ = load;
  return load;
}

void SceneManager::Step() {
  if (!pending_) return;
  std::shared_ptr<AsyncLoad> load = pending_;
  const SceneDef& def = defs_[load->name_];
  size_t total = def.loadSteps.size();
  if (load->step_ < total) {
    def.loadSteps[load->step_++]();
    // With two load steps the progress reads 0.3, then 0.6, then 0.9 while activation is awaited.
    load->progress_ = 0.9f * float(load->step_) / float(total + 1);
    return;
  }
  load->progress_ = 0.9f;
  if (!load->allowSceneActivation) return;
  // Cleared before activation so that a load requested while the new scene is built is kept.
  pending_.reset();
  Activate(load->name_);
  load->progress_ = 1;
  load->done_ = true;
}

void SceneManager::Activate(const std::string& name) {
  engine_.DestroySceneObjects();
  // Set before build runs, so the builder already sees the new scene as active.
  active_ = name;
  engine_.BeginBatch();
  defs_[name].build();
  engine_.EndBatch();
}

}  // namespace eng
