/*
 * Feeds JSON text through JsonReader into structs that name their members in a Fields template,
 * then compares the collected error lines or the values read. ContentErrors carries the file name
 * and gathers lines, so one read can report several mistakes. A field that fails keeps the value
 * it had. JsonWriter goes through the same structs, and the last test reads its output back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"

namespace {

enum class Kind : int32_t { soldier, car, tank };

}  // namespace

// A specialisation of an eng template cannot be declared inside the unnamed namespace, so that
// namespace is closed here and reopened below. It must also come before the first use that needs
// the names of Kind.
template <>
struct eng::EnumNames<Kind> {
  // The position in this array is the enumerator's number, so the order must match Kind: "tank" is
  // index 2. The error text lists the names in this order too.
  static constexpr std::string_view names[] = {"soldier", "car", "tank"};
};

namespace {

// A nested record with a required key and a rule that spans several elements, used to check paths
// such as records[1].iLevel.
struct Level {
  int iLevel = 1;
  std::vector<int> LIST_PRICE;
  template <class V>
  void Fields(V& v) {
    // As a required key, a record without it is an error even though the member has a default.
    v("iLevel", iLevel, {.min = 1, .max = 7, .required = true});
    // The limit applies to the elements, so a bad one is reported with its index, as in
    // LIST_PRICE[3].
    v("LIST_PRICE", LIST_PRICE, {.min = 0});
  }
  // Runs on a record whose fields were read without errors. Empty and one-element lists pass, and
  // equal neighbours are allowed. It returns at the first fall, so a list adds at most one line:
  // [5, 3] fails at i = 1.
  void Validate(eng::ContentErrors& e) const {
    for (size_t i = 1; i < LIST_PRICE.size(); ++i)
      if (LIST_PRICE[i] < LIST_PRICE[i - 1]) return e.Add("LIST_PRICE", "prices must not fall");
  }
};

// Has a member for the different kinds of value the reader handles. Defaults such as 100, 50 and
// "none" let a test tell a kept default from a value that was read.
struct Sample {
  bool isBoss = false;
  int iPrice = 100;
  int iPercent = 50;
  int8_t iSmall = 0;
  float fRange = 2.5f;
  std::string strName = "none";
  Kind eKind = Kind::car;
  eng::Vec2 vOffset;
  eng::Vec3 vPos;
  eng::Color color;
  eng::SpritePath sprIcon;
  std::array<float, 3> ARRAY_SPEED{};
  std::vector<eng::Vec2> points;
  std::vector<Level> records;
  template <class V>
  void Fields(V& v) {
    v("isBoss", isBoss);
    v("iPrice", iPrice, {.min = 0});
    v("iPercent", iPercent, {.min = 0, .max = 100});
    // No limits are given, so the range of the type applies: 300 is refused with -128 to 127.
    v("iSmall", iSmall);
    v("fRange", fRange, {.min = 0});
    v("strName", strName);
    v("eKind", eKind);
    v("vOffset", vOffset);
    v("vPos", vPos);
    v("color", color);
    v("sprIcon", sprIcon);
    v("ARRAY_SPEED", ARRAY_SPEED);
    // The count is checked when the key is present; a file without points gives no error.
    v("points", points, {.minCount = 2});
    v("records", records);
  }
};

// The text must be well-formed JSON, since a syntax error throws from parse instead of becoming an
// error line. Good fields are stored in s even when others are reported.
std::vector<std::string> ReadErrors(const std::string& text, Sample& s) {
  eng::ContentErrors e("content/Test.json");
  eng::JsonReader::Read(nlohmann::json::parse(text), s, e, "");
  return e.lines();
}

// The errors are written without the file name, which the test puts in front of them.
struct BadCase {
  const char* json;
  std::vector<std::string> errors;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.json;
}

class FieldsReaderErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(FieldsReaderErrors, NameFileFieldAndExpectation) {
  Sample s;
  std::vector<std::string> expected;
  for (const std::string& line : GetParam().errors)
    expected.push_back("content/Test.json: " + line);
  // Comparing the whole lists also checks the number and the order of the errors.
  EXPECT_EQ(ReadErrors(GetParam().json, s), expected) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldsReaderErrors,
    ::testing::Values(
        BadCase{R"({"isBoss": 1})", {"isBoss: expected true or false, got 1"}},
        BadCase{R"({"iPrice": "cheap"})", {"iPrice: expected an integer, got \"cheap\""}},
        BadCase{R"({"iPrice": 3.5})", {"iPrice: expected an integer, got 3.5"}},
        BadCase{R"({"iPercent": -3})", {"iPercent: expected a number from 0 to 100, got -3"}},
        BadCase{R"({"iSmall": 300})", {"iSmall: expected a number from -128 to 127, got 300"}},
        BadCase{R"({"fRange": -0.5})", {"fRange: expected a number of at least 0, got -0.5"}},
        BadCase{R"({"strName": 7})", {"strName: expected a string, got 7"}},
        BadCase{R"({"fRnage": 2})", {"unknown key \"fRnage\""}},
        BadCase{R"({"eKind": 3})", {"eKind: expected a number from 0 to 2 or a value name, got 3"}},
        BadCase{R"({"eKind": "plane"})",
                {"eKind: unknown value \"plane\", expected one of: soldier, car, tank"}},
        BadCase{R"({"color": "#12345"})",
                {"color: expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1, got "
                 "\"#12345\""}},
        BadCase{R"({"color": [1, 2, 0]})", {"color[1]: expected a number from 0 to 1, got 2"}},
        BadCase{R"({"vOffset": [1]})", {"vOffset: expected [x, y], got [1]"}},
        BadCase{R"({"vPos": [1, 2, 3, 4]})", {"vPos: expected [x, y] or [x, y, z], got [1,2,3,4]"}},
        BadCase{R"({"ARRAY_SPEED": [1, 2]})", {"ARRAY_SPEED: expected 3 elements, got 2"}},
        BadCase{R"({"points": [[0, 0]]})", {"points: expected at least 2 elements, got 1"}},
        BadCase{R"({"records": {}})", {"records: expected a list, got {}"}},
        BadCase{R"({"records": [{"iLevel": 1}, {}]})",
                {"records[1].iLevel: required key is missing"}},
        BadCase{
            R"({"records": [{"iLevel": 1}, {"iLevel": 2}, {"iLevel": 3, "LIST_PRICE": [0, 5, 9, -1]}]})",
            {"records[2].LIST_PRICE[3]: expected a number of at least 0, got -1"}},
        BadCase{R"({"records": [{"iLevel": 2, "LIST_PRICE": [5, 3]}]})",
                {"records[0].LIST_PRICE: prices must not fall"}},
        // Every error of a file, not just the first: fields in declaration order, then
        // unknown keys; a record with field errors skips its own validation.
        BadCase{
            R"({"fRnage": 1, "iPrice": 3.5, "eKind": -1, "records": [{"iLevel": 9, "LIST_PRICE": [5, 3]}]})",
            {"iPrice: expected an integer, got 3.5",
             "eKind: expected a number from 0 to 2 or a value name, got -1",
             "records[0].iLevel: expected a number from 1 to 7, got 9", "unknown key \"fRnage\""}}),
    [](const auto& info) {  // the first error's field, e.g. "records_0_iLevel"
      const std::string& first = info.param.errors.front();
      // Without a colon, find gives npos and the whole message is used, as for the unknown key. In
      // "records[0].iLevel" the brackets and the point each become an underscore.
      std::string name = first.substr(0, first.find(':'));
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      // The index keeps names unique, since several cases concern the same field.
      return std::to_string(info.index) + "_" + name;
    });

TEST(FieldsReader, ReadsEveryTypeAndKeepsDefaultsOfMissingAndBadKeys) {
  Sample s;
  auto errors = ReadErrors(R"({
    "isBoss": true, "iPrice": 3.0, "iPercent": 101, "eKind": "tank", "vOffset": [1.5, -2],
    "vPos": [1, 2], "color": "#ff000080", "sprIcon": "towers/cannon.svg",
    "ARRAY_SPEED": [1, 2, 3], "records": [{"iLevel": 7, "LIST_PRICE": [1, 2]}]})",
                           s);
  ASSERT_EQ(errors.size(), 1u);  // iPercent only
  EXPECT_TRUE(s.isBoss);
  // 3.0 has no fraction and is accepted as an integer, unlike 3.5 in the cases above.
  EXPECT_EQ(s.iPrice, 3);
  // 101 is over the limit of 100: the default stays, and the value is not clamped.
  EXPECT_EQ(s.iPercent, 50);
  EXPECT_EQ(s.strName, "none");
  EXPECT_EQ(s.eKind, Kind::tank);
  EXPECT_EQ(s.vOffset, (eng::Vec2{1.5f, -2}));
  // Two numbers are enough for a Vec3, and z is then 0.
  EXPECT_EQ(s.vPos, (eng::Vec3{1, 2, 0}));
  // The last two hex digits are alpha: 80 is 128.
  EXPECT_EQ(s.color, eng::Color::Rgb(255, 0, 0, 128));
  EXPECT_EQ(s.sprIcon.path, "towers/cannon.svg");
  EXPECT_EQ(s.ARRAY_SPEED, (std::array<float, 3>{1, 2, 3}));
  ASSERT_EQ(s.records.size(), 1u);
  EXPECT_EQ(s.records[0].LIST_PRICE, (std::vector<int>{1, 2}));
}

TEST(FieldsReader, WriterOutputReadsBackToTheSameValues) {
  Sample s;
  s.eKind = Kind::soldier;
  s.color = {0.25f, 0.5f, 1, 0.75f};
  s.vPos = {1, 2, 3};
  s.points = {{0, 0}, {4, 5}};
  // The values must satisfy the limits and Validate, or reading them back would report errors:
  // level 3 lies within 1 to 7 and the prices rise.
  s.records = {Level{3, {1, 2}}};
  nlohmann::json written = eng::JsonWriter::Write(s);
  EXPECT_EQ(written["eKind"], 0);  // stored by number
  EXPECT_EQ(written["fRange"].dump(), "2.5");
  // 0.1f widened to double would print as 0.10000000149011612; the writer must give the short
  // form. The copy in written was taken earlier and still holds 2.5.
  s.fRange = 0.1f;
  EXPECT_EQ(eng::JsonWriter::Write(s)["fRange"].dump(), "0.1");
  Sample back;
  eng::ContentErrors e("x");
  eng::JsonReader::Read(written, back, e, "");
  EXPECT_TRUE(e.empty()) << e.lines().front();
  // Sample has no comparison operator, so the two are compared through their JSON.
  EXPECT_EQ(eng::JsonWriter::Write(back), written);
}

}  // namespace
