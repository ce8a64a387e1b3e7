// mrv-tool analyse: the command runs in the module mrv-analyse.so, which
// brings FFTW with it, so that no other command loads it.
#include <string>
#include <vector>

#include "tools/mrv-tool/ToolCommand.h"
#include "tools/mrv-tool/ToolModule.h"
#include "tools/mrv-tool/module/AnalyseModule.h"

namespace mrv::tool {
namespace {

constexpr const char* kModuleName = "mrv-analyse.so";

// Looks up the module's entry point when the command is run, not at start-up, and returns that
// function's exit code.
int RunAnalyseModule(const std::vector<std::string>& args) {
#ifdef MRV_ANALYSE_MODULE
    const char* built = MRV_ANALYSE_MODULE;
#else
    const char* built = nullptr;
#endif
    std::string failure;
    // The cast checks nothing, so RunAnalyseFunction must match the signature of the function the
    // module exports under kRunAnalyseSymbol.
    const auto run = reinterpret_cast<RunAnalyseFunction>(
        LoadToolModuleSymbol(kModuleName, built, kRunAnalyseSymbol, failure));
    if (run == nullptr) {
        return ToolFail(std::string("analyse: cannot load ") + kModuleName + ": " + failure);
    }
    // The vector crosses the module boundary by address, so both sides must be built with the same
    // layout of std::vector and std::string.
    return run(&args);
}

// Registration happens in the constructor of this object. It is local to this file, so no other
// code can refer to it by name.
const ToolCommandRegistrar kAnalyse{{
    "analyse",
    "analyse FILE [--spectrum OUT.csv] [--from T --to T] [--window hann|flattop|blackmanharris]",
    "      Levels (minimum .. crest_factor), fundamental, THD, SINAD, SFDR, ENOB, SNR and noise\n"
    "      floor of the samples; the same keys with emitted_ of the unit's 12-bit levels on the\n"
    "      nominal line. The whole loop has exact lines (no window unless --window); --from and\n"
    "      --to (e.g. 1.5ms) take a stretch, with a Hann window unless --window says otherwise.\n"
    "      Undefined figures read nan. --spectrum writes frequency_hz,volts_rms,dbv of the\n"
    "      samples, one line per bin from DC to half the sampling rate.",
    RunAnalyseModule,
}};

} // namespace
} // namespace mrv::tool
