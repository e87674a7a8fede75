"""Salon rooms for the backgrounds: striped wallpaper, a shelf of polish bottles, a vanity mirror with
bulbs, a window, a plant and a tiled floor, in one of six colour themes."""

import math

from . import palette as pal
from .shapes import petal_d, rounded_star_d
from .svg import Doc, circle, g, path, rect

W, H = 1280, 720

THEMES = {
    "pink": {"wall": "#ffd6e8", "stripe": "#ffe8f2", "trim": "#ff8fc4", "floor": "#f7e0ea", "tile": "#eec6d8",
             "window": ("#bfe9ff", "#e8f8ff"), "curtain": "#ff9ec7"},
    "mint": {"wall": "#d2f5e8", "stripe": "#e8fbf4", "trim": "#3fc4a0", "floor": "#e6f4ee", "tile": "#c8e8da",
             "window": ("#bfe9ff", "#e8f8ff"), "curtain": "#7fe0c0"},
    "lilac": {"wall": "#e6dcff", "stripe": "#f2ecff", "trim": "#9b7bf0", "floor": "#efe8fa", "tile": "#dccff2",
              "window": ("#ffd6ec", "#fff0f8"), "curtain": "#c9a6ff"},
    "peach": {"wall": "#ffe2cc", "stripe": "#fff0e4", "trim": "#ff9a6a", "floor": "#f8e6da", "tile": "#f0d0bc",
              "window": ("#ffe9a8", "#fff8e0"), "curtain": "#ffb38a"},
    "sky": {"wall": "#d6ecff", "stripe": "#e8f4ff", "trim": "#5aa8f0", "floor": "#e4eef8", "tile": "#c8dcf0",
            "window": ("#8fd3ff", "#e6f7ff"), "curtain": "#8fc8ff"},
    "night": {"wall": "#5a4a9c", "stripe": "#6656a8", "trim": "#ffb3d1", "floor": "#4a3d80", "tile": "#3f336e",
              "window": ("#1f2a6b", "#4a3f9c"), "curtain": "#ff8fc4"},
}

BOTTLES = ["#f2445a", "#ff6fae", "#ffa041", "#ffd84a", "#5fe0b5", "#4a8cff", "#8c5cf0", "#ff9ec7", "#2ec4c6",
           "#b98cff", "#ff7b6b", "#66d16e"]


def bottle(x, y, colour, s=1.0):
    """A polish bottle standing on y."""
    return g(rect(x - 7 * s, y - 70 * s, 14 * s, 26 * s, rx=3 * s, fill="#3b2a45"),
             rect(x - 16 * s, y - 46 * s, 32 * s, 46 * s, rx=8 * s, fill=colour, stroke=pal.outline_of(colour),
                  stroke_width=2.5),
             rect(x - 10 * s, y - 40 * s, 5 * s, 28 * s, rx=2.5 * s, fill="#ffffff", opacity=0.5))


def shelf(x, y, width, colours, trim):
    items = [rect(x, y, width, 12, rx=6, fill=pal.darken(trim, 0.05)),
             rect(x + 8, y + 12, 10, 20, fill=pal.darken(trim, 0.2)), rect(x + width - 18, y + 12, 10, 20,
                                                                            fill=pal.darken(trim, 0.2))]
    n = len(colours)
    for i, c in enumerate(colours):
        items.append(bottle(x + 24 + i * (width - 48) / max(1, n - 1), y, c, 0.9))
    return items


def mirror(cx, cy, r, trim, night):
    glass = "#e8f6ff" if not night else "#8a7ad6"
    items = [circle(cx, cy, r + 22, fill=trim), circle(cx, cy, r, fill=glass),
             path(f"M{cx - r * 0.6},{cy - r * 0.2} L{cx - r * 0.2},{cy - r * 0.6} M{cx - r * 0.5},{cy + r * 0.05} "
                  f"L{cx + r * 0.05},{cy - r * 0.5}", stroke="#ffffff", stroke_width=10, stroke_linecap="round",
                  opacity=0.7)]
    for k in range(10):
        a = math.radians(-90 + k * 36)
        bx, by = cx + (r + 22) * math.cos(a), cy + (r + 22) * math.sin(a)
        items += [circle(bx, by, 15, fill="#fff3b0", opacity=0.5), circle(bx, by, 9, fill="#fffbe6")]
    return items


def plant(x, y):
    leaves = [path(petal_d(x, y - 60, 70, 34, a), fill=c, stroke="#2f9a55", stroke_width=2)
              for a, c in [(-50, "#5fd68a"), (-20, "#4cc27a"), (10, "#5fd68a"), (40, "#4cc27a"), (-5, "#6fe09a")]]
    return leaves + [path(f"M{x - 44},{y - 64} L{x + 44},{y - 64} L{x + 34},{y} L{x - 34},{y} Z", fill="#ff9a6a",
                          stroke="#e07a4a", stroke_width=3),
                     rect(x - 50, y - 74, 100, 14, rx=7, fill="#ffb38a")]


def salon_room(doc: Doc, theme):
    t = THEMES[theme]
    night = theme == "night"
    floor_y = 600
    wallpaper = doc.pattern(64, 64, rect(0, 0, 32, 64, fill=t["stripe"]),
                            circle(48, 16, 4, fill="#ffffff", opacity=0.5))
    tiles = doc.pattern(80, 80, rect(0, 0, 80, 80, fill=t["floor"]), rect(0, 0, 40, 40, fill=t["tile"]),
                        rect(40, 40, 40, 40, fill=t["tile"]))
    sky_fill = doc.linear([(0, t["window"][0]), (1, t["window"][1])])
    items = [rect(0, 0, W, H, fill=t["wall"]), rect(0, 0, W, floor_y, fill=wallpaper),
             rect(0, floor_y - 90, W, 90, fill=pal.lighten(t["trim"], 0.55)),
             rect(0, floor_y - 96, W, 10, fill=t["trim"]), rect(0, floor_y, W, H - floor_y, fill=tiles),
             rect(0, floor_y, W, 8, fill=pal.darken(t["trim"], 0.1))]
    # Window with curtains on the left, high up.
    wx, wy, ww, wh = 70, 60, 240, 230
    items += [rect(wx - 12, wy - 12, ww + 24, wh + 24, rx=16, fill="#ffffff"), rect(wx, wy, ww, wh, rx=8, fill=sky_fill),
              rect(wx + ww / 2 - 5, wy, 10, wh, fill="#ffffff"), rect(wx, wy + wh / 2 - 5, ww, 10, fill="#ffffff")]
    if night:
        items += [circle(wx + 170, wy + 60, 26, fill="#fff3b0"), circle(wx + 182, wy + 52, 22, fill=t["window"][0])]
        items += [path(rounded_star_d(x, y, 7), fill="#fff3b0") for x, y in [(wx + 40, wy + 40), (wx + 80, wy + 150),
                                                                             (wx + 190, wy + 170), (wx + 60, wy + 90)]]
    else:
        items += [g(circle(wx + 70, wy + 70, 22), circle(wx + 100, wy + 60, 28), circle(wx + 128, wy + 72, 20),
                    fill="#ffffff", opacity=0.9)]
    cur = t["curtain"]
    items += [path(f"M{wx - 30},{wy - 30} Q{wx + 30},{wy + 120} {wx - 10},{wy + wh + 40} L{wx - 40},{wy + wh + 40} "
                   f"L{wx - 40},{wy - 30} Z", fill=cur),
              path(f"M{wx + ww + 30},{wy - 30} Q{wx + ww - 30},{wy + 120} {wx + ww + 10},{wy + wh + 40} "
                   f"L{wx + ww + 40},{wy + wh + 40} L{wx + ww + 40},{wy - 30} Z", fill=cur),
              rect(wx - 50, wy - 40, ww + 100, 14, rx=7, fill=pal.darken(cur, 0.2))]
    # Polish shelves on the left under the window and a vanity mirror on the right.
    items += shelf(40, 420, 300, BOTTLES[:6], t["trim"]) + shelf(40, 520, 300, BOTTLES[6:], t["trim"])
    items += mirror(1090, 250, 120, t["trim"], night)
    items += [rect(960, 430, 270, 24, rx=10, fill=pal.darken(t["trim"], 0.05)),
              rect(980, 454, 230, 146, rx=10, fill=pal.lighten(t["trim"], 0.3)),
              rect(1000, 480, 90, 44, rx=8, fill=pal.lighten(t["trim"], 0.6)),
              rect(1110, 480, 90, 44, rx=8, fill=pal.lighten(t["trim"], 0.6)),
              circle(1045, 502, 6, fill=t["trim"]), circle(1155, 502, 6, fill=t["trim"]),
              bottle(1000, 430, BOTTLES[1]), bottle(1040, 430, BOTTLES[4]), bottle(1200, 430, BOTTLES[6])]
    # In the right corner, clear of the girls and the hands the screens put in the middle.
    items += plant(1222, floor_y + 20)
    # Lights hanging over the middle, kept high so the hand has the centre.
    for x in (520, 760):
        items += [rect(x - 2, 0, 4, 70, fill=pal.darken(t["trim"], 0.3)),
                  path(f"M{x - 40},{100} Q{x},{40} {x + 40},{100} Z", fill=t["trim"]),
                  circle(x, 104, 14, fill="#fff6c8"), circle(x, 112, 40, fill="#fff6c8", opacity=0.25)]
    return items
