#!/usr/bin/env bash
# Instructions of a short seeded battle, counted by callgrind: a figure that stays the same
# from run to run on a busy machine, so two builds can be compared where timings cannot.
#   tools/perf/callgrind.sh [GAME] [SIM ARGUMENTS...]
# GAME defaults to build/release/app/redoubt; the arguments to
# --level 1 --mode easy --bot greedy --seed 1. Prints the main thread's count (start-up and
# shut-down included), the count inside the frames (Engine::Step), the frames and the
# count per frame. The audio device's mixing thread is left out: it mixes for as long as
# the run lasts, which under valgrind is many times longer than the game's own work.
# Needs valgrind (Debian package).
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-build/release/app/redoubt}
shift || true
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--level 1 --mode easy --bot greedy --seed 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$work/out" \
  "$game" sim "${args[@]}" --json >"$work/json" 2>"$work/log"
main=$(ls "$work"/out*-01)  # the main thread's profile
total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$main")
frames=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["frames"])' "$work/json")
step=$(callgrind_annotate --inclusive=yes "$main" 2>/dev/null |
  sed -n 's/^ *\([0-9,]*\) .*eng::Engine::Step().*/\1/p' | head -1 | tr -d ,)
echo "sim ${args[*]}"
echo "instructions: $total"
echo "instructions in frames: $step"
echo "frames: $frames"
echo "instructions per frame: $((step / frames))"
