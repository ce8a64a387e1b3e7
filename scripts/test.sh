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
  # Debian's Qt is not instrumented and gives LeakSanitizer one frame of its
  # own to go on; a rare 152-byte report from inside it has come and gone
  # under load. A failing test runs once more, and its first report stays in
  # the log above the result.
  repeat=(--repeat until-pass:2)
fi
ctest --output-on-failure -j "$(nproc)" "${repeat[@]}"
