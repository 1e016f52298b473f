#!/usr/bin/env python3
"""Writes the icon families that are variations of one design: the currency icons and
the shop packages built from the same coins, gems and bolts, the star and medal colours,
the seven tower-level badges, the 27 honour badges of the upgrade tree, the ten VIP
crowns with the VIP and achievement icons, and the victory light rays.

Run it from anywhere; it writes into content/art/. The output is committed, so re-run
it after changing a shape here and review the pictures like code.
"""
import math
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "content" / "art"
INK = "#1e2429"
SW = 5  # outline width in the 128 px icon box (about 2 px at 1080p)

# Two or three tones per part: light, main, shade.
BRONZE = ("#f0b27a", "#d08a4a", "#8a5424")
SILVER = ("#f4f4f4", "#c9d1d9", "#8d99a6")
GOLD = ("#ffe680", "#ffd23f", "#d69a00")
STEEL = ("#b9c2cc", "#8d99a6", "#5d6874")
BLUE = ("#8cc4ff", "#4da3ff", "#1f5fbf")
RED = ("#ff8a80", "#e8423f", "#a81f23")
COIN = ("#ffe27a", "#f2c230", "#c98a12")
GEM = ("#bdf0ff", "#35c5f0", "#1b7fb8")
ENERGY = ("#e4f79a", "#b6e43a", "#5f9b12")
FIELD = "#3b434c"
STAR_WHITE = ("#ffffff", "#f4f4f4", "#b9c2cc")
STAR_COLOURS = {"white": STAR_WHITE, "blue": BLUE, "yellow": GOLD}


def f(v):
    """Short number text: integers without a decimal point."""
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def svg(body, w=128, h=128):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def outline(shape, width=SW):
    """The same shape as an outline on top of its fills, so fills never cover it."""
    return shape.replace("/>", f' fill="none" stroke="{INK}" stroke-width="{width}" '
                               'stroke-linejoin="round"/>')


def tilted_ellipse(cx, cy, rx, ry, degrees, paint):
    # translate-then-rotate is the plainest form; previewers differ on rotate(a x y).
    return (f'<ellipse rx="{f(rx)}" ry="{f(ry)}" {paint} '
            f'transform="translate({f(cx)} {f(cy)}) rotate({f(degrees)})"/>\n')


def star_points(cx, cy, outer, inner, n=5):
    out = []
    for i in range(2 * n):
        a = -math.pi / 2 + i * math.pi / n
        r = outer if i % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, outer, tones, width=SW, inner_ratio=0.45):
    """A bevelled star: each facet takes the tone its slope shows to a top-left light."""
    light, main, shade = tones
    p = star_points(cx, cy, outer, outer * inner_ratio)
    body = f'<polygon points="{pts(p)}" fill="{main}"/>\n'
    for i in range(len(p)):
        a, b = p[i], p[(i + 1) % len(p)]
        nx, ny = b[1] - a[1], a[0] - b[0]  # outward normal of the outer edge
        lit = (-nx - ny) / math.hypot(nx, ny) / math.sqrt(2)
        if abs(lit) > 0.35:
            tone = light if lit > 0 else shade
            body += f'<polygon points="{pts([(cx, cy), a, b])}" fill="{tone}"/>\n'
    return body + outline(f'<polygon points="{pts(p)}"/>', width) + "\n"


def disc(cx, cy, r, tones, width=SW):
    """A flat round plate: shade rim bottom-right, main face, small highlight."""
    light, main, shade = tones
    d = r * 0.08
    return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{shade}"/>\n'
            f'<circle cx="{f(cx - d)}" cy="{f(cy - d)}" r="{f(r - 2 * d)}" fill="{main}"/>\n'
            + tilted_ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.16, -35,
                             f'fill="{light}" opacity="0.8"')
            + outline(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"/>', width) + "\n")


def coin_side(cx, y, rx, tones, width=SW):
    """One coin lying flat, seen from above at a slant: edge band and top face."""
    light, main, shade = tones
    ry, t = rx * 0.36, rx * 0.26
    edge = (f'<path d="M{f(cx - rx)},{f(y)} v{f(t)} a{f(rx)},{f(ry)} 0 0 0 {f(2 * rx)},0 '
            f'v{f(-t)} z"/>')
    top = f'<ellipse cx="{f(cx)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}"/>'
    ring = (f'<ellipse cx="{f(cx)}" cy="{f(y)}" rx="{f(rx * 0.66)}" ry="{f(ry * 0.62)}" '
            f'fill="none" stroke="{shade}" stroke-width="{f(width * 0.6)}"/>')
    return (edge.replace("/>", f' fill="{shade}"/>') + "\n" + outline(edge, width) + "\n"
            + top.replace("/>", f' fill="{main}"/>') + "\n" + ring + "\n"
            + outline(top, width) + "\n")


def coin_stack(cx, bottom, rx, count, tones=COIN, width=SW):
    step = rx * 0.34
    body = ""
    for i in range(count):
        jitter = (-1) ** i * rx * 0.06
        body += coin_side(cx + jitter, bottom - rx * 0.62 - i * step, rx, tones, width)
    return body


def gem(cx, cy, s, tones=GEM, width=SW):
    """A cut gem seen from the side, s = half its width."""
    light, main, shade = tones
    tl, tr = (cx - s * 0.52, cy - s * 0.5), (cx + s * 0.52, cy - s * 0.5)
    gl, gr = (cx - s, cy - s * 0.06), (cx + s, cy - s * 0.06)
    ml, mr = (cx - s * 0.36, cy - s * 0.06), (cx + s * 0.36, cy - s * 0.06)
    bot = (cx, cy + s * 0.94)
    facets = [((tl, gl, ml), "#ffffff"), ((tl, ml, mr, tr), light), ((tr, mr, gr), main),
              ((gl, ml, bot), main), ((ml, mr, bot), light), ((mr, gr, bot), shade)]
    body = "".join(f'<polygon points="{pts(p)}" fill="{c}"/>\n' for p, c in facets)
    body += (f'<polyline points="{pts([gl, gr])}" fill="none" stroke="{INK}" '
             f'stroke-width="{f(width * 0.5)}"/>\n')
    return body + outline(f'<polygon points="{pts([tl, tr, gr, bot, gl])}"/>', width) + "\n"


def bolt(cx, cy, s, tones=ENERGY, width=SW):
    """A lightning bolt about 2 s high."""
    light, main, shade = tones
    p = [(0.16, -1), (-0.6, 0.12), (-0.06, 0.12), (-0.24, 1), (0.6, -0.2), (0.04, -0.2)]
    p = [(cx + x * s, cy + y * s) for x, y in p]
    lit = [p[0], p[1], p[2], (cx - 0.02 * s, cy - 0.04 * s)]
    return (f'<polygon points="{pts(p)}" fill="{main}"/>\n'
            f'<polygon points="{pts(lit)}" fill="{light}"/>\n'
            f'<polygon points="{pts([p[3], p[4], (cx + 0.2 * s, cy + 0.04 * s)])}" '
            f'fill="{shade}"/>\n' + outline(f'<polygon points="{pts(p)}"/>', width) + "\n")


def crown(cx, cy, s, tones, points=3, jewels=(), width=SW):
    """A crown 2 s wide with the given number of points; jewels sit on its band."""
    light, main, shade = tones
    top, valley, band, base = cy - s * 0.95, cy - s * 0.15, cy + s * 0.1, cy + s * 0.5
    tips = [cx - s + 2 * s * i / (points - 1) for i in range(points)]
    outer = [(cx - s, base)]
    for i, x in enumerate(tips):
        outer.append((x, top))
        if i < points - 1:
            outer.append(((x + tips[i + 1]) / 2, valley))
    outer.append((cx + s, base))
    lit = [(cx - s, band), (cx - s, top), outer[2]]
    body = (f'<polygon points="{pts(outer)}" fill="{main}"/>\n'
            f'<polygon points="{pts(lit)}" fill="{light}"/>\n'
            f'<rect x="{f(cx - s)}" y="{f(band)}" width="{f(2 * s)}" height="{f(base - band)}" '
            f'fill="{shade}"/>\n' + outline(f'<polygon points="{pts(outer)}"/>', width) + "\n"
            f'<line x1="{f(cx - s)}" y1="{f(band)}" x2="{f(cx + s)}" y2="{f(band)}" '
            f'stroke="{INK}" stroke-width="{f(width * 0.6)}"/>\n')
    for x in tips:
        body += (f'<circle cx="{f(x)}" cy="{f(top)}" r="{f(s * 0.1)}" fill="{light}" '
                 f'stroke="{INK}" stroke-width="{f(width * 0.6)}"/>\n')
    for i, colour in enumerate(jewels):
        x = cx - s + 2 * s * (i + 0.5) / len(jewels)
        r = min(s * 0.15, s * 0.8 / len(jewels))
        body += (f'<circle cx="{f(x)}" cy="{f((band + base) / 2)}" r="{f(r)}" fill="{colour}" '
                 f'stroke="{INK}" stroke-width="{f(width * 0.5)}"/>\n')
    return body


SHIELD = "M22,16 H106 V58 C106,88 88,106 64,118 C40,106 22,88 22,58 Z"
SHIELD_LEFT = "M22,16 H64 V118 C40,106 22,88 22,58 Z"
SHIELD_FIELD = "M32,26 H96 V58 C96,82 82,96 64,106 C46,96 32,82 32,58 Z"


def shield(tones, field=None, transform=""):
    light, main, shade = tones
    g = f'<g transform="{transform}">\n' if transform else "<g>\n"
    body = (g + f'<path d="{SHIELD}" fill="{shade}"/>\n'
            f'<path d="{SHIELD_LEFT}" fill="{main}"/>\n')
    if field:
        body += f'<path d="{SHIELD_FIELD}" fill="{field}" stroke="{INK}" stroke-width="3"/>\n'
    body += outline(f'<path d="{SHIELD}"/>') + "\n"
    return body + "</g>\n"


def chevron(cx, y, w, thick, tones, width=SW):
    """A downward-pointing rank chevron; y is the top of its tip."""
    light, main, shade = tones
    h = w * 0.42
    p = [(cx - w, y - h), (cx, y), (cx + w, y - h), (cx + w, y - h + thick),
         (cx, y + thick), (cx - w, y - h + thick)]
    left = [p[0], p[1], p[4], p[5]]
    return (f'<polygon points="{pts(p)}" fill="{shade}"/>\n'
            f'<polygon points="{pts(left)}" fill="{main}"/>\n'
            + outline(f'<polygon points="{pts(p)}"/>', width) + "\n")


def laurel(cx, cy, r, tones, leaves=6, width=4):
    """Two laurel branches curving up around a badge."""
    light, main, shade = tones
    body = ""
    for side in (-1, 1):
        stem = (f'M{f(cx + side * r * 0.25)},{f(cy + r)} Q{f(cx + side * r * 1.05)},{f(cy + r * 0.9)} '
                f'{f(cx + side * r * 0.95)},{f(cy - r * 0.45)}')
        for colour, w in ((INK, width * 1.6), (shade, width * 0.6)):
            body += (f'<path d="{stem}" fill="none" stroke="{colour}" stroke-width="{f(w)}" '
                     'stroke-linecap="round"/>\n')
        for i in range(leaves):
            a = math.pi * (0.62 - 0.72 * (i + 0.5) / leaves)
            x = cx + side * r * 1.02 * math.cos(a)
            y = cy + r * 0.96 * math.sin(a)
            tilt = -50 - math.degrees(a)  # along the branch, leaning outwards
            body += tilted_ellipse(x, y, r * 0.2, r * 0.09, tilt if side > 0 else 180 - tilt,
                                   f'fill="{main if i % 2 else light}" stroke="{INK}" '
                                   f'stroke-width="{f(width * 0.75)}"')
    return body


# Emblems for the honour badges, each drawn around (64, 60) within about 50 px.
def emblem_tower():
    d = "M46,84 V50 H42 V36 H52 V43 H59 V36 H69 V43 H76 V36 H86 V50 H82 V84 Z"
    return (f'<path d="{d}" fill="{STEEL[2]}"/>\n'
            f'<path d="M46,84 V50 H42 V36 H52 V43 H59 V36 H64 V84 Z" fill="{STEEL[0]}"/>\n'
            f'<rect x="58" y="62" width="12" height="22" rx="6" fill="{INK}"/>\n'
            + outline(f'<path d="{d}"/>', 4) + "\n")


def emblem_shell():
    d = "M54,86 V56 C54,46 58,38 64,32 C70,38 74,46 74,56 V86 Z"
    return (f'<path d="{d}" fill="{GOLD[2]}"/>\n'
            f'<path d="M54,86 V56 C54,46 58,38 64,32 V86 Z" fill="{GOLD[1]}"/>\n'
            f'<rect x="52" y="70" width="24" height="8" fill="{COIN[2]}" stroke="{INK}" stroke-width="3"/>\n'
            + outline(f'<path d="{d}"/>', 4) + "\n")


def emblem_rocket():
    d = "M52,84 V52 C52,42 58,34 64,26 C70,34 76,42 76,52 V84 Z"
    fins = ""
    for p in ("52,64 40,86 52,82", "76,64 88,86 76,82"):
        fins += (f'<polygon points="{p}" fill="#e07b24" stroke="{INK}" stroke-width="3" '
                 'stroke-linejoin="round"/>\n')
    return (fins + f'<polygon points="56,84 64,98 72,84" fill="{GOLD[1]}" stroke="{INK}" '
            'stroke-width="3" stroke-linejoin="round"/>\n'
            f'<path d="{d}" fill="{SILVER[2]}"/>\n'
            f'<path d="M52,84 V52 C52,42 58,34 64,26 V84 Z" fill="{SILVER[0]}"/>\n'
            f'<path d="M54,44 C56,38 60,32 64,27 C68,32 72,38 74,44 Z" fill="{RED[1]}"/>\n'
            + outline(f'<path d="{d}"/>', 4) + "\n")


def emblem_snowflake(cx=64, cy=60, r=26, width=4):
    body = ""
    for colour, w in ((INK, width * 2.6), ("#dff6ff", width)):
        for k in range(3):
            a = math.radians(90 + 60 * k)
            dx, dy = r * math.cos(a), r * math.sin(a)
            body += (f'<line x1="{f(cx - dx)}" y1="{f(cy - dy)}" x2="{f(cx + dx)}" y2="{f(cy + dy)}" '
                     f'stroke="{colour}" stroke-width="{f(w)}" stroke-linecap="round"/>\n')
            for sgn in (-1, 1):
                bx, by = cx + sgn * dx * 0.62, cy + sgn * dy * 0.62
                for turn in (-1, 1):
                    b = a + (math.pi if sgn < 0 else 0) + turn * math.radians(45)
                    ex, ey = bx + r * 0.32 * math.cos(b), by + r * 0.32 * math.sin(b)
                    body += (f'<line x1="{f(bx)}" y1="{f(by)}" x2="{f(ex)}" y2="{f(ey)}" '
                             f'stroke="{colour}" stroke-width="{f(w)}" stroke-linecap="round"/>\n')
    return body


def emblem_wrench():
    d = ("M-7,34 V-6 C-16,-9 -20,-17 -20,-25 C-20,-31 -17,-36 -12,-39 V-27 L-5,-23 H5 "
         "L12,-27 V-39 C17,-36 20,-31 20,-25 C20,-17 16,-9 7,-6 V34 A7,7 0 0 1 -7,34 Z")
    half = ("M0,-23 H5 L12,-27 V-39 C17,-36 20,-31 20,-25 C20,-17 16,-9 7,-6 V34 "
            "A7,7 0 0 1 0,41 Z")
    return (f'<g transform="translate(64 60) rotate(45) scale(0.82)">\n'
            f'<path d="{d}" fill="{STEEL[0]}"/>\n<path d="{half}" fill="{STEEL[1]}"/>\n'
            + outline(f'<path d="{d}"/>', 4) + f'\n<circle cx="0" cy="28" r="3" fill="{INK}"/>\n</g>\n')


def badge_icon():
    """The red mark on a button whose screen has something to collect."""
    return svg(disc(64, 64, 50, RED)
               + f'<rect x="56" y="30" width="16" height="44" rx="8" fill="#ffffff"/>\n'
               + f'<circle cx="64" cy="92" r="9" fill="#ffffff"/>\n')


def ready_glow():
    """A soft gold halo behind a gift that can be taken now."""
    body = ""
    for r, opacity in ((62, 0.18), (50, 0.28), (38, 0.4)):
        body += f'<circle cx="64" cy="64" r="{r}" fill="#ffd23f" opacity="{opacity}"/>\n'
    return svg(body)


def heart(cx, cy, s, tones=RED, width=SW):
    """A heart about 2 s wide centred near (cx, cy)."""
    light, main, shade = tones
    def p(x, y):
        return f"{f(cx + x * s)},{f(cy + y * s)}"
    d = (f"M{p(0, 0.9)} C{p(-0.75, 0.42)} {p(-1, 0.05)} {p(-0.96, -0.32)} "
         f"C{p(-0.9, -0.78)} {p(-0.25, -0.92)} {p(0, -0.46)} "
         f"C{p(0.25, -0.92)} {p(0.9, -0.78)} {p(0.96, -0.32)} "
         f"C{p(1, 0.05)} {p(0.75, 0.42)} {p(0, 0.9)} Z")
    sh = (f"M{p(0, 0.9)} C{p(0.75, 0.42)} {p(1, 0.05)} {p(0.96, -0.32)} "
          f"C{p(0.8, 0.1)} {p(0.5, 0.4)} {p(0, 0.72)} Z")
    return (f'<path d="{d}" fill="{main}"/>\n<path d="{sh}" fill="{shade}"/>\n'
            + tilted_ellipse(cx - 0.52 * s, cy - 0.45 * s, 0.22 * s, 0.13 * s, -40, f'fill="{light}"')
            + outline(f'<path d="{d}"/>', width) + "\n")


EMBLEMS = {
    "tower": emblem_tower,
    "shell": emblem_shell,
    "rocket": emblem_rocket,
    "wrench": emblem_wrench,
    "heart": lambda: heart(64, 62, 24, width=4),
    "coin": lambda: disc(64, 61, 22, COIN, 4)
    + f'<circle cx="64" cy="61" r="12" fill="none" stroke="{COIN[2]}" stroke-width="3"/>\n',
    "gem": lambda: gem(64, 58, 26, width=4),
    "lightning": lambda: bolt(64, 60, 27, width=4),
    "crown": lambda: crown(64, 66, 24, GOLD, 3, (RED[1], GEM[1], RED[1]), 4),
}

# Upgrades 1-9 cost white stars, 10-18 blue and 19-27 yellow: one metal rank each.
# Every rank uses every emblem once; the emblem is what the upgrade improves (tower:
# hit points, shell: damage, lightning: reload, coin: starting gold, rocket: range,
# heart: starting hearts, gem: building price, wrench: repair price, crown: upgrade price).
RANKS = [
    (BRONZE, ["coin", "shell", "lightning", "tower", "rocket", "heart", "gem", "wrench", "crown"]),
    (SILVER, ["tower", "shell", "lightning", "gem", "rocket", "heart", "coin", "wrench", "crown"]),
    (GOLD, ["shell", "tower", "rocket", "lightning", "wrench", "heart", "gem", "coin", "crown"]),
]


def honour_badge(rank, emblem):
    metal = RANKS[rank][0]
    body = ""
    if rank == 2:
        body += laurel(64, 66, 52, ("#b6e43a", "#7ea33a", "#4f6b1f"))
    if rank >= 1:
        # Chevron wings under the shield mark the higher ranks.
        body += chevron(64, 112, 46, 12, metal)
    body += shield(metal, FIELD, "translate(64 62) scale(0.86) translate(-64 -64)")
    body += f'<g transform="translate(64 60) scale(0.9) translate(-64 -60)">\n{EMBLEMS[emblem]()}</g>\n'
    if rank == 2:
        body += star(64, 17, 16, GOLD, 3, 0.5)
    return svg(body)


def tower_level_badge(level):
    """Chevrons fill up to three, then stars add up; the top level turns red with a crown."""
    tones = STEEL if level <= 3 else BLUE if level <= 6 else RED
    body = ""
    if level == 7:
        body += laurel(64, 70, 52, GOLD, 5)
        body += shield(tones, FIELD, "translate(64 72) scale(0.84) translate(-64 -64)")
    else:
        body += shield(tones, FIELD, "translate(64 64) scale(0.92) translate(-64 -64)")
    chevrons = min(level, 3)
    stars = max(0, min(level - 3, 3))
    if stars == 0:
        tip = 70 + 8 * chevrons
    else:
        tip = 102 if level < 7 else 104
    for i in range(chevrons):
        body += chevron(64, tip - i * 16, 24, 10, GOLD, 4)
    star_y = 40 if level < 7 else 46
    star_x = {1: [64], 2: [50, 78], 3: [42, 64, 86]}.get(stars, [])
    for x in star_x:
        body += star(x, star_y if stars < 3 or x == 64 else star_y + 4, 15 if stars < 3 else 13,
                     SILVER, 2.5, 0.5)
    if level == 7:
        body += crown(64, 20, 20, GOLD, 3, (RED[1],), 4)
    return svg(body)


VIP_METALS = [BRONZE, SILVER, GOLD,
              ("#ffd0cc", "#ff6a5e", "#b8322f"),   # ruby
              ("#ffffff", "#c6f2ff", "#6fb6d6")]   # diamond
JEWELS = [RED[1], GEM[1], "#7ed957", "#b48ae6"]


def vip_crown(tier):
    """Tier 1 to 10: richer metal every two tiers and a point more within each pair, so
    no two neighbours look alike; jewels, a laurel, a halo and a crowning gem join as
    the tiers grow."""
    metal = VIP_METALS[(tier - 1) // 2]
    points = 3 + tier // 2                  # 3, 4, 4, 5, 5, 6, 6, 7, 7, 8
    jewels = [JEWELS[i % len(JEWELS)] for i in range(tier // 2 + 1)]
    body = ""
    if tier >= 7:
        for i in range(9):
            a = math.radians(-170 + i * 20)
            body += (f'<line x1="{f(64 + 44 * math.cos(a))}" y1="{f(70 + 44 * math.sin(a))}" '
                     f'x2="{f(64 + 60 * math.cos(a))}" y2="{f(70 + 60 * math.sin(a))}" '
                     f'stroke="{GOLD[1]}" stroke-width="5" stroke-linecap="round" opacity="0.85"/>\n')
    if tier >= 4:
        body += laurel(64, 74, 48, GOLD if tier < 9 else SILVER, 4 + tier // 3)
    body += crown(64, 76, 40, metal, points, jewels)
    if tier >= 9:
        body += gem(64, 30, 12 if tier == 9 else 16, VIP_METALS[4], 4)
    return svg(body)


def currency_icon(kind):
    if kind == "gold":
        return svg(coin_stack(50, 114, 32, 4) + disc(88, 86, 28, COIN)
                   + f'<circle cx="88" cy="86" r="16" fill="none" stroke="{COIN[2]}" stroke-width="4"/>\n')
    if kind == "gem":
        return svg(gem(64, 62, 52))
    return svg(disc(64, 64, 56, ("#6f8f3a", "#4f6b1f", "#2f4a12")) + bolt(64, 64, 42))


def star_icon(colour):
    if colour == "empty":
        p = pts(star_points(64, 68, 56, 56 * 0.45))
        inner = pts(star_points(64, 68, 40, 40 * 0.45))
        return svg(f'<polygon points="{p}" fill="#3b434c" fill-opacity="0.6"/>\n'
                   f'<polygon points="{inner}" fill="none" stroke="{STEEL[1]}" stroke-width="4" '
                   'stroke-linejoin="round"/>\n' + outline(f'<polygon points="{p}"/>') + "\n")
    return svg(star(64, 68, 58, STAR_COLOURS[colour]))


def medal(colour):
    """A neck-ribbon medal in a star colour."""
    tones = STAR_COLOURS[colour]
    ribbon = ("#e8605e", "#c8383a", "#8a2224")
    body = ""
    for strap, tone in (("98,6 74,6 52,74 78,74", ribbon[2]), ("30,6 54,6 76,74 50,74", ribbon[1])):
        body += (f'<polygon points="{strap}" fill="{tone}" stroke="{INK}" stroke-width="{SW}" '
                 'stroke-linejoin="round"/>\n')
    body += (f'<line x1="42" y1="8" x2="63" y2="72" stroke="{tones[1]}" stroke-width="6"/>\n'
             + disc(64, 84, 36, tones) + star(64, 85, 22, tones, 3, 0.5))
    return svg(body)


def gold_pack(n):
    """A few coins growing to a treasure chest."""
    if n == 1:
        return svg(coin_stack(64, 104, 34, 3))
    if n == 2:
        return svg(coin_stack(44, 108, 28, 3) + coin_stack(82, 110, 28, 5))
    if n == 3:
        return svg(coin_stack(36, 110, 24, 3) + coin_stack(92, 110, 24, 4)
                   + coin_stack(64, 116, 26, 6))
    return svg(chest(n == 5, gems=False))


def gem_pack(n):
    if n == 1:
        return svg(gem(44, 76, 28) + gem(84, 56, 30))
    if n == 2:
        return svg(gem(34, 84, 24) + gem(94, 84, 24) + gem(64, 52, 32))
    if n == 3:
        return svg(gem(26, 94, 18) + gem(102, 94, 18) + gem(44, 64, 24) + gem(86, 64, 24)
                   + gem(64, 92, 26))
    return svg(chest(n == 5, gems=True))


def chest(overflow, gems):
    """An open chest heaped with coins or gems; the biggest pack overflows."""
    wood = ("#c88a52", "#9a5f2e", "#6b3e1c")
    body = (f'<path d="M18,48 C18,24 110,24 110,48 L104,60 H24 Z" fill="{wood[2]}" '
            f'stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n')
    if gems:
        body += gem(46, 56, 18, width=4) + gem(82, 54, 18, width=4) + gem(64, 48, 20, width=4)
    else:
        body += coin_stack(44, 66, 18, 2) + coin_stack(84, 66, 18, 2) + coin_stack(64, 62, 20, 3)
    body += (f'<rect x="18" y="62" width="92" height="50" rx="6" fill="{wood[1]}"/>\n'
             f'<rect x="18" y="62" width="92" height="12" fill="{wood[0]}"/>\n'
             f'<rect x="34" y="62" width="8" height="50" fill="{GOLD[2]}"/>\n'
             f'<rect x="86" y="62" width="8" height="50" fill="{GOLD[2]}"/>\n'
             f'<rect x="56" y="72" width="16" height="18" rx="3" fill="{GOLD[1]}" stroke="{INK}" stroke-width="3"/>\n'
             + outline('<rect x="18" y="62" width="92" height="50" rx="6"/>') + "\n")
    if overflow:
        if gems:
            body += gem(22, 104, 16, width=4) + gem(108, 100, 14, width=4)
        else:
            body += coin_stack(20, 120, 14, 2) + coin_stack(110, 120, 14, 3)
    return body


def energy_pack(n):
    if n == 1:
        return svg(bolt(64, 64, 54))
    if n == 2:
        body = (f'<rect x="52" y="14" width="24" height="12" rx="3" fill="{STEEL[1]}" stroke="{INK}" stroke-width="{SW}"/>\n'
                f'<rect x="30" y="24" width="68" height="92" rx="10" fill="{STEEL[2]}"/>\n'
                f'<rect x="30" y="24" width="34" height="92" rx="10" fill="{STEEL[1]}"/>\n'
                f'<rect x="40" y="36" width="48" height="70" rx="5" fill="#2f4a12" stroke="{INK}" stroke-width="3"/>\n'
                + outline('<rect x="30" y="24" width="68" height="92" rx="10"/>') + "\n"
                + bolt(64, 71, 30, width=4))
        return svg(body)
    # A generator: a steel housing with a bolt window and two cooling fins.
    body = (f'<rect x="10" y="92" width="108" height="22" rx="6" fill="{STEEL[2]}" stroke="{INK}" stroke-width="{SW}"/>\n'
            f'<rect x="22" y="30" width="84" height="66" rx="10" fill="{STEEL[2]}"/>\n'
            f'<rect x="22" y="30" width="42" height="66" rx="10" fill="{STEEL[1]}"/>\n'
            + outline('<rect x="22" y="30" width="84" height="66" rx="10"/>') + "\n"
            + f'<circle cx="64" cy="63" r="25" fill="#2f4a12" stroke="{INK}" stroke-width="4"/>\n'
            + bolt(64, 63, 22, width=4))
    for x in (30, 98):
        body += f'<line x1="{x}" y1="42" x2="{x}" y2="84" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
    body += (f'<path d="M40,30 V16 M88,30 V16" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>\n'
             f'<path d="M40,30 V16 M88,30 V16" stroke="{ENERGY[1]}" stroke-width="4" stroke-linecap="round"/>\n')
    return svg(body)


def achievement_icon():
    return svg(laurel(64, 66, 52, ("#b6e43a", "#7ea33a", "#4f6b1f"), 6, 5)
               + disc(64, 60, 38, GOLD) + star(64, 61, 24, GOLD, 4, 0.5))


def vip_icon():
    return svg(crown(64, 72, 50, GOLD, 5, (RED[1], GEM[1], RED[1])))


def light_rays(rays=16):
    """Alternating wedges of a sun-burst, drawn once and rotated by the victory pop-up."""
    body = ('<circle cx="256" cy="256" r="120" fill="#ffd23f" opacity="0.25"/>\n')
    half = math.pi / rays / 2
    for i in range(rays):
        a = 2 * math.pi * i / rays
        p = [(256, 256), (256 + 256 * math.cos(a - half), 256 + 256 * math.sin(a - half)),
             (256 + 256 * math.cos(a + half), 256 + 256 * math.sin(a + half))]
        body += f'<polygon points="{pts(p)}" fill="#ffd23f" opacity="0.35"/>\n'
    return svg(body, 512, 512)


def write(rel, text):
    path = ART / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def main():
    for kind in ("gold", "gem", "energy"):
        write(f"ui/icon_{kind}.svg", currency_icon(kind))
    for colour in ("white", "blue", "yellow", "empty"):
        write(f"ui/star_{colour}.svg", star_icon(colour))
    for colour in ("white", "blue", "yellow"):
        write(f"ui/medal_{colour}.svg", medal(colour))
    write("ui/achievement.svg", achievement_icon())
    write("ui/badge.svg", badge_icon())
    write("ui/ready_glow.svg", ready_glow())
    write("ui/vip.svg", vip_icon())
    write("ui/light_rays.svg", light_rays())
    for level in range(1, 8):
        write(f"ui/tower_level_{level}.svg", tower_level_badge(level))
    for rank, (_, emblems) in enumerate(RANKS):
        for i, emblem in enumerate(emblems):
            write(f"upgrades/upgrade_{rank * 9 + i + 1}.svg", honour_badge(rank, emblem))
    for tier in range(1, 11):
        write(f"vip/vip_{tier}.svg", vip_crown(tier))
    for n in range(1, 6):
        write(f"shop/gold_{n}.svg", gold_pack(n))
        write(f"shop/gem_{n}.svg", gem_pack(n))
    for n in range(1, 4):
        write(f"shop/energy_{n}.svg", energy_pack(n))


if __name__ == "__main__":
    main()
