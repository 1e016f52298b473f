#!/usr/bin/env python3
"""Writes the battlefield sprites into content/art/battle/.

Usage: make_battle_art.py [OUT_DIR]   (default: content/art/battle of this repository)
The output is committed; run this again after changing a drawing.
"""
import sys
from pathlib import Path

import effects
import enemies
import road
import terrain
import towers

MODULES = [towers, enemies, effects, road, terrain]


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else \
        Path(__file__).resolve().parents[3] / "content" / "art" / "battle"
    for module in MODULES:
        module.write_all(root)
    print(f"wrote {sum(1 for _ in root.rglob('*.svg'))} files under {root}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
