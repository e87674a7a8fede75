"""The 39 half-nail art overlays: tips, moons and half-and-half designs on a transparent 222 x 436
nail rectangle, drawn over the painted nail and cut by the same shape mask."""

from . import palette as pal
from .nail_designs import SMILE, glitter, smile_d, smile_line_d
from .nails import CX, H, W
from .resource import Picture
from .shapes import heart_d, rounded_star_d
from .svg import Doc, circle, ellipse, g, path, rect

GOLD = ("#fff1a8", "#f5c542", "#c48a12")
SILVER = ("#ffffff", "#d6dbe6", "#8e97ab")


def paint(doc, colour):
    """A flat colour or a (light, mid, dark) metal given as a vertical sheen."""
    if isinstance(colour, tuple):
        return doc.linear([(0, colour[0]), (0.45, colour[1]), (1, colour[2])], x1=0, y1=0, x2=1, y2=1)
    return colour


def tip(doc, colour, depth=0, sparkle=None):
    items = [path(smile_d(SMILE + depth), fill=paint(doc, colour))]
    if sparkle:
        items.append(g(*glitter(depth + 7, 60, sparkle, big=2.4), clip_path=doc.clip(path(smile_d(SMILE + depth)))))
    return items


def rainbow_tip(doc):
    colours = ["#8c6cf5", "#4fb8ff", "#6ad66f", "#ffd93d", "#ff9f45", "#ff5a6e"]
    return [path(smile_d(SMILE + 40 - i * 22), fill=c) for i, c in enumerate(colours)]


def v_tip(doc, colour):
    return [path(f"M-5,110 L{CX},210 L227,110 L227,-5 L-5,-5 Z", fill=paint(doc, colour)),
            path(f"M-5,110 L{CX},210 L227,110", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.8)]


def moon(doc, colour, outline=False):
    if outline:
        return [ellipse(CX, 436, 80, 74, fill="none", stroke=paint(doc, colour), stroke_width=10)]
    return [ellipse(CX, 436, 84, 78, fill=paint(doc, colour)),
            ellipse(CX, 436, 84, 78, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.7)]


def half(doc, colour, diagonal=False):
    d = "M-5,-5 L120,-5 L120,441 L-5,441 Z" if not diagonal else "M-5,-5 L227,-5 L-5,330 Z"
    edge = "M120,-5 L120,441" if not diagonal else "M227,-5 L-5,330"
    return [path(d, fill=paint(doc, colour)), path(edge, stroke="#ffffff", stroke_width=4, opacity=0.8)]


def stripe(doc, colour):
    if colour == "rainbow":
        cs = ["#ff5a6e", "#ffd93d", "#6ad66f", "#4fb8ff", "#8c6cf5"]
        return [rect(CX - 25 + i * 10, -5, 10, H + 10, fill=c) for i, c in enumerate(cs)]
    return [rect(CX - 9, -5, 18, H + 10, fill=paint(doc, colour)),
            rect(CX - 2, -5, 4, H + 10, fill="#ffffff", opacity=0.6)]


def tip_dots(doc):
    items = tip(doc, "#ffffff")
    xs = [30, 60, 90, 111, 132, 162, 192]
    ys = [SMILE + 36, SMILE + 18, SMILE + 6, SMILE + 4, SMILE + 6, SMILE + 18, SMILE + 36]
    items += [circle(x, y + 16, 7, fill=pal.HOT_PINK) for x, y in zip(xs, ys)]
    return items


def cuticle_hearts(doc):
    return [path(heart_d(x, y, s), fill=c) for x, y, s, c in
            [(70, 380, 34, "#ff3d6e"), (111, 360, 44, "#ff6fae"), (152, 380, 34, "#ff3d6e")]]


def tip_stars(doc):
    items = tip(doc, "#1d2a6b")
    items += [path(rounded_star_d(x, y, r), fill="#ffe14d") for x, y, r in
              [(60, 120, 12), (111, 80, 16), (160, 120, 12), (90, 40, 9), (140, 40, 9)]]
    return items


def double_line(doc):
    return [path(smile_line_d(SMILE - 10), fill="none", stroke=paint(doc, GOLD), stroke_width=8),
            path(smile_line_d(SMILE + 16), fill="none", stroke="#ffffff", stroke_width=6)]


def pearl_line(doc):
    pts = [(36, 350), (58, 372), (84, 386), (111, 390), (138, 386), (164, 372), (186, 350)]
    items = []
    for x, y in pts:
        items += [circle(x, y, 9, fill="#fff8f2", stroke="#e8d8cc", stroke_width=1.5),
                  circle(x - 3, y - 3, 3, fill="#ffffff")]
    return items


def ombre_tip(doc, colour):
    fade = doc.linear([(0, colour, 1), (0.55, colour, 0.7), (1, colour, 0)], x1=0, y1=0, x2=0, y2=1)
    return [rect(-5, -5, W + 10, 300, fill=fade)]


def scallop_tip(doc):
    d = "M-5,-5 L227,-5 L227,150 "
    for i in range(6):
        x0 = 227 - i * 39
        d += f"A19.5,19.5 0 0 1 {x0 - 39},150 "
    d += "Z"
    return [path(d, fill="#ffffff"), *[circle(227 - 19.5 - i * 39, 140, 4, fill=pal.ROSE) for i in range(6)]]


def lower_half(doc, colour):
    return [rect(-5, 230, W + 10, 220, fill=paint(doc, colour)),
            rect(-5, 226, W + 10, 6, fill="#ffffff", opacity=0.8)]


ART = [
    lambda d: tip(d, "#ffffff"),
    lambda d: tip(d, GOLD),
    lambda d: tip(d, SILVER, sparkle=["#ffffff", "#8e97ab"]),
    lambda d: tip(d, pal.PINK),
    lambda d: tip(d, "#f0243f"),
    lambda d: tip(d, "#3b2a45"),
    rainbow_tip,
    lambda d: tip(d, pal.BLUE),
    lambda d: tip(d, ("#f0d8ff", "#b98cff", "#8c5cf0")),
    lambda d: tip(d, pal.MINT),
    lambda d: v_tip(d, GOLD),
    lambda d: v_tip(d, pal.HOT_PINK),
    lambda d: moon(d, GOLD),
    lambda d: moon(d, SILVER),
    lambda d: moon(d, "#ffffff"),
    lambda d: moon(d, pal.ROSE),
    lambda d: moon(d, GOLD, outline=True),
    lambda d: moon(d, "#f0243f", outline=True),
    lambda d: half(d, pal.PINK),
    lambda d: half(d, pal.SKY),
    lambda d: half(d, pal.MINT),
    lambda d: half(d, GOLD),
    lambda d: half(d, pal.CORAL, diagonal=True),
    lambda d: half(d, pal.LILAC, diagonal=True),
    lambda d: half(d, GOLD, diagonal=True),
    lambda d: half(d, "#3b2a45", diagonal=True),
    lambda d: stripe(d, GOLD),
    lambda d: stripe(d, "rainbow"),
    tip_dots,
    cuticle_hearts,
    tip_stars,
    double_line,
    pearl_line,
    lambda d: ombre_tip(d, pal.HOT_PINK),
    lambda d: ombre_tip(d, pal.PURPLE),
    lambda d: ombre_tip(d, pal.BLUE),
    scallop_tip,
    lambda d: lower_half(d, pal.YELLOW),
    lambda d: lower_half(d, pal.LILAC),
]


def art_svg(index):
    doc = Doc(W, H)
    doc.add(*ART[index](doc))
    return doc.text()


def pictures():
    assert len(ART) == 39
    return [Picture(f"half nail/{i}", W, H, svg=art_svg(i)) for i in range(len(ART))]
