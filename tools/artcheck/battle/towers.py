"""Tower platforms, turrets, sites and tower overlays (128 x 128, turrets point to +x)."""
from svgkit import (OUTLINE, STEEL, Svg, arc, circle, ellipse, group, lit_circle, lit_ellipse, lit_poly,
                    lit_rect,
                    line, mix, path, poly, polar, polyline, rect, regular, soft_blob, tones_of)

SW = 4
C = 64
STEEL3 = STEEL[:3]
DARK = (STEEL[2], STEEL[3], mix(STEEL[3], "#000000", 0.3))
ACCENT = {"anticraft": "#2bb3a3", "cannon": "#e07b24", "dvina": "#8e5bd6",
          "gun_machine": "#e3c22b", "lazer": "#e0443c", "rocket_laucher": "#7ea33a",
          "soldier": "#b59a5a", "freeze": "#6fd3ff"}
SHAPE = {"anticraft": "round", "lazer": "round", "freeze": "round", "cannon": "square",
         "gun_machine": "square", "dvina": "octagon", "rocket_laucher": "octagon",
         "soldier": "sandbags"}
MISSILE = ("#f1f3f4", "#cfd5da", "#97a1aa")


def bolts(r, n, start=22.5):
    return [circle(x, y, 2.6, STEEL[3]) for x, y in regular(C, C, r, n, start)]


def ring_seat():
    # The dark ring the turret sits on.
    return [circle(C, C, 27, STEEL[3], SW), circle(C, C, 20, "none", 2, stroke=STEEL[2])]


def sandbag_ring(tones, radius, count, size):
    out = []
    for i in range(count):
        x, y = polar(C, C, radius, 360.0 * i / count)
        out += lit_circle(x, y, size, tones, 3, shine=False)
    return out


def base(kind):
    accent = tones_of(ACCENT[kind])
    shape = SHAPE[kind]
    s = Svg(128)
    if shape == "round":
        s.add(lit_circle(C, C, 57, STEEL3, SW, shine=False), lit_circle(C, C, 49, accent, SW, False),
              lit_circle(C, C, 38, STEEL3, SW, shine=False), bolts(52, 8))
    elif shape == "square":
        s.add(lit_rect(8, 8, 112, 112, STEEL3, SW, rx=14, shine=False),
              lit_rect(18, 18, 92, 92, accent, SW, rx=10, shine=False),
              lit_rect(28, 28, 72, 72, STEEL3, SW, rx=7, shine=False),
              [circle(x, y, 3, STEEL[3]) for x in (15, 113) for y in (15, 113)])
    elif shape == "octagon":
        s.add(lit_poly(regular(C, C, 60, 8, 22.5), STEEL3, SW, shine=False),
              lit_poly(regular(C, C, 51, 8, 22.5), accent, SW, shine=False),
              lit_poly(regular(C, C, 40, 8, 22.5), STEEL3, SW, shine=False), bolts(54, 8, 0))
    else:
        # A bunker: sandbags around a concrete floor, with the kind's band on the floor.
        s.add(lit_circle(C, C, 46, STEEL3, SW, shine=False),
              sandbag_ring(accent, 50, 14, 10),
              circle(C, C, 38, "none", 5, stroke=accent[1]))
    s.add(ring_seat())
    return s


def barrel(x, y, length, width, tones=STEEL3):
    return lit_rect(x, y - width / 2, length, width, tones, SW, rx=min(3, width / 3))


def turret_anticraft(accent):
    return [barrel(62, 52, 56, 8), barrel(62, 76, 56, 8),
            lit_rect(110, 46, 10, 12, DARK, SW, rx=2, shine=False),
            lit_rect(110, 70, 10, 12, DARK, SW, rx=2, shine=False),
            lit_circle(58, C, 24, STEEL3, SW),
            lit_circle(56, C, 13, accent, SW),
            # Radar dish on the back.
            lit_circle(34, C, 8, DARK, 3, shine=False)]


def turret_cannon(accent):
    hull = [(30, 42), (72, 38), (90, 50), (90, 78), (72, 90), (30, 86), (24, 64)]
    return [barrel(84, C, 32, 16), lit_rect(108, 53, 12, 22, DARK, SW, rx=3, shine=False),
            lit_poly(hull, STEEL3, SW),
            lit_rect(30, 50, 10, 28, accent, SW, rx=2, shine=False),
            lit_circle(64, 56, 8, DARK, 3, shine=False)]


def missile(y):
    return [lit_rect(24, y - 9, 80, 18, DARK, SW, rx=3, shine=False),
            poly([(30, y - 5), (22, y - 12), (20, y - 12), (24, y - 5)], STEEL[3], 3),
            poly([(30, y + 5), (22, y + 12), (20, y + 12), (24, y + 5)], STEEL[3], 3),
            lit_rect(30, y - 5, 74, 10, MISSILE, 3, rx=3),
            poly([(104, y - 5), (120, y), (104, y + 5)], "#6c3fb0", 3)]


def turret_dvina(accent):
    return [rect(44, 36, 10, 56, STEEL[3], sw=SW), rect(76, 36, 10, 56, STEEL[3], sw=SW),
            missile(36), missile(92),
            lit_rect(36, 50, 52, 28, STEEL3, SW, rx=6),
            lit_rect(48, 56, 22, 16, accent, SW, rx=3, shine=False)]


def turret_gun_machine(accent):
    return [barrel(74, 57, 44, 5, DARK), barrel(74, 64, 44, 5, DARK), barrel(74, 71, 44, 5, DARK),
            lit_rect(92, 52, 7, 24, STEEL3, 3, shine=False),
            lit_rect(110, 52, 7, 24, STEEL3, 3, shine=False),
            lit_rect(40, 84, 30, 18, accent, SW, rx=3),
            lit_rect(32, 42, 46, 44, STEEL3, SW, rx=8),
            lit_rect(70, 50, 14, 28, DARK, SW, rx=3, shine=False),
            lit_rect(42, 50, 24, 12, accent, 3, rx=3, shine=False)]


def turret_lazer(accent):
    return [circle(106, C, 20, accent[1], opacity=0.25),
            lit_rect(64, 55, 42, 18, STEEL3, SW, rx=4),
            rect(78, 53, 5, 22, accent[2], sw=3), rect(90, 53, 5, 22, accent[2], sw=3),
            lit_circle(104, C, 12, DARK, SW, shine=False),
            circle(105, C, 8, accent[1]), circle(103, 62, 3.5, "#ffe4de"),
            lit_circle(54, C, 26, STEEL3, SW),
            lit_circle(52, C, 11, accent, 3)]


def turret_rocket_laucher(accent):
    out = [lit_rect(30, 30, 70, 68, STEEL3, SW, rx=8)]
    for y in (42, 64, 86):
        out += [rect(40, y - 7, 62, 14, STEEL[3], rx=3, sw=3),
                poly([(100, y - 5), (112, y), (100, y + 5)], "#d8443a", 3)]
    out += [lit_rect(30, 22, 62, 10, accent, SW, rx=3, shine=False),
            lit_rect(30, 96, 62, 10, accent, SW, rx=3, shine=False)]
    return out


def turret_soldier(accent):
    skin = ("#f0c9a0", "#d9a877", "#a9784d")
    gear = tones_of(mix(accent[1], "#000000", 0.25))
    # A steel helmet, so our rifleman never reads as an olive enemy soldier.
    helmet = tones_of(mix(accent[1], STEEL[2], 0.55))
    body = [lit_rect(34, 50, 14, 28, gear, 3, rx=4, shine=False),
            lit_ellipse(58, C, 17, 26, accent, SW, shine=False),
            rect(60, 66, 54, 6, STEEL[3], rx=2, sw=3),
            rect(56, 64, 14, 10, "#6b4a2b", rx=2, sw=3),
            lit_circle(80, 70, 5, skin, 3, shine=False),
            lit_circle(66, 82, 5, skin, 3, shine=False),
            lit_circle(60, C, 15, helmet, SW)]
    # Drawn at 1.2x about the pivot so the rifleman fills his bunker.
    return [group(body, "matrix(1.2 0 0 1.2 -12.8 -12.8)")]


def crystal(x, y, r):
    return poly([(x, y - r), (x + r * 0.55, y), (x, y + r), (x - r * 0.55, y)], "#eafaff", 2.5)


def turret_freeze(accent):
    nozzle = [(70, 55), (98, 50), (116, 42), (116, 86), (98, 78), (70, 73)]
    return [lit_rect(24, 40, 20, 16, accent, 3, rx=6, shine=False),
            lit_rect(24, 72, 20, 16, accent, 3, rx=6, shine=False),
            lit_poly(nozzle, STEEL3, SW),
            ellipse(116, C, 5, 21, accent[1], SW),
            lit_circle(56, C, 24, STEEL3, SW),
            lit_circle(56, C, 14, accent, 3),
            crystal(52, 58, 7), crystal(88, 60, 5), crystal(104, 66, 5)]


TURRETS = {"anticraft": turret_anticraft, "cannon": turret_cannon, "dvina": turret_dvina,
           "gun_machine": turret_gun_machine, "lazer": turret_lazer,
           "rocket_laucher": turret_rocket_laucher, "soldier": turret_soldier,
           "freeze": turret_freeze}


def pad(s):
    concrete = ("#d9d3c2", "#b9b2a0", "#918a78")
    s.add(lit_rect(12, 12, 104, 104, concrete, SW, rx=12, shine=False))
    for v in (38, 64, 90):
        s.add(line(v, 16, v, 112, concrete[2], 2), line(16, v, 112, v, concrete[2], 2))


def site_empty():
    s = Svg(128)
    pad(s)
    mark = "#f4f4f4"
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0 = C - sx * 40
        y0 = C - sy * 40
        corner = [(x0 + sx * 16, y0), (x0, y0), (x0, y0 + sy * 16)]
        s.add(polyline(corner, OUTLINE, 9), polyline(corner, mark, 5))
    s.add(circle(C, C, 8, "none", 3, stroke="#918a78"))
    return s


def site_building():
    s = Svg(128)
    pad(s)
    wood = ("#d6a96a", "#b98b52", "#85602f")
    s.add(circle(C, C, 30, "#918a78", opacity=0.6))
    # Two crossed planks of scaffold with a hazard band, poles at the corners.
    s.add(poly([(22, 32), (32, 22), (106, 96), (96, 106)], wood[1], SW),
          poly([(96, 22), (106, 32), (32, 106), (22, 96)], wood[1], SW))
    for i in range(5):
        t = 0.3 + i * 0.1
        x = 27 + 74 * t
        s.add(poly([(x - 5, x + 5), (x + 1, x - 1), (x + 5, x + 3), (x - 1, x + 9)],
                   "#f2c230" if i % 2 == 0 else OUTLINE))
    s.add(lit_rect(18, 58, 92, 12, wood, SW, rx=2))
    for x, y in ((22, 22), (106, 22), (22, 106), (106, 106)):
        s.add(lit_circle(x, y, 7, STEEL3, SW, shine=False))
    return s


def cracks(lines):
    return [polyline(p, OUTLINE, 3) for p in lines]


def damaged(level):
    s = Svg(128)
    soot = "#1a1512"
    blobs = [(48, 44, 30, 22), (82, 82, 26, 20)] if level == 1 else \
        [(46, 42, 36, 28), (86, 80, 32, 26), (82, 40, 20, 16), (40, 88, 22, 16)]
    for cx, cy, rx, ry in blobs:
        s.add(soft_blob(cx, cy, rx, ry, soot, 0.55))
    lines = [[(30, 34), (44, 46), (42, 58), (54, 66)], [(94, 70), (84, 80), (88, 94)]]
    if level == 2:
        lines += [[(54, 66), (70, 64), (80, 74)], [(78, 30), (86, 42), (100, 44)],
                  [(36, 80), (48, 86), (46, 100)]]
        for x, y, r in ((60, 52, 4), (88, 86, 3.5), (44, 90, 3), (84, 42, 3)):
            s.add(circle(x, y, r + 3, "#e07b24", opacity=0.55), circle(x, y, r, "#ffd23f"))
    s.add(cracks(lines))
    return s


def range_circle():
    s = Svg(256)
    s.add(circle(128, 128, 124, "#ffffff", opacity=0.12))
    dashes = 40
    for i in range(dashes):
        a = 360.0 * i / dashes
        s.add(path(arc(128, 128, 124, a, a + 5.5), sw=3, stroke="#ffffff", opacity=0.8,
                   cap="round"))
    return s


def shadow():
    s = Svg(128)
    s.add(soft_blob(C, C, 58, 54, "#000000", 0.35, steps=5))
    return s


def write_all(root):
    out = root / "towers"
    for kind in ACCENT:
        base(kind).write(out / f"{kind}_base.svg")
        Svg(128).add(TURRETS[kind](tones_of(ACCENT[kind]))).write(out / f"{kind}_turret.svg")
    site_empty().write(out / "site_empty.svg")
    site_building().write(out / "site_building.svg")
    damaged(1).write(out / "damaged_1.svg")
    damaged(2).write(out / "damaged_2.svg")
    range_circle().write(out / "range_circle.svg")
    shadow().write(out / "shadow.svg")
