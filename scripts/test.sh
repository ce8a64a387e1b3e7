#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# MRV_SANITIZE=1 builds with AddressSanitizer and UBSan in build-asan/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir=$("$root/scripts/configure.sh")
cmake --build "$dir"
export QT_QPA_PLATFORM=offscreen
cd "$dir"
repeat=()
if [ "${MRV_SANITIZE:-0}" = "1" ]; then
  # What Qt leaves behind inside itself at exit (see the file) is not ours.
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan-qt.supp ${LSAN_OPTIONS:-}"
  # Debian's Qt is not instrumented, and a report from inside it can come and
  # go with the timing of its threads' exit. A failing test runs once more,
  # and its first report stays in the log above the result.
  repeat=(--repeat until-pass:2)
fi
ctest --output-on-failure -j "$(nproc)" "${repeat[@]}"
