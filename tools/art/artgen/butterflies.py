"""The 40 butterflies (`decore2`): five wing cuts in eight colourings, seen from above, wings open."""

from . import palette as pal
from .resource import Picture
from .svg import Doc, circle, ellipse, g, path

SIZE = 160
BX = 80  # the body's axis

# Left wings (upper, lower) of each cut, with the body at x = 80; the right wings are their mirror.
WINGS = [
    ("M80,76 C60,20 14,14 12,46 C10,72 40,84 80,84 Z",
     "M80,84 C50,86 24,100 30,126 C36,146 66,134 80,96 Z"),
    ("M80,74 C66,24 22,10 12,30 C6,48 30,76 80,84 Z",
     "M80,86 C56,90 34,104 38,122 L28,150 C42,148 52,136 56,128 C68,120 78,106 80,94 Z"),
    ("M80,78 C76,40 50,16 28,24 C8,32 12,66 36,78 C50,86 70,86 80,84 Z",
     "M80,86 C60,92 38,112 46,132 C56,148 78,126 80,98 Z"),
    ("M80,78 C60,40 30,16 6,18 C12,44 24,76 80,86 Z",
     "M80,86 C58,88 30,102 34,124 C40,142 70,132 80,98 Z"),
    ("M80,80 C72,40 40,22 22,34 C6,46 14,80 42,84 C56,86 70,86 80,84 Z",
     "M80,86 C62,88 32,96 32,120 C32,144 64,140 80,98 Z"),
]

# wing colour, colour near the body, detail colour, detail kind
COLOURINGS = [
    ("#ff6fae", "#ffe14d", "#ffffff", "dots"),
    ("#4fb8ff", "#e6f6ff", "#1f5fd6", "eyes"),
    ("#b98cff", "#ff9ec7", "#ffffff", "dots"),
    ("#ff9a2e", "#ffd166", "#3b2a45", "veins"),
    ("#5fe0b5", "#fff3a0", "#ff6fae", "eyes"),
    ("rainbow", "#ffffff", "#ffffff", "bands"),
    ("#f2445a", "#ff9aa8", "#2a1a22", "spots"),
    ("#c9a6ff", "#bfe9ff", "#ffffff", "edge"),
]


def _mirror(item):
    return g(item, transform=f"translate({2 * BX} 0) scale(-1 1)")


def _details(kind, colour, cut):
    if kind == "dots":
        spots = [(22, 44, 5), (32, 30, 4), (46, 24, 3.5), (40, 122, 4), (50, 132, 3)]
        return [circle(x, y, r, fill=colour, opacity=0.95) for x, y, r in spots]
    if kind == "eyes":
        return [circle(40, 50, 12, fill="#ffffff"), circle(40, 50, 8, fill=colour), circle(38, 48, 3, fill="#ffffff"),
                circle(52, 118, 7, fill="#ffffff"), circle(52, 118, 4, fill=colour)]
    if kind == "veins":
        d = "M80,80 L20,40 M80,80 L30,26 M80,80 L14,60 M80,88 L36,118 M80,88 L52,132"
        return [path(d, fill="none", stroke=colour, stroke_width=2.5, stroke_linecap="round", opacity=0.8),
                *[circle(x, y, 2.5, fill="#ffffff") for x, y in [(16, 44), (22, 32), (34, 22), (34, 128), (44, 138)]]]
    if kind == "spots":
        return [circle(x, y, r, fill=colour) for x, y, r in [(36, 46, 9), (56, 36, 6), (46, 116, 7)]]
    if kind == "edge":
        up, low = WINGS[cut]
        return [path(up, fill="none", stroke=pal.darken("#c9a6ff", 0.3), stroke_width=8, opacity=0.6),
                path(low, fill="none", stroke=pal.darken("#c9a6ff", 0.3), stroke_width=8, opacity=0.6),
                *[circle(x, y, 3, fill=colour) for x, y in [(18, 40), (28, 28), (42, 22), (36, 128)]]]
    return []


def butterfly_svg(cut, colouring):
    wing_colour, inner, detail, kind = colouring
    doc = Doc(SIZE, SIZE)
    up, low = WINGS[cut]
    if wing_colour == "rainbow":
        wing = doc.radial([(0, "#fff6a8"), (0.35, "#ffd93d"), (0.55, "#ff9f45"), (0.75, "#ff6fae"), (1, "#8c6cf5")],
                          cx=BX, cy=84, r=78, units="userSpaceOnUse")
        line = "#8c4fc0"
    else:
        wing = doc.radial([(0, inner), (0.45, pal.mix(inner, wing_colour, 0.6)), (1, wing_colour)],
                          cx=BX, cy=84, r=76, units="userSpaceOnUse")
        line = pal.outline_of(wing_colour)
    clip = doc.clip(path(up), path(low))
    half = g(path(low, fill=wing, stroke=line, stroke_width=3, stroke_linejoin="round"),
             path(up, fill=wing, stroke=line, stroke_width=3, stroke_linejoin="round"),
             g(*_details(kind, detail, cut), clip_path=clip),
             ellipse(44, 44, 12, 6, fill="#ffffff", opacity=0.35, transform="rotate(-30 44 44)"))
    soft = doc.blur(3)
    body = "#5b2b57"
    doc.add(ellipse(BX, 92, 44, 10, fill="#5b2b57", opacity=0.12, filter=soft),
            half, _mirror(half),
            ellipse(BX, 92, 6.5, 30, fill=body),
            circle(BX, 60, 8.5, fill=body),
            circle(BX - 3, 58, 2, fill="#ffffff"), circle(BX + 3, 58, 2, fill="#ffffff"),
            path(f"M{BX - 3},54 Q{BX - 12},36 {BX - 20},30 M{BX + 3},54 Q{BX + 12},36 {BX + 20},30", fill="none",
                 stroke=body, stroke_width=2.5, stroke_linecap="round"),
            circle(BX - 20, 30, 3.5, fill=body), circle(BX + 20, 30, 3.5, fill=body),
            *[path(f"M{BX - 5},{y} Q{BX},{y + 3} {BX + 5},{y}", fill="none", stroke="#8a5a86", stroke_width=1.5)
              for y in (80, 90, 100, 110)])
    return doc.text()


def pictures():
    # Item n: cut n % 5 in colouring n // 5, so neighbours in the list differ in shape.
    return [Picture(f"decore2/{n}", SIZE, SIZE, svg=butterfly_svg(n % len(WINGS), COLOURINGS[n // len(WINGS)]))
            for n in range(40)]
