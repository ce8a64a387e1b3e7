#!/usr/bin/env bash
# Installs what is missing, builds MRV and starts it: scripts/run.sh [FILE] [options]
# --simulate runs it against the simulated MORAV-72 (device/sim/demo.conf).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir=$("$root/scripts/configure.sh")
cmake --build "$dir" --target mrv morav72sim
args=()
for a in "$@"; do
  if [ "$a" = "--simulate" ]; then
    # The simulated MORAV-72 in place of the converter library; its state
    # lives beside a copy of the configuration in the build folder.
    mkdir -p "$dir/simulator"
    cp "$root/device/sim/demo.conf" "$dir/simulator/demo.conf"
    export MORAV72_SIM_CONFIG="$dir/simulator/demo.conf"
    export MRV_D2XX_LIBRARY="$dir/libmorav72sim.so"
  else
    args+=("$a")
  fi
done
exec "$dir/mrv" "${args[@]}"
