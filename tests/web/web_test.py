#!/usr/bin/python3
"""The browser version as a player meets it, in headless Chromium: from the title to stage 1,
stage 1 played to its clear by its stored solution with key presses, the clear panel compared
with the headless runner's picture of the same clear, the progress record in IndexedDB, and, after
a reload, stage 2 open.
   web_test.py SITE_DIR HEADLESS_PROGRAM [SCREENSHOT_DIR]
SITE_DIR is the web preset's folder of static files; HEADLESS_PROGRAM is tessarind-headless of a
native build, which draws the expected clear panel."""
import base64
import io
import os
import re
import struct
import subprocess
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import chromium, served, wait_for  # noqa: E402

TOP = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
KEYS = {"U": Keys.ARROW_UP, "D": Keys.ARROW_DOWN, "L": Keys.ARROW_LEFT, "R": Keys.ARROW_RIGHT}
STEPS = re.compile(r"現在の歩数: (\d+) 歩")


def stage_one_solution():
    with open(os.path.join(TOP, "Data", "solutions.txt"), encoding="utf-8") as f:
        fields = f.readline().split()
    assert fields[0] == "1", fields
    return int(fields[1]), fields[3]


def press(driver, key):
    """A player's tap: the key down for about a tenth of a second, then up."""
    ActionChains(driver, duration=0).key_down(key).pause(0.1).key_up(key).perform()


def steps_shown(driver):
    texts = driver.execute_script("return tessarindTest.texts") or []
    for text in reversed(texts):
        match = STEPS.search(text)
        if match:
            return int(match.group(1))
    return None


def canvas_picture(driver):
    """The page's 640 x 480 canvas, as the game drew it (not the scaled screen)."""
    url = driver.execute_script("return document.getElementById('game').toDataURL('image/png')")
    data = base64.b64decode(url.split(",", 1)[1])
    return Image.open(io.BytesIO(data)).convert("RGB")


def headless_clear_picture(program, moves):
    """The clear panel of stage 1 from a first play of it, drawn by the headless runner."""
    with tempfile.TemporaryDirectory(prefix="tessarind-web-test-") as work:
        for folder in ("Images", "Sounds", "Data"):
            os.symlink(os.path.join(TOP, folder), os.path.join(work, folder))
        lines = ["600 press Space", "640 release Space", "1500 press Enter", "1540 release Enter"]
        ms = 3000
        names = {"U": "Up", "D": "Down", "L": "Left", "R": "Right"}
        for move in moves:
            lines += ["%d press %s" % (ms, names[move]), "%d release %s" % (ms + 40, names[move])]
            ms += 250
        shot = os.path.join(work, "clear.png")
        lines += ["%d shot %s" % (ms + 1500, shot), "%d close" % (ms + 1600)]
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ, XDG_CONFIG_HOME=work)
        subprocess.run([program, "--script", "script.txt", "--idle-ms", "0"], cwd=work, env=env,
                       check=True, stdout=subprocess.DEVNULL)
        return Image.open(shot).convert("RGB")


def differing_pixels(a, b):
    assert a.size == b.size == (640, 480), (a.size, b.size)
    pa, pb = a.tobytes(), b.tobytes()
    return sum(1 for i in range(0, len(pa), 3) if pa[i:i + 3] != pb[i:i + 3])


def read_stored(driver, path):
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; tessarindTest.readStored(arguments[0], done);",
        path)


def main():
    site, headless = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    best, moves = stage_one_solution()
    assert len(moves) == best
    expected_clear = headless_clear_picture(headless, moves)

    with served(site) as url, chromium() as driver:
        driver.set_script_timeout(60)
        driver.get(url)
        wait_for(driver, "the title waiting for a key",
                 "tessarindTest.waiting && tessarindTest.images.some(i => /title/i.test(i))")
        if shots:
            driver.save_screenshot(os.path.join(shots, "title.png"))
        press(driver, Keys.SPACE)
        wait_for(driver, "the stage select screen",
                 "!tessarindTest.waiting && tessarindTest.images.some(i => /stageselect/i.test(i))")
        press(driver, Keys.ENTER)
        wait_for(driver, "stage 1 in play, no step taken",
                 "tessarindTest.texts.some(t => t.includes('STAGE 1')) && "
                 "tessarindTest.texts.some(t => t.includes('現在の歩数: 0 歩'))")
        syncs_before = driver.execute_script("return tessarindTest.syncs")
        for count, move in enumerate(moves, start=1):
            press(driver, KEYS[move])
            if count < len(moves):
                wait_for(driver, "step %d (%s)" % (count, move),
                         "(tessarindTest.texts.join('\\n').match(/現在の歩数: (\\d+) 歩/g) || [])"
                         ".some(t => t === '現在の歩数: %d 歩')" % count)
            if shots and count == 12:
                driver.save_screenshot(os.path.join(shots, "play.png"))
        wait_for(driver, "the clear panel waiting for a key",
                 "tessarindTest.waiting && tessarindTest.images.some(i => /stageclear/i.test(i))")
        if shots:
            driver.save_screenshot(os.path.join(shots, "clear.png"))

        # The clear panel as the desktop draws it: the same pixels as the headless runner's.
        differing = differing_pixels(canvas_picture(driver), expected_clear)
        assert differing == 0, "%d pixels of the clear panel differ from the desktop's" % differing

        # The record reached IndexedDB whole: 124 bytes, stage 1 cleared in its best count.
        wait_for(driver, "the save stored", "tessarindTest.syncs > %d" % syncs_before)
        stored = read_stored(driver, "Savedata.dat")
        assert stored is not None and len(stored) == 124, stored
        cleared, *bests = struct.unpack("<31i", bytes(stored))
        assert cleared == 1 and bests[1] == best, (cleared, bests[:3])

        # After a reload the progress is read back: stage 2 is open and starts.
        driver.refresh()
        wait_for(driver, "the title after the reload",
                 "tessarindTest.waiting && tessarindTest.images.some(i => /title/i.test(i))")
        assert driver.execute_script("return tessarindTest.readFile('Savedata.dat')") == stored
        press(driver, Keys.SPACE)
        wait_for(driver, "the stage select screen after the reload",
                 "!tessarindTest.waiting && tessarindTest.images.some(i => /stageselect/i.test(i))")
        press(driver, Keys.ARROW_RIGHT)
        press(driver, Keys.ENTER)
        wait_for(driver, "stage 2 in play", "tessarindTest.texts.some(t => t.includes('STAGE 2'))")
        errors = driver.execute_script("return tessarindTest.errors")
        assert not errors, errors
    print("web test: stage 1 cleared in %d steps in Chromium, the clear panel as the desktop's, "
          "the 124-byte record kept, stage 2 open after a reload" % best)


if __name__ == "__main__":
    main()
