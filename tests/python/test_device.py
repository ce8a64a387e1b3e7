"""The simulated MORAV-72 through mrv.Device: codes, failures with their step, Ctrl+C."""

import _thread
import threading
import time

import numpy as np
import pytest

import mrv
from conftest import Sim, fnv1a


def waveform():
    wf = mrv.Waveform("26.2144ms", "100ns")  # 262144 samples: 16 block writes
    wf.sine(at=0, period="26.2144ms", cycle="1ms", amplitude=12, delay=0)  # clamped at ±10 V
    wf.output.mode = "repeat"
    wf.output.repeat = 3
    return wf


def test_the_unit_receives_the_codes_python_computes(sim):
    wf = waveform()
    assert mrv.devices(library=Sim.library) == [("MV720001", "MORAV-7")]
    with mrv.Device(library=Sim.library) as unit:
        codes = unit.codes(wf)
        assert codes.dtype == np.uint16 and len(codes) == wf.count
        assert codes.min() == 0 and codes.max() == 4095
        line = unit.calibration()
        assert line.slope == pytest.approx(4095 / 20)
        assert unit.download(wf) is True
        assert sim.received() == (2 * wf.count, fnv1a(codes.tobytes()))
        status = unit.status()
        assert (status.state, status.mode, status.repeat) == ("ready", "repeat", 3)
        assert unit.start() is True and unit.status().state == "running"
        unit.dout(True)
        assert unit.status().dout
        unit.stop()
        assert unit.status().state == "ready"


def test_library_from_the_environment_and_a_start_on_external_trigger(sim, monkeypatch):
    monkeypatch.setenv("MRV_D2XX_LIBRARY", Sim.library)
    wf = waveform()
    wf.output.trigger = "external"
    with mrv.Device(serial="MV720001") as unit:
        unit.download(wf)
        assert unit.start() is False  # armed: the trigger's edge starts it
        assert unit.status().state == "ready"


@pytest.mark.parametrize(
    "fault, call, step",
    [
        ("no_reply_after = 0\n", "status", "timed-out"),
        ("no_reply_after = 3\n", "download", "timed-out"),
        ("unplug_after = 4\n", "download", "unit-gone"),
        ("bad_checksum = 1\n", "download", "checksum"),
    ],
)
def test_failures_raise_device_error_with_the_step(sim, fault, call, step):
    sim.write(fault)
    unit = mrv.Device(library=Sim.library)
    with pytest.raises(mrv.DeviceError) as raised:
        unit.status() if call == "status" else unit.download(waveform())
    error = raised.value
    assert (error.step, error.operation) == (step, call)
    assert "\n原因: " in str(error)
    fixed = "MORAV-72 未接続" if call == "status" else "データ設定できませんでした。"
    assert str(error).startswith(fixed)


def test_no_unit_and_no_library(sim):
    with pytest.raises(mrv.DeviceError) as raised:
        with mrv.Device(serial="NOSUCH", library=Sim.library):
            pass
    assert raised.value.step == "opening"
    with pytest.raises(mrv.DeviceError) as raised:
        mrv.devices(library="/nonexistent/libftd2xx.so")
    assert raised.value.step == "library"


def test_ctrl_c_stops_a_download_between_two_blocks(sim):
    wf = waveform()
    seen = []

    def progress(percent):
        seen.append(percent)
        if len(seen) == 4:
            _thread.interrupt_main()  # as Ctrl+C does

    with mrv.Device(library=Sim.library) as unit:
        with pytest.raises(KeyboardInterrupt):
            unit.download(wf, progress=progress)
        assert len(seen) == 4 and seen[-1] < 100
        assert unit.status().state == "not-set"
        # A progress that answers False stops it the same way, without an exception.
        assert unit.download(wf, progress=lambda p: p < 50) is False
        assert unit.status().state == "not-set"
        assert unit.download(wf) is True


def test_a_download_leaves_other_threads_running(sim):
    sim.write("delay_ms = 20\n")  # every write takes a while, as over a real cable
    wf = waveform()
    ticks = []
    done = threading.Event()

    def count():
        while not done.is_set():
            ticks.append(time.monotonic())
            time.sleep(0.001)

    other = threading.Thread(target=count)
    other.start()
    try:
        with mrv.Device(library=Sim.library) as unit:
            start = time.monotonic()
            unit.download(wf)
            end = time.monotonic()
    finally:
        done.set()
        other.join()
    during = [t for t in ticks if start <= t <= end]
    # The other thread kept running all through, not only between two device calls.
    assert len(during) >= 0.25 * (end - start) / 0.001
