#!/usr/bin/env python3
"""Draws the two logos of the report's page header as 8-bit bitmap files.

maker-logo.bmp: the QRN badge (white letters on blue, an orange rule below).
distributor-logo.bmp: a neutral grey placeholder (a globe and three text bars in a frame).

Shapes are stroked skeletons (line segments, arcs as fine polylines) rendered with antialiased
edges; every pixel is white mixed with one ink colour, so one palette ramp per ink suffices.

Usage: draw_logos.py [output folder]   (default: the folder of this script)
"""

import math
import os
import struct
import sys

WHITE = (255, 255, 255)


def ramp_palette(inks):
    """A 256-entry palette: for each ink a ramp of 256 // len(inks) steps from white to it."""
    steps = 256 // len(inks)
    palette = []
    for ink in inks:
        for i in range(steps):
            t = i / (steps - 1)
            palette.append(tuple(round(w + (c - w) * t) for w, c in zip(WHITE, ink)))
    while len(palette) < 256:
        palette.append(WHITE)
    return palette, steps


def write_bmp(path, width, height, indexes, palette):
    row_bytes = (width + 3) & ~3
    pixel_bytes = row_bytes * height
    offset = 14 + 40 + 256 * 4
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + pixel_bytes, 0, 0, offset))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, pixel_bytes,
                            11811, 11811, 256, 0))
        for r, g, b in palette:
            f.write(bytes((b, g, r, 0)))
        for y in range(height - 1, -1, -1):  # bottom-up
            row = bytes(indexes[y * width:(y + 1) * width])
            f.write(row + b"\0" * (row_bytes - width))


def seg_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(ex * ex + ey * ey)


def arc(cx, cy, rx, ry, start, end, pieces=64):
    """Points of an elliptic arc, angles in degrees (0 = right, 90 = down)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / pieces)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / pieces)))
            for i in range(pieces + 1)]


class Layer:
    """Coverage (0..1) of one ink over the picture."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.cover = [0.0] * (width * height)

    def stroke(self, points, thickness):
        half = thickness / 2
        segments = list(zip(points, points[1:]))
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        x0, x1 = max(0, int(min(xs) - half - 2)), min(self.width, int(max(xs) + half + 3))
        y0, y1 = max(0, int(min(ys) - half - 2)), min(self.height, int(max(ys) + half + 3))
        for y in range(y0, y1):
            for x in range(x0, x1):
                px, py = x + 0.5, y + 0.5
                d = min(seg_distance(px, py, a[0], a[1], b[0], b[1]) for a, b in segments)
                c = max(0.0, min(1.0, half - d + 0.5))
                i = y * self.width + x
                self.cover[i] = max(self.cover[i], c)

    def rounded_rect(self, left, top, right, bottom, radius):
        for y in range(self.height):
            for x in range(self.width):
                px, py = x + 0.5, y + 0.5
                qx = max(left + radius - px, 0, px - (right - radius))
                qy = max(top + radius - py, 0, py - (bottom - radius))
                d = math.sqrt(qx * qx + qy * qy) - radius
                if px < left or px > right or py < top or py > bottom:
                    d = max(d, 0.5)
                c = max(0.0, min(1.0, 0.5 - d))
                i = y * self.width + x
                self.cover[i] = max(self.cover[i], c)

    def erase(self, other):
        """Takes another layer's coverage away (letters cut out of a badge)."""
        self.cover = [max(0.0, a - b) for a, b in zip(self.cover, other.cover)]


def maker_logo(folder):
    width, height = 240, 96
    blue, orange = (0, 72, 150), (240, 120, 20)
    palette, steps = ramp_palette([blue, orange])

    badge = Layer(width, height)
    badge.rounded_rect(4, 4, 236, 76, 14)
    letters = Layer(width, height)
    t = 10.0  # stroke thickness
    top, bottom = 18.0, 62.0
    # Q: an oval and a tail.
    letters.stroke(arc(62, 40, 24, 22, 0, 360, 96), t)
    letters.stroke([(68, 48), (86, 66)], t)
    # R: stem, bowl, leg.
    letters.stroke([(108, bottom), (108, top), (126, top)], t)
    letters.stroke([(126, top)] + arc(126, 30, 12, 12, -90, 90, 32)[1:] + [(108, 42)], t)
    letters.stroke([(124, 42), (140, bottom)], t)
    # N.
    letters.stroke([(160, bottom), (160, top), (192, bottom), (192, top)], t)
    badge.erase(letters)

    rule = Layer(width, height)
    rule.rounded_rect(4, 82, 236, 90, 4)

    indexes = []
    for b, r in zip(badge.cover, rule.cover):
        if r > 0:
            indexes.append(steps + round(r * (steps - 1)))
        else:
            indexes.append(round(b * (steps - 1)))
    write_bmp(os.path.join(folder, "maker-logo.bmp"), width, height, indexes, palette)


def distributor_logo(folder):
    width, height = 240, 96
    grey = (96, 104, 112)
    palette, steps = ramp_palette([grey])

    ink = Layer(width, height)
    # The frame.
    frame = arc(18, 18, 12, 12, 180, 270, 16) + arc(222, 18, 12, 12, 270, 360, 16) + \
        arc(222, 78, 12, 12, 0, 90, 16) + arc(18, 78, 12, 12, 90, 180, 16)
    ink.stroke(frame + [frame[0]], 3)
    # The globe: outline, meridian, equator and two parallels.
    ink.stroke(arc(58, 48, 26, 26, 0, 360, 96), 4)
    ink.stroke(arc(58, 48, 11, 26, 0, 360, 64), 3)
    ink.stroke([(58, 22), (58, 74)], 3)
    ink.stroke([(32, 48), (84, 48)], 3)
    ink.stroke([(36, 35), (80, 35)], 2.5)
    ink.stroke([(36, 61), (80, 61)], 2.5)
    # Three text bars.
    ink.stroke([(104, 34), (206, 34)], 9)
    ink.stroke([(104, 52), (186, 52)], 6)
    ink.stroke([(104, 66), (166, 66)], 6)

    indexes = [round(c * (steps - 1)) for c in ink.cover]
    write_bmp(os.path.join(folder, "distributor-logo.bmp"), width, height, indexes, palette)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    maker_logo(folder)
    distributor_logo(folder)


if __name__ == "__main__":
    main()
