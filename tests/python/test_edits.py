"""Edits from Python run the recipe's steps: the same samples as mrv-tool make, bit for bit."""

import warnings

import numpy as np
import pytest

import mrv
from conftest import bits

DATA = "0\n0.5\n1\n0.5\n0\n-0.5\n-1\n-0.5\n" * 40

# (method, positional, keywords, the recipe line that must give the same samples). Run in
# order on one waveform, so that each step starts where the one before ended.
STEPS = [
    ("sine", (), dict(at="1ms", period="5ms", cycle="1ms", amplitude=2, offset=0, phase=0, repeat=5),
     "sine at=1ms period=5ms cycle=1ms amplitude=2 offset=0 phase=0 repeat=5"),
    ("noise", (), dict(at=0, period=10_000_000, rms="1mV", seed=20261215, mode="add"),
     "noise at=0 period=10ms rms=1mV seed=20261215 mode=add"),
    ("pulse", (), dict(at="7ms", period="2ms", rise="2us", high="500us", fall="2us", low="496us",
                       high_level=5, low_level=0, delay=0, repeat=2),
     "pulse at=7ms period=2ms rise=2us high=500us fall=2us low=496us high-level=5 low-level=0 delay=0 repeat=2"),
    ("exp", (), dict(period="1ms", initial=5, final=0, tau=100_000),
     "exp period=1ms initial=5 final=0 tau=100us"),
    ("ramp", (), dict(at="9ms", period="500us", v0=-1.5, v1=2.25, mode="multiply"),
     "ramp at=9ms period=500us v0=-1.5 v1=2.25 mode=multiply"),
    ("dc", (), dict(period="200us", level=np.float64(0.1)), "dc period=200us level=0.1"),
    ("formula", ("v + 0.5*sin(2*pi*2k*t)",), dict(at="2ms", period="1ms", mode="replace"),
     'formula at=2ms period=1ms expr="v + 0.5*sin(2*pi*2k*t)"'),
    ("modify", (), dict(at="3ms", copy="1ms", period="2ms", amplify=1.5, remove_dc=True,
                        upper_limit=1.0, lower_limit=np.int64(-1)),
     "modify at=3ms copy=1ms period=2ms amplify=1.5 remove-dc upper-limit=1.0 lower-limit=-1"),
    ("import_text", ("data.txt",), dict(interval="1us", at="6ms", coefficient=2, mode="subtract"),
     "import file=data.txt interval=1us at=6ms coefficient=2 mode=subtract"),
]


@pytest.fixture
def folder(tmp_path, monkeypatch):
    (tmp_path / "data.txt").write_text(DATA)
    monkeypatch.chdir(tmp_path)
    return tmp_path


def made_by_tool(tool, folder, lines):
    recipe = folder / "steps.recipe"
    recipe.write_text("timebase total=10ms sampling=1us\n" + "\n".join(lines) + "\n")
    tool("make", recipe, "-o", folder / "steps.mrv")
    return mrv.open(folder / "steps.mrv")


def test_each_edit_gives_the_samples_of_mrv_tool_make(tool, folder):
    wf = mrv.Waveform("10ms", "1us")
    lines = []
    for method, args, words, line in STEPS:
        getattr(wf, method)(*args, **words)
        lines.append(line)
        expected = made_by_tool(tool, folder, lines)
        assert np.array_equal(bits(wf.samples), bits(expected.samples)), line
    assert wf.dialog_settings == expected.dialog_settings
    # mrv.make of the same recipe takes mrv-tool's road as well.
    assert np.array_equal(bits(mrv.make(folder / "steps.recipe").samples), bits(wf.samples))


def test_undo_and_redo_step_through_the_edits():
    wf = mrv.Waveform("1ms", "1us")
    states = [wf.samples.copy()]
    wf.dc(at=0, period="1ms", level=1)
    states.append(wf.samples.copy())
    wf.sine(at="100us", period="500us", cycle="100us", amplitude=1, delay=0, mode="add")
    states.append(wf.samples.copy())
    assert wf.undo() and np.array_equal(wf.samples, states[1])
    assert wf.undo() and np.array_equal(wf.samples, states[0])
    assert not wf.undo()
    assert wf.redo() and wf.redo() and np.array_equal(wf.samples, states[2])
    assert not wf.redo()


@pytest.mark.parametrize(
    "method, words, names",
    [
        ("sine", dict(cycle="50ns", amplitude=1, delay=0, period="1ms"), "cycle=50ns"),
        ("sine", dict(cycel="1ms"), "unknown word 'cycel'"),
        ("pulse", dict(delay=0, start_level=1), "delay= or start-level="),
        ("dc", dict(level=1, period="1ms", mode="divide"), "mode=divide"),
        ("noise", dict(rms=1, seed=-1, period="1ms"), "seed=-1"),
        ("dc", dict(level=1, at="2ms", period="1us"), "at"),
        # The second operation fails after the first has changed the span.
        ("modify", dict(at=0, copy=0, period="1ms", amplify=2, upper_limit="high"), "upper-limit=high"),
        ("formula", dict(expr="sin(", period="1ms"), "expr is not valid"),
        ("import_text", dict(path="missing.txt"), ""),
    ],
)
def test_a_refused_word_raises_value_error_and_changes_nothing(method, words, names, folder):
    wf = mrv.Waveform("1ms", "1us")
    wf.ramp(at=0, period="1ms", initial=-1, final=1)
    before = wf.samples.copy()
    words = dict(words)
    args = [words.pop(k) for k in ("expr", "path") if k in words]
    with pytest.raises(ValueError, match=names):
        getattr(wf, method)(*args, **words)
    assert np.array_equal(bits(wf.samples), bits(before))
    assert wf.undo() and not wf.undo()  # only the ramp is in the history


def test_check_names_what_the_unit_would_clamp():
    wf = mrv.Waveform("1ms", "1us")
    wf.dc(at=0, period="1ms", level=1)
    wf.check()
    wf.dc(at="500us", period="1us", level=50)
    with pytest.raises(ValueError, match="check"):
        wf.check()


def test_warnings_of_a_step_are_recipe_warnings():
    wf = mrv.Waveform("1ms", "1us")
    with pytest.warns(mrv.RecipeWarning, match="seed"):
        wf.noise(at=0, period="1ms", rms=1)
    with pytest.warns(mrv.RecipeWarning, match="period adjusted"):
        wf.dc(at=0, period="1.5us", level=1)


def test_make_reports_the_line_and_takes_text_or_a_path(tmp_path):
    with pytest.raises(ValueError, match="<recipe>:2: sine: cycle=50ns"):
        mrv.make("timebase total=1ms sampling=1us\nsine period=1ms cycle=50ns amplitude=1 delay=0\n")
    with pytest.raises(FileNotFoundError):
        mrv.make(tmp_path / "none.recipe")
    (tmp_path / "r.recipe").write_text("timebase total=1ms sampling=1us\ndc period=1ms level=2\n")
    wf = mrv.make(str(tmp_path / "r.recipe"))
    assert wf.samples.min() == 2.0
    wf.dc(at=0, period="1ms", level=3)  # a made waveform takes edits and undoes them
    assert wf.undo() and wf.samples.max() == 2.0


def test_read_table_as_the_external_data_dialog(tmp_path):
    table = tmp_path / "scope.csv"
    rows = "\n".join(f"{i * 1e-6:.6f},{np.sin(i / 10):.6f},{i % 7}" for i in range(100))
    table.write_text("time,CH1,CH2\n" + rows + "\n")
    t = mrv.read_table(table)
    assert (t.columns, t.names, t.time_column, t.interval_ns) == (3, ["time", "CH1", "CH2"], 1, 1000)
    np.testing.assert_allclose(t.values("CH1"), np.round(np.sin(np.arange(100) / 10), 6))
    assert np.array_equal(t.values(3), np.arange(100) % 7)
    with pytest.raises(IndexError):
        t.values(4)
    with pytest.raises(KeyError):
        t.values("CH9")
    plain = tmp_path / "plain.txt"
    plain.write_text(DATA)
    p = mrv.read_table(plain)
    assert p.readings[0] == "all" and len(p.values()) == 320
    bad = tmp_path / "bad.txt"
    bad.write_text("1\n2\nthree\n")
    with pytest.raises(mrv.FileFormatError, match="three"):
        mrv.read_table(bad)
    with pytest.raises(FileNotFoundError):
        mrv.read_table(tmp_path / "none.txt")
