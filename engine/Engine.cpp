/*
 * Owns the tree of objects and drives it frame by frame. Creation, activation and removal meet in
 * AwakeAndEnable and DisableComponent, whose flags pair OnEnable with OnDisable. Destroy only
 * marks and queues; RunDestruction, late in Step, calls the hooks and frees the memory. Tree
 * changes raise the tree version and, with it, the counter that tells Step to rebuild its update
 * list.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Check.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
uint64_t g_treeVersions = 0;  // shared, so a version seen by one engine is never another's
}  // namespace

// Engines nest like a stack: each remembers the one it replaced and its destructor makes that one
// current again, so they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  TreeChanged();
}

void Engine::TreeChanged() {
  treeVersion_ = ++g_treeVersions;
  UpdatesChanged();
}

Engine::~Engine() {
  // Quit: every object, kept or not, gets its deactivation and destruction hooks.
  while (!roots_.empty()) {
    // A hook may create new roots during shutdown, so the first root is taken until none is left.
    GameObject* r = roots_.front().get();
    Destroy(r);
    DestroyNow(r);
  }
  g_current = previous_;
}

Engine& Engine::Get() {
  if (!g_current) throw std::logic_error("no engine");
  return *g_current;
}
Engine* Engine::TryGet() {
  return g_current;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  TreeChanged();
  std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  if (batchDepth_ > 0) {
    raw->inBatch_ = true;
    // Only the top of a batched subtree is listed, because EndBatch reaches the rest through
    // children_. Creating Canvas and then Shop under it lists Canvas alone.
    if (!parent || !parent->inBatch_) batchRoots_.push_back(raw);
  }
  return raw;
}

void Engine::BeginBatch() {
  ++batchDepth_;
}

void Engine::EndBatch() {
  // With two batches open the first call takes the depth from 2 to 1 and returns; the second
  // reaches 0 and runs the hooks. A call with no open batch does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Ref<GameObject>> batch;
  batch.swap(batchRoots_);
  auto clear = [](auto& self, GameObject* g) -> void {
    g->inBatch_ = false;
    for (auto& c : g->children_) self(self, c.get());
  };
  // The marks come off the whole batch before the first hook runs, since Activate passes over
  // objects still marked.
  for (auto& r : batch)
    if (GameObject* g = r.get()) clear(clear, g);
  UpdatesChanged();
  for (auto& r : batch) {
    // Checked again for each root, as a hook of an earlier one may have destroyed it or switched
    // it off.
    GameObject* g = r.get();
    if (g && !g->destroyed_ && g->activeInHierarchy()) Activate(g);
  }
}

// Awake runs once, even on a disabled component, while OnEnable also needs enabled_ and an active
// object. The conditions are tested after Awake because that hook may itself disable or destroy
// the component.
void Engine::AwakeAndEnable(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->onEnableCalled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy()) {
    c->onEnableCalled_ = true;
    c->OnEnable();
    // A component switched off and on again before the next frame keeps its one place in the
    // queue.
    if (!c->started_ && !c->queuedForStart_) {
      c->queuedForStart_ = true;
      startQueue_.emplace_back(c);
    }
  }
}

void Engine::DisableComponent(Component* c) {
  if (!c->onEnableCalled_) return;
  // Cleared before the hook, so an OnDisable that leads back here does not run twice.
  c->onEnableCalled_ = false;
  c->OnDisable();
}

void Engine::Activate(GameObject* obj) {
  if (!obj->activeSelf_ || obj->inBatch_) return;
  // Index loops: hooks may add components or children while we walk.
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    if (!obj->activeInHierarchy()) return;  // a hook switched it off again
    AwakeAndEnable(obj->components_[i].get());
  }
  for (size_t i = 0; i < obj->children_.size(); ++i) {
    if (!obj->activeInHierarchy()) return;
    Activate(obj->children_[i].get());
  }
}

// A child whose own flag is off was already inactive, so its subtree is passed over. Routines stop
// here, but scheduled calls go on until the component is destroyed.
void Engine::Deactivate(GameObject* obj) {
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    DisableComponent(c);
    routines_.StopAll(c);
  }
  for (size_t i = 0; i < obj->children_.size(); ++i) {
    GameObject* ch = obj->children_[i].get();
    if (ch->activeSelf_) Deactivate(ch);
  }
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  // The whole subtree is marked at once, so its components stop counting as active straight away,
  // and destroying a child after its parent queues nothing more.
  auto mark = [](auto& self, GameObject* g) -> void {
    g->destroyed_ = true;
    for (auto& c : g->components_) c->destroyed_ = true;
    for (auto& ch : g->children_) self(self, ch.get());
  };
  mark(mark, obj);
  UpdatesChanged();
  destroyQueue_.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  if (!Check(c->gameObject_ != nullptr, "the component is attached to an object")) return;
  c->destroyed_ = true;
  UpdatesChanged();
  destroyComponents_.emplace_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (obj) obj->Root()->persistent_ = true;
}

std::unique_ptr<GameObject> Engine::Detach(GameObject* obj) {
  auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [obj](auto& p) { return p.get() == obj; });
  if (!Check(it != list.end(), "the object is among its parent's children")) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  TreeChanged();
  obj->parent_ = nullptr;
  obj->transform.Changed();
  obj->RefreshActive();
  return self;
}

// OnDestroy goes only to components that had Awake. Routines and scheduled calls are cleared after
// the hook, so those it starts for its own component go too.
void Engine::FinishDestroy(GameObject* obj) {
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    routines_.StopAll(c);
    scheduler_.CancelAll(c);
  }
  for (size_t i = 0; i < obj->children_.size(); ++i) FinishDestroy(obj->children_[i].get());
}

void Engine::DestroyNow(GameObject* obj) {
  // Activity has to be read before Detach, which works it out again as if the object were a root.
  if (!obj->inBatch_ && obj->activeInHierarchy()) Deactivate(obj);
  FinishDestroy(obj);
  std::unique_ptr<GameObject> dead = Detach(obj);
  dead.reset();
}

void Engine::RunDestruction() {
  // Hooks may destroy further objects or components, so both queues are drained until they stay
  // empty. Each pass swaps a queue out first, as hooks append to it during the walk.
  while (!destroyComponents_.empty() || !destroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      DisableComponent(c);
      if (c->awoken_) c->OnDestroy();
      routines_.StopAll(c);
      scheduler_.CancelAll(c);
      c->gameObject_->RemoveComponent(c);
    }
    destroyWork_.clear();
    destroyWork_.swap(destroyQueue_);
    for (auto& r : destroyWork_)
      if (GameObject* g = r.get()) DestroyNow(g);
    destroyWork_.clear();
  }
}

void Engine::DestroySceneObjects() {
  for (size_t i = 0; i < roots_.size();) {
    GameObject* r = roots_[i].get();
    if (r->persistent_) {
      ++i;
      continue;
    }
    // The index stays put here: DestroyNow takes the root out of roots_, and the next one moves
    // into slot i.
    Destroy(r);
    DestroyNow(r);
  }
}

GameObject* Engine::Find(std::string_view path) const {
  // "Canvas/Popups/Shop" splits into "Canvas" and "Popups/Shop". Without a slash the rest is empty
  // and the root itself is the result. Roots may share a name, so a failed search under one goes
  // on to the next.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& r : roots_)
    if (r->name == head)
      if (GameObject* g = r->Find(rest)) return g;
  return nullptr;
}

size_t Engine::objectCount() const {
  auto count = [](auto& self, const GameObject* g) -> size_t {
    size_t n = 1;
    for (auto& c : g->children_) n += self(self, c.get());
    return n;
  };
  size_t n = 0;
  for (auto& r : roots_) n += count(count, r.get());
  return n;
}

void Engine::AddPhaseHook(Phase phase, std::function<void()> fn) {
  (phase == Phase::Input ? inputHooks_ : drawHooks_).push_back(std::move(fn));
}

void Engine::CollectUpdates(GameObject* obj) {
  if (!obj->activeSelf_ || obj->inBatch_) return;
  for (auto& c : obj->components_)
    if (c->getsUpdate()) updateList_.push_back(c.get());
  for (auto& ch : obj->children_) CollectUpdates(ch.get());
}

void Engine::Step() {
  inFrame_ = true;
  clock_.Advance();
  for (auto& h : inputHooks_) h();

  // First-frame hooks of components enabled since the last frame.
  startWork_.clear();
  // Components enabled by a Start below land in the emptied startQueue_ and wait for the next
  // frame.
  startWork_.swap(startQueue_);
  for (auto& r : startWork_) {
    Component* c = r.get();
    if (!c) continue;
    c->queuedForStart_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again on next enable
    c->started_ = true;
    UpdatesChanged();
    c->Start();
  }
  startWork_.clear();

  // The list of the last frame serves again while nothing that decides it has changed.
  if (updateListOf_ != updateSet_) {
    updateList_.clear();
    for (auto& r : roots_) CollectUpdates(r.get());
    updateListOf_ = updateSet_;
  }
  // Each component is tested again because an earlier Update may have disabled or destroyed it.
  // Objects created during this loop join the list in the next frame at the earliest.
  for (Component* c : updateList_)
    if (c->updates_ && c->isActiveAndEnabled()) c->Update();

  scheduler_.Step();
  routines_.Step();
  scenes_.Step();
  RunDestruction();
  inFrame_ = false;
  for (auto& h : drawHooks_) h();
}

}  // namespace eng
