#!/usr/bin/env python3
"""Prints the generated tables of docs/art.md (hand layout, finger nail rectangle, polish palette), so
the docs can be brought up to date after the geometry or the colours change. The art checks compare
the docs with the generator."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import hands, palette  # noqa: E402


def hand_table():
    lines = ["| finger | nail centre (x, y) | nail size (w x h) | angle | ring centre (x, y) | ring width |",
             "|---|---|---|---|---|---|"]
    for f in hands.hand_layout():
        lines.append(f"| {f['finger']} ({f['name']}) | {f['nail_cx']}, {f['nail_cy']} | {f['nail_w']} x {f['nail_h']} "
                     f"| {f['angle']} | {f['ring_cx']}, {f['ring_cy']} | {f['ring_w']} |")
    return "\n".join(lines)


def finger_rect():
    x, y, w, h = hands.FINGER_NAIL_RECT
    return f"x = {x}, y = {y}, width {w}, height {h}"


def palette_table():
    lines = ["| base | shade 0 | shade 1 | shade 2 (base) | shade 3 | shade 4 | shade 5 |", "|---|---|---|---|---|---|---|"]
    for n, entry in enumerate(palette.POLISH):
        lines.append(f"| {n} | " + " | ".join(f"`{c}`" for c in entry["shades"]) + " |")
    return "\n".join(lines)


if __name__ == "__main__":
    print(hand_table(), "", finger_rect(), "", palette_table(), sep="\n")
