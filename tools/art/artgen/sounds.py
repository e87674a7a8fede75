"""The game's clips: short effects, the washing tools' loops and the background music. Soft and round
on purpose: they are heard many times over by children and the grown-ups near them."""

import hashlib
import math
import sys

from . import music
from . import synth as sy
from .resource import Clip
from .shapes import Rng


def button_click():
    pop = sy.blip(900, 620, 0.07, 45)
    tick = [v * 0.25 for v in sy.shaker(0.02, 11)]
    mixed = [a + (tick[i] if i < len(tick) else 0) for i, a in enumerate(pop)]
    return sy.fade_ends(sy.normalise(mixed, 0.6), 0.002, 0.02)


def popup():
    t = sy.Track(0.35)
    t.add(0, sy.blip(400, 900, 0.16, 14), 0.8)
    t.add(0.09, sy.blip(700, 1300, 0.14, 18), 0.5)
    return sy.fade_ends(sy.normalise(t.buf, 0.7))


def level_success():
    t = sy.Track(1.6)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        t.add(k * 0.11, sy.chime(n, 0.9), 0.5)
    for k, n in enumerate(["E6", "G6", "C7"]):
        t.add(0.5 + k * 0.07, sy.chime(n, 0.6), 0.18)
    t.add(0, sy.bass("C3", 0.8), 0.3)
    return sy.fade_ends(sy.normalise(t.buf, 0.7), 0.003, 0.3)


def level_failed():
    # A kind "aww": two slow sliding notes down, never a buzzer.
    t = sy.Track(1.2)
    t.add(0.0, sy.blip(sy.freq("E4"), sy.freq("D4"), 0.45, 4), 0.7)
    t.add(0.4, sy.blip(sy.freq("C4"), sy.freq("A3"), 0.7, 3.5), 0.7)
    t.add(0.4, sy.bell("A3", 0.7, 0.2, 3), 0.3)
    return sy.fade_ends(sy.normalise(t.buf, 0.6), 0.005, 0.25)


def daily_bonus():
    t = sy.Track(2.0)
    for k, n in enumerate(["G5", "A5", "B5", "D6", "E6", "G6", "B6", "D7"]):
        t.add(k * 0.06, sy.chime(n, 0.8), 0.3)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        t.add(0.6 + k * 0.12, sy.bell(n, 0.9, 0.3, 2.5), 0.4)
    t.add(0.6, sy.bass("C3", 1.0), 0.3)
    return sy.fade_ends(sy.normalise(sy.echo(t.buf, 0.18, 0.3, 0.25, 0.0), 0.7), 0.003, 0.4)


# --- washing loops: LOOP seconds, every rhythm a whole number of cycles --------------------------------

LOOP = 4.0
FADE = 0.5


def _rhythm(sig, rate_hz, depth, phase=0.0):
    n = len(sig)
    return [v * (1 - depth + depth * 0.5 * (1 - math.cos(2 * math.pi * rate_hz * i / sy.RATE + phase)))
            for i, v in enumerate(sig[:n])]


def _loop_from(sig):
    return sy.normalise(sy.remove_dc(sy.crossfade_loop(sig, FADE)), 0.45)


def shower():
    # A soft hiss: noise kept between a low and a high cut, no sharp top.
    water = sy.highpass(sy.noise(LOOP + FADE, 21, 0.3), 0.9)
    water = sy.noise_shape(water, 0.5)
    t = sy.Track(LOOP + FADE)
    t.add(0, water, 1.0)
    r = Rng(22)
    for _ in range(40):
        t.add(r.uniform(0, LOOP + FADE - 0.1), sy.blip(r.uniform(1800, 3200), r.uniform(1200, 2000), 0.05, 60), 0.12)
    return _loop_from(t.buf)


def soap():
    t = sy.Track(LOOP, loop=True)
    t.add(0, _rhythm(sy.noise(LOOP, 31, 0.12), 2.0, 0.6), 0.5)
    r = Rng(32)
    for _ in range(26):
        f = r.uniform(500, 1100)
        t.add(r.uniform(0, LOOP), sy.blip(f, f * 1.8, 0.06, 40), 0.35)
    return sy.normalise(sy.remove_dc(sy.lowpass_loop(t.buf, 0.7)), 0.45)


def towel():
    rub = _rhythm(sy.noise(LOOP, 41, 0.2), 2.5, 0.85)
    t = sy.Track(LOOP, loop=True)
    t.add(0, rub, 1.0)
    return sy.normalise(sy.remove_dc(sy.lowpass_loop(t.buf, 0.5)), 0.4)


def cream_apply():
    squish = _rhythm(sy.noise(LOOP, 51, 0.08), 1.5, 0.9)
    t = sy.Track(LOOP, loop=True)
    t.add(0, squish, 1.0)
    r = Rng(52)
    for k in range(6):
        start = k * LOOP / 6 + r.uniform(0, 0.1)
        t.add(start, sy.blip(220, 160, 0.18, 12), 0.25)
    return sy.normalise(sy.remove_dc(sy.lowpass_loop(t.buf, 0.5)), 0.4)


def powder():
    puffs = _rhythm(sy.highpass(sy.noise(LOOP, 61, 0.3), 0.9), 1.0, 0.95, math.pi)
    t = sy.Track(LOOP, loop=True)
    t.add(0, puffs, 1.0)
    r = Rng(62)
    for k in range(8):
        t.add(k * 0.5 + r.uniform(0, 0.05), sy.chime(r.pick(["C7", "E7", "G7"]), 0.3), 0.04)
    return sy.normalise(sy.remove_dc(sy.lowpass_loop(t.buf, 0.8)), 0.4)


def menu_music():
    return music.render("menu")


def game_music():
    return music.render("game")


def end_game_music():
    return music.render("end_game")


def _source_key(*modules):
    h = hashlib.sha256()
    for m in modules:
        with open(m.__file__, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def clips():
    effects = _source_key(sy, sys.modules[__name__])
    tunes = _source_key(sy, music)
    table = [
        ("button_click", button_click, False, effects), ("level_failed", level_failed, False, effects),
        ("level_success", level_success, False, effects), ("popup", popup, False, effects),
        ("daily_bonus", daily_bonus, False, effects), ("cream_apply", cream_apply, True, effects),
        ("shower", shower, True, effects), ("towel", towel, True, effects), ("soap", soap, True, effects),
        ("powder", powder, True, effects), ("music_menu", menu_music, True, tunes),
        ("music_game", game_music, True, tunes), ("music_end_game", end_game_music, True, tunes),
    ]
    return [Clip(f"sounds/{name}", make, key=f"{name}:{key}", rate=sy.RATE, loop=loop,
                 tags=("music",) if name.startswith("music") else ()) for name, make, loop, key in table]
