"""Floor and wall tiles, 32 x 32, one set per stage group.

Floors are kept low in contrast and mid in brightness so the saturated,
outlined blocks and the figure always read on top of them.  Walls are
darker and more sharply bevelled than their floor, so the eye separates
"solid" from "walkable" at once.  Every texture wraps at 32 px, so the
tiles repeat without visible seams.
"""
import numpy as np

from pixels import (Canvas, rgb, mix, OUTLINE, periodic_noise, quantize,
                    paint_levels, ellipse_mask, rounded_rect_mask, edge_top,
                    edge_bottom, edge_left, edge_right, shift, outline_of)

T = 32


def _wrap_blit(canvas, sprite, x, y):
    """Blit with wrap-around so decorations crossing an edge continue opposite."""
    for dx in (-T, 0, T):
        for dy in (-T, 0, T):
            canvas.blit(sprite, x + dx, y + dy)


# -- floors ---------------------------------------------------------------------
def floor_wood():
    """Group 1: warm honey planks, four to a tile, joints staggered."""
    rng = np.random.RandomState(101)
    c = Canvas(T, T)
    shades = [rgb('#b88550'), rgb('#bf8c56'), rgb('#c6935c'), rgb('#cd9a62')]
    grain = periodic_noise(T, T, 4, rng, octaves=2)
    # Grain runs along the planks: stretch the noise horizontally.
    streak = periodic_noise(T, T, 2, rng, octaves=1)
    base = 0.65 * grain + 0.35 * streak
    joints = [5, 21, 13, 29]
    tone = [0.0, 0.06, -0.04, 0.03]
    for p in range(4):
        y0 = p * 8
        vals = base[y0:y0 + 8] + tone[p]
        sub = Canvas(T, 8)
        paint_levels(sub, quantize(vals, 4), shades)
        c.blit(sub, 0, y0)
        c.hline(0, y0, T, rgb('#d8a872'))              # lit top edge
        c.hline(0, y0 + 7, T, rgb('#8e6440'))          # gap between planks
        jx = joints[p]
        c.vline(jx, y0, 7, rgb('#8e6440'))
        c.vline((jx + 1) % T, y0 + 1, 6, rgb('#d8a872'))
        # A nail head each side of the joint.
        c.px((jx + 2) % T, y0 + 3, rgb('#86603e'))
        c.px((jx - 2) % T, y0 + 4, rgb('#86603e'))
    # A few darker grain dashes along each plank.
    for p in range(4):
        for k in range(2):
            gx = int(rng.randint(0, T))
            gy = p * 8 + 2 + int(rng.randint(0, 4))
            ln = int(rng.randint(3, 7))
            for i in range(ln):
                c.px((gx + i) % T, gy, rgb('#a87a4c'))
    return c


def floor_mountain():
    """Group 2: packed earth path with a few pebbles and grass sprigs."""
    rng = np.random.RandomState(202)
    c = Canvas(T, T)
    shades = [rgb('#8d7a5c'), rgb('#9a8665'), rgb('#a6926f'), rgb('#b19d79')]
    n = periodic_noise(T, T, 4, rng, octaves=3)
    paint_levels(c, quantize(n, 4), shades)
    # Scattered grit dots.
    for _ in range(18):
        x, y = rng.randint(0, T, size=2)
        c.px(int(x), int(y), rgb('#7c6a4f') if rng.rand() < 0.6 else rgb('#c2ae8a'))
    # Pebbles: small ovals, lit from the top-left like everything else.
    for (x, y, w, h) in [(4, 6, 5, 3), (20, 3, 4, 3), (13, 19, 6, 4), (26, 24, 4, 3),
                         (3, 26, 3, 2)]:
        peb = Canvas(w + 1, h + 1)
        m = ellipse_mask(w, h)
        peb.fill_mask(m, rgb('#6e6458'), 1, 1)            # drop shadow
        peb.fill_mask(m, rgb('#a49c90'))
        peb.fill_mask(edge_top(m) | edge_left(m), rgb('#c8c0b2'))
        peb.fill_mask(edge_bottom(m) & ~edge_left(m), rgb('#857c70'))
        _wrap_blit(c, peb, x, y)
    # Sprigs of grass: mountain pasture creeping onto the path.
    sprig = Canvas(3, 3)
    for (x, y) in [(0, 2), (1, 1), (1, 2), (2, 0), (2, 2)]:
        sprig.px(x, y, rgb('#6f8a48'))
    sprig.px(2, 0, rgb('#8aa65a'))
    _wrap_blit(c, sprig, 28, 11)
    _wrap_blit(c, sprig, 9, 28)
    return c


def floor_dungeon():
    """Group 3: dark, irregular flagstones with thin mortar.

    Irregular slabs (not a brick grid) so the floor never looks like the
    brick frame around it, and a cool grey-green tint against the frame's
    violet.
    """
    rng = np.random.RandomState(303)
    c = Canvas(T, T, rgb('#1b1c21'))
    faces = [rgb('#34373d'), rgb('#3a3d44'), rgb('#40434a')]
    n = periodic_noise(T, T, 4, rng, octaves=3)
    idx = quantize(n, 3)
    # Slabs (x, y, w, h) covering the tile; shifted below so seams don't line
    # up with the tile grid.
    slabs = [(0, 0, 19, 13), (19, 0, 13, 13), (0, 13, 11, 19), (11, 13, 21, 10),
             (11, 23, 21, 9)]
    ox, oy = 5, 3
    for (sx, sy, w, h) in slabs:
        st = Canvas(w, h)
        m = np.zeros((h, w), bool)
        m[0:h - 1, 0:w - 1] = True        # one-pixel mortar on right/bottom
        m[0, 0] = m[0, w - 2] = m[h - 2, 0] = m[h - 2, w - 2] = False   # worn corners
        sub_idx = np.roll(np.roll(idx, -(sy + oy), 0), -(sx + ox), 1)[:h, :w]
        paint_levels(st, sub_idx, faces, m)
        st.fill_mask(edge_top(m) | edge_left(m), rgb('#4b4f57'))
        st.fill_mask((edge_bottom(m) | edge_right(m)) & ~(edge_top(m) | edge_left(m)),
                     rgb('#2a2c32'))
        _wrap_blit(c, st, (sx + ox) % T, (sy + oy) % T)
    # Hairline cracks and a damp spot to break things up.
    for (x, y) in [(8, 7), (9, 8), (9, 9), (10, 10), (24, 22), (25, 23), (25, 24), (26, 24)]:
        c.px(x, y, rgb('#25272c'))
    for (x, y) in [(14, 26), (15, 26), (15, 27), (29, 9)]:
        c.px(x, y, rgb('#3f4f4c'))
    return c


def floor_field():
    """Group 4: cool blue-green meadow, frosty grass tufts and tiny flowers."""
    rng = np.random.RandomState(404)
    c = Canvas(T, T)
    shades = [rgb('#6f9fb0'), rgb('#79a9b9'), rgb('#83b3c2'), rgb('#8dbcca')]
    n = periodic_noise(T, T, 4, rng, octaves=3)
    paint_levels(c, quantize(n, 4), shades)
    tuft = Canvas(5, 4)
    for (x, y) in [(0, 1), (1, 2), (1, 3), (2, 0), (2, 1), (2, 2), (2, 3), (3, 2), (3, 3), (4, 1)]:
        tuft.px(x, y, rgb('#5c8ea2'))
    for (x, y) in [(2, 0), (0, 1), (4, 1)]:
        tuft.px(x, y, rgb('#a8d2dc'))
    for (x, y) in [(3, 4), (19, 10), (9, 20), (25, 26), (28, 2)]:
        _wrap_blit(c, tuft, x, y)
    # White star-flowers with a pale yellow eye.
    for (x, y) in [(13, 6), (27, 17), (5, 27)]:
        for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
            c.px((x + dx) % T, (y + dy) % T, rgb('#eef6f8'))
        c.px(x, y, rgb('#f2e08a'))
    return c


# -- walls ----------------------------------------------------------------------
def wall_wood():
    """Group 1: two stacked logs per tile, so rows of walls read as a log fence.

    Deliberately darker and redder than the honey floor, with strong round
    shading on each log so walls look raised rather than painted on.
    """
    c = Canvas(T, T, rgb('#24140c'))
    rng = np.random.RandomState(111)
    # Top-to-bottom shading of one 15-px log: lit crown, dark underside.
    log_rows = ['#d49a5e', '#c4884e', '#b07442', '#a0673a', '#935d34', '#885530',
                '#7e4e2c', '#744628', '#6a3f24', '#603920', '#55321c', '#4a2b18',
                '#3e2414', '#331d10']
    for ly in (1, 17):
        for i, col in enumerate(log_rows):
            c.hline(0, ly + i, T, rgb(col))
        # Bark: short dark dashes along the log.
        for _ in range(7):
            x = int(rng.randint(0, T))
            y = ly + 3 + int(rng.randint(0, 8))
            for i in range(int(rng.randint(2, 6))):
                c.px((x + i) % T, y, mix(rgb(log_rows[y - ly]), OUTLINE, 0.35))
    # Where one log ends and the next begins (staggered like real log work).
    for (x, ly) in ((9, 1), (25, 17)):
        c.vline(x, ly, 14, rgb('#24140c'))
        c.vline(x + 1, ly, 12, rgb('#c4884e'))
    # Knots.
    for (x, y) in ((18, 7), (4, 23)):
        c.rect(x, y, 3, 2, rgb('#3e2414'))
        c.hline(x, y - 1, 3, rgb('#d49a5e'))
    return c


def wall_mountain():
    """Group 2: a chunky lichen-spotted boulder set in dark rock."""
    c = Canvas(T, T, rgb('#3b372f'))
    rng = np.random.RandomState(222)
    # Dark fill between boulders is itself textured rock.
    n = periodic_noise(T, T, 4, rng, octaves=2)
    paint_levels(c, quantize(n, 2), [rgb('#37332c'), rgb('#433e35')])
    rock = Canvas(30, 29)
    m = rounded_rect_mask(30, 29, 6)
    m[0, 8:13] = False               # an irregular chipped top
    m[28, 18:24] = False
    levels = [rgb('#6c665a'), rgb('#7b7567'), rgb('#8a8474'), rgb('#9a9482')]
    ys, xs = np.mgrid[0:29, 0:30]
    light = 1.0 - (xs / 30.0 * 0.45 + ys / 29.0 * 0.75) + \
        (periodic_noise(30, 29, 3, rng, 2) - 0.5) * 0.45
    paint_levels(rock, quantize(light, 4), levels, m)
    rock.fill_mask(edge_top(m) | edge_left(m), rgb('#b2ac98'))
    rock.fill_mask((edge_bottom(m) | edge_right(m)), rgb('#544f45'))
    # Cracks.
    for (x, y) in [(17, 4), (17, 5), (16, 6), (16, 7), (17, 8), (18, 9),
                   (7, 17), (8, 18), (9, 18), (10, 19)]:
        rock.px(x, y, rgb('#4a463d'))
        rock.px(x + 1, y, rgb('#a29c8a'))
    # Lichen.
    for (x, y) in [(5, 5), (6, 5), (6, 4), (22, 21), (23, 21), (23, 22), (11, 11)]:
        rock.px(x, y, rgb('#8e9a58'))
    rock.px(6, 5, rgb('#a8b46a'))
    full = np.zeros((T, T), bool)
    full[1:30, 1:31] = m
    c.fill_mask(shift(full, 1, 1) & ~full, rgb('#24211c'))   # cast shadow
    c.fill_mask(outline_of(full, diagonal=False), OUTLINE)
    c.blit(rock, 1, 1)
    return c


def wall_blue():
    """Group 4: glazed cool-blue bricks with a frosty sheen."""
    c = Canvas(T, T, rgb('#1c2c4e'))
    faces = [rgb('#3c64a0'), rgb('#4672ae'), rgb('#5282bc')]
    rng = np.random.RandomState(444)
    n = periodic_noise(T, T, 4, rng, 2)
    idx = quantize(n, 3)
    bricks = [(0, 0, 16), (16, 0, 16), (-8, 8, 16), (8, 8, 16), (24, 8, 16),
              (0, 16, 16), (16, 16, 16), (-8, 24, 16), (8, 24, 16), (24, 24, 16)]
    for (bx, by, bw) in bricks:
        b = Canvas(bw, 8)
        m = np.zeros((8, bw), bool)
        m[0:7, 0:bw - 1] = True
        sub = np.roll(np.roll(idx, -by, 0), -(bx % T), 1)[:8, :bw]
        paint_levels(b, sub, faces, m)
        b.fill_mask(edge_top(m) | edge_left(m), rgb('#86b4e2'))
        b.fill_mask((edge_bottom(m) | edge_right(m)) & ~edge_top(m), rgb('#2c4c84'))
        _wrap_blit(c, b, bx % T, by)
    # Sparkles of frost on a couple of bricks.
    for (x, y) in [(4, 2), (21, 11), (11, 18), (28, 26)]:
        c.px(x, y, rgb('#e4f4ff'))
        c.px(x + 1, y, rgb('#a8d0f4'))
    return c


def block_dungeon():
    """Group 3 inner wall: a single raised, cracked stone block."""
    c = Canvas(T, T, rgb('#18161e'))
    rng = np.random.RandomState(333)
    m = rounded_rect_mask(30, 30, 2)
    face = Canvas(30, 30)
    ys, xs = np.mgrid[0:30, 0:30]
    light = 0.78 - (xs + ys) / 60.0 * 0.5 + (periodic_noise(30, 30, 3, rng, 2) - 0.5) * 0.35
    paint_levels(face, quantize(light, 4), [rgb('#4a4658'), rgb('#555166'),
                                             rgb('#605c72'), rgb('#6b677e')], m)
    # Thick bevel: a carved stone, not a flat tile.
    inner = np.zeros_like(m)
    inner[3:27, 3:27] = True
    bevel_t = m & ~inner & ((ys < 3) | (xs < 3)) & ~((xs >= 27) | (ys >= 27))
    bevel_b = m & ~inner & ((ys >= 27) | (xs >= 27))
    face.fill_mask(bevel_t, rgb('#7f7a94'))
    face.fill_mask(bevel_b, rgb('#35323f'))
    face.fill_mask(edge_top(m) | edge_left(m), rgb('#9994ae'))
    face.fill_mask(m & (xs == 3) & (ys >= 3) & (ys < 27), rgb('#3e3b4a'))
    face.fill_mask(m & (ys == 3) & (xs >= 3) & (xs < 27), rgb('#3e3b4a'))
    for (x, y) in [(9, 8), (10, 9), (10, 10), (11, 11), (12, 11), (19, 18), (19, 19),
                   (20, 20), (21, 20)]:
        face.px(x, y, rgb('#37343f'))
        face.px(x + 1, y + 1, rgb('#7a7690'))
    c.blit(face, 1, 1)
    return c


# -- group 3 ring -----------------------------------------------------------------
def _dungeon_masonry():
    """The shared brick course of the dungeon frame.

    All eight ring pieces start from this same 32-px periodic brickwork, so
    neighbouring pieces always line up and the border reads as one wall.
    """
    c = Canvas(T, T, rgb('#141218'))
    rng = np.random.RandomState(338)
    n = periodic_noise(T, T, 4, rng, 2)
    idx = quantize(n, 3)
    faces = [rgb('#48435c'), rgb('#4f4a65'), rgb('#56516e')]
    courses = [(0, 0), (8, 8), (0, 16), (8, 24)]
    for (off, by) in courses:
        for k in range(-1, 3):
            bx = off + 16 * k
            m = np.zeros((8, 16), bool)
            m[0:7, 0:15] = True
            b = Canvas(16, 8)
            sub = np.roll(np.roll(idx, -by, 0), -(bx % T), 1)[:8, :16]
            paint_levels(b, sub, faces, m)
            b.fill_mask(edge_top(m) | edge_left(m), rgb('#6c6688'))
            b.fill_mask(edge_bottom(m), rgb('#2e2a3c'))
            c.blit(b, bx, by)
    return c


# Trim that runs along the inside of the frame (the side facing the play area):
# a lit cap stone and a dark shadow line, 5 px deep.
_TRIM = [rgb('#8a85a0'), rgb('#6e6a84'), rgb('#5a566e'), rgb('#47435a'), rgb('#0f0e13')]


def _ring_piece(inner_sides, corner=None):
    """inner_sides: which tile sides face the play area ('b', 't', 'l', 'r').

    corner: for corner pieces, which tile corner touches the play area; only
    that small square gets trim so the two edge trims join into an L.
    """
    c = _dungeon_masonry()
    d = len(_TRIM)
    for i, col in enumerate(_TRIM):
        # i=0 is deepest inside the wall, i=d-1 touches the floor.
        if 'b' in inner_sides:
            c.hline(0, T - d + i, T, col)
        if 't' in inner_sides:
            c.hline(0, d - 1 - i, T, col)
        if 'r' in inner_sides:
            c.vline(T - d + i, 0, T, col)
        if 'l' in inner_sides:
            c.vline(d - 1 - i, 0, T, col)
    if corner:
        # Bands meet in an L: band k of the horizontal trim continues into
        # band k of the vertical one, so the lit cap wraps round the corner.
        cx = T - d if 'r' in corner else 0
        cy = T - d if 'b' in corner else 0
        for yy in range(d):
            for xx in range(d):
                iy = yy if 'b' in corner else d - 1 - yy
                ix = xx if 'r' in corner else d - 1 - xx
                c.px(cx + xx, cy + yy, _TRIM[min(iy, ix)])
        # The outer part of a corner gets a heavy riveted cornerstone.
        m = rounded_rect_mask(20, 20, 2)
        stone = Canvas(22, 22)
        stone.fill_mask(outline_of(np.pad(m, 1), diagonal=True), OUTLINE)
        stone.fill_mask(m, rgb('#4e4a5e'), 1, 1)
        stone.fill_mask(edge_top(m) | edge_left(m), rgb('#7c7892'), 1, 1)
        stone.fill_mask(edge_bottom(m) | edge_right(m), rgb('#2a2733'), 1, 1)
        stone.rect(9, 9, 4, 4, rgb('#2a2733'))
        stone.rect(9, 9, 3, 3, rgb('#9a96ae'))
        stone.px(9, 9, rgb('#c4c0d6'))
        sx = 1 if 'r' in corner else T - 23
        sy = 1 if 'b' in corner else T - 23
        c.blit(stone, sx, sy)
    return c


def dungeon_ring():
    return {
        'wall01.png': _ring_piece('', corner='br'),   # top-left of screen
        'wall02.png': _ring_piece('b'),               # top edge
        'wall03.png': _ring_piece('', corner='bl'),   # top-right
        'wall04.png': _ring_piece('r'),               # left edge
        'wall05.png': _ring_piece('l'),               # right edge
        'wall06.png': _ring_piece('', corner='tr'),   # bottom-left
        'wall07.png': _ring_piece('t'),               # bottom edge
        'wall08.png': _ring_piece('', corner='tl'),   # bottom-right
    }


def all_tiles():
    out = {
        'tile01.png': floor_wood(),
        'tile02.png': floor_mountain(),
        'tile03.png': floor_dungeon(),
        'tile04.png': floor_field(),
        'wood1.png': wall_wood(),
        'mountain01.png': wall_mountain(),
        'blue_wall.png': wall_blue(),
        'block01.png': block_dungeon(),
    }
    out.update(dungeon_ring())
    return out
