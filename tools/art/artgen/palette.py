"""Colours shared by every picture: colour arithmetic, the house colours, skin tones, metals and the
polish palette with its shades."""


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return f"#{clamp(r):02x}{clamp(g):02x}{clamp(b):02x}"


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ca, cb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ca, cb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def outline_of(c):
    """The soft outline colour the house style draws around a filled shape."""
    return mix(darken(c, 0.35), "#6a2a55", 0.25)


def luminance(c):
    r, g, b = rgb(c)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0


# House colours: bright, friendly, never harsh.
PINK = "#ff6fae"
HOT_PINK = "#ff3d8b"
ROSE = "#ff9ec7"
BLUSH = "#ffd3e6"
LILAC = "#b98cff"
PURPLE = "#8c5cf0"
MINT = "#5fe0b5"
TEAL = "#2ec4c6"
SKY = "#6cc8ff"
BLUE = "#4a8cff"
YELLOW = "#ffd84a"
ORANGE = "#ffa041"
CORAL = "#ff7b6b"
RED = "#f2445a"
GREEN = "#66d16e"
CREAM = "#fff6e8"
WHITE = "#ffffff"
INK = "#5b2b57"  # text and deep outlines: a plum, not black

# Skin shades, light to deep (index = skin number). Each: base, shadow, outline, nail bed.
SKINS = [
    {"base": "#ffe0cc", "shade": "#f5c3a7", "line": "#d9937a", "bed": "#f9c4c0"},
    {"base": "#f3c29b", "shade": "#e3a67c", "line": "#bb7a55", "bed": "#eeafa4"},
    {"base": "#c98f63", "shade": "#b3784e", "line": "#8a5634", "bed": "#d99a8c"},
    {"base": "#8e5a3b", "shade": "#784a2f", "line": "#55321e", "bed": "#b87a6e"},
]

# The natural nail: pale pink with a soft gloss.
NAIL = {"base": "#f9cdd3", "deep": "#f0aab6", "tip": "#fff0f0", "moon": "#fde6e8", "line": "#e08c9c"}

# Metals for rings and jewellery: (light, mid, dark).
METALS = {
    "gold": ("#fff3b0", "#f5c542", "#c48a12"),
    "silver": ("#ffffff", "#d6dbe6", "#8e97ab"),
    "rose": ("#ffe3dc", "#f2a896", "#c26b5c"),
}

# Gem colours: name -> (light, mid, dark).
GEMS = [
    ("ruby", ("#ff9aae", "#f0284f", "#9c0f2e")),
    ("pink", ("#ffd0ea", "#ff6fbd", "#c22f83")),
    ("amber", ("#ffe7a8", "#ffb020", "#b86e00")),
    ("citrine", ("#fff8b5", "#ffe030", "#b99a00")),
    ("emerald", ("#b4f7cf", "#22c76f", "#0b7a3f")),
    ("aqua", ("#c2fbff", "#2fd6e8", "#0a8a9e")),
    ("sapphire", ("#b9d2ff", "#3a6cf2", "#1c2f9c")),
    ("amethyst", ("#e6ccff", "#a052f0", "#5c1f9e")),
    ("clear", ("#ffffff", "#dbeeff", "#8fb0cf")),
    ("jet", ("#9aa0b8", "#3d4260", "#1a1c2c")),
]

# Polish palette: 52 base colours in families; each has six shades, light to deep, and the base itself
# is shade 2. Families follow the game's colour tabs.
_POLISH_BASES = [
    # reds
    "#f2284b", "#d4143a", "#ff4f5e", "#b3122f", "#ff6b6b", "#e0303f", "#a8001f", "#ff3355",
    # pinks
    "#ff5ca8", "#ff8fc4", "#ff2d95", "#f7a8cf", "#e0468e", "#ffb3d1", "#d62e7a", "#ff70b8",
    # oranges and corals
    "#ff8a3d", "#ffa552", "#ff6f3c", "#ff9e7a", "#f26b1d", "#ffb37a",
    # yellows
    "#ffd93d", "#ffe66d", "#ffc21a", "#fff09a", "#f2b705", "#ffde59",
    # greens
    "#4cd964", "#7ee08a", "#20b86b", "#a8e66b", "#2fc4a0", "#89f0c3", "#3a9e4f",
    # browns and nudes
    "#a0673f", "#c98b5f", "#7a4a2a", "#e3b48f", "#d9a679", "#8c5a3c",
    # blues and purples
    "#3d8bff", "#6fb3ff", "#1f5fd6", "#8fd3ff", "#2ec4e6", "#8a5cf5", "#b48cff", "#6a3dd6",
    # white, silver-grey and black-plum
    "#ffffff", "#c9ccd6", "#3b2a45",
]
assert len(_POLISH_BASES) == 52


def _shades(base):
    if luminance(base) > 0.95:
        return ["#fff4f8", "#fffafc", base, "#f4eef8", "#e6e0ee", "#d4cde0"]
    return [mix(base, "#ffffff", 0.55), mix(base, "#ffffff", 0.28), base, mix(base, "#2a0a1e", 0.18),
            mix(base, "#2a0a1e", 0.34), mix(base, "#2a0a1e", 0.5)]


POLISH = [{"base": b, "shades": _shades(b)} for b in _POLISH_BASES]

# The studio's finger-painting colours, the scene's nailPolishColor table in the same order: the
# four brightest shades of each base colour, base n's shade k at entry n * STUDIO_SHADES + k (the
# shade grid of base colour n shows entries 4n .. 4n + 3; the fine-brush list runs through the
# whole table backwards). White has no lighter shades worth the name, so it takes its own and the
# three tinted ones below it.
STUDIO_SHADES = 4


def _studio_shades(entry):
    shades, base = entry["shades"], entry["base"]
    if luminance(base) > 0.95:
        return shades[2:6]
    if luminance(base) < 0.3:
        # A darker shade of a near-black is black: go lighter instead.
        return [mix(base, "#ffffff", 0.75), shades[0], shades[1], base]
    return shades[0:4]


PAINT = [c for entry in POLISH for c in _studio_shades(entry)]
assert len(PAINT) == len(POLISH) * STUDIO_SHADES
SHADE_COUNT = 6
