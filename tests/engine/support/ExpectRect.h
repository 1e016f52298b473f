#pragma once
#include <gtest/gtest.h>

#include "engine/Rect.h"

namespace enginetest {

// A laid-out rectangle, to a hundredth of a unit.
inline void ExpectRect(const eng::Rect& got, const eng::Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
  EXPECT_NEAR(got.h, want.h, 0.01f);
}

}  // namespace enginetest
