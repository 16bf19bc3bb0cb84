#!/usr/bin/python3
"""Writes every picture of the game into Resources/res_game/.

Usage: tools/art/generate.py [--out DIR] [--icons DIR] [--only candies,ui,panels,screens,aim,appicon]
Deterministic: all randomness is seeded, so a rerun rewrites identical files.
"""
import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import candies  # noqa: E402
import ui  # noqa: E402
import panels  # noqa: E402
import screens  # noqa: E402
import aim  # noqa: E402
import appicon  # noqa: E402


def main():
    root = os.path.normpath(os.path.join(HERE, "..", "..", "Resources", "res_game"))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=root, help="the res_game folder to write into")
    icons = os.path.normpath(os.path.join(HERE, "..", "..", "Hosts", "desktop", "share", "icons", "hicolor"))
    ap.add_argument("--icons", default=icons, help="the hicolor folder the application icon goes into")
    ap.add_argument("--only", default="candies,ui,panels,screens,aim,appicon")
    args = ap.parse_args()
    img = os.path.join(args.out, "img")
    mp = os.path.join(args.out, "map")
    os.makedirs(img, exist_ok=True)
    os.makedirs(mp, exist_ok=True)
    steps = {
        "candies": lambda: candies.generate(img),
        "ui": lambda: ui.generate(img),
        "panels": lambda: panels.generate(img),
        "screens": lambda: screens.generate(img, mp),
        "aim": lambda: aim.generate(img),
        "appicon": lambda: appicon.generate(args.icons),
    }
    total = 0
    for name in args.only.split(","):
        t = time.time()
        files = steps[name]()
        total += len(files)
        print(f"{name}: {len(files)} pictures in {time.time() - t:.1f} s")
    print(f"{total} pictures written")


if __name__ == "__main__":
    main()
