/*
 * Evaluates a muParser formula over many samples by carrying out each bytecode instruction on a
 * block of up to 256 samples before going on to the next. Load checks the bytecode, counts the
 * stack rows it needs and turns it into steps; WorkSize tells how many doubles of working space
 * the caller must supply; RunRange interprets the steps block by block. The parser's value stack
 * becomes a stack of rows with one double per sample, and an operation leaves its result in its
 * lowest operand row. RunRange does no checks of its own, so it may only follow a Load that
 * returned true.
 */
#include "formula/BytecodeBlocks.h"

#include <algorithm>
#include <utility>

#include <muParserTemplateMagic.h>

#include "formula/FormulaFunctions.h"

namespace mrv {

namespace {

// Samples per block: a few rows of the stack stay in the first-level cache.
constexpr uint32_t kBlock = 256;
// The parser's callbacks take at most this many fixed arguments.
constexpr int kMostArguments = 10;

// The change in stack rows an instruction makes; false when it is unknown.
bool StackChange(const mu::SToken& token, int32_t& change) {
    switch (token.Cmd) {
    case mu::cmVAR:
    case mu::cmVAL:
    case mu::cmVARPOW2:
    case mu::cmVARPOW3:
    case mu::cmVARPOW4:
    case mu::cmVARMUL:
        change = 1;
        return true;
    case mu::cmLE:
    case mu::cmGE:
    case mu::cmNEQ:
    case mu::cmEQ:
    case mu::cmLT:
    case mu::cmGT:
    case mu::cmADD:
    case mu::cmSUB:
    case mu::cmMUL:
    case mu::cmDIV:
    case mu::cmPOW:
    case mu::cmLAND:
    case mu::cmLOR:
        change = -1;
        return true;
    // The condition stays below the two arms until the end of the
    // conditional takes all three and leaves the chosen arm.
    case mu::cmIF:
    case mu::cmELSE:
        change = 0;
        return true;
    case mu::cmENDIF:
        change = -2;
        return true;
    case mu::cmFUNC: {
        const int argc = token.Fun.argc;
        // The limit is for fixed counts, whose row pointers go into an array of that size in
        // RunRange. A negative count passes here, because its arguments are gathered in working
        // space sized by widestCall.
        if (argc > kMostArguments || token.Fun.cb._pRawFun == nullptr) {
            return false;
        }
        // A negative argc marks a function called with a variable number of arguments. Three
        // arguments make way for one result in either form: 1 - 3 = -2 for argc 3, and 1 + -3 = -2
        // for argc -3. A function without arguments adds a row.
        change = argc >= 0 ? 1 - argc : 1 + argc;
        return true;
    }
    case mu::cmFUNC_BULK:
        if (token.Fun.argc < 0 || token.Fun.argc > kMostArguments ||
            token.Fun.cb._pRawFun == nullptr) {
            return false;
        }
        change = 1 - token.Fun.argc;
        return true;
    default:
        return false;
    }
}

// Calls the function once per sample, the index pack spreading into args[0][j], args[1][j] and so
// on. Without user data the raw pointer has the plain signature and is called directly; otherwise
// call_fun passes the user data along. out may be the same row as args[0], since the arguments of
// sample j are read before out[j] is written.
template <size_t... I>
void CallFixed(const mu::generic_callable_type& cb, double* const* args, double* out, uint32_t n,
               std::index_sequence<I...>) {
    constexpr size_t kCount = sizeof...(I);
    if (cb._pUserData == nullptr) {
        const auto fun = reinterpret_cast<typename mu::TplCallType<kCount>::fun_type>(cb._pRawFun);
        for (uint32_t j = 0; j < n; ++j) {
            out[j] = fun(args[I][j]...);
        }
        return;
    }
    for (uint32_t j = 0; j < n; ++j) {
        out[j] = cb.call_fun<kCount>(args[I][j]...);
    }
}

// Like CallFixed, but a bulk function also receives the sample's number and a thread number. The
// number is first + j, counted over the whole range and not within the block; the thread number is
// always 0.
template <size_t... I>
void CallBulk(const mu::generic_callable_type& cb, double* const* args, double* out, uint32_t first,
              uint32_t n, std::index_sequence<I...>) {
    constexpr size_t kCount = sizeof...(I);
    for (uint32_t j = 0; j < n; ++j) {
        out[j] = cb.call_bulkfun<kCount>(static_cast<int>(first + j), 0, args[I][j]...);
    }
}

// Turns the run-time argc into a template argument: the fold compares it with each N in the pack
// and makes the call for the one that matches. With argc 2, only CallFixed for two arguments runs.
// An argc outside the pack would call nothing and leave out as it was, so the pack has to reach up
// to kMostArguments.
template <size_t... N>
void CallFixedWith(int argc, const mu::generic_callable_type& cb, double* const* args, double* out,
                   uint32_t n, std::index_sequence<N...>) {
    ((argc == static_cast<int>(N) ? CallFixed(cb, args, out, n, std::make_index_sequence<N>())
                                  : void()),
     ...);
}

template <size_t... N>
void CallBulkWith(int argc, const mu::generic_callable_type& cb, double* const* args, double* out,
                  uint32_t first, uint32_t n, std::index_sequence<N...>) {
    ((argc == static_cast<int>(N) ? CallBulk(cb, args, out, first, n, std::make_index_sequence<N>())
                                  : void()),
     ...);
}

// Applies a binary operator to rows a and b, leaving the result in a.
template <typename Op> void Binary(double* a, const double* b, uint32_t n, Op op) {
    for (uint32_t j = 0; j < n; ++j) {
        a[j] = op(a[j], b[j]);
    }
}

} // namespace

// Walks the bytecode once, translating it while keeping count of the rows on the stack. The
// members are cleared first and filled only at the very end, so a refused formula leaves no steps
// behind, neither its own nor those of the formula before. Only pointers to variables listed in
// bound are accepted, because RunRange computes variables by index and never reads through the
// pointer.
bool BytecodeBlocks::Load(const mu::ParserByteCode& code,
                          const double* const bound[kSampleVariables], bool vectorMaths) {
    vector = vectorMaths;
    steps.clear();
    depth = 0;
    widestCall = 0;
    if (code.GetSize() == 0) {
        return false;
    }
    int32_t rows = 0;
    int32_t most = 0;
    int32_t widest = 0;
    std::vector<Step> loaded;
    for (const mu::SToken* token = code.GetBase(); token->Cmd != mu::cmEND; ++token) {
        int32_t change = 0;
        if (!StackChange(*token, change)) {
            return false;
        }
        Step step;
        step.cmd = token->Cmd;
        switch (token->Cmd) {
        case mu::cmVAR:
        case mu::cmVARPOW2:
        case mu::cmVARPOW3:
        case mu::cmVARPOW4:
        case mu::cmVARMUL: {
            // A variable is recognised by its address; its position in bound becomes the index
            // later given to FillSampleVariable.
            const double* const* found = std::find(bound, bound + kSampleVariables, token->Val.ptr);
            if (found == bound + kSampleVariables) {
                return false;
            }
            step.variable = static_cast<int32_t>(found - bound);
            step.factor = token->Val.data;
            step.offset = token->Val.data2;
            break;
        }
        // A constant sits in data2, the same field that holds the added term of cmVARMUL, hence
        // offset.
        case mu::cmVAL:
            step.offset = token->Val.data2;
            break;
        case mu::cmFUNC:
        case mu::cmFUNC_BULK:
            step.callback = token->Fun.cb;
            step.argc = token->Fun.argc;
            if (step.argc < 0) {
                widest = std::max(widest, -step.argc);
            }
            // The casts below are only meaningful for a callback without user data, as one with
            // user data has a different signature. Recognised functions are replaced by forms that
            // work on a whole row; the others keep going through the callback.
            if (vectorMaths && token->Cmd == mu::cmFUNC && step.callback._pUserData == nullptr) {
                if (step.argc == 1) {
                    const auto scalar =
                        reinterpret_cast<double (*)(double)>(step.callback._pRawFun);
                    step.row = RowFormOf(scalar);
                    // The sign's own instruction, as the parser's callback does it.
                    step.negate = scalar == mu::MathImpl<double>::UnaryMinus;
                } else if (step.argc == 4) {
                    step.chirp = reinterpret_cast<double (*)(double, double, double, double)>(
                                     step.callback._pRawFun) == ChirpFunction;
                }
            }
            break;
        default:
            break;
        }
        loaded.push_back(step);
        rows += change;
        // Also catches an instruction with too few operands, since each one leaves at least one
        // row when it has what it needs. An addition with a single row on the stack gives 1 - 1 =
        // 0 and is refused here.
        if (rows < 1) {
            return false;
        }
        most = std::max(most, rows);
    }
    // One row must remain, the result. A formula that leaves several values is refused.
    if (rows != 1) {
        return false;
    }
    steps = std::move(loaded);
    depth = most;
    widestCall = widest;
    return true;
}

// The space is laid out as depth stack rows, then one row for each sample variable, then
// widestCall single doubles. RunRange splits it in this same order, so the two must change
// together.
std::size_t BytecodeBlocks::WorkSize() const {
    return static_cast<std::size_t>(depth + kSampleVariables) * kBlock +
           static_cast<std::size_t>(widestCall);
}

// Computes samples first to end - 1. results is indexed by sample number, so it points to sample 0
// and not to the start of the range. No member is changed, but work is overwritten throughout, so
// calls running at the same time need a work array each.
void BytecodeBlocks::RunRange(uint32_t first, uint32_t end, const FormulaInputs& inputs,
                              double* results, double* work) const {
    double* const rowBase = work;
    double* const variableBase = work + static_cast<std::size_t>(depth) * kBlock;
    double* const gathered = variableBase + static_cast<std::size_t>(kSampleVariables) * kBlock;
    const auto row = [rowBase](int32_t r) {
        return rowBase + static_cast<std::size_t>(r) * kBlock;
    };

    for (uint32_t start = first; start < end; start += kBlock) {
        // The last block may be short: a range of 600 samples runs as 256, 256 and 88. Rows stay
        // 256 doubles apart all the same.
        const uint32_t n = std::min(kBlock, end - start);
        // A variable read more than once is made once per block.
        bool made[kSampleVariables] = {};
        const auto kept = [&](int32_t which) {
            double* values = variableBase + static_cast<std::size_t>(which) * kBlock;
            if (!made[which]) {
                FillSampleVariable(inputs, which, start, n, values);
                made[which] = true;
            }
            return static_cast<const double*>(values);
        };
        // Pushes a copy, because later steps write over stack rows, while the kept row must stay
        // intact for other reads in this block.
        const auto variable = [&](int32_t which, double* out) { std::copy_n(kept(which), n, out); };
        int32_t top = -1; // the row last pushed
        // Takes the top two rows and leaves op of them in the lower one.
        const auto binary = [&](auto op) {
            --top;
            Binary(row(top), row(top + 1), n, op);
        };
        for (const Step& step : steps) {
            switch (step.cmd) {
            case mu::cmVAR:
                variable(step.variable, row(++top));
                break;
            case mu::cmVAL:
                std::fill_n(row(++top), n, step.offset);
                break;
            case mu::cmVARMUL: {
                double* out = row(++top);
                // Reads the kept row without copying it first, as the result goes to a different
                // row.
                const double* in = kept(step.variable);
                for (uint32_t j = 0; j < n; ++j) {
                    out[j] = in[j] * step.factor + step.offset;
                }
                break;
            }
            case mu::cmVARPOW2:
            case mu::cmVARPOW3:
            case mu::cmVARPOW4: {
                double* out = row(++top);
                variable(step.variable, out);
                // Relies on the three power codes being consecutive: cmVARPOW4 gives 2 + 2 = 4.
                // The product is built from left to right, since squaring the square could round
                // differently.
                const int power = 2 + (step.cmd - mu::cmVARPOW2);
                for (uint32_t j = 0; j < n; ++j) {
                    const double b = out[j];
                    double value = b * b;
                    if (power >= 3) {
                        value *= b;
                    }
                    if (power == 4) {
                        value *= b;
                    }
                    out[j] = value;
                }
                break;
            }
            case mu::cmLE:
                binary([](double a, double b) { return double(a <= b); });
                break;
            case mu::cmGE:
                binary([](double a, double b) { return double(a >= b); });
                break;
            case mu::cmNEQ:
                binary([](double a, double b) { return double(a != b); });
                break;
            case mu::cmEQ:
                binary([](double a, double b) { return double(a == b); });
                break;
            case mu::cmLT:
                binary([](double a, double b) { return double(a < b); });
                break;
            case mu::cmGT:
                binary([](double a, double b) { return double(a > b); });
                break;
            case mu::cmADD:
                binary([](double a, double b) { return a + b; });
                break;
            case mu::cmSUB:
                binary([](double a, double b) { return a - b; });
                break;
            case mu::cmMUL:
                binary([](double a, double b) { return a * b; });
                break;
            case mu::cmDIV:
                binary([](double a, double b) { return a / b; });
                break;
            case mu::cmPOW:
                if (vector) {
                    --top;
                    // The result goes over the base's row, so PowRows has to cope with an output
                    // that is also its first input.
                    PowRows(row(top), row(top + 1), row(top), n);
                } else {
                    binary([](double a, double b) { return mu::MathImpl<double>::Pow(a, b); });
                }
                break;
            case mu::cmLAND:
                // Both sides are already computed, so nothing is short-circuited. The result is 1
                // or 0, and any nonzero operand, NaN included, counts as true.
                binary([](double a, double b) { return double(a && b); });
                break;
            case mu::cmLOR:
                binary([](double a, double b) { return double(a || b); });
                break;
            case mu::cmIF:
            case mu::cmELSE:
                // Both arms are computed in order; the jumps are not taken.
                break;
            case mu::cmENDIF: {
                // The three rows on top are the condition, the arm for true and the arm for false,
                // in the order they were pushed. The choice is made per sample and written over
                // the condition: with top at 2, rows 0, 1 and 2 become row 0.
                double* condition = row(top - 2);
                const double* yes = row(top - 1);
                const double* no = row(top);
                for (uint32_t j = 0; j < n; ++j) {
                    condition[j] = condition[j] != 0 ? yes[j] : no[j];
                }
                top -= 2;
                break;
            }
            case mu::cmFUNC: {
                const int argc = step.argc;
                // The whole-row forms Load found are tried first; each works in place and leaves
                // before the general call further down.
                if (step.row != nullptr) {
                    step.row(row(top), row(top), n);
                    break;
                }
                if (step.negate) {
                    double* a = row(top);
                    for (uint32_t j = 0; j < n; ++j) {
                        a[j] = -a[j];
                    }
                    break;
                }
                if (step.chirp) {
                    // Four argument rows become one: with top at 5, the arguments are rows 2 to 5
                    // and the result replaces row 2.
                    top -= 3;
                    ChirpRows(row(top), row(top + 1), row(top + 2), row(top + 3), row(top), n);
                    break;
                }
                if (argc < 0) {
                    const int count = -argc;
                    top -= count - 1;
                    // The callback wants its arguments side by side in one array, but here they
                    // lie a row apart, so they are gathered sample by sample. Writing to the
                    // lowest row is harmless, because sample j has been gathered by then.
                    for (uint32_t j = 0; j < n; ++j) {
                        for (int a = 0; a < count; ++a) {
                            gathered[a] = row(top + a)[j];
                        }
                        row(top)[j] = step.callback.call_multfun(gathered, count);
                    }
                    break;
                }
                double* args[kMostArguments];
                // Moves top to the first argument's row, which also takes the result. With argc 0
                // this adds 1 and so opens a fresh row.
                top -= argc - 1;
                for (int a = 0; a < argc; ++a) {
                    args[a] = row(top + a);
                }
                // The sequence runs from 0 to 10, one more entry than kMostArguments, so that
                // functions without arguments are covered.
                CallFixedWith(argc, step.callback, args, row(top), n,
                              std::make_index_sequence<kMostArguments + 1>());
                break;
            }
            case mu::cmFUNC_BULK: {
                const int argc = step.argc;
                double* args[kMostArguments];
                top -= argc - 1;
                for (int a = 0; a < argc; ++a) {
                    args[a] = row(top + a);
                }
                // Passing start makes the bulk index the sample's number in the whole range;
                // without it, numbering would begin again at 0 in each block.
                CallBulkWith(argc, step.callback, args, row(top), start, n,
                             std::make_index_sequence<kMostArguments + 1>());
                break;
            }
            default:
                // Load let nothing else through.
                break;
            }
        }
        // Load made sure that exactly one row is left, so the result is in row 0. Only n values
        // are copied, as the rest of a short block's row holds nothing of this range.
        std::copy_n(row(0), n, results + start);
    }
}

} // namespace mrv
