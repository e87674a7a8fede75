"""The painter's 24 tiling patterns (square tiles that repeat seamlessly from the canvas origin) and
its stamp brushes."""


from .resource import Picture
from .shapes import Rng, flower_d, heart_d, rounded_star_d, sparkle_d, star_d
from .svg import Doc, circle, ellipse, g, path, rect

TILE = 64
BRUSH = 48


def wrapped(make, x, y):
    """A motif drawn again across each edge it crosses, so the tile joins its neighbours."""
    return [make(x + dx, y + dy) for dx in (-TILE, 0, TILE) for dy in (-TILE, 0, TILE)]


def spread(seed, n, make):
    r = Rng(seed)
    out = []
    for _ in range(n):
        x, y, t = r.uniform(0, TILE), r.uniform(0, TILE), r.random()
        c = r.random()
        out += wrapped(lambda px, py: make(px, py, t, c), x, y)
    return out


def base(colour):
    return rect(0, 0, TILE, TILE, fill=colour)


def dots(bg, fg, r=7):
    return [base(bg)] + wrapped(lambda x, y: circle(x, y, r, fill=fg), 16, 16) + \
        wrapped(lambda x, y: circle(x, y, r, fill=fg), 48, 48)


def checks(a, b):
    return [base(a), rect(0, 0, 32, 32, fill=b), rect(32, 32, 32, 32, fill=b)]


def diagonal(a, b):
    # Bands at 45 degrees with a period that divides the tile, so their ends meet across the edges.
    items = [base(a)]
    for k in range(-2, 3):
        o = k * 32
        items.append(path(f"M{o},0 L{o + 16},0 L{o + 16 + TILE},{TILE} L{o + TILE},{TILE} Z", fill=b))
    return items


def rows(colours):
    h = TILE / len(colours)
    return [base(colours[-1])] + [rect(0, i * h, TILE, h + 0.5, fill=c) for i, c in enumerate(colours)]


def motif_grid(bg, make):
    return [base(bg)] + wrapped(lambda x, y: make(x, y, 1.0), 16, 16) + wrapped(lambda x, y: make(x, y, 0.7), 48, 48)


def zigzag(a, b):
    items = [base(a)]
    for y in (8, 40):
        items.append(path(f"M0,{y} L16,{y + 12} L32,{y} L48,{y + 12} L64,{y} L64,{y + 10} L48,{y + 22} L32,{y + 10} "
                          f"L16,{y + 22} L0,{y + 10} Z", fill=b))
    return items


def waves(a, b):
    items = [base(a)]
    for y in (12, 44):
        items.append(path(f"M0,{y} Q16,{y - 10} 32,{y} T64,{y} L64,{y + 9} Q48,{y + 19} 32,{y + 9} T0,{y + 9} Z", fill=b))
    return items


def gingham(a, b):
    return [base(a), rect(0, 0, 32, TILE, fill=b, opacity=0.5), rect(0, 0, TILE, 32, fill=b, opacity=0.5)]


def plaid(a, b, c):
    return [base(a), rect(8, 0, 16, TILE, fill=b, opacity=0.55), rect(0, 8, TILE, 16, fill=b, opacity=0.55),
            rect(44, 0, 3, TILE, fill=c), rect(0, 44, TILE, 3, fill=c)]


def scales(a, b):
    items = [base(a)]
    for x, y in [(0, 16), (32, 16), (64, 16), (16, 48), (48, 48), (0, 80), (32, 80), (64, 80), (16, -16), (48, -16)]:
        items.append(path(f"M{x - 16},{y} A16,16 0 0 0 {x + 16},{y}", fill="none", stroke=b, stroke_width=3))
    return items


def argyle(a, b, c):
    items = [base(a), path("M32,0 L64,32 L32,64 L0,32 Z", fill=b)]
    items += [path("M0,0 L64,64 M64,0 L0,64", stroke=c, stroke_width=2, stroke_dasharray="4 4")]
    return items


def triangles(a, b):
    return [base(a), path("M0,32 L16,4 L32,32 Z M32,32 L48,4 L64,32 Z M16,64 L32,36 L48,64 Z M-16,64 L0,36 L16,64 Z "
                          "M48,64 L64,36 L80,64 Z", fill=b)]


def confetti(bg, colours):
    return [base(bg)] + spread(17, 9, lambda x, y, t, c: rect(x - 4, y - 2, 8, 4, rx=2, fill=colours[int(c * len(colours))],
                                                              transform=f"rotate({t * 180:.0f} {x:.1f} {y:.1f})"))


def glitter(bg, colours):
    return [base(bg)] + spread(24, 16, lambda x, y, t, c: circle(x, y, 1 + 2 * t, fill=colours[int(c * len(colours))])) + \
        spread(25, 3, lambda x, y, t, c: path(sparkle_d(x, y, 5), fill="#ffffff"))


def leopard(bg, fg, inner):
    def spot(x, y):
        return g(path(f"M{x - 9},{y} C{x - 10},{y - 10} {x + 7},{y - 11} {x + 9},{y - 1} C{x + 10},{y + 8} {x - 6},{y + 11} "
                      f"{x - 9},{y} Z", fill="none", stroke=fg, stroke_width=4, stroke_dasharray="12 5",
                      stroke_linecap="round"), ellipse(x, y, 4, 3.5, fill=inner))
    return [base(bg)] + wrapped(spot, 16, 18) + wrapped(spot, 48, 50)


def snowflake(x, y, r, colour):
    return g(*[path(f"M{x},{y} L{x},{y - r}", transform=f"rotate({k * 60} {x} {y})") for k in range(6)], stroke=colour,
             stroke_width=2.5, stroke_linecap="round")


def strawberry(x, y, s):
    return g(path(heart_d(x, y + 2 * s, 18 * s), fill="#ff3b5c", transform=f"rotate(180 {x} {y + 1 * s})"),
             path(star_d(x, y - 7 * s, 6 * s, 2.5 * s, 5), fill="#42c25c"),
             circle(x - 3 * s, y + 2 * s, 1, fill="#ffe37a"), circle(x + 3 * s, y + 3 * s, 1, fill="#ffe37a"))


PATTERNS = [
    lambda: dots("#ff8fc4", "#ffffff"),
    lambda: checks("#ffffff", "#ff9ec7"),
    lambda: diagonal("#ffffff", "#6fe3c1"),
    lambda: motif_grid("#ffd1e4", lambda x, y, s: path(heart_d(x, y, 20 * s), fill="#ff3d6e")),
    lambda: motif_grid("#2e3c8f", lambda x, y, s: path(rounded_star_d(x, y, 12 * s), fill="#ffe14d")),
    lambda: gingham("#ffffff", "#4fb8ff"),
    lambda: zigzag("#fff3b0", "#ff9a2e"),
    lambda: waves("#bfe9ff", "#4a8cff"),
    lambda: motif_grid("#c9a6ff", lambda x, y, s: g(path(flower_d(x, y, 11 * s, 5), fill="#ffffff"),
                                                     circle(x, y, 4 * s, fill="#ffd84a"))),
    lambda: leopard("#f4c27a", "#5a3312", "#b86e2c"),
    lambda: dots("#5fe0b5", "#fff3b0", 11),
    lambda: plaid("#ff9ec7", "#e0468e", "#ffffff"),
    lambda: [base("#ffffff")] + wrapped(lambda x, y: path(heart_d(x, y, 18), fill="#ff6fae"), 16, 16) +
            wrapped(lambda x, y: circle(x, y, 5, fill="#b98cff"), 48, 48),
    lambda: rows(["#ff5a6e", "#ff9f45", "#ffd93d", "#6ad66f", "#4fb8ff", "#8c6cf5"]),
    lambda: scales("#2ec4c6", "#ffffff"),
    lambda: argyle("#ffd6e8", "#ff8fc4", "#ffffff"),
    lambda: confetti("#ffffff", ["#ff5a8a", "#4fb8ff", "#ffd93d", "#6ad66f", "#b98cff"]),
    lambda: confetti("#3b2a45", ["#ff8fc4", "#7fd8ff", "#fff3b0", "#a8f0dc"]),
    lambda: motif_grid("#8fd3ff", lambda x, y, s: g(circle(x - 6 * s, y + 2 * s, 6 * s), circle(x, y - 3 * s, 8 * s),
                                                     circle(x + 7 * s, y + 2 * s, 6 * s), fill="#ffffff")),
    lambda: motif_grid("#fff4f8", strawberry),
    lambda: motif_grid("#9fcdf5", lambda x, y, s: snowflake(x, y, 10 * s, "#ffffff")),
    lambda: triangles("#fff0a8", "#ff7b6b"),
    lambda: [base("#b5f5ff")] + spread(23, 6, lambda x, y, t, c: circle(x, y, 3 + 6 * t, fill="none", stroke="#ffffff",
                                                                       stroke_width=2)),
    lambda: glitter("#f5c542", ["#fff8d0", "#ffffff", "#c48a12"]),
]


def pattern_svg(index):
    doc = Doc(TILE, TILE)
    doc.add(*PATTERNS[index]())
    return doc.text()


def brush_svg(name):
    doc = Doc(BRUSH, BRUSH)
    c = BRUSH / 2
    shapes = {
        "star": [path(rounded_star_d(c, c + 1, 22, 10.5), fill="#ffd21f"),
                 path(rounded_star_d(c, c + 1, 12, 6), fill="#fff3a0")],
        "heart": [path(heart_d(c, c, 42), fill="#ff3d6e"), ellipse(c - 9, c - 7, 5, 3, fill="#ffffff", opacity=0.7)],
        "flower": [path(flower_d(c, c, 21, 5, 14), fill="#ff8fc4"), circle(c, c, 7, fill="#ffd84a")],
        "sparkle": [path(sparkle_d(c, c, 22), fill="#ffffff"), path(sparkle_d(c, c, 11), fill="#bfe6ff")],
        "butterfly": [path("M24,24 C16,6 2,6 4,20 C5,28 16,28 24,27 Z M24,27 C14,30 8,40 14,44 C20,46 24,36 24,30 Z",
                           fill="#b98cff"),
                      g(path("M24,24 C16,6 2,6 4,20 C5,28 16,28 24,27 Z M24,27 C14,30 8,40 14,44 C20,46 24,36 24,30 Z",
                             fill="#b98cff"), transform="translate(48 0) scale(-1 1)"),
                      ellipse(24, 28, 2.5, 12, fill="#5b2b57")],
        "dot": [circle(c, c, 20, fill="#ffffff"), circle(c, c, 13, fill="#ff6fae")],
    }
    doc.add(*shapes[name])
    return doc.text()


BRUSHES = ["star", "heart", "flower", "sparkle", "butterfly", "dot"]


def pictures():
    assert len(PATTERNS) == 24
    out = [Picture(f"patterns/{i + 1}", TILE, TILE, svg=pattern_svg(i), opaque=True) for i in range(len(PATTERNS))]
    out += [Picture(f"brushes/{b}", BRUSH, BRUSH, svg=brush_svg(b)) for b in BRUSHES]
    return out
