"""Reads the screen maps a windowed game writes every few frames (--ui-tree to one file), for the
window tests' waits. `ready MAP SEEN TOP X Y METHOD`: true
(exit 0) when the two newest maps of different frames both have TOP on top of the navigation stack
(any, when "-") and a tappable control at (X, Y) that calls METHOD (any control, when "-": a tool
that is carried calls nothing), its centre not moving between
them (a slide or fade has ended; a bounce in place is fine). SEEN keeps the maps read before."""
import json
import os
import shutil
import sys


def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def control(tree, top, x, y, method):
    if tree is None or (top != "-" and (not tree["stack"] or tree["stack"][-1] != top)):
        return None
    for w in tree["widgets"]:
        if not w.get("taps"):
            continue
        r = w.get("tapRect") or w["rect"]
        if not (r[0] <= x <= r[0] + r[2] and r[1] <= y <= r[1] + r[3]):
            continue
        if method == "-" or any(c.get("method") == method for c in w["calls"]):
            return (r[0] + r[2] / 2, r[1] + r[3] / 2)
    return None


def main(argv):
    _, _, path, seen, top, x, y, method = argv
    now = load(path)
    if now is None:
        return 1
    newest, before = seen + ".1", seen + ".0"
    last = load(newest)
    if last is None or last["frame"] != now["frame"]:
        if last is not None:
            shutil.move(newest, before)
        with open(newest, "w") as f:
            json.dump(now, f)
    a, b = control(load(before), top, float(x), float(y), method), control(now, top, float(x), float(y), method)
    return 0 if a and b and abs(a[0] - b[0]) < 2 and abs(a[1] - b[1]) < 2 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
