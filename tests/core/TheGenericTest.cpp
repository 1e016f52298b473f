/*
 * Checks the cursor and the item operations of TheGeneric on lists of strings. The cursor table
 * sets iIndex directly, makes one lookup and compares both the returned item and the index left
 * behind; further tests cover random draws and the editing of the list. Lookups return a pointer
 * into the list, or null when there is no item.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/TheGeneric.h"
#include "engine/Random.h"

namespace {

struct Names : TheGeneric<std::string> {
  // Takes its items by value, so each list works on its own copy and cannot change the case table.
  explicit Names(std::vector<std::string> items) { _list = std::move(items); }
};

TEST(TheGenericCursor, LookupEdges) {
  enum class Op { Get, Next, Pre, Random };
  struct Case {
    const char* what;
    std::vector<std::string> items;
    int startIndex;
    Op op;
    // Read by Get alone; the other operations ignore it.
    int arg;
    std::optional<std::string> want;  // nullopt: none
    int wantIndex;
  };
  const std::vector<std::string> two = {"a", "b"}, three = {"a", "b", "c"};
  // A failed lookup treats the cursor differently by operation. Get at index 2 of two items leaves
  // it at 1, while on an empty list Next moves it from 1 to 2 and Pre from 0 to -1, so the index
  // can end up outside the list.
  const Case cases[] = {
      {"Get on empty", {}, 0, Op::Get, 0, std::nullopt, 0},
      {"Get negative clamps to 0", two, 1, Op::Get, -3, "a", 0},
      {"Get last", two, 0, Op::Get, 1, "b", 1},
      {"Get at count", two, 1, Op::Get, 2, std::nullopt, 1},
      {"Next wraps from last", three, 2, Op::Next, 0, "a", 0},
      {"Next steps", three, 0, Op::Next, 0, "b", 1},
      {"Next on empty keeps growing", {}, 1, Op::Next, 0, std::nullopt, 2},
      {"Pre wraps from first", three, 0, Op::Pre, 0, "c", 2},
      {"Pre steps", three, 2, Op::Pre, 0, "b", 1},
      {"Pre on empty", {}, 0, Op::Pre, 0, std::nullopt, -1},
      {"Random on empty", {}, 4, Op::Random, 0, std::nullopt, 4},
      {"Random on one", {"x"}, 3, Op::Random, 0, "x", 0},
  };
  for (const Case& c : cases) {
    Names list(c.items);
    list.iIndex = c.startIndex;
    std::string* got = nullptr;
    switch (c.op) {
      case Op::Get:
        got = list.Get(c.arg);
        break;
      case Op::Next:
        got = list.GetNext();
        break;
      case Op::Pre:
        got = list.GetPre();
        break;
      case Op::Random:
        got = list.GetRandom();
        break;
    }
    // Copies the item into an optional, so that null and a value go through one comparison and
    // null is not dereferenced.
    EXPECT_EQ(got ? std::optional<std::string>(*got) : std::nullopt, c.want) << c.what;
    EXPECT_EQ(list.iIndex, c.wantIndex) << c.what;
  }
}

TEST(TheGenericCursor, RandomDrawsEveryItemAndMovesTheCursorToIt) {
  // A fixed seed makes the draws repeatable; with 200 draws over three items, missing one by
  // chance is negligible.
  eng::Random::InitState(7);
  Names list({"a", "b", "c"});
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string* got = list.GetRandom();
    ASSERT_NE(got, nullptr);
    // Compares addresses, so the result has to be the list's own element and not a copy.
    EXPECT_EQ(got, &list.MAIN_LIST()[list.iIndex]);
    seen.insert(*got);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(TheGenericItems, AddRemoveSetAndContains) {
  Names list({});
  list.AddItem("a");
  list.AddItem("b");
  // Adding an item equal to one already present leaves the list as it was.
  list.AddItem("a");
  EXPECT_EQ(list.MAIN_LIST(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(list.isContains("b"));

  // The index is clamped to the list: with two items, -5 replaces item 0 and 9 replaces item 1.
  list.Set(-5, "first");
  list.Set(9, "last");
  EXPECT_EQ(list.MAIN_LIST(), (std::vector<std::string>{"first", "last"}));

  list.RemoveItem("missing");
  list.RemoveItem("first");
  EXPECT_EQ(list.MAIN_LIST(), (std::vector<std::string>{"last"}));
  EXPECT_FALSE(list.isContains("first"));

  list.ClearList();
  EXPECT_EQ(list.iTotalItem(), 0);
  list.Set(0, "ignored");  // nothing to replace
  EXPECT_EQ(list.iTotalItem(), 0);
}

}  // namespace
