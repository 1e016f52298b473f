"""Battle effects and projectiles; directional ones point to +x."""
from svgkit import (STEEL, Svg, arc, circle, ellipse, lit_poly, lit_rect, path, poly, polar,
                    polyline, rect, regular, soft_blob, star, tones_of)

FIRE = ("#fff3b0", "#ffd23f", "#f08a24", "#c8401c")
EMBER = "#7a2a12"
ICE = ("#eafaff", "#a8e6ff", "#6fd3ff", "#2f8fc0")
SMOKE = ("#b3b3ad", "#8a8a84", "#5e5e5a")


def fireball(s, c, r, lobes, fade=1.0):
    """Concentric lobed shapes from the dark rim to the hot core."""
    for i, (colour, k) in enumerate(((FIRE[3], 1.0), (FIRE[2], 0.8), (FIRE[1], 0.58), (FIRE[0], 0.34))):
        shape = star(c - r * 0.06 * i, c - r * 0.06 * i, r * k, r * k * 0.78, lobes, -90 + 17 * i)
        s.add(poly(shape, colour, 3 if i == 0 else None, opacity=fade if fade < 1 else None,
                   stroke=EMBER if i == 0 else None))


def explosion(n):
    s = Svg(128)
    if n == 1:
        fireball(s, 64, 30, 8)
        for a in range(0, 360, 45):
            x, y = polar(64, 64, 44, a + 20)
            s.add(circle(x, y, 3.5, FIRE[1], 2, stroke=EMBER))
    elif n == 2:
        fireball(s, 64, 54, 10)
    else:
        for a in range(0, 360, 40):
            x, y = polar(64, 64, 40, a)
            s.add(circle(x, y, 20, SMOKE[2], opacity=0.55))
        fireball(s, 64, 42, 9, fade=0.75)
    return s


def smoke():
    s = Svg(64)
    for x, y, r, tone in ((24, 36, 16, 2), (40, 34, 15, 1), (32, 24, 14, 0), (44, 44, 10, 1)):
        s.add(circle(x, y, r, SMOKE[tone], opacity=0.7))
    s.add(circle(28, 20, 6, "#dcdcd6", opacity=0.6))
    return s


def scorch():
    s = Svg(128)
    for a in range(0, 360, 30):
        tip = polar(64, 64, 58 if a % 60 else 48, a + 8)
        s.add(poly([polar(64, 64, 20, a - 8), tip, polar(64, 64, 20, a + 20)], "#1a1512",
                   opacity=0.35))
    s.add(soft_blob(64, 64, 40, 36, "#1a1512", 0.7))
    return s


def freeze_ice():
    s = Svg(128)
    shell = regular(64, 64, 54, 8, 10)
    s.add(poly(shell, ICE[1], 4, opacity=0.55, stroke=ICE[3]))
    s.add(poly([shell[5], shell[6], (64, 64)], ICE[0], opacity=0.6),
          poly([shell[6], shell[7], (64, 64)], ICE[0], opacity=0.35),
          poly([shell[1], shell[2], (64, 64)], ICE[2], opacity=0.4))
    s.add([polyline([(64, 64), p], ICE[0], 2, opacity=0.8) for p in shell])
    return s


def slow_down():
    s = Svg(128)
    for i in range(3):
        a0 = i * 120
        s.add(path(arc(64, 64, 50, a0, a0 + 90), sw=9, stroke="#1f5fbf", cap="round"),
              path(arc(64, 64, 50, a0, a0 + 90), sw=5, stroke="#4da3ff", cap="round"),
              poly([polar(64, 64, 40, a0 + 92), polar(64, 64, 60, a0 + 92), polar(64, 64, 50, a0 + 110)],
                   "#4da3ff", 3, stroke="#1f5fbf"))
    return s


def wrench():
    s = Svg(64)
    head = [(14, 10), (24, 6), (30, 14), (26, 26), (46, 46), (52, 50), (50, 56), (44, 54),
            (22, 30), (10, 26), (6, 16), (14, 20), (20, 16)]
    s.add(lit_poly(head, STEEL[:3], 3.5))
    return s


def muzzle_flash():
    s = Svg(64)
    s.add(poly([(4, 32), (20, 20), (26, 8), (34, 22), (60, 32), (34, 42), (26, 56), (20, 44)],
               FIRE[2], 2.5, stroke=EMBER),
          poly([(10, 32), (24, 25), (28, 16), (34, 27), (50, 32), (34, 37), (28, 48), (24, 39)],
               FIRE[1]),
          ellipse(24, 32, 9, 5, FIRE[0]))
    return s


def tracer():
    s = Svg(64, 8)
    fill = s.gradient("tail", [(0, "#ffd23f", 0), (0.7, "#ffd23f", 0.85), (1, "#fff3b0", 1)])
    s.add(rect(0, 2, 64, 4, fill, rx=2), rect(44, 3, 20, 2, "#ffffff", rx=1))
    return s


def bullet():
    s = Svg(32)
    s.add(path("M6,11 H20 Q28,11 30,16 Q28,21 20,21 H6 Z", "#c98a12", 2.5),
          path("M8,13 H19 Q24,13 26,15 H8 Z", "#f2c230"), rect(4, 10, 5, 12, "#8a5a10", rx=1, sw=2.5))
    return s


def rocket():
    s = Svg(64)
    body = ("#f1f3f4", "#cfd5da", "#97a1aa")
    s.add(poly([(16, 26), (6, 16), (12, 16), (22, 26)], "#c8401c", 2.5),
          poly([(16, 38), (6, 48), (12, 48), (22, 38)], "#c8401c", 2.5),
          lit_rect(10, 26, 38, 12, body, 3, rx=4, shine=False),
          poly([(48, 26), (60, 32), (48, 38)], "#c8401c", 3),
          rect(34, 26, 4, 12, "#3b434c"))
    return s


def laser_beam():
    s = Svg(64, 16)
    s.add(rect(0, 0, 64, 16, "#e0443c", opacity=0.3), rect(0, 3, 64, 10, "#ff5a4a", opacity=0.75),
          rect(0, 6, 64, 4, "#ffe4de"))
    return s


def freeze_spray():
    s = Svg(128)
    s.add(poly([(6, 58), (120, 18), (126, 64), (120, 110), (6, 70)], ICE[2], opacity=0.3),
          poly([(6, 60), (118, 34), (122, 64), (118, 94), (6, 68)], ICE[1], opacity=0.5),
          poly([(6, 62), (116, 52), (118, 64), (116, 76), (6, 66)], ICE[0], opacity=0.7))
    for x, y, r in ((40, 56, 4), (60, 70, 5), (82, 46, 5), (96, 80, 6), (108, 58, 5), (74, 60, 3)):
        s.add(poly(star(x, y, r + 2, r * 0.4, 4, -90), ICE[0], 1.5, stroke=ICE[3]))
    return s


def bomb():
    s = Svg(128)
    metal = tones_of("#5e6640")
    s.add(poly([(22, 48), (6, 30), (18, 30), (34, 50)], metal[2], 4),
          poly([(22, 80), (6, 98), (18, 98), (34, 78)], metal[2], 4),
          rect(8, 58, 26, 12, metal[2], rx=3, sw=4),
          lit_poly([(28, 46), (84, 42), (110, 52), (120, 64), (110, 76), (84, 86), (28, 82)],
                   metal, 4),
          rect(50, 44, 8, 40, "#f2c230", rx=2, sw=3), rect(66, 43, 8, 42, "#f2c230", rx=2, sw=3))
    return s


def bomb_shadow():
    s = Svg(128)
    s.add(soft_blob(70, 64, 50, 22, "#000000", 0.35),
          soft_blob(20, 64, 12, 36, "#000000", 0.25, steps=3))
    return s


def hell_fire():
    s = Svg(256)
    n = 16
    for i in range(n):
        a = 360.0 * i / n
        for colour, r0, r1, w in ((FIRE[3], 84, 124, 13), (FIRE[2], 86, 112, 9), (FIRE[1], 88, 100, 5)):
            s.add(poly([polar(128, 128, r0, a - w), polar(128, 128, r1, a),
                        polar(128, 128, r0, a + w)], colour, opacity=0.9))
    s.add(circle(128, 128, 88, "none", 10, stroke=FIRE[2]),
          circle(128, 128, 88, "none", 4, stroke=FIRE[0]))
    return s


def spark():
    s = Svg(32)
    s.add(poly(star(16, 16, 15, 4, 4, -90), FIRE[1], 2, stroke=EMBER),
          poly(star(16, 16, 8, 2.5, 4, -45), FIRE[0]))
    return s


DRAWINGS = {"explosion_1": lambda: explosion(1), "explosion_2": lambda: explosion(2),
            "explosion_3": lambda: explosion(3), "smoke": smoke, "scorch": scorch,
            "freeze_ice": freeze_ice, "slow_down": slow_down, "wrench": wrench,
            "muzzle_flash": muzzle_flash, "tracer": tracer, "bullet": bullet, "rocket": rocket,
            "laser_beam": laser_beam, "freeze_spray": freeze_spray, "bomb": bomb,
            "bomb_shadow": bomb_shadow, "hell_fire": hell_fire, "spark": spark}


def write_all(root):
    for name, draw in DRAWINGS.items():
        draw().write(root / "effects" / f"{name}.svg")
