// The mrv extension module: the engine's waveforms, recipes, text tables and device
// operations for Python, with numpy arrays at the edge. It links no Qt.
#include <pybind11/pybind11.h>

#include "python/PyDevice.h"
#include "python/PyErrors.h"
#include "python/PyTable.h"
#include "python/PyWaveform.h"

PYBIND11_MODULE(mrv, m) {
    m.doc() = R"(MRV's waveforms for test benches: build them with numpy or the editing dialogs'
own steps, read and save .mrv files, read text tables, and drive a MORAV-72.

    import mrv
    wf = mrv.Waveform("10ms", "1us")
    wf.sine(cycle="1ms", amplitude=2)
    wf.samples[:100] += 0.5            # the waveform's own memory, no copy
    wf.save("bench.mrv")
    with mrv.Device() as unit:
        unit.download(wf)
        unit.start()
)";
    mrv::py::DefineErrors(m);
    mrv::py::BindWaveform(m);
    mrv::py::BindTable(m);
    mrv::py::BindDevice(m);
}
