#!/usr/bin/env python3
"""Lays pictures of the built resource tree out on one PNG for review.

    contact_sheet.py ASSETS FOLDER -o sheet.png        every picture of FOLDER ("." = the root files)
    contact_sheet.py ASSETS --nails -o check.png       designs and overlays under every nail shape
    contact_sheet.py ASSETS --hand -o check.png        nails and rings placed on the hands, and the
                                                       studio finger with its nail, where the docs say

Each picture sits on a checkerboard, so a stray background behind a transparent picture shows.
"""

import argparse
import base64
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artgen import png  # noqa: E402
from artgen.svg import Doc, el, num, rect, text  # noqa: E402

LABEL = 18


def href(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def image(path, x, y, w, h, **kw):
    return el("image", x=float(x), y=float(y), width=float(w), height=float(h),
              preserveAspectRatio="xMidYMid meet", **{"xlink:href": href(path)}, **kw)


def label(x, y, s, width):
    # Long names shrink to stay under their own picture.
    return text(x, y, s, min(12.0, width * 1.75 / max(1, len(s))), font_family="DejaVu Sans", fill="#333")


def checker(doc):
    return doc.pattern(16, 16, rect(0, 0, 16, 16, fill="#d8d8d8"), rect(0, 0, 8, 8, fill="#f4f4f4"),
                       rect(8, 8, 8, 8, fill="#f4f4f4"))


def render(doc, out, rsvg):
    svg = doc.text().replace('xmlns="http://www.w3.org/2000/svg"',
                             'xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"', 1)
    tmp = out + ".svg"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run([rsvg, "-o", out, tmp], check=True)
    os.remove(tmp)


def _natural_key(name):
    """Orders "Background2" before "Background10" and "2-5" before "10-0"."""
    parts = re.split(r"(\d+)", os.path.splitext(name)[0])
    return [(0, int(p), "") if p.isdigit() else (1, 0, p) for p in parts if p]


def folder_sheet(assets, folder, out, rsvg, cell, columns):
    base = assets if folder in (".", "") else os.path.join(assets, folder)
    names = sorted((n for n in os.listdir(base) if n.endswith(".png")), key=_natural_key)
    if not names:
        raise SystemExit(f"error: no pictures in {base}")
    sizes = [png.size(os.path.join(base, n)) for n in names]
    biggest = max(max(w, h) for w, h in sizes)
    cell = min(cell, max(64, biggest))
    cols = min(columns, len(names))
    rows = (len(names) + cols - 1) // cols
    pad = 10
    width, height = cols * (cell + pad) + pad, rows * (cell + LABEL + pad) + pad + 30
    doc = Doc(width, height)
    board = checker(doc)
    doc.add(rect(0, 0, width, height, fill="#ffffff"),
            text(pad, 22, f"{folder}  ({len(names)} pictures)", 18, text_anchor="start",
                 font_family="DejaVu Sans", fill="#333"))
    for i, (name, (w, h)) in enumerate(zip(names, sizes)):
        x = pad + (i % cols) * (cell + pad)
        y = 30 + pad + (i // cols) * (cell + LABEL + pad)
        s = min(1.0, cell / max(w, h))
        dw, dh = w * s, h * s
        doc.add(rect(x, y, cell, cell, fill=board),
                image(os.path.join(base, name), x + (cell - dw) / 2, y + (cell - dh) / 2, dw, dh),
                label(x + cell / 2, y + cell + 14, f"{os.path.splitext(name)[0]}  {w}x{h}", cell))
    render(doc, out, rsvg)


def white_mask(doc, shape_path, w, h):
    """A mask that keeps what the shape picture covers (its alpha), whatever its colours."""
    filt = doc.raw("wf", lambda i: el("filter", el(
        "feColorMatrix", type="matrix", values="0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 0 0 0 1 0"), id=i,
        x="0", y="0", width="1", height="1"))
    return doc.raw("mk", lambda i: el("mask", image(shape_path, 0, 0, w, h, filter=f"url(#{filt})"),
                                      id=i, maskUnits="userSpaceOnUse", x="0", y="0", width=str(w),
                                      height=str(h)))


def nail_sheet(assets, out, rsvg, designs, overlays):
    shapes = sorted((n for n in os.listdir(os.path.join(assets, "shapeBig")) if n.endswith(".png")),
                    key=_natural_key)
    s, cw, ch, pad = 0.42, 222 * 0.42, 436 * 0.42, 8
    columns = ["shape", "canvas"] + [f"design {d}" for d in designs] + [f"half {o}" for o in overlays]
    width = int(pad + len(columns) * (cw + pad) + 40)
    height = int(40 + len(shapes) * (ch + pad) + pad)
    doc = Doc(width, height)
    board = checker(doc)
    doc.add(rect(0, 0, width, height, fill="#ffffff"))
    for c, label in enumerate(columns):
        doc.add(text(40 + pad + c * (cw + pad) + cw / 2, 26, label, 13, font_family="DejaVu Sans"))
    for r, name in enumerate(shapes):
        shape = os.path.join(assets, "shapeBig", name)
        mask = white_mask(doc, shape, 222, 436)
        y = 40 + r * (ch + pad)
        doc.add(text(20, y + ch / 2, os.path.splitext(name)[0], 14, font_family="DejaVu Sans"))
        for c, label in enumerate(columns):
            x = 40 + pad + c * (cw + pad)
            inner = [rect(0, 0, 222, 436, fill=board)]
            if label == "shape":
                inner.append(image(shape, 0, 0, 222, 436))
            elif label == "canvas":
                # The painter starts from the blank canvas over the nail: it must leave the nail as is.
                inner += [image(shape, 0, 0, 222, 436),
                          image(os.path.join(assets, "NailShapes", "NailShape1.png"), 0, 0, 222, 436,
                                mask=f"url(#{mask})")]
            elif label.startswith("design"):
                d = label.split()[1]
                inner.append(image(os.path.join(assets, "nailDesign", d + ".png"), 0, 0, 222, 436,
                                   mask=f"url(#{mask})"))
            else:
                o = label.split()[1]
                inner += [image(shape, 0, 0, 222, 436),
                          image(os.path.join(assets, "half nail", o + ".png"), 0, 0, 222, 436,
                                mask=f"url(#{mask})")]
            doc.add(el("g", *inner, transform=f"translate({num(x)} {num(y)}) scale({s})"))
    render(doc, out, rsvg)


def placed(path, cx, cy, w, h, angle):
    """A picture centred on (cx, cy) at size w x h, turned counter-clockwise by `angle` degrees."""
    return el("g", image(path, -w / 2, -h / 2, w, h),
              transform=f"translate({num(cx)} {num(cy)}) rotate({num(-angle)})")


def hand_sheet(assets, out, rsvg):
    from artgen import hands
    hw, hh = hands.HAND_SIZE
    fw, fh = hands.FINGER_SIZE
    pad = 12
    width = pad + 4 * (hw + pad) + fw + pad
    height = hh + 2 * pad
    doc = Doc(width, height)
    doc.add(rect(0, 0, width, height, fill="#bfe6ff"))
    shapes = [0, 5, 7, 11]
    for i in range(4):
        x0 = pad + i * (hw + pad)
        items = [image(os.path.join(assets, "handSkin2", f"{i}.png"), 0, 0, hw, hh)]
        for f in hands.hand_layout():
            nail = os.path.join(assets, "shapeBig", f"{shapes[i]}.png")
            design = os.path.join(assets, "nailDesign", f"{(i * 7 + f['finger'] * 3) % 44}.png")
            mask = white_mask(doc, nail, 222, 436)
            items.append(el("g", image(nail, 0, 0, 222, 436), image(design, 0, 0, 222, 436,
                                                                      mask=f"url(#{mask})"),
                            transform=f"translate({num(f['nail_cx'])} {num(f['nail_cy'])}) "
                                      f"rotate({num(-f['angle'])}) scale({num(f['nail_w'] / 222)}) "
                                      f"translate(-111 -218)"))
            ring = os.path.join(assets, "ringsnew", f"{(i * 11 + f['finger'] * 5) % 40}.png")
            rw = f["ring_w"]
            items.append(placed(ring, f["ring_cx"], f["ring_cy"], rw, rw, f["angle"]))
        doc.add(el("g", *items, transform=f"translate({x0} {pad})"))
    fx = pad + 4 * (hw + pad)
    nx, ny, nw, nh = hands.FINGER_NAIL_RECT
    doc.add(el("g", image(os.path.join(assets, "FingerNew", "0.png"), 0, 0, fw, fh),
               image(os.path.join(assets, "shapeBig", "4.png"), nx, ny, nw, nh),
               transform=f"translate({fx} {pad})"))
    render(doc, out, rsvg)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("assets", help="the built resource tree")
    ap.add_argument("folder", nargs="?", help="folder to lay out, '.' for the root pictures")
    ap.add_argument("-o", "--out", required=True)
    ap.add_argument("--nails", action="store_true", help="designs under every nail shape")
    ap.add_argument("--hand", action="store_true", help="nails and rings placed on the hands")
    ap.add_argument("--designs", default="0,3,9,10,12,13,27,34,41")
    ap.add_argument("--overlays", default="0,12,24")
    ap.add_argument("--cell", type=int, default=160)
    ap.add_argument("--columns", type=int, default=10)
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args()
    if args.nails:
        nail_sheet(args.assets, args.out, args.rsvg, args.designs.split(","),
                   [o for o in args.overlays.split(",") if o])
    elif args.hand:
        hand_sheet(args.assets, args.out, args.rsvg)
    elif args.folder:
        folder_sheet(args.assets, args.folder, args.out, args.rsvg, args.cell, args.columns)
    else:
        ap.error("give a FOLDER, --nails or --hand")
    return 0


if __name__ == "__main__":
    sys.exit(main())
