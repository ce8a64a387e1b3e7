#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the
# fonts need. Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
  # SVG export of the plot (QSvgGenerator).
  qt6-svg-dev
  qt6-translations-l10n
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-noto-cjk
  clang-format
  # pdftotext and pdftoppm: the tests read printed and saved PDF pages back.
  poppler-utils
  # The expression parser of the formula dialog.
  libmuparser-dev
  # Spectra of the waveform (analysis/ only).
  libfftw3-dev
  # Locale sources: the tests make a comma-decimal locale from them.
  locales
  # Vector sin, exp, pow ... for the formula's block runner (Boost licence).
  libsleef-dev
  # Only for the side-by-side plot benchmark (bench/qt/PlotVsQCustomPlotBench.cpp).
  libqcustomplot-dev libqcustomplot2.1-qt6
  # The Python module mrv and its tests.
  pybind11-dev python3-pybind11 python3-dev python3-numpy python3-pytest
)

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

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
