"""Colour swatches for the 52 base polish colours (little bottles) and their six shades (glossy dots),
the studio's 208 painting colours (glossy dots: four shades of each base colour; for the fine brush
the same dots in reverse order),
filled into the templates assets/art/templates/swatch_bottle.svg and swatch_dot.svg; the colours come
from the shared palette, which docs/art.md lists."""

from . import palette as pal
from .resource import Picture
from .templates import fill

BOTTLE = (72, 96)
DOT = 64


def _values(colour):
    line = pal.outline_of(colour) if pal.luminance(colour) < 0.9 else "#c8b8d0"
    return {"colour": colour, "line": line}


def bottle_svg(colour):
    return fill("swatch_bottle", light=pal.lighten(colour, 0.25), deep=pal.darken(colour, 0.15), **_values(colour))


def dot_svg(colour):
    return fill("swatch_dot", light=pal.lighten(colour, 0.3), deep=pal.darken(colour, 0.1), **_values(colour))


def pictures():
    out = []
    for n, entry in enumerate(pal.POLISH):
        out.append(Picture(f"swatches/base/{n}", *BOTTLE, svg=bottle_svg(entry["base"])))
        for k, shade in enumerate(entry["shades"]):
            out.append(Picture(f"swatches/shade/{n}-{k}", DOT, DOT, svg=dot_svg(shade)))
    last = len(pal.PAINT) - 1
    for n, colour in enumerate(pal.PAINT):
        out.append(Picture(f"swatches/polish/{n}", DOT, DOT, svg=dot_svg(colour)))
        out.append(Picture(f"swatches/fine/{n}", DOT, DOT, svg=dot_svg(pal.PAINT[last - n])))
    return out
