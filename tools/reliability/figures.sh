#!/usr/bin/env bash
# Runs the reliability tests at their long settings and writes their figures into
# docs/reliability.md, between the figures markers. Needs the release build; the soak under
# the sanitizers and the fuzz figures need the asan build (README, Benchmarks and fuzzing),
# and each is skipped without it.
#   tools/reliability/figures.sh                 kills 1000, soak an hour, fuzz 60 s a target
#   KILLS=100 SOAK_SECONDS=1200 FUZZ_SECONDS=10 tools/reliability/figures.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
kills=${KILLS:-1000}
soak=${SOAK_SECONDS:-3600}
fuzz=${FUZZ_SECONDS:-60}
tests=build/release/tests
doc=docs/reliability.md
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

figures() {  # the [figures] lines of one test run, without the tag; a failed run says so
  local out status=0
  out=$("$@" 2>/dev/null) || status=$?
  sed -n 's/^\[figures\] //p' <<<"$out"
  if [ "$status" -ne 0 ]; then echo "FAILED (exit status $status)"; fi
}

{
  echo "Last run: $(date -u +%Y-%m-%d\ %H:%M) UTC, commit $(git rev-parse --short HEAD)," \
    "$(nproc) cores."
  echo
  echo "| what | figures |"
  echo "|---|---|"
  while read -r line; do echo "| save file, injected faults | $line |"; done \
    < <(figures "$tests/test_data" --gtest_filter='SaveFaults.*')
  while read -r line; do echo "| games-service store, injected faults | $line |"; done \
    < <(figures "$tests/test_services" --gtest_filter='GamesServiceStoreFaults.*')
  while read -r line; do echo "| hostile save files | $line |"; done \
    < <(figures "$tests/test_data" --gtest_filter='SaveFile.*:LoggedSaveFile.*')
  while read -r line; do echo "| real kills (SIGKILL) | $line |"; done \
    < <(REDOUBT_KILLS=$kills figures "$tests/test_data" --gtest_filter='SaveKills.*')
  while read -r line; do echo "| content check | $line |"; done \
    < <(figures "$tests/test_app" --gtest_filter='ContentValidation.*')
  while read -r line; do echo "| soak | $line |"; done \
    < <(REDOUBT_SOAK_SECONDS=$soak figures "$tests/test_app" --gtest_filter='Soak.*')
  if [ -x build/asan/tests/test_app ]; then
    while read -r line; do echo "| soak under the sanitizers | $line |"; done \
      < <(REDOUBT_SOAK_SECONDS=$soak ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        figures build/asan/tests/test_app --gtest_filter='Soak.Campaign*')
  else
    echo "| soak under the sanitizers | not built |"
  fi
  for target in save_file time_reply content settings script; do
    bin=build/asan/fuzz/fuzz_$target
    if [ ! -x "$bin" ]; then
      echo "| fuzz $target | not built |"
      continue
    fi
    mkdir -p "$out/$target"
    status=0
    log=$("$bin" -max_total_time="$fuzz" -timeout=10 -print_final_stats=1 "$out/$target" \
      "fuzz/corpus/$target" 2>&1) || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' <<<"$log")
    if [ "$status" -eq 0 ]; then verdict="no crash"; else verdict="FAILED (exit status $status)"; fi
    echo "| fuzz $target | $runs executions in $fuzz s, $verdict |"
  done
} > "$out/figures.md"

# Replace what lies between the markers.
awk -v file="$out/figures.md" '
  /<!-- figures -->/ { print; while ((getline line < file) > 0) print line; skip = 1; next }
  /<!-- \/figures -->/ { skip = 0 }
  !skip { print }
' "$doc" > "$out/doc.md"
mv "$out/doc.md" "$doc"
echo "wrote the figures into $doc"
