"""The 40 rings, seen from above the finger: a band across the picture (the finger runs up and down
through it) with its ornament in the middle. Ten ornaments in four metal and stone choices."""

import math

from . import palette as pal
from .gems import stone
from .resource import Picture
from .shapes import heart_d, petal_d, rounded_star_d
from .svg import Doc, circle, ellipse, g, path, rect

RING_SIZE = 80
C = RING_SIZE / 2
BAND_TOP, BAND_BOTTOM = 33, 47


def gem_colours(name):
    return dict(pal.GEMS)[name]


def metal_fill(doc, metal):
    light, mid, dark = pal.METALS[metal]
    return doc.linear([(0, light), (0.45, mid), (1, dark)], x1=0, y1=0, x2=0, y2=1)


def band_d(thick=1.0):
    """The band from edge to edge; its ends round off where it wraps under the finger."""
    top, bottom = C - 7 * thick, C + 7 * thick
    r = (bottom - top) / 2
    return (f"M{r},{top + 2} Q{C},{top - 2} {RING_SIZE - r},{top + 2} A{r * 0.6},{r} 0 0 1 {RING_SIZE - r},{bottom + 2} "
            f"Q{C},{bottom + 6} {r},{bottom + 2} A{r * 0.6},{r} 0 0 1 {r},{top + 2} Z")


def band(doc, metal, thick=1.0):
    light, mid, dark = pal.METALS[metal]
    top = C - 7 * thick
    return [path(band_d(thick), fill=metal_fill(doc, metal), stroke=dark, stroke_width=1.5),
            path(f"M6,{top + 4.5} Q{C},{top + 0.5} {RING_SIZE - 6},{top + 4.5}", fill="none", stroke=light,
                 stroke_width=2.2, stroke_linecap="round", opacity=0.9)]


def prongs(metal, r):
    _, mid, dark = pal.METALS[metal]
    return [circle(C + dx * r, C + dy * r, 3.2, fill=mid, stroke=dark, stroke_width=1)
            for dx, dy in ((-0.72, -0.72), (0.72, -0.72), (-0.72, 0.72), (0.72, 0.72))]


def plain(doc, metal, gem):
    items = band(doc, metal, thick=1.5)
    if gem == "enamel":
        items.append(rect(6, C - 4, RING_SIZE - 12, 8, rx=4, fill=pal.PINK, opacity=0.9))
    return items


def twist(doc, metal, other):
    items = band(doc, metal, thick=1.2)
    light, mid, dark = pal.METALS[other]
    twists = [path(f"M{x},{C + 12} L{x + 10},{C - 12} L{x + 15},{C - 12} L{x + 5},{C + 12} Z", fill=mid,
                   stroke=dark, stroke_width=0.8) for x in range(-4, RING_SIZE, 11)]
    items.append(g(*twists, clip_path=doc.clip(path(band_d(1.2)))))
    return items


def eternity(doc, metal, gem):
    items = band(doc, metal, thick=1.1)
    for i in range(6):
        items.append(stone(doc, "round", 8 + i * 12.8, C + 1, 5.2, gem_colours(gem), sparkle=False))
    return items


def solitaire(doc, metal, gem):
    return band(doc, metal) + prongs(metal, 17) + [stone(doc, "round", C, C, 17, gem_colours(gem))]


def heart(doc, metal, gem):
    _, mid, dark = pal.METALS[metal]
    return band(doc, metal) + [path(heart_d(C, C, 42), fill=mid, stroke=dark, stroke_width=1.5),
                               stone(doc, "heart", C, C, 16, gem_colours(gem))]


def flower(doc, metal, gem):
    items = band(doc, metal)
    light, mid, dark = gem_colours(gem)
    for k in range(5):
        items.append(path(petal_d(C, C, 19, 15, k * 72), fill=mid, stroke=dark, stroke_width=1.2))
        items.append(path(petal_d(C, C, 13, 7, k * 72), fill=light, opacity=0.7))
    m = pal.METALS[metal]
    items += [circle(C, C, 6.5, fill=m[1], stroke=m[2], stroke_width=1.2), circle(C - 2, C - 2, 2, fill="#ffffff")]
    return items


def bow(doc, metal, colour):
    items = band(doc, metal)
    dark = pal.darken(colour, 0.3)
    items += [path(f"M{C},{C} C{C - 10},{C - 18} {C - 26},{C - 16} {C - 24},{C} C{C - 26},{C + 16} "
                   f"{C - 10},{C + 18} {C},{C} Z", fill=colour, stroke=dark, stroke_width=1.5),
              path(f"M{C},{C} C{C + 10},{C - 18} {C + 26},{C - 16} {C + 24},{C} C{C + 26},{C + 16} "
                   f"{C + 10},{C + 18} {C},{C} Z", fill=colour, stroke=dark, stroke_width=1.5),
              path(f"M{C - 3},{C + 2} L{C - 10},{C + 22} L{C - 4},{C + 19} Z M{C + 3},{C + 2} "
                   f"L{C + 10},{C + 22} L{C + 4},{C + 19} Z", fill=colour, stroke=dark, stroke_width=1.2),
              ellipse(C, C, 5.5, 6.5, fill=pal.lighten(colour, 0.3), stroke=dark, stroke_width=1.5),
              ellipse(C - 14, C - 5, 5, 3, fill="#ffffff", opacity=0.5),
              ellipse(C + 13, C - 5, 5, 3, fill="#ffffff", opacity=0.5)]
    return items


def star(doc, metal, gem):
    _, mid, dark = pal.METALS[metal]
    return band(doc, metal) + [path(rounded_star_d(C, C + 1, 23), fill=mid, stroke=dark, stroke_width=1.5),
                               stone(doc, "star", C, C, 14, gem_colours(gem))]


def halo(doc, metal, gem):
    items = band(doc, metal)
    m = pal.METALS[metal]
    items.append(circle(C, C, 20, fill=m[1], stroke=m[2], stroke_width=1.5))
    for k in range(12):
        a = math.radians(k * 30)
        items.append(circle(C + 16.5 * math.cos(a), C + 16.5 * math.sin(a), 3, fill="#ffffff", stroke=m[2],
                            stroke_width=0.7))
    items.append(stone(doc, "round", C, C, 12, gem_colours(gem)))
    return items


def trio(doc, metal, gems):
    outer, centre = gems
    return band(doc, metal) + [stone(doc, "round", C - 20, C, 9, gem_colours(outer), sparkle=False),
                               stone(doc, "round", C + 20, C, 9, gem_colours(outer), sparkle=False),
                               stone(doc, "round", C, C, 13, gem_colours(centre))]


# Ornament -> its four variants (metal, stone or colour).
RINGS = [
    (solitaire, [("gold", "clear"), ("silver", "ruby"), ("rose", "amethyst"), ("silver", "aqua")]),
    (heart, [("silver", "pink"), ("gold", "ruby"), ("rose", "ruby"), ("gold", "amethyst")]),
    (flower, [("gold", "pink"), ("silver", "sapphire"), ("rose", "citrine"), ("gold", "emerald")]),
    (plain, [("gold", None), ("silver", None), ("rose", None), ("silver", "enamel")]),
    (bow, [("gold", "#ff6fae"), ("silver", "#b98cff"), ("rose", "#f2445a"), ("gold", "#4fb8ff")]),
    (star, [("gold", "citrine"), ("silver", "clear"), ("rose", "pink"), ("silver", "sapphire")]),
    (halo, [("gold", "emerald"), ("silver", "ruby"), ("rose", "clear"), ("gold", "sapphire")]),
    (trio, [("gold", ("ruby", "clear")), ("silver", ("sapphire", "clear")), ("rose", ("pink", "clear")),
            ("gold", ("aqua", "clear"))]),
    (eternity, [("gold", "clear"), ("silver", "sapphire"), ("rose", "pink"), ("gold", "emerald")]),
    (twist, [("gold", "silver"), ("rose", "gold"), ("silver", "rose"), ("gold", "rose")]),
]


def ring_svg(make, metal, extra):
    doc = Doc(RING_SIZE, RING_SIZE)
    doc.add(g(*make(doc, metal, extra)))
    return doc.text()


def pictures():
    out = []
    # Item n: ornament n % 10 in variant n // 10, so the first ten show every kind of ring.
    for n in range(40):
        make, variants = RINGS[n % len(RINGS)]
        metal, extra = variants[n // len(RINGS)]
        out.append(Picture(f"ringsnew/{n}", RING_SIZE, RING_SIZE, svg=ring_svg(make, metal, extra)))
    return out
