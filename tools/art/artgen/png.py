"""Minimal PNG reading and writing with the standard library.

Used where a picture must hold exact pixel values that a vector renderer cannot give (the blank
canvas keeps white in its fully transparent pixels), and by the checks that read the built pictures.
"""

import struct
import zlib


def size(path):
    """(width, height) from the IHDR chunk; raises ValueError for a file that is not a PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"not a PNG file: {path}")
    return struct.unpack(">II", head[16:24])


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def encode_rgba(width, height, rows):
    """PNG bytes of an 8-bit RGBA picture; rows are `bytes` of width * 4, top row first."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(raw, 9)) +
            _chunk(b"IEND", b""))


def solid_rgba(width, height, colour):
    row = bytes(colour) * width
    return encode_rgba(width, height, [row] * height)


class Image:
    """Decoded 8-bit picture as RGBA rows (top row first)."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        r = self.rows[y]
        return tuple(r[x * 4:x * 4 + 4])

    def alpha(self, x, y):
        return self.rows[y][x * 4 + 3]


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    """Decodes a non-interlaced 8-bit PNG (grey, grey+alpha, RGB, RGBA or palette) to RGBA."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"not a PNG file: {path}")
    pos, idat, palette, trns = 8, [], None, None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
    if depth != 8 or interlace:
        raise ValueError(f"unsupported PNG layout in {path}")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    stride = width * channels
    raw = zlib.decompress(b"".join(idat))
    rows, prev = [], bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        bpp = channels
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif ftype == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up_left = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], up_left)) & 0xFF
        rows.append(_to_rgba(line, ctype, palette, trns, width))
        prev = line
    return Image(width, height, rows)


def _to_rgba(line, ctype, palette, trns, width):
    if ctype == 6:
        return bytes(line)
    out = bytearray(width * 4)
    for x in range(width):
        if ctype == 2:
            r, g, b = line[x * 3:x * 3 + 3]
            a = 255
        elif ctype == 0:
            r = g = b = line[x]
            a = 255
        elif ctype == 4:
            r = g = b = line[x * 2]
            a = line[x * 2 + 1]
        else:
            i = line[x]
            r, g, b = palette[i * 3:i * 3 + 3]
            a = trns[i] if trns is not None and i < len(trns) else 255
        out[x * 4:x * 4 + 4] = bytes((r, g, b, a))
    return bytes(out)
