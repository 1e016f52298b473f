#!/usr/bin/env bash
# Instructions of a short seeded battle, counted by callgrind: a figure that stays the same
# from run to run on a busy machine, so two builds can be compared where timings cannot.
#   tools/perf/callgrind.sh [GAME] [SIM ARGUMENTS...]
# GAME defaults to build/release/app/redoubt; the arguments to
# --level 1 --mode easy --bot greedy --seed 1. Prints the whole run's count (start-up and
# shut-down included), the count inside the frames (Engine::Step), the frames and the
# count per frame. Needs valgrind (Debian package).
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-build/release/app/redoubt}
shift || true
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--level 1 --mode easy --bot greedy --seed 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$work/out" "$game" sim "${args[@]}" --json \
  >"$work/json" 2>"$work/log"
total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log")
frames=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["frames"])' "$work/json")
step=$(callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null |
  sed -n 's/^ *\([0-9,]*\) .*eng::Engine::Step().*/\1/p' | head -1 | tr -d ,)
echo "sim ${args[*]}"
echo "instructions: $total"
echo "instructions in frames: $step"
echo "frames: $frames"
echo "instructions per frame: $((step / frames))"
