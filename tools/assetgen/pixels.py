"""Small pixel-art toolkit on top of numpy: canvases, masks, outlines, noise.

Everything works on uint8 RGBA arrays shaped (h, w, 4).  All randomness goes
through numpy RandomState objects with fixed seeds so that every run of the
generator produces byte-identical files.
"""
from pathlib import Path

import numpy as np
from PIL import Image


def rgb(hexstr, a=255):
    """'#rrggbb' -> (r, g, b, a)."""
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def mix(c1, c2, t):
    """Blend two colours; t=0 gives c1, t=1 gives c2."""
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


# The one dark colour used for all 1-px outlines, so every sprite shares it.
OUTLINE = rgb('#1d1a24')
TRANSPARENT = (0, 0, 0, 0)


class Canvas:
    def __init__(self, w, h, fill=TRANSPARENT):
        self.a = np.zeros((h, w, 4), np.uint8)
        self.a[:, :] = fill

    @classmethod
    def from_array(cls, arr):
        c = cls(arr.shape[1], arr.shape[0])
        c.a = arr.astype(np.uint8).copy()
        return c

    @property
    def w(self):
        return self.a.shape[1]

    @property
    def h(self):
        return self.a.shape[0]

    def copy(self):
        return Canvas.from_array(self.a)

    # -- plain drawing ------------------------------------------------------
    def px(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.a[y, x] = c

    def rect(self, x, y, w, h, c):
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.w), min(y + h, self.h)
        if x1 > x0 and y1 > y0:
            self.a[y0:y1, x0:x1] = c

    def hline(self, x, y, w, c):
        self.rect(x, y, w, 1, c)

    def vline(self, x, y, h, c):
        self.rect(x, y, 1, h, c)

    def fill_mask(self, mask, c, ox=0, oy=0):
        """Set every pixel where the boolean mask is true (mask placed at ox, oy)."""
        mh, mw = mask.shape
        for_y = slice(max(oy, 0), min(oy + mh, self.h))
        for_x = slice(max(ox, 0), min(ox + mw, self.w))
        sub = mask[for_y.start - oy:for_y.stop - oy, for_x.start - ox:for_x.stop - ox]
        region = self.a[for_y, for_x]
        region[sub] = c

    def blend_mask(self, mask, c, ox=0, oy=0):
        """Like fill_mask, but composites a translucent colour over what is there."""
        layer = Canvas(self.w, self.h)
        layer.fill_mask(mask, c, ox, oy)
        self.blit(layer, 0, 0)

    # -- compositing --------------------------------------------------------
    def blit(self, src, x, y):
        """Porter-Duff 'over' of src onto self at (x, y)."""
        s = src.a if isinstance(src, Canvas) else src
        sh, sw = s.shape[:2]
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + sw, self.w), min(y + sh, self.h)
        if x1 <= x0 or y1 <= y0:
            return
        sp = s[y0 - y:y1 - y, x0 - x:x1 - x].astype(np.float64) / 255.0
        dp = self.a[y0:y1, x0:x1].astype(np.float64) / 255.0
        sa, da = sp[..., 3:4], dp[..., 3:4]
        oa = sa + da * (1.0 - sa)
        safe = np.where(oa > 0, oa, 1.0)
        oc = (sp[..., :3] * sa + dp[..., :3] * da * (1.0 - sa)) / safe
        out = np.concatenate([oc, oa], axis=2)
        self.a[y0:y1, x0:x1] = np.clip(np.round(out * 255.0), 0, 255).astype(np.uint8)

    def mask(self):
        return self.a[..., 3] > 0

    def scaled(self, k):
        """Nearest-neighbour enlargement, the only scaling pixel art tolerates."""
        return Canvas.from_array(np.repeat(np.repeat(self.a, k, axis=0), k, axis=1))

    def flipped_h(self):
        return Canvas.from_array(self.a[:, ::-1])

    def crop(self, x, y, w, h):
        return Canvas.from_array(self.a[y:y + h, x:x + w])

    # -- output -------------------------------------------------------------
    def image(self, mode='RGBA'):
        img = Image.fromarray(self.a, 'RGBA')
        return img if mode == 'RGBA' else img.convert(mode)

    def save_png(self, path, opaque=False):
        # PIL writes no tIME/text chunks unless asked to, so the bytes only
        # depend on the pixels: that keeps the pack reproducible.
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        img = self.image('RGB' if opaque else 'RGBA')
        img.save(path, 'PNG', optimize=True)

    def save_jpeg(self, path, quality=92):
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        # 4:4:4 chroma keeps the hard pixel edges from bleeding colour.
        self.image('RGB').save(path, 'JPEG', quality=quality, subsampling=0,
                               optimize=True)


# -- masks ---------------------------------------------------------------------
def shift(mask, dx, dy):
    """Shift a boolean mask, filling with False (no wrap-around)."""
    out = np.zeros_like(mask)
    h, w = mask.shape
    ys = slice(max(dy, 0), min(h + dy, h))
    xs = slice(max(dx, 0), min(w + dx, w))
    out[ys, xs] = mask[max(-dy, 0):h - max(dy, 0), max(-dx, 0):w - max(dx, 0)]
    return out


def dilate(mask, diagonal=False):
    out = mask.copy()
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        out |= shift(mask, dx, dy)
    if diagonal:
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            out |= shift(mask, dx, dy)
    return out


def outline_of(mask, diagonal=False):
    """Pixels just outside the mask: where a 1-px outline goes."""
    return dilate(mask, diagonal) & ~mask


def add_outline(canvas, color=OUTLINE, diagonal=False):
    canvas.fill_mask(outline_of(canvas.mask(), diagonal), color)
    return canvas


def edge_top(mask):
    """Mask pixels whose upper neighbour is outside: lit by the top-left sun."""
    return mask & ~shift(mask, 0, 1)


def edge_bottom(mask):
    return mask & ~shift(mask, 0, -1)


def edge_left(mask):
    return mask & ~shift(mask, 1, 0)


def edge_right(mask):
    return mask & ~shift(mask, -1, 0)


def rounded_rect_mask(w, h, r):
    """Filled rectangle with corners cut by a pixel-art radius."""
    m = np.ones((h, w), bool)
    # Hand-tuned corner cuts look cleaner than a true circle at small radii.
    cuts = {0: [], 1: [1], 2: [2, 1], 3: [3, 1, 1], 4: [4, 2, 1, 1],
            5: [5, 3, 2, 1, 1], 6: [6, 4, 3, 2, 1, 1]}[r]
    for row, n in enumerate(cuts):
        m[row, :n] = m[row, w - n:] = False
        m[h - 1 - row, :n] = m[h - 1 - row, w - n:] = False
    return m


def shape_mask(w, h, inside, ss=4):
    """Rasterise an implicit shape with supersampling.

    `inside(x, y)` gets arrays of coordinates in [-1, 1] (y pointing up) and
    returns booleans.  A pixel is set when at least half its samples are in,
    which gives crisp, symmetric pixel shapes.
    """
    ys, xs = np.mgrid[0:h * ss, 0:w * ss]
    x = (xs + 0.5) / (w * ss) * 2 - 1
    y = 1 - (ys + 0.5) / (h * ss) * 2
    cov = inside(x, y).reshape(h, ss, w, ss).mean(axis=(1, 3))
    return cov >= 0.5


def ellipse_mask(w, h):
    return shape_mask(w, h, lambda x, y: x * x + y * y <= 1.0)


def from_ascii(rows, palette):
    """Build a canvas from strings; each character is a palette key, '.' is clear."""
    h, w = len(rows), len(rows[0])
    c = Canvas(w, h)
    for y, row in enumerate(rows):
        assert len(row) == w, (y, row, len(row), w)
        for x, ch in enumerate(row):
            if ch != '.':
                c.a[y, x] = palette[ch]
    return c


# -- textures -----------------------------------------------------------------
BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def periodic_noise(w, h, cells, rng, octaves=2):
    """Smooth value noise that wraps around, so textures tile without seams."""
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        cx, cy = cells * 2 ** o, cells * 2 ** o
        grid = rng.rand(cy, cx)
        ys = np.arange(h) / h * cy
        xs = np.arange(w) / w * cx
        y0 = np.floor(ys).astype(int)
        x0 = np.floor(xs).astype(int)
        fy = ys - y0
        fx = xs - x0
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        y1, x1 = (y0 + 1) % cy, (x0 + 1) % cx
        g00 = grid[np.ix_(y0, x0)]
        g01 = grid[np.ix_(y0, x1)]
        g10 = grid[np.ix_(y1, x0)]
        g11 = grid[np.ix_(y1, x1)]
        top = g00 + (g01 - g00) * fx[None, :]
        bot = g10 + (g11 - g10) * fx[None, :]
        total += amp * (top + (bot - top) * fy[:, None])
        norm += amp
        amp *= 0.5
    return total / norm


def quantize(values, levels):
    """Map values in [0, 1] onto `levels` steps using ordered dithering."""
    h, w = values.shape
    bayer = np.tile(BAYER4, (h // 4 + 1, w // 4 + 1))[:h, :w]
    v = np.clip(values, 0, 1) * (levels - 1) + (bayer - 0.5) * 0.9
    return np.clip(np.round(v), 0, levels - 1).astype(int)


def paint_levels(canvas, idx, colors, mask=None):
    """Colour pixels by palette index (e.g. the result of quantize)."""
    for i, col in enumerate(colors):
        sel = idx == i
        if mask is not None:
            sel &= mask
        canvas.a[sel] = col
