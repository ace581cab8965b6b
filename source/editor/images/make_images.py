#!/usr/bin/env python3
"""Draws Shardvale's two embedded pictures and writes them as base64 text into EmbeddedImages.cpp.

    python3 source/editor/images/make_images.py [--png-dir DIR]

Standard library only (zlib + struct write the PNG files), so the pictures can be remade anywhere.
The output is deterministic for a given zlib; re-running it rewrites ../EmbeddedImages.cpp.

The pictures:
  logo      129 x 96   a cracked crystal shard in the palette's accent, teal and text colours, with
                       two fragments breaking off and two horizontal "stutter" slices displaced.
  wordmark  655 x 166  the maker's name KORVANE in heavy geometric capitals, with accent and teal
                       ghost copies offset sideways and displaced slices, like a glitched frame.

The editor brightens the logo by 1.9 and the wordmark by 2.0 (HSB brightness, clipped at 1) when it
loads them, so every colour here is stored pre-darkened by that factor: after the
editor's brightening the pictures come out in the palette's own colours.
"""

import argparse
import base64
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CPP_PATH = os.path.join(HERE, "..", "EmbeddedImages.cpp")

# Palette, as 8-bit RGB.
ACCENT = (0x3d, 0x9b, 0xff)
TEAL = (0x3e, 0xec, 0xd5)
TEXT = (0xf2, 0xf6, 0xfb)
TEXT_DIM = (0x94, 0xa1, 0xb3)


def scaled(rgb, k):
    """The colour with its RGB (hence its HSB brightness) multiplied by k; hue and saturation kept."""
    return tuple(max(0.0, min(255.0, c * k)) for c in rgb)


# ------------------------------------------------------------------------------------------------
# A tiny anti-aliased polygon rasteriser: non-zero winding, 4 sub-rows per pixel, exact horizontal
# coverage within each sub-row. Colours are composited "over" in premultiplied floats.

SUBROWS = 4


def signed_area(points):
    return 0.5 * sum(points[i][0] * points[(i + 1) % len(points)][1]
                     - points[(i + 1) % len(points)][0] * points[i][1] for i in range(len(points)))


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # premultiplied r, g, b, a

    def fill(self, contours, colour, alpha=1.0, offset=(0.0, 0.0)):
        """Fills a shape given as (points, is_hole) contours with colour (r, g, b) at alpha."""
        dx, dy = offset
        edges = []
        for points, is_hole in contours:
            pts = [(x + dx, y + dy) for x, y in points]
            if (signed_area(pts) < 0) != is_hole:
                pts.reverse()  # outer contours one way round, holes the other
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1, 1 if y1 > y0 else -1))

        if not edges:
            return

        top = max(0, int(math.floor(min(min(e[1], e[3]) for e in edges))))
        bottom = min(self.height, int(math.ceil(max(max(e[1], e[3]) for e in edges))))

        for py in range(top, bottom):
            coverage = [0.0] * self.width
            for k in range(SUBROWS):
                sy = py + (k + 0.5) / SUBROWS
                crossings = []
                for x0, y0, x1, y1, wind in edges:
                    if min(y0, y1) <= sy < max(y0, y1):
                        crossings.append((x0 + (sy - y0) * (x1 - x0) / (y1 - y0), wind))
                crossings.sort()
                winding = 0
                for i, (x, wind) in enumerate(crossings):
                    was_inside = winding != 0
                    winding += wind
                    if not was_inside and winding != 0:
                        start = x
                    elif was_inside and winding == 0:
                        self._span(coverage, start, x)
            row = py * self.width
            for px, cov in enumerate(coverage):
                if cov > 0.0:
                    a = min(1.0, cov) * alpha
                    p = self.px[row + px]
                    for c in range(3):
                        p[c] = colour[c] / 255.0 * a + p[c] * (1.0 - a)
                    p[3] = a + p[3] * (1.0 - a)

    def _span(self, coverage, xa, xb):
        xa = max(0.0, xa)
        xb = min(float(self.width), xb)
        if xb <= xa:
            return
        for px in range(int(math.floor(xa)), int(math.ceil(xb))):
            overlap = min(xb, px + 1.0) - max(xa, px)
            if overlap > 0.0:
                coverage[px] += overlap / SUBROWS

    def shift_rows(self, y0, y1, dx):
        """Displaces whole pixel rows y0..y1-1 sideways by dx pixels (a glitch slice)."""
        for y in range(y0, y1):
            row = self.px[y * self.width:(y + 1) * self.width]
            empty = [[0.0, 0.0, 0.0, 0.0] for _ in range(abs(dx))]
            row = (empty + row[:self.width - dx]) if dx >= 0 else (row[-dx:] + empty)
            self.px[y * self.width:(y + 1) * self.width] = row

    def rgba_rows(self):
        rows = []
        for y in range(self.height):
            out = bytearray()
            for p in self.px[y * self.width:(y + 1) * self.width]:
                a = p[3]
                a8 = int(round(a * 255.0))
                if a8 == 0:
                    out += b"\0\0\0\0"
                else:
                    out += bytes(int(round(min(1.0, p[c] / a) * 255.0)) for c in range(3)) + bytes([a8])
            rows.append(bytes(out))
        return rows


def png_bytes(canvas):
    """An 8-bit RGBA PNG, each row filtered with whichever of None, Sub or Up gives the smaller sum."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    rows = canvas.rgba_rows()
    raw = bytearray()
    previous = bytes(len(rows[0]))
    for row in rows:
        sub = bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 0xff for i in range(len(row)))
        up = bytes((row[i] - previous[i]) & 0xff for i in range(len(row)))
        cost = lambda data: sum(b if b < 128 else 256 - b for b in data)
        best = min(((0, row), (1, sub), (2, up)), key=lambda f: cost(f[1]))
        raw.append(best[0])
        raw += best[1]
        previous = row

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ------------------------------------------------------------------------------------------------
# Shapes

def polygon(*points):
    return [(list(points), False)]


def band(top, bottom, left_at_top, left_at_bottom, thickness):
    """A slanted stroke with horizontal ends: between x = left(y) and left(y) + thickness."""
    return polygon((left_at_top, top), (left_at_top + thickness, top),
                   (left_at_bottom + thickness, bottom), (left_at_bottom, bottom))


def rect(x, y, w, h):
    return polygon((x, y), (x + w, y), (x + w, y + h), (x, y + h))


def octagon(x, y, w, h, c):
    return [(x + c, y), (x + w - c, y), (x + w, y + c), (x + w, y + h - c),
            (x + w - c, y + h), (x + c, y + h), (x, y + h - c), (x, y + c)]


def inset_convex(points, gap):
    """A convex polygon with every edge moved inward by gap (the crack between two shards)."""
    if signed_area(points) < 0:
        points = list(reversed(points))
    lines = []
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length, (x1 - x0) / length  # inward normal for this orientation
        lines.append(((x0 + nx * gap, y0 + ny * gap), (x1 - x0, y1 - y0)))
    result = []
    for i in range(len(lines)):
        (p, d), (q, e) = lines[i - 1], lines[i]
        det = d[0] * e[1] - d[1] * e[0]
        t = ((q[0] - p[0]) * e[1] - (q[1] - p[1]) * e[0]) / det
        result.append((p[0] + t * d[0], p[1] + t * d[1]))
    return result


# ------------------------------------------------------------------------------------------------
# Logo, 129 x 96: a crystal shard cracked into six facets lit from the top left.

def draw_logo():
    k = 1.0 / 1.9  # the editor brightens the logo by 1.9
    canvas = Canvas(129, 96)

    centre = (63.0, 49.0)
    rim = [(70.0, 3.0), (111.0, 29.0), (103.0, 71.0), (59.0, 93.0), (17.0, 67.0), (23.0, 25.0)]
    facet_colours = [
        scaled(ACCENT, 1.0),                     # upper right
        scaled(ACCENT, 0.72),                    # right
        scaled(ACCENT, 0.46),                    # lower right, in shade
        scaled(TEAL, 0.58),                      # lower left
        scaled(TEAL, 0.92),                      # left
        scaled(TEXT, 1.0),                       # upper left, catching the light
    ]
    for i, colour in enumerate(facet_colours):
        facet = [centre, rim[i], rim[(i + 1) % len(rim)]]
        canvas.fill([(inset_convex(facet, 1.6), False)], scaled(colour, k))

    # Two fragments breaking away.
    canvas.fill(polygon((114.0, 8.0), (126.0, 4.0), (121.0, 17.0)), scaled(ACCENT, k * 0.9))
    canvas.fill(polygon((3.0, 80.0), (13.0, 76.0), (10.0, 90.0)), scaled(TEAL, k * 0.8))

    # Stutter slices: two bands of rows pushed sideways.
    canvas.shift_rows(40, 47, 7)
    canvas.shift_rows(71, 75, -5)
    return canvas


# ------------------------------------------------------------------------------------------------
# Wordmark, 655 x 166: KORVANE in heavy geometric capitals.

H = 112.0   # cap height
S = 22.0    # stroke
T = 28.0    # horizontal thickness of a slanted stroke


def glyph_k(w):
    return (rect(0, 0, S, H) + band(0, 66, w - T, 12, T) + band(48, H, 10, w - T, T))


def glyph_o(w):
    c, ci = 24.0, 12.0
    return [(octagon(0, 0, w, H, c), False), (octagon(S, S, w - 2 * S, H - 2 * S, ci), True)]


def glyph_r(w):
    bowl_h = 62.0
    bowl = [(octagon(0, 0, w, bowl_h, 18.0), False),
            (octagon(S, S, w - 2 * S, bowl_h - 2 * S, 7.0), True)]
    # square the bowl's left corners where it meets the stem
    return bowl + rect(0, 0, S, H) + rect(0, 0, S, S) + rect(0, bowl_h - S, S, S) \
        + band(bowl_h - 8, H, w - T - 24, w - T, T)


def glyph_v(w):
    return band(0, H, 0, (w - T) / 2, T) + band(0, H, w - T, (w - T) / 2, T)


def glyph_a(w):
    return band(0, H, (w - T) / 2, 0, T) + band(0, H, (w - T) / 2, w - T, T) + rect(w * 0.22, 70, w * 0.56, 20)


def glyph_n(w):
    return rect(0, 0, S, H) + rect(w - S, 0, S, H) + band(0, H, 0, w - T, T)


def glyph_e(w):
    return rect(0, 0, S, H) + rect(0, 0, w, S) + rect(0, (H - S) / 2, w * 0.82, S) + rect(0, H - S, w, S)


def translate(contours, dx, dy):
    return [([(x + dx, y + dy) for x, y in points], hole) for points, hole in contours]


def draw_wordmark():
    k = 1.0 / 2.0  # the editor brightens the wordmark by 2.0
    canvas = Canvas(655, 166)

    letters = [(glyph_k, 74), (glyph_o, 80), (glyph_r, 72), (glyph_v, 84), (glyph_a, 84), (glyph_n, 76), (glyph_e, 62)]
    gap = 14.0
    total = sum(w for _, w in letters) + gap * (len(letters) - 1)
    x = (655 - total) / 2
    top = (166 - H) / 2
    shapes = []
    for make, w in letters:
        shapes.append(translate(make(float(w)), x, top))
        x += w + gap

    word = [contour for shape in shapes for contour in shape]
    canvas.fill(word, scaled(TEAL, k), 0.85, offset=(6.0, 0.0))
    canvas.fill(word, scaled(ACCENT, k), 0.85, offset=(-6.0, 0.0))
    canvas.fill(word, scaled(TEXT, k))

    canvas.shift_rows(62, 74, 12)
    canvas.shift_rows(104, 110, -8)
    return canvas


# ------------------------------------------------------------------------------------------------

def cpp_literal(name, text, width=96):
    lines = [text[i:i + width] for i in range(0, len(text), width)]
    body = "\n".join('    "%s"' % line for line in lines)
    return "const char %s[] =\n%s;\n" % (name, body)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--png-dir", help="also write logo.png and wordmark.png here")
    args = parser.parse_args()

    pictures = [("logo", "logoPngBase64", draw_logo()), ("wordmark", "wordmarkPngBase64", draw_wordmark())]

    parts = []
    for stem, symbol, canvas in pictures:
        data = png_bytes(canvas)
        if args.png_dir:
            os.makedirs(args.png_dir, exist_ok=True)
            with open(os.path.join(args.png_dir, stem + ".png"), "wb") as f:
                f.write(data)
        text = base64.b64encode(data).decode("ascii")
        parts.append("// %s: %d x %d PNG, %d bytes.\n%s" % (stem, canvas.width, canvas.height, len(data),
                                                             cpp_literal(symbol, text)))
        print("%s: %d x %d, %d PNG bytes, %d base64 characters" % (stem, canvas.width, canvas.height,
                                                                  len(data), len(text)))

    with open(CPP_PATH, "w", newline="\n") as f:
        f.write("// Generated by source/editor/images/make_images.py; edit the script, not this file.\n"
                "// Standard base64 of two PNG pictures, split into adjacent literals only to\n"
                "// keep source lines short: the texts themselves hold no line breaks.\n\n"
                "#include \"EmbeddedImages.h\"\n\n" + "\n".join(parts))


if __name__ == "__main__":
    main()
