/*
 * Runs the content checker and the resource loader over a temporary folder of good and faulty JSON
 * files. The fixture registers the data types, writes the files, points the content path at the
 * folder and collects log lines. The checker returns its findings as a list and also follows
 * references to sprites, templates and sounds; the loader logs faults in a file, returns null for
 * it and does not follow references. Registries, cache, content path and log sink are
 * process-wide, so set-up and tear-down have to reset them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ContentPath.h"
#include "engine/Log.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ContentChecker.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SoundNames.h"

namespace {

// Each name given to the visitor is the JSON key of that field. The path types tell the checker
// what a string refers to: a sprite, a template or a sound.
struct TowerData {
  int iPrice = 0;
  eng::SpritePath sprIcon;
  eng::TemplatePath tplBullet;
  eng::SoundPath auFire;
  template <class V>
  void Fields(V& v) {
    v("iPrice", iPrice, {.min = 0});
    v("sprIcon", sprIcon);
    v("tplBullet", tplBullet);
    v("auFire", auFire);
  }
};

// The default of 10 satisfies the minimum of 1, so an empty record is valid. That is why
// records[0] in BadRecord.json causes no message while records[1], with 0, does.
struct GameConfig {
  int iHearts = 10;
  template <class V>
  void Fields(V& v) {
    v("iHearts", iHearts, {.min = 1});
  }
};

class Sprite : public eng::Component {
 public:
  eng::SpritePath sprBody;
  template <class V>
  void Fields(V& v) {
    v("sprBody", sprBody);
  }
};

// A small content folder with one fault of each kind the checker looks for.
class ResourcesContent : public ::testing::Test {
 protected:
  // Runs before each test, so the types are added again under the same names; tear-down does not
  // remove them.
  void SetUp() override {
    eng::AssetRegistry::Add<TowerData>("TowerData");
    eng::AssetRegistry::Add<GameConfig>("GameConfig");
    eng::ComponentRegistry::Add<Sprite>("Sprite");
    dir_ =
        std::filesystem::temp_directory_path() / ("redoubt_content_" + std::to_string(::getpid()));
    Write(
        "art/towers/cannon.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
    // Has neither a template nor an asset, yet the checker is expected to say nothing about it,
    // unlike Odd.json.
    Write("settings.json", R"({"save": {"key": "x"}})");
    // The first record's references all resolve. The second has three that do not: a missing
    // sprite, a missing template and an unregistered sound.
    Write("Data/TowerData.json", R"({"asset": "TowerData", "records": [
      {"iPrice": 10, "sprIcon": "towers/cannon.svg", "tplBullet": "Bullets/Shell", "auFire": "sfx_fire"},
      {"iPrice": 20, "sprIcon": "towers/laser.svg", "tplBullet": "Bullets/Nope", "auFire": "sfx_boom"}]})");
    Write("Config.json", R"({"asset": "GameConfig", "record": {"iHearts": 20}})");
    // The template itself is well formed, but its sprite is never written to the art folder.
    Write("Bullets/Shell.json",
          R"({"template": {"components": [{"type": "Sprite", "sprBody": "bullets/shell.svg"}]}})");
    Write("Broken.json", R"({"asset": )");
    Write("Odd.json", "[1, 2]");
    Write("Unknown.json", R"({"asset": "Nope", "records": []})");
    Write("BadRecord.json",
          R"({"asset": "GameConfig", "records": [{}, {"iHearts": 0}], "extra": 1})");
    saved_ = eng::ContentPath();
    eng::SetContentPath(dir_.string());
    // Drops results cached by earlier tests, which use the same relative names.
    eng::Resources::Clear();
    eng::SoundNames::Register("sfx_fire");
    // The sink is set last, so log_ holds only lines from the test itself. It captures this, so
    // tear-down must remove it before the fixture is destroyed.
    eng::Log::SetSink([this](eng::Log::Level, std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    eng::Log::SetSink(nullptr);
    eng::SoundNames::Clear();
    eng::Resources::Clear();
    eng::SetContentPath(saved_);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::path p = dir_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

  std::filesystem::path dir_;
  std::string saved_;
  std::vector<std::string> log_;
};

TEST_F(ResourcesContent, CheckAllReportsEveryFileAndFieldInPathOrder) {
  using ::testing::ElementsAre;
  using ::testing::StartsWith;
  // Files come in path order. Within BadRecord.json the unknown key is listed before the record's
  // fault, and TowerData's faults follow the order of its Fields(). The parser's own wording is
  // left open by StartsWith.
  EXPECT_THAT(
      eng::ContentChecker::CheckAll(dir_.string()),
      ElementsAre(
          "content/BadRecord.json: unknown key \"extra\"",
          "content/BadRecord.json: records[1].iHearts: expected a number of at least 1, got 0",
          StartsWith("content/Broken.json: invalid JSON: "),
          "content/Bullets/Shell.json: template.components[0].sprBody: no sprite "
          "\"bullets/shell.svg\" in content/art",
          "content/Data/TowerData.json: records[1].sprIcon: no sprite \"towers/laser.svg\" in "
          "content/art",
          "content/Data/TowerData.json: records[1].tplBullet: no template \"Bullets/Nope\"",
          "content/Data/TowerData.json: records[1].auFire: unknown sound \"sfx_boom\"",
          "content/Odd.json: expected an object with a \"template\" or an \"asset\"",
          "content/Unknown.json: asset: unknown data asset type \"Nope\""));

  eng::SoundNames::Clear();  // no sounds known: the sound check is skipped
  std::vector<std::string> again = eng::ContentChecker::CheckAll(dir_.string());
  // Nine findings less the one for sfx_boom. The now unregistered sfx_fire is not reported either.
  EXPECT_EQ(again.size(), 8u);
}

TEST_F(ResourcesContent, AssetsLoadSharedAndABadFileLoadsAsNullWithItsErrorsLogged) {
  auto towers = eng::Resources::LoadAssets<TowerData>("Data/TowerData");
  ASSERT_TRUE(towers);
  ASSERT_EQ(towers->size(), 2u);
  EXPECT_EQ((*towers)[1].tplBullet.path, "Bullets/Nope");  // references are the checker's job
  // Comparing the pointers shows that the second load returns the same object, not an equal copy.
  EXPECT_EQ(eng::Resources::LoadAssets<TowerData>("Data/TowerData"), towers);

  auto config = eng::Resources::LoadAsset<GameConfig>("Config");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->iHearts, 20);

  EXPECT_EQ(eng::Resources::LoadAssets<GameConfig>("BadRecord"), nullptr);
  EXPECT_EQ(eng::Resources::LoadAssets<GameConfig>("BadRecord"), nullptr);
  // The file loaded well as TowerData above; asking for it as another type still fails and is
  // logged.
  EXPECT_EQ(eng::Resources::LoadAsset<GameConfig>("Data/TowerData"), nullptr);
  EXPECT_EQ(eng::Resources::LoadAssets<GameConfig>("Broken"), nullptr);
  // BadRecord.json gives two lines on its first load and none on its second, then the wrong type
  // and the broken JSON give one each: 2 + 0 + 1 + 1 = 4.
  ASSERT_EQ(log_.size(), 4u) << "each bad file is reported once";
  EXPECT_EQ(log_[0], "content/BadRecord.json: unknown key \"extra\"");
  EXPECT_EQ(log_[2],
            "content/Data/TowerData.json: asset: expected \"GameConfig\", got \"TowerData\"");
  EXPECT_THAT(log_[3], ::testing::StartsWith("content/Broken.json: invalid JSON: "));
}

// The content check's threads load catalog records while they check levels.
TEST_F(ResourcesContent, LoadsOfOneFileFromSeveralThreadsAtOnceShareOneResultAndReportOnce) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build has no threads";
#else
  constexpr int kThreads = 8;
  // Sized beforehand so that each thread writes only its own slot and the vectors need no lock.
  std::vector<std::shared_ptr<const std::vector<TowerData> > > towers(kThreads);
  std::vector<std::shared_ptr<const std::vector<GameConfig> > > bad(kThreads);
  std::vector<std::shared_ptr<const eng::ObjectTemplate> > shells(kThreads);
  {
    // The threads join when this vector goes out of scope, so the enclosing block must end before
    // the results are read.
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&, i] {
        towers[size_t(i)] = eng::Resources::LoadAssets<TowerData>("Data/TowerData");
        bad[size_t(i)] = eng::Resources::LoadAssets<GameConfig>("BadRecord");
        shells[size_t(i)] = eng::Resources::LoadTemplate("Bullets/Shell");
      });
  }
  // Without these checks, the comparisons below would also pass if every load had returned null.
  ASSERT_TRUE(towers[0]);
  ASSERT_TRUE(shells[0]);
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(towers[size_t(i)], towers[0]);
    EXPECT_EQ(bad[size_t(i)], nullptr);
    EXPECT_EQ(shells[size_t(i)], shells[0]);
  }
  // Eight threads load the bad file, but its two faults appear once each. The template's missing
  // sprite is not logged, as loading does not follow references.
  EXPECT_THAT(log_, ::testing::ElementsAre("content/BadRecord.json: unknown key \"extra\"",
                                           ::testing::HasSubstr("records[1].iHearts")));
#endif
}

}  // namespace
