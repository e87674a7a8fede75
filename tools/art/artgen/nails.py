"""The twelve nail shapes (each both the nail picture and its clip mask) and the painter's blank canvas.

Every shape fills the 222 x 436 nail rectangle with the free edge at the top and the cuticle at the
bottom; all shapes share the same sides and cuticle curve, so designs, polish and decorations made for
one shape sit right on every other.
"""

from . import palette as pal
from .png import solid_rgba
from .resource import Picture
from .svg import Doc, ellipse, g, path, rect

W, H = 222, 436
LEFT, RIGHT, CX = 22, 200, 111
# Where the fingertip ends under the nail (the free edge is above it); the studio finger uses it too.
FINGERTIP_Y = 150

# The sides and cuticle curve every shape shares, from the right side round to the left.
CUTICLE_D = f"L{RIGHT},350 C{RIGHT},402 166,428 {CX},428 C56,428 {LEFT},402 {LEFT},350 Z"

# Each tip runs from the left side (x = LEFT, going up) over the free edge and down to the right side.
SHAPES = [
    ("round", f"M{LEFT},350 L{LEFT},99 A89,89 0 0 1 {RIGHT},99"),
    ("oval", f"M{LEFT},350 L{LEFT},200 C{LEFT},92 62,10 {CX},10 C160,10 {RIGHT},92 {RIGHT},200"),
    ("square", f"M{LEFT},350 L{LEFT},26 Q{LEFT},10 38,10 L184,10 Q{RIGHT},10 {RIGHT},26"),
    ("squoval", f"M{LEFT},350 L{LEFT},62 C{LEFT},22 46,10 84,10 L138,10 C176,10 {RIGHT},22 {RIGHT},62"),
    ("almond", f"M{LEFT},350 L{LEFT},196 C{LEFT},112 78,24 103,12 Q{CX},8 119,12 "
               f"C144,24 {RIGHT},112 {RIGHT},196"),
    ("stiletto", f"M{LEFT},350 L{LEFT},250 C{LEFT},176 90,52 107,12 Q{CX},4 115,12 "
                 f"C132,52 {RIGHT},176 {RIGHT},250"),
    ("coffin", f"M{LEFT},350 L{LEFT},240 L60,24 Q63,10 77,10 L145,10 Q159,10 162,24 L{RIGHT},240"),
    ("lipstick", f"M{LEFT},350 L{LEFT},86 Q{LEFT},64 42,58 L182,12 Q{RIGHT},7 {RIGHT},28"),
    ("flare", f"M{LEFT},350 C{LEFT},246 14,130 8,22 Q8,10 20,10 L202,10 Q214,10 214,22 "
              f"C208,130 {RIGHT},246 {RIGHT},350"),
    ("edge", f"M{LEFT},350 L{LEFT},196 L46,82 Q50,70 58,62 L105,14 Q{CX},8 117,14 L164,62 "
             f"Q172,70 176,82 L{RIGHT},196"),
    ("arrow", f"M{LEFT},350 L{LEFT},186 L12,170 Q8,162 14,154 L104,16 Q{CX},6 118,16 L208,154 "
              f"Q214,162 210,170 L{RIGHT},186"),
    ("heart-tip", f"M{LEFT},350 L{LEFT},112 C{LEFT},44 54,12 82,16 C98,18 108,30 {CX},46 "
                  f"C114,30 124,18 140,16 C168,12 {RIGHT},44 {RIGHT},112"),
]


def outline_d(index):
    """The closed outline of shape `index` in nail-rectangle pixels."""
    return SHAPES[index][1] + " " + CUTICLE_D


def nail_svg(index):
    n = pal.NAIL
    doc = Doc(W, H)
    d = outline_d(index)
    clip = doc.clip(path(d))
    body = doc.linear([(0, n["deep"]), (0.22, n["base"]), (0.6, pal.lighten(n["base"], 0.25)),
                       (1, n["deep"])], x1=0, y1=0, x2=1, y2=0)
    soft = doc.blur(7, margin=0.2)
    gloss = doc.linear([(0, "#ffffff", 0), (0.25, "#ffffff", 0.55), (0.8, "#ffffff", 0.35),
                        (1, "#ffffff", 0)], x1=0, y1=60, x2=0, y2=330, units="userSpaceOnUse")
    parts = [
        rect(0, 0, W, H, fill=body),
        # The free edge is whiter than the nail bed, ending in a soft smile line.
        path(f"M-10,-10 L232,-10 L232,{FINGERTIP_Y + 34} C170,{FINGERTIP_Y + 28} 150,{FINGERTIP_Y - 6} "
             f"{CX},{FINGERTIP_Y - 8} C72,{FINGERTIP_Y - 6} 52,{FINGERTIP_Y + 28} -10,{FINGERTIP_Y + 34} Z",
             fill=n["tip"], opacity=0.85, filter=soft),
        ellipse(CX, 440, 66, 58, fill=n["moon"], opacity=0.9),
        rect(44, 60, 18, 270, rx=9, fill=gloss),
        ellipse(80, 96, 9, 14, fill="#ffffff", opacity=0.55),
        path(d, fill="none", stroke=n["line"], stroke_width=6, opacity=0.55),
    ]
    if SHAPES[index][0] == "edge":
        # The raised centre ridge: the right facet turns away from the light.
        shade = doc.linear([(0, n["deep"], 0.55), (1, n["deep"], 0)], x1=0, y1=0, x2=0, y2=1)
        parts.insert(4, path("M111,8 L230,120 L230,420 L111,420 Z", fill=shade))
    doc.add(path(d, fill=n["base"]), g(*parts, clip_path=clip))
    return doc.text()


def pictures():
    out = [Picture(f"shapeBig/{i}", W, H, svg=nail_svg(i)) for i in range(len(SHAPES))]
    # The painter's blank canvas: white with zero alpha, so painted polish blends towards its own
    # colour over the nail beneath instead of towards black.
    out.append(Picture("NailShapes/NailShape1", W, H, png=solid_rgba(W, H, (255, 255, 255, 0))))
    return out
