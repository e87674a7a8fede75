"""Colour swatches for the 52 base polish colours (little bottles) and their six shades (glossy dots);
the colours come from the shared palette, which docs/art.md lists."""

from . import palette as pal
from .resource import Picture
from .svg import Doc, circle, ellipse, rect

BOTTLE = (72, 96)
DOT = 64


def bottle_svg(colour):
    w, h = BOTTLE
    doc = Doc(w, h)
    line = pal.outline_of(colour) if pal.luminance(colour) < 0.9 else "#c8b8d0"
    glass = doc.linear([(0, pal.lighten(colour, 0.25)), (0.5, colour), (1, pal.darken(colour, 0.15))], x1=0, y1=0, x2=1, y2=0)
    doc.add(rect(26, 4, 20, 30, rx=5, fill="#3b2a45"), rect(29, 8, 5, 20, rx=2.5, fill="#ffffff", opacity=0.35),
            rect(22, 30, 28, 8, rx=3, fill="#5b4a66"),
            rect(8, 36, 56, 56, rx=16, fill=glass, stroke=line, stroke_width=3.5),
            rect(16, 44, 8, 36, rx=4, fill="#ffffff", opacity=0.6),
            ellipse(48, 82, 8, 4, fill="#ffffff", opacity=0.3))
    return doc.text()


def dot_svg(colour):
    doc = Doc(DOT, DOT)
    line = pal.outline_of(colour) if pal.luminance(colour) < 0.9 else "#c8b8d0"
    face = doc.radial([(0, pal.lighten(colour, 0.3)), (0.7, colour), (1, pal.darken(colour, 0.1))], cx=0.4, cy=0.35)
    doc.add(circle(32, 33, 28, fill=face, stroke=line, stroke_width=3),
            ellipse(24, 22, 9, 6, fill="#ffffff", opacity=0.65, transform="rotate(-30 24 22)"))
    return doc.text()


def pictures():
    out = []
    for n, entry in enumerate(pal.POLISH):
        out.append(Picture(f"swatches/base/{n}", *BOTTLE, svg=bottle_svg(entry["base"])))
        for k, shade in enumerate(entry["shades"]):
            out.append(Picture(f"swatches/shade/{n}-{k}", DOT, DOT, svg=dot_svg(shade)))
    return out
