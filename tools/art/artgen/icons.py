"""Icon glyphs drawn in a 100 x 100 box (centre 50, 50) in one colour: the buttons put them on discs,
the tabs on tiles. `glyph(name, colour)` returns SVG text."""

import math

from .shapes import heart_d, petal_d, rounded_star_d, sparkle_d
from .svg import circle, ellipse, g, path, rect


def _stroke(colour, width=11):
    return dict(fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def _arc_arrow(colour, clockwise=True):
    """A three-quarter circle arrow around the centre, its head at the open end."""
    r = 27
    start, end = (-50, 230) if clockwise else (230, -50)
    a0, a1 = math.radians(start), math.radians(end)
    x0, y0 = 50 + r * math.cos(a0), 50 + r * math.sin(a0)
    x1, y1 = 50 + r * math.cos(a1), 50 + r * math.sin(a1)
    sweep = 1 if clockwise else 0
    # The head points along the direction of travel at the arc's end.
    heading = math.degrees(a1) + (90 if clockwise else -90)
    return [path(f"M{x0:.1f},{y0:.1f} A{r},{r} 0 1 {sweep} {x1:.1f},{y1:.1f}", **_stroke(colour)),
            path("M-8,-13 L10,0 L-8,13 Z", fill=colour, stroke=colour, stroke_width=6, stroke_linejoin="round",
                 transform=f"translate({x1:.1f} {y1:.1f}) rotate({heading:.1f})")]


def _speaker(colour):
    return [path("M18,40 L32,40 L50,24 L50,76 L32,60 L18,60 Z", fill=colour, stroke=colour, stroke_width=6,
                 stroke_linejoin="round")]


def _arrow(colour, direction):
    items = [path("M20,50 L76,50 M54,28 L78,50 L54,72", **_stroke(colour, 13))]
    return [g(*items, transform="translate(100 0) scale(-1 1)")] if direction < 0 else items


def _four_arrows(colour, outward):
    items = []
    for k in range(4):
        if outward:
            d = "M58,42 L76,24 M62,24 L76,24 L76,38"
        else:
            d = "M78,22 L60,40 M60,26 L60,40 L74,40"
        items.append(path(d, transform=f"rotate({k * 90} 50 50)", **_stroke(colour, 9)))
    return items


def _gear(colour, hole):
    teeth = [rect(44, 10, 12, 20, rx=3, fill=colour, transform=f"rotate({k * 45} 50 50)") for k in range(8)]
    return teeth + [circle(50, 50, 26, fill=colour), circle(50, 50, 11, fill=hole)]


def _nail(colour, fill_colour=None):
    return [path("M34,86 L34,40 C34,20 42,12 50,12 C58,12 66,20 66,40 L66,86 Z", fill=fill_colour or "none",
                 stroke=colour, stroke_width=8, stroke_linejoin="round"),
            rect(40, 34, 6, 30, rx=3, fill=colour, opacity=0.6 if fill_colour else 1)]


def _bottle(colour, body):
    return [rect(40, 10, 20, 30, rx=4, fill=colour), rect(24, 38, 52, 52, rx=14, fill=body, stroke=colour, stroke_width=6),
            rect(32, 46, 8, 30, rx=4, fill="#ffffff", opacity=0.7)]


GLYPHS = {}


def _register(name):
    def wrap(fn):
        GLYPHS[name] = fn
        return fn
    return wrap


@_register("play")
def _(c, bg):
    return [path("M34,20 L80,50 L34,80 Z", fill=c, stroke=c, stroke_width=12, stroke_linejoin="round")]


@_register("privacy")
def _(c, bg):
    return [path("M50,12 L82,24 C82,54 72,74 50,88 C28,74 18,54 18,24 Z", fill=c, stroke=c, stroke_width=4,
                 stroke_linejoin="round"),
            path("M36,50 L46,60 L66,38", **_stroke(bg, 9))]


@_register("rate")
def _(c, bg):
    return [path(rounded_star_d(50, 54, 42, 20), fill=c)]


@_register("daily_bonus")
def _(c, bg):
    return [rect(16, 40, 68, 46, rx=6, fill=c), rect(10, 28, 80, 16, rx=5, fill=c),
            path("M50,28 C40,8 20,14 30,28 M50,28 C60,8 80,14 70,28", **_stroke(c, 7))]


@_register("more_games")
def _(c, bg):
    return [rect(x, y, 30, 30, rx=9, fill=c) for x, y in ((16, 16), (54, 16), (16, 54), (54, 54))]


@_register("settings")
def _(c, bg):
    return _gear(c, bg)


@_register("menu")
def _(c, bg):
    return [path(f"M22,{y} L78,{y}", **_stroke(c, 12)) for y in (28, 50, 72)]


@_register("home")
def _(c, bg):
    return [path("M14,50 L50,18 L86,50", **_stroke(c, 11)),
            path("M26,46 L26,84 L42,84 L42,62 L58,62 L58,84 L74,84 L74,46 L50,26 Z", fill=c, stroke=c, stroke_width=4,
                 stroke_linejoin="round")]


@_register("replay")
def _(c, bg):
    return _arc_arrow(c, True) + [path("M44,40 L60,50 L44,60 Z", fill=c, stroke=c, stroke_width=5, stroke_linejoin="round")]


@_register("reset")
def _(c, bg):
    return _arc_arrow(c, False) + [path(sparkle_d(50, 50, 12), fill=c)]


@_register("sound")
def _(c, bg):
    return _speaker(c) + [path("M62,36 Q72,50 62,64", **_stroke(c, 8)), path("M72,26 Q88,50 72,74", **_stroke(c, 8))]


@_register("mute")
def _(c, bg):
    return _speaker(c) + [path("M62,38 L84,62 M84,38 L62,62", **_stroke(c, 9))]


@_register("camera")
def _(c, bg):
    return [rect(12, 30, 76, 52, rx=12, fill=c), rect(34, 20, 32, 16, rx=5, fill=c),
            circle(50, 56, 18, fill=bg), circle(50, 56, 10, fill=c), circle(76, 40, 4, fill=bg)]


@_register("next")
def _(c, bg):
    return _arrow(c, 1)


@_register("back")
def _(c, bg):
    return _arrow(c, -1)


@_register("ok")
def _(c, bg):
    return [path("M22,52 L42,72 L80,30", **_stroke(c, 14))]


@_register("undo")
def _(c, bg):
    # A hooked arrow turning back to the left: one step back.
    return [path("M30,40 L66,40 C80,40 86,50 86,60 C86,72 78,80 66,80 L46,80", **_stroke(c, 11)),
            path("M40,22 L20,40 L40,58", **_stroke(c, 11))]


@_register("apply_one")
def _(c, bg):
    # One nail with a tick beside it.
    return _nail(c, c) + [path("M58,70 L68,80 L88,56", **_stroke(c, 9))]


@_register("apply_all")
def _(c, bg):
    # Five small nails side by side, as on a hand.
    items = []
    for k, (x, y) in enumerate([(14, 50), (32, 32), (50, 26), (68, 32), (86, 44)]):
        items.append(rect(x - 7, y, 14, 34, rx=7, fill=c))
    return items + [path("M30,84 L70,84", **_stroke(c, 8))]


@_register("no")
def _(c, bg):
    return [path("M28,28 L72,72 M72,28 L28,72", **_stroke(c, 14))]


@_register("watch_video")
def _(c, bg):
    return [rect(10, 22, 80, 56, rx=12, fill=c), path("M42,36 L64,50 L42,64 Z", fill=bg, stroke=bg,
                                                       stroke_width=4, stroke_linejoin="round")]


@_register("album")
def _(c, bg):
    # Two photos, the front one with a hill and a sun.
    return [rect(24, 14, 62, 52, rx=8, fill=c, opacity=0.6), rect(12, 30, 64, 56, rx=8, fill=c),
            path("M18,80 L38,56 L52,70 L60,62 L70,80 Z", fill=bg), circle(60, 44, 7, fill=bg)]


@_register("delete")
def _(c, bg):
    return [rect(24, 32, 52, 56, rx=8, fill=c), rect(16, 20, 68, 10, rx=5, fill=c), rect(40, 10, 20, 12, rx=4, fill=c),
            *[rect(x, 42, 6, 36, rx=3, fill=bg) for x in (35, 47, 59)]]


@_register("grow")
def _(c, bg):
    return _four_arrows(c, True) + [rect(38, 38, 24, 24, rx=5, fill=c)]


@_register("shrink")
def _(c, bg):
    return _four_arrows(c, False) + [rect(42, 42, 16, 16, rx=4, fill=c)]


@_register("turn_left")
def _(c, bg):
    return [path("M74,64 A28,28 0 1 0 26,46", **_stroke(c, 11)),
            path("M12,40 L26,60 L40,40 Z", fill=c, stroke=c, stroke_width=6, stroke_linejoin="round")]


@_register("turn_right")
def _(c, bg):
    return [g(*GLYPHS["turn_left"](c, bg), transform="translate(100 0) scale(-1 1)")]


@_register("chevron_next")
def _(c, bg):
    return [path("M38,20 L68,50 L38,80", **_stroke(c, 15))]


@_register("chevron_previous")
def _(c, bg):
    return [path("M62,20 L32,50 L62,80", **_stroke(c, 15))]


# Tab glyphs draw in colour on a light tile.
@_register("tab_shape")
def _(c, bg):
    return [g(*_nail(c), transform="translate(-14 4) scale(0.9)"),
            path("M64,86 L64,52 L76,30 L88,52 L88,86 Z", fill="none", stroke=c, stroke_width=7, stroke_linejoin="round")]


@_register("tab_skin")
def _(c, bg):
    return [circle(x, y, 14, fill=col, stroke=c, stroke_width=4) for x, y, col in
            ((32, 34, "#ffe0cc"), (68, 34, "#f3c29b"), (32, 70, "#c98f63"), (68, 70, "#8e5a3b"))]


@_register("tab_ring")
def _(c, bg):
    return [circle(50, 60, 26, fill="none", stroke=c, stroke_width=9),
            path("M38,30 L50,14 L62,30 L50,40 Z", fill="#7fd3ff", stroke=c, stroke_width=5, stroke_linejoin="round")]


@_register("tab_background")
def _(c, bg):
    return [rect(12, 20, 76, 60, rx=10, fill="none", stroke=c, stroke_width=8),
            path("M18,74 L40,50 L56,64 L66,54 L84,74 Z", fill=c), circle(66, 36, 7, fill=c)]


@_register("tab_design")
def _(c, bg):
    return _nail(c, "#ffb3d1") + [path(heart_d(50, 62, 20), fill=c)]


@_register("tab_polish")
def _(c, bg):
    return _bottle(c, "#ff6fae")


@_register("tab_brush")
def _(c, bg):
    return [path("M74,14 L86,26 L48,64 L36,52 Z", fill=c),
            path("M34,56 L44,66 C40,80 28,88 14,86 C14,72 22,60 34,56 Z", fill="#b98cff", stroke=c, stroke_width=4,
                 stroke_linejoin="round")]


@_register("tab_gem")
def _(c, bg):
    return [path("M24,38 L36,20 L64,20 L76,38 L50,84 Z", fill="#ff6fae", stroke=c, stroke_width=6, stroke_linejoin="round"),
            path("M24,38 L76,38 M40,38 L50,84 L60,38 M36,20 L40,38 M64,20 L60,38", fill="none", stroke=c, stroke_width=3)]


@_register("tab_diamond")
def _(c, bg):
    return [path("M20,38 L34,18 L66,18 L80,38 L50,84 Z", fill="#dff1ff", stroke=c, stroke_width=6, stroke_linejoin="round"),
            path("M20,38 L80,38 M38,38 L50,84 L62,38 M34,18 L38,38 M66,18 L62,38", fill="none", stroke=c, stroke_width=3),
            path(sparkle_d(80, 18, 12), fill="#ffd84a")]


@_register("tab_half_nail")
def _(c, bg):
    return [path("M30,88 L30,40 C30,18 40,10 50,10 C60,10 70,18 70,40 L70,88 Z", fill="#ffe6f0", stroke=c, stroke_width=7),
            path("M30,44 C30,18 40,10 50,10 C60,10 70,18 70,44 C60,36 40,36 30,44 Z", fill=c)]


@_register("tab_butterfly")
def _(c, bg):
    wing = "M50,50 C36,20 10,18 12,40 C14,56 34,58 50,54 Z M50,54 C34,58 22,74 32,84 C42,92 50,72 50,60 Z"
    return [path(wing, fill="#ff9ec7", stroke=c, stroke_width=4, stroke_linejoin="round"),
            g(path(wing, fill="#ff9ec7", stroke=c, stroke_width=4, stroke_linejoin="round"),
              transform="translate(100 0) scale(-1 1)"),
            ellipse(50, 58, 5, 22, fill=c)]


@_register("tab_fruit")
def _(c, bg):
    return [circle(50, 58, 30, fill="#ff5a6e", stroke=c, stroke_width=5),
            path("M50,28 Q52,16 60,12", **_stroke(c, 5)), path(petal_d(52, 26, 22, 12, 60), fill="#66d16e", stroke=c,
                                                               stroke_width=3),
            ellipse(38, 48, 6, 4, fill="#ffffff", opacity=0.7)]


def glyph(name, colour, hole="#ffffff"):
    """The glyph in `colour`; `hole` paints the cut-outs (a lens, a tick on a shield)."""
    return g(*GLYPHS[name](colour, hole))
