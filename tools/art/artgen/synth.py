"""A small software synthesiser for the clips: soft instruments, noise, envelopes, circular mixing (so
a loop's end joins its start) and gentle effects. Mono float samples at RATE Hz."""

import math

from .shapes import Rng

RATE = 22050
A4 = 440.0
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """MIDI number of a note name such as "C4", "F#5" or "Bb3"."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch, rest = pitch + 1, rest[1:]
    elif rest.startswith("b"):
        pitch, rest = pitch - 1, rest[1:]
    return 12 * (int(rest) + 1) + pitch


def freq(note):
    n = midi(note) if isinstance(note, str) else note
    return A4 * 2 ** ((n - 69) / 12.0)


def samples(seconds):
    return int(round(seconds * RATE))


class Track:
    """A buffer of fixed length; with `loop`, whatever runs past the end wraps to the start."""

    def __init__(self, seconds, loop=False):
        self.n = samples(seconds)
        self.buf = [0.0] * self.n
        self.loop = loop

    def add(self, start, sig, gain=1.0):
        i0 = samples(start)
        n = self.n
        buf = self.buf
        for k, v in enumerate(sig):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            buf[i] += v * gain


# --- instruments: each returns a list of samples for one note -------------------------------------------

def bell(note, seconds, bright=0.35, decay=3.0):
    """A soft mallet (marimba-like): a sine with a quickly fading upper partial."""
    f = freq(note)
    out = []
    w1, w2 = 2 * math.pi * f / RATE, 2 * math.pi * f * 3.98 / RATE
    attack = samples(0.004)
    for i in range(samples(seconds)):
        t = i / RATE
        env = math.exp(-decay * t) * (min(1.0, i / attack) if attack else 1.0)
        out.append(env * (math.sin(w1 * i) + bright * math.exp(-12 * t) * math.sin(w2 * i)))
    return fade_tail(out, 0.03)


def chime(note, seconds):
    """A glassy bell for sparkles and jingles."""
    f = freq(note)
    ws = [(1.0, 1.0), (2.76, 0.4), (5.4, 0.18)]
    out = []
    for i in range(samples(seconds)):
        t = i / RATE
        v = sum(a * math.exp(-(2.5 + 3 * k) * t) * math.sin(2 * math.pi * f * m * i / RATE)
                for k, (m, a) in enumerate(ws))
        out.append(v * min(1.0, i / 60.0))
    return fade_tail(out, 0.05)


def pluck(note, seconds, seed=1, damp=0.996):
    """A plucked string (Karplus-Strong) with a soft, warm tone."""
    period = max(2, int(round(RATE / freq(note))))
    r = Rng(seed * 1000 + period)
    ring = [r.uniform(-1, 1) for _ in range(period)]
    # Soften the initial burst so the attack is round, not scratchy.
    for _ in range(2):
        ring = [(ring[i] + ring[i - 1]) * 0.5 for i in range(period)]
    out = []
    idx = 0
    attack = samples(0.003)
    for i in range(samples(seconds)):
        a = ring[idx]
        b = ring[(idx + 1) % period]
        ring[idx] = (a + b) * 0.5 * damp
        out.append(a * min(1.0, i / attack))
        idx = (idx + 1) % period
    return fade_tail(out, 0.04)


def pad(note, seconds, attack=0.25):
    """A soft sustained tone: triangle-ish (odd partials falling fast) with slow attack and release."""
    f = freq(note)
    out = []
    n = samples(seconds)
    a, r = samples(attack), samples(min(0.4, seconds / 3))
    for i in range(n):
        env = min(1.0, i / a) * min(1.0, (n - i) / r)
        ph = 2 * math.pi * f * i / RATE
        vib = 1 + 0.003 * math.sin(2 * math.pi * 5 * i / RATE)
        out.append(env * (math.sin(ph * vib) + 0.11 * math.sin(3 * ph) + 0.04 * math.sin(5 * ph)))
    return out


def bass(note, seconds):
    f = freq(note)
    out = []
    n = samples(seconds)
    for i in range(n):
        t = i / RATE
        env = math.exp(-2.2 * t) * min(1.0, i / 80.0)
        ph = 2 * math.pi * f * i / RATE
        out.append(env * (math.sin(ph) + 0.25 * math.sin(2 * ph)))
    return fade_tail(out, 0.05)


def kick(seconds=0.25):
    out = []
    phase = 0.0
    for i in range(samples(seconds)):
        t = i / RATE
        f = 50 + 90 * math.exp(-30 * t)
        phase += 2 * math.pi * f / RATE
        out.append(math.exp(-14 * t) * math.sin(phase))
    return fade_tail(out, 0.02)


def noise(seconds, seed, cutoff=0.3):
    """White noise through a one-pole low-pass; cutoff is the filter weight (0..1, higher is brighter)."""
    r = Rng(seed)
    out, y = [], 0.0
    for _ in range(samples(seconds)):
        y += cutoff * (r.uniform(-1, 1) - y)
        out.append(y)
    return out


def shaker(seconds=0.08, seed=3):
    base = noise(seconds, seed, 0.9)
    hp = highpass(base, 0.6)
    n = len(hp)
    return [v * math.exp(-40 * i / RATE) * min(1.0, i / 40.0) for i, v in enumerate(hp)][:n]


def blip(f0, f1, seconds, decay=18.0):
    """A pitch sweep with a quick fade: clicks, pops and bubbles."""
    out, phase = [], 0.0
    n = samples(seconds)
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * min(1.0, t / seconds)
        phase += 2 * math.pi * f / RATE
        out.append(math.exp(-decay * t) * math.sin(phase) * min(1.0, i / 30.0))
    return fade_tail(out, 0.01)


# --- shaping and effects --------------------------------------------------------------------------------

def fade_tail(sig, seconds):
    n = min(len(sig), samples(seconds))
    for k in range(n):
        sig[len(sig) - n + k] *= 1.0 - (k + 1) / n
    return sig


def fade_ends(sig, head=0.005, tail=0.05):
    """Starts and ends exactly at silence, so a one-shot never clicks."""
    h = min(len(sig), samples(head))
    for k in range(h):
        sig[k] *= k / h
    fade_tail(sig, tail)
    if sig:
        sig[0] = 0.0
        sig[-1] = 0.0
    return sig


def highpass(sig, k):
    out, prev_x, prev_y = [], 0.0, 0.0
    for x in sig:
        y = k * (prev_y + x - prev_x)
        out.append(y)
        prev_x, prev_y = x, y
    return out


def noise_shape(sig, k):
    """One-pole low-pass for a one-shot or a stream that is cross-faded afterwards."""
    out, y = [], 0.0
    for x in sig:
        y += k * (x - y)
        out.append(y)
    return out


def lowpass_loop(sig, k):
    """One-pole low-pass run twice around a loop, so the filter state at the joint is continuous."""
    y = 0.0
    for x in sig:
        y += k * (x - y)
    out = []
    for x in sig:
        y += k * (x - y)
        out.append(y)
    return out


def echo_loop(sig, delay, feedback, mix):
    """A feedback echo computed around a loop (two passes), so the echo tail wraps into the start."""
    n = len(sig)
    d = samples(delay)
    line = [0.0] * n
    for _ in range(2):
        for i in range(n):
            line[i] = sig[i] + feedback * line[i - d]
    return [sig[i] + mix * line[i - d] for i in range(n)]


def echo(sig, delay, feedback, mix, extra=0.6):
    """A feedback echo for a one-shot; the clip grows by `extra` seconds for the tail."""
    d = samples(delay)
    out = list(sig) + [0.0] * samples(extra)
    line = [0.0] * len(out)
    for i in range(len(out)):
        line[i] = out[i] + (feedback * line[i - d] if i >= d else 0.0)
    return [out[i] + (mix * line[i - d] if i >= d else 0.0) for i in range(len(out))]


def normalise(sig, peak):
    top = max((abs(v) for v in sig), default=0.0)
    if top == 0:
        return sig
    g = peak / top
    return [v * g for v in sig]


def remove_dc(sig):
    if not sig:
        return sig
    m = sum(sig) / len(sig)
    return [v - m for v in sig]


def crossfade_loop(sig, seconds):
    """Makes a clip of len(sig) - fade samples whose end runs straight on into its start."""
    f = samples(seconds)
    n = len(sig) - f
    out = sig[:n]
    for i in range(f):
        # Equal-power weights: the noise keeps its loudness through the join.
        a = math.pi / 2 * i / f
        out[i] = sig[i] * math.sin(a) + sig[n + i] * math.cos(a)
    return out
