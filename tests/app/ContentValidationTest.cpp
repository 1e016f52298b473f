// Every way a content folder can be wrong is reported by the content check with the file
// and the field, and the game refuses to start on such a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ContentTypes.h"
#include "engine/Log.h"
#include "engine/resources/ContentChecker.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The fixture owns one scratch folder that the tests damage on purpose. Its helpers are public and
// const because the case lambdas reach them through a const ContentValidation reference, not
// through this.
class ContentValidation : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test binaries that run side by side apart. Tests within one process
    // share the path, so it is cleared both before and after each of them.
    dir_ = fs::temp_directory_path() / ("redoubt-content-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    // This runs before every test, so the registration has to bear being repeated within one
    // process.
    ContentTypes::RegisterAll();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A fresh copy of the shipped content.
  void Copy() {
    // Without an overwrite option fs::copy throws on a file that exists, so the old tree goes
    // first. That also undoes the previous fault; a symlink is removed itself, not its target.
    fs::remove_all(dir_);
    fs::copy(fs::path(REDOUBT_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
  }
  // Parsing throws when the file is absent or is not JSON, so a case has to read a file before it
  // breaks the text.
  json Read(const std::string& rel) const {
    std::ifstream in(dir_ / rel);
    return json::parse(in);
  }
  void Write(const std::string& rel, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check opens the file. Binary mode keeps the bytes as given.
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  // The callback changes the parsed document in place and the whole file is written back, so
  // layout and key order may differ from the shipped file while the other values stay.
  void Edit(const std::string& rel, const std::function<void(json&)>& change) const {
    json j = Read(rel);
    change(j);
    Write(rel, j.dump(1));
  }
  // Joins the messages one per line so that a case can search them all at once. An empty string
  // means that the check found nothing.
  std::string Errors() const {
    std::string all;
    for (const std::string& e :
         eng::ContentChecker::CheckAll(dir_.string(), ContentTypes::Required()))
      all += e + "\n";
    return all;
  }

  fs::path dir_;
};

// Returns a reference into the document, so assigning through it changes the level. The non-const
// operator[] creates an absent key instead of failing, so a wrong path here would quietly edit a
// new object.
json& LevelConfig(json& level) {
  return level["template"]["components"][0]["thisLevelConfig"];
}

TEST_F(ContentValidation, EveryFaultIsReportedWithItsFileAndField) {
  const std::string icon = "art/powerups/freeze_icon.svg";
  struct Case {
    const char* what;
    std::function<void(const ContentValidation&)> change;
    // A part of the joined messages, not the whole: it may leave out the file or stop before a
    // detail that depends on the shipped data, and further messages do not fail the case.
    const char* expected;
  };
  const Case cases[] = {
      {"a catalog file is missing", [](auto& t) { fs::remove(t.dir_ / "catalog/TowerData.json"); },
       "content/catalog/TowerData.json: the file is missing"},
      {"a level in the middle is missing",
       [](auto& t) { fs::remove(t.dir_ / "Levels/Level_3.json"); },
       "content/Levels/Level_3.json: the file is missing (the series runs to"},
      {"the first level is missing", [](auto& t) { fs::remove(t.dir_ / "Levels/Level_1.json"); },
       "content/Levels/Level_1.json: the file is missing"},
      {"a required field is missing",
       [](auto& t) {
         t.Edit("catalog/TowerData.json", [](json& j) { j["records"][0].erase("eTower"); });
       },
       "content/catalog/TowerData.json: records[0].eTower: required key is missing"},
      {"a record is repeated",
       [](auto& t) {
         // The copy lands at the end of the list, so its own index depends on the catalog's
         // length. The expected text names just the earlier record, records[2].
         t.Edit("catalog/EnemyData.json", [](json& j) { j["records"].push_back(j["records"][2]); });
       },
       "eEnemy: the same as records[2]: a record is repeated"},
      {"a number of the wrong type",
       [](auto& t) {
         t.Edit("catalog/TowerData.json", [](json& j) { j["records"][1]["iBaseHp"] = "lots"; });
       },
       "content/catalog/TowerData.json: records[1].iBaseHp: expected"},
      {"a billion waves",
       [](auto& t) {
         // 1e9 is stored as a floating-point number, yet the message has to show it in plain
         // digits, as 1000000000.
         t.Edit("Levels/Level_2.json", [](json& j) { LevelConfig(j)["iNumberOfWave"] = 1e9; });
       },
       "content/Levels/Level_2.json: template.components[0].thisLevelConfig.iNumberOfWave: "
       "expected a number from 1 to 100, got 1000000000"},
      {"a sub-wave of a million",
       [](auto& t) {
         t.Edit("Levels/Level_2.json",
                [](json& j) { LevelConfig(j)["iNumberEnemyOfSubWave"] = 1000000; });
       },
       "iNumberEnemyOfSubWave: expected a number from 1 to 200"},
      {"an undeclared number beyond every sane value",
       [](auto& t) {
         t.Edit("catalog/VipData.json", [](json& j) { j["records"][0]["iPriceGold"] = 1e12; });
       },
       "content/catalog/VipData.json: records[0].iPriceGold: expected a number from 0 to 10000000"},
      {"a list of five thousand",
       [](auto& t) {
         // Fills the list up to exactly 5000 whatever its shipped length, repeating one enemy
         // name, so that the length is what breaks the limit of 1000.
         t.Edit("Levels/Level_1.json", [](json& j) {
           json& list = LevelConfig(j)["LIST_ENEMIES_CONFIG"];
           while (list.size() < 5000) list.push_back("sodier_1");
         });
       },
       "LIST_ENEMIES_CONFIG: expected at most 1000 elements, got 5000"},
      {"objects nested too deep",
       [](auto& t) {
         // Each turn gives the current object a single child and steps into it. Forty turns put
         // the last object 40 levels below the template, past the limit of 32.
         t.Edit("Effects/Wrench.json", [](json& j) {
           json* node = &j["template"];
           for (int i = 0; i < 40; ++i) {
             (*node)["children"] = json::array({{{"name", "n"}}});
             // The pointer stays valid because later turns change only what lies below this node,
             // never the arrays that hold it.
             node = &(*node)["children"][0];
           }
         });
       },
       "objects nested deeper than 32 levels"},
      {"a cut-off SVG",
       [icon](auto& t) {
         std::ifstream in(t.dir_ / icon);
         // The whole text is in memory before Write truncates the same path.
         std::string text{std::istreambuf_iterator<char>(in), {}};
         t.Write(icon, text.substr(0, text.size() / 2));
       },
       "content/art/powerups/freeze_icon.svg: the <svg> element is not closed"},
      {"an SVG that is not one", [icon](auto& t) { t.Write(icon, "\x89PNG\r\n\x1a\n garbage"); },
       "content/art/powerups/freeze_icon.svg: not an SVG with a width and height or a viewBox"},
      {"an SVG over the size cap",
       [icon](auto& t) {
         std::ifstream in(t.dir_ / icon);
         std::string text{std::istreambuf_iterator<char>(in), {}};
         // 2 << 20 is 2097152 spaces, twice the cap of 1048576. They sit inside an XML comment, so
         // they add size and no drawing.
         t.Write(icon, "<!--" + std::string(2 << 20, ' ') + "-->" + text);
       },
       "content/art/powerups/freeze_icon.svg: larger than 1048576 bytes"},
      {"a catalog over the size cap",
       [](auto& t) {
         std::ifstream in(t.dir_ / "catalog/IapGemData.json");
         std::string text{std::istreambuf_iterator<char>(in), {}};
         // 5 << 20 is 5242880 bytes, over the cap of 4194304. JSON allows trailing spaces, so the
         // size is the only fault.
         t.Write("catalog/IapGemData.json", text + std::string(5 << 20, ' '));
       },
       "content/catalog/IapGemData.json: larger than 4194304 bytes"},
      {"a catalog that is a file without end claiming no size",
       [](auto& t) {
         fs::remove(t.dir_ / "catalog/IapGemData.json");
         // This proc file reports a size of zero but yields data when read, so the cap has to hold
         // for the bytes actually read, not for the reported size.
         fs::create_symlink("/proc/self/pagemap", t.dir_ / "catalog/IapGemData.json");
       },
       "content/catalog/IapGemData.json: larger than 4194304 bytes"},
      {"an SVG that is a FIFO",
       [icon](auto& t) {
         fs::remove(t.dir_ / icon);
         // Opening a FIFO for reading blocks until a writer comes, so the check must look at the
         // file type first or this test hangs. The ASSERT leaves just the lambda, not the test.
         ASSERT_EQ(::mkfifo((t.dir_ / icon).c_str(), 0644), 0);
       },
       "content/art/powerups/freeze_icon.svg: not a regular file"},
      {"an SVG that is missing", [icon](auto& t) { fs::remove(t.dir_ / icon); },
       "no sprite \"powerups/freeze_icon.svg\""},
      {"a file that is not JSON", [](auto& t) { t.Write("catalog/VipData.json", "{\"asset\": "); },
       "content/catalog/VipData.json: invalid JSON"},
      {"a folder where a level should be",
       [](auto& t) {
         fs::remove(t.dir_ / "Levels/Level_4.json");
         fs::create_directory(t.dir_ / "Levels/Level_4.json");
       },
       "content/Levels/Level_4.json: not a regular file"},
      {"a catalog that is a FIFO",
       [](auto& t) {
         fs::remove(t.dir_ / "catalog/TowerData.json");
         ASSERT_EQ(::mkfifo((t.dir_ / "catalog/TowerData.json").c_str(), 0644), 0);
       },
       "content/catalog/TowerData.json: not a regular file"},
      {"a level that is a link to nothing",
       [](auto& t) {
         fs::remove(t.dir_ / "Levels/Level_4.json");
         // The directory entry exists but its target does not, and this has to read as a missing
         // file.
         fs::create_symlink(t.dir_ / "Levels/gone.json", t.dir_ / "Levels/Level_4.json");
       },
       "content/Levels/Level_4.json: the file is missing"},
  };
  Copy();
  // A fault already in the shipped content would blur every case below, so the test stops here if
  // there is one.
  ASSERT_EQ(Errors(), "") << "the shipped content checks clean";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Copy();
    c.change(*this);
    const std::string errors = Errors();
    EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
  }
  std::cout << "[figures] content faults tried " << std::size(cases) << "\n";
}

TEST_F(ContentValidation, TheGameDoesNotStartOnContentTheCheckRefuses) {
  Copy();
  Edit("Levels/Level_2.json", [](json& j) { LevelConfig(j)["iNumberOfWave"] = 1e9; });
  // The data folder sits beside the content, not in it, so the check never meets it. TearDown does
  // not remove it; the end of this test does.
  const fs::path data = dir_.string() + "-data";
  std::ofstream(dir_.string() + ".jsonl") << "{\"frames\": 1}\n";
  std::string error;
  auto options = CommandLine::Parse({"--headless", "--data-dir", data.string(), "--content",
                                     dir_.string(), "--script", dir_.string() + ".jsonl"},
                                    &error);
  ASSERT_TRUE(options) << error;
  // Quiet covers just the run. The refusal is still looked for in redoubt.log, so silencing must
  // not stop the log file.
  eng::Log::SetQuiet(true);
  const int status = Application(*options).Run();
  eng::Log::SetQuiet(false);
  EXPECT_EQ(status, 1);
  std::ifstream log(data / "redoubt.log");
  const std::string text{std::istreambuf_iterator<char>(log), {}};
  // Status 1 alone could come from another failure; the logged message ties it to the wave count.
  EXPECT_NE(text.find("iNumberOfWave: expected a number from 1 to 100"), std::string::npos) << text;
  fs::remove_all(data);
  fs::remove(dir_.string() + ".jsonl");
}

TEST_F(ContentValidation, CheckingAMissingOrEmptyFolderFailsNamingItsFiles) {
  // The order matters: SetUp has removed the folder, so the first pass finds none and the second
  // creates it empty.
  for (const bool create : {false, true}) {
    SCOPED_TRACE(create ? "empty folder" : "missing folder");
    if (create) fs::create_directories(dir_);
    std::string error;
    auto options =
        CommandLine::Parse({"--headless", "--check-content", "--content", dir_.string()}, &error);
    ASSERT_TRUE(options) << error;
    std::ostringstream err;
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    const int status = Application(*options).Run();
    // Restored before the expectations, because err dies at the end of the pass and std::cerr must
    // not keep its buffer.
    std::cerr.rdbuf(old);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find(dir_.string() + "/Levels/Level_1.json: the file is missing"),
              std::string::npos)
        << err.str();
    // The scratch name has "content-" and no "content/", so a match would mean that the shipped
    // folder's name was printed.
    EXPECT_EQ(err.str().find("content/"), std::string::npos)
        << "files are named under the folder given";
  }
}

}  // namespace
