"""Screen art: background, title logo, panels, cursor, banners, header strip.

Positions the game draws these at (all in the 640 x 480 window):
    bg_jan.jpg       (0, 0)      title + stage select backdrop
    title.png        (100, 20)   "Press Any Key" is printed in black at (260, 360)
    stageselect.png  (60, 40)    20 rows of text at x 70 / 325, y 126..366
    select.png       (70|325, rowY - 4)  under the chosen row's text
    stageclear.png   (160, 160)  result texts at x 180.., y 210..296
    stageN.png       (160, 210)  shown for a second at the start of a stage
    blueback.png     (0, 0)      header with "STAGE n" and the step counter
Text drawn by the game sits on areas kept plain and dark (or light, for the
title screen prompt), so it stays readable.
"""
import numpy as np

from pixels import (Canvas, rgb, mix, with_alpha, OUTLINE, rounded_rect_mask,
                    shape_mask, ellipse_mask, outline_of, add_outline, edge_top,
                    edge_left, edge_bottom, edge_right, paint_levels, shift, BAYER4)
from glyphs import big_text
import blocks as blocks_mod
import figure as figure_mod
import tiles as tiles_mod

GOLD_RAMP = [rgb('#fff6cf'), rgb('#ffe395'), rgb('#ffcc5c'), rgb('#f4aa3c'),
             rgb('#e38a34')]


# -- shared frame ----------------------------------------------------------------
def framed_panel(w, h, fill_top, fill_bottom, alpha=232, radius=5,
                 rim=('#f6d98a', '#d9a441', '#8a5a24')):
    """Dark panel with a gold double rim; the house style for dialog boxes."""
    c = Canvas(w, h)
    outer = rounded_rect_mask(w, h, radius)
    c.fill_mask(outer, OUTLINE)
    # Gold rim: lit top-left, darker bottom-right.
    ring = np.zeros((h, w), bool)
    ring[1:h - 1, 1:w - 1] = rounded_rect_mask(w - 2, h - 2, max(radius - 1, 0))
    c.fill_mask(ring, rgb(rim[1]))
    c.fill_mask(edge_top(ring) | edge_left(ring), rgb(rim[0]))
    c.fill_mask(edge_bottom(ring) | edge_right(ring), rgb(rim[2]))
    inner = np.zeros((h, w), bool)
    inner[4:h - 4, 4:w - 4] = rounded_rect_mask(w - 8, h - 8, max(radius - 3, 0))
    c.fill_mask(outline_of(inner, True) & ring, OUTLINE)
    # Inside: soft vertical gradient, slightly translucent.
    ys = np.arange(h)[:, None] * np.ones((1, w))
    t = (ys - 4) / max(h - 8, 1)
    for i in range(6):
        band = inner & (t >= i / 6) & (t < (i + 1) / 6 + (1 if i == 5 else 0))
        c.fill_mask(band, with_alpha(mix(rgb(fill_top), rgb(fill_bottom), i / 5), alpha))
    # A faint highlight line just inside the top.
    c.fill_mask(inner & edge_top(inner), with_alpha(mix(rgb(fill_top), (255, 255, 255, 255), 0.2), alpha))
    # Gold studs at the corners.
    for (x, y) in ((2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)):
        c.px(x, y, rgb('#fff4c0'))
    return c


def sparkle(size=7, color='#fff6cf'):
    """A four-pointed twinkle: a plus with a bright core and faded tips."""
    c = Canvas(size, size)
    m = size // 2
    for i in range(size):
        c.px(i, m, rgb(color))
        c.px(m, i, rgb(color))
    for (x, y) in ((m - 1, m - 1), (m + 1, m - 1), (m - 1, m + 1), (m + 1, m + 1)):
        c.px(x, y, rgb(color))
    for (x, y) in ((0, m), (size - 1, m), (m, 0), (m, size - 1)):
        c.px(x, y, rgb(color, 120))
    return c


# -- background --------------------------------------------------------------------
def background():
    """A soft pastel valley: sky, far mountains, hills, a sandy clearing.

    Painted at 320 x 240 and doubled, like the rest of the pack's pixel
    scale.  The clearing sits under the black "Press Any Key" prompt.
    """
    W, H = 320, 240
    rng = np.random.RandomState(777)
    c = Canvas(W, H)
    ys, xs = np.mgrid[0:H, 0:W]
    bayer = np.tile(BAYER4, (H // 4, W // 4))

    # Sky: a dithered ramp from clear blue down to a pale haze.
    sky = [rgb('#86c2ec'), rgb('#98cdf0'), rgb('#acd8f3'), rgb('#c2e3f5'), rgb('#d8eef7'),
           rgb('#e9f5f8')]
    t = np.clip(ys / 150.0, 0, 1) * (len(sky) - 1)
    idx = np.clip(np.floor(t + bayer).astype(int), 0, len(sky) - 1)
    paint_levels(c, idx, sky)

    # Clouds: clusters of ellipses, white with a blue-grey belly.
    for (cx, cy, s) in [(34, 34, 1.0), (250, 22, 1.2), (160, 56, 0.8), (292, 92, 0.7),
                        (70, 96, 0.6)]:
        cloud = np.zeros((H, W), bool)
        for (dx, dy, rx, ry) in [(0, 0, 16, 8), (-14, 4, 11, 6), (14, 4, 12, 6),
                                 (4, -5, 10, 7), (-6, 6, 12, 5)]:
            rx2, ry2 = rx * s, ry * s
            cloud |= ((xs - cx - dx * s) / rx2) ** 2 + ((ys - cy - dy * s) / ry2) ** 2 <= 1
        c.fill_mask(cloud, rgb('#ffffff'))
        belly = cloud & ~shift(cloud, 0, -3)
        c.fill_mask(belly, rgb('#dbe9f4'))
        c.fill_mask(belly & ~shift(cloud, 0, -1), rgb('#c6dcee'))

    # Far mountains: jagged ridgeline, snowcaps, lit western slopes.
    xr = np.arange(W)
    ridge = 128 - 26 * np.abs(np.sin(xr / 37.0 + 0.7)) ** 1.6 \
        - 14 * np.abs(np.sin(xr / 17.0 + 2.0)) - 5 * np.sin(xr / 6.0)
    ridge = np.round(ridge).astype(int)
    mount = ys >= ridge[None, :]
    slope = np.gradient(ridge.astype(float))
    c.fill_mask(mount, rgb('#a5b1da'))
    c.fill_mask(mount & (slope[None, :] > 0.2), rgb('#b9c3e4'))
    c.fill_mask(mount & (ys < ridge[None, :] + 5) & (ridge[None, :] < 104), rgb('#f4f8ff'))
    c.fill_mask(mount & (ys < ridge[None, :] + 4) & (ridge[None, :] < 104) &
                (slope[None, :] <= 0.2), rgb('#dfe6f8'))
    c.fill_mask(edge_top(mount), rgb('#8e9acb'))

    # Rolling hills in two layers.
    hill1 = np.round(150 - 9 * np.sin(xr / 41.0 + 1.2) - 5 * np.sin(xr / 19.0)).astype(int)
    m1 = ys >= hill1[None, :]
    c.fill_mask(m1, rgb('#9fcf8e'))
    c.fill_mask(m1 & (bayer > 0.5) & (ys > hill1[None, :] + 6), rgb('#95c684'))
    c.fill_mask(edge_top(m1), rgb('#b6e0a0'))
    hill2 = np.round(172 - 7 * np.sin(xr / 33.0 + 3.1) - 4 * np.sin(xr / 13.0 + 1.0)).astype(int)
    m2 = ys >= hill2[None, :]
    c.fill_mask(m2, rgb('#b4dd9c'))
    c.fill_mask(m2 & (ys > 205), rgb('#bfe3a6'))
    c.fill_mask(m2 & (ys > 205) & (bayer < 0.25), rgb('#b4dd9c'))
    c.fill_mask(edge_top(m2), rgb('#cdeab4'))

    # A road from the front up into the hills, opening into a sandy clearing
    # right where the prompt text is printed (kept light for black text).
    road = np.zeros((H, W), bool)
    for y in range(150, H):
        t = (y - 150) / 90.0
        cx = 200 - 40 * t + 12 * np.sin(t * 5.0)
        hw = 1 + 22 * t
        road[y, int(cx - hw):int(cx + hw) + 1] = True
    clearing = ((xs - 158) / 62.0) ** 2 + ((ys - 183) / 19.0) ** 2 <= 1
    road |= clearing
    road &= m1
    c.fill_mask(outline_of(road) & m1, rgb('#d8cc9c'))
    c.fill_mask(road, rgb('#f2e6c2'))
    c.fill_mask(road & (bayer < 0.12) & ~clearing, rgb('#e6d8ae'))
    c.fill_mask(edge_top(road), rgb('#fbf3dc'))

    # Scattered meadow flowers (never on the road).
    for _ in range(70):
        x, y = int(rng.randint(0, W)), int(rng.randint(178, H))
        if road[max(y - 2, 0):y + 3, max(x - 2, 0):x + 3].any():
            continue
        col = [rgb('#ffffff'), rgb('#ffe38a'), rgb('#f7a8c8')][int(rng.randint(0, 3))]
        c.px(x, y, col)
        c.px(x, y + 1, rgb('#7fb56c'))

    # Trees: round canopies on both sides, framing the scene.
    def tree(x, y, r):
        m = ellipse_mask(2 * r, 2 * r)
        t = Canvas(2 * r + 2, 2 * r + 8)
        t.rect(r - 1, 2 * r - 2, 3, 7, rgb('#7a5236'))
        t.fill_mask(m, rgb('#5fa35a'), 1, 0)
        t.fill_mask(m & ~shift(m, -2, -2), rgb('#4c8a4c'), 1, 0)
        t.fill_mask(m & ~shift(m, 2, 2), rgb('#86c472'), 1, 0)
        add_outline(t, rgb('#2f4a34'))
        c.blit(t, x - r, y - 2 * r)
    for (x, y, r) in [(14, 196, 12), (36, 206, 9), (300, 190, 13), (278, 214, 10),
                      (306, 232, 8), (8, 236, 7), (98, 164, 5), (232, 160, 6), (244, 164, 4)]:
        tree(x, y, r)

    # A couple of village houses on the left hill.
    def house(x, y, wall, roof):
        h = Canvas(18, 16)
        h.rect(2, 7, 14, 9, rgb(wall))
        for i in range(8):
            h.hline(1 + i, 7 - i, 16 - 2 * i, rgb(roof))
        h.hline(0, 7, 18, mix(rgb(roof), OUTLINE, 0.4))
        h.rect(8, 11, 3, 5, rgb('#6a4a32'))
        h.rect(4, 10, 2, 2, rgb('#ffe38a'))
        h.rect(13, 10, 2, 2, rgb('#ffe38a'))
        add_outline(h)
        c.blit(h, x, y)
    house(52, 150, '#f4e4c4', '#d0584a')
    house(70, 156, '#efe0c8', '#4c7ac0')
    return c.scaled(2)


# -- title logo ---------------------------------------------------------------------
def title_picture():
    """Big 'Tessarind' lettering over a little stage: the kid about to push."""
    W, H = 440, 300
    c = Canvas(W, H)

    logo = big_text('Tessarind', 6, GOLD_RAMP, depth=rgb('#9a4e2a'), depth_px=5,
                    outline_px=2, shine=rgb('#ffffff'))
    lx = (W - logo.w) // 2
    # A soft dark halo behind the letters lifts them off the bright sky.
    halo = Canvas(logo.w + 16, logo.h + 16)
    m = np.zeros((halo.h, halo.w), bool)
    m[8:8 + logo.h, 8:8 + logo.w] = logo.mask()
    for r in range(3):
        m = m | shift(m, 1, 0) | shift(m, -1, 0) | shift(m, 0, 1) | shift(m, 0, -1)
        halo.blend_mask(m, (40, 30, 60, 28))
    c.blit(halo, lx - 8, 4)
    c.blit(logo, lx, 12)
    for (x, y) in ((lx - 4, 18), (lx + logo.w - 6, 66), (lx + 120, 8)):
        c.blit(sparkle(7), x, y)

    # The little stage: 6 x 2 wooden cells at double size.
    floor = tiles_mod.floor_wood().scaled(2)
    bx, by = 28, 112
    cols, rows = 6, 2
    stage = Canvas(cols * 64 + 8, rows * 64 + 22)
    plate = rounded_rect_mask(stage.w, rows * 64 + 8, 4)
    stage.fill_mask(plate, OUTLINE)
    # Front face of the raised stage: log colours, as the group 1 walls.
    face = rounded_rect_mask(stage.w, 24, 4)
    sf = Canvas(stage.w, 24)
    sf.fill_mask(face, OUTLINE)
    inner = np.zeros_like(face)
    inner[1:22, 1:stage.w - 1] = True
    sf.fill_mask(inner, rgb('#8a5a34'))
    sf.fill_mask(inner & (np.arange(24)[:, None] < 8), rgb('#a8744a'))
    sf.fill_mask(inner & (np.arange(24)[:, None] > 17), rgb('#6a4026'))
    stage.blit(sf, 0, rows * 64 - 2)
    stage.fill_mask(plate, OUTLINE)
    for r in range(rows):
        for k in range(cols):
            stage.blit(floor, 4 + k * 64, 4 + r * 64)
    # Shadow under the stage.
    sh = Canvas(stage.w, 10)
    sh.fill_mask(ellipse_mask(stage.w - 20, 10), (20, 16, 30, 70), 10, 0)
    c.blit(sh, bx, by + stage.h - 4)
    c.blit(stage, bx, by)

    blk = {n: blocks_mod.make_block(n).scaled(2) for n in blocks_mod.COLORS}
    layout = {(0, 0): 'green', (3, 0): 'red', (5, 0): 'red',
              (0, 1): 'blue', (1, 1): 'yellow', (3, 1): 'pink', (4, 1): 'purple',
              (5, 1): 'black'}
    for (k, r), n in layout.items():
        c.blit(blk[n], bx + 4 + k * 64, by + 4 + r * 64)
    kid = figure_mod.all_frames()['right1.png'].scaled(2)
    c.blit(kid, bx + 4 + 2 * 64 + 6, by + 4)
    # Motion ticks behind the kid and a glint on the matching red block.
    for i in range(3):
        c.rect(bx + 4 + 2 * 64 - 2, by + 26 + i * 10, 8 - 2 * i, 2, (255, 255, 255, 200))
    c.blit(sparkle(9), bx + 4 + 5 * 64 + 48, by + 2)
    c.blit(sparkle(7), bx + 4 + 5 * 64 + 6, by + 44)
    return c


# -- panels -------------------------------------------------------------------------
def stage_clear_panel():
    W, H = 320, 160
    c = framed_panel(W, H, '#2a2f5c', '#1a1c38', alpha=236)
    head = big_text('STAGE CLEAR', 3, GOLD_RAMP, depth=rgb('#9a4e2a'), depth_px=2,
                    outline_px=1, shine=rgb('#ffffff'))
    c.blit(head, (W - head.w) // 2, 10)
    # Divider under the heading, with a diamond in the middle.
    c.hline(14, 41, W - 28, rgb('#d9a441'))
    c.hline(14, 42, W - 28, rgb('#6a4420'))
    for d in range(4):
        c.hline(W // 2 - d, 38 + d, 2 * d + 1, rgb('#ffe395'))
        c.hline(W // 2 - d, 45 - d, 2 * d + 1, rgb('#ffe395'))
    # Trophy star at the right, well clear of the text column (x < 200 here).
    star = blocks_mod.symbol_mask('yellow', 48)
    big = Canvas(52, 52)
    big.fill_mask(shift(np.pad(star, 2), 2, 2) & ~np.pad(star, 2), rgb('#7a4418'))
    big.fill_mask(np.pad(star, 2), rgb('#ffcc5c'))
    upper = np.pad(star, 2) & (np.arange(52)[:, None] < 24)
    big.fill_mask(upper, rgb('#ffe395'))
    big.fill_mask(edge_top(np.pad(star, 2)), rgb('#ffffff'))
    add_outline(big)
    c.blit(big, 236, 70)
    c.blit(sparkle(7), 226, 64)
    c.blit(sparkle(9), 288, 118)
    c.blit(sparkle(5, '#ffe395'), 292, 62)
    return c


# Group colours used to tint the stage select bands and banners.
GROUP_TINT = ['#5a3a24', '#3c4a30', '#3a2c4e', '#24406a']


def stage_select_panel():
    """520 x 400; rows of the list fall on y 126..366 of the screen."""
    W, H = 520, 400
    c = framed_panel(W, H, '#232a52', '#161a34', alpha=224, radius=6)
    head = big_text('STAGE SELECT', 4, GOLD_RAMP, depth=rgb('#9a4e2a'), depth_px=3,
                    outline_px=2, shine=rgb('#ffffff'))
    c.blit(head, (W - head.w) // 2, 16)
    c.hline(16, 66, W - 32, rgb('#d9a441'))
    c.hline(16, 67, W - 32, rgb('#6a4420'))
    # One faint band per group of five rows: stages 1-5 and 6-10 on the left,
    # 11-15 and 16-20 on the right.  Row n of a column sits at screen y
    # 126 + 24 n (+24 after the fifth), i.e. panel y 86 + ...
    bands = [(0, 0), (0, 1), (1, 0), (1, 1)]
    for g, (col, half) in enumerate(bands):
        x0 = 5 if col == 0 else 261          # rows' text starts at x 10 / 265 here
        x1 = 258 if col == 0 else 515
        y0 = 86 - 6 + half * 144
        band = np.zeros((H, W), bool)
        band[y0:y0 + 120 + 4, x0:x1] = True
        tint = mix(rgb('#1c2142'), rgb(GROUP_TINT[g]), 0.5)
        c.blend_mask(band, with_alpha(tint, 150))
        c.blend_mask(edge_top(band) | edge_bottom(band), with_alpha(rgb(GROUP_TINT[g]), 200))
        # Group colour marker left of the rows.
        c.rect(x0, y0 + 4, 2, 116, mix(rgb(GROUP_TINT[g]), (255, 255, 255, 255), 0.35))
    return c


def cursor_bar():
    """The highlight under the selected row: translucent gold, bright rim."""
    W, H = 250, 24
    c = Canvas(W, H)
    m = rounded_rect_mask(W, H, 3)
    c.fill_mask(m, (240, 190, 70, 96))
    ys = np.arange(H)[:, None] * np.ones((1, W))
    c.fill_mask(m & (ys < 8), (255, 226, 140, 90))
    c.fill_mask(edge_top(m) | edge_left(m) | edge_bottom(m) | edge_right(m),
                (255, 232, 150, 235))
    # Small arrow at the left end.  Kept narrow and a deeper orange-gold so
    # the first letter of the row, printed on top of it, stays legible.
    for i in range(3):
        c.vline(2 + i, 9 + i, 6 - 2 * i, (255, 176, 60, 255))
    return c


def header_strip():
    """Top strip of the play screen, behind "STAGE n" and the step counter."""
    W, H = 640, 26
    c = Canvas(W, H)
    for y in range(H - 2):
        c.hline(0, y, W, with_alpha(mix(rgb('#1e3468'), rgb('#142246'), y / (H - 3)), 205))
    c.hline(0, 0, W, (120, 160, 230, 140))
    c.hline(0, H - 2, W, rgb('#6f94d8'))
    c.hline(0, H - 1, W, (8, 10, 24, 140))
    return c


# -- stage banners ------------------------------------------------------------------
def _emblem(group):
    """18 x 18 pictogram for a group, drawn small and doubled."""
    e = Canvas(18, 18)
    if group == 0:     # village house
        e.rect(3, 9, 12, 8, rgb('#f4e4c4'))
        e.rect(3, 9, 12, 1, rgb('#d8c4a0'))
        for i in range(8):
            e.hline(1 + i, 8 - i, 16 - 2 * i, rgb('#d0584a') if i < 7 else rgb('#e87a62'))
        e.hline(1, 8, 16, rgb('#9e3a32'))
        e.rect(12, 2, 2, 4, rgb('#8a5a3a'))
        e.rect(8, 12, 3, 5, rgb('#7a4a2c'))
        e.rect(4, 11, 3, 3, rgb('#ffe38a'))
        e.rect(12, 11, 2, 3, rgb('#ffe38a'))
    elif group == 1:   # mountain peaks
        for i in range(12):                      # far peak, apex at (7, 3)
            e.hline(7 - i, 3 + i, 2 * i + 1, rgb('#8a98bc'))
            e.px(7 - i, 3 + i, rgb('#b4c0dc'))
        for i in range(8):                       # near peak, apex at (12, 8)
            e.hline(12 - i, 8 + i, 2 * i + 1, rgb('#66769c'))
        for i in range(3):                       # snow caps
            e.hline(7 - i, 3 + i, 2 * i + 1, rgb('#ffffff'))
            e.hline(12 - i, 8 + i, 2 * i + 1, rgb('#f0f4ff'))
        e.rect(0, 15, 18, 2, rgb('#6fae5a'))
    elif group == 2:   # torch
        e.rect(7, 10, 4, 7, rgb('#7a4a2c'))
        e.rect(7, 10, 1, 7, rgb('#a06a3e'))
        e.rect(6, 9, 6, 2, rgb('#8a8aa0'))
        flame = shape_mask(10, 10, lambda x, y: (x * x * 1.4 + (y + 0.3) ** 2 <= 0.55) |
                           ((np.abs(x) < (0.9 - y) * 0.45) & (y > -0.1)))
        e.fill_mask(flame, rgb('#f07a2a'), 4, 0)
        core = shape_mask(6, 7, lambda x, y: (x * x * 1.6 + (y + 0.35) ** 2 <= 0.5) |
                          ((np.abs(x) < (0.9 - y) * 0.35) & (y > -0.1)))
        e.fill_mask(core, rgb('#ffd84a'), 6, 2)
        e.px(8, 6, rgb('#fffbe0'))
        e.px(9, 6, rgb('#fffbe0'))
    else:              # snow crystal
        def crystal(x, y):
            out = np.zeros_like(x, bool)
            for a in (0, np.pi / 3, 2 * np.pi / 3):
                u = x * np.cos(a) + y * np.sin(a)
                v = -x * np.sin(a) + y * np.cos(a)
                out |= (np.abs(v) < 0.11) & (np.abs(u) < 0.95)
                for s in (-1, 1):   # little V-shaped side branches
                    out |= (u * s > 0.45) & (u * s < 0.8) & \
                        (np.abs(np.abs(v) - (u * s - 0.45)) < 0.1)
            return out
        e.fill_mask(shape_mask(18, 18, crystal), rgb('#ffffff'))
    add_outline(e)
    return e.scaled(2)


_BANNER_STYLES = [
    # fill top, fill bottom, rim light, rim mid, rim dark, text ramp, depth
    dict(fill=('#9a6438', '#6e4226'), rim=('#d9a46a', '#a86c3c', '#4e2c18'),
         ramp=GOLD_RAMP, depth='#5a2e18', texture='planks'),
    dict(fill=('#7890b0', '#4c6478'), rim=('#c8d8a0', '#7a8c5c', '#2c3424'),
         ramp=[rgb('#ffffff'), rgb('#eef4ff'), rgb('#d8e6f6'), rgb('#bcd0ea'), rgb('#a2bcde')],
         depth='#2a3246', texture='stone'),
    dict(fill=('#3c3450', '#241f32'), rim=('#9a90b8', '#625a80', '#1a1624'),
         ramp=[rgb('#fbf2ff'), rgb('#eadcff'), rgb('#d4bcf6'), rgb('#bc9cec'), rgb('#a07ed8')],
         depth='#2a1c44', texture='bricks'),
    dict(fill=('#5aa0e0', '#2c62b0'), rim=('#e6f4ff', '#9ccaf0', '#1c3c78'),
         ramp=[rgb('#ffffff'), rgb('#f4fbff'), rgb('#e0f2ff'), rgb('#c6e6ff'), rgb('#acd8fa')],
         depth='#1a3a7a', texture='clouds'),
]


def stage_banner(n):
    group = (n - 1) // 5
    st = _BANNER_STYLES[group]
    W, H = 320, 60
    c = Canvas(W, H)
    outer = rounded_rect_mask(W, H, 6)
    c.fill_mask(outer, OUTLINE)
    ring = np.zeros((H, W), bool)
    ring[1:H - 1, 1:W - 1] = rounded_rect_mask(W - 2, H - 2, 5)
    c.fill_mask(ring, rgb(st['rim'][1]))
    c.fill_mask(edge_top(ring) | edge_left(ring), rgb(st['rim'][0]))
    c.fill_mask(edge_bottom(ring) | edge_right(ring), rgb(st['rim'][2]))
    inner = np.zeros((H, W), bool)
    inner[4:H - 4, 4:W - 4] = rounded_rect_mask(W - 8, H - 8, 3)
    c.fill_mask(outline_of(inner, True) & ring, OUTLINE)
    ys, xs = np.mgrid[0:H, 0:W]
    t = np.clip((ys - 4) / (H - 8), 0, 1)
    top, bot = rgb(st['fill'][0]), rgb(st['fill'][1])
    for i in range(5):
        c.fill_mask(inner & (np.floor(t * 4.999) == i), mix(top, bot, i / 4))

    rng = np.random.RandomState(900 + group)
    tex = st['texture']
    if tex == 'planks':
        for y in (20, 38):
            c.fill_mask(inner & (ys == y), rgb('#4e2c18'))
            c.fill_mask(inner & (ys == y + 1), rgb('#b07a4a'))
        for (x, y) in ((10, 9), (W - 12, 9), (10, H - 11), (W - 12, H - 11)):
            c.rect(x, y, 2, 2, rgb('#3a2214'))
            c.px(x, y, rgb('#d8c0a0'))
        for _ in range(30):
            x, y = int(rng.randint(8, W - 14)), int(rng.randint(6, H - 6))
            if inner[y, x]:
                c.hline(x, y, int(rng.randint(3, 8)), rgb('#7e4e2c'))
    elif tex == 'stone':
        # Misty ranges behind the lettering, a grassy foot along the bottom.
        xr = np.arange(W)
        far = np.round(34 - 12 * np.abs(np.sin(xr / 23.0 + 0.5)) - 5 * np.sin(xr / 9.0)).astype(int)
        near = np.round(44 - 8 * np.abs(np.sin(xr / 31.0 + 2.0)) - 3 * np.sin(xr / 7.0)).astype(int)
        c.fill_mask(inner & (ys >= far[None, :]), rgb('#5e7490'))
        c.fill_mask(inner & (ys >= far[None, :]) & (ys < far[None, :] + 2) &
                    (far[None, :] < 26), rgb('#dfe8f4'))
        c.fill_mask(inner & (ys >= near[None, :]), rgb('#4c6a58'))
        c.fill_mask(inner & (ys >= H - 9), rgb('#5e8a48'))
        for x in range(5, W - 5):
            c.vline(x, H - 10 - int(rng.randint(0, 3)), 2, rgb('#7fb45a') if x % 3 else rgb('#a4d070'))
    elif tex == 'bricks':
        for row, y in enumerate(range(4, H - 4, 10)):
            c.fill_mask(inner & (ys == y), rgb('#1c1828'))
            off = 0 if row % 2 == 0 else 12
            for x in range(off + 4, W - 4, 24):
                c.fill_mask(inner & (xs == x) & (ys > y) & (ys < y + 10), rgb('#1c1828'))
            c.fill_mask(inner & (ys == y + 1), rgb('#4a4260'))
    else:
        for (cx, cy, s) in ((30, 46, 1.0), (286, 14, 0.9), (250, 50, 0.7), (70, 10, 0.6)):
            cloud = np.zeros((H, W), bool)
            for (dx, dy, rx, ry) in ((0, 0, 16, 6), (-12, 3, 10, 5), (12, 3, 11, 5)):
                cloud |= ((xs - cx - dx * s) / (rx * s)) ** 2 + ((ys - cy - dy * s) / (ry * s)) ** 2 <= 1
            c.blend_mask(cloud & inner, (255, 255, 255, 70))

    label = big_text(f'STAGE {n}', 4, st['ramp'], depth=rgb(st['depth']), depth_px=3,
                     outline_px=2, shine=None)
    emb = _emblem(group)
    total = emb.w + 10 + label.w
    x0 = (W - total) // 2
    c.blit(emb, x0, (H - emb.h) // 2)
    c.blit(label, x0 + emb.w + 10, (H - label.h) // 2 + 1)
    return c


def all_screens():
    out = {
        'title.png': title_picture(),
        'stageclear.png': stage_clear_panel(),
        'stageselect.png': stage_select_panel(),
        'select.png': cursor_bar(),
        'blueback.png': header_strip(),
    }
    for n in range(1, 21):
        out[f'stage{n}.png'] = stage_banner(n)
    return out
