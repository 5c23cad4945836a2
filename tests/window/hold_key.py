#!/usr/bin/python3
"""Holds keys as a player does who presses early and lets go once the game has answered.

For each key in turn: press it, wait until a region of the screen shows another picture, and let
it go at once. Fails when the picture has not changed within 20 s.
    hold_key.py WxH+X+Y KEY [KEY...]      (X key names: space, Return, Escape, Up, Right, ...)

The game samples keys once per pass rather than queueing them, so a key pressed too early (during
a slide, a pause, a cooldown) is only taken if it is still held when the game looks. A key held
too long is taken again, though: an arrow still held when the slide it started ends (160 ms
later) makes a second move. One process looking at the screen every few milliseconds lets go
within a few milliseconds of the change, where a new `import` for every look takes 100-300 ms.
"""
import re
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

CAP_SECONDS = 20.0
LOOK_EVERY_SECONDS = 0.003


def main() -> int:
    if len(sys.argv) < 3 or not re.fullmatch(r"\d+x\d+\+\d+\+\d+", sys.argv[1]):
        print("usage: hold_key.py WxH+X+Y KEY [KEY...]", file=sys.stderr)
        return 2
    w, h, x, y = (int(n) for n in re.split(r"[x+]", sys.argv[1]))
    screen = display.Display()
    root = screen.screen().root

    def picture() -> bytes:
        return root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data

    keys = sys.argv[2:]
    for number, name in enumerate(keys, start=1):
        code = screen.keysym_to_keycode(XK.string_to_keysym(name))
        if code == 0:
            print(f"hold_key.py: no key named {name}", file=sys.stderr)
            return 2
        before = picture()
        xtest.fake_input(screen, X.KeyPress, code)
        screen.sync()
        deadline = time.monotonic() + CAP_SECONDS
        changed = False
        while not changed and time.monotonic() < deadline:
            time.sleep(LOOK_EVERY_SECONDS)
            changed = picture() != before
        xtest.fake_input(screen, X.KeyRelease, code)
        screen.sync()
        if not changed:
            print(f"the picture did not change within {CAP_SECONDS:.0f} s while {name} was held "
                  f"(key {number} of {len(keys)})", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
