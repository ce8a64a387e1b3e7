#!/usr/bin/env bash
# Times MRV's text data import (as the external data dialog runs it) against pandas.read_csv
# (C engine) and numpy.loadtxt on the same files, in the same run, and prints the ratios: three
# files of 262144 values that today's reader reads, and an oscilloscope's file of header lines
# and 262144 rows of a time column and two channels, which the table reader reads (the peers
# are told how many header lines to skip).
#
#   bench/import-vs-python.sh [REPEATS]
#
# Each reader runs in its own process on warm files; a time is the best of REPEATS runs
# (default 7) inside the process, without interpreter or program start. Both CPU time and
# wall-clock time are shown: on a busy machine CPU time is the steadier of the two. The
# python side uses Debian's python3-pandas and python3-numpy through /usr/bin/python3
# (scripts/bench-deps.sh installs them when missing). For the "D" exponent file the peers
# get the bytes with "D" turned into "E" first, as neither reads that spelling, and that
# pass is timed with them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
repeats=${1:-7}
"$root/scripts/bench-deps.sh"
build=$(MRV_BUILD_DIR="${MRV_BUILD_DIR:-$root/build}" "$root/scripts/configure.sh")
cmake --build "$build" --target bench_TextDataBench >&2

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
# The benchmark writes the three files into $files and times the reader on them.
MRV_TEXT_BENCH_FILES="$files" "$build/bench_TextDataBench" --benchmark_filter='BM_ReadTextImport' \
  --benchmark_repetitions="$repeats" --benchmark_min_time=0.2 --benchmark_format=json \
  >"$files/mrv.json"

/usr/bin/python3 - "$files" "$repeats" <<'PY'
import io, json, os, sys, time

import numpy
import pandas

folder, repeats = sys.argv[1], int(sys.argv[2])
# name, separator, header lines to skip, values read
shapes = [("one-per-line.txt", None, 0, 262144), ("four-columns.csv", ",", 0, 262144),
          ("d-exponents-crlf.txt", None, 0, 262144),
          ("scope-header-time-2ch.csv", ",", 4, 3 * 262144)]

# MRV: the best repetition of each benchmark (its mean per read), in ms.
mrv = {}
for b in json.load(open(os.path.join(folder, "mrv.json")))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name = b["label"]
    wall, cpu = b["real_time"], b["cpu_time"]
    old = mrv.get(name, (float("inf"), float("inf")))
    mrv[name] = (min(old[0], wall), min(old[1], cpu))

def source(path):
    if "d-exponents" in path:
        with open(path, "rb") as f:
            return io.BytesIO(f.read().replace(b"D", b"E").replace(b"d", b"e"))
    return path

def pandas_read(path, sep, skip):
    return pandas.read_csv(source(path), header=None, skiprows=skip, engine="c").to_numpy()

def numpy_read(path, sep, skip):
    return numpy.loadtxt(source(path), delimiter=sep, skiprows=skip)

def best(read, path, sep, skip, size):
    wall = cpu = float("inf")
    for _ in range(repeats):
        w0, c0 = time.perf_counter(), time.process_time()
        values = read(path, sep, skip)
        wall = min(wall, time.perf_counter() - w0)
        cpu = min(cpu, time.process_time() - c0)
        assert values.size == size, values.size
    return wall * 1e3, cpu * 1e3

print(f"pandas {pandas.__version__}, numpy {numpy.__version__}, best of {repeats}, "
      f"times in ms (wall / cpu)")
print(f"{'file':26} {'MB':>5} {'MRV':>13} {'MB/s':>11} {'pandas':>13} {'numpy':>13}"
      f" {'pandas/MRV':>12} {'numpy/MRV':>11}")
for name, sep, skip, size in shapes:
    path = os.path.join(folder, name)
    mb = os.path.getsize(path) / 1e6
    m = mrv[name]
    p = best(pandas_read, path, sep, skip, size)
    n = best(numpy_read, path, sep, skip, size)
    print(f"{name:26} {mb:5.2f} {m[0]:6.1f}/{m[1]:5.1f} {mb / m[0] * 1e3:5.0f}/{mb / m[1] * 1e3:5.0f}"
          f" {p[0]:6.1f}/{p[1]:5.1f} {n[0]:6.1f}/{n[1]:5.1f}"
          f" {p[0] / m[0]:5.1f}/{p[1] / m[1]:5.1f} {n[0] / m[0]:5.1f}/{n[1] / m[1]:5.1f}")
PY
