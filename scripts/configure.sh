#!/usr/bin/env bash
# Configures the build folder (build/, or build-asan/ with MRV_SANITIZE=1)
# and prints its path. Used by run.sh and test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${MRV_SANITIZE:-0}" = "1" ]; then
  dir="$root/build-asan"
  extra=(-DMRV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
else
  dir="${MRV_BUILD_DIR:-$root/build}"
  extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >&2
echo "$dir"
