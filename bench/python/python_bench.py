#!/usr/bin/env python3
"""The Python module beside its floors and the C++ calls it wraps, alternated in one run.

    PYTHONPATH=build/python:build/python-bench python3 bench/python/python_bench.py \\
        --library build/libmorav72sim.so

Prints one line per figure: the module's median, the peer's median and their ratio.
"""

import argparse
import os
import statistics
import tempfile
import threading
import time
import tracemalloc

import numpy as np

import mrv
import mrv_bench_peer as peer

COUNT = 262144


def alternate(a, b, rounds):
    """Median seconds of a and of b, run in turn so that both see the same load."""
    ta, tb = [], []
    for _ in range(rounds):
        t0 = time.perf_counter()
        a()
        t1 = time.perf_counter()
        b()
        t2 = time.perf_counter()
        ta.append(t1 - t0)
        tb.append(t2 - t1)
    return statistics.median(ta), statistics.median(tb)


def report(name, mine, theirs, peer_name, goal):
    ratio = mine / theirs
    aim = f"(goal <= {goal})" if goal != "-" else "(the module's own share)"
    print(f"{name:<28} {mine * 1e3:9.3f} ms   {peer_name:<26} {theirs * 1e3:9.3f} ms   "
          f"ratio {ratio:5.2f} {aim}")


def samples_view():
    wf = mrv.Waveform("26.2144ms", "100ns")
    address = wf.samples.__array_interface__["data"][0]
    tracemalloc.start()
    for _ in range(1000):
        view = wf.samples
        view[0] = 1.0
    _, peak = tracemalloc.get_traced_memory()
    tracemalloc.stop()
    same = wf.samples.__array_interface__["data"][0] == address
    print(f"{'wf.samples':<28} same address before and after: {same}; traced peak over 1000 "
          f"accesses {peak} bytes (the samples are {COUNT * 8} bytes)")


def open_file(folder, rounds):
    path = os.path.join(folder, "big.mrv")
    wf = mrv.Waveform("26.2144ms", "100ns")
    wf.samples[:] = np.random.default_rng(1).standard_normal(COUNT)
    wf.save(path)
    report("mrv.open (262144 samples)", *alternate(lambda: mrv.open(path),
                                                   lambda: peer.read_waveform_file(path), rounds),
           "C++ ReadWaveformFile", 1.2)
    report("mrv.open (262144 samples)", *alternate(lambda: mrv.open(path),
                                                   lambda: peer.open_document(path), rounds),
           "C++ new document + read", "-")


def from_array(rounds):
    values = np.random.default_rng(2).standard_normal(COUNT)
    report("Waveform.from_array (2 MiB)",
           *alternate(lambda: mrv.Waveform.from_array(values, 100), lambda: values.copy(), rounds),
           "numpy copy of 2 MiB", 1.5)
    report("Waveform.from_array (2 MiB)",
           *alternate(lambda: mrv.Waveform.from_array(values, 100),
                      lambda: peer.document_from_samples(values, 100), rounds),
           "C++ new document + copy", "-")


def download(library, rounds):
    wf = mrv.Waveform("26.2144ms", "100ns")
    wf.samples[:] = np.sin(np.arange(COUNT) / 100.0)
    samples = wf.samples.copy()
    with mrv.Device(library=library) as unit:
        report("unit.download (simulated)",
               *alternate(lambda: unit.download(wf), lambda: peer.download(library, samples, 1),
                          rounds), "C++ DownloadWaveform", 1.1)
        # A pure-Python loop in another thread, alone and while downloads run, in turn.
        def rate(busy, seconds=1.0):
            stop = threading.Event()
            counted = [0]

            def loop():
                n = 0
                while not stop.is_set():
                    for _ in range(1000):
                        n += 1
                counted[0] = n

            t = threading.Thread(target=loop)
            t0 = time.perf_counter()
            t.start()
            if busy:
                while time.perf_counter() - t0 < seconds:
                    unit.download(wf)
            else:
                time.sleep(seconds)
            stop.set()
            t.join()
            return counted[0] / (time.perf_counter() - t0)

        pairs = [(rate(False), rate(True)) for _ in range(5)]
        solo = statistics.median(p[0] for p in pairs)
        during = statistics.median(p[1] for p in pairs)
        print(f"{'Python loop in a thread':<28} {during:12.0f}/s during downloads, "
              f"{solo:12.0f}/s alone (medians of 5 alternated seconds each): "
              f"{100 * during / solo:5.1f} % (goal >= 90 %)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", required=True, help="the simulated unit's library")
    parser.add_argument("--rounds", type=int, default=30)
    args = parser.parse_args()
    print(f"load average: {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f}")
    with tempfile.TemporaryDirectory() as folder:
        conf = os.path.join(folder, "sim.conf")
        with open(conf, "w") as f:
            f.write("[device]\nserial = MV720001\nline_a = -10 0 10 4095\nline_b = -10 0 10 4095\n")
        os.environ["MORAV72_SIM_CONFIG"] = conf
        samples_view()
        open_file(folder, args.rounds)
        from_array(args.rounds)
        download(os.path.abspath(args.library), args.rounds)


if __name__ == "__main__":
    main()
