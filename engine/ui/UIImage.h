#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Fields.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIMesh.h"

namespace eng {

// A sprite or a plain colour filling its rectangle. Plain panels may have rounded corners
// and an outline. The fill amount shows part of the image: a bar growing from one edge,
// or a radial sweep clockwise from the top. A panel's triangles are built once and kept
// until its rectangle, radius, outline, colours, fill or clipping change.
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

  // How often the panel geometry was built; benchmarks and tests watch it.
  int panelBuilds() const { return panelBuilds_; }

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
  // What a panel's geometry is built from, all in output pixels.
  struct PanelShape {
    Rect rect;
    float radius = 0, width = 0;
    Color body, line;
    std::optional<Rect> clip;
    bool operator==(const PanelShape&) const = default;
  };

  void DrawRadial(Rect rect, Color colour);
  void DrawPanel(DrawContext& ctx, Rect rect, Color colour, const std::optional<Rect>& clip);
  void BuildPanel(const PanelShape& shape);

  UIMesh mesh_;  // radial fills, rebuilt each draw
  std::optional<PanelShape> panelShape_;
  UIMesh panelBody_, panelRing_;
  std::vector<Vec2> outer_, inner_;
  std::vector<Renderer::Vertex> polygon_;
  int panelBuilds_ = 0;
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
