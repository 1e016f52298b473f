#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RoutineRunner.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"

namespace eng {

// The runtime: owns the object tree, the clock, routines, scheduled calls and scenes, and
// runs frames. One Engine is current at a time (tests make their own).
//
// One frame, in this order:
//   1. input phase hooks          4. due scheduled calls
//   2. first-frame hooks (Start)  5. routines
//   3. per-frame hooks (Update)   6. scene loading, destruction of what was destroyed
//                                 7. draw phase hooks
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  Clock& clock() { return clock_; }
  RoutineRunner& routines() { return routines_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }

  // A new active object, as a root or as the last child of parent.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Marks obj and its subtree destroyed; it is removed at the end of the frame.
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);

  // Objects created while a batch is open get their creation hooks when the outermost
  // batch closes, all of them before any first-frame hook (used to build scenes and to
  // clone templates).
  void BeginBatch();
  void EndBatch();

  size_t rootCount() const { return roots_.size(); }
  GameObject* root(size_t i) const { return roots_[i].get(); }
  // Object by path from a root ("Canvas/Popups/Shop"); includes inactive objects.
  GameObject* Find(std::string_view path) const;
  size_t objectCount() const;

  // Changes whenever an object or a component is added to, removed from or moved in the
  // tree; never repeats, not even across engines.
  uint64_t treeVersion() const { return treeVersion_; }
  // Every component of type T in the tree, active or not, in tree order (the order of
  // GetComponentsInChildren over the roots). Built again only once the tree has changed,
  // so queries made every frame (taps, point queries) do not walk the whole tree.
  template <class T>
  const std::vector<T*>& ComponentsInTree() {
    static uint64_t builtAt = 0;
    static std::vector<T*> list;
    if (builtAt != treeVersion_) {
      list.clear();
      for (auto& r : roots_) r->GetComponentsInChildren(list, true);
      builtAt = treeVersion_;
    }
    return list;
  }

  void Step();                               // one frame
  bool inFrame() const { return inFrame_; }  // inside the phases before drawing

  enum class Phase { Input, Draw };
  void AddPhaseHook(Phase phase, std::function<void()> fn);

  // Destroys every root not kept across loads, at once (scene switch).
  void DestroySceneObjects();

 private:
  friend class GameObject;
  friend class Component;
  void Activate(GameObject* obj);    // hooks for a subtree that became active
  void Deactivate(GameObject* obj);  // hooks for a subtree that became inactive
  void AwakeAndEnable(Component* c);
  void DisableComponent(Component* c);
  void CollectUpdates(GameObject* obj);
  void FinishDestroy(GameObject* obj);
  void DestroyNow(GameObject* obj);
  void RunDestruction();
  std::unique_ptr<GameObject> Detach(GameObject* obj);
  void TreeChanged();
  // Something that decides which components get Update changed: a flag, a state or the tree.
  void UpdatesChanged() { ++updateSet_; }

  Clock clock_;
  RoutineRunner routines_{clock_};
  Scheduler scheduler_{clock_};
  SceneManager scenes_{*this};
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Ref<Component>> startQueue_, startWork_;
  std::vector<Component*> updateList_;  // kept while updateSet_ stays at updateListOf_
  uint64_t updateSet_ = 1, updateListOf_ = 0;
  std::vector<Ref<GameObject>> destroyQueue_, destroyWork_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<GameObject>> batchRoots_;
  int batchDepth_ = 0;
  std::vector<std::function<void()>> inputHooks_, drawHooks_;
  Engine* previous_ = nullptr;
  uint64_t treeVersion_ = 0;
  bool inFrame_ = false;
};

}  // namespace eng
