"""A phone in headless Chromium, for the phone's test, its benchmark and its screenshots: the
page at a phone's size with touch (Chromium's device emulation), fingers through the DevTools
protocol, and a controller through a stand-in for navigator.getGamepads."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import wait_for  # noqa: E402

PORTRAIT = (390, 844, 3)
LANDSCAPE = (844, 390, 3)
TABLET = (820, 1180, 2)


def as_phone(driver, size):
    """The page's viewport at width x height CSS pixels with that many device pixels to one, a
    mobile viewport (the page's viewport tag honoured) with touch."""
    width, height, ratio = size
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
        "screenOrientation": {"type": "portraitPrimary" if height > width else
                              "landscapePrimary", "angle": 0 if height > width else 90}})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})


def passes(driver):
    return driver.execute_script("return tessarindTest.passes")


def after_a_pass(driver, what):
    """Waits until the game has made a whole pass since now (a pass's picture is shown before it
    reads its input): what the page took in is read by then."""
    start = passes(driver)
    wait_for(driver, what, "tessarindTest.passes > %d" % (start + 2))


def touch(driver, kind, points):
    fingers = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": fingers})


def tap(driver, x, y):
    """A finger down at x, y (CSS pixels of the page) and lifted at once: the page keeps a press
    until a pass of the game has read it, as it keeps a key's."""
    touch(driver, "touchStart", [(x, y)])
    touch(driver, "touchEnd", [])


def swipe(driver, points):
    """One finger down on the first point, moved through the others and lifted; a pass of the
    game sees it at each."""
    touch(driver, "touchStart", [points[0]])
    after_a_pass(driver, "a pass to see the finger down")
    for point in points[1:]:
        touch(driver, "touchMove", [point])
        after_a_pass(driver, "a pass to see the finger move")
    touch(driver, "touchEnd", [])


def rect(driver, selector):
    return driver.execute_script(
        "const r = document.querySelector(arguments[0]).getBoundingClientRect(); "
        "return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, "
        "height: r.height};", selector)


def on_picture(driver, x, y):
    """Where a picture pixel (of the game's 640 x 480) is on the page, in CSS pixels."""
    box = rect(driver, "#game")
    return (box["left"] + (x + 0.5) * box["width"] / 640,
            box["top"] + (y + 0.5) * box["height"] / 480)


def tap_picture(driver, x, y):
    tap(driver, *on_picture(driver, x, y))


def tap_button(driver, action):
    box = rect(driver, '#pad button[data-action="%s"]' % action)
    tap(driver, box["left"] + box["width"] / 2, box["top"] + box["height"] / 2)


# The stand-in pad: the standard mapping's 17 buttons and 4 axes, as the test sets them.
STAND_IN_PAD = """
window.testPad = {buttons: new Array(17).fill(0), axes: [0, 0, 0, 0]};
Object.defineProperty(navigator, 'getGamepads', {configurable: true, value: () => [{
  id: 'stand-in pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
  buttons: testPad.buttons.map((v) => ({pressed: v > 0.5, touched: v > 0, value: v})),
  axes: testPad.axes.slice()}]});
"""


def pad_hold(driver, what, value):
    """Sets a button ('buttons', index) or an axis ('axes', index) of the stand-in pad."""
    driver.execute_script("testPad[arguments[0]][arguments[1]] = arguments[2];", what[0], what[1],
                          value)


def pad_press(driver, what, until, value=1):
    """Holds a button or an axis of the pad until the game shows until (a JavaScript condition),
    then lets go."""
    pad_hold(driver, what, value)
    try:
        wait_for(driver, "the pad's %s %d to act" % what, until)
    finally:
        pad_hold(driver, what, 0)


def pad_tap(driver, what):
    """Holds a button of the pad while the game takes a few looks at it, then lets go."""
    frames = driver.execute_script("return tessarindTest.frames")
    pad_hold(driver, what, 1)
    try:
        wait_for(driver, "the pad's %s %d to be read" % what,
                 "tessarindTest.frames > %d" % (frames + 3))
    finally:
        pad_hold(driver, what, 0)
