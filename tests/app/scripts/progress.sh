#!/usr/bin/env bash
# Plays tests/app/scripts/progress.jsonl headless from an empty data folder and leaves its
# screenshots and state lines in OUT (default: a new temporary folder). A local stand-in
# of the world-time service answers with today's date, so the daily gift can be taken.
#   tests/app/scripts/progress.sh [OUT] [WxH]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="${1:-$(mktemp -d)}"
size="${2:-1920x1080}"
game="$root/build/release/app/redoubt"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
serve="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$serve"' EXIT
mkdir -p "$serve/api"
echo "{\"datetime\": \"$(date -u +%Y-%m-%dT%H:%M:%S+00:00)\"}" > "$serve/api/ip"
port=$(( 20000 + RANDOM % 20000 ))
(cd "$serve" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
server=$!
sleep 1
cat > "$out/settings.json" <<JSON
{"network_time": {"url": "http://127.0.0.1:$port/api/ip"},
 "ads": {"primary": {"enabled": false}, "secondary": {"enabled": false}}}
JSON
rm -rf "$out/data"
cd "$out"
"$game" --headless --size "$size" --data-dir "$out/data" --settings "$out/settings.json" \
  --seed 1 --script "$root/tests/app/scripts/progress.jsonl" > "$out/state.jsonl" 2> "$out/log.txt"
echo "screenshots and state in $out"
