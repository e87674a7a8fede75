"""Interface pictures drawn from code: the star burst, popup panels, title logo, photo frame, the
house-advert panels and the picture messages (a sleeping video, a moon-and-sun clock). The unique little pictures (padlock, stars, gift, ring, sparkle, flash, tap
hint, ribbon) are hand-written SVG under assets/art/pictures."""

import math

from . import characters, nail_designs, nails
from .resource import Picture
from .shapes import heart_d, rounded_star_d, sparkle_d
from .svg import Doc, circle, g, path, rect, text


def star_burst_svg():
    s = 400
    c = s / 2
    doc = Doc(s, s)
    rays = []
    for k in range(16):
        a = math.radians(k * 22.5)
        b = math.radians(k * 22.5 + 8)
        rays.append(path(f"M{c},{c} L{c + 200 * math.cos(a):.1f},{c + 200 * math.sin(a):.1f} "
                         f"L{c + 200 * math.cos(b):.1f},{c + 200 * math.sin(b):.1f} Z",
                         fill="#fff3a0" if k % 2 else "#ffd6ec"))
    fade = doc.radial([(0, "#ffffff", 1), (0.6, "#ffffff", 0.8), (1, "#ffffff", 0)])
    mask_id = doc.raw("mk", lambda i: f'<mask id="{i}">{circle(c, c, c, fill=fade)}</mask>')
    stars = []
    for k in range(10):
        a = math.radians(k * 36 + 10)
        r = 120 + 40 * (k % 2)
        stars.append(path(rounded_star_d(c + r * math.cos(a), c + r * math.sin(a), 18 if k % 2 else 12),
                          fill=["#ffd21f", "#ff6fae", "#6cc8ff", "#5fe0b5", "#b98cff"][k % 5]))
    doc.add(g(*rays, mask=f"url(#{mask_id})", opacity=0.9), *stars, path(sparkle_d(c, c, 60), fill="#ffffff"))
    return doc.text()


def popup_svg(w, h):
    doc = Doc(w, h)
    face = doc.linear([(0, "#ffffff"), (1, "#ffeef6")])
    dots = doc.pattern(40, 40, circle(20, 20, 4, fill="#ffd6e8", opacity=0.8))
    doc.add(rect(8, 16, w - 16, h - 20, rx=48, fill="#e0468e", opacity=0.35),
            rect(8, 8, w - 16, h - 20, rx=48, fill=face, stroke="#ff8fc4", stroke_width=8),
            rect(30, 30, w - 60, h - 64, rx=34, fill=dots),
            rect(30, 30, w - 60, h - 64, rx=34, fill="none", stroke="#ffd6e8", stroke_width=4,
                 stroke_dasharray="14 12"))
    return doc.text()


def logo_svg():
    doc = Doc(720, 300)
    doc.add(*logo_items(doc))
    return doc.text()


def logo_items(doc):
    """The title logo as items of a 720 x 300 box."""
    letters = doc.linear([(0, "#ffb3d6"), (0.5, "#ff4f9a"), (1, "#c22f7a")])
    big = dict(font_weight="bold", font_family="Comfortaa")
    return [path("M60,150 C60,40 660,40 660,150 C660,260 60,260 60,150 Z", fill="#ffffff", opacity=0.85,
                 stroke="#ffd6e8", stroke_width=8),
            text(360, 132, "Orelia", 84, fill="#ffffff", stroke="#c22f7a", stroke_width=18, stroke_linejoin="round", **big),
            text(360, 132, "Orelia", 84, fill=letters, **big),
            text(360, 220, "Zire Daziv", 64, fill="#ffffff", stroke="#7a4fc8", stroke_width=16, stroke_linejoin="round",
                 **big),
            text(360, 220, "Zire Daziv", 64, fill="#9b6cf0", **big),
            g(path("M0,70 L0,26 C0,8 8,0 16,0 C24,0 32,8 32,26 L32,70 Z", fill="#ff6fae", stroke="#c22f7a",
                   stroke_width=4), rect(6, 14, 6, 34, rx=3, fill="#ffffff", opacity=0.7),
              transform="translate(70 60) rotate(-18)"),
            g(path("M0,70 L0,26 C0,8 8,0 16,0 C24,0 32,8 32,26 L32,70 Z", fill="#6cc8ff", stroke="#2f7ac0",
                   stroke_width=4), rect(6, 14, 6, 34, rx=3, fill="#ffffff", opacity=0.7),
              transform="translate(620 52) rotate(16)"),
            *[path(sparkle_d(x, y, r), fill=c) for x, y, r, c in [(120, 230, 16, "#ffd84a"), (610, 230, 14, "#ff6fae"),
                                                                  (560, 40, 12, "#6cc8ff"), (170, 36, 10, "#b98cff")]]]


def photo_frame_svg():
    w, h = 1280, 720
    doc = Doc(w, h)
    border = doc.linear([(0, "#ffb3d6"), (0.5, "#d6b8ff"), (1, "#a8e6ff")], x1=0, y1=0, x2=1, y2=1)
    frame = f"M0,0 L{w},0 L{w},{h} L0,{h} Z M70,60 L70,{h - 60} L{w - 70},{h - 60} L{w - 70},60 Z"
    items = [path(frame, fill=border, fill_rule="evenodd"),
             rect(70, 60, w - 140, h - 120, rx=6, fill="none", stroke="#ffffff", stroke_width=10)]
    for k in range(24):
        x = 35 + k * 53.5
        items.append(path(heart_d(x, 32, 22), fill=["#ff6fae", "#ffffff", "#b98cff"][k % 3], opacity=0.9))
        items.append(path(rounded_star_d(x, h - 30, 11), fill=["#ffd84a", "#ffffff", "#6cc8ff"][k % 3]))
    for y in range(110, h - 80, 70):
        items += [circle(35, y, 9, fill="#ffffff", opacity=0.9), circle(w - 35, y, 9, fill="#ffffff", opacity=0.9)]
    doc.add(*items)
    return doc.text()


def advert_svg(w, h, variant):
    """House adverts: the game's own art with room for the countdown and close button top-right."""
    doc = Doc(w, h)
    bg = doc.linear([(0, "#ffd6ec"), (1, "#d6e4ff")], x1=0, y1=0, x2=1, y2=1)
    items = [rect(0, 0, w, h, fill=bg)]
    items += [circle(x, y, r, fill="#ffffff", opacity=0.35) for x, y, r in
              [(w * 0.1, h * 0.2, h * 0.12), (w * 0.85, h * 0.75, h * 0.18), (w * 0.6, h * 0.15, h * 0.08)]]
    if h >= 300:
        portrait = characters.portrait_items(doc, variant % 4)
        items.append(g(*portrait, transform=f"translate({w * 0.08:.0f} {h - 480 * h / 720:.0f}) scale({h / 720:.3f})"))
        for k, d in enumerate((0, 22, 13, 27, 41)):
            design = nail_designs.DESIGNS[d](doc) + [nail_designs.gloss(doc)]
            clip = doc.clip(path(nails.outline_d([1, 4, 3, 0, 11][k])))
            x = w * 0.45 + k * w * 0.1
            y = h * 0.08 + (k % 2) * h * 0.05
            s = h / 720 * 0.72
            items.append(g(g(*design, clip_path=clip), transform=f"translate({x:.0f} {y:.0f}) scale({s:.3f})"))
        items.append(g(*[path(sparkle_d(w * fx, h * fy, h * 0.04), fill="#ffffff") for fx, fy in
                         [(0.42, 0.2), (0.95, 0.4), (0.55, 0.9)]]))
        items.append(g(*logo_items(doc), transform=f"translate({w * 0.47:.0f} {h * 0.6:.0f}) scale({h / 720 * 0.85:.3f})"))
    else:
        for k, d in enumerate((0, 6, 12, 22, 27, 34)):
            design = nail_designs.DESIGNS[d](doc)
            clip = doc.clip(path(nails.outline_d(k % 12)))
            s = (h - 16) / 436
            items.append(g(g(*design, clip_path=clip), transform=f"translate({w * 0.3 + k * 70:.0f} 8) scale({s:.3f})"))
        items += [path(heart_d(w * 0.12, h / 2, h * 0.6), fill="#ff6fae"), path(rounded_star_d(w * 0.88, h / 2, h * 0.3),
                                                                                fill="#ffd84a")]
    items.append(rect(3, 3, w - 6, h - 6, rx=min(30, h / 4), fill="none", stroke="#ff8fc4", stroke_width=6))
    doc.add(*items)
    return doc.text()


def video_sleeping_svg():
    """A video screen with a play sign, its eyes closed and a sleeping "z z": no video is ready."""
    s = 200
    doc = Doc(s, s)
    face = doc.linear([(0, "#b98cff"), (1, "#8a5cf5")])
    doc.add(rect(18, 52, 150, 112, rx=26, fill="#5c1f9e", opacity=0.3),
            rect(14, 44, 150, 112, rx=26, fill=face, stroke="#5c1f9e", stroke_width=6),
            path("M70,74 L70,126 L114,100 Z", fill="#ffffff", opacity=0.55),
            path("M48,102 Q58,112 68,102", fill="none", stroke="#3b2a45", stroke_width=6, stroke_linecap="round"),
            path("M110,102 Q120,112 130,102", fill="none", stroke="#3b2a45", stroke_width=6,
                 stroke_linecap="round"),
            circle(89, 132, 7, fill="#ff8fc4"),
            text(150, 46, "z", 40, fill="#6cc8ff", font_weight="bold"),
            text(172, 22, "z", 28, fill="#6cc8ff", font_weight="bold"))
    return doc.text()


def clock_moon_sun_svg():
    """A round clock whose left half is night (a moon) and right half day (a sun): come back later.
    Its middle is left plain for the number of hours, which the game writes over it."""
    s = 200
    c = s / 2
    doc = Doc(s, s)
    doc.add(circle(c, c + 4, 90, fill="#5c1f9e", opacity=0.25),
            path(f"M{c},{c - 88} A88,88 0 0 0 {c},{c + 88} Z", fill="#3d4e9e"),
            path(f"M{c},{c - 88} A88,88 0 0 1 {c},{c + 88} Z", fill="#ffd93d"),
            circle(c, c, 88, fill="none", stroke="#ff8fc4", stroke_width=8),
            path("M40,62 A22,22 0 1 0 62,92 A17,17 0 1 1 40,62 Z", fill="#fff3a0"),
            circle(52, 130, 3, fill="#ffffff"), circle(34, 104, 2.5, fill="#ffffff"),
            circle(150, 72, 15, fill="#ff9e3d"),
            *[path(f"M{150 + 20 * math.cos(math.radians(a)):.1f},{72 + 20 * math.sin(math.radians(a)):.1f} "
                   f"L{150 + 27 * math.cos(math.radians(a)):.1f},{72 + 27 * math.sin(math.radians(a)):.1f}",
                   stroke="#ff9e3d", stroke_width=4, stroke_linecap="round") for a in range(0, 360, 45)],
            circle(c, c, 46, fill="#ffffff", stroke="#ffd6e8", stroke_width=4))
    return doc.text()


def pictures():
    return [
        Picture("ui/video_sleeping", 200, 200, svg=video_sleeping_svg()),
        Picture("ui/clock_moon_sun", 200, 200, svg=clock_moon_sun_svg()),
        Picture("ui/star_burst", 400, 400, svg=star_burst_svg()),
        Picture("ui/popup_large", 820, 540, svg=popup_svg(820, 540)),
        Picture("ui/popup_small", 600, 400, svg=popup_svg(600, 400)),
        Picture("ui/logo", 720, 300, svg=logo_svg()),
        Picture("ui/photo_frame", 1280, 720, svg=photo_frame_svg()),
        Picture("ads/banner", 1280, 100, svg=advert_svg(1280, 100, 0), opaque=True),
        Picture("ads/interstitial", 1280, 720, svg=advert_svg(1280, 720, 1), opaque=True),
        Picture("ads/rewarded", 1280, 720, svg=advert_svg(1280, 720, 2), opaque=True),
    ]
