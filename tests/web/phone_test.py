#!/usr/bin/python3
"""The browser version on a phone, in headless Chromium with touch at a phone's size: the page's
buttons show with the first touch, beside the picture and never over it, and press the keys of
their actions (Undo undoes a move, and the others do what their keys do); a key or a controller
hides them; the picture fits portrait, landscape and a tablet; fingers on the page neither scroll,
zoom nor reload it; a stand-in controller confirms, walks the figure, undoes, restarts, asks for a
hint and goes back, as the desktop maps its buttons; and with the server gone
after a first visit the page opens from its service worker, plays stage 1 and finds a hint, and
its Undo button follows the settings file's binding; a new build at the same address replaces
the old one's files.
   phone_test.py SITE_DIR [SCREENSHOT_DIR]
The game's own touch (a tap walks to a cell, a swipe is a move, taps on the stage select) is
tested by game_touch(), run while GAME_TOUCH is set."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import chromium, served, wait_for  # noqa: E402
from phone import (LANDSCAPE, PORTRAIT, STAND_IN_PAD, TABLET, after_a_pass, as_phone,  # noqa: E402
                   on_picture, pad_press, pad_tap, rect, swipe, tap, tap_button, tap_picture,
                   touch)
from web_test import (DOWN_KEY, ENTER_KEY, KEYS, TOP, canvas_picture, press,  # noqa: E402
                      ready_for, stored_solution)

# The game's side of touch: a tap on a floor cell walks there by a shortest path, a swipe is one
# move, a tap on a stage select row moves the cursor there and a second tap plays it. On once the
# game has it: game_touch() tests it.
GAME_TOUCH = True

READY = ("navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === "
         "'activated'")
TITLE = "tessarindTest.waiting && tessarindTest.images.some(i => /title/i.test(i))"
SELECT = "!tessarindTest.waiting && tessarindTest.images.some(i => /stageselect/i.test(i))"
U_KEY = 22  # DirectInput's U, which the settings file below moves undo to
ARROW = "tessarindTest.texts.some(t => '↑↓←→'.includes(t))"  # a hint's arrow on the picture
HINT = "tessarindTest.texts.some(t => t.startsWith('ヒント') || '↑↓←→'.includes(t))"


def steps(count):
    return "tessarindTest.texts.includes('現在の歩数: %d 歩')" % count


def buttons_shown(driver):
    return driver.execute_script(
        "return getComputedStyle(document.getElementById('pad')).display !== 'none'")


LAYOUT = """
const box = (e) => e.getBoundingClientRect().toJSON();
const game = document.getElementById('game');
const pad = document.getElementById('pad');
const style = getComputedStyle(pad);
const parts = Array.from(pad.children, box);
return {picture: box(game), play: box(document.getElementById('play')), pad: box(pad),
  row: getComputedStyle(document.getElementById('play')).flexDirection === 'row',
  padWidth: Math.max(...parts.map((p) => p.width)) + parseFloat(style.paddingLeft) +
    parseFloat(style.paddingRight),
  padHeight: parts.reduce((sum, p) => sum + p.height, 0) + parseFloat(style.rowGap) *
    (parts.length - 1) + parseFloat(style.paddingTop) + parseFloat(style.paddingBottom),
  smooth: game.classList.contains('smooth'),
  buttons: Array.from(document.querySelectorAll('#pad button'), box)};
"""


def check_layout(driver, size):
    """The whole picture in the viewport, 4:3, as large as it fits beside the buttons: sharp at a
    whole multiple in device pixels where 640 x 480 CSS pixels fit, smooth below; every button
    at least 44 CSS pixels and off the picture, below it in portrait and beside it in landscape."""
    width, height, ratio = size
    wait_for(driver, "the viewport at %dx%d" % (width, height),
             "innerWidth === %d && innerHeight === %d" % (width, height))
    after_a_pass(driver, "the page laid out again")
    m = driver.execute_script(LAYOUT)
    picture, pad, play = m["picture"], m["pad"], m["play"]
    assert (picture["left"] >= -0.5 and picture["top"] >= -0.5 and
            picture["right"] <= width + 0.5 and picture["bottom"] <= height + 0.5), (picture, size)
    assert abs(picture["width"] * 3 - picture["height"] * 4) < 2, picture
    assert m["row"] == (width > height), m
    if m["row"]:
        assert pad["left"] >= picture["right"] - 0.5 or pad["right"] <= picture["left"] + 0.5
        room = (play["width"] - m["padWidth"], play["height"])
    else:
        assert pad["top"] >= picture["bottom"] - 0.5, (pad, picture)
        room = (play["width"], play["height"] - m["padHeight"])
    if room[0] >= 640 * 0.98 and room[1] >= 480 * 0.98:  # 640 x 480 fits, or nearly
        device = picture["width"] * ratio
        assert not m["smooth"] and abs(device / 640 - round(device / 640)) < 1e-6, (picture, size)
        assert (device + 640) / ratio > min(room[0], room[1] * 4 / 3) / 0.98, (picture, room)
    else:
        assert m["smooth"], (picture, size)
        assert min(room[0] - picture["width"], room[1] - picture["height"]) < 1.5, (picture, room)
    for button in m["buttons"]:
        assert button["width"] >= 44 and button["height"] >= 44, button
        assert (button["left"] >= picture["right"] or button["right"] <= picture["left"] or
                button["top"] >= picture["bottom"] or button["bottom"] <= picture["top"]), \
            (button, picture)
        assert button["bottom"] <= height + 0.5 and button["right"] <= width + 0.5, button


def fingers_keep_the_page(driver):
    """Swipes on the picture and the buttons, a pull down from the top and a pinch: the page never
    scrolls, zooms or reloads (a mark on window survives)."""
    driver.execute_script("window.phoneMark = 'kept';")
    picture, pad = rect(driver, "#game"), rect(driver, "#pad")
    middle = (picture["left"] + picture["width"] / 2, picture["top"] + picture["height"] / 2)
    for points in ([(middle[0], picture["top"] + 4), (middle[0], picture["bottom"] + 200)],
                   [middle, (middle[0], picture["top"] - 100)],
                   [middle, (picture["left"] - 100, middle[1])],
                   [(pad["left"] + 20, pad["bottom"] - 20), (pad["left"] + 20, pad["top"] - 200)]):
        swipe(driver, points)
    touch(driver, "touchStart", [(middle[0] - 20, middle[1]), (middle[0] + 20, middle[1])])
    touch(driver, "touchMove", [(middle[0] - 150, middle[1]), (middle[0] + 150, middle[1])])
    touch(driver, "touchEnd", [])
    after_a_pass(driver, "the page after the fingers")
    state = driver.execute_script(
        "return [window.phoneMark, scrollX, scrollY, document.scrollingElement.scrollTop, "
        "visualViewport.scale, visualViewport.offsetTop]")
    assert state == ["kept", 0, 0, 0, 1, 0], state


def show_buttons(driver):
    """A touch off the picture (the black round it) shows the buttons again after a key."""
    assert not buttons_shown(driver), "a key or the controller left the buttons shown"
    stage = rect(driver, "#stage")
    tap(driver, stage["left"] + 4, stage["bottom"] - 4)
    wait_for(driver, "the buttons shown by a touch off the picture",
             "getComputedStyle(document.getElementById('pad')).display !== 'none'")


def key_move(driver, move, count):
    ready_for(driver, DOWN_KEY, "the play screen to read the arrows")
    press(driver, KEYS[move])
    wait_for(driver, "step %d by a key" % count, steps(count))


def through_the_buttons(driver):
    """Stage 1 in play from its start: each game button does what its key does."""
    moves = stored_solution(1)[1]
    key_move(driver, moves[0], 1)
    show_buttons(driver)
    for action, expected in (("undo", steps(0)), ("redo", steps(1)), ("restart", steps(0)),
                             ("hint", HINT),
                             ("back", SELECT)):
        if action == "restart":
            key_move(driver, moves[1], 2)
            show_buttons(driver)
        tap_button(driver, action)
        wait_for(driver, "the %s button to act" % action, expected)


def first_visit(driver, url, shots):
    """From the title to stage 1 by touch and a controller, the layouts, the fingers and the
    buttons; returns once the service worker keeps the site."""
    as_phone(driver, PORTRAIT)
    driver.get(url)
    wait_for(driver, "the title waiting for a key", TITLE)
    driver.execute_script(STAND_IN_PAD)
    assert not buttons_shown(driver), "buttons shown before any touch"
    tap_picture(driver, 320, 240)
    wait_for(driver, "the stage select after a tap on the title", SELECT)
    assert buttons_shown(driver), "no buttons after a touch"
    check_layout(driver, PORTRAIT)

    # The controller: A confirms, the stick and the D-pad walk; using it hides the buttons.
    ready_for(driver, ENTER_KEY, "the stage select to take Enter")
    pad_press(driver, ("buttons", 0), "tessarindTest.texts.some(t => t.includes('STAGE 1'))")
    wait_for(driver, "stage 1 in play", steps(0))
    moves = stored_solution(1)[1]
    stick = {"R": (0, 1), "L": (0, -1), "D": (1, 1), "U": (1, -1)}
    dpad = {"U": 12, "D": 13, "L": 14, "R": 15}
    for count, move in enumerate(moves[:2], start=1):
        ready_for(driver, DOWN_KEY, "the play screen to read the arrows")
        if count == 1:
            axis, sign = stick[move]
            pad_press(driver, ("axes", axis), steps(count), 0.9 * sign)
        else:
            pad_press(driver, ("buttons", dpad[move]), steps(count))
    ready_for(driver, DOWN_KEY, "the figure to stop")
    assert driver.execute_script("return %s" % steps(2)), "a held pad moved more than once"
    # The other buttons, as the desktop maps them: X undoes, the right shoulder asks for a hint,
    # Y restarts, B goes back; A plays again and the D-pad walks the two steps again.
    for button, expected in ((2, steps(1)), (5, HINT), (3, steps(0)), (1, SELECT)):
        ready_for(driver, DOWN_KEY if button != 1 else 1, "the play screen to read the pad")
        pad_tap(driver, ("buttons", button))
        wait_for(driver, "the pad's button %d to act" % button, expected)
    ready_for(driver, ENTER_KEY, "the stage select to take Enter")
    pad_press(driver, ("buttons", 0), steps(0))
    for count, move in enumerate(moves[:2], start=1):
        ready_for(driver, DOWN_KEY, "the play screen to read the arrows")
        pad_press(driver, ("buttons", dpad[move]), steps(count))
    show_buttons(driver)
    check_layout(driver, PORTRAIT)
    tap_button(driver, "undo")
    wait_for(driver, "the Undo button to undo the second step", steps(1))
    if shots:
        # The hint's arrow shows on the pictures, as a player would ask for it.
        tap_button(driver, "hint")
        wait_for(driver, "the hint's arrow", ARROW)
        driver.save_screenshot(os.path.join(shots, "phone-portrait.png"))
        for size, name in ((LANDSCAPE, "phone-landscape"), (TABLET, "tablet")):
            as_phone(driver, size)
            check_layout(driver, size)
            driver.save_screenshot(os.path.join(shots, name + ".png"))
        as_phone(driver, PORTRAIT)

    # Fingers anywhere (the game may take the swipes as moves), then stage 1 from its start.
    fingers_keep_the_page(driver)
    tap_button(driver, "restart")
    wait_for(driver, "stage 1 from its start", steps(0))
    through_the_buttons(driver)

    # Landscape: the buttons beside the picture; the switch moves them to the other side, and
    # the page remembers it.
    as_phone(driver, LANDSCAPE)
    check_layout(driver, LANDSCAPE)
    assert rect(driver, "#pad")["left"] >= rect(driver, "#game")["right"] - 0.5
    side = rect(driver, "#pad button.side")
    tap(driver, side["left"] + side["width"] / 2, side["top"] + side["height"] / 2)
    wait_for(driver, "the buttons on the left",
             "document.getElementById('pad').getBoundingClientRect().right <= "
             "document.getElementById('game').getBoundingClientRect().left + 0.5")
    check_layout(driver, LANDSCAPE)
    as_phone(driver, TABLET)
    check_layout(driver, TABLET)
    as_phone(driver, PORTRAIT)
    wait_for(driver, "the service worker in charge of the page", READY)
    # Installable: the manifest names the game and its icons, each of the size it says.
    manifest = driver.execute_script(
        "return fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json())")
    assert manifest["name"] == "Tessarind" and manifest["background_color"] == "#111111", manifest
    sizes = driver.execute_script(
        "return Promise.all(arguments[0].map((icon) => new Promise((done) => { "
        "const image = new Image(); image.onload = () => done([icon.sizes, image.naturalWidth, "
        "image.naturalHeight]); image.onerror = () => done([icon.sizes, 0, 0]); "
        "image.src = icon.src; })))", manifest["icons"])
    assert sorted(s for s, _, _ in sizes) == ["192x192", "512x512"], sizes
    assert all(s == "%dx%d" % (w, h) for s, w, h in sizes), sizes
    assert not driver.execute_script("return tessarindTest.errors")


SETTINGS = "[keys]\nundo = U\n"


def offline(driver):
    """The server is gone: a reload opens the title from the service worker, stage 1 plays and
    a hint comes from its worker; then the settings file moves undo to U, and after a reload the
    page's Undo button presses U."""
    driver.refresh()
    wait_for(driver, "the title with no server", TITLE)
    assert driver.execute_script("return localStorage.getItem('tessarind.buttonSide')") == "left"
    tap_picture(driver, 320, 240)
    wait_for(driver, "the stage select with no server", SELECT)
    ready_for(driver, ENTER_KEY, "the stage select to take Enter")
    press(driver, Keys.RETURN)
    wait_for(driver, "stage 1 in play with no server", steps(0))
    ready_for(driver, DOWN_KEY, "the play screen to read the arrows")
    press(driver, KEYS[stored_solution(1)[1][0]])
    wait_for(driver, "a step with no server", steps(1))
    ready_for(driver, 35, "the play screen to read H")
    press(driver, "h")
    wait_for(driver, "a hint with no server", ARROW)

    driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; const fs = Module.tessarindRuntime().FS;"
        "try { fs.mkdir('/play/config/tessarind'); } catch (e) {}"
        "fs.writeFile('/play/config/tessarind/settings.ini', arguments[0]);"
        "fs.syncfs(false, done);", SETTINGS)
    driver.refresh()
    wait_for(driver, "the title after the settings", TITLE)
    wait_for(driver, "undo's key told to the page",
             "Module.tessarind.actionKeys().undo === %d" % U_KEY)
    tap_picture(driver, 320, 240)
    wait_for(driver, "the stage select", SELECT)
    ready_for(driver, ENTER_KEY, "the stage select to take Enter")
    press(driver, Keys.RETURN)
    wait_for(driver, "stage 1 in play", steps(0))
    ready_for(driver, DOWN_KEY, "the play screen to read the arrows")
    press(driver, KEYS[stored_solution(1)[1][0]])
    wait_for(driver, "a step", steps(1))
    show_buttons(driver)
    tap_button(driver, "undo")
    wait_for(driver, "the Undo button to undo through U", steps(0))
    assert not driver.execute_script("return tessarindTest.errors")


def new_build_replaces(driver, site):
    """A new build at the same address (one file changed): its service worker, of a new version,
    installs while the old build plays, and the page says so; the next time the page opens it
    asks the new build to take over, starts again on the new files, and the old build's cache is
    gone. (DevTools, attached to the old worker, may keep it from going idle, which the take-over
    waits for: the test lets the new one take over through DevTools if it has not yet.)"""
    with tempfile.TemporaryDirectory(prefix="tessarind-phone-test-") as work:
        copy = os.path.join(work, "site")
        shutil.copytree(site, copy)
        with served(copy) as url:
            driver.get(url)
            wait_for(driver, "the service worker in charge of the page", READY)
            old = driver.execute_script("return caches.keys()")
            assert len(old) == 1, old
            with open(os.path.join(copy, "page.css"), "a", encoding="utf-8") as f:
                f.write("#note { --build: next; }\n")
            subprocess.run(["cmake", "-DSITE=" + copy,
                            "-DTEMPLATE=" + os.path.join(TOP, "web", "service_worker.js"),
                            "-DOUT=" + os.path.join(copy, "service_worker.js"),
                            "-P", os.path.join(TOP, "cmake", "web_offline.cmake")],
                           check=True, stdout=subprocess.DEVNULL)
            driver.refresh()
            wait_for(driver, "the note that a new version is ready",
                     "document.getElementById('note').textContent.startsWith('A new version')")
            # The page opens again: it asks the waiting new build to take over.
            driver.refresh()
            wait_for(driver, "the title", TITLE)
            driver.execute_cdp_cmd("ServiceWorker.enable", {})
            driver.execute_cdp_cmd("ServiceWorker.skipWaiting", {"scopeURL": url})
            wait_for(driver, "the page started again on the new build's files",
                     "getComputedStyle(document.getElementById('note'))"
                     ".getPropertyValue('--build').trim() === 'next'")
            wait_for(driver, "the old build's cache gone",
                     "caches.keys().then((k) => k.length === 1 && k[0] !== %r)" % old[0])
            driver.execute_cdp_cmd("ServiceWorker.disable", {})
            wait_for(driver, "the title on the new build", TITLE)


def stage_layout(stage):
    """A built-in stage's cells (from src/board/stage_layouts.cpp) by x, y from 1, 1."""
    with open(os.path.join(TOP, "src", "board", "stage_layouts.cpp"), encoding="utf-8") as f:
        text = f.read()
    block = text.split("// Stage %d\n" % stage, 1)[1]
    rows = [line.split('"')[1] for line in block.splitlines()[2:15]]
    return {(x + 1, y + 1): c for y, row in enumerate(rows) for x, c in enumerate(row)}


STEPS = {"U": (0, -1), "D": (0, 1), "L": (-1, 0), "R": (1, 0)}


def shortest_walk(cells, start, goal):
    """The fewest steps from start to goal over empty cells, pushing nothing."""
    seen, frontier, distance = {start}, [start], 0
    while frontier:
        if goal in frontier:
            return distance
        distance += 1
        frontier = [(x + dx, y + dy) for x, y in frontier for dx, dy in STEPS.values()
                    if cells.get((x + dx, y + dy)) == "." and (x + dx, y + dy) not in seen]
        seen.update(frontier)
    raise AssertionError("no walk from %s to %s" % (start, goal))


def first_push(cells, start, moves):
    """How many moves come before the first that pushes a block, and the cell it pushes it to."""
    x, y = start
    for count, move in enumerate(moves):
        dx, dy = STEPS[move]
        if cells.get((x + dx, y + dy), "#") not in ".#":
            return count, (x + 2 * dx, y + 2 * dy)
        x, y = x + dx, y + dy
    raise AssertionError("no push in %s" % moves)


# Picture pixels of the middle of a stage select row: the rows of stage_select.cpp's RowOf.
def select_row(stage):
    row = (stage - 1) % 10
    return (130 if stage <= 10 else 390), 130 + 24 * row + (24 if row >= 5 else 0) + 8


def cell_picture(driver, cell):
    x, y = cell  # the playfield's cell x, y is the picture's 32-pixel cell x, y (the wall ring's 0)
    return canvas_picture(driver).crop((x * 32, y * 32, x * 32 + 32, y * 32 + 32)).tobytes()


def game_touch(driver, url):
    """The game's own touch, with stage 1 cleared in the save: on the stage select a tap on stage
    2's row puts the cursor there and a second tap plays it; a tap on a floor cell walks there in
    the fewest steps; stage 2's stored solution swiped move by move takes its steps and pushes
    its first block."""
    as_phone(driver, PORTRAIT)
    driver.get(url)
    wait_for(driver, "the title", TITLE)
    save = struct.pack("<31i", 1, *([0] * 30))  # stage 1 cleared, no best counts
    driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; const fs = Module.tessarindRuntime().FS;"
        "fs.writeFile('/play/Savedata.dat', new Uint8Array(arguments[0])); fs.syncfs(false, done);",
        list(save))
    driver.refresh()
    wait_for(driver, "the title", TITLE)
    tap_picture(driver, 320, 240)
    wait_for(driver, "the stage select", SELECT)
    tap_picture(driver, *select_row(2))
    after_a_pass(driver, "the cursor on stage 2")
    assert driver.execute_script("return %s" % SELECT), "a first tap on a row played it"
    tap_picture(driver, *select_row(2))
    wait_for(driver, "stage 2 in play after two taps on its row",
             "tessarindTest.texts.some(t => t.includes('STAGE 2')) && " + steps(0))

    cells = stage_layout(2)
    start, goal = (1, 1), (8, 8)  # the figure starts on the playfield's cell 1, 1
    fewest = shortest_walk(cells, start, goal)
    ready_for(driver, DOWN_KEY, "the play screen to take a tap")
    tap_picture(driver, goal[0] * 32 + 16, goal[1] * 32 + 16)
    wait_for(driver, "the figure walked to the tapped cell", steps(fewest))
    ready_for(driver, DOWN_KEY, "the walk to end")
    assert driver.execute_script("return %s" % steps(fewest)), "the walk went on past its cell"

    tap_button(driver, "restart")
    wait_for(driver, "the restart", steps(0))
    moves = stored_solution(2)[1]
    pushes_at, pushed_to = first_push(cells, start, moves)
    reach = 48  # picture pixels, two thirds of a cell beyond the game's least swipe
    for count, move in enumerate(moves[:pushes_at + 1], start=1):
        wait_for(driver, "step %d (%s) to be swiped" % (count, move),
                 "%s && tessarindTest.keysRead.includes(%d)" % (steps(count - 1), DOWN_KEY))
        if count == pushes_at + 1:
            before = cell_picture(driver, pushed_to)
        dx, dy = (reach * d / 2 for d in STEPS[move])
        swipe(driver, [on_picture(driver, 320 - dx, 240 - dy),
                       on_picture(driver, 320 + dx, 240 + dy)])
    wait_for(driver, "the push swiped", "%s && tessarindTest.keysRead.includes(%d)"
             % (steps(pushes_at + 1), DOWN_KEY))
    assert cell_picture(driver, pushed_to) != before, "no block pushed to %s" % (pushed_to,)
    assert not driver.execute_script("return tessarindTest.errors")
    return fewest, pushes_at + 1


def main():
    site = os.path.abspath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with chromium() as driver:
        driver.set_script_timeout(60)
        with served(site) as url:
            first_visit(driver, url, shots)
        offline(driver)
        new_build_replaces(driver, site)
    summary = ""
    if not GAME_TOUCH:
        print("phone test: the game's own touch (tap to walk, swipes, taps on the stage select) "
              "not tested: GAME_TOUCH is off")
    else:
        with served(site) as url, chromium() as driver:
            walk, swiped = game_touch(driver, url)
        summary = ("; the game's touch: stage 2 played by two taps on its row, a tap walked %d "
                   "steps to its cell, %d swipes stepped up to a push" % (walk, swiped))
    print("phone test: the buttons shown by a touch and hidden by a key or a controller, each "
          "pressing its key; the picture fitted in portrait, landscape and on a tablet; fingers "
          "neither scrolled, zoomed nor reloaded the page; a controller confirmed, walked, undid, "
          "restarted, asked for a hint and went back; "
          "with no server the page opened, played stage 1 and found a hint, and Undo followed "
          "the settings' binding; a new build replaced the old files%s" % summary)


if __name__ == "__main__":
    main()
