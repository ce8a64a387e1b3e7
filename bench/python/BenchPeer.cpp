// The C++ calls the Python module's benchmark sets beside its own, in the same process and
// the same run: the waveform file reader into a buffer read before, and a download of
// prepared samples, each without the interpreter lock.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogSettings.h"
#include "core/TimeValue.h"
#include "device/D2xxLibrary.h"
#include "device/DeviceOperations.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFile.h"
#include "recipe/RecipeEditor.h"

namespace pb = pybind11;

namespace {

std::vector<double> gSamples(mrv::kMaxSamples);
std::vector<uint16_t> gCodes(mrv::kMaxSamples);

bool ReadFile(const std::string& path) {
    pb::gil_scoped_release release;
    mrv::FileHeaderInfo header;
    mrv::DialogSettings dialogs = mrv::InitialDialogSettings();
    std::string message;
    return mrv::ReadWaveformFile(path, mrv::CurrentFormatVersion, header, gSamples, dialogs,
                                 message);
}

bool Download(const std::string& library, const pb::array_t<double>& samples,
              uint32_t samplingTicks) {
    std::vector<double> copy(samples.data(), samples.data() + samples.size());
    pb::gil_scoped_release release;
    mrv::SetD2xxLibraryPath(library);
    if (!mrv::LoadD2xxLibrary()) {
        return false;
    }
    return mrv::DownloadWaveform("", mrv::InitialOutputSettings(), copy.data(),
                                 static_cast<uint32_t>(copy.size()), samplingTicks,
                                 gCodes) == mrv::LINK_OK;
}

// What the module does for mrv.open, in C++ alone: a new document, then the file into it.
bool OpenDocument(const std::string& path) {
    pb::gil_scoped_release release;
    const mrv::RecipeOptions options;
    std::unique_ptr<mrv::RecipeEditor> editor = mrv::RecipeEditor::Create(options);
    std::string message;
    return editor && editor->Open(path, message);
}

// What the module does for Waveform.from_array, in C++ alone: a new document of the array's
// timebase, then the samples copied in.
bool DocumentFromSamples(const pb::array_t<double>& samples, uint32_t samplingNs) {
    const double* from = samples.data();
    const uint32_t count = static_cast<uint32_t>(samples.size());
    pb::gil_scoped_release release;
    const mrv::RecipeOptions options;
    std::unique_ptr<mrv::RecipeEditor> editor = mrv::RecipeEditor::Create(options);
    mrv::RecipeLine line;
    line.verb = "timebase";
    line.words = {{"sampling", std::to_string(samplingNs) + "ns", true},
                  {"count", std::to_string(count), true}};
    std::vector<mrv::RecipeMessage> messages;
    if (!editor || !editor->RunStep(line, messages)) {
        return false;
    }
    std::copy_n(from, count, editor->Document().Samples());
    return true;
}

} // namespace

PYBIND11_MODULE(mrv_bench_peer, m) {
    m.def("read_waveform_file", &ReadFile);
    m.def("download", &Download);
    m.def("open_document", &OpenDocument);
    m.def("document_from_samples", &DocumentFromSamples);
}
