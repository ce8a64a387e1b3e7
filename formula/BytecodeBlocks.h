#pragma once
#include <cstdint>

#include <muParserBytecode.h>

namespace mrv {

// Runs the parser's compiled bytecode a block of samples at a time: each
// instruction is decoded once per block and then applied to every sample in
// it, instead of once per sample. The arithmetic, the callbacks and their
// order are the parser's own, so the values are the same as its bulk mode's
// bit for bit. Both arms of a conditional are computed and one is chosen: the
// callbacks are pure, so only the time differs.
class BytecodeBlocks {
public:
    // False when code holds an instruction this runner does not know (strings,
    // assignment); the parser's bulk mode must evaluate it then.
    bool Load(const mu::ParserByteCode& code);

    // How many doubles RunRange needs as working space.
    std::size_t WorkSize() const;

    // Writes samples [first, end) into results[first .. end). A variable
    // instruction reads its array at the sample's index, and a bulk callback
    // gets the sample's index, as in the parser's bulk mode. work holds
    // WorkSize() doubles of the calling thread's own.
    void RunRange(uint32_t first, uint32_t end, double* results, double* work) const;

private:
    const mu::SToken* tokens = nullptr;
    int32_t depth = 0;      // the most block rows on the stack at once
    int32_t widestCall = 0; // the most arguments of a variadic callback
};

} // namespace mrv
