#!/usr/bin/python3
"""The browser version as a phone meets it, in headless Chromium on localhost, each run with a
fresh profile: the first picture on a first visit and on a visit again from the service worker's
cache; the bytes a first visit fetches from the server (the page's own, then what the service
worker adds to keep the site offline); and, at a phone's size with touch, the time from a tap on
the picture beside the figure to the first picture that shows the step (the game's tap-to-walk:
it says so when the game does not walk on a tap). A benchmark, not a test: it asserts nothing
about the times.
   bench/web_phone.py [SITE_DIR] [RUNS]     (default build/web/site, 5 runs)"""
import functools
import http.server
import os
import statistics
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import QuietHandler, chromium, wait_for  # noqa: E402
from phone import PORTRAIT, as_phone, on_picture, touch  # noqa: E402

READY = ("navigator.serviceWorker.controller && "
         "navigator.serviceWorker.controller.state === 'activated'")
TITLE = "tessarindTest.waiting && tessarindTest.images.some(i => /title/i.test(i))"
STEP_WAIT_SECONDS = 5


class CountingHandler(QuietHandler):
    """Counts the bytes of every file it sends (the headers aside)."""
    lock = threading.Lock()
    sent = 0

    def copyfile(self, source, outputfile):
        start = source.tell()
        super().copyfile(source, outputfile)
        with CountingHandler.lock:
            CountingHandler.sent += source.tell() - start


def sent():
    with CountingHandler.lock:
        return CountingHandler.sent


def visits(url):
    """One fresh profile: the first visit's first picture and bytes, then a visit again."""
    with chromium() as driver:
        before = sent()
        driver.get(url)
        first = wait_for(driver, "the first picture", "tessarindTest.firstPictureMs")
        driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; tessarindPage.fetched.then(done);")
        page_bytes = sent() - before
        wait_for(driver, "the service worker in charge", READY)
        # Its files all kept: the worker reports activated only after it has every one.
        all_bytes = sent() - before
        driver.get(url)
        again = wait_for(driver, "the first picture again", "tessarindTest.firstPictureMs")
        # What a visit again fetches: at most the worker's own script, checked for a new build.
        again_bytes = sent() - before - all_bytes
    return first, again, page_bytes, all_bytes, again_bytes


def tap_to_step(url, taps=5):
    """At a phone's size: stage 1 in play, then taps on the cell beside the figure and back; the
    milliseconds from each tap to the first picture with its step counted (none when the game
    does not walk on a tap)."""
    with chromium() as driver:
        as_phone(driver, PORTRAIT)
        driver.get(url)
        wait_for(driver, "the title", TITLE)
        tap_at = on_picture(driver, 320, 240)
        touch(driver, "touchStart", [tap_at])
        touch(driver, "touchEnd", [])
        wait_for(driver, "the stage select",
                 "tessarindTest.images.some(i => /stageselect/i.test(i))")
        wait_for(driver, "the stage select taking Enter", "tessarindTest.keysRead.includes(28)")
        driver.execute_script(
            "for (const type of ['keydown', 'keyup']) "
            "window.dispatchEvent(new KeyboardEvent(type, {code: 'Enter', key: 'Enter'}));")
        wait_for(driver, "stage 1 in play", "tessarindTest.texts.includes('現在の歩数: 0 歩')")
        # The time a picture first shows each count.
        driver.execute_script("""
          window.shownAt = {};
          const present = Module.tessarind.present;
          Module.tessarind.present = function () {
            present.apply(this, arguments);
            for (const t of tessarindTest.texts) {
              const m = /現在の歩数: (\\d+) 歩/.exec(t);
              if (m && !(m[1] in shownAt)) shownAt[m[1]] = performance.now();
            }
          };
          window.tapsAt = [];
          window.addEventListener('pointerdown', (e) => tapsAt.push(performance.now()), true);""")
        times = []
        for count in range(1, taps + 1):
            # The figure starts on the playfield's cell 1, 1; the cell to its right is empty.
            cell = (2, 1) if count % 2 else (1, 1)
            wait_for(driver, "the figure at rest", "tessarindTest.keysRead.includes(208)")
            touch(driver, "touchStart", [on_picture(driver, cell[0] * 32 + 16, cell[1] * 32 + 16)])
            touch(driver, "touchEnd", [])
            try:
                shown = wait_for(driver, "step %d" % count, "shownAt[%d]" % count,
                                 timeout=STEP_WAIT_SECONDS)
            except AssertionError:
                return []
            times.append(shown - driver.execute_script("return tapsAt[tapsAt.length - 1]"))
        return times


def main():
    top = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build", "web", "site")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    handler = functools.partial(CountingHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        results = [visits(url) for _ in range(runs)]
        taps = tap_to_step(url)
    finally:
        server.shutdown()
        server.server_close()
    first, again, page_bytes, all_bytes, again_bytes = zip(*results)
    print("first picture, first visit: median %.0f ms (runs: %s)" %
          (statistics.median(first), ", ".join("%.0f" % t for t in first)))
    print("first picture, visit again from the service worker: median %.0f ms (runs: %s)" %
          (statistics.median(again), ", ".join("%.0f" % t for t in again)))
    print("a first visit fetches %.2f MB: the page %.2f MB, then the service worker %.2f MB more"
          % (max(all_bytes) / 1e6, max(page_bytes) / 1e6, (max(all_bytes) - max(page_bytes)) / 1e6))
    print("a visit again fetches %d bytes at most" % max(again_bytes))
    if taps:
        print("tap to the step shown: median %.0f ms (taps: %s)" %
              (statistics.median(taps), ", ".join("%.0f" % t for t in taps)))
    else:
        print("tap to the step shown: no step within %d s of a tap (the game does not walk on a "
              "tap yet)" % STEP_WAIT_SECONDS)


if __name__ == "__main__":
    main()
