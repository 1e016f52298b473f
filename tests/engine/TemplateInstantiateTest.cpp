/*
 * Templates are written as JSON into a temporary content directory, instantiated through
 * eng::Resources, and compared with the objects, hook calls and log lines that result. The
 * components defined here append to one global list, so the order of Awake and Start across
 * objects can be checked as plain strings. The fixture redirects the content path and the log sink
 * before each test and puts both back afterwards. One test covers a valid template cloned several
 * times, the other covers templates that must be refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace {

// Global because the components are created by the engine and hold no pointer to the fixture. It
// outlives a test, so SetUp empties it.
std::vector<std::string> g_hooks;

// Notes its hooks.
class Turret : public eng::Component {
 public:
  float fSpeed = 1;
  eng::ObjectPath objBarrel;
  // The visitor gets each field with its key, and these keys are the ones the JSON uses and the
  // ones that end an error path such as template.components[0].fSpeed.
  template <class V>
  void Fields(V& v) {
    v("fSpeed", fSpeed);
    v("objBarrel", objBarrel);
  }

 protected:
  // Awake must already see the loaded values and the resolved path.
  void Awake() override {
    // The suffixes put the loaded state into the hook string, so a value that arrives after Awake
    // shows up as a missing "+speed" or "+barrel".
    g_hooks.push_back(gameObject().name + ".Awake" + (fSpeed == 3 ? "+speed" : "") +
                      (objBarrel.object ? "+barrel" : ""));
  }
  void Start() override { g_hooks.push_back(gameObject().name + ".Start"); }
};

class Marker : public eng::Component {
 public:
  template <class V>
  void Fields(V&) {}

 protected:
  void Awake() override { g_hooks.push_back(gameObject().name + ".Awake"); }
  void Start() override { g_hooks.push_back(gameObject().name + ".Start"); }
};

REDOUBT_REGISTER_COMPONENT(Turret)
REDOUBT_REGISTER_COMPONENT(Marker)

void RegisterTestComponents() {
  REDOUBT_LINK_COMPONENT(Turret);
  REDOUBT_LINK_COMPONENT(Marker);
}

class TemplateInstantiate : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestComponents();
    g_hooks.clear();
    // The process id keeps test processes running at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    saved_ = eng::ContentPath();
    eng::SetContentPath(dir_.string());
    eng::Resources::Clear();
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed. Each line is copied into a string because a view need not outlive the call.
    eng::Log::SetSink([this](eng::Log::Level, std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    eng::Log::SetSink(nullptr);
    eng::Resources::Clear();
    eng::SetContentPath(saved_);
    std::filesystem::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before a test loads it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / (name + ".json")) << text;
  }

  eng::Engine engine;
  std::filesystem::path dir_;
  std::string saved_;
  std::vector<std::string> log_;
};

TEST_F(TemplateInstantiate, ClonesAreIndependentWithResolvedPathsAndHooksInBatchOrder) {
  Write("Tower", R"({"template": {
    "position": [1, 2], "rotation": 90, "layer": 3,
    "components": [{"type": "Turret", "fSpeed": 3, "objBarrel": "Body/Barrel"}],
    "children": [
      {"name": "Body", "scale": [2, 2], "children": [
        {"name": "Barrel", "components": [{"type": "Marker"}]}]},
      {"name": "Flag", "active": false, "components": [{"type": "Marker", "enabled": false}]}]}})");

  eng::GameObject* parent = engine.CreateObject("Level");
  eng::GameObject* a = eng::Resources::Instantiate("Tower", parent);
  eng::GameObject* b = eng::Resources::Instantiate("Tower", parent);
  ASSERT_TRUE(a && b) << (log_.empty() ? "" : log_.front());
  // Both clones are already awake here. The step is what brings their Start calls, which is why
  // every Start is listed after the first four Awake calls.
  engine.Step();

  EXPECT_EQ(a->name, "Tower");
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->layer, 3);
  EXPECT_EQ(a->transform.localPosition(), (eng::Vec3{1, 2, 0}));
  EXPECT_NEAR(a->transform.localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(a->Find("Body")->transform.localScale(), (eng::Vec3{2, 2, 1}));
  EXPECT_FALSE(a->Find("Flag")->activeSelf());
  EXPECT_FALSE(a->Find("Flag")->GetComponent<Marker>()->enabled());

  Turret* ta = a->GetComponent<Turret>();
  Turret* tb = b->GetComponent<Turret>();
  EXPECT_EQ(ta->fSpeed, 3);
  EXPECT_EQ(ta->objBarrel.object, a->Find("Body/Barrel"));
  EXPECT_EQ(tb->objBarrel.object, b->Find("Body/Barrel"));
  ta->fSpeed = 8;
  EXPECT_EQ(tb->fSpeed, 3);
  EXPECT_EQ(eng::Resources::Instantiate("Tower")->GetComponent<Turret>()->fSpeed, 3)
      << "a clone's changes must not reach the template";

  // Within a clone the parent comes before its child, and the clones follow in creation order.
  // Flag is inactive and adds nothing. The last two entries come from the third clone, made after
  // the step, so it has Awake calls but no Start.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{
                         "Tower.Awake+speed+barrel", "Barrel.Awake", "Tower.Awake+speed+barrel",
                         "Barrel.Awake", "Tower.Start", "Barrel.Start", "Tower.Start",
                         "Barrel.Start", "Tower.Awake+speed+barrel", "Barrel.Awake"}));
}

TEST_F(TemplateInstantiate, ContentErrorsAreFoundAtLoadAndLoggedOnceWithoutACrash) {
  // Four separate mistakes in one file show that loading goes on past the first error.
  Write("Broken", R"({"template": {
    "components": [{"type": "Turret", "objBarrel": "Body/Nope", "fSpeed": "fast"},
                   {"type": "Cannon"}],
    "children": [{"name": "Body", "rotation": "left"}, {"active": true}]}})");
  // The bad path stands alone here, since the log expected for Broken does not mention its own
  // Body/Nope.
  Write("Unresolved", R"({"template": {
    "components": [{"type": "Turret", "objBarrel": "Body/Nope"}],
    "children": [{"name": "Body"}]}})");

  EXPECT_EQ(eng::Resources::Instantiate("Broken"), nullptr);
  // A second request for the same broken template must return null again without adding lines to
  // the log.
  EXPECT_EQ(eng::Resources::LoadTemplate("Broken"), nullptr);
  EXPECT_EQ(eng::Resources::Instantiate("Unresolved"), nullptr);
  EXPECT_EQ(eng::Resources::Instantiate("Missing"), nullptr);
  EXPECT_EQ(
      log_,
      (std::vector<std::string>{
          "content/Broken.json: template.components[0].fSpeed: expected a number, got \"fast\"",
          "content/Broken.json: template.components[1].type: unknown component type \"Cannon\"",
          "content/Broken.json: template.children[0].rotation: expected [x, y] or [x, y, z], got "
          "\"left\"",
          "content/Broken.json: template.children[1].name: an object needs a name",
          "content/Unresolved.json: template.components[0].objBarrel: no object \"Body/Nope\" in "
          "this template",
          "content/Missing.json: the file is missing"}));
  // A refused template must leave no half-built objects in the engine.
  EXPECT_EQ(engine.objectCount(), 0u);
}

}  // namespace
