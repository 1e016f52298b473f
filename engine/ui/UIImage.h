#pragma once
#include <string_view>

#include "engine/Fields.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

class UIMesh;

// A sprite or a plain colour filling its rectangle. Plain panels may have rounded corners
// and an outline. The fill amount shows part of the image: a bar growing from one edge,
// or a radial sweep clockwise from the top.
class UIImage : public UIGraphic {
 public:
  enum class FillMethod : int32_t { horizontal, vertical, radial360 };
  enum class FillOrigin : int32_t { start, end };  // left/bottom or right/top

  SpritePath sprite;  // empty: plain colour
  FillMethod fillMethod = FillMethod::horizontal;
  FillOrigin fillOrigin = FillOrigin::start;
  float fillAmount = 1;
  float cornerRadius = 0;  // canvas units, plain colour only
  float outlineWidth = 0;  // canvas units, drawn inside the edge
  Color outlineColor = Color::Black();

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount, {.min = 0, .max = 1});
    v("cornerRadius", cornerRadius, {.min = 0});
    v("outlineWidth", outlineWidth, {.min = 0});
    v("outlineColor", outlineColor);
  }

 protected:
  void DrawIn(DrawContext& ctx, Rect rect, Color colour) override;

 private:
  void DrawRadial(UIMesh& mesh, Rect rect, Color colour) const;
  void DrawPanel(DrawContext& ctx, Rect rect, Color colour, const std::optional<Rect>& clip) const;
};

}  // namespace eng

template <>
struct eng::EnumNames<eng::UIImage::FillMethod> {
  static constexpr std::string_view names[] = {"horizontal", "vertical", "radial360"};
};
template <>
struct eng::EnumNames<eng::UIImage::FillOrigin> {
  static constexpr std::string_view names[] = {"start", "end"};
};
