"""Waveforms: the samples view, the timebase rules, files and their errors."""

import os
import pydoc
import subprocess
import sys
import textwrap

import numpy as np
import pytest

import mrv
from conftest import bits

RECIPE = """\
timebase total=10ms sampling=1us
note=bench-3
sine at=1ms period=5ms cycle=1ms amplitude=2 offset=0.5 phase=30 repeat=5
pulse at=7ms period=2ms rise=2us high=500us fall=2us low=496us high-level=5 low-level=0 delay=0 repeat=2
exp period=1ms initial=5 final=0 tau=100us
output trigger=external edge=falling mode=repeat count=10
"""


def test_samples_are_the_documents_memory(tmp_path):
    wf = mrv.Waveform("1ms", "1us")
    first = wf.samples
    address = first.__array_interface__["data"][0]
    assert wf.samples.__array_interface__["data"][0] == address
    assert first.flags.writeable and first.dtype == np.float64 and first.shape == (1000,)
    first[10:20] = 1.25
    wf.save(tmp_path / "a.mrv")
    again = mrv.open(tmp_path / "a.mrv")
    np.testing.assert_array_equal(again.samples, wf.samples)
    assert again.samples[15] == 1.25
    # The view keeps the waveform alive.
    view = mrv.Waveform("1ms", "1us").samples
    view[:] = 3.0
    assert view.sum() == 3000.0


def test_time_and_timebase_in_text_or_nanoseconds():
    wf = mrv.Waveform(10_000_000, 1000)
    assert (wf.count, wf.sampling_ns, wf.total_ns) == (10000, 1000, 10_000_000)
    t = wf.time()
    assert t[0] == 0.0 and t[1] == 1e-6 and t[-1] == 9999e-6
    assert mrv.Waveform("2.5ms").count == 25000  # the dialog's shortest exact sampling time


@pytest.mark.parametrize(
    "total, sampling, says",
    [
        ("10xs", "1us", "'xs' is not a unit"),
        ("10ms", "150ns", "sampling"),
        ("10", "1us", "unit"),
        ("1us", "100ns", "from 20 to 262144 samples"),
    ],
)
def test_refused_timebase_raises_value_error_with_the_reason(total, sampling, says):
    with pytest.raises(ValueError, match=says):
        mrv.Waveform(total, sampling)


def test_time_words_take_text_or_whole_nanoseconds_only():
    wf = mrv.Waveform("1ms", "1us")
    with pytest.raises(TypeError, match="period="):
        wf.dc(period=1e-3, level=1)
    with pytest.raises(TypeError, match="total="):
        mrv.Waveform(0.01, "1us")


def test_from_array_copies_any_float_array_like_once():
    values = np.linspace(-1, 1, 500, dtype=np.float32)
    wf = mrv.Waveform.from_array(values, "2us")
    assert (wf.count, wf.sampling_ns) == (500, 2000)
    np.testing.assert_array_equal(wf.samples, values.astype(np.float64))
    values[0] = 7  # a copy, not a view of the caller's array
    assert wf.samples[0] == -1
    assert mrv.Waveform.from_array(range(20), 100).samples[19] == 19.0
    with pytest.raises(ValueError, match="values\\[3\\]"):
        mrv.Waveform.from_array([0, 0, 0, np.nan] + [0] * 20, "1us")
    with pytest.raises(ValueError):
        mrv.Waveform.from_array(np.zeros(19), "1us")
    with pytest.raises(TypeError):
        mrv.Waveform.from_array(np.zeros((2, 20)), "1us")


def test_every_field_of_a_file_round_trips(tmp_path, tool):
    made = tmp_path / "made.mrv"
    recipe = tmp_path / "r.recipe"
    recipe.write_text(RECIPE)
    tool("make", recipe, "-o", made)
    wf = mrv.open(made)
    assert wf.note == "bench-3"
    out = wf.output
    assert (out.trigger, out.edge, out.mode, out.repeat) == ("external", "falling", "repeat", 10)
    assert wf.dialog_settings["sine"]["phase"] == 30.0
    assert wf.dialog_settings["exp"]["tau"]["ns"] == 100_000
    wf.save(tmp_path / "again.mrv")
    # Header, view state, output and dialog settings, samples: byte for byte.
    assert (tmp_path / "again.mrv").read_bytes() == made.read_bytes()

    wf.note = "other"
    wf.output.trigger = "remote"
    wf.output.mode = "continuous"
    wf.output.edge = "rising"
    wf.output.repeat = 256
    wf.save(tmp_path / "changed.mrv")
    back = mrv.open(tmp_path / "changed.mrv")
    assert back.note == "other"
    assert repr(back.output) == repr(wf.output)
    assert back.dialog_settings == wf.dialog_settings
    assert np.array_equal(bits(back.samples), bits(wf.samples))


@pytest.mark.parametrize(
    "field, value, says",
    [
        ("note", "nine char", "note"),
        ("note", " lead", "note"),
        ("trigger", "sometimes", "trigger"),
        ("repeat", 257, "count"),
        ("repeat", 0, "count"),
    ],
)
def test_refused_settings_raise_and_keep_the_old_value(field, value, says):
    wf = mrv.Waveform("1ms", "1us")
    target = wf if field == "note" else wf.output
    before = getattr(target, field)
    with pytest.raises(ValueError, match=says):
        setattr(target, field, value)
    assert getattr(target, field) == before


def test_damaged_and_missing_files(tmp_path):
    good = tmp_path / "good.mrv"
    mrv.Waveform("1ms", "1us").save(good)
    data = good.read_bytes()
    cut = tmp_path / "cut.mrv"
    cut.write_bytes(data[: len(data) // 2])
    junk = tmp_path / "junk.mrv"
    junk.write_bytes(b"not a waveform" * 100)
    for damaged in (cut, junk):
        with pytest.raises(mrv.FileFormatError, match="ファイルフォーマットエラーです"):
            mrv.open(damaged)
    with pytest.raises(FileNotFoundError):
        mrv.open(tmp_path / "none.mrv")
    assert issubclass(mrv.FileFormatError, ValueError)


def test_a_failed_save_keeps_the_old_file(tmp_path):
    target = tmp_path / "kept.mrv"
    mrv.Waveform("1ms", "1us").save(target)
    old = target.read_bytes()
    # A file size limit makes the write fail half way, as a full disk does.
    script = textwrap.dedent(
        f"""
        import resource, signal, sys
        import mrv
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        wf = mrv.Waveform("100ms", "1us")
        wf.dc(at=0, period="100ms", level=1)
        resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
        try:
            wf.save({str(target)!r})
        except OSError as e:
            print(e)
            sys.exit(3)
        """
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert done.returncode == 3, done.stderr
    assert "エラー" in done.stdout
    assert target.read_bytes() == old
    assert [p.name for p in tmp_path.iterdir()] == ["kept.mrv"]
    with pytest.raises(OSError):
        mrv.Waveform("1ms", "1us").save(tmp_path / "no-folder" / "x.mrv")


def test_help_reads_and_the_stub_names_everything():
    shown = pydoc.render_doc(mrv.Waveform, renderer=pydoc.plaintext)
    assert "Parameters" in shown and "from_array" in shown and "writable float64 view" in shown
    for name in ("Waveform", "open", "make", "read_table", "devices", "Device"):
        assert getattr(mrv, name).__doc__
    stub = os.path.join(os.path.dirname(mrv.__file__), "mrv.pyi")
    text = open(stub, encoding="utf-8").read()
    public = [n for n in dir(mrv) if not n.startswith("_")]
    assert [n for n in public if n not in text] == []
    for name in dir(mrv.Waveform):
        if not name.startswith("_"):
            assert getattr(mrv.Waveform, name).__doc__, name
            assert f" {name}" in text, name
