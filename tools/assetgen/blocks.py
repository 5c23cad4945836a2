"""The seven pushable blocks.

Colour alone is not enough (roughly one player in twelve has some colour
vision deficiency), so every colour also carries its own raised symbol:

    red    heart        blue   diamond      green  triangle
    yellow star         pink   ring         purple crescent moon
    black  plus

The body is a chunky bevelled gem-box with a 1-px dark outline and a soft
shadow on the floor; a light inner rim keeps even the black block visible on
the dark dungeon floor.
"""
import numpy as np

from pixels import (Canvas, rgb, mix, OUTLINE, rounded_rect_mask, shape_mask,
                    shift, outline_of, edge_top, edge_left, edge_bottom,
                    edge_right)

T = 32

# name: (face, light, dark, symbol face)
COLORS = {
    'red':    ('#d9413b', '#f47d6c', '#8e1f2b', '#ffb4a4'),
    'blue':   ('#3a66d6', '#78a2f6', '#1c2d88', '#bcd4ff'),
    'green':  ('#3aa54c', '#7fd67a', '#1b6633', '#c4f2b4'),
    'yellow': ('#f2c92c', '#fff08e', '#b0771a', '#fffbe0'),
    'pink':   ('#f27cbc', '#ffb6de', '#ad3a7c', '#ffe6f4'),
    'purple': ('#8a4cd2', '#ba8ef2', '#482486', '#e2ccff'),
    'black':  ('#2f2b38', '#6f6a80', '#121016', '#c6c2d4'),
}


# -- symbols, as implicit shapes on [-1, 1]^2 (y up) ----------------------------
def _heart(x, y):
    y = y * 1.15 + 0.12
    x = x * 1.2
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def _diamond(x, y):
    return np.abs(x) * 1.15 + np.abs(y) <= 1.0


def _triangle(x, y):
    # Upward triangle: flat base at y=-0.8, apex at y=0.95.
    return (y >= -0.8) & (np.abs(x) <= (0.95 - y) / 1.75)


def _star(x, y):
    pts = []
    for i in range(10):
        r = 1.0 if i % 2 == 0 else 0.42
        a = np.pi / 2 + i * np.pi / 5
        pts.append((r * np.cos(a), r * np.sin(a) - 0.08))
    return _in_polygon(x, y, pts)


def _ring(x, y):
    r2 = x * x + y * y
    return (r2 <= 0.92) & (r2 >= 0.30)


def _moon(x, y):
    return (x * x + y * y <= 0.9) & ((x - 0.45) ** 2 + (y - 0.25) ** 2 >= 0.55)


def _plus(x, y):
    a, b = np.abs(x), np.abs(y)
    return ((a <= 0.3) & (b <= 0.95)) | ((b <= 0.3) & (a <= 0.95))


def _in_polygon(x, y, pts):
    inside = np.zeros_like(x, bool)
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        cond = ((y1 > y) != (y2 > y))
        xint = (x2 - x1) * (y - y1) / (y2 - y1 + 1e-12) + x1
        inside ^= cond & (x < xint)
    return inside


SYMBOLS = {
    'red': _heart, 'blue': _diamond, 'green': _triangle, 'yellow': _star,
    'pink': _ring, 'purple': _moon, 'black': _plus,
}


SYM = 16


def symbol_mask(name, size=SYM):
    return shape_mask(size, size, SYMBOLS[name])


def make_block(name):
    face, light, dark, sym = (rgb(h) for h in COLORS[name])
    c = Canvas(T, T)

    # Soft contact shadow on the floor (translucent, so any floor shows through).
    sh = rounded_rect_mask(28, 5, 2)
    c.fill_mask(sh, (10, 8, 14, 80), 3, 26)
    c.fill_mask(rounded_rect_mask(26, 3, 1), (10, 8, 14, 60), 4, 27)

    # Body: 28 x 28 with rounded corners, plus a 1-px outline around it.
    bw, bh, bx, by = 28, 27, 2, 1
    body = np.zeros((T, T), bool)
    body[by:by + bh, bx:bx + bw] = rounded_rect_mask(bw, bh, 3)
    ys, xs = np.mgrid[0:T, 0:T]

    c.fill_mask(body, face)
    # Lower 'side' band gives the block some height: it reads as a box, not a tile.
    side = body & (ys >= by + bh - 5)
    c.fill_mask(side, dark)
    c.fill_mask(side & (ys == by + bh - 5), mix(face, dark, 0.45))
    top = body & ~side
    # Face shading: lighter towards the top-left, a diagonal soft gradient.
    grad = (xs - bx) + (ys - by)
    c.fill_mask(top & (grad < 12), mix(face, light, 0.55))
    c.fill_mask(top & (grad >= 12) & (grad < 18), mix(face, light, 0.25))
    c.fill_mask(top & (grad > 40), mix(face, dark, 0.25))
    # Bevel: lit top/left rim, shaded right rim.
    c.fill_mask(edge_top(top) | edge_left(top), light)
    c.fill_mask(edge_right(top) & ~edge_top(top), mix(face, dark, 0.5))
    # Shiny glint in the top-left corner.
    for (x, y) in [(5, 3), (6, 3), (7, 3), (4, 4), (4, 5)]:
        c.px(x, y, mix(light, (255, 255, 255, 255), 0.6))
    # Bottom/right rim in the darkest tone, then the shared outline.
    c.fill_mask(edge_bottom(body) | edge_right(body), mix(dark, (0, 0, 0, 255), 0.2))
    if name == 'black':
        # A pale rim keeps the black block visible on the dark dungeon floor.
        c.fill_mask(edge_top(body) | edge_left(body), rgb('#b4afc8'))
        c.fill_mask(edge_bottom(body) | edge_right(body), rgb('#7a758c'))
    c.fill_mask(outline_of(body, diagonal=True), OUTLINE)

    # Raised symbol centred on the top face.
    m = symbol_mask(name)
    sx, sy = bx + (bw - SYM) // 2, by + 2
    sym_full = np.zeros((T, T), bool)
    sym_full[sy:sy + SYM, sx:sx + SYM] = m
    # Raised look: a dark cast shade down-right, a pale face, a lit top edge.
    shade = (shift(sym_full, 1, 1) | shift(sym_full, 0, 1)) & ~sym_full
    c.fill_mask(shade, mix(dark, (0, 0, 0, 255), 0.15))
    c.fill_mask(sym_full, sym)
    c.fill_mask((edge_bottom(sym_full) | edge_right(sym_full)) & ~edge_top(sym_full),
                mix(sym, face, 0.45))
    c.fill_mask(edge_top(sym_full), (255, 255, 255, 255))
    return c


def all_blocks():
    return {f'{n}.png': make_block(n) for n in COLORS}
