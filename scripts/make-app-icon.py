#!/usr/bin/env python3
"""Draws the program icon (a waveform trace on a screen) as PNG files in
resources/icons/. Standard library only; run again after changing the look."""
import math
import os
import struct
import zlib

SIZES = [16, 32, 48, 64, 128, 256]
SUPER = 4  # supersampling per axis for smooth edges

BACK = (28, 43, 74)
FRAME = (120, 140, 170)
GRID = (52, 72, 108)
TRACE = (255, 214, 64)
PULSE = (96, 220, 140)


def inside_rounded(x, y, r):
    # Unit square [0,1]^2 with corner radius r.
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def dist_to_curve(x, y, f, x0, x1, steps=200):
    best = 1e9
    prev = None
    for i in range(steps + 1):
        t = x0 + (x1 - x0) * i / steps
        p = (t, f(t))
        if prev is not None:
            best = min(best, seg_dist(x, y, prev, p))
        prev = p
    return best


def seg_dist(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / length2))
    px, py = ax + t * dx, ay + t * dy
    return math.hypot(x - px, y - py)


def sine(t):
    return 0.5 - 0.26 * math.sin((t - 0.12) / 0.76 * 2 * math.pi)


PULSE_POINTS = [(0.12, 0.86), (0.30, 0.86), (0.30, 0.74), (0.55, 0.74), (0.55, 0.86), (0.88, 0.86)]


def shade(x, y, size):
    if not inside_rounded(x, y, 0.16):
        return None
    border = 0.035
    if not inside_rounded((x - border) / (1 - 2 * border), (y - border) / (1 - 2 * border), 0.14):
        return FRAME
    width = max(0.045, 1.6 / size)
    if dist_to_curve(x, y, sine, 0.12, 0.88, 60) <= width / 2:
        return TRACE
    if size >= 32:
        for a, b in zip(PULSE_POINTS, PULSE_POINTS[1:]):
            if seg_dist(x, y, a, b) <= width / 2.6:
                return PULSE
        for g in (0.25, 0.5, 0.75):
            if abs(x - g) < 0.5 / size or abs(y - g) < 0.5 / size:
                return GRID
    return BACK


def render(size):
    rows = []
    n = SUPER * SUPER
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = (px + (sx + 0.5) / SUPER) / size
                    y = (py + (sy + 0.5) / SUPER) / size
                    c = shade(x, y, size)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            alpha = acc[3] // n
            if alpha:
                covered = acc[3] // 255
                row += bytes([acc[0] // covered, acc[1] // covered, acc[2] // covered, alpha])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, "mrv-%d.png" % size), "wb") as f:
            f.write(render(size))


if __name__ == "__main__":
    main()
