#!/usr/bin/python3
"""Writes a DefineFont2 (48) or DefineFont3 (75) tag body from a TrueType
face with fontTools: outlines, wide codes, layout, kerning from the face's
'kern' table, and for DefineFont3 a DefineFontAlignZones body. Beside them a
text file lists what fontTools read, for the tests to compare with.

usage: make_font_fixture.py FACE.ttf 48|75 CHARS OUT_PREFIX
writes OUT_PREFIX.tag, OUT_PREFIX.zones (75 only) and OUT_PREFIX.txt.
"""
import struct
import sys

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def u(self, v, bits):
        for i in range(bits - 1, -1, -1):
            self.acc = (self.acc << 1) | ((v >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                self.acc = 0
                self.n = 0

    def s(self, v, bits):
        self.u(v & ((1 << bits) - 1), bits)

    def flush(self):
        if self.n:
            self.out.append(self.acc << (8 - self.n))
            self.acc = 0
            self.n = 0
        return bytes(self.out)


def sbits(*values):
    n = 1
    for v in values:
        while not (-(1 << (n - 1)) <= v < (1 << (n - 1))):
            n += 1
    return n


class ShapePen(BasePen):
    """SWF shape records of one glyph in em units scaled to the target em,
    y pointing down; rounded absolute points, so edges add up exactly."""

    def __init__(self, glyphset, scale):
        super().__init__(glyphset)
        self.scale = scale
        self.b = Bits()
        self.b.u(1, 4)  # fill bits
        self.b.u(0, 4)  # line bits
        self.pos = (0, 0)
        self.first = True

    def pt(self, p):
        return (round(p[0] * self.scale), -round(p[1] * self.scale))

    def _moveTo(self, p):
        x, y = self.pt(p)
        self.b.u(0, 1)
        self.b.u(0b00011 if self.first else 0b00001, 5)  # fill style 1 (first), move
        n = sbits(x, y)
        self.b.u(n, 5)
        self.b.s(x, n)
        self.b.s(y, n)
        if self.first:
            self.b.u(1, 1)
        self.first = False
        self.pos = (x, y)
        self.start = p

    def _lineTo(self, p):
        x, y = self.pt(p)
        dx, dy = x - self.pos[0], y - self.pos[1]
        if dx == 0 and dy == 0:
            return
        n = max(sbits(dx, dy), 2)
        self.b.u(1, 1)
        self.b.u(1, 1)
        self.b.u(n - 2, 4)
        self.b.u(1, 1)
        self.b.s(dx, n)
        self.b.s(dy, n)
        self.pos = (x, y)

    def _qCurveToOne(self, p1, p2):
        cx, cy = self.pt(p1)
        ax, ay = self.pt(p2)
        d = (cx - self.pos[0], cy - self.pos[1], ax - cx, ay - cy)
        n = max(sbits(*d), 2)
        self.b.u(1, 1)
        self.b.u(0, 1)
        self.b.u(n - 2, 4)
        for v in d:
            self.b.s(v, n)
        self.pos = (ax, ay)

    def _curveToOne(self, p1, p2, p3):
        raise ValueError("cubic outline")

    def _closePath(self):
        self._lineTo(self.start)

    def records(self):
        self.b.u(0, 1)
        self.b.u(0, 5)
        return self.b.flush()


def main():
    face_path, code, chars, prefix = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    font = TTFont(face_path)
    upem = font["head"].unitsPerEm
    em = 20480 if code == 75 else 1024
    scale = em / upem
    cmap = font.getBestCmap()
    glyphset = font.getGlyphSet()
    names = [cmap[ord(c)] for c in chars]
    shapes = []
    for name in names:
        pen = ShapePen(glyphset, scale)
        glyphset[name].draw(pen)
        shapes.append(pen.records())

    n = len(chars)
    offsets = []
    at = 4 * (n + 1)  # wide offsets
    for s in shapes:
        offsets.append(at)
        at += len(s)
    code_table_offset = at

    hhea = font["hhea"]
    ascent = round(hhea.ascent * scale)
    descent = round(-hhea.descent * scale)
    leading = round(hhea.lineGap * scale)
    advances = [round(font["hmtx"][name][0] * scale) for name in names]
    kern = {}
    if "kern" in font:
        table = font["kern"].kernTables[0].kernTable
        for a_i, a in enumerate(chars):
            for b in chars:
                v = table.get((names[a_i], cmap[ord(b)]))
                if v:
                    kern[(ord(a), ord(b))] = round(v * scale)

    body = bytearray()
    body += struct.pack("<H", 1)
    name = b"DejaVu Sans"
    body.append(0x80 | 0x08 | 0x04)  # layout, ANSI, wide offsets, wide codes
    body.append(1)                    # language
    body.append(len(name))
    body += name
    body += struct.pack("<H", n)
    for o in offsets:
        body += struct.pack("<I", o)
    body += struct.pack("<I", code_table_offset)
    for s in shapes:
        body += s
    for c in chars:
        body += struct.pack("<H", ord(c))
    body += struct.pack("<hhh", ascent, descent, leading)
    for a in advances:
        body += struct.pack("<h", a)
    for _ in chars:
        body.append(0)  # an empty RECT: 5 bits of width 0
    body += struct.pack("<H", len(kern))
    for (a, b), v in sorted(kern.items()):
        body += struct.pack("<HHh", a, b, v)
    with open(prefix + ".tag", "wb") as f:
        f.write(body)

    if code == 75:
        zones = bytearray(struct.pack("<H", 1))
        zones.append(0x40)  # table hint 1
        for _ in chars:
            zones.append(2)
            zones += struct.pack("<HHHH", 0, 0x3C00, 0, 0x3C00)
            zones.append(0x03)
        with open(prefix + ".zones", "wb") as f:
            f.write(zones)

    with open(prefix + ".txt", "w") as f:
        f.write("ascent %d descent %d leading %d\n" % (ascent, descent, leading))
        for i, c in enumerate(chars):
            f.write("glyph %d %d %d\n" % (i, ord(c), advances[i]))
        for (a, b), v in sorted(kern.items()):
            f.write("kern %d %d %d\n" % (a, b, v))


if __name__ == "__main__":
    main()
