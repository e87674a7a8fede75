"""The hands and the studio finger, in the four skin shades.

One geometry serves every hand picture: `hand_layout()` gives, per finger, where its nail and its
ring sit, and the same numbers are written in docs/art.md and used by the hand check sheet.
"""

import math

from . import nails
from . import palette as pal
from .resource import Picture
from .svg import Doc, ellipse, g, path, rect, rotate, translate

HAND_SIZE = (560, 700)  # whole-hand screen (handSkin2)
WASH_SCALE = 0.86  # the washing screen's hand is the same hand, a little smaller
WASH_SIZE = (round(HAND_SIZE[0] * WASH_SCALE), round(HAND_SIZE[1] * WASH_SCALE))
FINGER_SIZE = (360, 720)  # studio close-up (FingerNew)
FINGER_NAIL_RECT = (69, 40, nails.W, nails.H)  # x, y, w, h of the 222 x 436 nail on the finger

NAIL_BODY_SHARE = 0.72  # nail body width / finger width
# Ring centre as a share of the finger length from its base; the thumb's base sits deeper in the palm.
RING_AT = [0.5, 0.4, 0.4, 0.4, 0.42]

# name, base (x, y) inside the palm, angle (degrees, counter-clockwise from straight up), length, width
FINGERS = [
    ("thumb", 206, 548, 50, 212, 72),
    ("index", 222, 402, 13, 226, 64),
    ("middle", 290, 390, 2, 246, 66),
    ("ring", 355, 400, -9, 226, 63),
    ("little", 412, 430, -22, 182, 56),
]
NAIL_BODY_WIDTH = nails.RIGHT - nails.LEFT  # the width every nail shape shares


def _along(x, y, angle, dist):
    a = math.radians(angle)
    return x - math.sin(a) * dist, y - math.cos(a) * dist


def hand_layout():
    """Per finger (0 = thumb .. 4 = little): nail centre, size and ring centre and width, in hand-picture
    pixels; `angle` is counter-clockwise degrees as seen on screen (0 = pointing up)."""
    out = []
    for i, (name, bx, by, angle, length, width) in enumerate(FINGERS):
        s = NAIL_BODY_SHARE * width / NAIL_BODY_WIDTH
        tip_line = length - 0.1 * width  # where the nail picture's fingertip row sits
        centre = tip_line - (nails.H / 2 - nails.FINGERTIP_Y) * s
        ncx, ncy = _along(bx, by, angle, centre)
        rcx, rcy = _along(bx, by, angle, length * RING_AT[i])
        out.append({"finger": i, "name": name, "angle": angle, "nail_cx": round(ncx, 1),
                    "nail_cy": round(ncy, 1), "nail_w": round(nails.W * s, 1), "nail_h": round(nails.H * s, 1),
                    "ring_cx": round(rcx, 1), "ring_cy": round(rcy, 1), "ring_w": width + 8})
    return out


def _finger_local(length, width):
    """A finger pointing up from (0, 0) in its own frame: straight sides, a round tip."""
    r = width / 2
    return (f"M{-r},30 L{-r},{-length + r} A{r},{r} 0 0 1 {r},{-length + r} L{r},30 "
            f"Q0,44 {-r},30 Z")


PALM = ("M176,404 C186,380 236,372 262,376 C300,368 340,372 372,384 C404,392 432,404 440,430 "
        "C452,474 446,540 426,586 C414,616 404,640 400,700 L214,700 C212,650 204,628 186,600 "
        "C160,560 150,520 156,470 C160,440 166,420 176,404 Z")


def _nail_transform(f):
    s = f["nail_w"] / nails.W
    return (f"translate({f['nail_cx']} {f['nail_cy']}) rotate({-f['angle']}) scale({s:.4f}) "
            f"translate({-nails.W / 2} {-nails.H / 2})")


def _cuticle_fold(skin):
    """A soft skin line hugging the bottom of the nail, so the nail looks set into the finger."""
    return path(f"M{nails.LEFT - 10},330 L{nails.LEFT - 10},352 C{nails.LEFT - 10},414 60,444 {nails.CX},444 "
                f"C162,444 {nails.RIGHT + 10},414 {nails.RIGHT + 10},352 L{nails.RIGHT + 10},330",
                fill="none", stroke=skin["line"], stroke_width=9, stroke_linecap="round", opacity=0.45)


def _nail_bed(skin):
    """Pinker skin under the nail, kept low enough that every nail shape covers it."""
    return path(f"M{nails.LEFT + 4},350 L{nails.LEFT + 4},280 C{nails.LEFT + 4},238 70,226 {nails.CX},226 "
                f"C152,226 {nails.RIGHT - 4},238 {nails.RIGHT - 4},280 L{nails.RIGHT - 4},350 "
                f"C{nails.RIGHT - 4},400 166,424 {nails.CX},424 C56,424 {nails.LEFT + 4},400 {nails.LEFT + 4},350 Z",
                fill=skin["bed"])


def silhouette():
    """The hand's outline shapes (palm and fingers) in hand-picture pixels, for clipping overlays."""
    out = [path(PALM)]
    for name, bx, by, angle, length, width in FINGERS:
        out.append(path(_finger_local(length, width), transform=f"{translate(bx, by)} {rotate(-angle)}"))
    return out


def hand_body(doc, skin, natural_nails, cuff):
    """The whole hand drawing in hand-picture pixels; returns a list of SVG items."""
    side = doc.linear([(0, skin["shade"]), (0.3, skin["base"]), (0.75, pal.lighten(skin["base"], 0.08)),
                       (1, skin["shade"])], x1=0, y1=0, x2=1, y2=0)
    palm_fill = doc.radial([(0, pal.lighten(skin["base"], 0.1)), (0.7, skin["base"]), (1, skin["shade"])],
                           cx=0.45, cy=0.35, r=0.75)
    fingers = []
    for name, bx, by, angle, length, width in FINGERS:
        fingers.append((f"{translate(bx, by)} {rotate(-angle)}", _finger_local(length, width), length, width))
    outline = [path(PALM, stroke=skin["line"], stroke_width=8, fill=skin["line"])]
    outline += [path(d, transform=t, stroke=skin["line"], stroke_width=8, fill=skin["line"]) for t, d, _, _ in fingers]
    fills = [path(d, transform=t, fill=side) for t, d, _, _ in fingers]
    fills.append(path(PALM, fill=palm_fill))
    details = []
    for t, _, length, width in fingers:
        r = width / 2
        joint = -length * 0.62
        crease = (f"M{-r * 0.55},{joint} Q0,{joint + 6} {r * 0.55},{joint} "
                  f"M{-r * 0.4},{joint + 9} Q0,{joint + 14} {r * 0.4},{joint + 9}")
        details.append(path(crease, transform=t, fill="none", stroke=skin["line"], stroke_width=2.5,
                            stroke_linecap="round", opacity=0.45))
        details.append(ellipse(-r * 0.3, -length * 0.5, r * 0.16, length * 0.2, transform=t, fill="#ffffff",
                               opacity=0.16))
    # Knuckle dimples across the back of the hand, then the thumb's joint line.
    for x, y in [(236, 416), (292, 404), (352, 414), (404, 440)]:
        details.append(path(f"M{x - 12},{y} Q{x},{y + 7} {x + 12},{y}", fill="none", stroke=skin["line"],
                            stroke_width=2.5, stroke_linecap="round", opacity=0.35))
    details.append(path("M186,520 Q196,500 214,494", fill="none", stroke=skin["line"], stroke_width=2.5,
                        stroke_linecap="round", opacity=0.35))
    layout = hand_layout()
    for f in layout:
        parts = [_cuticle_fold(skin)]
        if natural_nails:
            parts.append(_natural_nail(doc))
        else:
            parts.insert(0, _nail_bed(skin))
        details.append(g(*parts, transform=_nail_transform(f)))
    items = outline + fills + details
    if cuff:
        items += cuff_items(cuff)
    return items


def _natural_nail(doc):
    """A short natural nail (squoval) for the washing screen, where no nail widgets sit on the hand."""
    n = pal.NAIL
    short = (f"M{nails.LEFT},350 L{nails.LEFT},{nails.FINGERTIP_Y + 60} C{nails.LEFT},{nails.FINGERTIP_Y + 10} "
             f"60,{nails.FINGERTIP_Y} {nails.CX},{nails.FINGERTIP_Y} C162,{nails.FINGERTIP_Y} {nails.RIGHT},"
             f"{nails.FINGERTIP_Y + 10} {nails.RIGHT},{nails.FINGERTIP_Y + 60} " + nails.CUTICLE_D)
    return g(path(short, fill=n["base"]),
             g(ellipse(nails.CX, 440, 62, 50, fill=n["moon"]),
               rect(48, nails.FINGERTIP_Y + 30, 22, 190, rx=11, fill="#ffffff", opacity=0.5),
               clip_path=doc.clip(path(short))),
             path(short, fill="none", stroke=n["line"], stroke_width=10))


CUFF_TOP = 632  # the sleeve's top edge: overlays stop above it


def cuff_items(colour):
    trim = pal.lighten(colour, 0.55)
    line = pal.outline_of(colour)
    return [path("M196,640 C260,628 350,628 418,640 L424,704 L190,704 Z", fill=colour, stroke=line,
                 stroke_width=6),
            path("M196,642 C260,630 350,630 418,642", fill="none", stroke=trim, stroke_width=10,
                 stroke_linecap="round"),
            *[ellipse(x, 676, 7, 7, fill=trim, opacity=0.85) for x in (240, 286, 332, 378)]]


def hand_svg(skin, natural_nails, cuff, scale=1.0):
    w, h = (WASH_SIZE if scale != 1.0 else HAND_SIZE)
    doc = Doc(w, h)
    items = hand_body(doc, skin, natural_nails, cuff)
    doc.add(g(*items, transform=f"scale({scale})") if scale != 1.0 else g(*items))
    return doc.text()


def finger_svg(skin):
    w, h = FINGER_SIZE
    nx, ny, _, _ = FINGER_NAIL_RECT
    width = NAIL_BODY_WIDTH / NAIL_BODY_SHARE
    r = width / 2
    cx = nx + nails.W / 2
    top = ny + nails.FINGERTIP_Y - 0.1 * width
    doc = Doc(w, h)
    side = doc.linear([(0, skin["shade"]), (0.28, skin["base"]), (0.72, pal.lighten(skin["base"], 0.1)),
                       (1, skin["shade"])], x1=0, y1=0, x2=1, y2=0)
    body = f"M{cx - r},{h + 10} L{cx - r},{top + r} A{r},{r} 0 0 1 {cx + r},{top + r} L{cx + r},{h + 10} Z"
    crease = 640
    doc.add(path(body, fill=side, stroke=skin["line"], stroke_width=8),
            path(f"M{cx - r * 0.5},{crease} Q{cx},{crease + 12} {cx + r * 0.5},{crease} "
                 f"M{cx - r * 0.35},{crease + 18} Q{cx},{crease + 28} {cx + r * 0.35},{crease + 18}",
                 fill="none", stroke=skin["line"], stroke_width=4, stroke_linecap="round", opacity=0.45),
            ellipse(cx - r * 0.55, top + 300, 14, 150, fill="#ffffff", opacity=0.14),
            g(_nail_bed(skin), _cuticle_fold(skin), transform=translate(nx, ny)))
    return doc.text()


# Sleeve colours of the four girls on the washing screen (catalogue order Orelia, Violet, Bella, Emma).
GIRL_SLEEVES = ["#ff6fae", "#9b6cf0", "#ffb02e", "#35c7c0"]
GIRL_SKINS = [0, 1, 2, 3]


def pictures():
    out = []
    for i, skin in enumerate(pal.SKINS):
        out.append(Picture(f"handSkin2/{i}", *HAND_SIZE, svg=hand_svg(skin, False, "#fdf3f7")))
        out.append(Picture(f"FingerNew/{i}", *FINGER_SIZE, svg=finger_svg(skin)))
    out.append(Picture("FingerNew/SkinShade1", *FINGER_SIZE, svg=finger_svg(pal.SKINS[0])))
    for girl in range(4):
        skin = pal.SKINS[GIRL_SKINS[girl]]
        out.append(Picture(f"SkinShades/{girl + 1}", *WASH_SIZE,
                           svg=hand_svg(skin, True, GIRL_SLEEVES[girl], WASH_SCALE)))
    return out
