#!/usr/bin/env python3
"""A frequency sweep on a MORAV-72: for each frequency, build a sine burst with numpy, send
it, start the output, poll the unit until it has played, and stop.

    PYTHONPATH=build/python python3 examples/python/sweep.py              # the real unit
    MORAV72_SIM_CONFIG=build/simulator/demo.conf \\
        PYTHONPATH=build/python python3 examples/python/sweep.py --library build/libmorav72sim.so
"""

import argparse
import sys
import time

import numpy as np

import mrv


def burst(frequency_hz: float, cycles: int = 20, amplitude: float = 2.0) -> mrv.Waveform:
    """A sine burst of whole cycles with a short settle at 0 V either side."""
    sampling_ns = 1000
    count = max(int(round((cycles + 2) / frequency_hz * 1e9 / sampling_ns)), 20)
    wf = mrv.Waveform(count * sampling_ns, sampling_ns)
    t = wf.time()
    start, stop = 1 / frequency_hz, (cycles + 1) / frequency_hz
    inside = (t >= start) & (t < stop)
    wf.samples[:] = np.where(inside, amplitude * np.sin(2 * np.pi * frequency_hz * (t - start)), 0.0)
    wf.note = f"{frequency_hz / 1e3:g}kHz"[:8]
    wf.output.mode = "repeat"
    wf.output.repeat = 1
    return wf


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", help="the converter library (default: $MRV_D2XX_LIBRARY)")
    parser.add_argument("--serial", help="the unit's serial number (default: the first unit)")
    parser.add_argument("--from-hz", type=float, default=1e3)
    parser.add_argument("--to-hz", type=float, default=20e3)
    parser.add_argument("--steps", type=int, default=5)
    args = parser.parse_args()

    units = mrv.devices(library=args.library)
    if not units:
        print("no MORAV-72 attached", file=sys.stderr)
        return 1
    print("units:", ", ".join(serial for serial, _ in units))
    try:
        with mrv.Device(serial=args.serial, library=args.library) as unit:
            for f in np.geomspace(args.from_hz, args.to_hz, args.steps):
                wf = burst(f)
                unit.download(wf)
                if not unit.start():
                    print("the output waits for its external trigger", file=sys.stderr)
                    return 1
                played = wf.total_ns * 1e-9
                deadline = time.monotonic() + played + 1.0
                state = unit.status().state
                while state == "running" and time.monotonic() < deadline:
                    time.sleep(min(played, 0.01))
                    state = unit.status().state
                unit.stop()
                print(f"{f:9.1f} Hz: {wf.count} samples, {np.abs(unit.codes(wf).astype(int) - 2048).max()} "
                      f"codes peak, unit {state} after playing")
    except mrv.DeviceError as error:
        print(f"{error}\n(step: {error.step})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
