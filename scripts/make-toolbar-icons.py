#!/usr/bin/env python3
"""Draws the toolbar pictures (16 x 15 pixels) as XPM files in
resources/toolbar/. The pictures are committed; run this after changing one."""

import math
import os

W, H = 16, 15

PALETTE = {
    ".": "None",
    "k": "#000000",
    "w": "#FFFFFF",
    "b": "#0000FF",
    "d": "#000080",
    "r": "#FF0000",
    "g": "#008000",
    "y": "#FFFF80",
    "o": "#C08000",
    "l": "#C0C0C0",
    "G": "#808080",
    "c": "#A0C8FF",
}


def blank():
    return [["."] * W for _ in range(H)]


def from_rows(rows):
    assert len(rows) == H, len(rows)
    for row in rows:
        assert len(row) == W, row
    return [list(row) for row in rows]


def put(img, x, y, c):
    if 0 <= x < W and 0 <= y < H:
        img[y][x] = c


def line(img, x0, y0, x1, y1, c):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        put(img, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)


def rect(img, x0, y0, x1, y1, border, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                put(img, x, y, border)
            elif fill is not None:
                put(img, x, y, fill)


def plot_panel():
    """A small white plot with a grey frame and a light zero line."""
    img = blank()
    rect(img, 0, 0, 15, 14, "G", "w")
    for x in range(1, 15):
        put(img, x, 7, "l")
    return img


def trace(img, ys, c="b"):
    """Joins one row per column (columns 1..14) into a continuous trace."""
    prev = None
    for i, y in enumerate(ys):
        x = i + 1
        y = max(1, min(13, y))
        if prev is not None:
            lo, hi = sorted((prev, y))
            for yy in range(lo, hi + 1):
                put(img, x if yy != prev else x - 1, yy, c)
        put(img, x, y, c)
        prev = y
    return img


def shape(fn):
    img = plot_panel()
    return trace(img, [round(fn(i / 13.0)) for i in range(14)])


def magnifier(inner):
    img = blank()
    cx, cy, r = 6, 6, 5
    for y in range(H):
        for x in range(W):
            d = math.hypot(x - cx, y - cy)
            if d <= r - 0.6:
                put(img, x, y, "c")
            elif d <= r + 0.5:
                put(img, x, y, "k")
    for i in range(4):
        put(img, 10 + i, 10 + i, "k")
        put(img, 11 + i, 10 + i, "k")
        put(img, 10 + i, 11 + i, "k")
    for x, y in inner:
        put(img, x, y, "k")
    return img


PLUS = [(4, 6), (5, 6), (6, 6), (7, 6), (8, 6), (6, 4), (6, 5), (6, 7), (6, 8)]
MINUS = [(4, 6), (5, 6), (6, 6), (7, 6), (8, 6)]
EQUAL = [(4, 5), (5, 5), (6, 5), (7, 5), (8, 5), (4, 7), (5, 7), (6, 7), (7, 7), (8, 7)]


def zoom_all():
    img = plot_panel()
    trace(img, [round(7 - 4 * math.sin(2 * math.pi * i / 13.0)) for i in range(14)])
    # Arrows out to the four corners: the whole waveform in view.
    for x, y, dx, dy in ((1, 1, 1, 1), (14, 1, -1, 1), (1, 13, 1, -1), (14, 13, -1, -1)):
        put(img, x, y, "r")
        put(img, x + dx, y, "r")
        put(img, x, y + dy, "r")
        put(img, x + dx, y + dy, "r")
    return img


def zoom_max():
    img = magnifier(PLUS)
    for x, y in ((13, 1), (14, 1), (15, 1), (14, 0), (14, 2)):
        put(img, x, y, "r")
    return img


ICONS = {}

ICONS["new"] = from_rows([
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwwwwwwwkwk...",
    "..kwwwwwwwkwwk..",
    "..kwwwwwwwkkkkk.",
    "..kwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwk.",
    "..kkkkkkkkkkkkk.",
    "................",
])

ICONS["open"] = from_rows([
    "................",
    "................",
    ".kkkk...........",
    "kooook..........",
    "kooooookkkkkk...",
    "kooooooooooook..",
    "kooookkkkkkkkkkk",
    "koookyyyyyyyyyk.",
    "kookyyyyyyyyyk..",
    "kookyyyyyyyyyk..",
    "kokyyyyyyyyyk...",
    "kokyyyyyyyyyk...",
    "kkyyyyyyyyyk....",
    "kkkkkkkkkkkk....",
    "................",
])

ICONS["save"] = from_rows([
    "kkkkkkkkkkkkkkk.",
    "kdkwwwwwwwwwkdk.",
    "kdkwwwwwwwwwkdk.",
    "kdkwwwwwwwwwkdk.",
    "kdkwwwwwwwwwkdk.",
    "kdkwwwwwwwwwkdk.",
    "kddkkkkkkkkkddk.",
    "kdddddddddddddk.",
    "kdddkkkkkkkkddk.",
    "kdddkllllGGkddk.",
    "kdddkllllGGkddk.",
    "kdddkllllGGkddk.",
    "kdddkllllllkddk.",
    ".kkkkkkkkkkkkkk.",
    "................",
])

ICONS["undo"] = from_rows([
    "................",
    "................",
    "....k...........",
    "...kk...........",
    "..kbkkkkkkk.....",
    ".kbbbbbbbbbk....",
    "kbbbbbbbbbbbk...",
    ".kbbbbbbbbbbbk..",
    "..kbkkkkkkkbbk..",
    "...kk......kbbk.",
    "....k.......kbk.",
    "............kbk.",
    "...........kbk..",
    "..........kk....",
    "................",
])

ICONS["sine"] = shape(lambda t: 7 - 5.5 * math.sin(2 * math.pi * t))
ICONS["pulse"] = shape(lambda t: 3 if (t * 2) % 1.0 < 0.5 else 11)
ICONS["dc"] = shape(lambda t: 4)
ICONS["ramp"] = shape(lambda t: 12 - 10 * ((t * 2) % 1.0))
ICONS["exp"] = shape(lambda t: 12 - 10 * (1 - math.exp(-4 * t)))

_NOISE = [7, 4, 9, 6, 11, 3, 8, 5, 10, 6, 2, 9, 7, 12]
ICONS["noise"] = trace(plot_panel(), _NOISE)


def modify():
    img = shape(lambda t: 7 - 4 * math.sin(2 * math.pi * t))
    # A pencil redrawing the trace.
    for i in range(6):
        put(img, 8 + i, 8 - i, "o")
        put(img, 9 + i, 8 - i, "o")
        put(img, 8 + i, 9 - i, "k")
    put(img, 7, 10, "k")
    put(img, 8, 9, "k")
    put(img, 14, 1, "r")
    put(img, 15, 1, "r")
    return img


ICONS["modify"] = modify()

ICONS["external"] = from_rows([
    "kkkkkkkkk.......",
    "kwwwwwwwkk......",
    "kwkkwkkwkwk.....",
    "kwwwwwwwkkkk....",
    "kwkkkwkkwwwk....",
    "kwwwwwwwwwwk....",
    "kwkkwkkkwwwk.r..",
    "kwwwwwwwwwwk.rr.",
    "kkkkkkkkkkkkrrrr",
    ".............rr.",
    "......bb.....r..",
    ".....b..b.......",
    "bb..b....b...bb.",
    "..bb......bbb...",
    "................",
])

# "f(x)" over a small damped wave: a span typed as a formula.
ICONS["formula"] = from_rows([
    "...kk...........",
    "..k.............",
    "..k...k.......k.",
    "kkkkk.k.k...k.k.",
    "..k..k...k.k...k",
    "..k..k....k....k",
    "..k..k...k.k...k",
    "..k...k.k...k.k.",
    "..k...k.......k.",
    ".k..............",
    "k...............",
    "..bb............",
    ".b..b...bb......",
    "b....b.b..b.bb.b",
    "......b....b..b.",
])

ICONS["zoom-all"] = zoom_all()
ICONS["zoom-standard"] = magnifier(EQUAL)
ICONS["zoom-max"] = zoom_max()
ICONS["zoom-in"] = magnifier(PLUS)
ICONS["zoom-out"] = magnifier(MINUS)

ICONS["output"] = from_rows([
    "................",
    "......kkkkkkkkkk",
    "......kllllllllk",
    "......klkkkkkklk",
    "..r...klkwwwwklk",
    "..rr..klkwbwwklk",
    "rrrrr.klkbwbwklk",
    "rrrrrrklkwwwbklk",
    "rrrrr.klkkkkkklk",
    "..rr..kllllllllk",
    "..r...kllgllrllk",
    "......kllllllllk",
    "......kkkkkkkkkk",
    "................",
    "................",
])

ICONS["about"] = from_rows([
    "....kkkkkkk.....",
    "...kbbbbbbbk....",
    "..kbbwwwwwbbk...",
    ".kbbwwbbbwwbbk..",
    ".kbbwwbbbwwbbk..",
    ".kbbbbbbwwbbbk..",
    ".kbbbbbwwbbbbk..",
    ".kbbbbwwbbbbbk..",
    ".kbbbbwwbbbbbk..",
    "..kbbbbbbbbbk...",
    "...kbbwwbbbk....",
    "....kbwwbbk.....",
    ".....kbbbk......",
    "......kbk.......",
    ".......k........",
])

# Spectrum lines over an axis, the tallest one red: the waveform's analysis.
ICONS["analysis"] = from_rows([
    "................",
    "...r............",
    "...r............",
    "...r............",
    "...r............",
    "...r............",
    "...r...b........",
    "...r...b........",
    "...r...b........",
    "...r...b...b....",
    "...r...b...b..b.",
    "...r.b.b.b.b..b.",
    ".b.r.b.b.b.b.bb.",
    "kkkkkkkkkkkkkkkk",
    "................",
])


def write_xpm(path, name, img):
    used = sorted({c for row in img for c in row})
    lines = [
        "/* XPM */",
        "static const char* %s[] = {" % name.replace("-", "_"),
        '"%d %d %d 1",' % (W, H, len(used)),
    ]
    for c in used:
        lines.append('"%s c %s",' % (c, PALETTE[c]))
    for i, row in enumerate(img):
        lines.append('"%s"%s' % ("".join(row), "," if i + 1 < H else ""))
    lines.append("};")
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "resources", "toolbar")
    os.makedirs(out, exist_ok=True)
    for name, img in ICONS.items():
        write_xpm(os.path.join(out, name + ".xpm"), name, img)
    qrc = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="/toolbar">']
    for name in ICONS:
        qrc.append('    <file alias="%s.xpm">toolbar/%s.xpm</file>' % (name, name))
    qrc += ["</qresource>", "</RCC>"]
    with open(os.path.join(root, "resources", "toolbar.qrc"), "w", encoding="ascii") as f:
        f.write("\n".join(qrc) + "\n")


if __name__ == "__main__":
    main()
