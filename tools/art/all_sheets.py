#!/usr/bin/env python3
"""Writes a contact sheet for every folder of the built resource tree, plus the nail and hand checks.

    all_sheets.py ASSETS OUT_DIR [--rsvg rsvg-convert]
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def folders(assets):
    out = {"."}
    for root, _, files in os.walk(assets):
        if any(f.endswith(".png") for f in files):
            out.add(os.path.relpath(root, assets))
    return sorted(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("assets")
    ap.add_argument("out")
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    tool = [sys.executable, "-B", os.path.join(HERE, "contact_sheet.py"), args.assets]
    sheet = tool + ["--rsvg", args.rsvg]
    for folder in folders(args.assets):
        name = "root" if folder == "." else folder.replace("/", "_").replace(" ", "_")
        subprocess.run(tool + [folder, "--rsvg", args.rsvg, "-o", os.path.join(args.out, name + ".png")], check=True)
    if os.path.isdir(os.path.join(args.assets, "nailDesign")):
        subprocess.run(sheet + ["--nails", "-o", os.path.join(args.out, "check_nails.png")], check=True)
    if os.path.isdir(os.path.join(args.assets, "handSkin2")):
        subprocess.run(sheet + ["--hand", "-o", os.path.join(args.out, "check_hands.png")], check=True)
    print(f"contact sheets in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
