"""Shared set-up of the art checks: where the built tree is, and cached access to its files."""

import functools
import os
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)
REPO = os.path.dirname(os.path.dirname(TOOLS))
sys.path.insert(0, TOOLS)

from artgen import png  # noqa: E402

ASSETS = os.environ.get("ZD_GENERATED_ASSETS") or os.path.join(REPO, "build", "art", "assets")
DOCS = os.path.join(REPO, "docs", "art.md")


def require_tree(test):
    if not os.path.exists(os.path.join(ASSETS, "manifest.txt")):
        test.fail(f"no built resource tree at {ASSETS}: build the zd_art target first")


@functools.lru_cache(maxsize=None)
def manifest():
    """path -> (width, height) for pictures, path -> seconds for clips."""
    out = {}
    with open(os.path.join(ASSETS, "manifest.txt"), encoding="utf-8") as f:
        for line in f:
            path, a, b = line.rstrip("\n").rsplit(" ", 2)
            out[path] = float(b) if a == "wav" else (int(a), int(b))
    return out


def picture_file(path):
    return os.path.join(ASSETS, path + ".png")


@functools.lru_cache(maxsize=64)
def image(path):
    return png.read(picture_file(path))


def colour_type(path):
    with open(picture_file(path), "rb") as f:
        return f.read(26)[25]


def clip(path):
    """(rate, samples in -1..1, channels, sample width) of a built clip."""
    with wave.open(os.path.join(ASSETS, path + ".wav"), "rb") as w:
        n = w.getnframes()
        data = w.readframes(n)
        info = (w.getframerate(), w.getnchannels(), w.getsampwidth())
    if info[2] != 2:
        return info[0], [], info[1], info[2]
    values = struct.unpack(f"<{n * info[1]}h", data)
    return info[0], [v / 32768.0 for v in values], info[1], info[2]
