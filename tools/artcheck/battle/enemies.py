"""Enemy units seen from above, facing +x: infantry, cars, tanks, aircraft, bosses, wrecks."""
from svgkit import (AIRGREY, DARKRED, OLIVE, OUTLINE, STEEL, Svg, circle, ellipse, lit_circle,
                    lit_ellipse, lit_poly, lit_rect, line, mix, polar, poly, polyline, rect,
                    regular, soft_blob, tones_of)

TRACK = ("#5d6874", "#3b434c", "#262c32")
GLASS = ("#9fc3d6", "#5f8aa3", "#3c5f75")
SKIN = ("#f0c9a0", "#d9a877", "#a9784d")
KHAKI = ("#c9bb82", "#a39862", "#77703f")
CHAR = ("#5a514a", "#3b3430", "#26211e")
RUST = "#6b4a32"
GLOW = ("#f4ffb0", "#b6e43a", "#5f9b12")
HEAVY_OLIVE = tones_of("#57612d")


def limb(points, colour, width):
    """A jointed leg or arm: an outlined thick line."""
    return [polyline(points, OUTLINE, width + 3), polyline(points, colour, width)]


def mirror_y(points, cy):
    return [(x, 2 * cy - y) for x, y in points]


# --- infantry (64 x 64) -------------------------------------------------------------------

def soldier():
    s = Svg(64)
    s.add(lit_rect(11, 23, 11, 18, HEAVY_OLIVE, 2.5, rx=3, shine=False),
          lit_ellipse(28, 32, 11, 17, OLIVE, 3, shine=False),
          rect(30, 36, 27, 4, STEEL[3], rx=1.5, sw=2.5),
          circle(25, 19, 3.5, DARKRED[1], 2),
          lit_circle(42, 38, 3.5, SKIN, 2, shine=False),
          lit_circle(34, 44, 3.5, SKIN, 2, shine=False),
          lit_circle(29, 32, 10, tones_of("#5d6b30"), 3))
    return s


def robot():
    s = Svg(64)
    s.add(rect(34, 9, 24, 6, STEEL[3], rx=2, sw=2.5), rect(34, 49, 24, 6, STEEL[3], rx=2, sw=2.5),
          lit_rect(14, 16, 30, 32, DARKRED, 3, rx=7),
          lit_circle(30, 12, 8, OLIVE, 3, shine=False), lit_circle(30, 52, 8, OLIVE, 3, shine=False),
          lit_rect(27, 24, 16, 16, tones_of("#66703a"), 3, rx=4, shine=False),
          rect(40, 26, 4, 12, "#ffd23f", rx=1.5, sw=2))
    return s


def spider():
    s = Svg(64)
    for i, x in enumerate((20, 27, 34, 41)):
        reach = (-14, -6, 6, 14)[i]
        leg = [(x, 26), (x + reach * 0.6, 10), (x + reach, 4)]
        s.add(limb(leg, STEEL[1], 3), limb(mirror_y(leg, 32), STEEL[1], 3))
    s.add(lit_ellipse(29, 32, 15, 11, DARKRED, 3),
          rect(22, 28, 14, 8, OLIVE[1], rx=3, sw=2),
          lit_circle(46, 32, 7, OLIVE, 3, shine=False),
          circle(49, 29, 2, "#ffd23f"), circle(49, 35, 2, "#ffd23f"))
    return s


# --- cars (128 x 128) ---------------------------------------------------------------------

def wheels(xs, y_top, y_bottom, w=18, h=11):
    out = []
    for x in xs:
        out += [rect(x - w / 2, y_top, w, h, TRACK[1], rx=3, sw=4),
                rect(x - w / 2, y_bottom - h, w, h, TRACK[1], rx=3, sw=4)]
    return out


def cab(x, y, w, h, tones):
    return [lit_rect(x, y, w, h, tones, 4, rx=6),
            rect(x + w * 0.18, y + 5, w * 0.22, h - 10, GLASS[1], rx=2, sw=3)]


def car(n):
    s = Svg(128)
    if n == 1:  # jeep
        s.add(wheels((36, 88), 31, 97), circle(17, 64, 10, TRACK[1], 4), circle(17, 64, 4, TRACK[0]),
              lit_rect(20, 38, 86, 52, OLIVE, 4, rx=9),
              lit_rect(74, 42, 30, 44, tones_of("#7d8b45"), 3, rx=5, shine=False),
              rect(66, 40, 6, 48, GLASS[1], rx=2, sw=3),
              [rect(x, y, 12, 14, HEAVY_OLIVE[2], rx=3, sw=2.5) for x in (32, 50) for y in (46, 68)],
              line(104, 48, 104, 80, OUTLINE, 3))
    elif n == 2:  # armoured car
        hull = [(14, 38), (94, 34), (116, 50), (116, 78), (94, 94), (14, 90)]
        s.add(wheels((30, 60, 90), 26, 102, 20, 12), lit_poly(hull, HEAVY_OLIVE, 4),
              polyline([(94, 36), (94, 92)], HEAVY_OLIVE[2], 3),
              [rect(104, y, 7, 4, OUTLINE, rx=1) for y in (55, 69)],
              rect(64, 60, 34, 8, STEEL[3], rx=2, sw=3),
              lit_circle(54, 64, 15, DARKRED, 4))
    elif n == 3:  # rocket truck
        s.add(wheels((26, 50, 98), 30, 98), rect(12, 42, 100, 44, TRACK[1], rx=4, sw=4),
              cab(86, 38, 28, 52, DARKRED),
              lit_rect(14, 36, 68, 56, STEEL[1:] + (STEEL[3],), 4, rx=4, shine=False))
        for y in (46, 58, 70, 82):
            s.add(rect(20, y - 4, 52, 8, "#cfd5da", rx=3, sw=3),
                  poly([(72, y - 4), (82, y), (72, y + 4)], DARKRED[1], 3))
    else:  # supply truck
        s.add(wheels((28, 52, 98), 30, 98), rect(12, 42, 100, 44, TRACK[1], rx=4, sw=4),
              cab(86, 38, 28, 52, OLIVE),
              lit_rect(10, 32, 74, 64, KHAKI, 4, rx=8),
              [line(x, 36, x, 92, KHAKI[2], 3) for x in (26, 42, 58, 72)])
    return s


# --- tanks (128 x 128, body and turret share the pivot at the centre) ----------------------

def tank_tones(n):
    if n <= 3:
        return OLIVE
    if n <= 5:
        return HEAVY_OLIVE
    return DARKRED


def tracks(x, y, length, width, hull_w, link=6, sw=4):
    out = []
    for ty in (y, y + hull_w - width):
        out.append(rect(x, ty, length, width, TRACK[1], rx=width / 3, sw=sw))
        out += [line(lx, ty + 2.5, lx, ty + width - 2.5, TRACK[0], 2, cap="butt")
                for lx in range(int(x + 5), int(x + length - 3), link)]
    return out


def tank_body(n):
    s = Svg(128)
    length, width, track = 64 + 7 * n, 50 + 5 * n, 11 + n
    x, y = 64 - length / 2, 64 - width / 2
    tones = tank_tones(n)
    s.add(tracks(x, y, length, track, width))
    hull = [(x + 6, y + track - 3), (x + length - 12, y + track - 3), (x + length - 2, y + track + 6),
            (x + length - 2, y + width - track - 6), (x + length - 12, y + width - track + 3),
            (x + 6, y + width - track + 3)]
    s.add(lit_poly(hull, tones, 4, shine=False))
    # Engine deck grille at the rear.
    s.add([line(x + 12 + 5 * i, 64 - 10, x + 12 + 5 * i, 64 + 10, tones[2], 2.5) for i in range(3)])
    if n >= 4:
        skirt = tones_of(mix(tones[1], "#000000", 0.1))
        s.add(lit_rect(x + 8, y - 2, length - 18, track * 0.55, skirt, 3, rx=2, shine=False),
              lit_rect(x + 8, y + width - track * 0.55 + 2, length - 18, track * 0.55, skirt, 3,
                       rx=2, shine=False))
    if n >= 6:
        s.add([rect(x + length - 14, by, 8, 8, OLIVE[1], rx=1.5, sw=2.5)
               for by in (y + track + 6, 64 - 4, y + width - track - 14)])
    s.add(circle(64, 64, 12 + 1.6 * n, tones[2], 3))
    return s


def tank_turret(n):
    s = Svg(128)
    tones = tank_tones(n)
    r = 15 + 2.2 * n
    tip = min(121, 96 + 3.5 * n)
    bw = 6 + n
    rows = (64 - bw * 0.75, 64 + bw * 0.75) if n == 7 else (64,)
    for by in rows:
        s.add(lit_rect(60, by - bw / 2, tip - 60, bw, STEEL[:3], 4, rx=2, shine=False))
        if n >= 3:
            s.add(rect(tip - 9, by - bw / 2 - 3, 9, bw + 6, STEEL[3], rx=2, sw=4))
    if n % 2:
        s.add(lit_circle(60, 64, r, tones, 4))
    else:
        shape = [(60 - r, 64 - r * 0.7), (60 + r * 0.55, 64 - r * 0.9), (60 + r * 1.1, 64 - r * 0.35),
                 (60 + r * 1.1, 64 + r * 0.35), (60 + r * 0.55, 64 + r * 0.9), (60 - r, 64 + r * 0.7)]
        s.add(lit_poly(shape, tones, 4))
    s.add(lit_circle(60 - r * 0.35, 64 + r * 0.3, r * 0.32, tones_of(mix(tones[1], "#000000", 0.2)),
                     3, shine=False))
    if n >= 5:
        s.add(rect(60 - r * 0.2, 64 - r * 0.75, r * 0.9, 4, STEEL[3], rx=1.5, sw=2.5))
    return s


# --- aircraft (128 x 128) -----------------------------------------------------------------

def wing_pair(half, tones, cy=64):
    return [lit_poly(half, tones, 4, shine=False), lit_poly(mirror_y(half, cy), tones, 4, shine=False)]


def fuselage(x0, x1, w, tones, nose=14):
    body = [(x0, 64 - w / 2 + 2), (x1 - nose, 64 - w / 2), (x1, 64), (x1 - nose, 64 + w / 2),
            (x0, 64 + w / 2 - 2)]
    return lit_poly(body, tones, 4)


def aircraft(n):
    s = Svg(128)
    air = AIRGREY
    mark = DARKRED[1]
    if n == 1:  # fighter
        s.add(wing_pair([(20, 58), (8, 38), (14, 36), (34, 58)], air),
              wing_pair([(84, 60), (48, 14), (38, 16), (50, 60)], air),
              fuselage(14, 120, 16, air, 24),
              ellipse(92, 64, 11, 5, GLASS[1], 3),
              circle(50, 32, 5, mark, 2.5), circle(50, 96, 5, mark, 2.5))
    elif n == 2:  # bomber
        s.add(wing_pair([(28, 58), (20, 34), (12, 34), (14, 58)], air),
              wing_pair([(78, 56), (66, 6), (52, 6), (54, 56)], air))
        for ey in (24, 42, 86, 104):
            s.add(lit_ellipse(74, ey, 11, 5, tones_of("#8d957a"), 3, shine=False))
        s.add(fuselage(8, 120, 20, air, 18), ellipse(108, 64, 7, 6, GLASS[1], 3),
              circle(62, 18, 4.5, mark, 2.5), circle(62, 110, 4.5, mark, 2.5))
    elif n == 3:  # helicopter
        s.add(rect(14, 59, 44, 10, air[2], rx=4, sw=4),
              lit_rect(8, 54, 8, 20, air, 3, rx=2, shine=False),
              line(56, 44, 92, 44, OUTLINE, 4), line(56, 84, 92, 84, OUTLINE, 4),
              lit_ellipse(72, 64, 28, 17, air, 4),
              ellipse(90, 64, 9, 11, GLASS[1], 3),
              circle(66, 64, 54, "#ffffff", opacity=0.12))
        for a in (20, 110, 200, 290):
            tip = polar(66, 64, 56, a)
            s.add(polyline([(66, 64), tip], OUTLINE, 8), polyline([(66, 64), tip], air[2], 4))
        s.add(lit_circle(66, 64, 7, STEEL[:3], 3, shine=False), rect(44, 62, 6, 4, mark, sw=2))
    else:  # heavy gunship
        s.add(wing_pair([(30, 58), (18, 30), (8, 30), (12, 58)], air),
              wing_pair([(82, 58), (74, 4), (58, 4), (58, 58)], air))
        for ey in (22, 42, 86, 106):
            s.add(lit_ellipse(80, ey, 12, 6, tones_of("#8d957a"), 3, shine=False),
                  ellipse(94, ey, 2.5, 10, "#ffffff", opacity=0.5))
        s.add(fuselage(10, 122, 28, air, 20),
              [rect(x, 76, 5, 12, STEEL[3], rx=1.5, sw=2.5) for x in (40, 52, 64)],
              rect(26, 60, 70, 8, mark, rx=2, sw=3),
              ellipse(110, 64, 7, 8, GLASS[1], 3))
    return s


# --- bosses (256 x 256) -------------------------------------------------------------------

def tiger_body():
    s = Svg(256)
    tones = HEAVY_OLIVE
    s.add(tracks(14, 34, 228, 38, 188, link=8, sw=5))
    hull = [(24, 66), (214, 66), (240, 84), (240, 172), (214, 190), (24, 190)]
    s.add(lit_poly(hull, tones, 5, shine=False))
    # Skirt plates hiding most of the tracks.
    for ty in (30, 196):
        s.add([lit_rect(24 + 38 * i, ty, 36, 30, tones_of("#4e5829"), 4, rx=3, shine=False)
               for i in range(5)])
    stripes = [[(60, 70), (76, 70), (56, 110), (44, 108)], [(150, 186), (166, 186), (178, 146),
                                                            (166, 144)],
               [(196, 72), (210, 74), (190, 104)], [(70, 186), (86, 186), (96, 160)]]
    s.add([poly(p, DARKRED[1], opacity=0.85) for p in stripes])
    s.add([rect(34, y, 42, 7, tones[2], rx=2, sw=3) for y in (100, 114, 128, 142)],
          [lit_circle(30, y, 8, STEEL[:3], 4, shine=False) for y in (84, 172)],
          lit_rect(206, 100, 22, 56, tones_of("#4e5829"), 4, rx=3, shine=False),
          [rect(210, y, 14, 6, STEEL[3], rx=2, sw=2.5) for y in (106, 124, 142)],
          circle(128, 128, 52, tones[2], 4))
    return s


def tiger_turret():
    s = Svg(256)
    tones = HEAVY_OLIVE
    s.add(lit_rect(150, 116, 82, 24, STEEL[:3], 5, rx=4, shine=False),
          lit_rect(226, 108, 22, 40, STEEL[1:] + (STEEL[3],), 5, rx=4, shine=False),
          rect(232, 124, 16, 8, OUTLINE, rx=2),
          lit_rect(146, 106, 30, 44, tones_of("#4e5829"), 5, rx=6, shine=False))
    shape = [(66, 76), (148, 70), (168, 92), (168, 164), (148, 186), (66, 180), (50, 150), (50, 106)]
    s.add(lit_poly(shape, tones, 5))
    s.add([poly(p, DARKRED[1], opacity=0.85) for p in
           ([(90, 74), (104, 73), (84, 112), (74, 108)], [(128, 184), (142, 184), (150, 150),
                                                          (140, 148)])],
          lit_circle(92, 150, 20, tones_of("#4e5829"), 4, shine=False),
          circle(92, 150, 9, tones[2], 3),
          lit_circle(120, 98, 11, tones_of("#4e5829"), 4, shine=False),
          rect(120, 150, 40, 7, STEEL[3], rx=2, sw=3),
          [rect(60, y, 8, 20, STEEL[3], rx=2, sw=3) for y in (96, 140)])
    return s


def sherman_body():
    s = Svg(256)
    tones = OLIVE
    s.add(tracks(18, 40, 220, 40, 176, link=9, sw=5))
    s.add(lit_rect(28, 70, 204, 116, tones, 5, rx=30, shine=False))
    s.add(lit_rect(176, 78, 50, 100, tones_of("#7a8842"), 4, rx=22, shine=False),
          [line(40 + 10 * i, 104, 40 + 10 * i, 152, tones[2], 3) for i in range(5)],
          lit_rect(96, 76, 40, 16, KHAKI, 4, rx=5, shine=False),
          lit_rect(96, 164, 40, 16, KHAKI, 4, rx=5, shine=False),
          [rect(x, y, 10, 34, DARKRED[1], rx=3, sw=3) for x in (150,) for y in (76, 146)],
          circle(128, 128, 48, tones[2], 4))
    return s


def sherman_turret():
    s = Svg(256)
    tones = OLIVE
    s.add(lit_rect(150, 118, 70, 20, STEEL[:3], 5, rx=4, shine=False),
          lit_rect(214, 112, 18, 32, STEEL[1:] + (STEEL[3],), 5, rx=3, shine=False),
          lit_rect(146, 104, 26, 48, tones_of("#7a8842"), 5, rx=10, shine=False),
          lit_ellipse(116, 128, 58, 52, tones, 5),
          circle(116, 128, 30, "none", 3, stroke="#f4f4f4"),
          lit_circle(98, 146, 17, tones_of("#5e6b30"), 4, shine=False),
          rect(94, 96, 44, 7, STEEL[3], rx=2, sw=3),
          lit_rect(64, 110, 22, 36, DARKRED, 4, rx=5, shine=False))
    return s


def boss_bug():
    s = Svg(256)
    legs = [[(150, 100), (168, 56), (200, 30)], [(128, 96), (124, 46), (140, 12)],
            [(98, 100), (76, 56), (48, 28)]]
    for leg in legs:
        s.add(limb(leg, STEEL[2], 10), limb(mirror_y(leg, 128), STEEL[2], 10))
        s.add(circle(*leg[1], 7, STEEL[1], 4), circle(*mirror_y(leg, 128)[1], 7, STEEL[1], 4))
    s.add(lit_ellipse(78, 128, 66, 54, DARKRED, 6))
    for i, rx in enumerate((52, 36, 20)):
        s.add(ellipse(78 + 14 * i, 128, rx, 54 - 12 * i, "none", 4, stroke=DARKRED[2]))
    s.add(lit_ellipse(156, 128, 34, 40, HEAVY_OLIVE, 5),
          [lit_rect(132, y, 48, 16, STEEL[:3], 4, rx=5) for y in (80, 160)],
          [poly([(180, y - 6), (194, y), (180, y + 6)], "#d8443a", 3) for y in (88, 168)],
          poly([(200, 106), (240, 110), (222, 124)], STEEL[1], 4),
          poly(mirror_y([(200, 106), (240, 110), (222, 124)], 128), STEEL[1], 4),
          lit_ellipse(204, 128, 24, 26, DARKRED, 5),
          circle(214, 116, 6, "#ffd23f", 3), circle(214, 140, 6, "#ffd23f", 3),
          [rect(60 + 24 * i, 122, 14, 12, HEAVY_OLIVE[1], rx=3, sw=3) for i in range(3)])
    return s


def boss_ship():
    s = Svg(256)
    hull = [(12, 60), (80, 88), (200, 98), (248, 128), (200, 158), (80, 168), (12, 196), (40, 128)]
    fin = [(50, 14), (84, 18), (156, 96), (96, 104)]
    s.add(lit_poly(fin, DARKRED, 5, shine=False), lit_poly(mirror_y(fin, 128), DARKRED, 5, False),
          lit_poly(hull, HEAVY_OLIVE, 5),
          lit_poly([(56, 104), (190, 110), (226, 128), (190, 146), (56, 152), (70, 128)], OLIVE, 4,
                   shine=False))
    for x, y in ((22, 74), (22, 182), (40, 128)):
        s.add(soft_blob(x - 8, y, 16, 12, GLOW[1], 0.6, steps=3), circle(x, y, 7, GLOW[0], 4))
    s.add([circle(x, y, 4, GLOW[1], 2.5) for x in (100, 130, 160) for y in (100, 156)],
          circle(150, 128, 26, GLOW[2], 5), circle(146, 124, 18, GLOW[1]),
          circle(140, 118, 7, GLOW[0]),
          [line(80 + 30 * i, 112, 80 + 30 * i, 144, OLIVE[2], 3) for i in range(2)])
    return s


# --- shadows and wrecks -------------------------------------------------------------------

def ground_shadow():
    return Svg(128).add(soft_blob(64, 64, 58, 44, "#000000", 0.35, steps=5))


def air_shadow():
    s = Svg(128)
    # A plane-like cross: the fuselage along x and the wing span along y.
    s.add(soft_blob(64, 64, 56, 14, "#000000", 0.22, steps=4),
          soft_blob(70, 64, 16, 56, "#000000", 0.22, steps=4))
    return s


def wreck_car():
    s = Svg(128)
    s.add(soft_blob(64, 64, 60, 42, "#1a1512", 0.5),
          lit_rect(20, 38, 86, 52, CHAR, 4, rx=9, shine=False),
          poly([(30, 46), (56, 44), (62, 58), (40, 62)], RUST, opacity=0.8),
          poly([(74, 70), (96, 74), (90, 86), (70, 84)], RUST, opacity=0.8),
          rect(66, 40, 6, 48, "#1a1512", rx=2, sw=3),
          polyline([(36, 70), (48, 66), (54, 78)], "#8a7d70", 2.5))
    return s


def wreck_tank():
    s = Svg(128)
    s.add(soft_blob(64, 64, 62, 52, "#1a1512", 0.5), tracks(16, 26, 96, 15, 76))
    s.add(lit_poly([(22, 38), (100, 36), (112, 48), (112, 82), (100, 90), (22, 90)], CHAR, 4,
                   shine=False),
          poly([(34, 44), (58, 42), (52, 60)], RUST, opacity=0.8),
          polyline([(70, 58), (92, 50), (116, 30)], OUTLINE, 10),
          polyline([(70, 58), (92, 50), (116, 30)], CHAR[0], 5),
          lit_poly(regular(62, 66, 20, 7, 12), CHAR, 4, shine=False),
          circle(62, 66, 7, "#1a1512"))
    return s


def write_all(root):
    out = root / "enemies"
    soldier().write(out / "sodier_1.svg")
    robot().write(out / "robot_1.svg")
    spider().write(out / "sprider.svg")
    for n in range(1, 5):
        car(n).write(out / f"car_{n}.svg")
        aircraft(n).write(out / f"aricraft_{n}.svg")
    for n in range(1, 8):
        tank_body(n).write(out / f"tank_{n}_body.svg")
        tank_turret(n).write(out / f"tank_{n}_turret.svg")
    tiger_body().write(out / "boss_tank_tiger_body.svg")
    tiger_turret().write(out / "boss_tank_tiger_turret.svg")
    sherman_body().write(out / "boss_tank_sherman_body.svg")
    sherman_turret().write(out / "boss_tank_sherman_turret.svg")
    boss_bug().write(out / "boss_bug.svg")
    boss_ship().write(out / "boss_scifi_ship.svg")
    ground_shadow().write(out / "ground_shadow.svg")
    air_shadow().write(out / "air_shadow.svg")
    wreck_car().write(out / "wreck_car.svg")
    wreck_tank().write(out / "wreck_tank.svg")
