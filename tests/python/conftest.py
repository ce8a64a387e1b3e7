"""Fixtures for the mrv module's tests: mrv-tool, and the simulated MORAV-72 in a folder of
its own for each test."""

import os
import pathlib
import subprocess

import numpy as np
import pytest

import mrv


@pytest.fixture
def tool():
    """Runs mrv-tool with the given arguments; returns the finished process."""
    program = os.environ["MRV_TOOL"]

    def run(*args, check=True):
        done = subprocess.run([program, *map(str, args)], capture_output=True, text=True)
        if check:
            assert done.returncode == 0, done.stderr
        return done

    return run


def bits(values):
    """The samples as their bit patterns, so that equality is bit for bit."""
    return np.ascontiguousarray(values, dtype=np.float64).view(np.uint64)


class Sim:
    """One simulated unit configured by a file in the test's folder."""

    library = os.environ.get("MRV_SIM_LIBRARY", "")

    def __init__(self, folder: pathlib.Path):
        self.config = folder / "sim.conf"
        self.state = folder / "sim.conf.state"

    def write(self, extra=""):
        self.config.write_text(
            "[device]\nserial = MV720001\nfirmware = 2\n"
            "line_a = -10 0 10 4095\nline_b = -10 0 10 4095\n" + extra)

    def received(self):
        """(bytes, FNV-1a hash) of the last raw block the unit took."""
        fields = self.state.read_text().split()
        return int(fields[16]), int(fields[17])


@pytest.fixture
def sim(tmp_path, monkeypatch):
    monkeypatch.setenv("MORAV72_SIM_CONFIG", str(tmp_path / "sim.conf"))
    monkeypatch.delenv("MRV_D2XX_LIBRARY", raising=False)
    unit = Sim(tmp_path)
    unit.write()
    return unit


def fnv1a(data: bytes) -> int:
    h = 2166136261
    for b in data:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h
