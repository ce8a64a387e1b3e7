/*
 * Gives Python a waveform object whose edits go through the recipe engine. An edit method builds a
 * RecipeLine from its arguments and hands it to Waveform::Run, which runs the step under the
 * waveform's lock without the interpreter lock, then turns the messages into warnings or a
 * ValueError. New waveforms start in Waveform::Make and get their content from a timebase step, a
 * file, a recipe or an array. The samples are shared with numpy, so writes through that view take
 * no lock and run no step. OutputView refers to its waveform and holds no copy of the settings.
 */
#include "python/PyWaveform.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/NumericText.h"
#include "dialogs/WaveTimeText.h"
#include "python/PyErrors.h"
#include "python/PyWords.h"
#include "recipe/RecipeBuild.h"

namespace mrv::py {

namespace {

using Array = pb::array_t<double, pb::array::c_style>;

std::string PathText(const pb::handle& path) {
    return pb::str(pb::module_::import("os").attr("fspath")(path));
}

RecipeLine Line(const char* verb) {
    RecipeLine line;
    line.number = 1;
    line.verb = verb;
    return line;
}

RecipeWord Word(const std::string& key, const std::string& value) {
    return RecipeWord{key, value, true};
}

// The edits that take only keywords: wf.sine(cycle="1ms", amplitude=2, ...).
void BindEdit(pb::class_<Waveform>& c, const char* verb, const char* doc) {
    // The verb is both the Python method's name and the recipe step's name. The lambda keeps the
    // pointer and not the text, so it must outlive the module; the callers pass literals.
    c.def(
        verb,
        [verb](Waveform& w, const pb::kwargs& words) {
            RecipeLine line = Line(verb);
            AppendWords(line, words);
            w.Run(line);
        },
        doc);
}

const char* Choice(uint8_t value, const char* zero, const char* one) {
    return value == 0 ? zero : one;
}

// The output settings of one waveform, written through the recipe's output step.
struct OutputView {
    // This reference keeps the waveform alive while a script holds only wf.output. Each read asks
    // the waveform, so a view taken before an edit shows the settings after it.
    pb::object owner;
    Waveform& Of() const { return owner.cast<Waveform&>(); }
    OutputSettings Get() const {
        Waveform& w = Of();
        // Waited for with the interpreter lock held. That cannot deadlock with Run, save, undo or
        // redo, since they give this lock up before they take the interpreter lock back.
        std::lock_guard<std::mutex> hold(w.lock);
        return w.editor->Output();
    }
    void Set(const std::string& key, const std::string& value) const {
        RecipeLine line = Line("output");
        line.words.push_back(Word(key, value));
        Of().Run(line);
    }
};

std::string TimeText(TimeValue ns) {
    return FormatTimeField(ns);
}

pb::dict TimeEntry(TimeValue value, TimeUnit unit) {
    pb::dict d;
    d["ns"] = value;
    d["unit"] = unit;
    return d;
}

// The dialogs' remembered values as nested dicts, times in ns with the unit index the
// dialog shows them in (-1 before one was chosen).
pb::dict DialogDict(const DialogSettings& s) {
    // Each block copies one dialog's settings and names the entries after the edit keywords where
    // there is one, not after the fields: pulse's startTime appears as delay.
    pb::dict all;
    {
        const SineSettings x = s.sine;
        pb::dict d;
        d["period"] = TimeEntry(x.period, x.periodUnit);
        d["cycle"] = TimeEntry(x.cycle, x.cycleUnit);
        d["delay"] = TimeEntry(x.delay, x.delayUnit);
        // Unary plus hands pybind11 a promoted value instead of a reference to the struct's
        // member; an integer field narrower than int arrives as an int.
        d["phase"] = +x.startPhase;
        d["amplitude"] = +x.amplitude;
        d["offset"] = +x.offset;
        d["repeat"] = +x.repeatCount;
        d["mode"] = +x.mode;
        all["sine"] = d;
    }
    {
        const PulseSettings x = s.pulse;
        pb::dict d;
        d["period"] = TimeEntry(x.period, x.periodUnit);
        d["delay"] = TimeEntry(x.startTime, x.startTimeUnit);
        d["rise"] = TimeEntry(x.riseTime, x.riseTimeUnit);
        d["high"] = TimeEntry(x.highTime, x.highTimeUnit);
        d["fall"] = TimeEntry(x.fallTime, x.fallTimeUnit);
        d["low"] = TimeEntry(x.lowTime, x.lowTimeUnit);
        d["start_level"] = +x.startLevel;
        d["high_level"] = +x.highLevel;
        d["low_level"] = +x.lowLevel;
        d["repeat"] = +x.repeatCount;
        d["mode"] = +x.mode;
        all["pulse"] = d;
    }
    {
        const DcSettings x = s.dc;
        pb::dict d;
        d["period"] = TimeEntry(x.period, x.periodUnit);
        d["level"] = +x.level;
        all["dc"] = d;
    }
    {
        const RampSettings x = s.ramp;
        pb::dict d;
        d["period"] = TimeEntry(x.period, x.periodUnit);
        d["initial"] = +x.initialValue;
        d["final"] = +x.finalValue;
        all["ramp"] = d;
    }
    {
        const ExpSettings x = s.exp;
        pb::dict d;
        d["period"] = TimeEntry(x.period, x.periodUnit);
        d["tau"] = TimeEntry(x.timeConstant, x.timeConstantUnit);
        d["initial"] = +x.initialValue;
        d["final"] = +x.finalValue;
        all["exp"] = d;
    }
    {
        const NoiseSettings x = s.noise;
        pb::dict d;
        d["period"] = TimeEntry(x.period, x.periodUnit);
        d["sigma"] = +x.sigma;
        all["noise"] = d;
    }
    {
        const ModifySettings x = s.modify;
        pb::dict d;
        d["period"] = TimeEntry(x.period, x.periodUnit);
        d["operation"] = +x.operation;
        d["factor"] = +x.factor;
        d["shift"] = +x.shift;
        d["upper_limit"] = +x.upperLimit;
        d["lower_limit"] = +x.lowerLimit;
        all["modify"] = d;
    }
    {
        const ExternalSettings x = s.external;
        pb::dict d;
        d["interval"] = TimeEntry(x.externalInterval, x.externalIntervalUnit);
        d["coefficient"] = +x.coefficient;
        d["offset"] = +x.offset;
        d["interpolation"] = +x.interpolation;
        all["import"] = d;
    }
    return all;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream all;
    // An empty file sets the fail bit on the string stream only, so it gives an empty text and is
    // not reported as unreadable.
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

// mrv.make: a recipe's text, or the path of a recipe file.
std::unique_ptr<Waveform> Make(const pb::object& recipe) {
    RecipeOptions options;
    std::string text;
    std::string name = "<recipe>";
    // "bench.txt" has neither mark and is a path; "sine cycle=1ms" is a recipe. A string with "="
    // in its file name therefore counts as a recipe, while a pathlib.Path is not a str and is
    // taken as a path whatever it holds.
    const bool isText = pb::isinstance<pb::str>(recipe) &&
                        recipe.cast<std::string>().find_first_of("=\n") != std::string::npos;
    if (isText) {
        text = recipe.cast<std::string>();
    } else {
        name = PathText(recipe);
        if (!ReadText(name, text)) {
            std::error_code ec;
            PyErr_SetString(std::filesystem::exists(name, ec) ? PyExc_OSError
                                                              : PyExc_FileNotFoundError,
                            (name + ": cannot read the recipe").c_str());
            throw pb::error_already_set();
        }
        options.baseFolder = std::filesystem::path(name).parent_path().string();
    }
    std::unique_ptr<Waveform> w = Waveform::Make();
    RecipeOutcome outcome;
    bool built = false;
    bool loaded = false;
    {
        // Python does not know the waveform yet, so no other thread can reach it and its own lock
        // is not needed.
        pb::gil_scoped_release release;
        built = BuildRecipe(text, options, outcome);
        loaded = built && w->editor->Load(outcome.header, outcome.samples.data(), outcome.dialogs);
    }
    std::vector<std::string> warnings;
    std::string error;
    // emplace_back() returns the new string, so the conditional chooses where the text goes: into
    // a new warning or into error, which keeps the latest one assigned.
    for (const RecipeMessage& message : outcome.messages) {
        (message.warning ? warnings.emplace_back() : error) = FormatRecipeMessage(name, message);
    }
    // Issued before a failure is raised, so that the warnings of a recipe that failed are seen
    // too.
    WarnAll(warnings);
    if (!built) {
        throw pb::value_error(error);
    }
    if (!loaded) {
        throw pb::value_error(name + ": the document refused the recipe's timebase");
    }
    return w;
}

std::unique_ptr<Waveform> Open(const pb::object& path) {
    const std::string name = PathText(path);
    std::unique_ptr<Waveform> w = Waveform::Make();
    std::string message;
    bool read = false;
    {
        pb::gil_scoped_release release;
        read = w->editor->Open(name, message);
    }
    if (!read) {
        RaiseFileError(name, message);
    }
    return w;
}

pb::object FromArray(const pb::object& values, const pb::object& sampling) {
    using namespace pybind11::literals;
    const pb::module_ np = pb::module_::import("numpy");
    const pb::array data = np.attr("asarray")(values);
    const char kind = data.dtype().kind();
    // The kinds let through are floats, signed and unsigned integers; booleans ('b'), complex
    // numbers ('c') and objects ('O') are refused even where numpy could convert them.
    if (data.ndim() != 1 || (kind != 'f' && kind != 'i' && kind != 'u')) {
        throw pb::type_error("from_array takes a one-dimensional array-like of numbers");
    }
    std::unique_ptr<Waveform> made = Waveform::Make();
    // The timebase step sets the size and sampling time by the same rules as the constructor, so a
    // count it refuses raises here before a value is copied.
    RecipeLine line = Line("timebase");
    line.words.push_back(Word("sampling", TimeWordText("sampling", sampling)));
    line.words.push_back(Word("count", std::to_string(data.shape(0))));
    made->Run(line);
    Waveform& w = *made;
    // Ownership moves to Python, but the Waveform itself stays where it is, so w remains valid.
    // The view below needs self as its owner.
    pb::object self = pb::cast(std::move(made));
    double* samples = w.editor->Document().Samples();
    const uint32_t count = w.Count();
    // Ends as samples + count when the values are all finite, else at the first that is not. Null
    // means not searched yet: the copying loop only notes that something was wrong, and the search
    // below finds where.
    const double* bad = nullptr;
    if (kind == 'f' && data.itemsize() == sizeof(double) &&
        (data.flags() & pb::array::c_style) != 0) {
        // One pass that copies and checks.
        const double* from = static_cast<const double*>(data.data());
        bool finite = true;
        for (uint32_t i = 0; i < count; ++i) {
            samples[i] = from[i];
            finite &= std::isfinite(from[i]);
        }
        bad = finite ? samples + count : nullptr;
    } else {
        // numpy converts other types and layouts as it copies into the document's samples.
        Array view({static_cast<pb::ssize_t>(count)}, {static_cast<pb::ssize_t>(sizeof(double))},
                   samples, self);
        // The same_kind rule lets a wider float such as longdouble narrow to float64, which 'safe'
        // would refuse.
        np.attr("copyto")(view, data, "casting"_a = "same_kind");
    }
    if (bad == nullptr) {
        bad = std::find_if(samples, samples + count, [](double v) { return !std::isfinite(v); });
    }
    // With values that begin 0, nan, 1 the difference bad - samples is 1 and the error names
    // values[1]. Throwing drops self and the waveform with it.
    if (bad != samples + count) {
        throw pb::value_error("from_array: values[" + std::to_string(bad - samples) +
                              "] is not a finite number");
    }
    return self;
}

void BindOutput(pb::module_& m) {
    pb::class_<OutputView>(
        m, "OutputSettings",
        "How the unit plays a waveform; saved with it and sent by a download.\n\n"
        "Setting a field runs the recipe's output step, so a refused value "
        "raises ValueError.")
        .def_property(
            "trigger",
            [](const OutputView& o) { return Choice(o.Get().triggerSource, "remote", "external"); },
            [](const OutputView& o, const std::string& v) { o.Set("trigger", v); },
            "'remote' (started by the computer) or 'external' (by the trigger input).")
        .def_property(
            "mode",
            [](const OutputView& o) { return Choice(o.Get().outputMode, "continuous", "repeat"); },
            [](const OutputView& o, const std::string& v) { o.Set("mode", v); },
            "'continuous' or 'repeat' (played `repeat` times).")
        .def_property(
            "edge",
            [](const OutputView& o) { return Choice(o.Get().triggerEdge, "rising", "falling"); },
            [](const OutputView& o, const std::string& v) { o.Set("edge", v); },
            "The external trigger's edge: 'rising' or 'falling'.")
        .def_property(
            "repeat", [](const OutputView& o) { return +o.Get().repeatCount; },
            [](const OutputView& o, const pb::object& v) {
                // PyIndex_Check passes Python and numpy integers and refuses 2.5 or "3". A bool
                // would pass too, since Python counts it as an integer, so it is refused
                // separately. The range is left to the output step.
                if (!PyIndex_Check(v.ptr()) || pb::isinstance<pb::bool_>(v)) {
                    throw pb::type_error("repeat takes a whole count from 1 to 256");
                }
                // The output step's word for this number is count; repeat is a value of its mode
                // word.
                o.Set("count", pb::str(v));
            },
            "How many times mode 'repeat' plays the waveform, 1 to 256.")
        .def("__repr__", [](const OutputView& o) {
            const OutputSettings s = o.Get();
            return std::string("OutputSettings(trigger='") +
                   Choice(s.triggerSource, "remote", "external") + "', mode='" +
                   Choice(s.outputMode, "continuous", "repeat") + "', edge='" +
                   Choice(s.triggerEdge, "rising", "falling") +
                   "', repeat=" + std::to_string(+s.repeatCount) + ")";
        });
}

} // namespace

// Gives a waveform whose content the caller still has to set, by a timebase step, Open or Load.
// The options are stored first because the editor is created from them. On a null editor the
// std::bad_alloc reaches Python as MemoryError.
std::unique_ptr<Waveform> Waveform::Make() {
    auto w = std::make_unique<Waveform>();
    w->options = std::make_unique<RecipeOptions>();
    w->editor = RecipeEditor::Create(*w->options);
    if (!w->editor) {
        throw std::bad_alloc();
    }
    return w;
}

// The way in for recipe steps, from the constructor's timebase to check. Call it with the
// interpreter lock held and without holding the waveform's lock, which is not recursive.
void Waveform::Run(const RecipeLine& line) {
    std::vector<RecipeMessage> messages;
    bool done = false;
    {
        // The interpreter lock is released before the wait for the waveform's lock and, as guards
        // end in reverse order, retaken after that one is free. Otherwise this thread could hold
        // the waveform's lock while waiting for the interpreter's, and a getter such as the
        // note's, which waits the other way round, would block it for good.
        pb::gil_scoped_release release;
        std::lock_guard<std::mutex> hold(lock);
        done = editor->RunStep(line, messages);
    }
    std::vector<std::string> warnings;
    std::string error;
    for (const RecipeMessage& message : messages) {
        (message.warning ? warnings.emplace_back() : error) = message.text;
    }
    // A warning can run Python code, which needs the interpreter lock and may use this waveform
    // again, so the waveform's lock must be free by now. When a filter turns a warning into an
    // error, that exception is raised even if the step was carried out.
    WarnAll(warnings);
    if (!done) {
        throw pb::value_error(error);
    }
}

void BindWaveform(pb::module_& m) {
    using namespace pybind11::literals;
    // Comes first because pybind11 writes signature texts at definition and needs the Python name
    // of the type that Waveform.output returns.
    BindOutput(m);
    pb::class_<Waveform> c(
        m, "Waveform", R"(One waveform: its timebase, samples, edit history and what a save writes.

Parameters
----------
total : str or int
    The total time, as a recipe writes it ("10ms", "2.5s", "1min") or whole nanoseconds.
sampling : str or int, optional
    The sampling time ("1us", or nanoseconds, a multiple of 100 ns). Without it the total
    time setup dialog's first setting is taken (the shortest exact sampling time).

The total time setup dialog's rules apply: a request it would round or clamp raises
ValueError with its reason. The samples start at 0 V.

Examples
--------
>>> wf = mrv.Waveform("10ms", "1us")
>>> wf.sine(cycle="1ms", amplitude=2)
>>> wf.samples.max()
2.0
)");
    c.def(pb::init([](const pb::object& total, const pb::object& sampling) {
              // A refused timebase throws from Run and the unique_ptr frees the waveform, so
              // Python gets no half-made object.
              std::unique_ptr<Waveform> w = Waveform::Make();
              RecipeLine line = Line("timebase");
              line.words.push_back(Word("total", TimeWordText("total", total)));
              if (!sampling.is_none()) {
                  line.words.push_back(Word("sampling", TimeWordText("sampling", sampling)));
              }
              w->Run(line);
              return w;
          }),
          "total"_a, "sampling"_a = pb::none());
    c.def_static("from_array", &FromArray, "values"_a, "sampling"_a,
                 R"(A waveform holding the given values, one sample each, copied once.

Parameters
----------
values : array_like
    One-dimensional numbers (any float or integer dtype), 20 to 262144 of them, finite.
sampling : str or int
    The sampling time ("1us", or nanoseconds).

Raises
------
ValueError
    When the count or sampling time is refused, or a value is not finite.
)");
    c.def_property_readonly(
        "samples",
        [](const pb::object& self) {
            Waveform& w = self.cast<Waveform&>();
            // With self as the base, pybind11 wraps the memory; without one it would copy. The
            // array keeps a bare address, so the document must not move its samples while a view
            // is alive.
            return Array({static_cast<pb::ssize_t>(w.Count())},
                         {static_cast<pb::ssize_t>(sizeof(double))}, w.editor->Document().Samples(),
                         self);
        },
        R"(The samples in volts: a writable float64 view of the waveform's own memory.

Nothing is copied; a write through it is what a save or a download sends. The view keeps
the waveform alive. Do not write to it from one thread while another edits or saves.)");
    c.def(
        "time",
        [](const Waveform& w) {
            const uint32_t n = w.Count();
            const uint64_t step = w.editor->Document().SamplingTime();
            Array t(static_cast<pb::ssize_t>(n));
            double* out = t.mutable_data();
            for (uint32_t i = 0; i < n; ++i) {
                // The product is formed in 64-bit integers and divided once, so no rounding error
                // builds up along the samples. At 1 ms sampling, index 5000 is 5000 × 1000000 =
                // 5000000000 ns, more than 32 bits hold, and gives 5.0 s.
                out[i] = static_cast<double>(i * step) / 1e9;
            }
            return t;
        },
        "The time of each sample in seconds (index × sampling time), as a new array.");
    c.def("__len__", &Waveform::Count);
    c.def_property_readonly("count", &Waveform::Count, "The number of samples.");
    c.def_property_readonly(
        "sampling_ns", [](const Waveform& w) { return w.editor->Document().SamplingTime(); },
        "The sampling time in nanoseconds.");
    c.def_property_readonly(
        "total_ns", [](const Waveform& w) { return w.editor->Document().TotalTime(); },
        "The total time in nanoseconds (count × sampling time).");
    c.def_property(
        "note",
        [](Waveform& w) {
            std::lock_guard<std::mutex> hold(w.lock);
            return w.editor->Note();
        },
        [](Waveform& w, const std::string& text) {
            // The note is the step's own value and not a key=value word, hence verbValue and its
            // flag.
            RecipeLine line = Line("note");
            line.verbValue = text;
            line.verbHasValue = true;
            w.Run(line);
        },
        "The file's note: at most 8 printable ASCII characters, no blanks at its ends.");
    c.def_property_readonly(
        "output", [](const pb::object& self) { return OutputView{self}; },
        "The output settings (trigger, mode, edge, repeat), saved with the waveform.");
    c.def_property_readonly(
        "dialog_settings",
        [](Waveform& w) {
            std::lock_guard<std::mutex> hold(w.lock);
            return DialogDict(w.editor->Document().GetDialogSettings());
        },
        "What each editing dialog remembers (saved in the file), as nested dicts; times in "
        "ns with the index of the unit shown.");
    c.def_property_readonly(
        "modified", [](const Waveform& w) { return w.editor->Document().IsModified(); },
        "Whether the waveform changed through edits since it was made, opened or saved.");
    c.def(
        "save",
        [](Waveform& w, const pb::object& path) {
            const std::string name = PathText(path);
            std::string message;
            bool saved = false;
            {
                pb::gil_scoped_release release;
                // Held for the whole save, so that no edit step or undo changes the waveform
                // halfway through the file. Writes through the samples view do not take this lock.
                std::lock_guard<std::mutex> hold(w.lock);
                saved = w.editor->Save(name, message);
            }
            if (!saved) {
                RaiseFileError(name, message);
            }
        },
        "path"_a, R"(Saves the waveform as a .mrv file, as the program saves.

The file is written under a new name beside the target and renamed over it only when every
byte is on disk, so a failed save (raising OSError with the program's message) leaves an
existing file as it was.)");
    c.def(
        "undo",
        [](Waveform& w) {
            // The same order of locks as in Run, for the same reason.
            pb::gil_scoped_release release;
            std::lock_guard<std::mutex> hold(w.lock);
            return w.editor->Undo();
        },
        "Takes the last edit back; False when there is none.");
    c.def(
        "redo",
        [](Waveform& w) {
            pb::gil_scoped_release release;
            std::lock_guard<std::mutex> hold(w.lock);
            return w.editor->Redo();
        },
        "Makes the last undone edit again; False when there is none.");

    const char* const common =
        "Every edit takes the recipe step's words as keywords: at= (the edit start) and "
        "period= (the span) as times, mode='replace'|'add'|'subtract'|'multiply', and the "
        "dialog's fields. Times are texts as recipes write them ('1.5us') or whole "
        "nanoseconds; '_' in a keyword stands for '-' (high_level=). A word left out keeps "
        "what the dialog remembers; without at= the edit starts where the last one ended. "
        "A refused word raises ValueError naming it; the waveform is then unchanged.";
    const auto doc = [common](const char* what) {
        // A deque leaves its elements in place as it grows at the end. A vector would move the
        // strings and could leave earlier c_str() pointers dangling.
        static std::deque<std::string> texts; // keeps each text where pybind11 points
        texts.push_back(std::string(what) + "\n\n" + common);
        return texts.back().c_str();
    };
    BindEdit(c, "sine",
             doc("A sine span: cycle (t1), amplitude (v1), offset (v0), delay (t0) or phase "
                 "(degrees), repeat."));
    BindEdit(c, "pulse",
             doc("A pulse span: rise, high, fall, low (t1..t4), high_level (v1), low_level "
                 "(v2), delay (t0) or start_level (v0), repeat."));
    BindEdit(c, "dc", doc("A constant span: level (v0)."));
    BindEdit(c, "ramp", doc("A straight span: initial (v0), final (v1)."));
    BindEdit(c, "exp", doc("An exponential span: initial (v0), final (v1), tau."));
    BindEdit(c, "noise",
             doc("A noise span: rms or p_p (millivolts), seed (0 to 4294967295; without it the "
                 "clock's second, with a RecipeWarning naming it)."));
    // Order counts here: on 0.5 V, amplify=2 then shift=1 gives 0.5 × 2 + 1 = 2 V, and the other
    // way round (0.5 + 1) × 2 = 3 V. Python passes keywords in the order written, and AppendWords
    // has to keep it.
    BindEdit(c, "modify",
             doc("The modification dialog: copy (the copy start; period is its length), then "
                 "the operations in the order given: amplify=F, shift=V, remove_dc=True, "
                 "upper_limit=V, lower_limit=V."));
    c.def(
        "formula",
        [](Waveform& w, const std::string& expr, const pb::kwargs& words) {
            RecipeLine line = Line("formula");
            line.words.push_back(Word("expr", expr));
            AppendWords(line, words);
            w.Run(line);
        },
        "expr"_a,
        doc("A span from an expression of t, T, x, i, N, dt and v (see the README), e.g. "
            "wf.formula('2*sin(2*pi*1k*t)', period='1ms')."));
    // The step is called import, but that is a reserved word in Python and cannot be written as a
    // method name after a dot.
    c.def(
        "import_text",
        [](Waveform& w, const pb::object& path, const pb::object& column, const pb::kwargs& words) {
            RecipeLine line = Line("import");
            line.words.push_back(Word("file", PathText(path)));
            if (!column.is_none()) {
                // pb::str gives the word's text for a number as well as for 'all': the integer 2
                // becomes "2". Without a column the word is left out.
                line.words.push_back(Word("column", pb::str(column)));
            }
            AppendWords(line, words);
            w.Run(line);
        },
        "path"_a, "column"_a = pb::none(),
        doc("A span from a text data file (or a .mrv/.mrq file), read as the external data "
            "dialog reads it. column= is a column number from 1 or 'all' (needed for a "
            "table); interval, start or start_data, coefficient, offset, "
            "interpolation='none'|'linear'. A relative path is taken from the current "
            "folder."));
    // Runs through Run like an edit, so a finding that fails the step arrives as ValueError and a
    // mere warning as RecipeWarning.
    c.def(
        "check", [](Waveform& w) { w.Run(Line("check")); },
        "The recipe's check step: raises ValueError naming what the nominal unit would not "
        "emit as it stands (a clamped sample, a seam where the loop starts again).");
    c.def("__repr__", [](const Waveform& w) {
        const CSGEDoc& d = w.editor->Document();
        return "<mrv.Waveform " + std::to_string(d.SampleCount()) + " samples of " +
               TimeText(d.SamplingTime()) + ", " + TimeText(d.TotalTime()) + ">";
    });

    m.def("open", &Open, "path"_a, R"(Reads a waveform file (.mrv, or .mrq of the earlier model).

Raises
------
FileFormatError
    The file is damaged or not a waveform file (the program's message).
OSError
    It cannot be opened or read (FileNotFoundError when it is not there).
)");
    m.def("make", &Make, "recipe"_a, R"(Builds a waveform from a recipe, as ``mrv-tool make`` does.

Parameters
----------
recipe : str or os.PathLike
    The recipe's text (any text holding "=" or a line break), or the path of a recipe file,
    whose relative file names are then taken from its folder.

Raises
------
ValueError
    At the first error, "NAME:LINE: message" as mrv-tool prints it. Warnings are issued as
    RecipeWarning.
)");
}

} // namespace mrv::py
