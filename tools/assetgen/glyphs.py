"""Pixel lettering for titles, headings and banners.

The glyphs are our own 5 x 7 bitmap designs.  Nothing in the pack depends on
fonts installed on the build machine: the big letters are these bitmaps,
thickened, enlarged and shaded.
"""
import numpy as np

from pixels import Canvas, OUTLINE, dilate, shift, edge_top

_GLYPHS = {
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'B': ['####.', '#...#', '#...#', '####.', '#...#', '#...#', '####.'],
    'C': ['.###.', '#...#', '#....', '#....', '#....', '#...#', '.###.'],
    'D': ['####.', '#...#', '#...#', '#...#', '#...#', '#...#', '####.'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'F': ['#####', '#....', '#....', '####.', '#....', '#....', '#....'],
    'G': ['.###.', '#...#', '#....', '#.###', '#...#', '#...#', '.####'],
    'H': ['#...#', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'I': ['.###.', '..#..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    'J': ['..###', '...#.', '...#.', '...#.', '...#.', '#..#.', '.##..'],
    'K': ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
    'M': ['#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'],
    'N': ['#...#', '#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'P': ['####.', '#...#', '#...#', '####.', '#....', '#....', '#....'],
    'Q': ['.###.', '#...#', '#...#', '#...#', '#.#.#', '#..#.', '.##.#'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'S': ['.####', '#....', '#....', '.###.', '....#', '....#', '####.'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    'U': ['#...#', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'V': ['#...#', '#...#', '#...#', '#...#', '#...#', '.#.#.', '..#..'],
    'W': ['#...#', '#...#', '#...#', '#.#.#', '#.#.#', '#.#.#', '.#.#.'],
    'X': ['#...#', '#...#', '.#.#.', '..#..', '.#.#.', '#...#', '#...#'],
    'Y': ['#...#', '#...#', '.#.#.', '..#..', '..#..', '..#..', '..#..'],
    'Z': ['#####', '....#', '...#.', '..#..', '.#...', '#....', '#####'],
    '0': ['.###.', '#...#', '#..##', '#.#.#', '##..#', '#...#', '.###.'],
    '1': ['..#..', '.##..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    '2': ['.###.', '#...#', '....#', '...#.', '..#..', '.#...', '#####'],
    '3': ['#####', '...#.', '..#..', '...#.', '....#', '#...#', '.###.'],
    '4': ['...#.', '..##.', '.#.#.', '#..#.', '#####', '...#.', '...#.'],
    '5': ['#####', '#....', '####.', '....#', '....#', '#...#', '.###.'],
    '6': ['..##.', '.#...', '#....', '####.', '#...#', '#...#', '.###.'],
    '7': ['#####', '....#', '...#.', '..#..', '.#...', '.#...', '.#...'],
    '8': ['.###.', '#...#', '#...#', '.###.', '#...#', '#...#', '.###.'],
    '9': ['.###.', '#...#', '#...#', '.####', '....#', '...#.', '.##..'],
    # Lower case: x-height of five rows, ascenders use the full seven.
    'a': ['.....', '.....', '.###.', '....#', '.####', '#...#', '.####'],
    'd': ['....#', '....#', '.####', '#...#', '#...#', '#...#', '.####'],
    'e': ['.....', '.....', '.###.', '#...#', '#####', '#....', '.###.'],
    'i': ['..#..', '.....', '.##..', '..#..', '..#..', '..#..', '.###.'],
    'n': ['.....', '.....', '####.', '#...#', '#...#', '#...#', '#...#'],
    'o': ['.....', '.....', '.###.', '#...#', '#...#', '#...#', '.###.'],
    'r': ['.....', '.....', '#.##.', '##..#', '#....', '#....', '#....'],
    's': ['.....', '.....', '.####', '#....', '.###.', '....#', '####.'],
    't': ['.#...', '.#...', '####.', '.#...', '.#...', '.#..#', '..##.'],
    ' ': ['.....'] * 7,
    '-': ['.....', '.....', '.....', '.###.', '.....', '.....', '.....'],
    '!': ['..#..', '..#..', '..#..', '..#..', '..#..', '.....', '..#..'],
    '.': ['.....', '.....', '.....', '.....', '.....', '.....', '..#..'],
    ':': ['.....', '..#..', '.....', '.....', '.....', '..#..', '.....'],
}

GLYPH_W, GLYPH_H = 5, 7


def glyph(ch):
    rows = _GLYPHS[ch]
    return np.array([[c == '#' for c in r] for r in rows], bool)


def text_mask(text, bold=False, spacing=1):
    """Bitmap of a string at 1 px per glyph pixel.

    Bold widens every stroke one pixel to the right: the classic way to get a
    heavy face out of a thin bitmap font, and it keeps counters open.
    """
    gw = GLYPH_W + (1 if bold else 0)
    w = len(text) * (gw + spacing) - spacing
    m = np.zeros((GLYPH_H, w), bool)
    for i, ch in enumerate(text):
        g = glyph(ch)
        if bold:
            g = np.pad(g, ((0, 0), (0, 1)))
            g = g | np.roll(g, 1, axis=1)
        x = i * (gw + spacing)
        m[:, x:x + gw] |= g
    return m


def small_text(text, color, scale=1, shadow=None):
    """Plain lettering (optionally with a 1-px drop shadow)."""
    m = text_mask(text)
    m = np.repeat(np.repeat(m, scale, 0), scale, 1)
    c = Canvas(m.shape[1] + 1, m.shape[0] + 1)
    if shadow is not None:
        c.fill_mask(m, shadow, 1, 1)
    c.fill_mask(m, color, 0, 0)
    return c


def big_text(text, scale, ramp, outline=OUTLINE, depth=None, depth_px=2,
             outline_px=1, shine=None):
    """Heavy display lettering.

    ramp: colours from top to bottom of the letters (one band per glyph row
    group), which gives the soft lit-from-above look used across the pack.
    depth: colour of a solid extrusion below the letters.
    shine: colour of a thin highlight along the top edge of every stroke.
    """
    m = text_mask(text, bold=True)
    m = np.repeat(np.repeat(m, scale, 0), scale, 1)
    pad = outline_px + depth_px + 1
    h, w = m.shape
    body = np.zeros((h + 2 * pad, w + 2 * pad), bool)
    body[pad:pad + h, pad:pad + w] = m
    c = Canvas(body.shape[1], body.shape[0])

    # Outline grown around letters plus their extrusion.
    solid = body.copy()
    if depth is not None:
        for d in range(1, depth_px + 1):
            solid |= shift(body, 0, d)
    ring = solid
    for _ in range(outline_px):
        ring = dilate(ring, diagonal=True)
    c.fill_mask(ring, outline)
    if depth is not None:
        c.fill_mask(solid & ~body, depth)

    # Vertical colour ramp across the letter height.
    rows = np.arange(body.shape[0])[:, None] - pad
    band = np.clip(rows * len(ramp) // max(h, 1), 0, len(ramp) - 1)
    for i, col in enumerate(ramp):
        c.fill_mask(body & (band == i), col)
    if shine is not None:
        c.fill_mask(edge_top(body), shine)
    return c
