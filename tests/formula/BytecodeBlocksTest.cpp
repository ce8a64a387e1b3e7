#include "formula/BytecodeBlocks.h"

#include <gtest/gtest.h>

#include <muParser.h>

#include <vector>

namespace mrv {
namespace {

// What the block runner must hand back to the parser's bulk mode: bytecode it
// does not know, and variables it cannot make. What it takes, it runs.
TEST(BytecodeBlocks, LoadsOnlyWhatItCanRunItself) {
    double values[kSampleVariables] = {};
    const double* bound[kSampleVariables] = {&values[0], &values[1], &values[2], &values[3]};
    double other = 0.0;
    struct Case {
        const char* expression;
        bool loads;
    };
    const Case cases[] = {
        {"2*sin(2*_pi*1000*t)*exp(-t/0.002)", true},
        {"i < 3 ? x^2 : -v", true},
        {"t = 3", false},         // assignment writes into the sample arrays
        {"other * 2 + t", false}, // a variable that is not a sample variable
    };
    for (const Case& c : cases) {
        mu::Parser parser;
        parser.DefineVar("t", &values[kVariableT]);
        parser.DefineVar("x", &values[kVariableX]);
        parser.DefineVar("i", &values[kVariableI]);
        parser.DefineVar("v", &values[kVariableV]);
        parser.DefineVar("other", &other);
        parser.SetExpr(c.expression);
        parser.Eval();
        BytecodeBlocks blocks;
        EXPECT_EQ(blocks.Load(parser.GetByteCode(), bound), c.loads) << c.expression;
        if (!c.loads) {
            continue;
        }
        FormulaInputs inputs;
        inputs.count = 300;
        inputs.dt = 1'000;
        inputs.period = 300'000;
        std::vector<double> work(blocks.WorkSize());
        std::vector<double> results(inputs.count, -1.0);
        blocks.RunRange(0, inputs.count, inputs, results.data(), work.data());
        for (uint32_t k = 0; k < inputs.count; ++k) {
            FillSampleVariable(inputs, kVariableT, k, 1, &values[kVariableT]);
            FillSampleVariable(inputs, kVariableX, k, 1, &values[kVariableX]);
            FillSampleVariable(inputs, kVariableI, k, 1, &values[kVariableI]);
            FillSampleVariable(inputs, kVariableV, k, 1, &values[kVariableV]);
            ASSERT_EQ(results[k], parser.Eval()) << c.expression << " at sample " << k;
        }
    }
}

} // namespace
} // namespace mrv
