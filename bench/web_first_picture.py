#!/usr/bin/python3
"""Time from opening the browser version's page on localhost to its first picture, in headless
Chromium with a fresh profile (nothing cached), a few times over. A benchmark, not a test: it
asserts nothing about the time.
   bench/web_first_picture.py [SITE_DIR] [RUNS]     (default build/web/site, 3 runs)"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import chromium, served, wait_for  # noqa: E402


def main():
    top = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build", "web", "site")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    size = sum(os.path.getsize(os.path.join(folder, name))
               for folder, _, names in os.walk(site) for name in names)
    times = []
    with served(site) as url:
        for _ in range(runs):
            with chromium() as driver:
                driver.get(url)
                # performance.now() counts from the navigation's start.
                times.append(wait_for(driver, "the first picture", "tessarindTest.firstPictureMs"))
    print("page: %.2f MB in %s" % (size / 1e6, site))
    print("first picture: median %.0f ms (runs: %s)" %
          (statistics.median(times), ", ".join("%.0f" % t for t in times)))


if __name__ == "__main__":
    main()
