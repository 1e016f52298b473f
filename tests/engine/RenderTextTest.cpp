/*
 * Checks text rendering through a headless renderer: texture reuse and expiry, measured sizes and
 * line wrapping. Every test gets its own fixture and so a new renderer, which is why cache counts
 * can be compared with exact numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace {

using eng::TextStyle;

class RenderText : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = eng::Renderer::Create(true, 320, 180, "test");
    ASSERT_NE(renderer, nullptr);
  }
  std::unique_ptr<eng::Renderer> renderer;
};

// Text, size and the style's flag each take part in the cache key. The five non-empty requests
// contain one repeat, which leaves 4 entries.
TEST_F(RenderText, SameTextAndStyleReuseOneTexture) {
  const eng::Texture* gold = renderer->Text("1250", {24, true});
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(renderer->Text("1250", {24, true}), gold);
  EXPECT_NE(renderer->Text("1250", {24, false}), gold);
  EXPECT_NE(renderer->Text("1250", {30, true}), gold);
  EXPECT_NE(renderer->Text("1251", {24, true}), gold);
  EXPECT_EQ(renderer->cacheStats().text, 4u);
  EXPECT_EQ(renderer->Text("", {24, true}), nullptr);
}

TEST_F(RenderText, TextNotDrawnForAFewSecondsIsDropped) {
  renderer->Text("wave 3", {24, true});
  // The first text is requested once and then left alone for 600 frames. The second is requested
  // in each frame, and that request alone keeps it cached, as it is never submitted for drawing.
  for (int frame = 0; frame < 10 * 60; ++frame) {
    renderer->BeginFrame(eng::Color::Black());
    renderer->Text("hearts 20", {24, true});  // drawn every frame
    renderer->EndFrame();
  }
  EXPECT_EQ(renderer->cacheStats().text, 1u);
}

// Measuring must give exactly the size of the texture, also for centred text, uneven lines and a
// trailing newline.
TEST_F(RenderText, MeasureMatchesTheTexture) {
  for (const char* text : {"Victory", "Victory\nContinue", "a\nbb\nccc", "Hi\n"}) {
    for (eng::TextAlign align : {eng::TextAlign::Left, eng::TextAlign::Center}) {
      SCOPED_TRACE(testing::Message() << text << " align " << int(align));
      TextStyle style{20, false, align};
      const eng::Texture* t = renderer->Text(text, style);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(renderer->MeasureText(text, style), renderer->TextureSize(t));
    }
  }
  eng::Vec2 two = renderer->MeasureText("Victory\nContinue", {20, false});
  // The factor 1.5 proves that a second line adds height without fixing the exact line spacing.
  EXPECT_GT(two.y, 1.5f * renderer->MeasureText("Victory", {20, false}).y);
}

TEST_F(RenderText, WrapBreaksAtSpacesWithinTheWidth) {
  TextStyle style{20, false};
  // Widths are multiples of a measured word, so the cases do not depend on the font's metrics. At
  // 2.5 words, two words and their space fit but a third does not.
  float word = renderer->MeasureText("tower", style).x;
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"tower tower tower", word * 2.5f, {"tower tower", "tower"}},
      {"tower tower", word * 10, {"tower tower"}},
      {"tower  tower", word * 1.2f, {"tower", "tower"}},
      {"towertowertower tower", word, {"towertowertower", "tower"}},
      {"tower\n\ntower", word * 10, {"tower", "", "tower"}},
      {"", word, {""}},
  };
  // Spaces at a break are dropped, even two in a row. A word wider than the limit stays whole,
  // blank lines survive, and empty text gives one empty line instead of an empty list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(renderer->WrapText(c.text, style, c.width), c.lines);
  }
}

}  // namespace
