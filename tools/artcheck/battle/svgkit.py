"""Small SVG writing kit for the battlefield sprites.

Only emits what the game's rasteriser draws: plain shapes, groups with transforms, hex
paints, opacity and the odd two-stop gradient. Every part is lit from the top left: a
shade silhouette, the base colour inset towards the top left, then the dark outline.
"""
import math
from pathlib import Path

OUTLINE = "#1e2429"

# Steel of the towers: light, base, shade, dark.
STEEL = ("#b7c1cb", "#8d99a6", "#5d6874", "#3b434c")
# Enemy olive and dark red: light, base, shade.
OLIVE = ("#9aa75c", "#6f7d3a", "#4b5727")
DARKRED = ("#b8483c", "#8a2a22", "#5c1914")
# Air units are lighter so they read apart from ground units.
AIRGREY = ("#dfe3d2", "#b9c0a4", "#858d70")


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def el(tag, **attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(value)}"')
    return f"<{tag} {' '.join(parts)}/>"


def pts(points):
    return " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)


class Svg:
    def __init__(self, w, h=None):
        self.w, self.h = w, (h if h is not None else w)
        self.items = []
        self.defs = []

    def add(self, *items):
        self.items += flat(list(items))
        return self

    def gradient(self, gid, stops, x1=0, y1=0, x2=1, y2=0):
        """A linear gradient; stops are (offset, colour, opacity)."""
        body = "".join(el("stop", offset=o, stop_color=c, stop_opacity=a) for o, c, a in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
                         f"{body}</linearGradient>")
        return f"url(#{gid})"

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = [f"<defs>{''.join(self.defs)}</defs>"] if self.defs else []
        return "\n".join([head, *defs, *self.items, "</svg>"]) + "\n"

    def write(self, path):
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        Path(path).write_text(self.text())


def flat(items):
    if isinstance(items, (list, tuple)):
        return [x for item in items for x in flat(item)]
    return [items]


def group(items, transform=None, opacity=None):
    body = "".join(flat(items))
    attrs = " ".join(a for a in (f'transform="{transform}"' if transform else "",
                                 f'opacity="{fmt(opacity)}"' if opacity is not None else "") if a)
    return f"<g {attrs}>{body}</g>" if attrs else f"<g>{body}</g>"


def outline_attrs(sw, stroke=None):
    """Stroke attributes: the dark outline, or another stroke colour when given."""
    if not sw and not stroke:
        return {}
    return dict(stroke=stroke or OUTLINE, stroke_width=sw or 2, stroke_linejoin="round")


# --- plain shapes -------------------------------------------------------------------------

def circle(cx, cy, r, fill, sw=None, opacity=None, stroke=None):
    extra = outline_attrs(sw, stroke)
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, opacity=opacity, **extra)


def ellipse(cx, cy, rx, ry, fill, sw=None, opacity=None, stroke=None):
    extra = outline_attrs(sw, stroke)
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, opacity=opacity, **extra)


def rect(x, y, w, h, fill, rx=None, sw=None, opacity=None, stroke=None):
    extra = outline_attrs(sw, stroke)
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, opacity=opacity, **extra)


def poly(points, fill, sw=None, opacity=None, stroke=None):
    extra = outline_attrs(sw, stroke)
    return el("polygon", points=pts(points), fill=fill, opacity=opacity, **extra)


def path(d, fill="none", sw=None, opacity=None, stroke=None, cap=None):
    extra = outline_attrs(sw, stroke)
    return el("path", d=d, fill=fill, opacity=opacity, stroke_linecap=cap, **extra)


def line(x1, y1, x2, y2, stroke, sw, opacity=None, cap="round"):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw,
              stroke_linecap=cap, opacity=opacity)


def polyline(points, stroke, sw, opacity=None):
    return el("polyline", points=pts(points), fill="none", stroke=stroke, stroke_width=sw,
              stroke_linecap="round", stroke_linejoin="round", opacity=opacity)


# --- lit parts ----------------------------------------------------------------------------

def lit_circle(cx, cy, r, tones, sw, shine=True):
    light, base, shade = tones[:3]
    out = [circle(cx, cy, r, shade), circle(cx - r * 0.1, cy - r * 0.1, r * 0.86, base)]
    if shine:
        out.append(circle(cx - r * 0.38, cy - r * 0.38, r * 0.28, light))
    out.append(circle(cx, cy, r, "none", sw))
    return out


def lit_ellipse(cx, cy, rx, ry, tones, sw, shine=True):
    light, base, shade = tones[:3]
    out = [ellipse(cx, cy, rx, ry, shade),
           ellipse(cx - rx * 0.08, cy - ry * 0.1, rx * 0.88, ry * 0.86, base)]
    if shine:
        out.append(ellipse(cx - rx * 0.4, cy - ry * 0.42, rx * 0.3, ry * 0.24, light))
    out.append(ellipse(cx, cy, rx, ry, "none", sw))
    return out


def lit_rect(x, y, w, h, tones, sw, rx=None, shine=True):
    light, base, shade = tones[:3]
    d = min(w, h) * 0.2
    out = [rect(x, y, w, h, shade, rx), rect(x, y, w - d * 0.6, h - d, base, rx)]
    if shine and w > 3 * d:
        out.append(rect(x + d * 0.6, y + d * 0.45, w - d * 2.4, d * 0.6, light, d * 0.3))
    out.append(rect(x, y, w, h, "none", rx, sw))
    return out


def centroid(points):
    n = len(points)
    return sum(p[0] for p in points) / n, sum(p[1] for p in points) / n


def scaled(points, s, shift=(0.0, 0.0), about=None):
    cx, cy = about or centroid(points)
    return [(cx + (x - cx) * s + shift[0], cy + (y - cy) * s + shift[1]) for x, y in points]


def lit_poly(points, tones, sw, shine=True):
    light, base, shade = tones[:3]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    size = min(max(xs) - min(xs), max(ys) - min(ys))
    m = size * 0.07
    out = [poly(points, shade), poly(scaled(points, 0.88, (-m, -m)), base)]
    if shine:
        out.append(poly(scaled(points, 0.34, (-size * 0.2, -size * 0.2)), light))
    out.append(poly(points, "none", sw))
    return out


# --- geometry helpers ---------------------------------------------------------------------

def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def regular(cx, cy, r, n, start=0.0):
    return [polar(cx, cy, r, start + 360.0 * i / n) for i in range(n)]


def star(cx, cy, r_out, r_in, n, start=-90.0):
    out = []
    for i in range(2 * n):
        out.append(polar(cx, cy, r_out if i % 2 == 0 else r_in, start + 180.0 * i / n))
    return out


def arc(cx, cy, r, a0, a1):
    """An open arc path from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{fmt(x0)},{fmt(y0)} A{fmt(r)},{fmt(r)} 0 {large} 1 {fmt(x1)},{fmt(y1)}"


def soft_blob(cx, cy, rx, ry, colour, opacity, steps=4):
    """A soft-edged patch: nested ellipses whose opacities add up towards the centre."""
    each = 1 - (1 - opacity) ** (1 / steps)
    return [ellipse(cx, cy, rx * (1 - 0.16 * i), ry * (1 - 0.16 * i), colour, opacity=round(each, 3))
            for i in range(steps)]


# --- colours ------------------------------------------------------------------------------

def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def tones_of(colour):
    """Light, base and shade of one accent colour."""
    return mix(colour, "#ffffff", 0.35), colour, mix(colour, "#000000", 0.35)


def rotation(deg, cx, cy):
    """A rotation about (cx, cy) written as a matrix, the form every rasteriser reads."""
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (f"matrix({c:.4f} {s:.4f} {-s:.4f} {c:.4f} "
            f"{cx - c * cx + s * cy:.2f} {cy - s * cx - c * cy:.2f})")
