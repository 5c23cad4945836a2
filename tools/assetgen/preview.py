#!/usr/bin/python3
"""Compose mock screens from the generated files, to eyeball the pack.

    /usr/bin/python3 tools/assetgen/preview.py [out_dir]   (default /tmp/assetgen-preview)

Reads Images/ as written by generate.py and lays the pieces out at the
positions the game uses.  White text is faked with our own pixel font or
plain rectangles; the real game prints it with its own font.
"""
import sys
from pathlib import Path

import numpy as np
from PIL import Image

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from pixels import Canvas  # noqa: E402
from glyphs import small_text  # noqa: E402

IMAGES = HERE.parents[1] / 'Images'
W, H, T = 640, 480, 32


def load(name):
    img = Image.open(IMAGES / name).convert('RGBA')
    return Canvas.from_array(np.array(img))


def text(c, s, x, y, color=(255, 255, 255, 255)):
    # 16-px-ish stand-in for the game's font: our 5x7 glyphs doubled.
    c.blit(small_text(s.upper(), color, scale=2), x, y + 1)


# Inner walls shared by the mocks (cells inside the 18 x 13 play area).
INNER = [(4, 3), (5, 3), (6, 3), (12, 5), (12, 6), (12, 7), (8, 9), (9, 9),
         (15, 10), (3, 10), (16, 3)]
BLOCKS = [('red', 3, 6), ('red', 9, 4), ('blue', 6, 7), ('green', 14, 4),
          ('yellow', 10, 11), ('pink', 5, 12), ('purple', 17, 8), ('black', 15, 12),
          ('black', 2, 2)]
GROUPS = {
    1: ('tile01.png', 'wood1.png', 'wood1.png'),
    2: ('tile02.png', 'mountain01.png', 'mountain01.png'),
    3: ('tile03.png', None, 'block01.png'),
    4: ('tile04.png', 'blue_wall.png', 'blue_wall.png'),
}


def playfield(group, stage):
    floor, ring, inner = GROUPS[group]
    c = Canvas(W, H, (0, 0, 0, 255))
    fl = load(floor)
    for y in range(0, H, T):
        for x in range(0, W, T):
            c.blit(fl, x, y)
    cols, rows = W // T, H // T
    for cy in range(rows):
        for cx in range(cols):
            if cx in (0, cols - 1) or cy in (0, rows - 1):
                if ring:
                    piece = ring
                else:
                    top, bot = cy == 0, cy == rows - 1
                    left, right = cx == 0, cx == cols - 1
                    piece = ('wall01.png' if top and left else 'wall03.png' if top and right
                             else 'wall06.png' if bot and left else 'wall08.png' if bot and right
                             else 'wall02.png' if top else 'wall07.png' if bot
                             else 'wall04.png' if left else 'wall05.png')
                c.blit(load(piece), cx * T, cy * T)
    for (cx, cy) in INNER:
        c.blit(load(inner), cx * T, cy * T)
    for (name, cx, cy) in BLOCKS:
        c.blit(load(f'{name}.png'), cx * T, cy * T)
    c.blit(load('right1.png'), 7 * T, 6 * T)
    c.blit(load('down2.png'), 8 * T, 11 * T)
    c.blit(load('blueback.png'), 0, 0)
    text(c, f'STAGE {stage}', 5, 5)
    c.rect(95, 5, 112, 16, (255, 255, 255, 255))      # the step counter line
    return c


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else '/tmp/assetgen-preview')
    out.mkdir(parents=True, exist_ok=True)
    for g, stage in ((1, 3), (2, 7), (3, 12), (4, 18)):
        playfield(g, stage).save_png(out / f'play_group{g}.png')

    bg = Canvas.from_array(np.array(Image.open(IMAGES / 'bg_jan.jpg').convert('RGBA')))
    t = bg.copy()
    t.blit(load('title.png'), 100, 20)
    t.rect(260, 360, 104, 16, (0, 0, 0, 255))
    t.save_png(out / 'title.png')

    s = bg.copy()
    s.blit(load('stageselect.png'), 60, 40)
    for i in range(20):
        col, r = divmod(i, 10)
        y = 126 + 24 * r + (24 if r >= 5 else 0)
        x = 70 if col == 0 else 325
        if i in (2, 13):
            s.blit(load('select.png'), x, y - 4)
        shade = (255, 255, 255, 255) if i < 14 else (150, 150, 160, 255)
        text(s, f'STAGE {i + 1}  BEST 42', x, y, shade)
    s.save_png(out / 'stageselect.png')

    b = playfield(2, 7)
    b.blit(load('stage7.png'), 160, 210)
    b.save_png(out / 'banner_group2.png')
    sheet = Canvas(340, 4 * 70, (40, 40, 40, 255))
    for k, n in enumerate((3, 9, 14, 20)):
        sheet.blit(load(f'stage{n}.png'), 10, 5 + 70 * k)
    sheet.save_png(out / 'banners.png')

    cl = playfield(3, 12)
    cl.blit(load('stageclear.png'), 160, 160)
    for k, (s_, col) in enumerate((('STEPS 57', (255, 255, 255, 255)),
                                   ('BEST  49', (255, 255, 80, 255)),
                                   ('NEW RECORD', (255, 255, 80, 255)),
                                   ('PRESS A KEY', (255, 255, 255, 255)))):
        text(cl, s_, 180, 210 + 24 * k, col)
    cl.save_png(out / 'clear_group3.png')
    print(f'previews in {out}')


if __name__ == '__main__':
    main()
