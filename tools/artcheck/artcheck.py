#!/usr/bin/env python3
"""Checks that the icon art stays inside the SVG subset the game's rasteriser draws.

Usage: artcheck.py [ART_DIR]   (default: content/art next to this repository)
Prints one line per problem as "file: what is wrong" and exits 1 when there is any.
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

SVG_NS = "http://www.w3.org/2000/svg"
ICON_BYTES = 8 * 1024     # icons are hand-written paths; more means something went wrong
SCENE_BYTES = 32 * 1024   # larger pictures such as bosses and maps

# Elements nanosvg draws; anything else is either ignored by it or unsafe to rely on.
ELEMENTS = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "polygon",
            "polyline", "line", "linearGradient", "radialGradient", "stop"}
PAINT_ATTRS = {"fill", "stroke", "stop-color"}
ATTRS = PAINT_ATTRS | {
    "xmlns", "width", "height", "viewBox", "id", "transform",
    "d", "x", "y", "rx", "ry", "cx", "cy", "r", "points", "x1", "y1", "x2", "y2",
    "fx", "fy", "offset", "gradientUnits", "gradientTransform", "spreadMethod",
    "stroke-width", "stroke-linejoin", "stroke-linecap", "stroke-miterlimit",
    "opacity", "fill-opacity", "stroke-opacity", "stop-opacity", "fill-rule",
}
HEX = re.compile(r"#[0-9a-f]{3}([0-9a-f]{3})?")
GRADIENT_REF = re.compile(r"url\(#([A-Za-z][\w-]*)\)")

# Icon folders draw on a 128 px square canvas, apart from the files listed here;
# elsewhere the canvas may be any size as long as it matches its view box.
ICON_FOLDERS = {"ui", "towers", "powerups", "items", "upgrades", "vip", "shop", "missions"}
SIZES = {"ui/logo.svg": (512, 256), "ui/light_rays.svg": (512, 512)}
ICON_SIZE = (128, 128)


def local(tag):
    return tag.split("}", 1)[-1]


def check_paint(value, gradients):
    if value == "none" or HEX.fullmatch(value):
        return None
    ref = GRADIENT_REF.fullmatch(value)
    if ref:
        return None if ref.group(1) in gradients else f"unknown gradient '{ref.group(1)}'"
    return f"paint '{value}' is not a lower-case hex colour, none or a gradient"


def check_file(path, rel):
    problems = []
    icon = rel.split("/", 1)[0] in ICON_FOLDERS
    limit = ICON_BYTES if icon else SCENE_BYTES
    if path.stat().st_size > limit:
        problems.append(f"{path.stat().st_size} bytes, over {limit}")
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as err:
        return [f"not well-formed XML: {err}"]
    if root.tag != f"{{{SVG_NS}}}svg":
        return ["root element is not an SVG element in the SVG namespace"]

    if rel in SIZES:
        w, h = SIZES[rel]
    elif icon:
        w, h = ICON_SIZE
    else:
        w, h = root.get("width"), root.get("height")
    expected = {"width": str(w), "height": str(h), "viewBox": f"0 0 {w} {h}"}
    for key, want in expected.items():
        if root.get(key) != want:
            problems.append(f"svg {key} is '{root.get(key)}', expected '{want}'")

    gradients = {el.get("id") for el in root.iter()
                 if local(el.tag) in ("linearGradient", "radialGradient")}
    drawn = 0
    for el in root.iter():
        if not el.tag.startswith(f"{{{SVG_NS}}}"):
            problems.append(f"element '{el.tag}' is outside the SVG namespace")
            continue
        name = local(el.tag)
        if name not in ELEMENTS:
            problems.append(f"element <{name}> is not allowed")
            continue
        if name not in ("svg", "g", "defs", "linearGradient", "radialGradient", "stop"):
            drawn += 1
        if (el.text or "").strip():
            problems.append(f"<{name}> holds text")
        for key, value in el.attrib.items():
            if key not in ATTRS:
                problems.append(f"<{name}> attribute '{key}' is not allowed")
            elif key in PAINT_ATTRS:
                err = check_paint(value, gradients)
                if err:
                    problems.append(f"<{name}> {key}: {err}")
    if drawn == 0:
        problems.append("draws nothing")
    return problems


def main(argv):
    art = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2] / "content" / "art"
    files = sorted(art.rglob("*.svg"))
    if not files:
        print(f"{art}: no SVG files found")
        return 1
    failed = 0
    for path in files:
        rel = path.relative_to(art).as_posix()
        for problem in check_file(path, rel):
            print(f"{rel}: {problem}")
            failed += 1
    print(f"{len(files)} files checked, {failed} problems")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
