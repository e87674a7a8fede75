#!/usr/bin/env python3
"""Builds the game's resource tree: writes the SVG sources of every picture, rasterises the ones whose
source changed, synthesises the clips whose recipe changed, and writes manifest.txt.

    build_art.py --out BUILD/assets --work BUILD/tools/art/work [--rsvg rsvg-convert] [--jobs N]
"""

import argparse
import concurrent.futures as cf
import hashlib
import os
import re
import subprocess
import sys
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artgen import catalog, list_pictures, png  # noqa: E402
from artgen.resource import Picture  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
HAND_WRITTEN = os.path.join(REPO, "assets", "art", "pictures")


def write_if_changed(path, data):
    """Writes bytes only when they differ, so timestamps mark real changes. Returns True if written."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def hand_written_pictures():
    """Unique pictures kept as SVG files under assets/art/pictures/<resource path>.svg."""
    out = []
    for root, _, files in os.walk(HAND_WRITTEN):
        for name in sorted(files):
            if not name.endswith(".svg"):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, HAND_WRITTEN)[:-4].replace(os.sep, "/")
            with open(full, encoding="utf-8") as f:
                text = f.read()
            m = re.search(r'<svg[^>]*\swidth="(\d+)"[^>]*\sheight="(\d+)"', text)
            if not m:
                raise SystemExit(f"error: {full}: the root <svg> needs integer width and height")
            out.append(Picture(rel, int(m.group(1)), int(m.group(2)), svg=text))
    return out


def rasterise(rsvg, svg_path, png_path, width, height):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    tmp = png_path + ".tmp"
    res = subprocess.run([rsvg, "-w", str(width), "-h", str(height), "-f", "png", "-o", tmp, svg_path],
                         capture_output=True, text=True)
    if res.returncode != 0:
        raise RuntimeError(f"{svg_path}: rsvg-convert failed: {res.stderr.strip()}")
    os.replace(tmp, png_path)


def synthesise(clip, wav_path):
    """Runs in a worker process: renders the clip and writes a 16-bit mono WAV."""
    samples = clip.make()
    frames = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += v.to_bytes(2, "little", signed=True)
    os.makedirs(os.path.dirname(wav_path), exist_ok=True)
    tmp = wav_path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(clip.rate)
        w.writeframes(bytes(frames))
    os.replace(tmp, wav_path)
    return clip.path


def clip_seconds(wav_path):
    with wave.open(wav_path, "rb") as w:
        return w.getnframes() / float(w.getframerate())


def previous_manifest(out):
    try:
        with open(os.path.join(out, "manifest.txt"), encoding="utf-8") as f:
            return [l.rsplit(" ", 2)[0] for l in f if l.strip()]
    except FileNotFoundError:
        return []


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="resource tree root (the game's assets folder)")
    ap.add_argument("--work", required=True, help="folder for the generated SVG sources")
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    ap.add_argument("--svg-only", action="store_true", help="write the SVG sources and stop")
    args = ap.parse_args()
    start = time.monotonic()

    pictures = catalog.pictures() + hand_written_pictures()
    pictures += list_pictures.pictures(pictures)
    clips = catalog.clips()
    paths = [p.path for p in pictures] + [c.path for c in clips]
    dupes = sorted({p for p in paths if paths.count(p) > 1})
    if dupes:
        raise SystemExit(f"error: resource paths made twice: {', '.join(dupes)}")

    stale = []
    for p in pictures:
        out_png = os.path.join(args.out, p.path + ".png")
        if p.png is not None:
            write_if_changed(out_png, p.png)
            continue
        src = os.path.join(args.work, p.path + ".svg")
        write_if_changed(src, p.svg.encode("utf-8"))
        if not os.path.exists(out_png) or os.path.getmtime(out_png) < os.path.getmtime(src):
            stale.append(p)
    if args.svg_only:
        return 0

    todo_clips = []
    for c in clips:
        wav = os.path.join(args.out, c.path + ".wav")
        key_file = os.path.join(args.work, c.path + ".key")
        key = hashlib.sha256(c.key.encode("utf-8")).hexdigest()
        try:
            with open(key_file, encoding="utf-8") as f:
                same = f.read() == key
        except FileNotFoundError:
            same = False
        if not same or not os.path.exists(wav):
            todo_clips.append((c, wav, key_file, key))

    # Clips are pure Python and CPU-bound: processes. rsvg-convert runs as processes already: threads.
    with cf.ProcessPoolExecutor(max_workers=args.jobs) as procs, \
            cf.ThreadPoolExecutor(max_workers=args.jobs) as threads:
        clip_futures = {procs.submit(synthesise, c, wav): (key_file, key)
                        for c, wav, key_file, key in todo_clips}
        pic_futures = [threads.submit(rasterise, args.rsvg, os.path.join(args.work, p.path + ".svg"),
                                      os.path.join(args.out, p.path + ".png"), p.width, p.height)
                       for p in stale]
        for f in pic_futures:
            f.result()
        for f, (key_file, key) in clip_futures.items():
            f.result()
            write_if_changed(key_file, key.encode("utf-8"))

    current = set(paths)
    for old in previous_manifest(args.out):
        if old not in current:
            for ext in (".png", ".wav"):
                try:
                    os.remove(os.path.join(args.out, old + ext))
                except FileNotFoundError:
                    pass

    lines, wrong = [], []
    for p in pictures:
        w, h = png.size(os.path.join(args.out, p.path + ".png"))
        if (w, h) != (p.width, p.height):
            wrong.append(f"{p.path}: {w}x{h}, expected {p.width}x{p.height}")
        lines.append(f"{p.path} {w} {h}")
    for c in clips:
        lines.append(f"{c.path} wav {clip_seconds(os.path.join(args.out, c.path + '.wav')):.3f}")
    if wrong:
        raise SystemExit("error: pictures of the wrong size:\n  " + "\n  ".join(wrong))
    lines.sort()
    manifest = os.path.join(args.out, "manifest.txt")
    write_if_changed(manifest, ("\n".join(lines) + "\n").encode("utf-8"))
    os.utime(manifest)  # the build's output stamp: fresh even when the list did not change
    print(f"art: {len(pictures)} pictures ({len(stale)} rasterised), {len(clips)} clips "
          f"({len(todo_clips)} synthesised) in {time.monotonic() - start:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
