"""Road furniture: wave buttons, the countdown plate, the running arrow and the player's base."""
from svgkit import (DARKRED, OUTLINE, STEEL, Svg, circle, lit_circle, lit_poly, lit_rect, poly,
                    polyline, rect, regular, star, tones_of)

BONE = ("#fbf6e8", "#eee4c8", "#c9bc98")


def button_plate(s):
    s.add(lit_circle(64, 64, 56, DARKRED, 5, shine=False),
          circle(64, 64, 44, "none", 4, stroke=BONE[2]))


def road_button():
    s = Svg(128)
    button_plate(s)
    for dx in (-14, 12):
        chevron = [(44 + dx, 40), (66 + dx, 64), (44 + dx, 88)]
        s.add(polyline(chevron, OUTLINE, 17), polyline(chevron, BONE[1], 10))
    return s


def road_button_skull():
    s = Svg(128)
    button_plate(s)
    s.add(lit_rect(50, 68, 28, 22, BONE, 4, rx=5, shine=False),
          lit_circle(64, 56, 25, BONE, 4, shine=False),
          rect(52, 70, 24, 6, BONE[1]),
          circle(54, 58, 7.5, DARKRED[2]), circle(74, 58, 7.5, DARKRED[2]),
          poly([(64, 66), (60, 73), (68, 73)], DARKRED[2]),
          [rect(x, 80, 3, 10, DARKRED[2]) for x in (57, 63, 69)])
    return s


def countdown_plate():
    s = Svg(128)
    s.add(lit_circle(64, 64, 56, STEEL[:3], 5, shine=False),
          circle(64, 64, 46, "#2b3238", 4), circle(64, 64, 40, "none", 2, stroke=STEEL[2]),
          [circle(x, y, 3, STEEL[3]) for x, y in regular(64, 64, 51, 8, 22.5)])
    return s


def arrow():
    s = Svg(64)
    s.add(poly([(10, 8), (36, 8), (58, 32), (36, 56), (10, 56), (32, 32)], "#ffffff", 4,
               opacity=0.55))
    return s


def base_flag():
    s = Svg(128)
    stone = ("#c9c4b6", "#a39d8c", "#77715f")
    s.add(lit_poly(regular(64, 64, 58, 8, 22.5), stone, 5, shine=False),
          lit_poly(regular(64, 64, 44, 8, 22.5), tones_of("#6f8a4a"), 4, shine=False))
    for x, y in regular(64, 64, 51, 8, 0):
        s.add(lit_rect(x - 7, y - 7, 14, 14, stone, 3, rx=3, shine=False))
    flag = tones_of("#4da3ff")
    s.add(lit_poly([(64, 24), (116, 32), (102, 48), (118, 66), (64, 62)], flag, 4, shine=False),
          poly(star(84, 44, 10, 4, 5), "#f4f4f4"),
          lit_circle(64, 64, 7, STEEL[:3], 4, shine=False))
    return s


DRAWINGS = {"road_button": road_button, "road_button_skull": road_button_skull,
            "countdown_plate": countdown_plate, "arrow": arrow, "base_flag": base_flag}


def write_all(root):
    for name, draw in DRAWINGS.items():
        draw().write(root / "road" / f"{name}.svg")
