#!/usr/bin/env bash
# The input-to-pixels latency benchmark in a real X server with a window manager: Xvfb with
# openbox, once per screen size (1920x1080, then 3840x2160), the main window maximised as MRV
# shows it. The times then include the X server taking the new pixels.
#
#   bench/latency-under-xvfb.sh [DISPLAY_NUMBER] [BENCHMARK_ARGS...]
#
# DISPLAY_NUMBER (default 99) must be free; the script starts and ends its own server and
# window manager. xvfb and openbox come from scripts/bench-deps.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
display=${1:-99}
shift || true
"$root/scripts/bench-deps.sh"
build=$(MRV_BUILD_DIR="${MRV_BUILD_DIR:-$root/build}" "$root/scripts/configure.sh")
cmake --build "$build" --target bench_InteractionLatencyQtBench >&2

runtime=$(mktemp -d)
chmod 700 "$runtime"
started=()
stop_started() {
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  started=()
}
trap 'stop_started; rm -rf "$runtime"' EXIT

for size in 1920x1080 3840x2160; do
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  started+=($!)
  for _ in $(seq 50); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  DISPLAY=":$display" openbox >/dev/null 2>&1 &
  started+=($!)
  sleep 1
  echo "== Xvfb ${size}, openbox, window maximised" >&2
  DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
    "$build/bench_InteractionLatencyQtBench" --benchmark_filter="/${size/x//}/" "$@"
  stop_started
done
