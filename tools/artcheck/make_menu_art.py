#!/usr/bin/env python3
"""Writes the between-battle backgrounds from the battle's own terrain, tower and enemy art.

Usage: make_menu_art.py [CONTENT_DIR]   (default: content/ next to this repository)
Writes art/menu/map_tile_1..3.svg (the level map, 1920 x 1080 tiles that join side by side)
and art/menu/menu_phone.svg (2400 x 1080) and menu_tablet.svg (2048 x 1536), the main
menu's battlefield. The output depends only on the seeds below.
"""
import math
import random
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "content"
ART = ROOT / "art"
OUT = ART / "menu"
GRASS = "#6f9e48"
LIGHT, DARK = "#80ad58", "#5b8a3c"
OUTLINE = "#1e2429"


def body(rel):
    """The drawing of a 128 px art file, without its svg wrapper."""
    text = (ART / rel).read_text()
    text = re.sub(r"<svg[^>]*>", "", text, count=1)
    return text.replace("</svg>", "").strip()


def place(rel, x, y, size, angle=0.0, native=128):
    s = size / native
    rot = f" rotate({angle:.0f} 64 64)" if angle else ""
    return f'<g transform="translate({x - size / 2:.0f} {y - size / 2:.0f}) scale({s:.3f}){rot}">{body(rel)}</g>'


def patches(rng, w, h, n, margin=0):
    out = []
    for _ in range(n):
        out.append(f'<ellipse cx="{rng.uniform(margin, w - margin):.0f}" cy="{rng.uniform(0, h):.0f}" '
                   f'rx="{rng.uniform(90, 220):.0f}" ry="{rng.uniform(60, 150):.0f}" '
                   f'fill="{rng.choice([LIGHT, DARK])}" opacity="0.45"/>')
    return out


def scatter(rng, w, h, items, keep_out, margin):
    """Terrain pieces spread over the picture, clear of each other and of keep_out."""
    spots, out = [], []
    for rel, size, count in items:
        for _ in range(count):
            for _try in range(60):
                x, y = rng.uniform(margin, w - margin), rng.uniform(size / 2, h - size / 2)
                if any(math.hypot(x - a, y - b) < (size + s) * 0.55 for a, b, s in spots):
                    continue
                if any(keep(x, y, size) for keep in keep_out):
                    continue
                spots.append((x, y, size))
                out.append(place(rel, x, y, size, rng.choice([0, 90, 180, 270])))
                break
    return out


def svg(w, h, parts):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(parts) + "\n</svg>\n")


def map_tile(index):
    rng = random.Random(100 + index)
    w, h = 1920, 1080
    parts = [f'<rect width="{w}" height="{h}" fill="{GRASS}"/>']
    parts += patches(rng, w, h, 9, margin=240)
    # The band where the level trail runs stays open: only low grass and rocks there.
    band = lambda x, y, s: abs(y - h / 2) < 330 + s / 2
    parts += scatter(rng, w, h, [("battle/terrain/rock_1.svg", 56, 3), ("battle/terrain/rock_3.svg", 48, 3),
                                 ("battle/terrain/crater.svg", 90, 1)], [], 120)
    parts += scatter(rng, w, h, [("battle/terrain/tree_1.svg", 150, 4), ("battle/terrain/tree_2.svg", 130, 4),
                                 ("battle/terrain/tree_3.svg", 110, 3), ("battle/terrain/bush_1.svg", 80, 4),
                                 ("battle/terrain/bush_2.svg", 80, 3)], [band], 110)
    if index == 2:  # a pond
        parts.append(f'<ellipse cx="960" cy="150" rx="190" ry="80" fill="#3f7fa8" stroke="{OUTLINE}" stroke-width="4"/>')
        parts.append('<ellipse cx="920" cy="130" rx="80" ry="24" fill="#6aa7cc"/>')
    return svg(w, h, parts)


def road(points, width):
    d = "M " + " L ".join(f"{x:.0f} {y:.0f}" for x, y in points)
    out = [f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{width + 10}" stroke-linejoin="round" stroke-linecap="round"/>',
           f'<path d="{d}" fill="none" stroke="#55595e" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"/>']
    # Dashes down the middle.
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        length = math.hypot(bx - ax, by - ay)
        for k in range(int(length // 110)):
            t0, t1 = (k * 110 + 35) / length, (k * 110 + 75) / length
            out.append(f'<line x1="{ax + (bx - ax) * t0:.0f}" y1="{ay + (by - ay) * t0:.0f}" '
                       f'x2="{ax + (bx - ax) * t1:.0f}" y2="{ay + (by - ay) * t1:.0f}" stroke="#efe6c8" stroke-width="7"/>')
    return out


def menu(w, h, seed):
    rng = random.Random(seed)
    cx, cy = w / 2, h / 2
    parts = [f'<rect width="{w}" height="{h}" fill="{GRASS}"/>']
    parts += patches(rng, w, h, 10)
    # A road sweeping in from the left edge, bending round the redoubt and out at the right.
    pts = [(-60, h * 0.78), (w * 0.22, h * 0.78), (w * 0.30, h * 0.52), (w * 0.36, h * 0.22),
           (w * 0.64, h * 0.22), (w * 0.70, h * 0.52), (w * 0.78, h * 0.80), (w + 60, h * 0.80)]
    parts += road(pts, 110)
    near_road = lambda x, y, s: any(math.hypot(x - px, y - py) < 190 + s / 2 for px, py in pts) or \
        any(abs((bx - ax) * (ay - y) - (ax - x) * (by - ay)) / max(1, math.hypot(bx - ax, by - ay)) < 120 + s / 2
            and min(ax, bx) - 80 < x < max(ax, bx) + 80 and min(ay, by) - 80 < y < max(ay, by) + 80
            for (ax, ay), (bx, by) in zip(pts, pts[1:]))
    centre = lambda x, y, s: math.hypot(x - cx, y - cy) < 330 + s / 2
    parts += scatter(rng, w, h, [("battle/terrain/tree_1.svg", 170, 3), ("battle/terrain/tree_2.svg", 150, 2),
                                 ("battle/terrain/tree_3.svg", 120, 2), ("battle/terrain/rock_3.svg", 60, 3)],
                     [near_road, centre], 60)
    # The redoubt: sandbags round the flag inside the road's loop, towers on guard outside.
    parts.append(place("battle/road/base_flag.svg", cx, h * 0.40, 260))
    for x, y, kind, angle in [(w * 0.13, h * 0.36, "cannon", 200), (w * 0.88, h * 0.34, "rocket_laucher", 330),
                              (w * 0.85, h * 0.60, "cannon", 250)]:
        parts.append(place(f"battle/towers/{kind}_base.svg", x, y, 150))
        parts.append(place(f"battle/towers/{kind}_turret.svg", x, y, 150, angle))
    # Tanks rolling in along the road.
    parts.append(place("battle/enemies/tank_2_body.svg", w * 0.08, h * 0.78, 150))
    parts.append(place("battle/enemies/tank_2_turret.svg", w * 0.08, h * 0.78, 150, 20))
    parts.append(place("battle/enemies/car_2.svg", w * 0.93, h * 0.80, 120, 180))
    return svg(w, h, parts)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for i in (1, 2, 3):
        (OUT / f"map_tile_{i}.svg").write_text(map_tile(i))
    (OUT / "menu_phone.svg").write_text(menu(2400, 1080, 7))
    (OUT / "menu_tablet.svg").write_text(menu(2048, 1536, 8))


if __name__ == "__main__":
    main()
