"""The washing screen: the four tools (soap, shower, towel, cream) as dragged on the hand, their table
buttons, the table, and the overlays that line up with the `SkinShades` hands (dirt, foam, water
drops, cream), each cut to the hand's outline."""

import math

from . import hands
from . import palette as pal
from .resource import Picture
from .shapes import Rng, sparkle_d
from .svg import Doc, circle, ellipse, g, path, rect

TOOLS = ["soap", "shower", "towel", "cream"]
TOOL_SIZE = 200
TABLE_BUTTON = 130


def soap(doc):
    body = doc.linear([(0, "#ffc2dc"), (1, "#ff7fb8")])
    return [rect(30, 70, 140, 90, rx=34, fill="#e0468e"),
            rect(30, 60, 140, 90, rx=34, fill=body, stroke="#c22f7a", stroke_width=4),
            rect(50, 74, 60, 16, rx=8, fill="#ffffff", opacity=0.5),
            path("M70,118 C70,104 90,104 90,118 C90,104 110,104 110,118 C110,132 90,140 90,140 C90,140 70,132 70,118 Z",
                 fill="#ffffff", opacity=0.7)] + bubbles_cluster(100, 50, 1.0)


def bubbles_cluster(x, y, s):
    return [g(circle(x + dx * s, y + dy * s, r * s, fill="#ffffff", fill_opacity=0.55, stroke="#9fd8ff", stroke_width=3),
              circle(x + (dx - r * 0.35) * s, y + (dy - r * 0.35) * s, r * 0.25 * s, fill="#ffffff"))
            for dx, dy, r in [(-30, 0, 18), (6, -14, 24), (40, 2, 15), (-4, 14, 12)]]


def shower(doc):
    metal = doc.linear([(0, "#ffffff"), (0.5, "#cfd8e6"), (1, "#8e9ab0")], x1=0, y1=0, x2=1, y2=0)
    head = doc.linear([(0, "#e6f4ff"), (1, "#7fb8f0")])
    streams = [path(f"M{x},{120} Q{x + (x - 100) * 0.2},{160} {x + (x - 100) * 0.4},{196}", fill="none", stroke="#6cc8ff",
                    stroke_width=5, stroke_linecap="round", opacity=0.8) for x in range(56, 150, 16)]
    return [rect(150, 10, 22, 70, rx=11, fill=metal, stroke="#7f8ba3", stroke_width=3),
            path("M160,40 C130,20 90,30 86,64", fill="none", stroke="#8e9ab0", stroke_width=16, stroke_linecap="round"),
            path("M40,100 C40,60 160,60 160,100 L150,118 L50,118 Z", fill=head, stroke="#3f7ac0", stroke_width=4,
                 stroke_linejoin="round"),
            *[circle(x, 108, 4, fill="#3f7ac0") for x in range(60, 150, 16)]] + streams + \
        [path("M84,180 q6,-10 12,0 q0,10 -6,10 q-6,0 -6,-10 z", fill="#9fd8ff")]


def towel(doc):
    """A rolled fluffy towel, its spiral end towards the viewer."""
    cloth = doc.linear([(0, "#d6f1ff"), (1, "#6cc0f5")])
    line = "#2f8ad6"
    return [rect(56, 56, 124, 92, rx=18, fill=cloth, stroke=line, stroke_width=4),
            rect(140, 56, 14, 92, fill="#ff9ec7", opacity=0.9), rect(158, 56, 5, 92, fill="#ffffff", opacity=0.9),
            ellipse(58, 102, 34, 46, fill="#e6f6ff", stroke=line, stroke_width=4),
            path("M58,102 m-4,0 a4,4 0 1 1 8,0 a10,10 0 1 1 -18,0 a16,16 0 1 1 30,2 a22,22 0 1 1 -40,-4",
                 fill="none", stroke="#7fbfee", stroke_width=4, stroke_linecap="round"),
            rect(80, 66, 50, 9, rx=4.5, fill="#ffffff", opacity=0.55),
            *[circle(x, y, 4, fill="#ffffff", opacity=0.6) for x, y in [(100, 96), (122, 120), (96, 130)]]]


def cream(doc):
    jar = doc.linear([(0, "#fff0f6"), (1, "#ffb3d1")])
    lid = doc.linear([(0, "#d6b8ff"), (1, "#9b6cf0")])
    return [path("M36,84 L164,84 L156,174 Q100,186 44,174 Z", fill=jar, stroke="#e0468e", stroke_width=4,
                 stroke_linejoin="round"),
            rect(30, 62, 140, 28, rx=12, fill=lid, stroke="#6a3dd6", stroke_width=4),
            path("M60,62 C58,30 90,24 100,40 C110,20 150,30 140,62 Z", fill="#ffffff", stroke="#e8c8d8", stroke_width=3),
            path("M88,46 C96,38 108,40 112,50", fill="none", stroke="#f0d8e4", stroke_width=4, stroke_linecap="round"),
            path("M80,128 C80,114 100,114 100,128 C100,114 120,114 120,128 C120,142 100,152 100,152 C100,152 80,142 80,128 Z",
                 fill="#ff6fae"),
            rect(54, 100, 10, 50, rx=5, fill="#ffffff", opacity=0.6),
            path(sparkle_d(160, 40, 12), fill="#ffd84a")]


DRAW = {"soap": soap, "shower": shower, "towel": towel, "cream": cream}
PLATES = {"soap": "#ffe0ee", "shower": "#dff1ff", "towel": "#e0f4ff", "cream": "#f0e6ff"}


def tool_svg(name):
    doc = Doc(TOOL_SIZE, TOOL_SIZE)
    doc.add(*DRAW[name](doc))
    return doc.text()


def table_button_svg(name):
    s = TABLE_BUTTON
    doc = Doc(s, s)
    plate = PLATES[name]
    doc.add(circle(s / 2, s / 2 + 4, s / 2 - 4, fill=pal.darken(plate, 0.15)),
            circle(s / 2, s / 2, s / 2 - 6, fill=plate, stroke="#ffffff", stroke_width=5),
            g(*DRAW[name](doc), transform=f"translate({s * 0.12:.1f} {s * 0.1:.1f}) scale({s * 0.76 / TOOL_SIZE:.3f})"))
    return doc.text()


def table_svg():
    w, h = 1280, 200
    doc = Doc(w, h)
    top = doc.linear([(0, "#ffe6f0"), (1, "#ffc2dc")])
    front = doc.linear([(0, "#ff9ec7"), (1, "#e0709e")])
    doc.add(rect(0, 30, w, 40, rx=20, fill=top, stroke="#e0709e", stroke_width=4),
            rect(20, 66, w - 40, 134, fill=front),
            rect(20, 66, w - 40, 10, fill="#c9507e", opacity=0.5),
            *[circle(x, 140, 10, fill="#ffffff", opacity=0.35) for x in range(80, w, 160)],
            rect(0, 30, w, 10, rx=5, fill="#ffffff", opacity=0.5))
    return doc.text()


def overlay(doc, items):
    """Overlay items in hand-picture pixels, cut to the hand and scaled to the washing hand."""
    clip = doc.clip(*hands.silhouette())
    above_cuff = doc.clip(rect(0, 0, hands.HAND_SIZE[0], hands.CUFF_TOP))
    return g(g(g(*items, clip_path=above_cuff), clip_path=clip), transform=f"scale({hands.WASH_SCALE})")


def on_hand(seed, n):
    """Points spread over the hand: the palm and along every finger."""
    r = Rng(seed)
    out = []
    fingers = hands.FINGERS
    for i in range(n):
        if i % 3 == 0:
            name, bx, by, angle, length, width = fingers[i // 3 % len(fingers)]
            t = r.uniform(0.15, 0.85)
            a = math.radians(angle)
            x = bx - math.sin(a) * length * t + r.uniform(-0.3, 0.3) * width
            y = by - math.cos(a) * length * t
        else:
            x, y = r.uniform(170, 440), r.uniform(390, 640)
        out.append((x, y, r.random()))
    return out


def dirt_svg():
    doc = Doc(*hands.WASH_SIZE)
    soft = doc.blur(9)
    blobs = [ellipse(x, y, 26 + 30 * t, 18 + 20 * t, fill="#8a6a4a", opacity=0.45 + 0.25 * t) for x, y, t in on_hand(41, 30)]
    specks = [circle(x, y, 2 + 4 * t, fill="#6b4a2e", opacity=0.8) for x, y, t in on_hand(42, 60)]
    doc.add(overlay(doc, [g(*blobs, filter=soft)] + specks))
    return doc.text()


def foam_svg():
    doc = Doc(*hands.WASH_SIZE)
    items = []
    for x, y, t in on_hand(43, 120):
        r = 10 + 22 * t
        items += [circle(x, y, r, fill="#ffffff", fill_opacity=0.85, stroke="#bfe6ff", stroke_width=2.5),
                  circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill="#ffffff")]
    doc.add(overlay(doc, items))
    return doc.text()


def drops_svg():
    doc = Doc(*hands.WASH_SIZE)
    items = []
    for x, y, t in on_hand(44, 70):
        s = 0.6 + 0.8 * t
        items += [path(f"M{x:.1f},{y - 14 * s:.1f} C{x + 9 * s:.1f},{y - 2 * s:.1f} {x + 9 * s:.1f},{y + 8 * s:.1f} "
                       f"{x:.1f},{y + 8 * s:.1f} C{x - 9 * s:.1f},{y + 8 * s:.1f} {x - 9 * s:.1f},{y - 2 * s:.1f} "
                       f"{x:.1f},{y - 14 * s:.1f} Z", fill="#9fdcff", fill_opacity=0.75, stroke="#4fa8e0",
                       stroke_width=1.8),
                  ellipse(x - 3 * s, y, 2 * s, 3.5 * s, fill="#ffffff", opacity=0.9)]
    doc.add(overlay(doc, items))
    return doc.text()


def cream_svg():
    doc = Doc(*hands.WASH_SIZE)
    soft = doc.blur(4)
    swirls = []
    for x, y, t in on_hand(45, 46):
        r = 14 + 20 * t
        swirls.append(path(f"M{x - r:.1f},{y:.1f} C{x - r:.1f},{y - r:.1f} {x + r:.1f},{y - r:.1f} {x + r:.1f},{y:.1f} "
                           f"C{x + r:.1f},{y + r * 0.7:.1f} {x - r * 0.5:.1f},{y + r * 0.7:.1f} {x - r * 0.4:.1f},{y:.1f}",
                           fill="none", stroke="#fff6fa", stroke_width=10 + 8 * t, stroke_linecap="round"))
    doc.add(overlay(doc, [g(*swirls, filter=soft, opacity=0.95)] +
                    [circle(x, y, 3, fill="#ffffff") for x, y, _ in on_hand(46, 30)]))
    return doc.text()


def pictures():
    out = []
    for name in TOOLS:
        out.append(Picture(f"wash/tool_{name}", TOOL_SIZE, TOOL_SIZE, svg=tool_svg(name)))
        out.append(Picture(f"wash/table_{name}", TABLE_BUTTON, TABLE_BUTTON, svg=table_button_svg(name)))
    out.append(Picture("wash/table", 1280, 200, svg=table_svg()))
    for name, make in [("dirt", dirt_svg), ("foam", foam_svg), ("drops", drops_svg), ("cream", cream_svg)]:
        out.append(Picture(f"wash/overlay_{name}", *hands.WASH_SIZE, svg=make()))
    return out
