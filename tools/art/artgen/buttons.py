"""Buttons and tab icons: candy-like discs with a white glyph, a pill for the video offer, list arrows,
and light tiles with a coloured glyph for the whole-hand and studio tabs."""

from . import palette as pal
from .icons import glyph
from .resource import Picture
from .svg import Doc, circle, ellipse, g, rect

GREEN, BLUE, SKY, ORANGE, RED, PURPLE, TEAL, YELLOW, LILAC, PINK, GREY = (
    "#4fcf6a", "#4a8cff", "#4fb8f0", "#ff9a2e", "#f2445a", "#9b6cf0", "#2ec4b6", "#ffc21a", "#b98cff", "#ff5ca8",
    "#8fa0b8")

# name -> (glyph, colour, size)
BUTTONS = {
    "button_play": ("play", GREEN, 220),
    "button_privacy": ("privacy", SKY, 120),
    "button_rate": ("rate", YELLOW, 120),
    "button_daily_bonus": ("daily_bonus", PURPLE, 120),
    "button_more_games": ("more_games", TEAL, 120),
    "button_settings": ("settings", LILAC, 100),
    "button_menu": ("menu", LILAC, 100),
    "button_home": ("home", BLUE, 100),
    "button_replay": ("replay", ORANGE, 100),
    "button_sound": ("sound", TEAL, 100),
    "button_mute": ("mute", GREY, 100),
    "button_camera": ("camera", PINK, 130),
    "button_next": ("next", GREEN, 110),
    "button_back": ("back", ORANGE, 110),
    "button_ok": ("ok", GREEN, 130),
    "button_yes": ("ok", GREEN, 130),
    "button_no": ("no", RED, 130),
    "button_close": ("no", RED, 80),
    "button_reset": ("reset", ORANGE, 100),
    "button_delete": ("delete", RED, 96),
    "button_grow": ("grow", BLUE, 96),
    "button_shrink": ("shrink", BLUE, 96),
    "button_turn_left": ("turn_left", PURPLE, 96),
    "button_turn_right": ("turn_right", PURPLE, 96),
    "button_undo": ("undo", SKY, 100),
    "button_apply_one": ("apply_one", GREEN, 120),
    "button_apply_all": ("apply_all", PINK, 120),
    "button_go_on": ("next", YELLOW, 220),
    "button_album": ("album", SKY, 130),
}

# Whole-hand tabs 0..4, then studio tabs 0..6, in the screens' tab order.
TABS = [
    ("tab_shape", PINK), ("tab_skin", ORANGE), ("tab_ring", YELLOW), ("tab_background", SKY), ("tab_design", PURPLE),
    ("tab_polish", PINK), ("tab_brush", PURPLE), ("tab_gem", RED), ("tab_diamond", BLUE), ("tab_half_nail", PINK),
    ("tab_butterfly", TEAL), ("tab_fruit", GREEN),
]
TAB_SIZE = 110


def disc(doc, size, colour, name):
    r = size / 2
    rim = pal.darken(colour, 0.22)
    face = doc.radial([(0, pal.lighten(colour, 0.35)), (0.65, colour), (1, pal.darken(colour, 0.08))],
                      cx=0.4, cy=0.3, r=0.75)
    k = size / 100.0
    gx = (size - 58 * k) / 2
    return [circle(r, r + 2 * k, r - 2 * k, fill=rim),
            circle(r, r - 1 * k, r - 5 * k, fill=face, stroke="#ffffff", stroke_width=3 * k, stroke_opacity=0.85),
            ellipse(r, r - r * 0.5, r * 0.55, r * 0.26, fill="#ffffff", opacity=0.3),
            g(glyph(name, pal.darken(colour, 0.3), pal.darken(colour, 0.3)),
              transform=f"translate({gx:.1f} {gx + 2.5 * k:.1f}) scale({0.58 * k:.3f})", opacity=0.45),
            g(glyph(name, "#ffffff", colour), transform=f"translate({gx:.1f} {gx - 1 * k:.1f}) scale({0.58 * k:.3f})")]


def button_svg(name, colour, size):
    doc = Doc(size, size)
    doc.add(*disc(doc, size, colour, name))
    return doc.text()


def pill_svg(name, colour, w, h):
    doc = Doc(w, h)
    rim = pal.darken(colour, 0.22)
    face = doc.linear([(0, pal.lighten(colour, 0.3)), (1, colour)])
    k = h / 100.0
    doc.add(rect(2, 6 * k, w - 4, h - 8 * k, rx=(h - 8 * k) / 2, fill=rim),
            rect(2, 2, w - 4, h - 10 * k, rx=(h - 10 * k) / 2, fill=face, stroke="#ffffff", stroke_width=3 * k),
            ellipse(w / 2, h * 0.26, w * 0.38, h * 0.12, fill="#ffffff", opacity=0.3),
            g(glyph(name, "#ffffff", colour), transform=f"translate({w / 2 - 60 * k:.1f} {8 * k:.1f}) scale({0.76 * k:.3f})"),
            g(glyph("play", "#ffffff", colour), transform=f"translate({w / 2 + 14 * k:.1f} {22 * k:.1f}) scale({0.5 * k:.3f})",
              opacity=0.9))
    return doc.text()


def arrow_svg(name, colour, w, h):
    doc = Doc(w, h)
    rim = pal.darken(colour, 0.22)
    face = doc.linear([(0, pal.lighten(colour, 0.3)), (1, colour)])
    doc.add(rect(2, 6, w - 4, h - 8, rx=w / 2 - 2, fill=rim),
            rect(2, 2, w - 4, h - 10, rx=w / 2 - 2, fill=face, stroke="#ffffff", stroke_width=3),
            g(glyph(name, "#ffffff", colour), transform=f"translate({w / 2 - 30} {h / 2 - 34}) scale(0.6)"))
    return doc.text()


def tab_svg(name, colour):
    s = TAB_SIZE
    doc = Doc(s, s)
    tile = doc.linear([(0, "#ffffff"), (1, pal.lighten(colour, 0.78))])
    doc.add(rect(4, 8, s - 8, s - 10, rx=24, fill=pal.lighten(colour, 0.35)),
            rect(4, 4, s - 8, s - 12, rx=24, fill=tile, stroke=colour, stroke_width=4),
            g(glyph(name, pal.darken(colour, 0.1), "#ffffff"), transform="translate(17 14) scale(0.76)"))
    return doc.text()


def tab_selected_svg():
    s = TAB_SIZE
    doc = Doc(s, s)
    glow = doc.radial([(0.7, "#fff3a0", 0), (0.86, "#fff3a0", 0.9), (1, "#fff3a0", 0)])
    doc.add(rect(0, 0, s, s, rx=28, fill=glow), rect(3, 3, s - 6, s - 6, rx=26, fill="none", stroke="#ffd84a",
                                                      stroke_width=6))
    return doc.text()


def pictures():
    out = [Picture(f"ui/{n}", size, size, svg=button_svg(glyph_name, colour, size))
           for n, (glyph_name, colour, size) in BUTTONS.items()]
    # The button bar's sound button shows these two by their bare names.
    out += [Picture(n, 100, 100, svg=button_svg(*BUTTONS[n][:2], 100)) for n in ("button_sound", "button_mute")]
    out.append(Picture("ui/button_watch_video", 240, 100, svg=pill_svg("watch_video", PURPLE, 240, 100)))
    out.append(Picture("ui/arrow_previous", 80, 120, svg=arrow_svg("chevron_previous", PINK, 80, 120)))
    out.append(Picture("ui/arrow_next", 80, 120, svg=arrow_svg("chevron_next", PINK, 80, 120)))
    out += [Picture(f"ui/{n}", TAB_SIZE, TAB_SIZE, svg=tab_svg(n, c)) for n, c in TABS]
    out.append(Picture("ui/tab_selected", TAB_SIZE, TAB_SIZE, svg=tab_selected_svg()))
    return out
