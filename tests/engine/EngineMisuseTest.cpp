#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using eng::Engine;
using eng::GameObject;

// Collects the error lines logged while it lives.
class ErrorLines {
 public:
  ErrorLines() {
    eng::Log::SetSink([this](eng::Log::Level level, std::string_view line) {
      if (level == eng::Log::Level::Error) lines.emplace_back(line);
    });
  }
  ~ErrorLines() { eng::Log::SetSink({}); }
  std::vector<std::string> lines;
};

int Failing(int& calls) {
  ++calls;
  return eng::Check(false, "calls below three") ? 1 : 0;
}

TEST(EngineMisuse, CheckReportsTheConditionAndItsPlaceOnceAndReturnsIt) {
  ErrorLines log;
  EXPECT_TRUE(eng::Check(true, "never reported"));
  int calls = 0;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Failing(calls), 0);
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("EngineMisuseTest.cpp:"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("Failing"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("failed: calls below three"), std::string::npos) << log.lines[0];
}

// Each misuse leaves the tree as it was and says what was wrong (each test runs in its own
// process, so no earlier report hides these).
TEST(EngineMisuse, RefusedTreeChangesLeaveTheTreeAndSayWhy) {
  ErrorLines log;
  Engine engine;
  GameObject* root = engine.CreateObject("Root");
  GameObject* a = engine.CreateObject("A", root);
  GameObject* b = engine.CreateObject("B", a);

  root->SetParent(b);  // into its own subtree
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);

  a->SetSiblingIndex(5);  // past the end: still moved to the end
  EXPECT_EQ(a->siblingIndex(), 0);

  EXPECT_EQ(root->child(1), nullptr);
  EXPECT_EQ(root->child(0), a);
  EXPECT_EQ(root->component(0), nullptr);

  eng::Component loose;  // never attached: destroying it is refused
  engine.Destroy(&loose);
  engine.Step();

  const std::vector<std::string> expected = {
      "the new parent is neither this object nor inside it", "sibling index in range",
      "child index in range", "component index in range", "the component is attached to an object"};
  ASSERT_EQ(log.lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(log.lines[i].find(expected[i]), std::string::npos) << log.lines[i];
}

}  // namespace
