"""Small helpers for writing SVG text: numbers, elements, documents and their <defs>.

Everything here is deterministic: numbers are printed with a fixed precision and ids are numbered
per document, so the same inputs always give byte-identical SVG.
"""


def num(v):
    """Formats a number with at most two decimals and no trailing zeros."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attr_name(key):
    # Python keywords and hyphens: class_ -> class, stroke_width -> stroke-width.
    key = key.rstrip("_")
    if key in ("viewBox", "patternUnits", "gradientUnits", "patternTransform", "gradientTransform",
               "stdDeviation", "clipPathUnits", "maskUnits", "maskContentUnits", "preserveAspectRatio",
               "fx", "fy", "in2", "dx", "dy"):
        return key
    return key.replace("_", "-")


def attrs(kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = num(value)
        out.append(f'{_attr_name(key)}="{value}"')
    return " ".join(out)


def el(tag, *children, **kw):
    """Returns one element as text; children are strings (already SVG) joined in order."""
    a = attrs(kw)
    head = f"<{tag} {a}" if a else f"<{tag}"
    body = "".join(c for c in children if c)
    return f"{head}>{body}</{tag}>" if body else f"{head}/>"


def g(*children, **kw):
    return el("g", *children, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)


def rect(x, y, w, h, rx=0, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
              rx=float(rx) if rx else None, **kw)


def line(x1, y1, x2, y2, **kw):
    return el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw)


def text(x, y, s, size, **kw):
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    kw.setdefault("font_family", "Comfortaa")
    kw.setdefault("text_anchor", "middle")
    return el("text", s, x=float(x), y=float(y), font_size=float(size), **kw)


def rotate(deg, cx=0, cy=0):
    return f"rotate({num(float(deg))} {num(float(cx))} {num(float(cy))})"


def translate(x, y):
    return f"translate({num(float(x))} {num(float(y))})"


def scale_about(s, cx, cy):
    """Transform text that scales by s around (cx, cy)."""
    return f"translate({num(float(cx))} {num(float(cy))}) scale({num(float(s))}) " \
           f"translate({num(float(-cx))} {num(float(-cy))})"


class Doc:
    """One SVG document: collects <defs> with per-document ids and renders the final text."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._next = 0
        self.body = []

    def _id(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    def add(self, *items):
        self.body.extend(i for i in items if i)
        return self

    def define(self, prefix, make):
        """Adds a definition; make(id) returns its text. Returns the id."""
        ident = self._id(prefix)
        self._defs.append(make(ident))
        return ident

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None, **kw):
        """Linear gradient; stops are (offset, colour) or (offset, colour, opacity). Returns url()."""
        def make(i):
            return el("linearGradient", *_stops(stops), id=i, x1=float(x1), y1=float(y1),
                      x2=float(x2), y2=float(y2), gradientUnits=units, **kw)
        return f"url(#{self.define('lg', make)})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None, **kw):
        def make(i):
            return el("radialGradient", *_stops(stops), id=i, cx=float(cx), cy=float(cy), r=float(r),
                      fx=None if fx is None else float(fx), fy=None if fy is None else float(fy),
                      gradientUnits=units, **kw)
        return f"url(#{self.define('rg', make)})"

    def clip(self, *shapes):
        """Clip path from shapes; returns url()."""
        return f"url(#{self.define('cp', lambda i: el('clipPath', *shapes, id=i))})"

    def blur(self, sd, margin=0.5):
        """Gaussian blur filter; returns url()."""
        m = f"{int(margin * 100)}%"
        size = f"{int(100 + 200 * margin)}%"

        def make(i):
            return el("filter", el("feGaussianBlur", stdDeviation=float(sd)), id=i, x=f"-{m}",
                      y=f"-{m}", width=size, height=size)
        return f"url(#{self.define('fb', make)})"

    def pattern(self, w, h, *content, transform=None):
        """A user-space tiling pattern; returns url()."""
        def make(i):
            return el("pattern", *content, id=i, width=float(w), height=float(h),
                      patternUnits="userSpaceOnUse", patternTransform=transform)
        return f"url(#{self.define('pt', make)})"

    def raw(self, prefix, make):
        """Any other definition; make(id) -> text. Returns the bare id."""
        return self.define(prefix, make)

    def text(self):
        defs = el("defs", *self._defs) if self._defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">{defs}{"".join(self.body)}</svg>\n')


def _stops(stops):
    out = []
    for s in stops:
        off, colour = s[0], s[1]
        op = s[2] if len(s) > 2 else None
        out.append(el("stop", offset=float(off), stop_color=colour,
                      stop_opacity=None if op is None else float(op)))
    return out
