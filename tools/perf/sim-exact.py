#!/usr/bin/env python3
"""Checks that a speed-up changed no result: plays a table of seeded battles with two builds
of the game and compares what they report, byte for byte.

    tools/perf/sim-exact.py OLD_GAME NEW_GAME [--jobs 4] [--quick]

The table: every level in easy with greedy and seed 1; the longest levels and the last in
normal and hard; smart and none on four levels in hard; smart with two more seeds on three
levels. Each battle's `sim --json` line is compared less wallSeconds, the one field that
differs between equal runs. Then the heavy battle (seed 5) after its warm-up and 300 more
frames: the `state` line of a script. --quick plays a short table (about a third).
Exits 1 on any difference, naming the battles. Long (minutes): not for CI.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

LEVELS = 41
LONG = [30, 32, 33, 35, 36, 37, 38, 39, 40]  # with the last, the longest battles in easy


def table(quick):
    cases = [(level, "easy", "greedy", 1) for level in range(1, LEVELS + 1)]
    long_levels = [32, 37] if quick else LONG
    for level in long_levels + [LEVELS]:
        for mode in ("normal", "hard"):
            cases.append((level, mode, "greedy", 1))
    for level in ([12, 41] if quick else [5, 12, 24, 41]):
        for bot in ("smart", "none"):
            cases.append((level, "hard", bot, 1))
    for level in ([41] if quick else [30, 32, 41]):
        for seed in (2, 3):
            cases.append((level, "easy", "smart", seed))
    if quick:
        cases = [c for c in cases if c[1] != "easy" or c[2] != "greedy" or c[0] % 3 == 1]
    return cases


def sim(game, case):
    level, mode, bot, seed = case
    r = subprocess.run([game, "sim", "--level", str(level), "--mode", mode, "--bot", bot,
                        "--seed", str(seed), "--json"], capture_output=True, text=True)
    try:
        d = json.loads(r.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        return "exit %d: %s" % (r.returncode, r.stderr.strip()[-300:])
    d.pop("wallSeconds", None)
    return json.dumps(d, sort_keys=True)


def heavy(game):
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "heavy.jsonl")
        with open(script, "w") as f:
            f.write('{"scenario": "heavy_battle"}\n{"frames": 300}\n{"state": true}\n')
        settings = os.path.join(work, "settings.json")
        with open(settings, "w") as f:
            f.write('{"network_time": {"url": ""}}')  # as the simulator: no request leaves
        data = os.path.join(work, "data")
        os.mkdir(data)
        r = subprocess.run([game, "--headless", "--seed", "5", "--data-dir", data, "--settings",
                            settings, "--script", script], capture_output=True, text=True)
        if r.returncode != 0:
            return "exit %d: %s" % (r.returncode, r.stderr.strip()[-300:])
        return r.stdout.strip().replace(work, "WORK")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--quick", action="store_true")
    a = p.parse_args()
    cases = table(a.quick)
    jobs = [(g, c) for c in cases for g in (a.old, a.new)]
    with ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda j: sim(*j), jobs))
        heavies = list(pool.map(heavy, (a.old, a.new)))
    bad = 0
    for i, case in enumerate(cases):
        old, new = results[2 * i], results[2 * i + 1]
        if old != new or old.startswith("exit"):
            bad += 1
            print("DIFFERENT level %d %s %s seed %d\n  old %s\n  new %s" % (case + (old, new)))
    if heavies[0] != heavies[1] or heavies[0].startswith("exit"):
        bad += 1
        print("DIFFERENT heavy battle state\n  old %s\n  new %s" % tuple(h[:2000] for h in heavies))
    print("%d battles and the heavy battle: %s" % (len(cases), "%d different" % bad if bad else
                                                   "identical"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
