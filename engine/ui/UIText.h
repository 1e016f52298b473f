#pragma once
#include <string>
#include <string_view>

#include "engine/Fields.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

// A text label laid out inside its rectangle: explicit line breaks, optional word
// wrapping at the rectangle's width (a paragraph whose last line would hold a word or two
// alone is evened out over the same number of lines), alignment, and best fit (shrinks
// the font until the text fits, down to minFontSize). Text that still does not fit
// overflows.
class UIText : public UIGraphic {
 public:
  enum class HAlign : int32_t { left, center, right };
  enum class VAlign : int32_t { top, middle, bottom };

  std::string text;
  float fontSize = 40;  // canvas units
  bool bold = true;
  HAlign alignment = HAlign::center;
  VAlign verticalAlignment = VAlign::middle;
  bool wrap = true;
  bool bestFit = false;
  float minFontSize = 10;

  UIText() { raycastTarget = false; }  // labels let clicks through unless asked

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("fontSize", fontSize, {.min = 1, .max = 1000});
    v("bold", bold);
    v("color", color);
    v("alignment", alignment);
    v("verticalAlignment", verticalAlignment);
    v("wrap", wrap);
    v("bestFit", bestFit);
    v("minFontSize", minFontSize, {.min = 1, .max = 1000});
    v("raycastTarget", raycastTarget);
  }

 protected:
  void DrawIn(DrawContext& ctx, Rect rect, Color colour) override;

 private:
  struct Layout {
    TextStyle style;
    std::string wrapped;  // lines joined by '\n'
    Vec2 size;            // output pixels
  };
  struct LayoutKey {
    std::string text;
    int pixelSize, minPixelSize;
    float width, height;
    bool bold, wrap, bestFit;
    HAlign alignment;
    bool operator==(const LayoutKey&) const = default;
  };
  // Wrapped as the renderer breaks lines or, balanced, with each paragraph's lines evened.
  Layout LayOut(Renderer& renderer, int pixelSize, float width, bool balance) const;

  LayoutKey cachedKey_{};
  Layout cached_;
};

}  // namespace eng

template <>
struct eng::EnumNames<eng::UIText::HAlign> {
  static constexpr std::string_view names[] = {"left", "center", "right"};
};
template <>
struct eng::EnumNames<eng::UIText::VAlign> {
  static constexpr std::string_view names[] = {"top", "middle", "bottom"};
};
