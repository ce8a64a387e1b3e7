#!/usr/bin/env bash
# Installs what is missing, builds MRV and starts it: scripts/run.sh [FILE] [options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir=$("$root/scripts/configure.sh")
cmake --build "$dir" --target mrv morav72sim
exec "$dir/mrv" "$@"
