"""The 44 ready-made nail designs. Each fills the whole 222 x 436 nail rectangle; the nail's shape mask
cuts it to the chosen shape, so motifs keep to the middle and tips follow the shared smile line."""

import math

from . import palette as pal
from .nails import CX, FINGERTIP_Y, H, W
from .resource import Picture
from .shapes import Rng, flower_d, heart_d, polygon_d, rounded_star_d, sparkle_d
from .svg import Doc, circle, ellipse, g, path, rect, rotate

SMILE = FINGERTIP_Y + 10


def smile_d(y=SMILE, depth=44):
    """The region above a smile line that is `depth` lower at the sides than in the middle."""
    return (f"M-5,-5 L227,-5 L227,{y + depth} C180,{y + depth - 6} 160,{y} {CX},{y} "
            f"C62,{y} 42,{y + depth - 6} -5,{y + depth} Z")


def smile_line_d(y, depth=44):
    return f"M-5,{y + depth} C42,{y + depth - 6} 62,{y} {CX},{y} C160,{y} 180,{y + depth - 6} 227,{y + depth}"


def fill(doc, colour, deep=None):
    """An opaque base with a soft side-to-side shading."""
    deep = deep or pal.darken(colour, 0.12)
    return rect(0, 0, W, H, fill=doc.linear([(0, deep), (0.35, colour), (0.7, pal.lighten(colour, 0.12)),
                                             (1, deep)], x1=0, y1=0, x2=1, y2=0))


def vertical(doc, stops):
    return rect(0, 0, W, H, fill=doc.linear(stops, x1=0, y1=0, x2=0, y2=1))


def grid(dx, dy, stagger=True, x0=0, y0=0):
    out = []
    row = 0
    y = y0
    while y < H + dy:
        off = dx / 2 if stagger and row % 2 else 0
        x = x0 + off
        while x < W + dx:
            out.append((x, y))
            x += dx
        y += dy
        row += 1
    return out


def scatter(seed, n, margin=10):
    r = Rng(seed)
    return [(r.uniform(margin, W - margin), r.uniform(margin, H - margin), r.random()) for _ in range(n)]


def glitter(seed, n, colours, big=3.2):
    r = Rng(seed)
    out = []
    for _ in range(n):
        x, y = r.uniform(0, W), r.uniform(0, H)
        c = r.pick(colours)
        if r.random() < 0.12:
            out.append(path(sparkle_d(x, y, big * 2.6), fill="#ffffff", opacity=0.9))
        else:
            out.append(circle(x, y, r.uniform(0.8, big), fill=c, opacity=r.uniform(0.6, 1.0)))
    return out


def stripes(doc, colours, width, angle):
    span = int(math.hypot(W, H)) + width * 2
    bands = [rect(-span / 2 + i * width, -span / 2, width + 0.5, span, fill=colours[i % len(colours)])
             for i in range(int(span / width) + 2)]
    # An opaque base under the bands: their anti-aliased seams must not let the nail show through.
    return g(rect(0, 0, W, H, fill=colours[-1]), g(*bands, transform=f"translate({CX} {H / 2}) rotate({angle})"))


# --- the designs, in catalogue order -------------------------------------------------------------

def french(doc, body, tip, line=None):
    items = [fill(doc, body), path(smile_d(), fill=tip)]
    if line:
        items.append(path(smile_line_d(SMILE), fill="none", stroke=line, stroke_width=5))
    return items


def d_french_white(doc):
    return french(doc, "#f7cdd3", "#ffffff")


def d_french_pink(doc):
    return french(doc, "#fde4e8", pal.HOT_PINK, line="#ffffff")


def d_red(doc):
    return [fill(doc, "#f0243f", "#b0102a")]


def d_pink_ombre(doc):
    return [vertical(doc, [(0, "#ff4f9a"), (0.5, "#ff9fcb"), (1, "#fff0f6")])]


def d_polka(doc):
    return [fill(doc, "#ff7fb8")] + [circle(x, y, 11, fill="#ffffff") for x, y in grid(44, 40, x0=12, y0=16)]


def d_mint_stripes(doc):
    return [stripes(doc, ["#6fe3c1", "#ffffff"], 26, 35)]


def d_hearts(doc):
    items = [fill(doc, "#ffd1e4")]
    for i, (x, y, t) in enumerate(scatter(6, 16, 18)):
        items.append(path(heart_d(x, y, 22 + 26 * t), fill=["#ff3d6e", "#ff7aa8", "#e0104f"][i % 3]))
    items.append(path(heart_d(CX, 265, 92), fill="#ff2d62", stroke="#ffffff", stroke_width=5))
    return items


def d_stars(doc):
    items = [vertical(doc, [(0, "#1d2a6b"), (1, "#3b4fb8")])]
    for i, (x, y, t) in enumerate(scatter(7, 22)):
        items.append(path(rounded_star_d(x, y, 8 + 14 * t), fill="#ffe14d" if i % 3 else "#ffffff"))
    items.append(path(rounded_star_d(CX, 260, 56), fill="#ffd93d", stroke="#fff6b0", stroke_width=4))
    return items


def daisy(x, y, r, petal="#ffffff", centre="#ffc928", petals=8):
    return g(path(flower_d(x, y, r, petals, r * 0.62), fill=petal, stroke=pal.darken(petal, 0.12),
                  stroke_width=max(1.0, r * 0.05)),
             circle(x, y, r * 0.32, fill=centre), circle(x - r * 0.08, y - r * 0.1, r * 0.1, fill="#fff3b0"))


def d_daisy(doc):
    items = [fill(doc, "#c9a6ff")]
    for x, y, t in scatter(8, 7, 24):
        items.append(daisy(x, y, 14 + 10 * t))
    items.append(daisy(CX, 265, 70))
    return items


def d_leopard(doc):
    items = [fill(doc, "#f4c27a", "#d99a48")]
    r = Rng(9)
    for x, y in grid(46, 44, x0=10, y0=12):
        x += r.uniform(-9, 9)
        y += r.uniform(-9, 9)
        s = r.uniform(0.8, 1.2)
        items.append(path(f"M{x - 13 * s},{y} C{x - 14 * s},{y - 14 * s} {x + 10 * s},{y - 16 * s} "
                          f"{x + 13 * s},{y - 2 * s} C{x + 15 * s},{y + 12 * s} {x - 8 * s},{y + 16 * s} "
                          f"{x - 13 * s},{y} Z", fill="none", stroke="#5a3312", stroke_width=6 * s,
                          stroke_dasharray=f"{18 * s} {7 * s}", stroke_linecap="round"))
        items.append(ellipse(x, y, 6 * s, 5 * s, fill="#b86e2c"))
    return items


def veins(seed, n, colour, width, opacity):
    """Marble veins: long smooth lines running down across the nail, spread evenly over its height."""
    r = Rng(seed)
    out = []
    for k in range(n):
        x, y = r.uniform(-20, W * 0.4), (k + r.uniform(0.1, 0.9)) * H / n - 60
        d = f"M{x:.1f},{y:.1f} Q{x + 30:.1f},{y - 10:.1f} {x + 60:.1f},{y + 30:.1f}"
        x, y = x + 60, y + 30
        for _ in range(3):
            x += r.uniform(40, 80)
            y += r.uniform(10, 70)
            d += f" T{x:.1f},{y:.1f}"  # smooth continuation: no kinks
        out.append(path(d, fill="none", stroke=colour, stroke_width=r.uniform(width * 0.5, width),
                        opacity=opacity, stroke_linecap="round", stroke_linejoin="round"))
    return out


def d_marble(doc):
    soft = doc.blur(4)
    return [fill(doc, "#fbfaff", "#e6e3ef"), g(*veins(10, 5, "#a49fbd", 14, 0.45), filter=soft)] + \
        veins(12, 4, "#8f89ad", 2.5, 0.8) + veins(11, 2, "#d9a93a", 3, 0.95)


def d_gold_glitter(doc):
    return [vertical(doc, [(0, "#fff1a8"), (0.5, "#f5c542"), (1, "#d49a1a")])] + \
        glitter(11, 230, ["#fff8d0", "#ffffff", "#c48a12", "#ffe27a"])


def d_rainbow(doc):
    bands = ["#ff5a6e", "#ff9f45", "#ffd93d", "#6ad66f", "#4fb8ff", "#8c6cf5"]
    return [rect(0, i * H / len(bands), W, H / len(bands) + 1, fill=c) for i, c in enumerate(bands)]


def d_galaxy(doc):
    soft = doc.blur(18)
    items = [vertical(doc, [(0, "#1b0f4d"), (0.5, "#43207a"), (1, "#0f2b6b")]),
             g(ellipse(70, 150, 70, 90, fill="#ff5cc8", opacity=0.45),
               ellipse(160, 300, 80, 70, fill="#38c6ff", opacity=0.4),
               ellipse(100, 380, 60, 40, fill="#a86bff", opacity=0.5), filter=soft)]
    items += glitter(13, 70, ["#ffffff", "#ffe9a8", "#cfe8ff"], big=2.2)
    items.append(path(sparkle_d(150, 120, 20), fill="#ffffff"))
    return items


def d_sunset(doc):
    return [vertical(doc, [(0, "#ffd25e"), (0.35, "#ff8a5c"), (0.7, "#ff5c9a"), (1, "#8a4fd6")]),
            circle(CX, 300, 46, fill="#fff2a8", opacity=0.9),
            rect(0, 340, W, 8, fill="#ffb3d1", opacity=0.7), rect(0, 362, W, 6, fill="#ffb3d1", opacity=0.5)]


def d_checks(doc):
    sq = 37
    items = [rect(0, 0, W, H, fill="#ffffff")]
    for j in range(int(H / sq) + 1):
        for i in range(int(W / sq) + 1):
            if (i + j) % 2 == 0:
                items.append(rect(i * sq, j * sq, sq, sq, fill="#ff8fc4"))
    return items


def d_zebra(doc):
    items = [rect(0, 0, W, H, fill="#ffffff")]
    for k in range(12):
        y = 10 + k * 38
        items.append(path(f"M-10,{y} C40,{y - 16} 70,{y + 20} 110,{y + 4} C150,{y - 12} 180,{y + 18} 232,{y} "
                          f"L232,{y + 14} C180,{y + 26} 150,{y + 4} 110,{y + 18} C70,{y + 30} 40,{y + 2} "
                          f"-10,{y + 12} Z", fill="#8c5cf0"))
    return items


def d_chevron(doc):
    items = [rect(0, 0, W, H, fill="#ffffff")]
    for k in range(-1, 12):
        y = k * 42
        items.append(path(f"M-10,{y + 40} L{CX},{y} L232,{y + 40} L232,{y + 58} L{CX},{y + 18} "
                          f"L-10,{y + 58} Z", fill="#2ec4c6"))
    return items


def d_waves(doc):
    items = [vertical(doc, [(0, "#7fd8ff"), (1, "#2b6fe0")])]
    for k in range(9):
        y = 30 + k * 48
        items.append(path(f"M-10,{y} Q20,{y - 18} 45,{y} T100,{y} T155,{y} T210,{y} T265,{y} L265,{y + 12} "
                          f"L-10,{y + 12} Z", fill="#ffffff", opacity=0.35 + 0.05 * (k % 3)))
    return items


def seeds(seed, colour, n=26, size=1.0):
    out = []
    for x, y, t in scatter(seed, n, 14):
        out.append(ellipse(x, y, 3.2 * size, 5.5 * size, fill=colour, transform=rotate(t * 60 - 30, x, y)))
    return out


def d_strawberry(doc):
    items = [fill(doc, "#ff3b5c", "#c4173a")] + seeds(19, "#ffe37a", 30)
    items.append(path("M-5,-5 L227,-5 L227,70 L195,96 L170,62 L140,104 L111,66 L82,104 L52,62 L27,96 "
                      "L-5,70 Z", fill="#42c25c", stroke="#2c9a45", stroke_width=4, stroke_linejoin="round"))
    return items


def d_watermelon(doc):
    items = [fill(doc, "#ff5a6e")] + seeds(20, "#2d1b1e", 18, 1.1)
    items += [path(smile_d(SMILE - 40), fill="#ffffff"), path(smile_d(SMILE - 58), fill="#3fbf5a"),
              path(smile_d(SMILE - 96), fill="#2b9a45")]
    return items


def cloud(x, y, s, colour="#ffffff"):
    return g(circle(x - 18 * s, y + 4 * s, 14 * s, fill=colour), circle(x, y - 6 * s, 19 * s, fill=colour),
             circle(x + 20 * s, y + 4 * s, 13 * s, fill=colour),
             rect(x - 30 * s, y + 2 * s, 62 * s, 16 * s, rx=8 * s, fill=colour))


def d_rainbow_clouds(doc):
    items = [vertical(doc, [(0, "#bfe9ff"), (1, "#8fd3ff")])]
    for i, c in enumerate(["#ff6b7a", "#ffa94d", "#ffe14d", "#6ad66f", "#5ab8ff", "#9b7bf5"]):
        r = 110 - i * 12
        items.append(path(f"M{CX - r},300 A{r},{r} 0 0 1 {CX + r},300", fill="none", stroke=c,
                          stroke_width=12))
    items += [cloud(46, 300, 1.0), cloud(176, 300, 1.0), cloud(90, 110, 0.7)]
    return items


def butterfly(x, y, s, wing, inner):
    return g(path(f"M{x},{y} C{x - 50 * s},{y - 70 * s} {x - 80 * s},{y - 20 * s} {x - 60 * s},{y + 5 * s} "
                  f"C{x - 75 * s},{y + 40 * s} {x - 30 * s},{y + 55 * s} {x},{y + 10 * s} "
                  f"C{x + 30 * s},{y + 55 * s} {x + 75 * s},{y + 40 * s} {x + 60 * s},{y + 5 * s} "
                  f"C{x + 80 * s},{y - 20 * s} {x + 50 * s},{y - 70 * s} {x},{y} Z", fill=wing,
                  stroke=pal.darken(wing, 0.3), stroke_width=3 * s),
             circle(x - 36 * s, y - 14 * s, 10 * s, fill=inner), circle(x + 36 * s, y - 14 * s, 10 * s, fill=inner),
             circle(x - 30 * s, y + 24 * s, 7 * s, fill=inner), circle(x + 30 * s, y + 24 * s, 7 * s, fill=inner),
             ellipse(x, y + 4 * s, 5 * s, 26 * s, fill="#5b2b57"),
             path(f"M{x - 2 * s},{y - 20 * s} Q{x - 12 * s},{y - 42 * s} {x - 20 * s},{y - 44 * s} "
                  f"M{x + 2 * s},{y - 20 * s} Q{x + 12 * s},{y - 42 * s} {x + 20 * s},{y - 44 * s}",
                  fill="none", stroke="#5b2b57", stroke_width=2.5 * s, stroke_linecap="round"))


def d_butterfly(doc):
    items = [vertical(doc, [(0, "#dff6ff"), (1, "#a6e0ff")])]
    items += [path(sparkle_d(x, y, 6 + 6 * t), fill="#ffffff") for x, y, t in scatter(22, 10)]
    items.append(butterfly(CX, 250, 1.45, "#ff7ac0", "#ffe14d"))
    return items


def d_half_moon(doc):
    return [fill(doc, "#9c1d4a", "#6e1133"), ellipse(CX, 436, 92, 84, fill="#f5c542"),
            ellipse(CX, 436, 92, 84, fill="none", stroke="#fff1a8", stroke_width=4)]


def d_colour_block(doc):
    return [rect(0, 0, W, H, fill="#fff3e6"), path("M-5,120 L227,330 L227,441 L-5,441 Z", fill="#ff7b6b"),
            path("M-5,120 L227,330", stroke="#f5c542", stroke_width=7)]


def d_candy(doc):
    return [stripes(doc, ["#ff6fae", "#ffffff"], 22, 0)]


def d_sprinkles(doc):
    items = [fill(doc, "#fff4f8")]
    r = Rng(26)
    for _ in range(70):
        x, y = r.uniform(0, W), r.uniform(0, H)
        c = r.pick(["#ff5a8a", "#4fb8ff", "#ffd93d", "#6ad66f", "#b98cff", "#ff9f45"])
        items.append(rect(x - 9, y - 3, 18, 6, rx=3, fill=c, transform=rotate(r.uniform(0, 180), x, y)))
    return items


def d_unicorn(doc):
    items = [vertical(doc, [(0, "#ffb3da"), (0.45, "#d9b8ff"), (1, "#a8f0dc")])]
    items += glitter(27, 60, ["#ffffff", "#fff3b0"], big=2.4)
    items.append(path(rounded_star_d(CX, 250, 50), fill="#ffffff", stroke="#ffe14d", stroke_width=5))
    return items


def snowflake(x, y, r, colour="#ffffff"):
    arms = []
    for k in range(6):
        a = k * 60
        arms.append(g(path(f"M{x},{y} L{x},{y - r} M{x},{y - r * 0.55} L{x - r * 0.25},{y - r * 0.78} "
                           f"M{x},{y - r * 0.55} L{x + r * 0.25},{y - r * 0.78}"), transform=rotate(a, x, y)))
    return g(*arms, fill="none", stroke=colour, stroke_width=max(2.0, r * 0.12), stroke_linecap="round")


def d_snowflakes(doc):
    items = [vertical(doc, [(0, "#e6f4ff"), (1, "#9fcdf5")])]
    items += [snowflake(x, y, 8 + 10 * t) for x, y, t in scatter(28, 12, 20)]
    items.append(snowflake(CX, 260, 48))
    return items


def cherries(x, y, s):
    return g(path(f"M{x - 16 * s},{y + 10 * s} Q{x - 8 * s},{y - 30 * s} {x + 6 * s},{y - 40 * s} "
                  f"M{x + 18 * s},{y + 6 * s} Q{x + 14 * s},{y - 24 * s} {x + 6 * s},{y - 40 * s}",
                  fill="none", stroke="#3d8f3a", stroke_width=3.5 * s, stroke_linecap="round"),
             path(f"M{x + 6 * s},{y - 40 * s} q12,-10 24,-2 q-10,10 -24,2 z", fill="#5cc85a"),
             circle(x - 16 * s, y + 16 * s, 13 * s, fill="#e8223f"),
             circle(x + 18 * s, y + 12 * s, 13 * s, fill="#f2344f"),
             circle(x - 20 * s, y + 11 * s, 4 * s, fill="#ffffff", opacity=0.7),
             circle(x + 14 * s, y + 7 * s, 4 * s, fill="#ffffff", opacity=0.7))


def d_cherries(doc):
    items = [fill(doc, "#fffafa", "#f2e6ea")]
    items += [cherries(x, y, 0.8) for x, y in [(60, 80), (160, 160), (70, 250), (165, 340), (80, 400)]]
    return items


def d_silver_glitter(doc):
    return [vertical(doc, [(0, "#ffffff"), (0.5, "#cfd5e2"), (1, "#9aa3b8")])] + \
        glitter(30, 230, ["#ffffff", "#eef2ff", "#8e97ab", "#c8e3ff"])


def d_double_french(doc):
    return [fill(doc, "#f9d7dc"), path(smile_line_d(SMILE - 20), fill="none", stroke="#f5c542", stroke_width=7),
            path(smile_line_d(SMILE + 6), fill="none", stroke=pal.PINK, stroke_width=7)]


def d_swirl(doc):
    soft = doc.blur(6)
    colours = ["#ff6fae", "#ffd93d", "#5fe0b5", "#6cc8ff", "#b98cff"]
    rings = [circle(CX, 260, 300 - i * 28, fill=colours[i % len(colours)]) for i in range(10)]
    return [rect(0, 0, W, H, fill=colours[0]), g(*rings, filter=soft)]


def d_gingham(doc):
    items = [rect(0, 0, W, H, fill="#ffffff")]
    items += [rect(i * 30, 0, 15, H, fill="#ff5a6e", opacity=0.5) for i in range(8)]
    items += [rect(0, j * 30, W, 15, fill="#ff5a6e", opacity=0.5) for j in range(15)]
    return items


def d_mermaid(doc):
    items = [vertical(doc, [(0, "#9b7bf5"), (0.5, "#2ec4c6"), (1, "#2a7fd6")])]
    for x, y in grid(36, 22, x0=0, y0=0):
        items.append(path(f"M{x - 18},{y} A18,18 0 0 0 {x + 18},{y}", fill="none", stroke="#ffffff",
                          stroke_width=3, opacity=0.55))
    return items


def d_bubbles(doc):
    items = [vertical(doc, [(0, "#b5f5ff"), (1, "#3cc4e8")])]
    for x, y, t in scatter(35, 16, 16):
        r = 8 + 22 * t
        items += [circle(x, y, r, fill="#ffffff", fill_opacity=0.15, stroke="#ffffff", stroke_width=3),
                  ellipse(x - r * 0.35, y - r * 0.4, r * 0.22, r * 0.14, fill="#ffffff")]
    return items


def d_ladybug(doc):
    items = [fill(doc, "#f0283e", "#b01428")]
    items += [circle(x, y, 16, fill="#2a1a22") for x, y in [(60, 90), (160, 140), (70, 220), (150, 290),
                                                             (60, 370), (165, 400), (111, 40)]]
    items += [rect(CX - 3, 0, 6, H, fill="#2a1a22")]
    return items


def d_honeycomb(doc):
    items = [fill(doc, "#ffd23d", "#f2a900")]
    for x, y in grid(42, 37, x0=0, y0=0):
        pts = [(x + 20 * math.cos(math.radians(a)), y + 20 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
        items.append(path(polygon_d(pts), fill="none", stroke="#fff1a0", stroke_width=4))
    items.append(path(heart_d(CX, 265, 70), fill="#ff6f3c", stroke="#ffffff", stroke_width=4))
    return items


def d_confetti(doc):
    items = [rect(0, 0, W, H, fill="#ffffff")]
    r = Rng(38)
    for i in range(60):
        x, y = r.uniform(0, W), r.uniform(0, H)
        c = r.pick(["#ff5a8a", "#4fb8ff", "#ffd93d", "#6ad66f", "#b98cff", "#ff9f45"])
        if i % 3 == 0:
            items.append(circle(x, y, r.uniform(7, 12), fill=c))
        elif i % 3 == 1:
            items.append(path(rounded_star_d(x, y, r.uniform(10, 15)), fill=c))
        else:
            items.append(rect(x - 10, y - 5, 20, 10, rx=2, fill=c, transform=rotate(r.uniform(0, 180), x, y)))
    return items


def d_rose_glitter(doc):
    return [vertical(doc, [(0, "#f7b6a8"), (0.55, "#f4d6cf"), (1, "#fff4f0")])] + \
        glitter(39, 160, ["#ffffff", "#e8877a", "#ffd9cf"])


def d_plaid(doc):
    items = [rect(0, 0, W, H, fill="#ff9ec7")]
    for i in range(6):
        items.append(rect(i * 44 + 8, 0, 18, H, fill="#e0468e", opacity=0.45))
        items.append(rect(i * 44 + 30, 0, 3, H, fill="#ffffff", opacity=0.8))
    for j in range(11):
        items.append(rect(0, j * 44 + 8, W, 18, fill="#e0468e", opacity=0.45))
        items.append(rect(0, j * 44 + 30, W, 3, fill="#ffffff", opacity=0.8))
    return items


def d_heart_french(doc):
    items = french(doc, "#fde4ea", "#f0243f", line="#ffffff")
    items += [path(heart_d(x, y, 26), fill="#f0243f") for x, y in [(70, 280), (150, 330), (111, 230)]]
    return items


def d_moon_stars(doc):
    sky = doc.linear([(0, "#16205c"), (1, "#2e3c8f")], x1=0, y1=0, x2=0, y2=H, units="userSpaceOnUse")
    items = [rect(0, 0, W, H, fill=sky)]
    items += [path(rounded_star_d(x, y, 5 + 8 * t), fill="#fff3b0") for x, y, t in scatter(42, 16)]
    # A crescent: the moon with a disc of night sky over one side.
    items += [circle(CX - 6, 262, 62, fill="#ffe680"), circle(CX + 22, 240, 54, fill=sky)]
    return items


def d_daisy_chain(doc):
    items = [fill(doc, "#8ff0c8", "#5fd6a8")]
    colours = ["#ffffff", "#ff9ec7", "#fff3b0"]
    items += [daisy(x, y, 18, petal=colours[i % 3], petals=6) for i, (x, y) in enumerate(grid(74, 70, x0=20, y0=28))]
    return items


DESIGNS = [
    d_french_white, d_french_pink, d_red, d_pink_ombre, d_polka, d_mint_stripes, d_hearts, d_stars,
    d_daisy, d_leopard, d_marble, d_gold_glitter, d_rainbow, d_galaxy, d_sunset, d_checks, d_zebra,
    d_chevron, d_waves, d_strawberry, d_watermelon, d_rainbow_clouds, d_butterfly, d_half_moon,
    d_colour_block, d_candy, d_sprinkles, d_unicorn, d_snowflakes, d_cherries, d_silver_glitter,
    d_double_french, d_swirl, d_gingham, d_mermaid, d_bubbles, d_ladybug, d_honeycomb, d_confetti,
    d_rose_glitter, d_plaid, d_heart_french, d_moon_stars, d_daisy_chain,
]


def gloss(doc):
    """The shared top coat: a soft highlight stripe that sits inside every shape."""
    shine = doc.linear([(0, "#ffffff", 0), (0.25, "#ffffff", 0.42), (0.8, "#ffffff", 0.22),
                        (1, "#ffffff", 0)], x1=0, y1=70, x2=0, y2=330, units="userSpaceOnUse")
    return g(rect(42, 70, 16, 260, rx=8, fill=shine), ellipse(80, 100, 8, 12, fill="#ffffff", opacity=0.4))


def design_svg(index):
    doc = Doc(W, H)
    doc.add(*DESIGNS[index](doc))
    doc.add(gloss(doc))
    return doc.text()


def pictures():
    assert len(DESIGNS) == 44
    return [Picture(f"nailDesign/{i}", W, H, svg=design_svg(i), opaque=True) for i in range(len(DESIGNS))]
