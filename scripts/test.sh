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
ctest --output-on-failure -j "$(nproc)"
