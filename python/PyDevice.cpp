// mrv.devices and mrv.Device: the MORAV-72 operations of the output window. Every call
// releases the interpreter lock for its exchange with the unit.
#include "python/PyDevice.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/D2xxLibrary.h"
#include "device/DeviceLink.h"
#include "device/DeviceOperations.h"
#include "device/LinkFailure.h"
#include "device/OutputMessages.h"
#include "output/CodeConversion.h"
#include "python/PyErrors.h"
#include "python/PyWaveform.h"

namespace mrv::py {

namespace {

// The output window's texts, so that a bench sees what a user would.
constexpr const char* kNotConnected = "MORAV-72 未接続";
// Call raises DeviceError with the operation's text first, and the cause on a second line when
// LinkFailureText gives one.
constexpr const char* kDownloadFailed = "データ設定できませんでした。";
constexpr const char* kStartFailed = "スタートできませんでした。";
constexpr const char* kStopFailed = "ストップできませんでした。";
constexpr const char* kDoutFailed = "ポート出力できませんでした。";

// The converter library is bound once for the process, so device calls from several Python
// threads take turns; each waits for its turn with the interpreter lock released.
std::mutex gDeviceLock;
// The path the loaded library came from, guarded by gDeviceLock. It is set only after a successful
// load and counts only while a library is loaded.
std::string gBoundPath;

// These words reach scripts as DeviceError.step and are listed in that class's docstring, so a new
// case needs its word there too. A null pointer becomes None.
const char* StepName(LinkFailure failure) {
    switch (failure) {
    case LinkFailure::None:
        return nullptr;
    case LinkFailure::Opening:
        return "opening";
    case LinkFailure::Writing:
        return "writing";
    case LinkFailure::Reading:
        return "reading";
    case LinkFailure::TimedOut:
        return "timed-out";
    case LinkFailure::Checksum:
        return "checksum";
    case LinkFailure::UnitGone:
        return "unit-gone";
    }
    return nullptr;
}

// Binds the library a call names (empty: $MRV_D2XX_LIBRARY, else libftd2xx.so), replacing
// another one bound before. Called with gDeviceLock held.
bool BindLibrary(const std::string& library, std::string& error) {
    // Passing an empty name on matters: it takes a call without a library back to the default
    // instead of the path an earlier call set. The path that results is what gBoundPath is
    // compared with.
    SetD2xxLibraryPath(library);
    const std::string wanted = D2xxLibraryPath();
    // With a.so bound, a call naming b.so unloads a.so here and loads b.so below; the next call
    // naming b.so skips both steps.
    if (IsD2xxLibraryLoaded() && wanted != gBoundPath) {
        UnloadD2xxLibrary();
    }
    if (!IsD2xxLibraryLoaded()) {
        if (!LoadD2xxLibrary()) {
            error = "cannot use the converter library: " + D2xxLoadError();
            return false;
        }
        gBoundPath = wanted;
    }
    return true;
}

// Carries the results out of the part of Call that runs without the interpreter lock, since a
// Python exception can be raised only once that lock is held again. The result and failure count
// only when bound is true.
struct Outcome {
    bool bound = false;
    std::string loadError;
    LinkResult result = LINK_OK;
    LinkFailure failure = LinkFailure::None;
};

// Runs one exchange without the interpreter lock; raises DeviceError when it failed.
template <class Exchange>
void Call(const std::string& library, const char* operation, const char* message,
          Exchange&& exchange) {
    Outcome out;
    {
        // The interpreter lock goes before the wait for the turn. Download's progress callback
        // takes it back while its thread holds gDeviceLock, so a thread waiting for gDeviceLock
        // with the interpreter lock held would deadlock with that download. The guards end in
        // reverse order: the turn is given up first, then the interpreter lock is retaken.
        pb::gil_scoped_release release;
        std::lock_guard<std::mutex> turn(gDeviceLock);
        out.bound = BindLibrary(library, out.loadError);
        if (out.bound) {
            out.result = exchange();
            // Read in the same turn as the exchange, so that no other Call can come between a
            // failure and its reading.
            out.failure = LastLinkFailure();
        }
    }
    if (!out.bound) {
        RaiseDeviceError(out.loadError, "library", operation);
    }
    if (out.result != LINK_OK) {
        const std::string cause = LinkFailureText(out.failure);
        RaiseDeviceError(cause.empty() ? std::string(message) : std::string(message) + "\n" + cause,
                         StepName(out.failure), operation);
    }
}

struct Status {
    std::string state;
    bool din = false;
    bool dout = false;
    int firmware = 0;
    std::string trigger;
    std::string mode;
    std::string edge;
    int repeat = 1;
};

// Two flags give four states: running with a waveform is "running", running without one "error",
// idle with one "ready" and idle without one "not-set".
const char* StateName(const DeviceStatus& s) {
    if (s.running) {
        return s.waveformSet ? "running" : "error";
    }
    return s.waveformSet ? "ready" : "not-set";
}

// Samples copied out of a waveform under its lock, so that the exchange that follows runs
// with no lock on the waveform and other threads may edit it meanwhile.
struct SampleCopy {
    std::vector<double> samples;
    uint32_t samplingTicks = 0;
    OutputSettings settings{};
};

// Call with the interpreter lock held; it is given up before the wait, so that an edit in another
// thread can finish. Samples, ticks and settings are read under one lock, so no edit step falls
// between them.
SampleCopy CopyOf(Waveform& w) {
    SampleCopy copy;
    pb::gil_scoped_release release;
    std::lock_guard<std::mutex> hold(w.lock);
    const CSGEDoc& doc = w.editor->Document();
    copy.samples.assign(doc.Samples(), doc.Samples() + doc.SampleCount());
    copy.samplingTicks = doc.SamplingTicks();
    copy.settings = w.editor->Output();
    return copy;
}

// Holds names and a buffer but no open connection: each exchange passes serial_ and library_
// through Call again. Two Device objects may name different libraries, at the cost of a new load
// whenever the calls switch between them.
class Device {
public:
    Device(std::optional<std::string> serial, std::optional<std::string> library)
        : serial_(serial.value_or("")), library_(library.value_or("")) {}

    const std::string& Serial() const { return serial_; }

    Status ReadStatus() const {
        DeviceStatus s;
        bool statusRead = false;
        OutputSettings settings;
        Call(library_, "status", kNotConnected,
             [&] { return ReadDeviceStatus(serial_, s, statusRead, settings); });
        Status out;
        out.state = StateName(s);
        out.din = s.din;
        out.dout = s.dout;
        out.firmware = s.firmwareVersion;
        // The words are those of Waveform.output, so a script can compare the unit's settings with
        // a waveform's. A nonzero value takes the first word.
        out.trigger = settings.triggerSource ? "external" : "remote";
        out.mode = settings.outputMode ? "repeat" : "continuous";
        out.edge = settings.triggerEdge ? "falling" : "rising";
        out.repeat = settings.repeatCount;
        return out;
    }

    // False when the progress callable answered False and the download stopped.
    bool Download(Waveform& w, const pb::object& progress) {
        // Copied once at the start, so edits made while blocks go out, even by the progress
        // callable, do not reach this download.
        const SampleCopy copy = CopyOf(w);
        codes_.resize(kMaxSamples);
        std::optional<pb::error_already_set> raised;
        bool stopped = false;
        // Between two block writes, with the interpreter lock taken back briefly: Ctrl+C (or
        // an exception in the callable) stops the download as closing the output window does.
        const DownloadProgress told = [&](uint32_t percent) {
            pb::gil_scoped_acquire gil;
            // Runs Python's pending signal handlers, which is how Ctrl+C is noticed during a long
            // exchange. Python runs them in its main thread only, so a download in another thread
            // goes on. On a nonzero return the error is already set, and the empty emplace()
            // fetches it.
            if (PyErr_CheckSignals() != 0) {
                raised.emplace();
                return false;
            }
            if (progress.is_none()) {
                return true;
            }
            try {
                const pb::object answer = progress(percent);
                // None counts as "go on", so a callable that only prints the figure and returns
                // nothing does not stop the download.
                stopped = !answer.is_none() && !answer.cast<bool>();
            } catch (pb::error_already_set& e) {
                // Kept for later, with false as the answer, so that the exception does not unwind
                // through DownloadWaveform.
                raised.emplace(std::move(e));
            }
            return !stopped && !raised;
        };
        try {
            Call(library_, "download", kDownloadFailed, [&] {
                return DownloadWaveform(serial_, copy.settings, copy.samples.data(),
                                        static_cast<uint32_t>(copy.samples.size()),
                                        copy.samplingTicks, codes_, told);
            });
        } catch (pb::error_already_set&) {
            // A stop asked for by the callable or a signal can come back as a failed exchange.
            // That DeviceError is dropped, because the caller is to get the kept exception or
            // False; a failure with neither reason goes on to Python.
            if (!raised && !stopped) {
                throw;
            }
            PyErr_Clear();
        }
        // Thrown after the exchange is over and the turn given up, so the code that handles it can
        // use the device again.
        if (raised) {
            throw std::move(*raised);
        }
        return !stopped;
    }

    bool Start() {
        // The settings held by the unit decide, not those of a Waveform in this process, so they
        // are read first.
        OutputSettings settings;
        Call(library_, "start", kStartFailed,
             [&] { return ReadOutputSettings(serial_, settings); });
        // An output set to the external trigger starts at the trigger's edge, never from the
        // computer, as in the output window.
        if (settings.triggerSource == kTriggerSourceExternal) {
            return false;
        }
        Call(library_, "start", kStartFailed, [&] { return StartOutput(serial_); });
        return true;
    }

    void Stop() {
        Call(library_, "stop", kStopFailed, [&] { return StopOutput(serial_); });
    }

    void Dout(bool on) {
        Call(library_, "dout", kDoutFailed, [&] { return WriteDout(serial_, on); });
    }

    CalibrationLine Calibration() const {
        CalibrationLine line;
        Call(library_, "calibration", kNotConnected,
             [&] { return ReadOutputCalibration(serial_, line); });
        return line;
    }

    pb::array_t<uint16_t> Codes(Waveform& w) const {
        const SampleCopy copy = CopyOf(w);
        // The line maps volts to codes: with slope 100 and intercept 2000, 1.5 V gives 1.5 × 100 +
        // 2000 = 2150. It is read from the unit again for each call, so codes() needs the unit
        // attached.
        const CalibrationLine line = Calibration();
        pb::array_t<uint16_t> codes(static_cast<pb::ssize_t>(copy.samples.size()));
        // The pointer is taken while the interpreter lock is held; the conversion then works on
        // plain memory of an array no script has seen yet.
        std::span<uint16_t> out(codes.mutable_data(), copy.samples.size());
        pb::gil_scoped_release release;
        ConvertSamples(copy.samples, line, out);
        return codes;
    }

private:
    std::string serial_;
    std::string library_;
    std::vector<uint16_t> codes_;
};

std::vector<std::pair<std::string, std::string>> Devices(std::optional<std::string> library) {
    // EnumerateDevices gets a fixed number of slots to fill and reports through count how many of
    // them the loop below reads.
    std::vector<SerialSlot> slots(kDeviceSelectionSlots);
    uint32_t count = 0;
    Call(library.value_or(""), "devices", kNotConnected,
         [&] { return EnumerateDevices(slots, count); });
    std::vector<std::pair<std::string, std::string>> found;
    for (uint32_t i = 0; i < count; ++i) {
        found.emplace_back(slots[i].text, kDeviceDescription);
    }
    return found;
}

} // namespace

void BindDevice(pb::module_& m) {
    using namespace pybind11::literals;
    // This class and Calibration are registered before Device, whose methods return them: pybind11
    // writes a method's signature text when it is defined and needs the Python names by then.
    pb::class_<Status>(m, "DeviceStatus",
                       "What the unit reports: its state and the settings it holds.")
        .def_readonly("state", &Status::state,
                      "'not-set' (no waveform), 'ready', 'running', or 'error' (running "
                      "without a waveform).")
        .def_readonly("din", &Status::din, "The DIN input line.")
        .def_readonly("dout", &Status::dout, "The DOUT output line.")
        .def_readonly("firmware", &Status::firmware, "The firmware version, 0 to 15.")
        .def_readonly("trigger", &Status::trigger, "'remote' or 'external'.")
        .def_readonly("mode", &Status::mode, "'continuous' or 'repeat'.")
        .def_readonly("edge", &Status::edge, "'rising' or 'falling'.")
        .def_readonly("repeat", &Status::repeat, "The repeat count, 1 to 256.")
        .def("__repr__", [](const Status& s) {
            return "DeviceStatus(state='" + s.state + "', din=" + (s.din ? "True" : "False") +
                   ", dout=" + (s.dout ? "True" : "False") +
                   ", firmware=" + std::to_string(s.firmware) + ", trigger='" + s.trigger +
                   "', mode='" + s.mode + "', edge='" + s.edge +
                   "', repeat=" + std::to_string(s.repeat) + ")";
        });
    pb::class_<CalibrationLine>(m, "Calibration",
                                "The unit's calibration line: code = volts × slope + intercept.")
        .def_readonly("slope", &CalibrationLine::slope, "Codes per volt.")
        .def_readonly("intercept", &CalibrationLine::intercept, "The code at 0 V.")
        .def("__repr__", [](const CalibrationLine& c) {
            // Python's repr of a float gives the shortest digits that read back as the same value,
            // which std::to_string does not.
            return "Calibration(slope=" + std::string(pb::repr(pb::float_(c.slope))) +
                   ", intercept=" + std::string(pb::repr(pb::float_(c.intercept))) + ")";
        });

    pb::class_<Device>(m, "Device", R"(One MORAV-72, used as ``with mrv.Device() as unit:``.

Parameters
----------
serial : str, optional
    The unit's serial number; without it, the first unit described "MORAV-7".
library : str, optional
    The converter library; without it $MRV_D2XX_LIBRARY, else libftd2xx.so. The simulated
    unit is reached by naming its library here or in $MRV_D2XX_LIBRARY.

Each call opens the unit, makes its exchange and closes it, with the interpreter lock
released; a failure raises DeviceError with the program's message and the failed step.
Entering the ``with`` block reads the unit's status once, so a missing unit fails there.
)")
        .def(pb::init<std::optional<std::string>, std::optional<std::string>>(),
             "serial"_a = pb::none(), "library"_a = pb::none())
        .def("__enter__",
             [](const pb::object& self) {
                 // The status is dropped; the call is made for the exception it may raise.
                 // Returning self gives the with block the same Python object. Leaving the block
                 // has nothing to close, and its False lets an exception from the block propagate.
                 self.cast<Device&>().ReadStatus();
                 return self;
             })
        .def("__exit__", [](Device&, const pb::args&) { return false; })
        .def_property_readonly("serial", &Device::Serial,
                               "The serial number asked for ('' for the first unit).")
        .def("status", &Device::ReadStatus,
             "The unit's state, DIN, DOUT and the settings it holds.")
        .def("download", &Device::Download, "waveform"_a, "progress"_a = pb::none(),
             R"(Sends the waveform's samples and output settings to the unit.

Samples beyond the unit's range go out clamped, as unit.codes() shows them.

Parameters
----------
progress : callable, optional
    Called with the per cent done (0 to 100) between two block writes. Answering False stops
    the download; an exception it raises stops it and propagates.

Returns
-------
bool
    True when the unit has the waveform; False when progress stopped it (the unit then has
    no waveform set). Ctrl+C stops it the same way and raises KeyboardInterrupt.
)")
        .def("start", &Device::Start,
             "Starts the output; False (nothing sent) for an output set to the external "
             "trigger, which starts at the trigger's edge.")
        .def("stop", &Device::Stop, "Stops the output.")
        .def("dout", &Device::Dout, "on"_a, "Sets the DOUT line.")
        .def("calibration", &Device::Calibration, "The calibration line the unit's codes follow.")
        .def("codes", &Device::Codes, "waveform"_a,
             "The uint16 codes a download of the waveform sends now, through the download's own "
             "conversion and the unit's calibration, as a new array.");

    m.def("devices", &Devices, "library"_a = pb::none(),
          "The attached units as (serial, description) pairs; library as for Device.");
}

} // namespace mrv::py
