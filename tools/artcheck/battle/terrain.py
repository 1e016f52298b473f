"""Calm terrain tiles and decals for the level maps."""
import random

from svgkit import (Svg, circle, ellipse, group, line, lit_circle, lit_poly, lit_rect, poly, polar,
                    rect, rotation, soft_blob, star)

GRASS = ("#6f9e48", "#5b8a3c", "#4a7631")
LEAF = (("#6fae4f", "#4f8a38", "#336127"), ("#8aa84a", "#6b8a34", "#4a6424"))
PINE = ("#4f8a50", "#336b3c", "#204a2a")
DIRT = ("#a08058", "#7d6040", "#54402a")
STONE = ("#b4b0a6", "#8d887c", "#625e55")
WOOD = ("#c29463", "#9a7045", "#6b4b2b")
SAND = ("#d8c48e", "#b9a46e", "#8a7748")


def grass(n):
    rng = random.Random(n * 7919)
    s = Svg(256)
    s.add(rect(0, 0, 256, 256, GRASS[1]))
    # Patches and tufts stay clear of the edges, so tiles join without seams.
    for _ in range(3 + n):
        s.add(ellipse(rng.uniform(50, 206), rng.uniform(50, 206), rng.uniform(20, 40),
                      rng.uniform(14, 28), rng.choice((GRASS[0], GRASS[2])), opacity=0.35))
    for _ in range(10 + 2 * n):
        x, y = rng.uniform(16, 240), rng.uniform(16, 240)
        for dx, tilt in ((-4, -4), (0, 0), (4, 4)):
            s.add(line(x + dx, y, x + dx + tilt, y - 9, GRASS[2], 2.5))
        s.add(line(x - 1, y - 1, x - 1, y - 7, GRASS[0], 1.5))
    return s


def tree(n):
    s = Svg(128)
    if n == 3:
        for r, k in ((58, 0), (44, 1), (28, 2)):
            s.add(poly(star(64 - 4 * k, 64 - 4 * k, r, r * 0.55, 9, -90 + 20 * k),
                       PINE[2 - k] if k < 2 else PINE[0], 4 if k == 0 else 3))
        s.add(circle(60, 60, 6, PINE[0], 3))
        return s
    tones = LEAF[n - 1]
    lobes = [(44, 48, 28), (82, 46, 26), (86, 82, 28), (48, 84, 26), (64, 64, 30)] if n == 1 else \
        [(50, 52, 24), (78, 58, 24), (62, 82, 24), (62, 62, 22)]
    for x, y, r in lobes:
        s.add(lit_circle(x, y, r, tones, 4))
    return s


def bush(n):
    s = Svg(64)
    tones = LEAF[n - 1]
    lobes = [(24, 28, 14), (42, 28, 12), (32, 42, 13)] if n == 1 else \
        [(20, 32, 11), (34, 24, 12), (46, 34, 11), (32, 42, 10)]
    for x, y, r in lobes:
        s.add(lit_circle(x, y, r, tones, 3))
    return s


def rock(n):
    s = Svg(64)
    shapes = {1: [(10, 34), (18, 14), (40, 10), (56, 26), (52, 50), (26, 54)],
              2: [(8, 40), (14, 22), (30, 18), (50, 14), (58, 36), (44, 52), (20, 52)],
              3: [(14, 30), (28, 12), (46, 18), (50, 40), (32, 50)]}
    s.add(lit_poly(shapes[n], STONE, 3))
    if n == 2:
        s.add(lit_poly([(40, 44), (50, 40), (56, 50), (46, 58)], STONE, 3, shine=False))
    return s


def crater():
    s = Svg(128)
    # Decals keep a soft earth-brown edge instead of the unit outline, so they stay calm.
    rim = [polar(64, 64, 54 if i % 2 else 48, i * 360 / 18) for i in range(18)]
    s.add(poly(rim, DIRT[0], 2.5, stroke=DIRT[2]),
          soft_blob(66, 66, 40, 38, "#3e2f20", 0.75))
    for a in range(10, 360, 50):
        x, y = polar(64, 64, 58, a)
        s.add(circle(x, y, 3.5, DIRT[1], 2, stroke=DIRT[2]))
    return s


def sandbags():
    s = Svg(128)
    # Two staggered rows bowed along an arc.
    for row, (r, count) in enumerate(((78, 5), (56, 4))):
        for i in range(count):
            a = -90 + (i - (count - 1) / 2) * 22.0
            x, y = polar(64, 116, r, a)
            bag = lit_rect(x - 15, y - 10, 30, 20, SAND, 3, rx=8, shine=row == 0)
            s.add(group(bag, rotation(a + 90, x, y)))
    return s


def fence():
    s = Svg(128)
    s.add(lit_rect(6, 54, 116, 8, WOOD, 3, rx=2, shine=False),
          lit_rect(6, 66, 116, 8, WOOD, 3, rx=2, shine=False))
    for x in (10, 44, 78, 112):
        s.add(lit_rect(x - 7, 57, 14, 14, WOOD, 3, rx=2, shine=False), circle(x, 64, 2.5, WOOD[2]))
    return s


def write_all(root):
    out = root / "terrain"
    for n in (1, 2, 3):
        grass(n).write(out / f"grass_{n}.svg")
        tree(n).write(out / f"tree_{n}.svg")
        rock(n).write(out / f"rock_{n}.svg")
    for n in (1, 2):
        bush(n).write(out / f"bush_{n}.svg")
    crater().write(out / "crater.svg")
    sandbags().write(out / "sandbags.svg")
    fence().write(out / "fence.svg")
