/*
 * Pins down when the engine calls component hooks, when destroyed objects really go, how scenes
 * load, and how the object tree and its transforms behave. Components defined here write each hook
 * to a global log, and the tests compare that log with the exact order they expect. The engine
 * remembers active states, component lists and world transforms; random runs compare these with
 * plain recomputations after each change. Most of the control flow is the same: build a small
 * tree, change it, call Step for one frame and look at the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

using eng::Engine;
using eng::GameObject;

// Shared by the recording components and cleared in the fixture's SetUp, so each of its tests
// starts with an empty log.
std::vector<std::string> g_log;

// Records every hook it gets, tagged with its object's name.
class Recorder : public eng::Component {
 protected:
  void Awake() override { g_log.push_back(gameObject().name + ".Awake"); }
  void OnEnable() override { g_log.push_back(gameObject().name + ".OnEnable"); }
  void OnDisable() override { g_log.push_back(gameObject().name + ".OnDisable"); }
  void Start() override { g_log.push_back(gameObject().name + ".Start"); }
  void Update() override { g_log.push_back(gameObject().name + ".Update"); }
  void OnDestroy() override { g_log.push_back(gameObject().name + ".OnDestroy"); }
};

class EngineLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Engine engine;
};

TEST_F(EngineLifecycle, BatchRunsEveryCreationHookBeforeAnyFirstFrameHook) {
  // Outside a batch, AddComponent on an active object runs Awake and OnEnable at once. The batch
  // holds them back until EndBatch, so the whole tree exists when the first one runs.
  engine.BeginBatch();
  GameObject* a = engine.CreateObject("a");
  a->AddComponent<Recorder>();
  GameObject* b = engine.CreateObject("b", a);
  b->AddComponent<Recorder>();
  EXPECT_TRUE(g_log.empty()) << "hooks must wait for the end of the batch";
  engine.EndBatch();
  engine.Step();
  std::vector<std::string> want = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                   "a.Start", "b.Start",    "a.Update", "b.Update"};
  EXPECT_EQ(g_log, want);
}

// The new object wakes immediately, within the running Update, but its Start and Update wait for
// the next Step. The frame in progress must not pick up objects added during it.
TEST_F(EngineLifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : eng::Component {
    void Update() override {
      if (!spawned) {
        spawned = true;
        engine().CreateObject("late")->AddComponent<Recorder>();
      }
    }
    Engine& engine() { return gameObject().engine(); }
    // Without this flag each frame would create one more object and the second comparison would
    // fail.
    bool spawned = false;
  };
  engine.CreateObject("s")->AddComponent<Spawner>();
  engine.Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  engine.Step();
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(EngineLifecycle, DestroyedObjectUsableUntilEndOfFrameThenAbsent) {
  GameObject* g = engine.CreateObject("g");
  Recorder* r = g->AddComponent<Recorder>();
  eng::Ref<GameObject> ref = g;
  eng::Ref<Recorder> cref = r;
  engine.Step();
  // Destroy only marks the object. Until the end of the next Step, references, component lookup
  // and Find still reach it.
  engine.Destroy(g);
  EXPECT_TRUE(ref);
  EXPECT_EQ(g->GetComponent<Recorder>(), r);
  EXPECT_EQ(engine.Find("g"), g);
  // Drops the entries of the first frame, so the comparison below sees only what happens after
  // Destroy.
  g_log.clear();
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(engine.Find("g"), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"g.OnDisable", "g.OnDestroy"}))
      << "a destroyed object gets no more per-frame hooks";
}

TEST_F(EngineLifecycle, DestroyedComponentAloneIsDisabledThenDestroyedAtFrameEnd) {
  GameObject* g = engine.CreateObject("g");
  Recorder* r = g->AddComponent<Recorder>();
  // A second object marks the moment in the log: its Update comes before g.OnDisable, which shows
  // that removal happens after the frame's updates.
  GameObject* other = engine.CreateObject("other");
  other->AddComponent<Recorder>();
  eng::Ref<Recorder> cref = r;
  engine.Step();
  engine.Destroy(r);
  g_log.clear();
  engine.Step();
  EXPECT_FALSE(cref);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine.Find("g"), g) << "its object stays";
  EXPECT_EQ(g_log, (std::vector<std::string>{"other.Update", "g.OnDisable", "g.OnDestroy"}))
      << "no more per-frame hooks, and its disable before its destroy";
}

TEST_F(EngineLifecycle, InactiveObjectAwakensOnFirstActivation) {
  GameObject* g = engine.CreateObject("g");
  // Set before the component is added, so that the component has not yet woken when the first Step
  // runs.
  g->SetActive(false);
  g->AddComponent<Recorder>();
  engine.Step();
  EXPECT_TRUE(g_log.empty());
  g->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"g.Awake", "g.OnEnable"}));
  // Off and on again before any further frame. Awake runs once in a lifetime and is not repeated,
  // OnEnable follows each activation, and Start still comes only with the next frame.
  g->SetActive(false);
  g->SetActive(true);
  engine.Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"g.Awake", "g.OnEnable", "g.OnDisable", "g.OnEnable",
                                             "g.Start", "g.Update"}));
}

TEST_F(EngineLifecycle, ParentDeactivationReachesChildrenAndComponentEnableFlag) {
  GameObject* p = engine.CreateObject("p");
  GameObject* c = engine.CreateObject("c", p);
  Recorder* rc = c->AddComponent<Recorder>();
  g_log.clear();
  // The child keeps its own flag and is inactive only through its parent, so activeSelf and
  // activeInHierarchy differ here.
  p->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  rc->enabled(false);  // no hook while the object is inactive
  // The component was disabled meanwhile, so activating the parent gives it no OnEnable and the
  // log does not grow. Enabling it on an active object then calls the hook at once.
  p->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
  rc->enabled(true);
  EXPECT_EQ(g_log.back(), "c.OnEnable");
}

TEST_F(EngineLifecycle, ObjectDestroyingItselfInAwakeFinishesTheHookAndGoesAtFrameEnd) {
  struct SelfDestroyer : eng::Component {
    void Awake() override {
      // Awake runs inside AddComponent, so the object is marked while one of its own hooks is
      // still on the stack. The log line after this shows that the hook completes.
      gameObject().engine().Destroy(&gameObject());
      g_log.push_back("rest of Awake");
    }
    void Start() override { g_log.push_back("Start"); }
  };
  GameObject* g = engine.CreateObject("dup");
  g->AddComponent<SelfDestroyer>();
  EXPECT_EQ(engine.Find("dup"), g);
  // The object is already marked when its first frame comes, so Start is skipped and the object is
  // gone afterwards.
  engine.Step();
  EXPECT_EQ(engine.Find("dup"), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"rest of Awake"}));
}

TEST_F(EngineLifecycle, PersistentObjectsSurviveSceneLoad) {
  // A scene is registered with a function that builds it and a list of loading steps, which is
  // empty here.
  engine.scenes().Register("One", {[this] { engine.CreateObject("one"); }, {}});
  engine.scenes().Register("Two", {[this] { engine.CreateObject("two"); }, {}});
  engine.scenes().LoadScene("One");
  // Created after scene One was loaded, so it would be removed along with object one if it were
  // not marked to persist.
  GameObject* keep = engine.CreateObject("keep");
  engine.DontDestroyOnLoad(keep);
  engine.scenes().LoadScene("Two");
  EXPECT_EQ(engine.Find("one"), nullptr);
  EXPECT_EQ(engine.Find("keep"), keep);
  EXPECT_NE(engine.Find("two"), nullptr);
  EXPECT_EQ(engine.scenes().activeScene(), "Two");
}

// The two loading steps run while activation is held, and progress then waits at 0.9. The scene's
// objects are built only in the Step after activation is allowed.
TEST_F(EngineLifecycle, AsyncLoadReportsProgressAndHoldsActivation) {
  int steps = 0;
  engine.scenes().Register(
      "Big", {[this] { engine.CreateObject("big"); }, {[&] { ++steps; }, [&] { ++steps; }}});
  auto load = engine.scenes().LoadSceneAsync("Big");
  load->allowSceneActivation = false;
  // Starts below any possible progress, so the first comparison holds even at 0. Progress may
  // stand still but must not go back.
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    engine.Step();
    EXPECT_GE(load->progress(), last);
    last = load->progress();
  }
  EXPECT_EQ(steps, 2);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.Find("big"), nullptr);
  load->allowSceneActivation = true;
  engine.Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(engine.Find("big"), nullptr);
}

TEST_F(EngineLifecycle, TreeQueriesAndSiblingOrder) {
  GameObject* root = engine.CreateObject("Canvas");
  GameObject* a = engine.CreateObject("A", root);
  GameObject* b = engine.CreateObject("B", root);
  GameObject* deep = engine.CreateObject("Deep", b);
  EXPECT_EQ(engine.Find("Canvas/B/Deep"), deep);
  EXPECT_EQ(deep->Path(), "Canvas/B/Deep");
  // The order A, B becomes B, A, so A is now at position 1.
  a->SetAsLastSibling();
  EXPECT_EQ(root->child(1), a);
  deep->SetParent(a);
  EXPECT_EQ(engine.Find("Canvas/A/Deep"), deep);
  // Root is an ancestor of Deep through A, so this would close a loop. The call leaves root
  // without a parent.
  root->SetParent(deep);  // a cycle is refused
  EXPECT_EQ(root->parent(), nullptr);
}

// Active in the hierarchy by its definition: active here and on every parent.
bool ActiveByWalk(const GameObject* g) {
  // Reads only the objects' own flags and none of the engine's remembered state, which makes it an
  // independent reference for activeInHierarchy.
  for (; g; g = g->parent())
    if (!g->activeSelf()) return false;
  return true;
}

// Has no hooks, so it serves just to be counted and found in the tree.
class Plain : public eng::Component {};

// Holds addresses in the order of the Update calls, so a comparison checks both who ticked and in
// which order.
std::vector<const eng::Component*> g_ticks;
// Notes each Update it gets.
class Ticker : public eng::Component {
 protected:
  void Update() override { g_ticks.push_back(this); }
};

// The engine keeps the active state, the tree's component lists and the list of what gets
// Update instead of working them out on each call; a random run of every kind of change
// compares them with a fresh walk.
TEST_F(EngineLifecycle, KeptActiveStateAndComponentListsFollowEveryChange) {
  // The first three objects are roots and object i hangs under i / 3 - 1: 3 to 5 under 0, 12 to 14
  // under 3. That index is always lower than i, so the parent already exists.
  std::vector<eng::Ref<GameObject>> all;  // null once removed
  for (int i = 0; i < 24; ++i)
    all.emplace_back(
        engine.CreateObject("o" + std::to_string(i), i < 3 ? nullptr : all[i / 3 - 1].get()));
  // A fixed seed repeats the same changes on each run with the same library, so a failure comes
  // back at the step it names.
  std::mt19937 rng(5);
  for (int step = 0; step < 800; ++step) {
    // Never null here: objects go only during Step, and the references that became null are erased
    // right after it. The object may already be marked for removal, though, which is one of the
    // situations under test.
    GameObject* g = all[rng() % all.size()].get();
    switch (rng() % 8) {
      case 0:
      case 1:
        g->SetActive(!g->activeSelf());
        break;
      case 2:
        g->SetParent(all[rng() % all.size()].get(), rng() % 2 == 0);  // a cycle is refused
        break;
      case 3:
        g->SetParent(nullptr);
        break;
      case 4:
        g->SetAsFirstSibling();
        break;
      case 5:
        // One time in three adds a Plain. Otherwise the first component's enabled flag is flipped,
        // or an object without components gets a Ticker.
        if (rng() % 3 == 0)
          g->AddComponent<Plain>();
        else if (g->componentCount() > 0)
          g->component(0)->enabled(!g->component(0)->enabled());
        else
          g->AddComponent<Ticker>();
        break;
      case 6:
        if (g->componentCount() > 0) engine.Destroy(g->component(0));
        break;
      case 7:
        // Keeps more than 12 entries before it removes any, and creates far more often than it
        // destroys, so the tree does not run empty. Destroying an object also takes its children.
        if (all.size() > 12 && rng() % 4 == 0) {
          engine.Destroy(g);
        } else {
          all.emplace_back(engine.CreateObject("n" + std::to_string(step), g));
        }
        break;
    }
    if (step % 2 == 0) {  // a frame after one or two changes
      // Every enabled ticker on an active object, in tree order, ticks this frame.
      std::vector<Ticker*> tickers;
      // Collected before Step, since Step removes what is marked and the expected list must
      // describe the tree as the frame finds it.
      for (size_t r = 0; r < engine.rootCount(); ++r)
        engine.root(r)->GetComponentsInChildren(tickers);
      // A destroyed component is still in the tree until the frame ends but gets no Update, so it
      // has to be taken out of the expectation.
      std::erase_if(tickers, [](const Ticker* t) { return !t->enabled() || t->isDestroyed(); });
      g_ticks.clear();
      engine.Step();
      ASSERT_EQ(g_ticks, std::vector<const eng::Component*>(tickers.begin(), tickers.end()))
          << "at step " << step;
      // Drops the references that this frame's removals made null, so that the next random pick
      // finds a live object.
      std::erase_if(all, [](const eng::Ref<GameObject>& o) { return !o; });
    }
    for (const eng::Ref<GameObject>& o : all)
      ASSERT_EQ(o->activeInHierarchy(), ActiveByWalk(o.get())) << o->Path() << " at step " << step;
    // Here inactive objects are included through the second argument, because ComponentsInTree
    // lists components whatever their active state. Walking the roots in order gives the order the
    // kept list must have.
    std::vector<Plain*> walked;
    for (size_t r = 0; r < engine.rootCount(); ++r)
      engine.root(r)->GetComponentsInChildren(walked, true);
    ASSERT_EQ(engine.ComponentsInTree<Plain>(), walked) << "at step " << step;
  }
}

// A component can leave the kept list of updates while disabled. Enabling it must put it back in
// time for the next frame, without any other change to the tree.
TEST_F(EngineLifecycle, ComponentEnabledAgainGetsUpdateInTheNextFrame) {
  GameObject* g = engine.CreateObject("g");
  Ticker* ticker = g->AddComponent<Ticker>();
  engine.Step();
  ticker->enabled(false);
  engine.Step();
  engine.CreateObject("other");  // the kept list is made again, without the ticker
  engine.Step();
  ticker->enabled(true);
  g_ticks.clear();
  engine.Step();
  EXPECT_EQ(g_ticks, std::vector<const eng::Component*>{ticker});
}

// Deliberately not a Component, so looking a component up by this type needs a cast across to the
// second base.
struct Label {
  virtual ~Label() = default;
  std::string text = "label";
};
// A component whose second base sits past its Component part, so a cast moves the pointer.
class Labelled : public eng::Component, public Label {};
class LabelledMore : public Labelled {};

// The lookups are asked for the exact class, a base class, an unrelated second base and a class
// that is absent. Answers that are remembered must be the same as the first ones, including the
// shift of the pointer to the second base.
TEST_F(EngineLifecycle, ComponentLookupByBaseAndSecondBaseAnswersAsDynamicCastDoes) {
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b", a);
  Plain* plain = a->AddComponent<Plain>();
  LabelledMore* more = a->AddComponent<LabelledMore>();
  Labelled* labelled = b->AddComponent<Labelled>();
  for (int again = 0; again < 2; ++again) {  // the second round is answered from the tables
    EXPECT_EQ(a->GetComponent<Plain>(), plain);
    EXPECT_EQ(a->GetComponent<Labelled>(), more);
    // Converting to Label* moves the address past the Component part. Returning the component's
    // own address would fail here, and reading text through it would read the wrong memory.
    EXPECT_EQ(a->GetComponent<Label>(), static_cast<Label*>(more));
    EXPECT_EQ(a->GetComponent<Label>()->text, "label");
    EXPECT_EQ(b->GetComponent<LabelledMore>(), nullptr);
    EXPECT_EQ(b->GetComponent<Label>(), static_cast<Label*>(labelled));
    EXPECT_EQ(b->GetComponent<Plain>(), nullptr);
    // GetComponent looks at b alone and finds no Plain, while the search in parents climbs to a.
    EXPECT_EQ(b->GetComponentInParent<Plain>(), plain);
    std::vector<Label*> labels;
    a->GetComponentsInChildren(labels);
    EXPECT_EQ(labels, (std::vector<Label*>{more, labelled}));
  }
}

TEST(EngineTransform, WorldPositionFollowsParentRotationAndScale) {
  Engine engine;
  GameObject* p = engine.CreateObject("p");
  GameObject* c = engine.CreateObject("c", p);
  p->transform.position({10, 0, 0});
  p->transform.localEulerAngles({0, 0, 90});
  p->transform.localScale({2, 2, 1});
  c->transform.localPosition({1, 0, 0});
  // The local point (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved
  // by the parent's position to (10, 2, 0).
  eng::Vec3 w = c->transform.position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // Setting a world position has to solve for the local one through the parent's turn and scale,
  // so reading it back must give the same point.
  c->transform.position({0, 0, 0});
  EXPECT_NEAR(c->transform.position().x, 0, 1e-4);
  EXPECT_NEAR(c->transform.position().y, 0, 1e-4);
  EXPECT_NEAR(c->transform.eulerAngles().z, 90, 1e-3);
  // With true the object keeps its place in the world, so its local rotation takes over the 90
  // degrees that came from the parent.
  c->SetParent(nullptr, true);
  EXPECT_NEAR(c->transform.eulerAngles().z, 90, 1e-3);
}

// World values worked out from the local ones, level by level, as the transform defines
// them: the reference for the remembered ones.
eng::Vec3 WorldPosition(const eng::Transform& t) {
  // Each round takes p from the space of one ancestor to the space of the next: scale first, then
  // rotation, then position. Another order would give a different point.
  eng::Vec3 p = t.localPosition();
  for (const eng::Transform* a = t.parent(); a; a = a->parent())
    p = a->localPosition() + a->localRotation() * eng::Vec3::Scale(p, a->localScale());
  return p;
}
// The parent's rotation stands on the left because the local one applies first. The recursion ends
// at a root, whose local rotation is its world rotation.
eng::Quat WorldRotation(const eng::Transform& t) {
  return t.parent() ? WorldRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
// Stricter than ==: it tells 0 from -0 and finds equal NaN bits equal. It needs types without
// padding, whose bytes would be arbitrary.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(EngineTransform, RememberedWorldValuesHaveTheBitsOfAFreshWorkingOut) {
  Engine engine;
  std::vector<GameObject*> all;
  // Builds a binary tree in which object i hangs under (i - 1) / 2, so 1 and 2 under 0 and 15
  // under 7. A change near the root must reach the remembered values four levels down.
  for (int i = 0; i < 16; ++i)
    all.push_back(
        engine.CreateObject("t" + std::to_string(i), i == 0 ? nullptr : all[(i - 1) / 2]));
  std::mt19937 rng(11);
  auto any = [&] { return std::uniform_real_distribution<float>(-5, 5)(rng); };
  for (int step = 0; step < 2000; ++step) {
    eng::Transform& t = all[rng() % all.size()]->transform;
    switch (rng() % 7) {
      case 0:
        t.localPosition({any(), any(), 0});
        break;
      case 1:
        t.position({any(), any(), any()});
        break;
      case 2:
        t.eulerAngles({0, 0, any() * 40});
        break;
      case 3:
        t.localRotation(eng::Quat::Euler(any() * 10, any() * 10, any() * 10));
        break;
      case 4:
        t.localScale({any(), any(), 1});
        break;
      case 5:
        // The new parent may be the object itself or one below it. Whether the move is made or
        // refused, the remembered values must fit the tree that results.
        t.gameObject().SetParent(all[rng() % all.size()], rng() % 2 == 0);
        break;
      case 6:
        t.rotation(eng::Quat::AngleZ(any() * 40));
        break;
    }
    for (const GameObject* g : all) {  // read twice: worked out, then remembered
      for (int read = 0; read < 2; ++read) {
        ASSERT_TRUE(SameBits(g->transform.position(), WorldPosition(g->transform))) << step;
        ASSERT_TRUE(SameBits(g->transform.rotation(), WorldRotation(g->transform))) << step;
      }
    }
  }
}

TEST(EngineTransform, TurnAboutZAloneHasTheBitsOfTheFullEulerProduct) {
  // The angles include both zeros, values too small to matter after rounding, and turns far beyond
  // 360 degrees. There a shortcut could differ from the full product in a sign or a last bit.
  for (float z : {0.f, -0.f, 1e-30f, -1e-30f, 0.5f, -45.f, 90.f, 179.99f, 180.f, -180.f, 270.f,
                  359.f, 720.f, -12345.6f, 1e9f}) {
    // The x and y angles are zero, so qx and qy have sine 0 and cosine 1. For z = 90 the half
    // angle is about 0.785 and both parts of qz are about 0.707. The order of the multiplications
    // matters, as rounding depends on it and the comparison is bit for bit.
    const float deg = 3.14159265358979f / 180.f, h0 = 0 * deg * 0.5f, hz = z * deg * 0.5f;
    const eng::Quat qx{std::sin(h0), 0, 0, std::cos(h0)};
    const eng::Quat qy{0, std::sin(h0), 0, std::cos(h0)};
    const eng::Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    EXPECT_TRUE(SameBits(eng::Quat::Euler(0, 0, z), qy * qx * qz)) << z;
    EXPECT_TRUE(SameBits(eng::Quat::AngleZ(z), qy * qx * qz)) << z;
  }
}

}  // namespace
