#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace eng {

UIText::Layout UIText::LayOut(Renderer& renderer, int pixelSize, float width) const {
  TextStyle style{pixelSize, bold,
                  alignment == HAlign::left    ? TextAlign::Left
                  : alignment == HAlign::right ? TextAlign::Right
                                               : TextAlign::Center};
  Layout out{style, text, {}};
  if (wrap) {
    std::vector<std::string> lines = renderer.WrapText(text, style, width);
    out.wrapped.clear();
    for (size_t i = 0; i < lines.size(); ++i) out.wrapped += (i ? "\n" : "") + lines[i];
  }
  out.size = renderer.MeasureText(out.wrapped, style);
  return out;
}

void UIText::DrawIn(DrawContext& ctx, Rect rect, Color colour) {
  if (text.empty()) return;
  Vec2 s = rectTransform()->worldScale();
  float px = Canvas::scaleFactor() * std::abs(s.y);
  LayoutKey key{text,
                std::max(1, int(std::lround(fontSize * px))),
                int(std::lround(minFontSize * px)),
                rect.w,
                rect.h,
                bold,
                wrap,
                bestFit,
                alignment};
  key.minPixelSize = std::clamp(key.minPixelSize, 1, key.pixelSize);
  if (!(key == cachedKey_)) {
    Layout layout = LayOut(ctx.renderer, key.pixelSize, rect.w);
    // Best fit steps down a pixel at a time; labels are short and the result is cached.
    while (bestFit && layout.style.pixelSize > key.minPixelSize &&
           (layout.size.x > rect.w || layout.size.y > rect.h))
      layout = LayOut(ctx.renderer, layout.style.pixelSize - 1, rect.w);
    cached_ = std::move(layout);
    cachedKey_ = std::move(key);
  }

  Renderer::Quad q;
  q.texture = ctx.renderer.Text(cached_.wrapped, cached_.style);
  if (!q.texture) return;
  q.size = ctx.renderer.TextureSize(q.texture);
  float x = alignment == HAlign::left    ? rect.x
            : alignment == HAlign::right ? rect.x + rect.w - q.size.x
                                         : rect.x + (rect.w - q.size.x) * 0.5f;
  float y = verticalAlignment == VAlign::top      ? rect.y
            : verticalAlignment == VAlign::bottom ? rect.y + rect.h - q.size.y
                                                  : rect.y + (rect.h - q.size.y) * 0.5f;
  // Whole output pixels: the glyphs are drawn one texel to one pixel, unblurred.
  q.center = {std::round(x) + q.size.x * 0.5f, std::round(y) + q.size.y * 0.5f};
  q.tint = colour;
  q.key = sortKey();
  if (UIMesh::ClipQuad(q, clipRect())) ctx.renderer.Submit(q);
}

}  // namespace eng
