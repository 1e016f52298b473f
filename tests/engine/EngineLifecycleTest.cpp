#include <gtest/gtest.h>

#include "engine/Engine.h"

TEST(Smoke, Builds) {
  eng::Engine e;
  auto* g = e.CreateObject("a");
  EXPECT_EQ(e.Find("a"), g);
}
