#!/usr/bin/env bash
# Plays the browser build in headless Chromium (browser-test.mjs).
#   web/test/run.sh PAGE_FOLDER [OUT_FOLDER]
# Installs puppeteer-core from the lock file on first use; it drives Debian's chromium
# and never downloads a browser.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
page="$(cd "${1:?usage: web/test/run.sh PAGE_FOLDER [OUT_FOLDER]}" && pwd)"
out="${2:-}"
[ -n "$out" ] && mkdir -p "$out" && out="$(cd "$out" && pwd)"
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$here"
exec node browser-test.mjs "$page" ${out:+"$out"}
