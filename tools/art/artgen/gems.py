"""Faceted stones: the 70 coloured gems (`decore1`, seven cuts in ten colours), the 11 sparkling
diamonds (`Gems`), and the stone drawing the rings share."""

import math

from . import palette as pal
from .resource import Picture
from .shapes import pts, sparkle_d
from .svg import Doc, ellipse, g, path

GEM_SIZE = 96


def _ellipse_pts(cx, cy, rx, ry, n, rot=-90):
    return [(cx + rx * math.cos(math.radians(rot + i * 360 / n)), cy + ry * math.sin(math.radians(rot + i * 360 / n)))
            for i in range(n)]


def _heart_pts(cx, cy, r, n=24):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        out.append((cx + x * r / 17, cy + (y + 2) * r / 17))
    return out


def _drop_pts(cx, cy, r, n=20):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        # A pear: round below, drawn to a point at the top.
        x = math.sin(t) * (1 - 0.5 * (1 + math.cos(t)) * 0.55) * 0.8
        y = -math.cos(t)
        out.append((cx + x * r, cy + y * r * 1.05 + r * 0.08))
    return out


def _marquise_pts(cx, cy, r, n=20):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        out.append((cx + math.sin(t) * r * 0.6 * abs(math.sin(t)) ** 0.7, cy - math.cos(t) * r))
    return out


def _star_pts(cx, cy, r):
    out = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.5
        a = math.radians(-90 + i * 36)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a) + r * 0.06))
    return out


def _octagon(cx, cy, w, h, cut):
    return [(cx - w + cut, cy - h), (cx + w - cut, cy - h), (cx + w, cy - h + cut), (cx + w, cy + h - cut),
            (cx + w - cut, cy + h), (cx - w + cut, cy + h), (cx - w, cy + h - cut), (cx - w, cy - h + cut)]


def outline(cut, cx, cy, r):
    """Outline points of a cut of radius r around (cx, cy)."""
    if cut == "round":
        return _ellipse_pts(cx, cy, r, r, 16)
    if cut == "oval":
        return _ellipse_pts(cx, cy, r * 0.74, r, 16)
    if cut == "heart":
        return _heart_pts(cx, cy, r)
    if cut == "drop":
        return _drop_pts(cx, cy, r)
    if cut == "marquise":
        return _marquise_pts(cx, cy, r)
    if cut == "star":
        return _star_pts(cx, cy, r)
    if cut == "square":
        return _octagon(cx, cy, r * 0.82, r * 0.82, r * 0.12)
    if cut == "emerald":
        return _octagon(cx, cy, r * 0.66, r * 0.9, r * 0.22)
    if cut == "asscher":
        return _octagon(cx, cy, r * 0.82, r * 0.82, r * 0.3)
    if cut == "baguette":
        return _octagon(cx, cy, r * 0.42, r * 0.95, r * 0.06)
    if cut == "cushion":
        return [(cx + r * 0.86 * _sq(math.cos(t)), cy + r * 0.86 * _sq(math.sin(t)))
                for t in (2 * math.pi * i / 16 for i in range(16))]
    if cut == "trillion":
        return _ellipse_pts(cx, cy + r * 0.12, r, r, 3)
    raise ValueError(cut)


def _sq(v):
    return math.copysign(abs(v) ** 0.6, v)


STEP_CUTS = ("emerald", "asscher", "baguette")


def stone(doc, cut, cx, cy, r, colours, sparkle=True, edge=None, tints=None):
    """A faceted stone: a shaded body, a lit table, alternating facets, a highlight and a twinkle."""
    light, mid, dark = colours
    out = outline(cut, cx, cy, r)
    body = doc.radial([(0, light), (0.55, mid), (1, dark)], cx=0.38, cy=0.32, r=0.8)
    items = [path("M" + pts(out) + " Z", fill=body, stroke=edge or pal.darken(dark, 0.25),
                  stroke_width=max(1.2, r * 0.06), stroke_linejoin="round")]
    ccx = sum(p[0] for p in out) / len(out)
    ccy = sum(p[1] for p in out) / len(out)
    if cut in STEP_CUTS:
        for k, t in enumerate((0.78, 0.56)):
            ring = [(ccx + (x - ccx) * t, ccy + (y - ccy) * t) for x, y in out]
            items.append(path("M" + pts(ring) + " Z", fill=light if k else mid, fill_opacity=0.35 + 0.25 * k,
                              stroke=light, stroke_width=max(0.8, r * 0.03), stroke_opacity=0.8))
        for k, (x, y) in enumerate(out):
            if tints and k % 2:
                nxt = out[(k + 1) % len(out)]
                items.append(path("M" + pts([(x, y), nxt, (ccx + (nxt[0] - ccx) * 0.78, ccy + (nxt[1] - ccy) * 0.78),
                                             (ccx + (x - ccx) * 0.78, ccy + (y - ccy) * 0.78)]) + " Z",
                                  fill=tints[k // 2 % len(tints)], fill_opacity=0.7))
            items.append(path(f"M{x:.1f},{y:.1f} L{ccx + (x - ccx) * 0.56:.1f},{ccy + (y - ccy) * 0.56:.1f}",
                              stroke=light, stroke_width=max(0.6, r * 0.02), stroke_opacity=0.7))
    else:
        table = [(ccx + (x - ccx) * 0.5, ccy + (y - ccy) * 0.5) for x, y in out]
        n = len(out)
        for i in range(n):
            a, b = out[i], out[(i + 1) % n]
            c, d = table[(i + 1) % n], table[i]
            shade = "#ffffff" if i % 2 == 0 else dark
            op = 0.28 if i % 2 == 0 else 0.22
            if i % 4 == 1:
                shade, op = light, 0.5
            if tints and i % 4 == 3:
                shade, op = tints[(i // 4) % len(tints)], 0.75
            items.append(path("M" + pts([a, b, c, d]) + " Z", fill=shade, fill_opacity=op))
        items.append(path("M" + pts(table) + " Z", fill=light, fill_opacity=0.55, stroke="#ffffff",
                          stroke_width=max(0.6, r * 0.025), stroke_opacity=0.8))
    items.append(ellipse(ccx - r * 0.3, ccy - r * 0.34, r * 0.2, r * 0.12, fill="#ffffff", opacity=0.85,
                         transform=f"rotate(-30 {ccx - r * 0.3:.1f} {ccy - r * 0.34:.1f})"))
    if sparkle:
        items.append(path(sparkle_d(ccx + r * 0.42, ccy - r * 0.5, r * 0.32), fill="#ffffff"))
    return g(*items)


GEM_CUTS = ["round", "heart", "star", "drop", "square", "marquise", "oval"]
DIAMOND_CUTS = ["round", "square", "emerald", "heart", "drop", "marquise", "oval", "cushion", "trillion",
                "baguette", "asscher"]
DIAMOND = ("#ffffff", "#cfe6ff", "#6d93c4")
RAINBOW_GLINTS = ["#ffb8e2", "#fff0a0", "#b8f5d6", "#b8dcff"]


def gem_svg(cut, colours):
    doc = Doc(GEM_SIZE, GEM_SIZE)
    c = GEM_SIZE / 2
    soft = doc.blur(3)
    doc.add(ellipse(c + 2, c + 5, 36, 36, fill=colours[2], opacity=0.25, filter=soft),
            stone(doc, cut, c, c, 40, colours))
    return doc.text()


def diamond_svg(cut, index):
    doc = Doc(GEM_SIZE, GEM_SIZE)
    c = GEM_SIZE / 2
    glow = doc.radial([(0, "#ffffff", 0.8), (0.6, "#e8f4ff", 0.35), (1, "#ffffff", 0)])
    tints = RAINBOW_GLINTS[index % 4:] + RAINBOW_GLINTS[:index % 4]
    twinkle = "#fffbe0"
    doc.add(ellipse(c, c, 47, 47, fill=glow),
            stone(doc, cut, c, c, 36, DIAMOND, edge="#4f74a8", tints=tints),
            path(sparkle_d(c - 27, c + 25, 11), fill=twinkle, stroke="#b8dcff", stroke_width=1),
            path(sparkle_d(c + 31, c + 20, 7), fill=twinkle, stroke="#b8dcff", stroke_width=1),
            path(sparkle_d(c - 31, c - 29, 6), fill=twinkle, stroke="#b8dcff", stroke_width=1))
    return doc.text()


def pictures():
    out = []
    # Item n: cut n % 7 in colour n // 7, so the first items the player sees show every cut.
    for n in range(70):
        cut = GEM_CUTS[n % len(GEM_CUTS)]
        _, colours = pal.GEMS[n // len(GEM_CUTS)]
        out.append(Picture(f"decore1/{n}", GEM_SIZE, GEM_SIZE, svg=gem_svg(cut, colours)))
    for n, cut in enumerate(DIAMOND_CUTS):
        out.append(Picture(f"Gems/{n}", GEM_SIZE, GEM_SIZE, svg=diamond_svg(cut, n)))
    return out
