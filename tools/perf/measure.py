#!/usr/bin/env python3
"""Measures Redoubt's performance figures, and SuperTux's and OpenTTD's beside them in the
same run, then prints every figure with its budget, the peers' ratios and the machine.

    tools/perf/measure.py [--build build/release] [--runs 5] [--check] [--no-peers]
                          [--only start,memory,peers,frames,sim,synthetic,callgrind]

Needs Xvfb, xdotool, valgrind and the peers (Debian: xvfb xdotool valgrind supertux
openttd openttd-opengfx). Window figures run under a private Xvfb at
1280x720 with Mesa's software GL and no GPU, as a player without one would, and with the
renderer the game picks by itself (no renderer or driver chosen in the environment).
--only measures some parts (for a quick look on a busy machine) and prints their rows.
Budgets are checked here, never in the test suite; --check exits 1 when one is missed.
"""
import argparse
import json
import os
import platform
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SUPERTUX = "/usr/games/supertux2"
OPENTTD = "/usr/games/openttd"
OPENTTD_MS_PER_TICK = 30  # OpenTTD 13: a game tick is 30 ms


def run(cmd, env=None, timeout=600, check=True):
    r = subprocess.run(cmd, env=env, timeout=timeout, capture_output=True, text=True)
    if check and r.returncode != 0:
        sys.exit("failed: %s\n%s%s" % (" ".join(cmd), r.stdout[-2000:], r.stderr[-2000:]))
    return r


class Xvfb:
    """A private X server; DISPLAY for the children."""

    def __enter__(self):
        for n in range(90, 140):
            if not os.path.exists("/tmp/.X%d-lock" % n):
                break
        self.display = ":%d" % n
        self.proc = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % n):
                break
            time.sleep(0.05)
        time.sleep(0.2)
        return self

    def env(self, **extra):
        e = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        # What the game would pick by itself, whatever the caller's shell has set.
        for name in ("SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"):
            e.pop(name, None)
        e.update(extra)
        return e

    def __exit__(self, *a):
        self.proc.terminate()
        self.proc.wait()


def peak_rss_mib(cmd, env, seconds=None):
    """Peak resident memory of cmd (ended with SIGINT after seconds, if given)."""
    full = ["/usr/bin/time", "-v"] + (["timeout", "-s", "INT", "-k", "5", str(seconds)] if seconds else []) + cmd
    r = run(full, env=env, check=False, timeout=300)
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
    return int(m.group(1)) / 1024 if m else float("nan")


def stop(p):
    """Ends a game or peer as a player's Ctrl-C would, killing it if it hangs."""
    p.send_signal(signal.SIGINT)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


def window_shown_ms(cmd, env, name, runs):
    """Median time from start until a visible window whose name matches appears."""
    times = []
    for _ in range(runs):
        t0 = time.monotonic()
        p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shown = None
        while time.monotonic() - t0 < 30:
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                               capture_output=True, text=True)
            if r.stdout.strip():
                shown = (time.monotonic() - t0) * 1000
                break
            time.sleep(0.005)
        stop(p)
        if shown is not None:
            times.append(shown)
        time.sleep(0.3)
    return statistics.median(times) if times else float("nan")


def start_ms(make_cmd, env, runs):
    """Medians over fresh starts (a new data folder each, as a new user's): the time until the
    script's state line after the menu's first frame is on screen, and until the process
    has ended."""
    shown, ended = [], []
    for _ in range(runs):
        cmd = make_cmd()
        t0 = time.monotonic()
        p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if p.stdout.readline():
            shown.append((time.monotonic() - t0) * 1000)
        p.stdout.read()
        if p.wait(60) == 0:
            ended.append((time.monotonic() - t0) * 1000)
        time.sleep(0.3)
    median = lambda v: statistics.median(v) if v else float("nan")
    return median(shown), median(ended)


def bench(binary, flt, env, reps=1):
    r = run([binary, "--benchmark_filter=" + flt, "--benchmark_format=json",
             "--benchmark_repetitions=%d" % reps], env=env, timeout=1200)
    data = json.loads(r.stdout)
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        out.setdefault(name, []).append(b)
    return out


PARTS = ("start", "memory", "peers", "frames", "sim", "synthetic", "callgrind")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build/release"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--no-peers", action="store_true")
    ap.add_argument("--only", default=",".join(PARTS), help="comma-separated parts: " + ", ".join(PARTS))
    a = ap.parse_args()
    parts = set(a.only.split(","))
    if not parts <= set(PARTS):
        sys.exit("unknown parts: %s (known: %s)" % (", ".join(sorted(parts - set(PARTS))), ", ".join(PARTS)))
    game = os.path.join(a.build, "app/redoubt")
    bench_battle = os.path.join(a.build, "bench/bench_battle")
    bench_render = os.path.join(a.build, "bench/bench_render")
    peers = "peers" in parts and not a.no_peers and os.path.exists(SUPERTUX) and os.path.exists(OPENTTD)
    work = tempfile.mkdtemp(prefix="redoubt-perf-")
    settings = os.path.join(work, "settings.json")
    json.dump({"network_time": {"url": ""}}, open(settings, "w"))

    def script(name, lines):
        path = os.path.join(work, name)
        open(path, "w").write("\n".join(json.dumps(l) for l in lines) + "\n")
        return path

    def redoubt(script_path, *extra):
        data = tempfile.mkdtemp(dir=work)
        return [game, "--data-dir", data, "--settings", settings, "--seed", "1", "--script", script_path] + list(extra)

    fig = {}
    heavy = {}
    with Xvfb() as x:
        env = x.env()
        if "start" in parts:
            # Start to the main menu's first drawn frame, and to the end of the process, windowed.
            # The first frame is on screen once the second begins: the game's renderer draws a
            # frame while the next one is worked out.
            first = script("first.jsonl", [{"frames": 2}, {"state": True}])
            fig["first_frame_ms"], fig["start_ms"] = start_ms(lambda: redoubt(first), env, a.runs)
            fig["start_shown_ms"] = window_shown_ms(redoubt(script("idle.jsonl", [{"wait_real": 30}])), env, "^Redoubt$",
                                                    a.runs)
        if "memory" in parts:
            fig["menu_rss"] = peak_rss_mib(redoubt(script("menu3.jsonl", [{"wait_real": 3}])), env)
            fig["battle1_rss"] = peak_rss_mib(redoubt(script("battle1.jsonl", [
                {"wait_real": 1}, {"click": "Canvas/SafeArea/buGameplay"}, {"wait_real": 3},
                {"click": "TheUIManager/Popups/tutorial/Panel/buBack"}, {"wait_real": 5}])), env)
            fig["heavy_rss"] = peak_rss_mib(redoubt(script("heavy.jsonl", [{"scenario": "heavy_battle"}, {"wait_real": 5}])),
                                            env)
        if peers:
            home = tempfile.mkdtemp(dir=work)
            penv = x.env(HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)
            # As a new user starts them, in a window of the same size.
            st = [SUPERTUX, "--window", "--geometry", "1280x720"]
            ot = [OPENTTD, "-x", "-r", "1280x720"]
            if "start" in parts:
                fig["supertux_shown_ms"] = window_shown_ms(st, penv, "SuperTux", a.runs)
                fig["openttd_shown_ms"] = window_shown_ms(ot, penv, "OpenTTD", a.runs)
            if "memory" in parts:
                fig["supertux_rss"] = peak_rss_mib(st, penv, seconds=8)
                fig["openttd_rss"] = peak_rss_mib(ot, penv, seconds=8)
        if "frames" in parts:
            # Drawn frames: off-screen and in a window with the game's renderer, and in a
            # window with SDL's accelerated one.
            heavy = bench(bench_battle, "HeavyBattle|LevelMap|Shop", env)

    if "sim" in parts:
        # Headless simulation speed on the longest level with greedy.
        longest = None
        for level in range(1, 200):
            r = run([game, "sim", "--level", str(level), "--mode", "easy", "--bot", "greedy", "--json"], check=False)
            if r.returncode != 0 and "there is no level" in r.stderr:
                break
            d = json.loads(r.stdout)
            if longest is None or d["gameSeconds"] > longest["gameSeconds"]:
                longest = d
        walls = []
        for _ in range(a.runs):
            r = run([game, "sim", "--level", str(longest["level"]), "--mode", "easy", "--bot", "greedy", "--json"])
            walls.append(json.loads(r.stdout)["wallSeconds"])
        fig["sim_level"] = longest["level"]
        fig["sim_speed"] = longest["gameSeconds"] / statistics.median(walls)
        fig["sim_frame_us"] = statistics.median(walls) / longest["frames"] * 1e6
        if "peers" in parts and peers:
            home = tempfile.mkdtemp(dir=work)
            cfg = os.path.join(work, "openttd.cfg")
            open(cfg, "w").write("[game_creation]\nmap_x = 8\nmap_y = 8\n")
            penv = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)

            def ottd(ticks):
                t0 = time.monotonic()
                run([OPENTTD, "-x", "-c", cfg, "-v", "null:ticks=%d" % ticks, "-s", "null", "-m", "null", "-g", "-G", "1"],
                    env=penv)
                return time.monotonic() - t0

            ticks = 30000
            base = statistics.median(ottd(1) for _ in range(3))
            full = statistics.median(ottd(ticks) for _ in range(3))
            fig["openttd_speed"] = ticks * OPENTTD_MS_PER_TICK / 1000 / max(full - base, 1e-6)

    if "synthetic" in parts:
        # The old synthetic frame: 500 sprites headless at 1080p.
        synth = bench(bench_render, "BM_BattleFrame/sprites:500$", dict(os.environ, SDL_VIDEODRIVER="dummy"))
        fig["synthetic_ms"] = list(synth.values())[0][0]["real_time"]

    if "callgrind" in parts:
        # Instructions of a short seeded battle, steady on a busy machine.
        r = run([os.path.join(ROOT, "tools/perf/callgrind.sh"), game], timeout=1200)
        m = re.search(r"^instructions: (\d+)", r.stdout, re.M)
        fig["callgrind_ir"] = int(m.group(1)) if m else 0
        m = re.search(r"^instructions per frame: (\d+)", r.stdout, re.M)
        fig["callgrind_frame_ir"] = int(m.group(1)) if m else 0

    def frame(kind, w, h, what="HeavyBattle"):
        for name, rows in heavy.items():
            if name.startswith("BM_" + what) and "/%s/%d/%d/" % (kind, w, h) in name:
                return rows[0]
        return None

    rows = []  # figure, Redoubt, SuperTux, OpenTTD, budget, met

    def row(label, value, fmt, budget=None, smaller=True, st=None, ot=None):
        met = None if budget is None else (value <= budget if smaller else value >= budget)
        rows.append((label, fmt % value, "" if st is None else fmt % st, "" if ot is None else fmt % ot,
                     "" if budget is None else ("at most " if smaller else "at least ") + fmt % budget, met))

    if "start" in parts:
        row("start to main menu drawn, window (ms)", fig["first_frame_ms"], "%.0f", 120)
        row("  the same with shut-down, whole process (ms)", fig["start_ms"], "%.0f")
        row("start to window shown (ms)", fig["start_shown_ms"], "%.0f", None, st=fig.get("supertux_shown_ms"),
            ot=fig.get("openttd_shown_ms"))
    if "memory" in parts:
        row("peak resident memory in the menu (MiB)", fig["menu_rss"], "%.1f", 100, st=fig.get("supertux_rss"),
            ot=fig.get("openttd_rss"))
        row("peak resident memory, level 1 battle, window (MiB)", fig["battle1_rss"], "%.1f")
        row("peak resident memory, heavy battle, window (MiB)", fig["heavy_rss"], "%.1f", 130)
    if "sim" in parts:
        row("headless simulation speed, level %d greedy (x real time)" % fig["sim_level"], fig["sim_speed"], "%.0f", 2500,
            smaller=False, ot=fig.get("openttd_speed"))
        row("  the same per simulated frame (us)", fig["sim_frame_us"], "%.1f")
    if "frames" in parts:
        sim = [v[0] for k, v in heavy.items() if "SimFrame" in k][0]
        row("heavy battle, simulated frame, median (us)", sim["median_ms"] * 1000, "%.0f")
        row("heavy battle, simulated frame, p99 (us)", sim["p99_ms"] * 1000, "%.0f")
        # The budgets hold for the renderer a player gets: the game's own, in a window.
        outputs = (("headless", "game's renderer, off-screen", True), ("window_software", "game's renderer, window", True),
                   ("window_picked", "SDL's accelerated renderer (--renderer gpu), window", False))
        for kind, label, budgeted in outputs:
            for w, h, budget in ((1280, 720, 8), (1920, 1080, 12)):
                f = frame(kind, w, h)
                if not f:
                    continue
                row("heavy battle, drawn frame, %s, %dx%d, median (ms)" % (label, w, h), f["median_ms"], "%.1f",
                    budget if budgeted else None)
                row("  p99 (ms)", f["p99_ms"], "%.1f")
                row("  draw calls / texture switches", f["draw_calls"], "%.0f")
                rows[-1] = rows[-1][:1] + ("%.0f / %.0f" % (f["draw_calls"], f["texture_switches"]),) + rows[-1][2:]
        screens = [("LevelMapDrawnFrame", "level map, every level")] + [
            ("ShopDrawnFrame/%s/" % g, "shop, %s group" % g) for g in ("gold", "gem", "power_up", "vip")]
        for what, label in screens:
            for kind, klabel, _ in outputs:
                for w, h in ((1280, 720), (1920, 1080)):
                    f = frame(kind, w, h, what)
                    if f:
                        row("%s, drawn frame, %s, %dx%d, median (ms) / draw calls / texture switches" % (label, klabel, w, h),
                            f["median_ms"], "%.1f")
                        rows[-1] = rows[-1][:1] + ("%.1f / %.0f / %.0f" % (f["median_ms"], f["draw_calls"],
                                                                          f["texture_switches"]),) + rows[-1][2:]
    if "synthetic" in parts:
        row("bench BM_BattleFrame/sprites:500, headless 1080p (ms)", fig["synthetic_ms"], "%.1f", 8)
    if "callgrind" in parts:
        row("instructions, sim level 1 easy greedy seed 1 (callgrind, millions)", fig["callgrind_ir"] / 1e6, "%.0f")
        row("  the same per battle frame (thousands)", fig["callgrind_frame_ir"] / 1e3, "%.1f")

    print("| figure | Redoubt | SuperTux | OpenTTD | budget | |")
    print("|---|---|---|---|---|---|")
    for label, v, st, ot, budget, met in rows:
        print("| %s | %s | %s | %s | %s | %s |" % (label, v, st, ot, budget, "" if met is None else ("met" if met else "**over**")))
    print()
    ratios = []
    for mine, theirs, name in (("start_shown_ms", "supertux_shown_ms", "window shown, SuperTux / Redoubt"),
                               ("start_shown_ms", "openttd_shown_ms", "window shown, OpenTTD / Redoubt"),
                               ("menu_rss", "supertux_rss", "menu memory, SuperTux / Redoubt"),
                               ("menu_rss", "openttd_rss", "menu memory, OpenTTD / Redoubt")):
        if theirs in fig:
            ratios.append("%s: %.2f" % (name, fig[theirs] / fig[mine]))
    if "openttd_speed" in fig:
        ratios.append("simulation speed, Redoubt / OpenTTD: %.2f" % (fig["sim_speed"] / fig["openttd_speed"]))
    print("Ratios: " + "; ".join(ratios) if ratios else "Ratios: peers not measured")
    cpu = ""
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
    mem = int(open("/proc/meminfo").readline().split()[1]) / 1024 / 1024
    print("Machine: %s, %d cores, %.0f GiB, Linux %s, load average %s; %d runs each" % (
        cpu, os.cpu_count(), mem, platform.release(), " ".join("%.1f" % l for l in os.getloadavg()), a.runs))
    shutil.rmtree(work, ignore_errors=True)
    if a.check and any(met is False for *_, met in rows):
        sys.exit(1)


if __name__ == "__main__":
    main()
