#!/usr/bin/python3
"""Runs the game's benchmarks beside the bare SDL program and prints one table of figures,
ratios and targets. A missed target is reported, never an error: the exit status is non-zero only
when a benchmark program itself fails. Run it inside an X server (bench/run.sh uses Xvfb)."""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RENDERERS = [("gl", {}), ("software", {"SDL_RENDER_DRIVER": "software"})]

TARGET_STARTUP = 1.5
TARGET_PASS = 2.0
TARGET_PAUSE_P99_MS = 0.2
TARGET_MEMORY = 1.3


class BenchFailed(Exception):
    pass


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def run(exe, args, env, cwd):
    env = dict(env)
    env["BENCH_LAUNCH_NS"] = str(time.monotonic_ns())  # CLOCK_MONOTONIC, as the programs read it
    done = subprocess.run([exe] + args, env=env, cwd=cwd, capture_output=True, text=True,
                          timeout=600)
    if done.returncode != 0:
        raise BenchFailed(f"{os.path.basename(exe)} {' '.join(args)} exited {done.returncode}:\n"
                          f"{done.stderr}")
    figures = {}
    for line in done.stdout.splitlines():
        key, _, value = line.partition(" ")
        try:
            figures[key] = float(value)
        except ValueError:
            figures[key] = value
    return figures


def medians(samples):
    keys = set().union(*samples)
    out = {}
    for key in keys:
        values = [s[key] for s in samples if key in s]
        out[key] = statistics.median(values) if isinstance(values[0], float) else values[0]
    return out


def perf_dsos(exe, args, env, cwd, out_file):
    """Share of the samples per library for one run under perf (every thread of the process)."""
    if shutil.which("perf") is None:
        return []
    record = subprocess.run(["perf", "record", "-q", "-F", "1999", "-o", out_file, "--", exe] +
                            args, env=env, cwd=cwd, capture_output=True, text=True, timeout=600)
    if record.returncode != 0:
        return []
    report = subprocess.run(["perf", "report", "-i", out_file, "--stdio", "--sort", "dso"],
                            capture_output=True, text=True)
    rows = []
    for line in report.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[0].endswith("%") and not line.startswith("#"):
            rows.append((parts[0], parts[1]))
    return rows[:7]


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, help="folder with the tessarind-bench-* programs")
    parser.add_argument("--repo", required=True, help="the repository's top (Images, Sounds)")
    parser.add_argument("--runs", type=int, default=7, help="start-ups of each program")
    parser.add_argument("--passes", type=int, default=240, help="play passes per stage group")
    parser.add_argument("--pauses", type=int, nargs=2, default=[150, 400],
                        metavar=("N40", "N5"), help="Pause(40) and Pause(5) calls")
    parser.add_argument("--perf", action="store_true", help="profile one run of the passes")
    opts = parser.parse_args()

    bare = os.path.join(opts.bin, "tessarind-bench-bare")
    game = os.path.join(opts.bin, "tessarind-bench-game")
    headless = os.path.join(opts.bin, "tessarind-bench-headless")
    # The programs run where the game would: beside Images and Sounds, with no save file.
    cwd = tempfile.mkdtemp(prefix="tessarind-bench-")
    for folder in ("Images", "Sounds"):
        os.symlink(os.path.join(os.path.abspath(opts.repo), folder), os.path.join(cwd, folder))
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")

    load_before = load_average()
    results = {}
    try:
        for name, extra in RENDERERS:
            renv = dict(env, **extra)
            print(f"... {name}: start-ups", file=sys.stderr)
            run(bare, ["startup"], renv, cwd)  # warm the file cache for both
            run(game, ["startup"], renv, cwd)
            bare_starts, game_starts = [], []
            for _ in range(opts.runs):
                bare_starts.append(run(bare, ["startup"], renv, cwd))
                game_starts.append(run(game, ["startup"], renv, cwd))
            r = medians(bare_starts)
            r.update(medians(game_starts))
            r.update(run(game, ["phases"], renv, cwd))
            print(f"... {name}: passes", file=sys.stderr)
            r.update(run(bare, ["present", str(opts.passes * 2)], renv, cwd))
            r.update(run(game, ["passes", str(opts.passes)], renv, cwd))
            print(f"... {name}: pauses", file=sys.stderr)
            r.update(run(game, ["pause"] + [str(n) for n in opts.pauses], renv, cwd))
            if opts.perf:
                print(f"... {name}: perf", file=sys.stderr)
                r["perf_game"] = perf_dsos(game, ["passes", "120"], renv, cwd,
                                           os.path.join(cwd, "perf-game.data"))
                r["perf_bare"] = perf_dsos(bare, ["present", "480"], renv, cwd,
                                           os.path.join(cwd, "perf-bare.data"))
            results[name] = r
        print("... headless", file=sys.stderr)
        hl = run(headless, ["passes", str(opts.passes * 4)], env, cwd)
        hl.update(run(headless, ["phases"], env, cwd))
        hl.update(run(headless, ["blits", "500"], env, cwd))
    except BenchFailed as failure:
        print(f"benchmark failed: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(cwd, ignore_errors=True)
    load_after = load_average()

    print(f"Tessarind benchmarks   load average before {load_before}, after {load_after}   "
          f"({os.cpu_count()} cores)")
    for name, r in results.items():
        print()
        print(f"== renderer {name}: game {r.get('game_renderer')} vsync "
              f"{int(r.get('game_vsync', 0))}, bare {r.get('bare_renderer')} vsync "
              f"{int(r.get('bare_vsync', 0))}")
        row = "{:<44} {:>10} {:>10} {:>7}  {}"
        print(row.format("figure", "game", "bare", "ratio", "target"))

        def line(label, g, b, target=None, limit=None):
            ratio = g / b if b else float("nan")
            mark = ""
            if limit is not None:
                mark = f"<= {limit}x {verdict(ratio <= limit)}"
            elif target:
                mark = target
            print(row.format(label, f"{g:.2f}", f"{b:.2f}", f"{ratio:.2f}", mark))

        line("start-up to title shown (ms)", r["game_startup_ms"], r["bare_startup_ms"],
             limit=TARGET_STARTUP)
        line("  to first frame after loading (ms)", r["game_assets_loaded_present_ms"],
             r["bare_startup_ms"], target="info")
        line("  start-up CPU, all threads (ms)", r["game_startup_cpu_ms"],
             r["bare_startup_cpu_ms"], target="info")
        line("play pass CPU, all threads (ms)", r["game_play_pass_cpu_ms"],
             r["bare_present_cpu_ms"], limit=TARGET_PASS)
        line("  play pass CPU, game thread (ms)", r["game_play_pass_thread_cpu_median_ms"],
             r["bare_present_thread_cpu_median_ms"], target="info")
        line("select pass CPU, all threads (ms)", r["game_select_pass_cpu_ms"],
             r["bare_present_cpu_ms"], target=f"info (play's {TARGET_PASS}x)")
        line("  select pass CPU, game thread (ms)", r["game_select_pass_thread_cpu_median_ms"],
             r["bare_present_thread_cpu_median_ms"], target="info")
        line("headless play pass CPU (ms)", hl["headless_play_pass_cpu_ms"],
             r["bare_present_cpu_ms"], target="info")
        line("headless select pass CPU (ms)", hl["headless_select_pass_cpu_ms"],
             r["bare_present_cpu_ms"], target="info")
        line("peak memory VmHWM at title (MB)", r["game_startup_vmhwm_kb"] / 1024,
             r["bare_startup_vmhwm_kb"] / 1024, limit=TARGET_MEMORY)
        line("  VmHWM after passes (MB)", r["game_passes_vmhwm_kb"] / 1024,
             r["bare_present_vmhwm_kb"] / 1024, target="info")
        print(f"  pass wall time: game {r['game_play_pass_wall_ms']:.2f} ms, "
              f"bare present {r['bare_present_wall_ms']:.2f} ms")

        print("Pause error (ms late)           median      p90      p99      max   "
              "p99 unpreempted  preempted  CPU/call  target p99 < 0.2")
        for key, label in (("pause40", "Pause(40) back to back"), ("pause5", "Pause(5) back to back"),
                           ("pause40_in_pass", "Pause(40) after a pass"),
                           ("pause5_in_pass", "Pause(5) after a pass"),
                           ("sleep_spin40_in_pass", "alt. sleep+0.2ms spin (40)"),
                           ("sleep_spin5_in_pass", "alt. sleep+0.2ms spin (5)")):
            p = f"game_{key}_error_ms_"
            p99 = r[p + "p99"]
            print(f"  {label:<28} {r[p + 'median']:8.3f} {r[p + 'p90']:8.3f} {p99:8.3f} "
                  f"{r[p + 'max']:8.3f}   {r[f'game_{key}_quiet_error_p99_ms']:8.3f}        "
                  f"{100 * r[f'game_{key}_preempted_share']:5.1f}%  {r[f'game_{key}_cpu_ms']:7.2f}"
                  f"  {verdict(p99 < TARGET_PAUSE_P99_MS)}")

        print("Where a play pass goes (game thread, per pass; CPU ms / wall ms)")
        parts = ["keys", "present_frame", "pump_events", "clear_frame", "playfield", "header"]
        print("  " + "  ".join(f"{p} {r[f'game_part_{p}_cpu_ms']:.3f}/"
                               f"{r[f'game_part_{p}_wall_ms']:.2f}" for p in parts))
        inside = sum(r[f"game_sdl_{s}_cpu_ms"] for s in
                     ("update_texture", "render_copy", "render_present", "delay"))
        spin = r["game_part_present_frame_cpu_ms"] - inside
        print(f"  PresentFrame: SDL_UpdateTexture {r['game_sdl_update_texture_cpu_ms']:.3f}, "
              f"SDL_RenderPresent {r['game_sdl_render_present_cpu_ms']:.3f} "
              f"(wall {r['game_sdl_render_present_wall_ms']:.2f}), SDL_Delay asleep "
              f"{r['game_sdl_delay_wall_ms']:.2f} wall, pacer spin ~{spin:.3f} CPU")
        print(f"  DrawPlayfield: {r['game_sdl_blit_calls']:.0f} blits, "
              f"{r['game_sdl_blit_wall_ms']:.3f} ms inside SDL_BlitSurface; other threads "
              f"(GL, audio) {r['game_play_pass_cpu_ms'] - r['game_play_pass_thread_cpu_median_ms']:.2f}"
              f" ms CPU per pass (bare: "
              f"{r['bare_present_cpu_ms'] - r['bare_present_thread_cpu_median_ms']:.2f})")
        phases = [k for k in r if k.startswith("game_phase_") and k.endswith("_ms")]
        print("  start-up steps (ms): " + ", ".join(
            f"{k[len('game_phase_'):-3]} {r[k]:.1f}" for k in phases))
        for who in ("game", "bare"):
            if r.get(f"perf_{who}"):
                print(f"  perf, {who}: " + ", ".join(f"{dso} {share}"
                                                     for share, dso in r[f"perf_{who}"]))

    print()
    print("Headless and drawing (CPU ms)")
    print(f"  headless start-up steps (ms): " + ", ".join(
        f"{k[len('headless_phase_'):-3]} {hl[k]:.1f}" for k in hl
        if k.startswith("headless_phase_")))
    print(f"  play pass {hl['headless_play_pass_cpu_ms']:.3f}: playfield "
          f"{hl['headless_part_playfield_cpu_ms']:.3f}, clear {hl['headless_part_clear_frame_cpu_ms']:.3f}"
          f", header {hl['headless_part_header_cpu_ms']:.3f}; select pass "
          f"{hl['headless_select_pass_cpu_ms']:.3f}")
    print(f"  floor layer (300 tiles): blended {hl['headless_layer_floor_blend_cpu_ms']:.3f}, "
          f"copied {hl['headless_layer_floor_copy_cpu_ms']:.3f}; full-screen background: blended "
          f"{hl['headless_layer_background_blend_cpu_ms']:.3f}, copied "
          f"{hl['headless_layer_background_copy_cpu_ms']:.3f}; images with no translucent pixel: "
          f"{hl['headless_images_without_translucency']:.0f} of 65")
    return 0


if __name__ == "__main__":
    sys.exit(main())
