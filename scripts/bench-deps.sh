#!/usr/bin/env bash
# Installs what the comparisons in bench/ need beyond the build: Debian's pandas and numpy for
# the system python3, and an X server without a screen (xvfb) with a window manager (openbox)
# for the latency benchmark's run under X. Not needed by the build or the tests. Only installs
# what is missing.
set -euo pipefail

packages=(python3 python3-numpy python3-pandas xvfb openbox)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "bench-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
