"""The 39 backgrounds (1280 x 720): a plain soft colour, then patterns, salon rooms, skies, candy,
hearts and bubbles. They sit behind the hand, so they stay soft and keep the middle calm."""

from . import palette as pal
from .resource import Picture
from .salon import salon_room
from .shapes import Rng, flower_d, heart_d, rounded_star_d, sparkle_d
from .svg import Doc, circle, ellipse, g, path, rect, rotate

W, H = 1280, 720


def sky(doc, top, bottom):
    return rect(0, 0, W, H, fill=doc.linear([(0, top), (1, bottom)]))


def vignette(doc):
    """A soft lighter centre, so the hand stands out from any background."""
    return rect(0, 0, W, H, fill=doc.radial([(0, "#ffffff", 0.35), (0.6, "#ffffff", 0.1), (1, "#ffffff", 0)],
                                            cx=0.5, cy=0.55, r=0.6))


def tiled(doc, size, motif, base, transform=None):
    return [base, rect(0, 0, W, H, fill=doc.pattern(size, size, *motif, transform=transform))]


def scattered(seed, n, make, margin=0):
    r = Rng(seed)
    return [make(r.uniform(-margin, W + margin), r.uniform(-margin, H + margin), r.random(), r) for _ in range(n)]


def cloud(x, y, s, colour="#ffffff", opacity=1.0):
    return g(circle(x - 40 * s, y + 10 * s, 32 * s), circle(x, y - 14 * s, 44 * s), circle(x + 44 * s, y + 6 * s, 30 * s),
             rect(x - 72 * s, y + 4 * s, 146 * s, 38 * s, rx=19 * s), fill=colour, opacity=opacity)


# --- pattern backgrounds ----------------------------------------------------------------------------

def polka(doc, c1, c2):
    return tiled(doc, 90, [circle(22, 22, 12, fill="#ffffff", opacity=0.6), circle(67, 67, 12, fill="#ffffff", opacity=0.6)],
                 sky(doc, c1, c2))


def diagonal(doc, c1, c2):
    return tiled(doc, 80, [rect(0, 0, 40, 80, fill="#ffffff", opacity=0.28)], sky(doc, c1, c2), transform="rotate(35)")


def hearts_tile(doc, c1, c2):
    return tiled(doc, 120, [path(heart_d(30, 30, 26), fill="#ffffff", opacity=0.55),
                            path(heart_d(90, 90, 20), fill=pal.lighten(c2, 0.5), opacity=0.8)], sky(doc, c1, c2))


def stars_tile(doc, c1, c2):
    return tiled(doc, 130, [path(rounded_star_d(32, 32, 18), fill="#ffffff", opacity=0.6),
                            path(rounded_star_d(97, 97, 11), fill="#fff3b0", opacity=0.9)], sky(doc, c1, c2))


def gingham(doc, c1, c2):
    return tiled(doc, 64, [rect(0, 0, 32, 64, fill=c2, opacity=0.35), rect(0, 0, 64, 32, fill=c2, opacity=0.35)],
                 rect(0, 0, W, H, fill=c1))


def waves(doc, c1, c2):
    items = [sky(doc, c1, c2)]
    for k in range(9):
        y = 60 + k * 82
        items.append(path(f"M-20,{y} Q60,{y - 30} 140,{y} T300,{y} T460,{y} T620,{y} T780,{y} T940,{y} T1100,{y} "
                          f"T1260,{y} T1420,{y} L1420,{y + 26} L-20,{y + 26} Z", fill="#ffffff", opacity=0.22))
    return items


def flowers_tile(doc, c1, c2):
    return tiled(doc, 140, [path(flower_d(35, 35, 22, 5), fill="#ffffff", opacity=0.7), circle(35, 35, 7, fill="#ffe066"),
                            path(flower_d(105, 105, 15, 5), fill=pal.lighten(c2, 0.4)), circle(105, 105, 5, fill="#ffffff")],
                 sky(doc, c1, c2))


def confetti(doc, c1, c2):
    colours = ["#ff6fae", "#4fb8ff", "#ffd84a", "#5fe0b5", "#b98cff", "#ffa041"]

    def bit(x, y, t, r):
        c = r.pick(colours)
        if t < 0.5:
            return circle(x, y, 6 + 8 * t, fill=c, opacity=0.75)
        return rect(x - 10, y - 5, 20, 10, rx=3, fill=c, opacity=0.75, transform=rotate(t * 360, x, y))
    return [sky(doc, c1, c2)] + scattered(5, 140, bit)


# --- skies --------------------------------------------------------------------------------------------

def day_sky(doc):
    return [sky(doc, "#8fd3ff", "#e6f7ff"), circle(1120, 110, 70, fill="#fff3a0"),
            circle(1120, 110, 100, fill="#fff3a0", opacity=0.3), cloud(200, 140, 1.2), cloud(620, 90, 0.8),
            cloud(900, 250, 1.0, opacity=0.9), cloud(120, 520, 1.4, opacity=0.85), cloud(1100, 560, 1.5, opacity=0.85)]


def sunset(doc):
    return [sky(doc, "#ff9ec7", "#ffd08a"), circle(640, 640, 160, fill="#fff1a8", opacity=0.9),
            cloud(240, 200, 1.1, "#ffe3f0", 0.9), cloud(1000, 150, 1.3, "#ffe3f0", 0.9), cloud(640, 330, 0.7, "#fff0e0", 0.8)]


def night(doc):
    items = [sky(doc, "#1f2a6b", "#6a4fc0")]
    items += scattered(15, 90, lambda x, y, t, r: path(sparkle_d(x, y, 4 + 10 * t) if t > 0.8 else
                                                      rounded_star_d(x, y, 3 + 6 * t), fill="#fff6c8", opacity=0.9))
    items += [circle(1080, 140, 70, fill="#fff3b0"), circle(1110, 120, 62, fill="#2a3378"),
              cloud(240, 600, 1.5, "#8f7ad6", 0.6), cloud(1000, 640, 1.8, "#8f7ad6", 0.6)]
    return items


def rainbow_sky(doc):
    items = [sky(doc, "#c6ecff", "#fff0f8")]
    for i, c in enumerate(["#ff7b8a", "#ffb36b", "#ffe680", "#8fe08f", "#7fc8ff", "#b8a0ff"]):
        r = 560 - i * 40
        items.append(path(f"M{640 - r},720 A{r},{r} 0 0 1 {640 + r},720", fill="none", stroke=c, stroke_width=40,
                          opacity=0.8))
    items += [cloud(120, 660, 1.6), cloud(1160, 660, 1.6), cloud(300, 150, 0.9, opacity=0.9), cloud(980, 120, 1.0)]
    return items


def candy_clouds(doc):
    return [sky(doc, "#ffc7e4", "#c9d8ff")] + [cloud(x, y, s, c, 0.85) for x, y, s, c in
                                              [(160, 120, 1.3, "#ffe6f4"), (560, 200, 0.9, "#fff0fa"),
                                               (980, 110, 1.4, "#e6ecff"), (260, 560, 1.6, "#ffffff"),
                                               (1040, 560, 1.7, "#ffe6f4"), (700, 680, 1.2, "#e6ecff")]]


def dusk(doc):
    items = [sky(doc, "#6a4fc0", "#ff9ec7")]
    items += scattered(20, 60, lambda x, y, t, r: path(rounded_star_d(x, y * 0.6, 3 + 6 * t), fill="#ffffff",
                                                      opacity=0.5 + 0.5 * t))
    items += [cloud(200, 640, 1.8, "#ffc7e4", 0.8), cloud(900, 660, 2.0, "#ffc7e4", 0.8)]
    return items


# --- candy --------------------------------------------------------------------------------------------

def lollipop(x, y, s, c1, c2):
    return g(rect(x - 5 * s, y, 10 * s, 120 * s, rx=5 * s, fill="#ffffff", stroke="#e8d0dc", stroke_width=2),
             circle(x, y, 46 * s, fill=c1), path(f"M{x},{y} m-30,0 a30,30 0 1 1 60,0 a20,20 0 1 1 -40,0 a10,10 0 1 1 20,0",
                                                  fill="none", stroke=c2, stroke_width=10 * s, stroke_linecap="round",
                                                  transform=f"translate({x} {y}) scale({s}) translate({-x} {-y})"),
             circle(x - 18 * s, y - 18 * s, 9 * s, fill="#ffffff", opacity=0.6))


def wrapped_candy(x, y, s, c):
    return g(path(f"M{x - 30 * s},{y} L{x - 56 * s},{y - 20 * s} L{x - 56 * s},{y + 20 * s} Z "
                  f"M{x + 30 * s},{y} L{x + 56 * s},{y - 20 * s} L{x + 56 * s},{y + 20 * s} Z", fill=pal.lighten(c, 0.3)),
             ellipse(x, y, 34 * s, 24 * s, fill=c), ellipse(x - 10 * s, y - 8 * s, 10 * s, 5 * s, fill="#ffffff", opacity=0.6))


def lollipops(doc):
    items = [sky(doc, "#fff0f7", "#ffe0ef")]
    spots = [(110, 130, "#ff6fae", "#ffffff"), (1170, 120, "#5fe0b5", "#ffffff"), (230, 420, "#ffd84a", "#ff9ec7"),
             (1050, 400, "#b98cff", "#ffffff"), (420, 90, "#6cc8ff", "#ffffff"), (860, 80, "#ff9a6a", "#ffffff"),
             (90, 560, "#b98cff", "#ffd84a"), (1190, 560, "#ff6fae", "#ffffff")]
    items += [lollipop(x, y, 1.5, a, b) for x, y, a, b in spots]
    return items


def candies(doc):
    colours = ["#ff6fae", "#ffd84a", "#5fe0b5", "#6cc8ff", "#b98cff", "#ffa041"]
    return [sky(doc, "#e8f7ff", "#fff0f8")] + scattered(
        9, 40, lambda x, y, t, r: g(wrapped_candy(x, y, 0.7 + 0.4 * t, r.pick(colours)), transform=rotate(t * 80 - 40, x, y)))


def candy_stripes(doc):
    return [rect(0, 0, W, H, fill="#ffffff"),
            rect(0, 0, W, H, fill=doc.pattern(120, 120, rect(0, 0, 60, 120, fill="#ffc2dc"), transform="rotate(45)")),
            vignette(doc)]


def sprinkle_donuts(doc):
    items = [sky(doc, "#ffe9c9", "#ffd6e6")]

    def donut(x, y, t, r):
        s = 0.8 + 0.5 * t
        icing = r.pick(["#ff8fc4", "#b98cff", "#7fd8ff", "#fff3b0"])
        bits = [rect(x + r.uniform(-40, 40) * s, y + r.uniform(-40, 40) * s, 10, 4, rx=2,
                     fill=r.pick(["#ffffff", "#ffd84a", "#5fe0b5", "#ff5a8a"]), transform=rotate(r.uniform(0, 180), x, y))
                for _ in range(10)]
        return g(circle(x, y, 62 * s, fill="#e0a05a"), circle(x, y, 54 * s, fill=icing), *bits,
                 circle(x, y, 18 * s, fill="#ffe9c9"))
    spots = [(150, 130), (1130, 120), (110, 560), (1170, 580), (420, 650), (860, 650)]
    r = Rng(31)
    items += [donut(x, y, r.random(), r) for x, y in spots]
    return items


def ice_creams(doc):
    items = [sky(doc, "#d6f5ff", "#fff0f8")]
    for i, (x, y) in enumerate([(140, 180), (1140, 170), (240, 560), (1040, 560), (640, 80)]):
        scoop = ["#ff9ec7", "#fff3b0", "#a8f0dc", "#c9a6ff", "#ffc28a"][i]
        items.append(g(path(f"M{x - 40},{y} L{x},{y + 110} L{x + 40},{y} Z", fill="#f2c27a", stroke="#d69a4a",
                            stroke_width=3), circle(x, y - 10, 46, fill=scoop), circle(x - 14, y - 26, 10, fill="#ffffff",
                                                                                      opacity=0.6),
                       circle(x + 6, y - 58, 10, fill="#f2344f")))
    return items


def cupcakes(doc):
    items = [sky(doc, "#fff4e0", "#ffe0ef")]
    for i, (x, y) in enumerate([(150, 170), (1130, 160), (160, 580), (1120, 580)]):
        cream = ["#ffc2dc", "#c9a6ff", "#a8f0dc", "#fff3b0"][i]
        items.append(g(path(f"M{x - 56},{y} L{x - 42},{y + 80} L{x + 42},{y + 80} L{x + 56},{y} Z", fill="#6cc8ff"),
                       ellipse(x, y - 6, 64, 30, fill=cream), ellipse(x, y - 36, 46, 26, fill=cream),
                       ellipse(x, y - 60, 26, 18, fill=cream), circle(x, y - 84, 12, fill="#f2344f")))
    return items


# --- hearts and bubbles -------------------------------------------------------------------------------

def heart_bokeh(doc, c1, c2, colours):
    soft = doc.blur(6)
    return [sky(doc, c1, c2), g(*scattered(3, 26, lambda x, y, t, r: path(heart_d(x, y, 50 + 110 * t), fill=r.pick(colours),
                                                                          opacity=0.35 + 0.3 * t)), filter=soft),
            *scattered(4, 14, lambda x, y, t, r: path(heart_d(x, y, 24 + 30 * t), fill="#ffffff", opacity=0.7)), vignette(doc)]


def heart_balloons(doc):
    items = [sky(doc, "#ffe0f0", "#e0ecff")]
    for i, (x, y) in enumerate([(150, 200), (300, 120), (1000, 150), (1150, 240), (220, 420), (1080, 440)]):
        c = ["#ff5a8a", "#ff9ec7", "#b98cff", "#ff6f6f", "#ffb3d1", "#ff7ac0"][i]
        items.append(g(path(f"M{x},{y + 60} Q{x - 20},{y + 160} {x + 10},{y + 260}", fill="none", stroke="#c9a0b8",
                            stroke_width=3), path(heart_d(x, y, 120), fill=c), ellipse(x - 26, y - 20, 12, 8,
                                                                                      fill="#ffffff", opacity=0.6)))
    return items


def heart_garland(doc):
    items = [sky(doc, "#fff0f6", "#ffe0ec")]
    for row, y0 in enumerate((60, 150)):
        d = f"M-20,{y0} Q320,{y0 + 120} 640,{y0} Q960,{y0 + 120} 1300,{y0}"
        items.append(path(d, fill="none", stroke="#e8a0c0", stroke_width=3))
        for k in range(12):
            x = 50 + k * 106
            t = (x % 640) / 640.0
            y = y0 + 120 * 2 * t * (1 - t) - 4
            items.append(path(heart_d(x, y + 28, 40), fill=["#ff5a8a", "#ffb3d1", "#ff8fc4"][(k + row) % 3]))
    items.append(vignette(doc))
    return items


def bubbles(doc, c1, c2, tint):
    def bubble(x, y, t, r):
        rad = 20 + 80 * t
        return g(circle(x, y, rad, fill=tint, fill_opacity=0.12, stroke="#ffffff", stroke_width=3, stroke_opacity=0.8),
                 ellipse(x - rad * 0.35, y - rad * 0.4, rad * 0.25, rad * 0.14, fill="#ffffff", opacity=0.85,
                         transform=rotate(-30, x - rad * 0.35, y - rad * 0.4)))
    return [sky(doc, c1, c2)] + scattered(11, 34, bubble) + [vignette(doc)]


def bokeh(doc, c1, c2, colours):
    soft = doc.blur(10)
    return [sky(doc, c1, c2), g(*scattered(13, 40, lambda x, y, t, r: circle(x, y, 30 + 70 * t, fill=r.pick(colours),
                                                                             opacity=0.3 + 0.3 * t)), filter=soft),
            *scattered(14, 40, lambda x, y, t, r: path(sparkle_d(x, y, 6 + 12 * t), fill="#ffffff", opacity=0.8))]


def underwater(doc):
    items = [sky(doc, "#6fe0f0", "#2a8fd6")]
    for k in range(6):
        x = 100 + k * 220
        items.append(path(f"M{x},720 Q{x - 30},600 {x + 10},500 Q{x + 40},420 {x},340", fill="none", stroke="#3fbf8a",
                          stroke_width=18, stroke_linecap="round", opacity=0.6))
    items += scattered(17, 40, lambda x, y, t, r: circle(x, y, 6 + 26 * t, fill="none", stroke="#ffffff", stroke_width=3,
                                                         opacity=0.6))
    return items


def plain(doc):
    return [rect(0, 0, W, H, fill="#ffe8f2")]


BACKGROUNDS = [
    plain,
    lambda d: polka(d, "#ffc7e0", "#ffe6f2"),
    lambda d: diagonal(d, "#c9f3e6", "#e8fff7"),
    lambda d: hearts_tile(d, "#ffd6e8", "#ff8fc4"),
    lambda d: stars_tile(d, "#d6e4ff", "#9fb8ff"),
    lambda d: salon_room(d, "pink"),
    lambda d: day_sky(d),
    lambda d: gingham(d, "#fff4f8", "#ff9ec7"),
    lambda d: waves(d, "#bfe9ff", "#e8f8ff"),
    lambda d: flowers_tile(d, "#e6d6ff", "#b98cff"),
    lambda d: confetti(d, "#fffaf0", "#fff0f6"),
    lambda d: salon_room(d, "mint"),
    sunset,
    lollipops,
    lambda d: heart_bokeh(d, "#ffd6e8", "#ffeef6", ["#ff6fae", "#ff9ec7", "#ffb3d1"]),
    lambda d: bubbles(d, "#c6f0ff", "#e8fbff", "#6cc8ff"),
    lambda d: salon_room(d, "lilac"),
    night,
    candies,
    heart_balloons,
    lambda d: bubbles(d, "#ffd6ec", "#fff0f8", "#ff6fae"),
    lambda d: polka(d, "#fff0a8", "#fffbe0"),
    lambda d: salon_room(d, "peach"),
    rainbow_sky,
    candy_stripes,
    heart_garland,
    lambda d: bokeh(d, "#2a1f5c", "#6a3f9c", ["#ff6fae", "#6cc8ff", "#ffd84a", "#b98cff"]),
    lambda d: diagonal(d, "#ffd6c9", "#fff0ea"),
    lambda d: salon_room(d, "sky"),
    candy_clouds,
    sprinkle_donuts,
    lambda d: heart_bokeh(d, "#e6d6ff", "#f6f0ff", ["#b98cff", "#ff9ec7", "#c9a6ff"]),
    underwater,
    lambda d: stars_tile(d, "#ffe0f0", "#ffb3d1"),
    lambda d: salon_room(d, "night"),
    dusk,
    ice_creams,
    cupcakes,
    lambda d: bokeh(d, "#ffe6f2", "#ffd0e6", ["#ffffff", "#ffb3d1", "#ffe6a8"]),
]


def background_svg(index):
    doc = Doc(W, H)
    doc.add(*BACKGROUNDS[index](doc))
    return doc.text()


def pictures():
    assert len(BACKGROUNDS) == 39
    return [Picture(f"Backgrounds/Background{i}", W, H, svg=background_svg(i), opaque=True)
            for i in range(len(BACKGROUNDS))]
