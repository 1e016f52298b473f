#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace eng {

namespace {

// The paragraph's lines as the renderer breaks them, unless the last comes out shorter
// than half the widest (a word or two left alone): then the lines at the least width that
// keeps their number, which evens them out. Breaks already even enough stay, so labels
// side by side keep breaking alike.
std::vector<std::string> BalancedLines(Renderer& renderer, std::string_view paragraph,
                                       const TextStyle& style, float width) {
  std::vector<std::string> lines = renderer.WrapText(paragraph, style, width);
  if (lines.size() < 2 || !(width > 1)) return lines;
  float widest = 0;
  for (const std::string& line : lines)
    widest = std::max(widest, renderer.MeasureText(line, style).x);
  if (2 * renderer.MeasureText(lines.back(), style).x >= widest) return lines;
  float fits = width, fails = 0;  // to within a pixel
  while (fits - fails > 1) {
    const float mid = (fits + fails) / 2;
    if (renderer.WrapText(paragraph, style, mid).size() <= lines.size())
      fits = mid;
    else
      fails = mid;
  }
  return renderer.WrapText(paragraph, style, fits);
}

}  // namespace

UIText::Layout UIText::LayOut(Renderer& renderer, int pixelSize, float width, bool balance) const {
  TextStyle style{pixelSize, bold,
                  alignment == HAlign::left    ? TextAlign::Left
                  : alignment == HAlign::right ? TextAlign::Right
                                               : TextAlign::Center};
  Layout out{style, text, {}};
  if (wrap && !balance) {
    std::vector<std::string> lines = renderer.WrapText(text, style, width);
    out.wrapped.clear();
    for (size_t i = 0; i < lines.size(); ++i) out.wrapped += (i ? "\n" : "") + lines[i];
  } else if (wrap) {
    out.wrapped.clear();
    const std::string_view all = text;
    for (size_t start = 0; start <= all.size();) {
      const size_t end = std::min(all.find('\n', start), all.size());
      if (start) out.wrapped += '\n';
      const auto lines = BalancedLines(renderer, all.substr(start, end - start), style, width);
      for (size_t i = 0; i < lines.size(); ++i) out.wrapped += (i ? "\n" : "") + lines[i];
      start = end + 1;
    }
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
    Layout layout = LayOut(ctx.renderer, key.pixelSize, rect.w, false);
    // Best fit steps down a pixel at a time; labels are short and the result is cached.
    while (bestFit && layout.style.pixelSize > key.minPixelSize &&
           (layout.size.x > rect.w || layout.size.y > rect.h))
      layout = LayOut(ctx.renderer, layout.style.pixelSize - 1, rect.w, false);
    // Evened out once the size is chosen: the same lines, no wider.
    if (wrap && layout.wrapped.find('\n') != std::string::npos)
      layout = LayOut(ctx.renderer, layout.style.pixelSize, rect.w, true);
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
