"""The four girls, head and shoulders (catalogue order Orelia, Violet, Bella, Emma): one face template,
each girl with her own skin, hair style, hair and eye colours, outfit and hair accessory."""

from . import palette as pal
from .hands import GIRL_SKINS
from .resource import Picture
from .shapes import flower_d, heart_d, rounded_star_d
from .svg import Doc, circle, ellipse, path, rect

W, H = 400, 480
CX, CY, RX, RY = 200, 205, 98, 104  # the face

GIRLS = [
    {"name": "Orelia", "hair": "#ffcf5a", "eyes": "#3f8cf0", "outfit": "#ff6fae", "accent": "#ff3d8b", "style": "long"},
    {"name": "Violet", "hair": "#7a4fc8", "eyes": "#8c5cf0", "outfit": "#9b6cf0", "accent": "#ffd84a", "style": "buns"},
    {"name": "Bella", "hair": "#9a5a2e", "eyes": "#4f9a4a", "outfit": "#ffb02e", "accent": "#ff6f6f", "style": "curls"},
    {"name": "Emma", "hair": "#2e2038", "eyes": "#6b3b1f", "outfit": "#35c7c0", "accent": "#ff6fae", "style": "ponytail"},
]


def hair_paint(doc, base):
    return doc.linear([(0, pal.lighten(base, 0.25)), (0.5, base), (1, pal.darken(base, 0.2))], x1=0, y1=0, x2=0, y2=1)


def back_hair(doc, style, colour):
    fill = hair_paint(doc, colour)
    line = pal.outline_of(colour)
    kw = dict(fill=fill, stroke=line, stroke_width=4, stroke_linejoin="round")
    if style == "long":
        return [path("M200,74 C104,74 66,150 72,240 C76,300 62,350 70,392 Q90,380 100,400 Q118,384 132,404 "
                     "L268,404 Q282,384 300,400 Q310,380 330,392 C338,350 324,300 328,240 C334,150 296,74 200,74 Z", **kw)]
    if style == "buns":
        return [circle(128, 106, 46, **kw), circle(272, 106, 46, **kw),
                path("M200,84 C120,84 86,150 90,230 C92,270 96,290 108,306 L292,306 C304,290 308,270 310,230 "
                     "C314,150 280,84 200,84 Z", **kw)]
    if style == "curls":
        puffs = [(110, 150, 44), (290, 150, 44), (150, 100, 48), (250, 100, 48), (200, 86, 48), (88, 220, 40),
                 (312, 220, 40), (96, 286, 36), (304, 286, 36), (118, 330, 30), (282, 330, 30)]
        return [circle(x, y, r, **kw) for x, y, r in puffs] + [circle(x, y, r - 4, fill=fill) for x, y, r in puffs]
    if style == "ponytail":
        return [path("M280,120 C360,110 380,200 350,270 C336,304 350,340 330,372 C320,330 300,300 300,250 Z", **kw),
                path("M200,84 C118,84 88,150 94,230 C96,260 100,280 108,296 L292,296 C300,280 304,260 306,230 "
                     "C312,150 282,84 200,84 Z", **kw)]
    raise ValueError(style)


def fringe(doc, style, colour):
    fill = hair_paint(doc, colour)
    line = pal.outline_of(colour)
    kw = dict(fill=fill, stroke=line, stroke_width=4, stroke_linejoin="round")
    shine = pal.lighten(colour, 0.45)
    if style == "long":
        items = [path("M102,210 C94,128 146,86 206,88 C268,90 308,134 298,214 C290,176 272,150 246,134 "
                      "C236,160 206,176 168,176 C190,166 204,150 210,128 C176,150 134,168 102,210 Z", **kw)]
    elif style == "buns":
        items = [path("M102,206 C98,132 146,96 200,96 C254,96 302,132 298,206 C286,168 262,146 236,138 "
                      "C232,156 222,166 208,170 C212,156 210,146 200,140 C190,146 188,156 192,170 C178,166 168,156 164,138 "
                      "C138,146 114,168 102,206 Z", **kw)]
    elif style == "curls":
        items = [path("M104,190 C100,124 148,94 200,94 C252,94 300,124 296,190 C282,160 262,150 246,156 "
                      "C236,136 216,132 200,142 C184,132 164,136 154,156 C138,150 118,160 104,190 Z", **kw)]
    else:
        items = [path("M100,214 C92,130 140,90 200,90 C260,90 308,130 300,214 L286,172 L266,188 L252,160 L230,180 "
                      "L212,156 L192,180 L172,158 L152,184 L134,164 L116,190 Z", **kw)]
    items.append(path("M140,120 Q170,102 206,100", fill="none", stroke=shine, stroke_width=7, stroke_linecap="round",
                      opacity=0.7))
    return items


def accessory(style, accent):
    line = pal.outline_of(accent)
    if style == "long":
        bow = (f"M272,112 C250,84 232,96 236,116 C232,136 252,146 272,118 C292,146 312,136 308,116 "
               f"C312,96 294,84 272,112 Z")
        return [path(bow, fill=accent, stroke=line, stroke_width=4), circle(272, 115, 8, fill=pal.lighten(accent, 0.3),
                                                                             stroke=line, stroke_width=3)]
    if style == "buns":
        return [path(rounded_star_d(128, 106, 16), fill=accent, stroke=line, stroke_width=3),
                path(rounded_star_d(272, 106, 16), fill=accent, stroke=line, stroke_width=3)]
    if style == "curls":
        return [path("M112,150 C150,96 250,96 288,150", fill="none", stroke=accent, stroke_width=12, stroke_linecap="round"),
                path(flower_d(262, 118, 20, 5), fill="#ffffff", stroke=line, stroke_width=2.5),
                circle(262, 118, 7, fill="#ffd84a")]
    return [circle(318, 132, 12, fill=accent, stroke=line, stroke_width=3),
            path(heart_d(318, 134, 14), fill="#ffffff", opacity=0.9)]


def face(doc, skin, eyes):
    line = skin["line"]
    cheek = "#ff8fa8"
    skin_fill = doc.radial([(0, pal.lighten(skin["base"], 0.1)), (0.75, skin["base"]), (1, skin["shade"])],
                           cx=0.45, cy=0.4, r=0.7)
    iris = doc.linear([(0, pal.darken(eyes, 0.35)), (1, pal.lighten(eyes, 0.25))])
    items = [ellipse(CX - RX + 2, CY + 14, 16, 22, fill=skin["base"], stroke=line, stroke_width=4),
             ellipse(CX + RX - 2, CY + 14, 16, 22, fill=skin["base"], stroke=line, stroke_width=4),
             ellipse(CX, CY, RX, RY, fill=skin_fill, stroke=line, stroke_width=4)]
    for ex in (CX - 40, CX + 40):
        items += [ellipse(ex, CY + 20, 19, 24, fill="#3b2438"), ellipse(ex, CY + 23, 15, 19, fill=iris),
                  circle(ex - 6, CY + 11, 7, fill="#ffffff"), circle(ex + 6, CY + 30, 3.5, fill="#ffffff")]
        side = -1 if ex < CX else 1
        # Upper lid, ending in a little lash flick on the outer side.
        items.append(path(f"M{ex - 17 * side},{CY + 6} Q{ex - 4 * side},{CY - 10} {ex + 16 * side},{CY}"
                          f" L{ex + 24 * side},{CY - 6}", fill="none", stroke="#3b2438", stroke_width=4,
                          stroke_linecap="round", stroke_linejoin="round"))
        items.append(path(f"M{ex - 12},{CY - 18} Q{ex},{CY - 26} {ex + 12},{CY - 18}", fill="none",
                          stroke=pal.darken(skin["line"], 0.2), stroke_width=4, stroke_linecap="round"))
        items.append(ellipse(ex + side * 10, CY + 58, 17, 10, fill=cheek, opacity=0.45))
    items += [path(f"M{CX - 4},{CY + 46} Q{CX},{CY + 52} {CX + 4},{CY + 46}", fill="none", stroke=line, stroke_width=3,
                   stroke_linecap="round"),
              path(f"M{CX - 22},{CY + 66} Q{CX},{CY + 92} {CX + 22},{CY + 66} Q{CX},{CY + 72} {CX - 22},{CY + 66} Z",
                   fill="#d9466a", stroke="#a8284a", stroke_width=3, stroke_linejoin="round"),
              path(f"M{CX - 10},{CY + 80} Q{CX},{CY + 74} {CX + 10},{CY + 80} Q{CX},{CY + 86} {CX - 10},{CY + 80} Z",
                   fill="#ff8fa8")]
    return items


def body(doc, skin, outfit, accent):
    line = pal.outline_of(outfit)
    cloth = doc.linear([(0, pal.lighten(outfit, 0.15)), (1, pal.darken(outfit, 0.12))])
    return [rect(170, 290, 60, 80, fill=skin["shade"], stroke=skin["line"], stroke_width=4),
            path("M40,490 C44,404 110,362 200,360 C290,362 356,404 360,490 Z", fill=cloth, stroke=line, stroke_width=4),
            path("M150,366 Q200,410 250,366 Q240,360 200,372 Q160,360 150,366 Z", fill=skin["shade"]),
            path("M146,364 Q200,420 254,364", fill="none", stroke="#ffffff", stroke_width=10, stroke_linecap="round"),
            *[circle(x, y, 6, fill=pal.lighten(outfit, 0.5)) for x, y in [(110, 440), (290, 440), (200, 452),
                                                                          (150, 470), (250, 470)]],
            path(heart_d(200, 420, 22), fill=accent, stroke="#ffffff", stroke_width=2.5)]


def portrait_items(doc, index):
    """The girl's drawing as SVG items of a 400 x 480 box, for her picture and for the adverts."""
    girl = GIRLS[index]
    skin = pal.SKINS[GIRL_SKINS[index]]
    style = girl["style"]
    return [*back_hair(doc, style, girl["hair"]), *body(doc, skin, girl["outfit"], girl["accent"]),
            *face(doc, skin, girl["eyes"]), *fringe(doc, style, girl["hair"]), *accessory(style, girl["accent"])]


def character_svg(index):
    doc = Doc(W, H)
    doc.add(*portrait_items(doc, index))
    return doc.text()


def pictures():
    return [Picture(f"characters/{i + 1}", W, H, svg=character_svg(i)) for i in range(len(GIRLS))]
