#!/usr/bin/python3
"""Writes a TrueType font of one glyph, an arrow, for the characters given.

The depth chart's buttons to the other tree print "D" and "0" as they stand;
their fields use these fonts, so that what they print is an arrow pointing
the way the button goes.

usage: arrow_font.py left|right FAMILY CHARS OUT.ttf
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1024
ASCENT = 928
DESCENT = -236
ADVANCE = 1000
# A left-pointing arrow in font units, y up, clockwise: the point, the upper
# barb, the shaft, the lower barb. It stands on the baseline and reaches
# the height of a capital.
LEFT_ARROW = [(80, 365), (470, 730), (470, 490), (920, 490), (920, 240), (470, 240), (470, 0)]
# The missing-glyph box: an outline with a hole.
BOX = ([(100, 0), (100, 730), (600, 730), (600, 0)], [(180, 80), (520, 80), (520, 650), (180, 650)])
# Fixed timestamps, so that the same description gives the same file.
TIMESTAMP = 0


def outline(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        pen.moveTo(contour[0])
        for p in contour[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def main(argv):
    if len(argv) != 5 or argv[1] not in ("left", "right") or not argv[3]:
        sys.stderr.write(__doc__.split("\n\n")[-1].strip() + "\n")
        return 2
    way, family, chars, out = argv[1:]
    arrow = LEFT_ARROW
    if way == "right":
        # Mirrored, and reversed so that it stays clockwise.
        arrow = [(ADVANCE - x, y) for x, y in reversed(LEFT_ARROW)]
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder([".notdef", "space", "arrow"])
    cmap = {ord(" "): "space"}
    for c in chars:
        cmap[ord(c)] = "arrow"
    fb.setupCharacterMap(cmap)
    glyphs = {".notdef": outline(BOX), "space": outline([]), "arrow": outline([arrow])}
    fb.setupGlyf(glyphs)
    metrics = {}
    for name, glyph in glyphs.items():
        glyph.recalcBounds(fb.font["glyf"])
        metrics[name] = (ADVANCE if name != "space" else EM // 3, getattr(glyph, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, usWinAscent=ASCENT, usWinDescent=-DESCENT)
    fb.setupPost()
    fb.updateHead(created=TIMESTAMP, modified=TIMESTAMP)
    fb.font.recalcTimestamp = False
    fb.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
