#!/usr/bin/python3
"""The browser version as a player meets it, in headless Chromium: from the title to stage 1, a
hint asked for there a few moves off its known solution and shown as the desktop shows it (the
search runs in the page's worker), stage 1 restarted and played to its clear by its stored
solution with key presses, the clear panel compared with the headless runner's picture of the same
clear, the progress record in IndexedDB, after a reload stage 2 open and a hint, off its known
solution, dropped by a step and asked for again; on a copy of the site without the hint's worker,
H off the known solution telling that no hint was found while play goes on; an address whose
stage code cannot be read telling why above the game, which goes on with its own stages; and a
stage from its address (#stage=CODE) on the stage select as the desktop shows it, opened in the
stage editor, mended with the mouse, judged by the verdict's worker, played to its clear and back.
   web_test.py SITE_DIR HEADLESS_PROGRAM [SCREENSHOT_DIR]
SITE_DIR is the web preset's folder of static files; HEADLESS_PROGRAM is tessarind-headless of a
native build, which draws the expected pictures; tessarind-solve of the same build (beside it or
in its tools/solver) writes the stage codes and solves the shared stage."""
import base64
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import chromium, served, wait_for  # noqa: E402

TOP = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
KEYS = {"U": Keys.ARROW_UP, "D": Keys.ARROW_DOWN, "L": Keys.ARROW_LEFT, "R": Keys.ARROW_RIGHT}
# The first arrow key the play screen reads in a pass that takes a move (DirectInput's Down).
DOWN_KEY = 208
ENTER_KEY = 28
R_KEY = 19
# Moves off a stage's known solution, each ending with a push it never makes: there the hint has
# to search (on the solution it answers at once, with no worker). "L" after them is a walk back.
DETOURS = {1: "RRRR", 2: "RRR"}
E_KEY = 18
TAB_KEY = 15
HINT_KEY = 35
THINKING = "ヒントを考え中"
ARROWS = "↑↓←→"


def stored_solution(stage):
    """The best known count and moves of a stage, from Data/solutions.txt."""
    with open(os.path.join(TOP, "Data", "solutions.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and fields[0] == str(stage):
                return int(fields[1]), fields[3]
    raise AssertionError("no stored solution of stage %d" % stage)


def press(driver, key):
    """A player's tap: the key down for about a tenth of a second, then up."""
    ActionChains(driver, duration=0).key_down(key).pause(0.1).key_up(key).perform()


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


def headless_hint(program):
    """Stage 1's hint after its detour as the headless runner shows it: the arrow, the 32 x 32 cell
    it is drawn on, and the picture."""
    with tempfile.TemporaryDirectory(prefix="tessarind-web-test-") as work:
        for folder in ("Images", "Sounds", "Data"):
            os.symlink(os.path.join(TOP, folder), os.path.join(work, folder))
        shot = os.path.join(work, "hint.png")
        lines = ["600 press Space", "640 release Space", "1500 press Enter", "1540 release Enter"]
        ms = 3000
        names = {"U": "Up", "D": "Down", "L": "Left", "R": "Right"}
        for move in DETOURS[1]:
            lines += ["%d press %s" % (ms, names[move]), "%d release %s" % (ms + 40, names[move])]
            ms += 250
        lines += ["%d press H" % (ms + 250), "%d release H" % (ms + 290),
                  "%d shot %s" % (ms + 750, shot), "%d close" % (ms + 850)]
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ, XDG_CONFIG_HOME=work)
        trace = subprocess.run([program, "--script", "script.txt", "--idle-ms", "0", "--trace", "-"],
                               cwd=work, env=env, check=True, capture_output=True,
                               text=True).stdout
        # The arrow's last glyph of the last pass is its yellow one, at the cell's inset.
        marks = [line.split() for line in trace.splitlines()
                 if " PrintText " in line and any('"%s"' % a in line for a in ARROWS)]
        assert marks, "the headless runner showed no hint"
        _, _, x, y, text, _ = marks[-1]
        col, row = int(x) // 32, int(y) // 32
        return text.strip('"'), (col * 32, row * 32, col * 32 + 32, row * 32 + 32), \
            Image.open(shot).convert("RGB")


# The clear panel (its image at 160, 160 and the texts on it) and the header above the stage: the
# rest of the picture holds the figure, whose walking pose follows the passes of the real clock.
COMPARED = [(160, 160, 480, 320), (0, 0, 640, 32)]
# SDL's blending of translucent pixels rounds its own way; the browser's differs from it by a
# step or two in a channel. A missing, moved or miscoloured text or image differs by far more.
TOLERANCE = 3


def differing_pixels(a, b, boxes=COMPARED):
    assert a.size == b.size == (640, 480), (a.size, b.size)
    differing = 0
    for box in boxes:
        pa, pb = a.crop(box).tobytes(), b.crop(box).tobytes()
        differing += sum(1 for i in range(0, len(pa), 3)
                         if max(abs(pa[i + k] - pb[i + k]) for k in range(3)) > TOLERANCE)
    return differing


def ready_for(driver, key, what):
    """Waits, as a player waits for a screen to take keys, until a pass of the game reads key (a
    DirectInput number): a screen ignores keys during its cooldown, a banner or a slide."""
    passes = driver.execute_script("return tessarindTest.passes")
    wait_for(driver, what, "tessarindTest.passes > %d && tessarindTest.keysRead.includes(%d)"
             % (passes, key))


def read_stored(driver, path):
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; tessarindTest.readStored(arguments[0], done);",
        path)


def start_stage_one(driver):
    """From the title to stage 1, as a player goes there on a first visit."""
    wait_for(driver, "the title waiting for a key",
             "tessarindTest.waiting && tessarindTest.images.some(i => /title/i.test(i))")
    press(driver, Keys.SPACE)
    wait_for(driver, "the stage select screen",
             "!tessarindTest.waiting && tessarindTest.images.some(i => /stageselect/i.test(i))")
    ready_for(driver, ENTER_KEY, "the stage select screen to take Enter")
    press(driver, Keys.RETURN)
    wait_for(driver, "stage 1 in play, no step taken",
             "tessarindTest.texts.some(t => t.includes('STAGE 1')) && "
             "tessarindTest.texts.some(t => t.includes('現在の歩数: 0 歩'))")


def play_moves(driver, moves, taken=0):
    """Each move pressed once the game reads the arrow keys again, after `taken` steps."""
    for count, move in enumerate(moves, start=taken + 1):
        wait_for(driver, "step %d (%s) to be taken" % (count, move),
                 "tessarindTest.texts.includes('現在の歩数: %d 歩') && "
                 "tessarindTest.keysRead.includes(%d)" % (count - 1, DOWN_KEY))
        press(driver, KEYS[move])


def hint_without_its_worker(site):
    """A site whose hint worker is missing (a partial upload): H says no hint was found, and the
    game goes on."""
    with tempfile.TemporaryDirectory(prefix="tessarind-web-test-") as work:
        partial = os.path.join(work, "site")
        shutil.copytree(site, partial, ignore=shutil.ignore_patterns("hint_worker.*"))
        with served(partial) as url, chromium() as driver:
            driver.get(url)
            start_stage_one(driver)
            play_moves(driver, DETOURS[1])
            ready_for(driver, HINT_KEY, "the play screen to read H")
            press(driver, "h")
            wait_for(driver, "the notice that no hint was found",
                     "tessarindTest.texts.some(t => t.includes('ヒントは見つかりませんでした'))")
            ready_for(driver, DOWN_KEY, "the play screen to read the arrows")
            press(driver, KEYS["L"])
            wait_for(driver, "a step after the notice",
                     "tessarindTest.texts.includes('現在の歩数: %d 歩')" % (len(DETOURS[1]) + 1))
            errors = driver.execute_script("return tessarindTest.errors")
            assert not errors, errors


# A stage that can never be cleared for a wall in the way, and the same stage with that wall
# mended: the editor's test paints floor over it with the mouse.
WALLED_STAGE = "@.R.#.R."
MENDED_STAGE = "@.R...R."
STAGE_NAME = "Mend the wall"
WALL_CELL = (5, 1)  # the wall's cell in the picture: the grid starts at the playfield's cell 1, 1
# The stage select's header strip, where a pack's title stands.
SELECT_TITLE = [(0, 0, 640, 40)]


def solver_of(headless):
    folder = os.path.dirname(headless)
    for path in (os.path.join(folder, "tessarind-solve"),
                 os.path.join(folder, "tools", "solver", "tessarind-solve")):
        if os.access(path, os.X_OK):
            return path
    raise AssertionError("no tessarind-solve beside %s" % headless)


def share_code(solver, grid):
    """The share code of a one-stage pack of grid, as tessarind-solve writes it."""
    with tempfile.TemporaryDirectory(prefix="tessarind-web-test-") as work:
        pack = os.path.join(work, "pack.txt")
        with open(pack, "w", encoding="utf-8") as f:
            f.write("title: Web test\nauthor: Tessarind\n\nname: %s\n%s\n" % (STAGE_NAME, grid))
        out = subprocess.run([solver, "--pack", pack, "--code", "1"], check=True,
                             capture_output=True, text=True).stdout.split()
    assert len(out) == 1, out
    return out[0]


def solution_of(solver, code):
    """The moves the solver finds for the stage of a code (its line `moves ...`)."""
    out = subprocess.run([solver, "--stage", code, "--budget-nodes", "100000"], check=True,
                         capture_output=True, text=True).stdout
    lines = [line.split() for line in out.splitlines() if line.split()[:1] == ["moves"]]
    assert len(lines) == 1 and len(lines[0]) == 2, out
    return lines[0][1]


def headless_run(program, args, lines):
    """The headless runner in a folder of its own: its last shot (if the script takes one) and
    its stderr."""
    with tempfile.TemporaryDirectory(prefix="tessarind-web-test-") as work:
        for folder in ("Images", "Sounds", "Data"):
            os.symlink(os.path.join(TOP, folder), os.path.join(work, folder))
        shot = os.path.join(work, "shot.png")
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("\n".join(line.replace("SHOT", shot) for line in lines) + "\n")
        env = dict(os.environ, XDG_CONFIG_HOME=work)
        run = subprocess.run([program, *args, "--script", "script.txt", "--idle-ms", "0"],
                             cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             text=True)
        picture = Image.open(shot).convert("RGB") if os.path.exists(shot) else None
        return run.returncode, picture, run.stderr


def mouse_stroke(driver, points, hold=0.1):
    """The left button pressed on the first picture pixel, held as a finger holds it, dragged
    through the others and released: positions from the canvas's place and scale on the page."""
    left, top, width, height = driver.execute_script(
        "const r = document.getElementById('game').getBoundingClientRect(); "
        "return [r.left, r.top, r.width, r.height];")

    def at(x, y):
        return round(left + (x + 0.5) * width / 640), round(top + (y + 0.5) * height / 480)

    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(*at(*points[0]))
    actions.pointer_action.pointer_down()
    actions.pointer_action.pause(hold)
    for point in points[1:]:
        actions.pointer_action.move_to_location(*at(*point))
        actions.pointer_action.pause(hold / 2)
    actions.pointer_action.pause(hold)
    actions.pointer_action.pointer_up()
    actions.perform()


def verdict_settled(driver, what):
    """Waits for the editor's verdict line to say something other than that it is thinking;
    returns the texts of that pass."""
    return wait_for(driver, what,
                    "tessarindTest.texts.some(t => /クリア/.test(t)) && "
                    "!tessarindTest.texts.some(t => /考え中/.test(t)) && tessarindTest.texts")


def unreadable_stage_address(driver, url, headless):
    """?stage= with a code that cannot be read: the reason above the game, as the desktop's
    --stage tells it, and the game on to the title and its own stages, writing nothing of it."""
    bad = "11E008W5P12GW1YPTJ2AGB8T13427074G8N0HJW1FJFGS8"  # stage 1's code, its checksum off
    status, _, stderr = headless_run(headless, ["--stage", bad], ["100 close"])
    assert status == 1 and stderr.startswith("tessarind: --stage: "), (status, stderr)
    reason = stderr.strip().split("--stage: ", 1)[1]
    driver.get(url + "?stage=" + bad)
    note = wait_for(driver, "the note on the unreadable code",
                    "document.getElementById('note').classList.contains('shown') && "
                    "document.getElementById('note').textContent")
    assert note.endswith(reason) and "\n" not in note, (note, reason)
    start_stage_one(driver)
    # A stage's progress would be packs/stage-*.dat in the game's folder (no folder: none).
    files = driver.execute_script(
        "try { return Module.tessarindRuntime().FS.readdir('/play/packs'); } catch (e) { return []; }")
    assert not [f for f in files if f.startswith("stage-")], files
    assert not driver.execute_script("return tessarindTest.errors")


def shared_stage_in_editor(driver, url, headless, shots):
    """#stage=CODE: the stage select shows the stage's name as the desktop's --stage does; E opens
    it in the editor, whose verdict (from its worker) says it can never be cleared; a mouse
    stroke of floor over the wall mends it, and the verdict then gives the solver's count; Enter
    plays it, its solution clears it, and Space comes back to the editor."""
    solver = solver_of(headless)
    code = share_code(solver, WALLED_STAGE)
    moves = solution_of(solver, share_code(solver, MENDED_STAGE))
    _, expected_select, _ = headless_run(
        headless, ["--stage", code],
        ["600 press Space", "640 release Space", "2000 shot SHOT", "2100 close"])

    driver.get(url + "#stage=" + code)
    wait_for(driver, "the title waiting for a key",
             "tessarindTest.waiting && tessarindTest.images.some(i => /title/i.test(i))")
    assert driver.execute_script("return document.getElementById('note').textContent") == ""
    press(driver, Keys.SPACE)
    wait_for(driver, "the shared stage's name on the stage select",
             "tessarindTest.images.some(i => /stageselect/i.test(i)) && "
             "tessarindTest.texts.includes(%s)" % repr(STAGE_NAME))
    differing = differing_pixels(canvas_picture(driver), expected_select, SELECT_TITLE)
    assert differing == 0, "%d pixels of the stage select's title differ" % differing

    ready_for(driver, E_KEY, "the stage select screen to read E")
    press(driver, "e")
    verdict_settled(driver, "the verdict on the walled stage")
    assert driver.execute_script("return tessarindTest.texts.includes('クリアできません（×のブロック）')")
    before = canvas_picture(driver)
    # The floor brush from the palette (its first slot, on the top row from the second cell),
    # then a stroke along the row through the wall.
    mouse_stroke(driver, [(48, 16)])
    y = WALL_CELL[1] * 32 + 16
    mouse_stroke(driver, [(WALL_CELL[0] * 32 - 16, y), (WALL_CELL[0] * 32 + 16, y),
                          (WALL_CELL[0] * 32 + 48, y)])
    texts = wait_for(driver, "the verdict on the mended stage",
                     "tessarindTest.texts.some(t => t.includes('%d 歩')) && "
                     "!tessarindTest.texts.some(t => /考え中/.test(t)) && tessarindTest.texts"
                     % len(moves))
    assert any("クリアできます" in t for t in texts), texts
    wall = (WALL_CELL[0] * 32, WALL_CELL[1] * 32, WALL_CELL[0] * 32 + 32, WALL_CELL[1] * 32 + 32)
    assert differing_pixels(canvas_picture(driver), before, [wall]) > 0, "the wall still stands"
    if shots:
        driver.save_screenshot(os.path.join(shots, "editor.png"))

    ready_for(driver, ENTER_KEY, "the editor to read Enter")
    press(driver, Keys.RETURN)
    wait_for(driver, "the mended stage in play", "tessarindTest.texts.includes('現在の歩数: 0 歩')")
    for count, move in enumerate(moves, start=1):
        wait_for(driver, "step %d (%s) to be taken" % (count, move),
                 "tessarindTest.texts.includes('現在の歩数: %d 歩') && "
                 "tessarindTest.keysRead.includes(%d)" % (count - 1, DOWN_KEY))
        press(driver, KEYS[move])
    wait_for(driver, "the clear panel waiting for a key",
             "tessarindTest.waiting && tessarindTest.images.some(i => /stageclear/i.test(i))")
    press(driver, Keys.SPACE)
    # The editor tells the clear's count on its bottom line.
    wait_for(driver, "the editor again, telling the clear",
             "!tessarindTest.waiting && tessarindTest.texts.some(t => t.startsWith('クリア！ %d 歩')) "
             "&& !tessarindTest.texts.some(t => t.includes('現在の歩数'))" % len(moves))
    assert not driver.execute_script("return tessarindTest.errors")
    return len(moves)


# The daily stage of a fixed date (a Wednesday: band 3).
DAILY_DATE = "2026-12-16"


def daily_start_cell(headless):
    """The figure's start cell (col, row) on the daily stage, from the pack tessarind-generate
    writes (its grid starts at the playfield's cell 1, 1)."""
    program = os.path.join(os.path.dirname(headless), "tools", "generate", "tessarind-generate")
    out = subprocess.run([program, "--daily", DAILY_DATE], check=True, capture_output=True,
                         text=True).stdout.splitlines()
    grid = out[out.index(next(line for line in out if line.startswith("theme:"))) + 1:]
    for row, line in enumerate(grid, start=1):
        if "@" in line:
            return line.index("@") + 1, row
    raise AssertionError("no start in the daily stage's pack")


def playfield_without(cell):
    """The playfield under the header strip, less one cell: the figure's, whose frame follows the
    clock."""
    x, y = cell[0] * 32, cell[1] * 32
    return [(0, 32, 640, y), (0, y + 32, 640, 480), (0, y, x, y + 32), (x + 32, y, 640, y + 32)]


def daily_stage_from_its_worker(driver, url, headless, shots):
    """?date=: Tab reaches the daily stage, which the page's generator worker makes while the
    stage select goes on; Enter plays it, and its playfield is the desktop's to the pixel: the
    same stage from the same date, in the browser as natively."""
    _, expected_play, _ = headless_run(
        headless, ["--date", DAILY_DATE],
        ["600 press Space", "640 release Space", "1400 press Tab", "1440 release Tab",
         "2200 press Enter", "2240 release Enter", "5000 shot SHOT", "5100 close"])
    assert expected_play is not None, "the headless runner took no shot"

    driver.get(url + "?date=" + DAILY_DATE)
    wait_for(driver, "the title waiting for a key",
             "tessarindTest.waiting && tessarindTest.images.some(i => /title/i.test(i))")
    press(driver, Keys.SPACE)
    title = "今日のステージ " + DAILY_DATE
    for _ in range(6):  # past the packs the page offers, to the daily stage
        ready_for(driver, TAB_KEY, "the stage select screen to take Tab")
        if driver.execute_script("return tessarindTest.texts.includes(%r)" % title):
            break
        press(driver, Keys.TAB)
    wait_for(driver, "the daily stage made by its worker",
             "tessarindTest.texts.includes('ふつう  ハイスコア: -- 歩')")
    if shots:
        driver.save_screenshot(os.path.join(shots, "daily.png"))
    ready_for(driver, ENTER_KEY, "the stage select screen to take Enter")
    press(driver, Keys.RETURN)
    wait_for(driver, "the daily stage in play",
             "tessarindTest.texts.some(t => t.includes('現在の歩数: 0 歩'))")
    ready_for(driver, DOWN_KEY, "the daily stage to read the arrows")
    picture = canvas_picture(driver)
    if shots:
        picture.save(os.path.join(shots, "daily-canvas.png"))
        expected_play.save(os.path.join(shots, "daily-desktop.png"))
    differing = differing_pixels(picture, expected_play,
                                 playfield_without(daily_start_cell(headless)))
    assert differing == 0, "%d pixels of the daily stage differ from the desktop's" % differing


def main():
    site, headless = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    best, moves = stored_solution(1)
    assert len(moves) == best
    expected_clear = headless_clear_picture(headless, moves)
    arrow, arrow_cell, expected_hint = headless_hint(headless)

    with served(site) as url, chromium() as driver:
        driver.set_script_timeout(60)
        driver.get(url)
        if shots:
            wait_for(driver, "the title waiting for a key",
                     "tessarindTest.waiting && tessarindTest.images.some(i => /title/i.test(i))")
            driver.save_screenshot(os.path.join(shots, "title.png"))
        start_stage_one(driver)
        # H off the known solution: the page's worker searches while the passes go on, and the
        # arrow it leads to is the desktop's, on the same cell.
        play_moves(driver, DETOURS[1])
        ready_for(driver, HINT_KEY, "the play screen to read H")
        press(driver, "h")
        wait_for(driver, "the hint's search under way",
                 "tessarindTest.texts.some(t => t.startsWith('%s'))" % THINKING)
        thinking_from = driver.execute_script("return tessarindTest.passes")
        wait_for(driver, "the hint's arrow",
                 "tessarindTest.texts.includes('%s') && "
                 "!tessarindTest.texts.some(t => t.startsWith('%s'))" % (arrow, THINKING))
        thinking_passes = driver.execute_script("return tessarindTest.passes") - thinking_from
        if shots:
            driver.save_screenshot(os.path.join(shots, "hint.png"))
        differing = differing_pixels(canvas_picture(driver), expected_hint, [arrow_cell])
        assert differing == 0, "%d pixels of the hint's cell differ from the desktop's" % differing

        # R starts the stage again, to play it by its solution.
        ready_for(driver, R_KEY, "the play screen to read R")
        press(driver, "r")
        wait_for(driver, "stage 1 restarted", "tessarindTest.texts.includes('現在の歩数: 0 歩')")
        syncs_before = driver.execute_script("return tessarindTest.syncs")
        # A move is pressed when the game reads the arrow keys again: after the step before it
        # has slid to its end (keys are sampled, not queued, as on the desktop).
        for count, move in enumerate(moves, start=1):
            wait_for(driver, "step %d (%s) to be taken" % (count, move),
                     "tessarindTest.texts.includes('現在の歩数: %d 歩') && "
                     "tessarindTest.keysRead.includes(%d)" % (count - 1, DOWN_KEY))
            press(driver, KEYS[move])
            if shots and count == 12:
                driver.save_screenshot(os.path.join(shots, "play.png"))
        wait_for(driver, "the clear panel waiting for a key",
                 "tessarindTest.waiting && tessarindTest.images.some(i => /stageclear/i.test(i))")
        if shots:
            driver.save_screenshot(os.path.join(shots, "clear.png"))

        # The clear panel as the desktop draws it: the headless runner's pixels, text and all.
        picture = canvas_picture(driver)
        if shots:
            picture.save(os.path.join(shots, "clear-canvas.png"))
            expected_clear.save(os.path.join(shots, "clear-desktop.png"))
        differing = differing_pixels(picture, expected_clear)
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
        ready_for(driver, DOWN_KEY, "the stage select screen to take arrows")
        press(driver, Keys.ARROW_DOWN)
        ready_for(driver, ENTER_KEY, "the cursor to stop")
        press(driver, Keys.RETURN)
        wait_for(driver, "stage 2 in play", "tessarindTest.texts.some(t => t.includes('STAGE 2'))")

        # Off the known solution, a step taken while the hint still thinks drops its search (the
        # worker is ended); H then asks again from the new position, and a new worker answers.
        play_moves(driver, DETOURS[2])
        ready_for(driver, HINT_KEY, "stage 2 to read H")
        press(driver, "h")
        wait_for(driver, "stage 2's hint under way",
                 "tessarindTest.texts.some(t => t.startsWith('%s'))" % THINKING)
        press(driver, KEYS["L"])
        wait_for(driver, "the step taken and the thinking gone",
                 "tessarindTest.texts.includes('現在の歩数: %d 歩') && "
                 "!tessarindTest.texts.some(t => t.startsWith('%s'))"
                 % (len(DETOURS[2]) + 1, THINKING))
        ready_for(driver, HINT_KEY, "stage 2 to read H again")
        press(driver, "h")
        wait_for(driver, "stage 2's hint after the step",
                 "tessarindTest.texts.some(t => %s.includes(t))" % repr(list(ARROWS)))
        errors = driver.execute_script("return tessarindTest.errors")
        assert not errors, errors
    with served(site) as url, chromium() as driver:
        unreadable_stage_address(driver, url, headless)
        mended_moves = shared_stage_in_editor(driver, url, headless, shots)
        daily_stage_from_its_worker(driver, url, headless, shots)
    hint_without_its_worker(site)
    print("web test: stage 1's hint %s as the desktop's after %d passes of thinking, stage 1 "
          "cleared in %d steps in Chromium, the clear panel as the desktop's, the 124-byte record "
          "kept, stage 2 open after a reload and its hint asked for again after a step; without its worker "
          "the hint is not found and play goes on; an unreadable address code told and the game on; a "
          "shared stage from its address shown as the desktop's, mended with the mouse in the "
          "editor, judged clearable in %d moves and played to its clear; the daily stage of %s "
          "made by its worker as the desktop makes it" %
          (arrow, thinking_passes, best, mended_moves, DAILY_DATE))


if __name__ == "__main__":
    main()
