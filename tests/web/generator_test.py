#!/usr/bin/python3
"""The stage generator makes the same stages in the browser as on the desktop: tessarind-generate
built for node by the web preset (from the very libraries the page links) and built natively, each
run twice on a table of seeds and bands, a run of two stages and two daily stages. The pack
(stdout), the share codes and solutions after it (stderr) and the exit status must be the same
from every run: native and native, node and node, native and node; the first line that differs is
told otherwise.
   generator_test.py NODE_PROGRAM NATIVE_PROGRAM
NODE_PROGRAM is the web preset's node/tessarind-generate.js; NATIVE_PROGRAM is tessarind-generate
of a native build."""
import os
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

# Each case with the stages it makes. The low bands take milliseconds natively; the daily stage of
# Friday 2026-12-18 is band 5, the slowest here (a second or two natively, a few under node).
CASES = [
    (["--seed", "1", "--band", "1"], 1),
    (["--seed", "7", "--band", "2"], 1),
    (["--seed", "2026", "--band", "3"], 1),
    (["--seed", "5", "--band", "4"], 1),
    (["--seed", "3", "--band", "2", "--count", "2"], 2),
    (["--daily", "2026-12-16"], 1),
    (["--daily", "2026-12-18"], 1),
]
# Far beyond any case's time, so that a program that never ends fails the test instead of hanging.
RUN_LIMIT_SECONDS = 300


class Failed(Exception):
    pass


def run(command):
    """The exit status, stdout and stderr of one run."""
    try:
        done = subprocess.run(command, capture_output=True, timeout=RUN_LIMIT_SECONDS, check=False)
    except subprocess.TimeoutExpired:
        raise Failed("%s did not end within %d s" % (" ".join(command), RUN_LIMIT_SECONDS))
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode(
        "utf-8", "replace")


def first_difference(name_a, a, name_b, b):
    """None when the two runs agree, else a line telling where they first differ."""
    if a[0] != b[0]:
        return "exit status %d from %s, %d from %s" % (a[0], name_a, b[0], name_b)
    for stream, text_a, text_b in (("stdout", a[1], b[1]), ("stderr", a[2], b[2])):
        lines_a, lines_b = text_a.splitlines(), text_b.splitlines()
        for number in range(max(len(lines_a), len(lines_b))):
            line_a = lines_a[number] if number < len(lines_a) else "(no more lines)"
            line_b = lines_b[number] if number < len(lines_b) else "(no more lines)"
            if line_a != line_b:
                return "%s line %d: %s has %r, %s has %r" % (stream, number + 1, name_a, line_a,
                                                             name_b, line_b)
        if text_a != text_b:
            return "%s: %s and %s differ in line endings" % (stream, name_a, name_b)
    return None


def check_case(programs, args, stages):
    """Runs each program twice with args; raises Failed on any difference. Returns the seconds
    each program's first run took."""
    runs = {}
    seconds = {}
    for name, command in programs.items():
        for attempt in (1, 2):
            started = time.monotonic()
            runs[(name, attempt)] = run(command + args)
            seconds.setdefault(name, time.monotonic() - started)
    native = runs[("native", 1)]
    if native[0] != 0:
        raise Failed("native exit status %d: %s" % (native[0], native[2].strip()))
    codes = [line for line in native[2].splitlines() if " code " in line]
    if len(codes) != stages or not native[1].startswith("title:"):
        raise Failed("native made %d stage codes, not %d, or no pack" % (len(codes), stages))
    for a, b in ((("native", 1), ("native", 2)), (("node", 1), ("node", 2)),
                 (("native", 1), ("node", 1))):
        why = first_difference("%s run %d" % a, runs[a], "%s run %d" % b, runs[b])
        if why:
            raise Failed(why)
    return seconds


def main():
    if len(sys.argv) != 3:
        print("usage: generator_test.py NODE_PROGRAM NATIVE_PROGRAM", file=sys.stderr)
        return 2
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        print("generator_test: no node on the PATH", file=sys.stderr)
        return 1
    for path in sys.argv[1:]:
        if not os.path.isfile(path):
            print("generator_test: no program %s" % path, file=sys.stderr)
            return 1
    programs = {"native": [os.path.abspath(sys.argv[2])],
                "node": [node, os.path.abspath(sys.argv[1])]}
    # The cases side by side, one a core; each case's four runs in turn.
    workers = max(1, min(len(CASES), len(os.sched_getaffinity(0))))
    failed = 0
    with ThreadPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(check_case, programs, args, stages) for args, stages in CASES]
        for (args, _), future in zip(CASES, futures):
            try:
                seconds = future.result()
                print("same: %-40s native %5.2f s, node %5.2f s" %
                      (" ".join(args), seconds["native"], seconds["node"]))
            except Failed as why:
                print("DIFFERENT: %s: %s" % (" ".join(args), why))
                failed += 1
    if failed:
        print("generator_test: %d of %d cases differ" % (failed, len(CASES)))
        return 1
    print("generator_test: %d cases, the same stages natively and under node" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
