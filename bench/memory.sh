#!/usr/bin/env bash
# Records resident memory of a bare Qt window and of the app with the tab screen shown, with a web
# page open and after the last web page closed (three runs, medians), and checks that no web engine
# or web page host process is left after closing. Fails above the limits.
# Runs on the platform in QT_QPA_PLATFORM (offscreen unless set; bench/on-x-display.sh sets xcb).
# On X the pages run in the web page host process; offscreen, where its window cannot be embedded,
# in the app (NOMVARA_WEB_HOST=1 or 0 decides instead).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${MEMORY_RUNS:-3}
cmake --build "$BUILD_DIR" --target nomvara-bench >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ "$(id -u)" = 0 ]; then
    export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}
fi
lines=""
failed=0
for _ in $(seq "$RUNS"); do
    out=$("$BUILD_DIR/nomvara-bench" --benchmark_filter=BM_MemoryTabScreenAndWebPage 2>/dev/null) || failed=1
    echo "$out" | grep -E 'resident memory|ERROR' | sed 's/^/  /' || true
    if echo "$out" | grep -q 'ERROR OCCURRED'; then
        failed=1
    fi
    lines+=$(echo "$out" | grep 'resident memory' || true)$'\n'
done
echo "$lines" | awk -v runs="$RUNS" '
    function median(list, n,   i, j, t) {
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    function grab(line, label,   m) { return match(line, label " [0-9.]+ MB") ? substr(line, RSTART + length(label) + 1, RLENGTH - length(label) - 4) + 0 : -1 }
    /resident memory/ {
        n++
        platform = $0; sub(/.*resident memory \(/, "", platform); sub(/\).*/, "", platform)
        bare[n] = grab($0, "bare window"); tab[n] = grab($0, "tab screen"); open[n] = grab($0, "web page open")
        closed[n] = grab($0, "after last web page closed")
        if ($0 ~ /web engine in the app: yes/) inapp = 1
    }
    END {
        if (!n) exit
        b = median(bare, n); t = median(tab, n); o = median(open, n); c = median(closed, n)
        printf "median of %d (%s): bare window %.1f MB, tab screen %.1f MB (%.2fx the bare window), web page open %.1f MB, after last web page closed %.1f MB (%+.1f MB beside the tab screen, goal <= +10: %s)%s\n", \
            n, platform, b, t, t / b, o, c, c - t, c - t <= 10 ? "ok" : "over", \
            inapp ? "; the engine ran in the app (it cannot be unloaded)" : "; the engine ran in the web page host process"
    }'
exit $failed
