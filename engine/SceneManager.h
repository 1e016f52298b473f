#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

// Scenes are registered by name and built in code. A load runs its steps one per frame
// (progress 0..0.9), then waits until activation is allowed; activation destroys the old
// scene's objects and builds the new one in one creation batch.
class SceneManager {
 public:
  struct SceneDef {
    std::function<void()> build;
    std::vector<std::function<void()>> loadSteps;  // e.g. warming templates and art
  };
  class AsyncLoad {
   public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& scene() const { return name_; }

   private:
    friend class SceneManager;
    std::string name_;
    size_t step_ = 0;
    float progress_ = 0;
    bool done_ = false;
  };

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(const std::string& name, SceneDef def);
  bool Has(const std::string& name) const { return defs_.count(name) != 0; }
  std::vector<std::string> Names() const;

  void LoadScene(const std::string& name);                             // at once
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);  // null if unknown
  bool isLoading() const { return pending_ != nullptr; }
  const std::string& activeScene() const { return active_; }

  void Step();  // advances a pending load; called by the engine each frame

 private:
  void Activate(const std::string& name);
  Engine& engine_;
  std::map<std::string, SceneDef> defs_;
  std::shared_ptr<AsyncLoad> pending_;
  std::string active_;
};

}  // namespace eng
