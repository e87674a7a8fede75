"""The 28 fruit slices and berries (`fruitdecore`), flat and bright with a soft outline."""

import math

from . import palette as pal
from .resource import Picture
from .shapes import Rng, petal_d, star_d
from .svg import Doc, circle, ellipse, g, path, rect, rotate

SIZE = 150
C = SIZE / 2


def ol(c):
    return pal.outline_of(c)


def shine(x, y, rx=10, ry=6, angle=-35):
    return ellipse(x, y, rx, ry, fill="#ffffff", opacity=0.6, transform=rotate(angle, x, y))


def leaf(x, y, length, angle, colour="#4cc25a"):
    return path(petal_d(x, y, length, length * 0.5, angle), fill=colour, stroke=ol(colour), stroke_width=3)


def citrus(doc, peel, pith, flesh, segments=10):
    items = [circle(C, C, 64, fill=peel, stroke=ol(peel), stroke_width=4), circle(C, C, 56, fill=pith)]
    for k in range(segments):
        a0 = math.radians(k * 360 / segments + 4)
        a1 = math.radians((k + 1) * 360 / segments - 4)
        r0, r1 = 8, 50
        d = (f"M{C + r0 * math.cos(a0):.1f},{C + r0 * math.sin(a0):.1f} L{C + r1 * math.cos(a0):.1f},"
             f"{C + r1 * math.sin(a0):.1f} A{r1},{r1} 0 0 1 {C + r1 * math.cos(a1):.1f},{C + r1 * math.sin(a1):.1f} "
             f"L{C + r0 * math.cos(a1):.1f},{C + r0 * math.sin(a1):.1f} Z")
        items.append(path(d, fill=flesh, stroke=pal.lighten(flesh, 0.4), stroke_width=2, stroke_linejoin="round"))
        mid = math.radians((k + 0.5) * 360 / segments)
        items.append(ellipse(C + 32 * math.cos(mid), C + 32 * math.sin(mid), 3, 7, fill=pal.lighten(flesh, 0.45),
                             transform=rotate(math.degrees(mid) + 90, C + 32 * math.cos(mid), C + 32 * math.sin(mid))))
    items += [circle(C, C, 7, fill=pith), shine(C - 36, C - 36, 12, 6)]
    return items


def orange(doc):
    return citrus(doc, "#ff9a1f", "#fff1d6", "#ffab3d")


def lemon(doc):
    return citrus(doc, "#ffd21f", "#fffbe0", "#ffe45c")


def lime(doc):
    return citrus(doc, "#54c23a", "#f2ffe0", "#9be35f")


def grapefruit(doc):
    return citrus(doc, "#ffb36b", "#fff0e6", "#ff7b73", 12)


def blood_orange(doc):
    return citrus(doc, "#ff7b2e", "#fff0e0", "#d6243f", 9)


def strawberry(doc, x=C, y=C + 6, s=1.0):
    body = (f"M{x},{y + 52 * s} C{x - 30 * s},{y + 40 * s} {x - 52 * s},{y - 2 * s} {x - 46 * s},{y - 26 * s} "
            f"C{x - 40 * s},{y - 46 * s} {x - 12 * s},{y - 42 * s} {x},{y - 34 * s} C{x + 12 * s},{y - 42 * s} "
            f"{x + 40 * s},{y - 46 * s} {x + 46 * s},{y - 26 * s} C{x + 52 * s},{y - 2 * s} {x + 30 * s},{y + 40 * s} "
            f"{x},{y + 52 * s} Z")
    items = [path(body, fill="#ff3b5c", stroke=ol("#ff3b5c"), stroke_width=4)]
    for i in range(4):
        for j in range(5 - abs(i - 1)):
            sx = x + (j - (4 - abs(i - 1)) / 2) * 16 * s
            sy = y - 14 * s + i * 16 * s
            items.append(ellipse(sx, sy, 2.5 * s, 4 * s, fill="#ffe37a"))
    for a in (-60, -25, 10, 45):
        items.append(leaf(x, y - 34 * s, 22 * s, a))
    items += [rect(x - 3 * s, y - 58 * s, 6 * s, 22 * s, rx=3 * s, fill="#3d9a3a"), shine(x - 24 * s, y - 14 * s)]
    return items


def strawberry_slice(doc):
    items = [path(f"M{C},{C + 56} C{C - 40},{C + 30} {C - 58},{C - 10} {C - 44},{C - 36} C{C - 32},{C - 56} "
                  f"{C - 8},{C - 50} {C},{C - 36} C{C + 8},{C - 50} {C + 32},{C - 56} {C + 44},{C - 36} "
                  f"C{C + 58},{C - 10} {C + 40},{C + 30} {C},{C + 56} Z", fill="#ff3b5c", stroke=ol("#ff3b5c"),
                  stroke_width=4),
             path(f"M{C},{C + 42} C{C - 30},{C + 22} {C - 44},{C - 6} {C - 34},{C - 26} C{C - 24},{C - 40} "
                  f"{C - 6},{C - 36} {C},{C - 24} C{C + 6},{C - 36} {C + 24},{C - 40} {C + 34},{C - 26} "
                  f"C{C + 44},{C - 6} {C + 30},{C + 22} {C},{C + 42} Z", fill="#ff8fa3"),
             path(f"M{C},{C - 20} C{C - 6},{C} {C - 4},{C + 20} {C},{C + 34} C{C + 4},{C + 20} {C + 6},{C} {C},{C - 20} Z",
                  fill="#ffd6de")]
    return items + [shine(C - 30, C - 30)]


def cherries(doc):
    return [path(f"M{C - 26},{C + 10} Q{C - 14},{C - 40} {C + 8},{C - 56} M{C + 28},{C + 6} Q{C + 22},{C - 30} "
                 f"{C + 8},{C - 56}", fill="none", stroke="#3d8f3a", stroke_width=5, stroke_linecap="round"),
            leaf(C + 8, C - 56, 30, 60),
            circle(C - 26, C + 24, 26, fill="#e8223f", stroke=ol("#e8223f"), stroke_width=4),
            circle(C + 28, C + 20, 26, fill="#f2344f", stroke=ol("#f2344f"), stroke_width=4),
            shine(C - 34, C + 14), shine(C + 20, C + 10)]


def watermelon(doc):
    return [path(f"M10,{C - 20} A65,65 0 0 0 140,{C - 20} Z", fill="#3fbf5a", stroke=ol("#3fbf5a"),
                 stroke_width=4, transform=f"translate(0 22)"),
            path(f"M20,{C + 2} A55,55 0 0 0 130,{C + 2} Z", fill="#f4ffe6"),
            path(f"M26,{C + 2} A49,49 0 0 0 124,{C + 2} Z", fill="#ff5a6e"),
            *[ellipse(x, y, 3, 5, fill="#2d1b1e") for x, y in [(50, 90), (75, 98), (100, 90), (62, 112), (88, 112),
                                                                 (75, 126)]],
            shine(44, C + 14, 10, 4, 0)]


def kiwi(doc):
    items = [circle(C, C, 62, fill="#9b6b3a", stroke=ol("#9b6b3a"), stroke_width=4),
             circle(C, C, 56, fill="#8fd13a"), circle(C, C, 22, fill="#f4ffd6")]
    for k in range(16):
        a = math.radians(k * 22.5)
        items.append(ellipse(C + 30 * math.cos(a), C + 30 * math.sin(a), 2.5, 4.5, fill="#2d1b1e",
                             transform=rotate(k * 22.5 + 90, C + 30 * math.cos(a), C + 30 * math.sin(a))))
    return items + [shine(C - 34, C - 34)]


def berries(doc, colour, positions, r, dots=False, crown=False):
    items = []
    for x, y in positions:
        items.append(circle(x, y, r, fill=colour, stroke=ol(colour), stroke_width=3.5))
        if crown:
            items.append(path(star_d(x, y - r * 0.55, r * 0.32, r * 0.14, 5), fill=pal.darken(colour, 0.3)))
        items.append(shine(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.18))
    return items


def blueberries(doc):
    return berries(doc, "#4a62d6", [(50, 90), (100, 92), (75, 52)], 28, crown=True)


def bumpy(colour, cx, cy, rows, r):
    items = []
    for i, n in enumerate(rows):
        for j in range(n):
            x = cx + (j - (n - 1) / 2) * r * 1.7
            y = cy + (i - (len(rows) - 1) / 2) * r * 1.5
            items += [circle(x, y, r, fill=colour, stroke=ol(colour), stroke_width=2.5),
                      circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="#ffffff", opacity=0.6)]
    return items


def raspberry(doc):
    return bumpy("#ff3d6e", C, C + 8, [3, 4, 5, 4, 3], 11) + [leaf(C, C - 44, 22, a) for a in (-50, 0, 50)]


def blackberry(doc):
    return bumpy("#4b2a6b", C, C + 8, [3, 4, 5, 4, 3], 11) + [leaf(C, C - 44, 22, a) for a in (-50, 0, 50)]


def grapes(doc, colour):
    items = [path(f"M{C},{C - 50} Q{C + 6},{C - 64} {C + 16},{C - 66}", fill="none", stroke="#7a5230",
                  stroke_width=5, stroke_linecap="round"), leaf(C + 6, C - 56, 30, 70)]
    return items + bumpy(colour, C, C + 6, [4, 3, 4, 3, 2, 1], 12)


def apple(doc, colour):
    body = (f"M{C},{C - 36} C{C - 20},{C - 52} {C - 62},{C - 44} {C - 58},{C + 2} C{C - 54},{C + 44} {C - 22},{C + 62} "
            f"{C},{C + 52} C{C + 22},{C + 62} {C + 54},{C + 44} {C + 58},{C + 2} C{C + 62},{C - 44} {C + 20},{C - 52} "
            f"{C},{C - 36} Z")
    return [path(body, fill=colour, stroke=ol(colour), stroke_width=4),
            path(f"M{C},{C - 36} Q{C - 2},{C - 54} {C + 6},{C - 64}", fill="none", stroke="#7a5230", stroke_width=6,
                 stroke_linecap="round"), leaf(C + 4, C - 52, 30, 55), shine(C - 32, C - 14, 12, 8)]


def pear(doc):
    body = (f"M{C},{C - 52} C{C - 18},{C - 52} {C - 22},{C - 20} {C - 34},{C + 4} C{C - 52},{C + 36} {C - 34},{C + 64} "
            f"{C},{C + 64} C{C + 34},{C + 64} {C + 52},{C + 36} {C + 34},{C + 4} C{C + 22},{C - 20} {C + 18},{C - 52} "
            f"{C},{C - 52} Z")
    return [path(body, fill="#b8e04a", stroke=ol("#b8e04a"), stroke_width=4),
            path(f"M{C},{C - 52} L{C + 4},{C - 66}", stroke="#7a5230", stroke_width=6, stroke_linecap="round"),
            leaf(C + 2, C - 60, 26, 60), shine(C - 20, C + 14, 10, 8)]


def banana(doc):
    return [path("M30,40 C36,100 90,128 132,96 C138,92 136,86 130,88 C96,106 56,92 44,40 Z", fill="#ffd93d",
                 stroke=ol("#ffd93d"), stroke_width=4, stroke_linejoin="round"),
            path("M40,44 C50,90 92,110 126,92", fill="none", stroke="#f2b705", stroke_width=4, opacity=0.7),
            rect(26, 30, 16, 14, rx=4, fill="#7a5230"), ellipse(131, 92, 4, 4, fill="#7a5230")]


def pineapple(doc):
    items = []
    for a in (-40, -20, 0, 20, 40):
        items.append(leaf(C, C - 28, 44, a, "#3fbf5a"))
    body_d = f"M{C},{C - 34} C{C - 40},{C - 34} {C - 44},{C + 64} {C},{C + 66} C{C + 44},{C + 64} {C + 40},{C - 34} {C},{C - 34} Z"
    items.append(path(body_d, fill="#ffc21a", stroke=ol("#ffc21a"), stroke_width=4))
    lattice = [path(f"M{C - 60 + k * 16},{C - 40} L{C + 20 + k * 16},{C + 80} M{C + 60 - k * 16},{C - 40} "
                    f"L{C - 20 - k * 16},{C + 80}", stroke="#e08a00", stroke_width=2.5) for k in range(8)]
    items.append(g(*lattice, clip_path=doc.clip(path(body_d))))
    return items + [shine(C - 18, C, 6, 12, 0)]


def peach(doc):
    return [circle(C, C + 6, 56, fill="#ffb38a", stroke=ol("#ffb38a"), stroke_width=4),
            path(f"M{C},{C - 48} Q{C - 14},{C + 6} {C},{C + 60}", fill="none", stroke="#f08a6a", stroke_width=3),
            ellipse(C + 24, C + 10, 24, 30, fill="#ff8f7a", opacity=0.5), leaf(C + 4, C - 48, 30, 60),
            shine(C - 30, C - 16, 12, 8)]


def halves(doc, skin, flesh, inner):
    return [ellipse(C, C, 56, 64, fill=skin, stroke=ol(skin), stroke_width=4),
            ellipse(C, C, 48, 56, fill=flesh)] + inner + [shine(C - 26, C - 34, 10, 6)]


def dragon_fruit(doc):
    r = Rng(18)
    seeds_ = [ellipse(C + r.uniform(-38, 38), C + r.uniform(-44, 44), 1.8, 2.6, fill="#2d1b1e") for _ in range(40)]
    return halves(doc, "#ff4f9a", "#ffffff", seeds_) + [leaf(C - 56, C - 10, 18, -100, "#7fd13a"),
                                                        leaf(C + 56, C + 10, 18, 80, "#7fd13a")]


def avocado(doc):
    return [path(f"M{C},{C - 62} C{C - 30},{C - 62} {C - 30},{C - 10} {C - 48},{C + 18} C{C - 60},{C + 60} {C + 60},{C + 60} "
                 f"{C + 48},{C + 18} C{C + 30},{C - 10} {C + 30},{C - 62} {C},{C - 62} Z", fill="#2f7a2e",
                 stroke=ol("#2f7a2e"), stroke_width=4),
            path(f"M{C},{C - 52} C{C - 22},{C - 52} {C - 22},{C - 8} {C - 38},{C + 18} C{C - 48},{C + 50} {C + 48},{C + 50} "
                 f"{C + 38},{C + 18} C{C + 22},{C - 8} {C + 22},{C - 52} {C},{C - 52} Z", fill="#d8f08a"),
            circle(C, C + 20, 22, fill="#a0602e"), shine(C - 8, C + 12, 7, 5)]


def coconut(doc):
    return [ellipse(C, C, 60, 56, fill="#8a5a3a", stroke=ol("#8a5a3a"), stroke_width=4),
            ellipse(C, C, 50, 46, fill="#ffffff"), ellipse(C, C, 38, 34, fill="#f6f2ea"), shine(C - 26, C - 26)]


def pomegranate(doc):
    r = Rng(21)
    arils = []
    for _ in range(24):
        x, y = C + r.uniform(-36, 36), C + r.uniform(-40, 40)
        if (x - C) ** 2 / 36 ** 2 + (y - C) ** 2 / 42 ** 2 <= 1:
            arils += [circle(x, y, 6.5, fill="#e0103f"), circle(x - 2, y - 2, 2, fill="#ff9aae")]
    return halves(doc, "#c8203f", "#ffe6d6", arils)


def passion_fruit(doc):
    r = Rng(23)
    pulp = [circle(C + r.uniform(-30, 30), C + r.uniform(-34, 34), 5, fill="#ffb020", stroke="#5b2b20", stroke_width=2)
            for _ in range(20)]
    return [circle(C, C, 60, fill="#6b2f7a", stroke=ol("#6b2f7a"), stroke_width=4), circle(C, C, 50, fill="#ffe066")] + \
        pulp + [shine(C - 32, C - 32)]


def fig(doc):
    r = Rng(24)
    seeds_ = [ellipse(C + r.uniform(-24, 24), C + r.uniform(-10, 40), 2, 3, fill="#ffd6a8") for _ in range(30)]
    body = (f"M{C},{C - 56} C{C - 12},{C - 40} {C - 60},{C - 10} {C - 50},{C + 30} C{C - 40},{C + 66} {C + 40},{C + 66} "
            f"{C + 50},{C + 30} C{C + 60},{C - 10} {C + 12},{C - 40} {C},{C - 56} Z")
    return [path(body, fill="#7a3b8a", stroke=ol("#7a3b8a"), stroke_width=4),
            path(f"M{C},{C - 36} C{C - 40},{C - 6} {C - 42},{C + 52} {C},{C + 52} C{C + 42},{C + 52} {C + 40},{C - 6} "
                 f"{C},{C - 36} Z", fill="#ff6f8a")] + seeds_ + [shine(C - 30, C)]


def plum(doc):
    return [circle(C, C + 4, 54, fill="#8a3bd6", stroke=ol("#8a3bd6"), stroke_width=4),
            path(f"M{C + 6},{C - 48} Q{C - 12},{C} {C + 4},{C + 56}", fill="none", stroke="#6a22b0", stroke_width=3),
            leaf(C + 4, C - 48, 28, 50), shine(C - 28, C - 18, 12, 8)]


FRUITS = [
    orange, lemon, lime, lambda d: strawberry(d), cherries, watermelon, kiwi, blueberries, raspberry,
    lambda d: grapes(d, "#8a4fd6"), lambda d: apple(d, "#f2344f"), pear, banana, pineapple, peach, grapefruit,
    blackberry, lambda d: grapes(d, "#9fd84a"), dragon_fruit, avocado, coconut, pomegranate,
    lambda d: apple(d, "#8fd84a"), passion_fruit, fig, plum, blood_orange, strawberry_slice,
]


def fruit_svg(index):
    doc = Doc(SIZE, SIZE)
    doc.add(*FRUITS[index](doc))
    return doc.text()


def pictures():
    assert len(FRUITS) == 28
    return [Picture(f"fruitdecore/{i}", SIZE, SIZE, svg=fruit_svg(i)) for i in range(len(FRUITS))]
