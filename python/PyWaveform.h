#pragma once
// mrv.Waveform: one document kept open for edits, saves and downloads.
#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "recipe/RecipeEditor.h"

namespace mrv::py {

namespace pb = pybind11;

// Calls on one waveform run one at a time: each takes the lock with the interpreter lock
// released, so that a long edit, save or download copy leaves other Python threads running
// and two threads never reach the editor at once.
struct Waveform {
    std::unique_ptr<RecipeOptions> options; // the editor keeps a reference
    std::unique_ptr<RecipeEditor> editor;
    std::mutex lock;

    // A new, empty document; raises MemoryError when there is no room.
    static std::unique_ptr<Waveform> Make();
    // Runs one step; raises ValueError with the step's error; issues its warnings.
    void Run(const RecipeLine& line);
    uint32_t Count() const { return editor->Document().SampleCount(); }
};

void BindWaveform(pb::module_& m);

} // namespace mrv::py
