"""Path geometry the subjects share: stars, hearts, petals, sparkles, polygons and a seeded random
source that gives the same numbers on every machine."""

import hashlib
import math

from .svg import num


class Rng:
    """Seeded random numbers from a hash: unlike `random`, the sequence is fixed on every machine and
    Python version, and well spread even for small seeds."""

    def __init__(self, seed):
        self.seed = seed
        self.count = 0

    def random(self):
        self.count += 1
        digest = hashlib.blake2b(f"{self.seed}:{self.count}".encode(), digest_size=8).digest()
        return int.from_bytes(digest, "little") / 18446744073709551616.0

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def pick(self, seq):
        return seq[int(self.random() * len(seq)) % len(seq)]


def pts(points):
    return " ".join(f"{num(float(x))},{num(float(y))}" for x, y in points)


def polygon_d(points):
    return "M" + " L".join(f"{num(float(x))},{num(float(y))}" for x, y in points) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star_d(cx, cy, r_out, r_in=None, n=5, rot=-90):
    return polygon_d(star_points(cx, cy, r_out, r_out * 0.48 if r_in is None else r_in, n, rot))


def rounded_star_d(cx, cy, r_out, r_in=None, n=5, rot=-90, round_by=0.22):
    """A star whose points are softened, the friendlier star of the house style."""
    p = star_points(cx, cy, r_out, r_out * 0.5 if r_in is None else r_in, n, rot)
    m = len(p)
    d = []
    for i in range(m):
        prev, cur, nxt = p[i - 1], p[i], p[(i + 1) % m]
        a = (cur[0] + (prev[0] - cur[0]) * round_by, cur[1] + (prev[1] - cur[1]) * round_by)
        b = (cur[0] + (nxt[0] - cur[0]) * round_by, cur[1] + (nxt[1] - cur[1]) * round_by)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])},{num(a[1])} Q{num(cur[0])},{num(cur[1])} "
                 f"{num(b[0])},{num(b[1])}")
    return " ".join(d) + " Z"


def heart_d(cx, cy, size):
    """A heart of width `size` centred on (cx, cy)."""
    s = size / 2.0
    top = cy - s * 0.45
    return (f"M{num(cx)},{num(cy + s * 0.95)} "
            f"C{num(cx - s * 0.35)},{num(cy + s * 0.65)} {num(cx - s * 1.0)},{num(cy + s * 0.2)} "
            f"{num(cx - s * 1.0)},{num(top + s * 0.05)} "
            f"C{num(cx - s * 1.0)},{num(top - s * 0.5)} {num(cx - s * 0.2)},{num(top - s * 0.6)} "
            f"{num(cx)},{num(top)} "
            f"C{num(cx + s * 0.2)},{num(top - s * 0.6)} {num(cx + s * 1.0)},{num(top - s * 0.5)} "
            f"{num(cx + s * 1.0)},{num(top + s * 0.05)} "
            f"C{num(cx + s * 1.0)},{num(cy + s * 0.2)} {num(cx + s * 0.35)},{num(cy + s * 0.65)} "
            f"{num(cx)},{num(cy + s * 0.95)} Z")


def sparkle_d(cx, cy, r, thin=0.18):
    """A four-pointed twinkle with concave sides."""
    k = r * thin
    return (f"M{num(cx)},{num(cy - r)} Q{num(cx + k)},{num(cy - k)} {num(cx + r)},{num(cy)} "
            f"Q{num(cx + k)},{num(cy + k)} {num(cx)},{num(cy + r)} "
            f"Q{num(cx - k)},{num(cy + k)} {num(cx - r)},{num(cy)} "
            f"Q{num(cx - k)},{num(cy - k)} {num(cx)},{num(cy - r)} Z")


def petal_d(cx, cy, length, width, angle_deg):
    """One rounded petal from (cx, cy) outwards at the angle (0 = up)."""
    a = math.radians(angle_deg)
    ux, uy = math.sin(a), -math.cos(a)
    px, py = -uy, ux
    tip = (cx + ux * length, cy + uy * length)
    w = width / 2.0
    c1 = (cx + ux * length * 0.35 + px * w * 1.25, cy + uy * length * 0.35 + py * w * 1.25)
    c2 = (tip[0] + px * w * 0.9, tip[1] + py * w * 0.9)
    c3 = (tip[0] - px * w * 0.9, tip[1] - py * w * 0.9)
    c4 = (cx + ux * length * 0.35 - px * w * 1.25, cy + uy * length * 0.35 - py * w * 1.25)
    return (f"M{num(cx)},{num(cy)} C{num(c1[0])},{num(c1[1])} {num(c2[0])},{num(c2[1])} "
            f"{num(tip[0])},{num(tip[1])} C{num(c3[0])},{num(c3[1])} {num(c4[0])},{num(c4[1])} "
            f"{num(cx)},{num(cy)} Z")


def flower_d(cx, cy, r, petals=5, width=None, rot=0):
    width = r * 0.95 if width is None else width
    return " ".join(petal_d(cx, cy, r, width, rot + i * 360.0 / petals) for i in range(petals))


def regular_points(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def capsule_d(x1, y1, x2, y2, r):
    """A stadium from centre (x1, y1) to centre (x2, y2) with radius r."""
    ang = math.atan2(y2 - y1, x2 - x1)
    nx, ny = -math.sin(ang) * r, math.cos(ang) * r
    return (f"M{num(x1 + nx)},{num(y1 + ny)} L{num(x2 + nx)},{num(y2 + ny)} "
            f"A{num(r)},{num(r)} 0 0 0 {num(x2 - nx)},{num(y2 - ny)} "
            f"L{num(x1 - nx)},{num(y1 - ny)} A{num(r)},{num(r)} 0 0 0 {num(x1 + nx)},{num(y1 + ny)} Z")


def rounded_polygon_d(points, radius):
    """A polygon whose corners are rounded by up to `radius` (less on short edges)."""
    m = len(points)
    d = []
    for i in range(m):
        prev, cur, nxt = points[i - 1], points[i], points[(i + 1) % m]
        def toward(p, q, dist):
            dx, dy = q[0] - p[0], q[1] - p[1]
            ln = math.hypot(dx, dy) or 1.0
            t = min(dist, ln / 2.0) / ln
            return (p[0] + dx * t, p[1] + dy * t)
        a, b = toward(cur, prev, radius), toward(cur, nxt, radius)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])},{num(a[1])} Q{num(cur[0])},{num(cur[1])} "
                 f"{num(b[0])},{num(b[1])}")
    return " ".join(d) + " Z"


def wave_d(x0, x1, y, amp, period, thick):
    """A horizontal wavy band of thickness `thick` centred on y."""
    top, bottom = [], []
    steps = max(8, int((x1 - x0) / period * 12))
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        dy = amp * math.sin((x - x0) / period * 2 * math.pi)
        top.append((x, y + dy - thick / 2))
        bottom.append((x, y + dy + thick / 2))
    return polygon_d(top + bottom[::-1])
