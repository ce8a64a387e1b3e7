#!/usr/bin/env bash
# Times MRV's waveform analysis (levels, spectrum and read-outs, bench_AnalysisBench) and FFTW's
# real transform alone against numpy.fft.rfft of the same lengths, in the same run, and prints
# a table of length against time with the ratios.
#
#   bench/analysis-vs-numpy.sh [REPEATS]
#
# Each side runs in its own process after a first call at each length (plans, chirp tables);
# a time is the best of REPEATS repetitions (default 5), in CPU time and wall-clock time: on a
# busy machine CPU time is the steadier of the two. numpy comes from Debian's python3-numpy
# through /usr/bin/python3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
repeats=${1:-5}
"$root/scripts/bench-deps.sh"
build=$(MRV_BUILD_DIR="${MRV_BUILD_DIR:-$root/build}" "$root/scripts/configure.sh")
cmake --build "$build" --target bench_AnalysisBench >&2

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
uptime
"$build/bench_AnalysisBench" --benchmark_filter='BM_Analyse/|BM_FftwRealAlone/' \
  --benchmark_repetitions="$repeats" --benchmark_min_time=0.1 --benchmark_format=json \
  >"$out/mrv.json"

/usr/bin/python3 - "$out/mrv.json" "$repeats" <<'PY'
import json, sys, time

import numpy

path, repeats = sys.argv[1], int(sys.argv[2])
best = {}
for b in json.load(open(path))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name, n = b["name"].split("/")[:2]
    key = (name, int(n))
    old = best.get(key, (float("inf"), float("inf")))
    best[key] = (min(old[0], b["real_time"]), min(old[1], b["cpu_time"]))

def numpy_rfft(n):
    x = numpy.sin(numpy.arange(n) * 0.077) * 5.0 + 0.2
    numpy.fft.rfft(x)  # first call at this length
    count = max(1, int(2e6 / max(n, 1)))
    wall = cpu = float("inf")
    for _ in range(repeats):
        w0, c0 = time.perf_counter(), time.process_time()
        for _ in range(count):
            numpy.fft.rfft(x)
        wall = min(wall, (time.perf_counter() - w0) / count)
        cpu = min(cpu, (time.process_time() - c0) / count)
    return wall * 1e3, cpu * 1e3

lengths = sorted({n for (_, n) in best})
print(f"numpy {numpy.__version__}, best of {repeats}, ms as wall / cpu")
print(f"{'N':>7} {'MRV analysis':>15} {'FFTW rfft alone':>16} {'numpy rfft':>15}"
      f" {'MRV/numpy (cpu)':>16}")
for n in lengths:
    m = best[("BM_Analyse", n)]
    f = best[("BM_FftwRealAlone", n)]
    p = numpy_rfft(n)
    print(f"{n:7d} {m[0]:7.3f}/{m[1]:7.3f} {f[0]:8.3f}/{f[1]:7.3f} {p[0]:7.3f}/{p[1]:7.3f}"
          f" {m[1] / p[1]:16.2f}")
PY
