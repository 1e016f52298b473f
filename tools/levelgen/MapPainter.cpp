/*
 * Turns a finished MapLayout into one SVG picture, returned as text. Paint lays down ground,
 * roads, scenery, base and air lanes in that order, and since SVG paints in document order, later
 * elements cover earlier ones. Positions and scenery radii stay in world units until Svg::X,
 * Svg::Y and kScale turn them into pixels; the shape helpers work in pixels with y growing
 * downwards. The helpers append to one Svg. Random choices come from the shared eng::Random
 * generator, so the picture depends on its state at the call and on the sequence of draws, and an
 * added or removed draw changes what follows it.
 */
#include "tools/levelgen/MapPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/Random.h"

namespace {

using KIND = TheEnumManager::KIND_OF_ENEMY;
using Point = MapLayout::Point;
using Theme = MapPainter::Theme;

// Half of 25.2 by 14.4 units, so world x runs from -12.6 to 12.6 across the picture and y from
// -7.2 to 7.2.
constexpr float kHalfW = MapLayout::kPictureWidth / 2, kHalfH = MapLayout::kPictureHeight / 2;
// Gives a picture of 2520 by 1440 pixels. Stroke widths, the base and some small details are
// written directly in pixels, so they do not follow a change of this scale.
constexpr float kScale = 100;  // pixels per world unit

// Each draw in a statement of its own: the order a call's arguments are evaluated in is the
// compiler's choice. The draws go in the order the committed maps were made with.
float Rand(float a, float b) {
  return eng::Random::Range(a, b);
}
// Picked when both arguments are ints; one int and one float is ambiguous and does not compile.
// Callers index arrays with the result, so the upper bound must stay excluded.
int Rand(int a, int bExclusive) {
  return eng::Random::Range(a, bExclusive);
}

// Collects the document as text, one element to a line, and holds the conversion from world to
// picture coordinates. The order of the Add calls is the stacking order.
class Svg {
 public:
  std::string text;

  // The format attribute counts the hidden this pointer as argument 1, hence 2 and 3; it lets the
  // compiler check the arguments against the format. An element has room for 1023 characters, its
  // list of points included, and vsnprintf cuts off whatever goes beyond.
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    text += buf;
    text += '\n';
  }
  // Moves the origin from the middle to the left edge: -12.6 gives 0, 0 gives 1260 and 12.6 gives
  // 2520.
  static float X(float x) { return (x + kHalfW) * kScale; }
  // Flips the axis as well, as world y grows upwards and SVG y downwards: 7.2 gives 0 and -7.2
  // gives 1440.
  static float Y(float y) { return (kHalfH - y) * kScale; }
  // Converts world points to the list a polyline's points attribute takes. The space goes before
  // every pair but the first, so the origin alone gives "1260.0,720.0" and an empty vector an
  // empty string.
  static std::string Points(const std::vector<Point>& ps) {
    std::string s;
    char buf[64];
    for (Point p : ps) {
      std::snprintf(buf, sizeof buf, "%s%.1f,%.1f", s.empty() ? "" : " ", X(p.x), Y(p.y));
      s += buf;
    }
    return s;
  }
};

struct Palette {
  const char* ground;
  const char* patchDark;
  const char* patchLight;
  const char* mark;
  const char* outline;  // dark outline and shadow of the scenery
};

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// theme added later. The colours are string literals and outlive the Palette.
Palette PaletteOf(Theme t) {
  switch (t) {
    case Theme::grassland:
      return {"#6f9e48", "#5b8a3c", "#80ad58", "#4a7631", "#1f3317"};
    case Theme::desert:
      return {"#d9b77a", "#c9a263", "#e6c993", "#b58f55", "#5a4224"};
    case Theme::snow:
      return {"#e3ebf0", "#cfdbe3", "#f3f7fa", "#b3c4d0", "#3c4a55"};
    case Theme::swamp:
      return {"#5d6b3a", "#4d5b31", "#6f7c45", "#3d4a26", "#1e2612"};
    case Theme::ruins:
      return {"#8c8575", "#7a7363", "#9e9786", "#645e51", "#2e2b25"};
  }
  return {};
}

// Colours of one road, from the widest stroke to the narrowest. Roads uses line for the dashes or
// for the ruts, and with ruts paints band a second time between them.
struct Surface {
  const char* edge;
  const char* band;
  const char* line;
  bool dashed;  // a dashed centre line (asphalt) or wheel ruts (earth, snow)
};

// The variant does not always switch between ruts and dashes: both swamp surfaces have ruts and
// both ruins surfaces have dashes, so only the colours differ there.
Surface SurfaceOf(Theme t, bool variant) {
  switch (t) {
    case Theme::grassland:
      return variant ? Surface{"#3f3e3a", "#6b6a66", "#e6dfc4", true}
                     : Surface{"#8a7748", "#d8c48e", "#c4ae76", false};
    case Theme::desert:
      return variant ? Surface{"#3b3935", "#5f5d58", "#e9d27a", true}
                     : Surface{"#7a5a34", "#a88356", "#94703f", false};
    case Theme::snow:
      return variant ? Surface{"#4a4f55", "#767c84", "#eef2f5", true}
                     : Surface{"#8ea2b4", "#f6f9fb", "#c9d6e0", false};
    case Theme::swamp:
      return variant ? Surface{"#4b3b24", "#8a6d45", "#6d5434", false}
                     : Surface{"#3f3320", "#756043", "#5c4a31", false};
    case Theme::ruins:
      return variant ? Surface{"#2f2e2b", "#55544f", "#d9c36a", true}
                     : Surface{"#33322e", "#626059", "#d8d2bd", true};
  }
  return {};
}

// Roads as drawn: on past the picture's edge where they leave the map.
std::vector<Point> DrawnPoints(const MapLayout::Path& r) {
  // Works on a copy, so the layout keeps its own points. The path must have at least one point, as
  // front() is read unchecked.
  std::vector<Point> ps = r.points;
  const Point first = ps.front();
  // The new point goes in front, which moves the road's own first point to index 1; Paint relies
  // on that. Eight units are ample, since the picture reaches only 3 units past the battlefield at
  // the sides and 1.8 at top and bottom.
  ps.insert(ps.begin(), Point{first.x + r.outward.x * 8, first.y + r.outward.y * 8});
  return ps;
}

// A placed piece of scenery in world units. The meaning of kind, 0 to 3, depends on the theme, and
// r serves both as the room kept free around the piece and as the size it is drawn at.
struct Decor {
  int kind;
  Point at;
  float r;
};

// Has to be added before the body that casts it, or it would darken the body. Callers shift it
// right and down, which matches highlights set towards the upper left.
void Shadow(Svg& svg, float x, float y, float rx, float ry) {
  svg.Add(R"(<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000" opacity="0.22"/>)", x, y,
          rx, ry);
}

// The outline is a fixed uneven hexagon scaled by r, with a lighter facet at the upper left. It
// makes no random draws, so rocks differ only in size and colours.
void Rock(Svg& svg, float x, float y, float r, const char* body, const char* light,
          const char* line) {
  Shadow(svg, x + r * 0.2f, y + r * 0.25f, r * 1.05f, r * 0.8f);
  svg.Add(
      R"(<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>)",
      x - r, y + r * 0.2f, x - r * 0.55f, y - r * 0.7f, x + r * 0.35f, y - r * 0.85f, x + r,
      y - r * 0.1f, x + r * 0.6f, y + r * 0.7f, x - r * 0.4f, y + r * 0.75f, body, line);
  svg.Add(R"(<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>)", x - r * 0.7f,
          y, x - r * 0.45f, y - r * 0.55f, x + r * 0.25f, y - r * 0.65f, x - r * 0.1f, y - r * 0.1f,
          light);
}

// Three circles, the smaller ones shifted towards the light yet still inside the outer one. With r
// at 50 the middle circle reaches about 47.5 pixels from the centre and the light one about 42, so
// the dark rim stays unbroken.
void RoundTree(Svg& svg, float x, float y, float r, const char* dark, const char* mid,
               const char* light, const char* line) {
  Shadow(svg, x + r * 0.25f, y + r * 0.3f, r * 1.05f, r * 0.9f);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>)", x, y,
          r, dark, line);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>)", x - r * 0.12f, y - r * 0.12f,
          r * 0.78f, mid);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>)", x - r * 0.3f, y - r * 0.3f,
          r * 0.42f, light);
}

void Bush(Svg& svg, float x, float y, float r, const char* dark, const char* light,
          const char* line) {
  const float off[3][2] = {{-0.6f, 0.2f}, {0.55f, 0.25f}, {0, -0.35f}};
  for (auto& o : off)
    svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>)",
            x + o[0] * r, y + o[1] * r, r * 0.7f, dark, line);
  // A second loop, because the three circles overlap: drawn together with the bodies, the
  // highlights of earlier circles could be covered by later ones.
  for (auto& o : off)
    svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>)", x + o[0] * r - r * 0.18f,
            y + o[1] * r - r * 0.18f, r * 0.3f, light);
}

void Pine(Svg& svg, float x, float y, float r) {
  Shadow(svg, x + r * 0.3f, y + r * 0.3f, r * 0.95f, r * 0.85f);
  // Seen from above: a star of branches, snow on the lit side.
  std::string star, snow;
  char buf[48];
  for (int k = 0; k < 16; ++k) {
    // Sixteen corners a sixteenth of a turn apart, alternating between r and 0.55 r, make a star
    // of eight points. The snow is the same star at 0.55 of the size, shifted up and left.
    const float a = float(k) * 0.3926991f, rr = k % 2 ? r * 0.55f : r;
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x + rr * std::cos(a), y + rr * std::sin(a));
    star += buf;
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x - r * 0.15f + rr * 0.55f * std::cos(a),
                  y - r * 0.15f + rr * 0.55f * std::sin(a));
    snow += buf;
  }
  svg.Add(
      R"(<polygon points="%s" fill="#2f5a3c" stroke="#1b2f22" stroke-width="3" stroke-linejoin="round"/>)",
      star.c_str());
  svg.Add(R"(<polygon points="%s" fill="#f4f8fb" opacity="0.85"/>)", snow.c_str());
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#4f3a26"/>)", x, y, r * 0.12f);
}

void Cactus(Svg& svg, float x, float y, float r) {
  Shadow(svg, x + r * 0.3f, y + r * 0.35f, r * 0.9f, r * 0.5f);
  svg.Add(
      R"(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#4f8a4a" stroke="#213a20" stroke-width="3"/>)",
      x - r * 0.22f, y - r, r * 0.44f, r * 2, r * 0.22f);
  // Each arm is stroked twice along the same path, first dark and 6 pixels wider, then green,
  // which leaves a 3 pixel outline on both sides. The paths start inside the trunk so that no gap
  // shows at the joint.
  svg.Add(
      R"(<path d="M%.1f %.1fh%.1fv%.1f" fill="none" stroke="#213a20" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>)",
      x - r * 0.2f, y, -r * 0.5f, -r * 0.5f, r * 0.36f + 6);
  svg.Add(
      R"(<path d="M%.1f %.1fh%.1fv%.1f" fill="none" stroke="#4f8a4a" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>)",
      x - r * 0.2f, y, -r * 0.5f, -r * 0.5f, r * 0.36f);
  svg.Add(
      R"(<path d="M%.1f %.1fh%.1fv%.1f" fill="none" stroke="#213a20" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>)",
      x + r * 0.2f, y + r * 0.3f, r * 0.45f, -r * 0.45f, r * 0.36f + 6);
  svg.Add(
      R"(<path d="M%.1f %.1fh%.1fv%.1f" fill="none" stroke="#4f8a4a" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>)",
      x + r * 0.2f, y + r * 0.3f, r * 0.45f, -r * 0.45f, r * 0.36f);
  svg.Add(R"(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#76ad62"/>)",
          x - r * 0.14f, y - r * 0.9f, r * 0.12f, r * 1.6f, r * 0.06f);
}

void DryBush(Svg& svg, float x, float y, float r) {
  std::string d;
  char buf[64];
  for (int k = 0; k < 9; ++k) {
    // 0.698 radians is about 40 degrees, so nine twigs fill the circle. They share one path
    // string, which is then stroked wide and dark and again narrow and light.
    const float a = float(k) * 0.698f;
    std::snprintf(buf, sizeof buf, "M%.1f %.1fL%.1f %.1f", x, y, x + r * std::cos(a),
                  y + r * std::sin(a));
    d += buf;
  }
  svg.Add(R"(<path d="%s" stroke="#5a4224" stroke-width="6" stroke-linecap="round"/>)", d.c_str());
  svg.Add(R"(<path d="%s" stroke="#9c7b45" stroke-width="3" stroke-linecap="round"/>)", d.c_str());
}

void Pool(Svg& svg, float x, float y, float r, const char* rim, const char* water,
          const char* shine) {
  std::string a, b;
  char buf[48];
  // Uneven factors for the eight corners, 45 degrees apart. Rim and water use the same factor at a
  // corner, so the shore follows the water's shape: at corner 0 with r at 50 the rim lies 70
  // pixels out and the water 60.
  const float wob[8] = {1, 0.8f, 1.1f, 0.9f, 1.05f, 0.85f, 1.15f, 0.95f};
  for (int k = 0; k < 8; ++k) {
    const float ang = float(k) * 0.785398f;
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x + r * 1.4f * wob[k] * std::cos(ang),
                  y + r * wob[k] * std::sin(ang));
    a += buf;
    std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x + r * 1.2f * wob[k] * std::cos(ang),
                  y + r * 0.82f * wob[k] * std::sin(ang));
    b += buf;
  }
  // The stroke has the colour of the fill, so its round joins soften the polygon's corners without
  // showing as an outline.
  svg.Add(
      R"(<polygon points="%s" fill="%s" stroke-linejoin="round" stroke="%s" stroke-width="10"/>)",
      a.c_str(), rim, rim);
  svg.Add(
      R"(<polygon points="%s" fill="%s" stroke-linejoin="round" stroke="%s" stroke-width="6"/>)",
      b.c_str(), water, water);
  svg.Add(
      R"(<path d="M%.1f %.1fq%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.7"/>)",
      x - r * 0.7f, y - r * 0.3f, r * 0.4f, -r * 0.25f, r * 0.8f, shine);
}

void Reeds(Svg& svg, float x, float y, float r) {
  for (int k = 0; k < 5; ++k) {
    // Runs from -0.6 r to 0.6 r, and the stems lean outwards by 0.4 dx. A stem therefore ends at x
    // + 1.4 dx, y - 0.5 r, exactly where its head is centred; changing the lean means changing the
    // head's position too.
    const float dx = (float(k) - 2) * r * 0.3f;
    svg.Add(
        R"(<path d="M%.1f %.1fl%.1f %.1f" stroke="#2f3d1c" stroke-width="5" stroke-linecap="round"/>)",
        x + dx, y + r * 0.5f, dx * 0.4f, -r);
    svg.Add(
        R"(<ellipse cx="%.1f" cy="%.1f" rx="4" ry="9" fill="#6b4a2a" stroke="#2f2414" stroke-width="2"/>)",
        x + dx * 1.4f, y - r * 0.5f);
  }
}

void DeadTree(Svg& svg, float x, float y, float r) {
  Shadow(svg, x + r * 0.2f, y + r * 0.2f, r * 0.8f, r * 0.6f);
  std::string d;
  char buf[96];
  for (int k = 0; k < 5; ++k) {
    // Five branches 72 degrees apart, the whole turned by 0.4 radians. Each runs 0.7 r outwards,
    // then bends by 0.6 radians for another 0.3 r; the lowercase l makes that last piece relative
    // to the bend.
    const float a = float(k) * 1.2566f + 0.4f;
    std::snprintf(buf, sizeof buf, "M%.1f %.1fL%.1f %.1fl%.1f %.1f", x, y,
                  x + r * 0.7f * std::cos(a), y + r * 0.7f * std::sin(a),
                  r * 0.3f * std::cos(a + 0.6f), r * 0.3f * std::sin(a + 0.6f));
    d += buf;
  }
  svg.Add(
      R"(<path d="%s" fill="none" stroke="#2a2117" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>)",
      d.c_str());
  svg.Add(
      R"(<path d="%s" fill="none" stroke="#6e5a44" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>)",
      d.c_str());
}

// Unlike most pieces this one makes random draws while it is drawn, five for each block of rubble.
// The 7 pixel insets are half the wall's stroke width, so the walls end flush with the edge of the
// floor.
void Ruin(Svg& svg, float x, float y, float r) {
  const float w = r * 2.2f, h = r * 1.6f;
  Shadow(svg, x + 10, y + 12, w * 0.55f, h * 0.55f);
  svg.Add(
      R"(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#a8a192" stroke="#2e2b25" stroke-width="3"/>)",
      x - w / 2, y - h / 2, w, h);
  // Walls still standing on two sides, broken on the others.
  svg.Add(
      R"(<path d="M%.1f %.1fV%.1fH%.1f" fill="none" stroke="#5b564c" stroke-width="14" stroke-linejoin="miter"/>)",
      x - w / 2 + 7, y + h * 0.2f, y - h / 2 + 7, x + w * 0.25f);
  svg.Add(R"(<path d="M%.1f %.1fV%.1f" fill="none" stroke="#5b564c" stroke-width="14"/>)",
          x + w / 2 - 7, y - h * 0.1f, y + h / 2 - 7);
  for (int k = 0; k < 4; ++k) {
    const int angle = Rand(0, 90);
    const float height = Rand(8.f, 16.f), width = Rand(10.f, 22.f);
    const float top = y + Rand(-h * 0.3f, h * 0.25f), left = x + Rand(-w * 0.35f, w * 0.25f);
    // The blocks turn about the ruin's centre, not their own, so the angle also moves them around
    // it. The raw string needs the ~ delimiter because the text holds a bracket followed by a
    // quote, which would end a plain one.
    svg.Add(
        R"~(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#7c7568" stroke="#2e2b25" stroke-width="2" transform="rotate(%d %.1f %.1f)"/>)~",
        left, top, width, height, angle, x, y);
  }
}

void Crater(Svg& svg, float x, float y, float r) {
  svg.Add(
      R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#5a5447" stroke="#3a362e" stroke-width="3"/>)",
      x, y, r);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#3f3b33"/>)", x + r * 0.12f, y + r * 0.12f,
          r * 0.65f);
}

void Wreck(Svg& svg, float x, float y, float r) {
  const int angle = Rand(0, 180);
  // The group turns everything added until its closing tag, the shadow and its offset included.
  // Without that tag the rest of the picture would turn as well and the document would not be well
  // formed.
  svg.Add(R"~(<g transform="rotate(%d %.1f %.1f)">)~", angle, x, y);
  Shadow(svg, x + 8, y + 8, r * 1.1f, r * 0.55f);
  svg.Add(
      R"(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="8" fill="#5e3a2c" stroke="#231612" stroke-width="3"/>)",
      x - r, y - r * 0.45f, r * 2, r * 0.9f);
  svg.Add(R"(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="5" fill="#2f2520"/>)",
          x - r * 0.35f, y - r * 0.32f, r * 0.8f, r * 0.64f);
  svg.Add("</g>");
}

void Flowers(Svg& svg, float x, float y, float r) {
  const char* colors[3] = {"#f2e35b", "#f4f4f0", "#d96a8a"};
  for (int k = 0; k < 5; ++k) {
    // Draws the colour, then y, then x for each flower. The flowers scatter over a square of half
    // side r rather than a circle.
    const char* color = colors[Rand(0, 3)];
    const float cy = y + Rand(-r, r), cx = x + Rand(-r, r);
    svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="5" fill="%s" stroke="#3b4a22" stroke-width="1.5"/>)",
            cx, cy, color);
  }
}

// One piece of the theme's scenery, its kind chosen by the theme's mix.
void DrawDecor(Svg& svg, Theme t, const Decor& d) {
  // The step from world units to pixels for all scenery: a piece at (2, 1) with radius 0.5 is
  // drawn at (1460, 620) with radius 50. The order of the kinds below has to match the columns of
  // kRadius in NewDecor.
  const float x = Svg::X(d.at.x), y = Svg::Y(d.at.y), r = d.r * kScale;
  switch (t) {
    case Theme::grassland:
      if (d.kind == 0)
        RoundTree(svg, x, y, r, "#336127", "#4f8a38", "#6fae4f", "#1f3317");
      else if (d.kind == 1)
        Bush(svg, x, y, r, "#4f8a38", "#6fae4f", "#1f3317");
      else if (d.kind == 2)
        Rock(svg, x, y, r, "#8d887c", "#b4b0a6", "#4a4741");
      else
        Flowers(svg, x, y, r);
      break;
    case Theme::desert:
      if (d.kind == 0)
        Cactus(svg, x, y, r);
      else if (d.kind == 1)
        DryBush(svg, x, y, r);
      else if (d.kind == 2)
        Rock(svg, x, y, r, "#b07a4a", "#d19a66", "#5a3b22");
      else
        Rock(svg, x, y, r * 0.6f, "#c9a76f", "#e0c28c", "#6e5232");
      break;
    case Theme::snow:
      if (d.kind == 0)
        Pine(svg, x, y, r);
      else if (d.kind == 1)
        Pool(svg, x, y, r, "#b9cfdd", "#a7c6da", "#ffffff");
      else if (d.kind == 2)
        Rock(svg, x, y, r, "#7d8790", "#f4f8fb", "#3c4a55");
      else
        Pine(svg, x, y, r * 0.7f);
      break;
    case Theme::swamp:
      if (d.kind == 0)
        DeadTree(svg, x, y, r);
      else if (d.kind == 1)
        Pool(svg, x, y, r, "#3a4a2a", "#35584f", "#7fa59a");
      else if (d.kind == 2)
        Reeds(svg, x, y, r);
      else
        RoundTree(svg, x, y, r, "#2e4220", "#41592c", "#57703a", "#151d0c");
      break;
    case Theme::ruins:
      if (d.kind == 0)
        Ruin(svg, x, y, r);
      else if (d.kind == 1)
        Crater(svg, x, y, r);
      else if (d.kind == 2)
        Wreck(svg, x, y, r);
      else
        Rock(svg, x, y, r * 0.7f, "#8a8478", "#aaa496", "#3a362e");
      break;
  }
}

// Kind, size range and how much room it needs, by theme.
Decor NewDecor(Theme t, Point at) {
  const int roll = Rand(0, 100);
  // Splits the roll into shares of 40, 22, 22 and 16 percent: 39 gives kind 0, 61 gives 1, 62
  // gives 2 and 84 gives 3.
  const int kind = roll < 40 ? 0 : roll < 62 ? 1 : roll < 84 ? 2 : 3;
  // Radius ranges of the four kinds, by theme.
  static constexpr float kRadius[5][4][2] = {
      {{0.32f, 0.55f}, {0.2f, 0.3f}, {0.15f, 0.3f}, {0.2f, 0.3f}},
      {{0.25f, 0.38f}, {0.18f, 0.28f}, {0.2f, 0.4f}, {0.15f, 0.25f}},
      {{0.35f, 0.55f}, {0.4f, 0.7f}, {0.18f, 0.32f}, {0.3f, 0.45f}},
      {{0.3f, 0.45f}, {0.45f, 0.8f}, {0.25f, 0.35f}, {0.3f, 0.45f}},
      {{0.45f, 0.7f}, {0.25f, 0.45f}, {0.3f, 0.4f}, {0.15f, 0.3f}}};
  // The theme's numeric value picks the row, so the enumerators must run from 0 to 4 in the order
  // of the rows. A new theme needs a row of its own.
  const float* range = kRadius[int(t)][kind];
  const float r = Rand(range[0], range[1]);
  // Pools lie wide, ruins are long: both take more room.
  const bool wide = (t == Theme::snow || t == Theme::swamp) && kind == 1;
  // The factor enlarges the drawing too, not just the space around it: a snow pool drawn at 0.5
  // becomes 0.7, and a ruin 0.6.
  return {kind, at, wide ? r * 1.4f : (t == Theme::ruins && kind == 0 ? r * 1.2f : r)};
}

void Ground(Svg& svg, Theme t, const Palette& p) {
  svg.Add(R"(<rect width="%.0f" height="%.0f" fill="%s"/>)", MapLayout::kPictureWidth * kScale,
          MapLayout::kPictureHeight * kScale, p.ground);
  for (int i = 0; i < 26; ++i) {
    // Declarators are initialised from left to right, so the height is drawn before the width, and
    // below y before x. Swapping them would give a different picture from the same seed.
    const float ry = Rand(60.f, 170.f), rx = Rand(90.f, 280.f);
    const float cy = Svg::Y(Rand(-kHalfH, kHalfH)), cx = Svg::X(Rand(-kHalfW, kHalfW));
    svg.Add(R"(<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.45"/>)", cx,
            cy, rx, ry, i % 2 ? p.patchDark : p.patchLight);
  }
  // Small strokes that give the ground its texture. They may fall anywhere, as the roads, scenery
  // and base are painted over them.
  for (int i = 0; i < 160; ++i) {
    const float x = Svg::X(Rand(-kHalfW, kHalfW)), y = Svg::Y(Rand(-kHalfH, kHalfH));
    switch (t) {
      case Theme::grassland:
      case Theme::swamp:
        svg.Add(
            R"(<path d="M%.1f %.1fl5 -12M%.1f %.1fl-4 -10" stroke="%s" stroke-width="3" stroke-linecap="round"/>)",
            x, y, x + 6, y, p.mark);
        break;
      case Theme::desert:
        svg.Add(
            R"(<path d="M%.1f %.1fq18 -10 36 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.7"/>)",
            x, y, p.mark);
        break;
      case Theme::snow:
        svg.Add(
            R"(<path d="M%.1f %.1fq14 -8 28 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.8"/>)",
            x, y, p.mark);
        break;
      case Theme::ruins:
        svg.Add(
            R"(<path d="M%.1f %.1fl14 6l8 -9l12 4" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>)",
            x, y, p.mark);
        break;
    }
  }
}

void Roads(Svg& svg, const MapLayout& map, const Surface& s) {
  std::vector<std::string> lines;
  // Air lanes are left out here; Paint adds them last, above the scenery.
  for (const auto& r : map.roads)
    if (r.kind == KIND::infantry) lines.push_back(Svg::Points(DrawnPoints(r)));
  const float w = MapLayout::kRoadWidth * kScale;
  // All edges go down before any band, and all bands before any centre line. Finishing one road at
  // a time would draw the edge of a later road across an earlier one where they meet. The band is
  // 96 pixels wide and the edge 116, so 10 pixels show on either side.
  for (const auto& l : lines)
    svg.Add(
        R"(<polyline points="%s" fill="none" stroke="%s" stroke-width="%.0f" stroke-linejoin="round" stroke-linecap="round"/>)",
        l.c_str(), s.edge, w + 20);
  for (const auto& l : lines)
    svg.Add(
        R"(<polyline points="%s" fill="none" stroke="%s" stroke-width="%.0f" stroke-linejoin="round" stroke-linecap="round"/>)",
        l.c_str(), s.band, w);
  for (const auto& l : lines) {
    if (s.dashed) {
      svg.Add(
          R"(<polyline points="%s" fill="none" stroke="%s" stroke-width="5" stroke-dasharray="28 22" stroke-linejoin="round"/>)",
          l.c_str(), s.line);
    } else {
      // Wheel ruts either side of the middle.
      svg.Add(
          R"(<polyline points="%s" fill="none" stroke="%s" stroke-width="46" stroke-linejoin="round" stroke-linecap="round" opacity="0.55"/>)",
          l.c_str(), s.line);
      // Covers the middle 26 of the 46 pixels just painted, which leaves two ruts 10 pixels wide.
      svg.Add(
          R"(<polyline points="%s" fill="none" stroke="%s" stroke-width="26" stroke-linejoin="round" stroke-linecap="round"/>)",
          l.c_str(), s.band);
    }
  }
}

// Drawn in fixed pixel sizes around the base point, reaching about 0.92 units; Paint keeps scenery
// 1.6 units plus its radius away.
void Base(Svg& svg, Point base) {
  const float bx = Svg::X(base.x), by = Svg::Y(base.y);
  svg.Add(
      R"(<circle cx="%.1f" cy="%.1f" r="92" fill="#7d6040" stroke="#54402a" stroke-width="3"/>)",
      bx, by);
  // The dashes, 26 pixels long with gaps of 6, turn a thick ring into separate blocks. The stroke
  // covers radii 69 to 91, just inside the disc of 92.
  svg.Add(
      R"(<circle cx="%.1f" cy="%.1f" r="80" fill="none" stroke="#b9a46e" stroke-width="22" stroke-dasharray="26 6"/>)",
      bx, by);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="80" fill="none" stroke="#54402a" stroke-width="2"/>)",
          bx, by);
  svg.Add(
      R"(<rect x="%.1f" y="%.1f" width="76" height="60" rx="8" fill="#8d887c" stroke="#3a3630" stroke-width="3"/>)",
      bx - 38, by - 30);
  svg.Add(R"(<rect x="%.1f" y="%.1f" width="52" height="12" rx="3" fill="#3a3630"/>)", bx - 26,
          by - 8);
  svg.Add(
      R"(<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#3a3630" stroke-width="5" stroke-linecap="round"/>)",
      bx + 24, by - 20, bx + 24, by - 78);
  svg.Add(
      R"(<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="#c0392b" stroke="#5e1b14" stroke-width="3" stroke-linejoin="round"/>)",
      bx + 26, by - 78, bx + 66, by - 66, bx + 26, by - 54);
}

}  // namespace

// Returns a readable name, not the enumerator's spelling: ruins gives "city ruins". The strings
// are literals, so the caller has nothing to free.
const char* MapPainter::ThemeName(Theme theme) {
  switch (theme) {
    case Theme::grassland:
      return "grassland";
    case Theme::desert:
      return "desert";
    case Theme::snow:
      return "snow";
    case Theme::swamp:
      return "swamp";
    case Theme::ruins:
      return "city ruins";
  }
  return "";
}

std::string MapPainter::Paint(const MapLayout& map, Theme theme, bool variant) {
  Svg svg;
  // The viewBox has the same size as the picture, so one SVG unit is one pixel.
  svg.Add(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="%.0f" height="%.0f" viewBox="0 0 %.0f %.0f">)",
      MapLayout::kPictureWidth * kScale, MapLayout::kPictureHeight * kScale,
      MapLayout::kPictureWidth * kScale, MapLayout::kPictureHeight * kScale);
  const Palette palette = PaletteOf(theme);
  // Ground makes its draws before any scenery is placed, so a change in their number there moves
  // all the scenery as well.
  Ground(svg, theme, palette);
  Roads(svg, map, SurfaceOf(theme, variant));

  // Scenery keeps clear of the roads, the sites, the wave buttons and the base; the
  // margins only wide or tall screens show get their share too.
  std::vector<MapLayout::Path> drawn = map.roads;
  // The lengthened roads are used for the distance tests too, so scenery also keeps off the
  // stretch between the battlefield and the picture's edge.
  for (auto& r : drawn) r.points = DrawnPoints(r);
  std::vector<Decor> decor;
  // Aims for 70 to 85 pieces. The limit on tries ends the loop on a crowded map, which then simply
  // gets fewer.
  const int wanted = 70 + Rand(0, 16);
  for (int tries = 0; tries < 6000 && int(decor.size()) < wanted; ++tries) {
    // Braces fix the order of evaluation, x before y, which the brackets of a function call would
    // not. The 0.2 keeps only the centre off the edge; the piece itself may hang over it.
    const Point at{Rand(-kHalfW + 0.2f, kHalfW - 0.2f), Rand(-kHalfH + 0.2f, kHalfH - 0.2f)};
    // Size and kind are drawn before the tests, so a rejected try uses up four draws just as an
    // accepted one does.
    const Decor d = NewDecor(theme, at);
    bool clear = Point::Distance(at, map.base) > 1.6f + d.r;
    for (const auto& r : drawn) {
      // The road with its edge reaches 0.58 units from the centre line, so 0.62 leaves a small
      // gap: a rock of radius 0.3 must lie at least 0.92 away. Air lanes are exempt, and scenery
      // may lie beneath them.
      if (r.kind == KIND::infantry && MapLayout::DistanceToPath(r, at) < 0.62f + d.r) clear = false;
      // Index 1 is the road's own first point, as DrawnPoints put another before it. This test
      // holds for air lanes too.
      if (Point::Distance(r.points[1], at) < 0.7f + d.r) clear = false;
    }
    for (Point s : map.sites)
      if (Point::Distance(s, at) < 0.85f + d.r) clear = false;
    // Compares with the pieces accepted so far, so earlier ones have precedence and a gap of 0.1
    // remains between the radii.
    for (const Decor& o : decor)
      if (Point::Distance(o.at, at) < o.r + d.r + 0.1f) clear = false;
    if (clear) decor.push_back(d);
  }
  // Lower objects last, so they overlap what lies behind them.
  std::stable_sort(decor.begin(), decor.end(),
                   [](const Decor& a, const Decor& b) { return a.at.y > b.at.y; });
  // Ruins, wrecks and flowers make their draws here, in sorted order, after all positions are
  // settled. Changing their draws alters the look of later pieces but not where they stand. The
  // stable sort keeps pieces of equal height in the order they were placed.
  for (const Decor& d : decor) DrawDecor(svg, theme, d);

  // Comes after the roads and scenery so that it covers the road where it reaches the base.
  Base(svg, map.base);
  for (const auto& r : drawn)
    if (r.kind == KIND::air_force)
      svg.Add(
          R"(<polyline points="%s" fill="none" stroke="#f4f8ff" stroke-width="8" stroke-dasharray="34 26" stroke-linecap="round" stroke-linejoin="round" opacity="0.45"/>)",
          Svg::Points(r.points).c_str());
  svg.Add("</svg>");
  return svg.text;
}
