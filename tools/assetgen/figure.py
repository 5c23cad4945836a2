"""The player figure: a small kid in a teal tunic and a red scarf.

Twelve 32 x 32 frames, three per direction.  The game plays them 1,2,3,2:
frame 2 is standing, 1 and 3 have opposite feet forward.  Front and back
frames 3 are mirror images of frames 1; the left-facing set mirrors the
right-facing one.  The outline is added automatically around the whole
silhouette, so the drawings below only hold the fills.

Colours were picked to read on all four floors: the warm red scarf pops on
the blue field, the teal tunic on the wooden and earthen floors, and the
dark outline plus a soft floor shadow carry it on the dungeon stone.
"""
from pixels import Canvas, rgb, from_ascii, add_outline, ellipse_mask

PALETTE = {
    'h': rgb('#6b3f26'), 'H': rgb('#a0663a'), 'd': rgb('#4a2a1a'),
    's': rgb('#f7cfa6'), 'S': rgb('#dfa680'), 'c': rgb('#f2947f'),
    'e': rgb('#2a1f33'), 'w': rgb('#ffffff'), 'm': rgb('#b0503f'),
    'r': rgb('#dc4a3a'), 'R': rgb('#9e2a2a'),
    't': rgb('#3aa3ad'), 'T': rgb('#27778a'), 'u': rgb('#7fd6d2'),
    'b': rgb('#5a3826'), 'y': rgb('#f2d35a'),
    'p': rgb('#3b4676'), 'P': rgb('#29315a'),
    'o': rgb('#7a4a2c'), 'O': rgb('#4d2e1c'),
}

_HAIR_TOP = [
    "......hhhhhh......",
    "....hhHHhhhhhh....",
    "...hHHhhhhhhhhh...",
    "..hHhhhhhhhhhhhh..",
    "..hhhhhhhhhhhhhh..",
    "..hhhhhhhhhhhhhh..",
]

HEAD_FRONT = _HAIR_TOP + [
    "..hhhshhhhhhshhh..",
    "..hhsssshhsssshh..",
    "..hsswesssswessh..",
    "..hsseesssseessh..",
    "..hsseesssseessh..",
    "..hscsssmmssscsh..",
    "....ssssssssss....",
]

HEAD_BACK = _HAIR_TOP + [
    "..hhhhhhhhhhhhhh..",
    "..hhhhhhhhhhhhhh..",
    "..hhhhhhhhhhhhhh..",
    "..dhhhhhhhhhhhhd..",
    "..dhhhhhhhhhhhhd..",
    "..ddhhhhhhhhhhdd..",
    "....dddddddddd....",
]

HEAD_SIDE = [
    "......hhhhhh......",
    "....hhHHhhhhhh....",
    "...hHHhhhhhhhhh...",
    "..hHhhhhhhhhhhhh..",
    "..hhhhhhhhhhhhhh..",
    "..hhhhhhhhhhhhhhh.",
    "..hhhhhhhhhsshhhh.",
    "..hhhhhhhhssssssh.",
    "..hhhhhhhsssswess.",
    "..dhhhhhhsssseess.",
    "..dhhhhhhsssceess.",
    "...dhhhhhssssssm..",
    "....dhhhsssssss...",
]

BODY_FRONT = [
    "....rrrrrrrrrr....",
    "...urrrrrrrrrrt...",
    "..uTttRrttttttTt..",
    "..uTtttRttttttTt..",
    "..uTttttttttttTt..",
    "..sbbbbbyybbbbbs..",
    "...pppppppppppp...",
]
BODY_FRONT_STEP = [
    "....rrrrrrrrrr....",
    "...urrrrrrrrrrt...",
    "..uTttRrttttttTt..",
    "..uTtttRttttttTt..",
    "..sTttttttttttTt..",
    "...bbbbbyybbbbbs..",
    "...pppppppppppps..",
]
BODY_BACK = [
    "....rrrrrrrrrr....",
    "...urrrRRrrrrrt...",
    "..uTttttRRttttTt..",
    "..uTttttRrttttTt..",
    "..uTttttttttttTt..",
    "..sbbbbbbbbbbbbs..",
    "...pppppppppppp...",
]
BODY_BACK_STEP = [
    "....rrrrrrrrrr....",
    "...urrrRRrrrrrt...",
    "..uTttttRRttttTt..",
    "..uTttttRrttttTt..",
    "..sTttttttttttTt..",
    "...bbbbbbbbbbbbs..",
    "...pppppppppppps..",
]
LEGS_FRONT = [
    "....ppppPPpppp....",
    "....pppP..Pppp....",
    "....oooO..Oooo....",
    "....OOOO..OOOO....",
]
LEGS_FRONT_STEP = [
    "....ppppPPpppp....",
    "....pppP..oooo....",
    "....oooO..OOOO....",
    "....OOOO..........",
]


def _side_body(arm):
    rows = {
        'mid':  ["...RruttTTttT.....", "..R..uttTTttT.....", ".....uttTTttT.....",
                 ".....uttssttT....."],
        'fwd':  ["...RrutttTTtT.....", "..R..utttTTtT.....", ".....utttTTtT.....",
                 ".....uttttTss....."],
        'back': ["...RruTTttttT.....", "..R..uTTttttT.....", ".....uTTttttT.....",
                 ".....sstttttT....."],
    }[arm]
    return [".....rrrrrrrrr...."] + rows + [".....bbbbbbbb.....", ".....pppppppp....."]


LEGS_SIDE = {
    'mid':  ["......pppPPP......", "......pppPPP......", "......ooooooo.....",
             "......OOOOOOO....."],
    'near': [".....PPPpppp......", "....PPP...ppp.....", "...OOOO...oooo....",
             "...OOOO...OOOO...."],
    'far':  [".....pppPPPP......", "....ppp...PPP.....", "...oooo...OOOO....",
             "...OOOO...OOOO...."],
}

# Where the 18-column drawing sits in the 32 x 32 cell.
OX, OY = 7, 4


def _frame(rows):
    fig = from_ascii(rows, PALETTE)
    cell = Canvas(32, 32)
    # Soft translucent shadow under the feet anchors the figure on any floor.
    cell.fill_mask(ellipse_mask(18, 5), (12, 10, 16, 70), OX, OY + 22)
    body = Canvas(32, 32)
    body.blit(fig, OX, OY)
    add_outline(body)
    cell.blit(body, 0, 0)
    return cell


def all_frames():
    down2 = _frame(HEAD_FRONT + BODY_FRONT + LEGS_FRONT)
    down1 = _frame(HEAD_FRONT + BODY_FRONT_STEP + LEGS_FRONT_STEP)
    up2 = _frame(HEAD_BACK + BODY_BACK + LEGS_FRONT)
    up1 = _frame(HEAD_BACK + BODY_BACK_STEP + LEGS_FRONT_STEP)
    right2 = _frame(HEAD_SIDE + _side_body('mid') + LEGS_SIDE['mid'])
    right1 = _frame(HEAD_SIDE + _side_body('fwd') + LEGS_SIDE['near'])
    right3 = _frame(HEAD_SIDE + _side_body('back') + LEGS_SIDE['far'])
    frames = {
        'down1.png': down1, 'down2.png': down2, 'down3.png': down1.flipped_h(),
        'up1.png': up1, 'up2.png': up2, 'up3.png': up1.flipped_h(),
        'right1.png': right1, 'right2.png': right2, 'right3.png': right3,
        'left1.png': right1.flipped_h(), 'left2.png': right2.flipped_h(),
        'left3.png': right3.flipped_h(),
    }
    return frames


def face_icon():
    """32 x 32 window icon: the figure's head at twice the size."""
    head = from_ascii(HEAD_FRONT + ["....rrrrrrrrrr...."], PALETTE)
    c = Canvas(18, 16)
    c.blit(head, 0, 1)
    add_outline(c)
    big = c.crop(1, 0, 16, 16).scaled(2)
    return big
