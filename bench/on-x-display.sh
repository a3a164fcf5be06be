#!/usr/bin/env bash
# The memory check and the launch check (start-up and memory beside a bare Qt window, same run) on
# an X display: the one in $DISPLAY, else a virtual one started with xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${NOMVARA_ON_X:-}" ]; then
    if ! command -v xvfb-run >/dev/null; then
        echo "on an X display: skipped (no display and no xvfb-run; apt-get install xvfb)"
        exit 0
    fi
    exec env NOMVARA_ON_X=1 xvfb-run -a -s "-screen 0 600x1000x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
echo "memory, X display:"
BUILD_DIR=$BUILD_DIR bench/memory.sh
echo
"$BUILD_DIR/nomvara-bench" --launch "${LAUNCH_RUNS:-5}" 2>/dev/null
