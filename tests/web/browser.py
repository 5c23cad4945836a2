"""Headless Chromium (Debian's chromium and chromium-driver) on a page served from a folder on
localhost, for the browser test and the benchmark of the first picture."""
import contextlib
import functools
import http.server
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

WAIT_SECONDS = 60


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder):
    """The folder on a free localhost port; yields the page's address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def chromium(width=1000, height=760):
    with tempfile.TemporaryDirectory(prefix="tessarind-chromium-") as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + profile, "--window-size=%d,%d" % (width, height),
                     "--autoplay-policy=no-user-gesture-required"):
            options.add_argument(flag)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            yield driver
        finally:
            driver.quit()


def wait_for(driver, what, script, timeout=WAIT_SECONDS):
    """Runs script (a JavaScript expression) until it gives something true; returns it."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = driver.execute_script("try { return (" + script + "); } catch (e) { return null; }")
        if last:
            return last
        # Polls the page, the only thing it waits on; not a fixed delay of the test.
        time.sleep(0.05)
    state = driver.execute_script(
        "const t = window.tessarindTest; return t && JSON.stringify({frames: t.frames, "
        "waiting: t.waiting, ended: t.ended, syncs: t.syncs, errors: t.errors, texts: t.texts, "
        "images: [...new Set(t.images)], "
        "files: Module.tessarindRuntime().FS.readdir('/play')})")
    raise AssertionError("waited %d s for %s; the page: %s" % (timeout, what, state))
