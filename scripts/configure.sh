#!/usr/bin/env bash
# Configures the build folder (build/, build-asan/ with MRV_SANITIZE=1, or
# build-tsan/ with MRV_TSAN=1) and prints its path. Used by run.sh, test.sh
# and test-threads.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${MRV_SANITIZE:-0}" = "1" ]; then
  dir="$root/build-asan"
  extra=(-DMRV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
elif [ "${MRV_TSAN:-0}" = "1" ]; then
  # Only the device and output window tests are built here: no benchmarks.
  dir="$root/build-tsan"
  extra=(-DMRV_TSAN=ON -DCMAKE_BUILD_TYPE=Debug -DMRV_BUILD_BENCH=OFF)
else
  dir="${MRV_BUILD_DIR:-$root/build}"
  extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
# A compiler cache, when installed, makes rebuilds of other checkouts cheap.
if command -v ccache >/dev/null 2>&1; then
  extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >&2
echo "$dir"
