#!/usr/bin/env bash
# Peak resident memory while a peer sends an endless body and the interface thread is busy, one
# process per road (the peak is the process's): GET, POST, upload, picture; then every picture of
# a screen endless at once (eight from one origin, ninety from twenty-four). Goal: below 150 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target nomvara-bench >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
failed=0
for road in 0 1 2 3; do
    name=$(echo "get post upload picture" | cut -d' ' -f$((road + 1)))
    out=$("$BUILD_DIR/nomvara-bench" --benchmark_filter="BM_MemoryEndlessBody/$road/" 2>/dev/null | grep '^BM_' || true)
    peak=$(echo "$out" | sed -n 's/.*peak_rss_MB=\([0-9.]*\).*/\1/p')
    sent=$(echo "$out" | sed -n 's/.*peer_sent_MB=\([0-9.]*\).*/\1/p')
    if [ -z "$peak" ]; then
        echo "  $name: no result"
        failed=1
        continue
    fi
    verdict=$(awk -v p="$peak" 'BEGIN { print (p < 150 ? "ok" : "over") }')
    printf "  %-8s peak %7.1f MB  (peer sent %7.1f MB)  %s\n" "$name" "$peak" "$sent" "$verdict"
    [ "$verdict" = ok ] || failed=1
done
for args in 8/1 90/24; do
    out=$("$BUILD_DIR/nomvara-bench" --benchmark_filter="BM_MemoryEndlessPictures/$args/" 2>/dev/null | grep '^BM_' || true)
    peak=$(echo "$out" | sed -n 's/.*peak_rss_MB=\([0-9.]*\).*/\1/p')
    if [ -z "$peak" ]; then
        echo "  pictures $args: no result"
        failed=1
        continue
    fi
    verdict=$(awk -v p="$peak" 'BEGIN { print (p < 150 ? "ok" : "over") }')
    printf "  pictures %-6s peak %7.1f MB  %s\n" "$args" "$peak" "$verdict"
    [ "$verdict" = ok ] || failed=1
done
exit $failed
