#!/usr/bin/env bash
# Records the app's resident memory with the tab screen shown and with a web page open and closed,
# and checks that the web engine's helper processes are gone after closing. Fails above the limits.
# Runs on the platform in QT_QPA_PLATFORM (offscreen unless set; bench/on-x-display.sh sets xcb).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target nomvara-bench >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ "$(id -u)" = 0 ]; then
    export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}
fi
out=$("$BUILD_DIR/nomvara-bench" --benchmark_filter=BM_MemoryTabScreenAndWebPage 2>/dev/null)
echo "$out" | grep -E 'resident memory|ERROR|MB' || true
if echo "$out" | grep -q 'ERROR OCCURRED'; then
    exit 1
fi
