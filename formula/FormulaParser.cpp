#include "formula/FormulaSyntax.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <numbers>
#include <string_view>

#if MRV_FORMULA_OPENMP
#include <omp.h>
#endif

#include <muParserBase.h>
#include <muParserTemplateMagic.h>

#include "formula/BlockPool.h"
#include "formula/BytecodeBlocks.h"
#include "formula/FormulaFunctions.h"
#include "formula/SpanVariables.h"
#include "formula/VectorMath.h"

namespace mrv {

namespace {

using Math = mu::MathImpl<double>;

// Below this many samples the evaluation stays on the calling thread: waking
// workers costs more than it saves.
constexpr uint32_t kThreadedSamples = 16384;
// Samples per piece handed to a thread: whole blocks, and enough pieces that
// a thread the scheduler delays holds up little.
constexpr uint32_t kPieceSamples = 4096;

bool IsNameChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal exponent of a number suffix, or 0 when c is none.
int SuffixExponent(char c) {
    switch (c) {
    case 'p':
        return -12;
    case 'n':
        return -9;
    case 'u':
        return -6;
    case 'm':
        return -3;
    case 'k':
        return 3;
    case 'M':
        return 6;
    default:
        return 0;
    }
}

// Reads a number at text: digits with an optional point and exponent, then
// an optional suffix p n u m k M that is not the start of a name. The suffix
// joins the exponent before conversion, so "2m" is the same double as 2e-3.
// Independent of the process locale.
int ReadNumber(const char* text, int* position, double* value) {
    const char* p = text;
    std::string mantissa;
    while (IsDigit(*p)) {
        mantissa += *p++;
    }
    if (*p == '.') {
        mantissa += *p++;
        while (IsDigit(*p)) {
            mantissa += *p++;
        }
    }
    if (mantissa.empty() || mantissa == ".") {
        return 0;
    }
    long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negative = *q == '-';
        if (*q == '+' || *q == '-') {
            ++q;
        }
        if (IsDigit(*q)) {
            while (IsDigit(*q)) {
                // Far beyond any double's range, still exact.
                exponent = std::min(exponent * 10 + (*q - '0'), 100000L);
                ++q;
            }
            exponent = negative ? -exponent : exponent;
            p = q;
        }
    }
    const int scale = SuffixExponent(*p);
    if (scale != 0 && !IsNameChar(p[1])) {
        exponent += scale;
        ++p;
    }
    const std::string number = mantissa + "e" + std::to_string(exponent);
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        // Beyond the doubles: too large is infinite (reported as not a number
        // at evaluation), too small is 0.
        parsed = exponent > 0 ? HUGE_VAL : 0.0;
    } else if (error != std::errc() || end != number.data() + number.size()) {
        return 0;
    }
    *position += static_cast<int>(p - text);
    *value = parsed;
    return 1;
}

double NoiseAtSample(int sampleIndex, int /*thread*/, double seed) {
    return NoiseFunction(seed, static_cast<uint64_t>(sampleIndex));
}

// The parser with this program's vocabulary: no names but those defined
// here, numbers with suffixes, no strings. Its functions are pure
// arithmetic, so an expression can reach nothing outside its own values.
class FormulaParser : public mu::ParserBase {
public:
    FormulaParser() {
        AddValIdent(ReadNumber);
        InitCharSets();
        InitFun();
        InitConst();
        InitOprt();
    }

protected:
    void InitCharSets() override {
        DefineNameChars("0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        DefineOprtChars("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-*^/?<>=#!$%&|~'_{}");
        DefineInfixOprtChars("/+-*^?<>=#!$%&|~'_");
    }

    void InitFun() override {
        // The functions the block runner has row forms of: the C library's,
        // as the parser's own would call them.
        int vectorCount = 0;
        const VectorFunction* vector = VectorFunctions(vectorCount);
        for (int k = 0; k < vectorCount; ++k) {
            DefineFun(vector[k].name, vector[k].scalar);
        }
        // The vector sinh and cosh overflow a little before the C library's.
        DefineFun("sinh", Math::Sinh);
        DefineFun("cosh", Math::Cosh);
        DefineFun("asinh", Math::ASinh);
        DefineFun("acosh", Math::ACosh);
        DefineFun("atanh", Math::ATanh);
        DefineFun("log2", Math::Log2);
        DefineFun("sign", Math::Sign);
        DefineFun("rint", Math::Rint);
        DefineFun("abs", Math::Abs);
        DefineFun("sum", Math::Sum);
        DefineFun("avg", Math::Avg);
        DefineFun("min", Math::Min);
        DefineFun("max", Math::Max);

        DefineFun("floor", FloorFunction);
        DefineFun("ceil", CeilFunction);
        DefineFun("mod", ModFunction);
        DefineFun("atan2", Atan2Function);
        DefineFun("step", StepFunction);
        DefineFun("rect", RectFunction);
        DefineFun("tri", TriFunction);
        DefineFun("saw", SawFunction);
        DefineFun("square", SquareFunction);
        DefineFun("chirp", ChirpFunction);
        // Bulk mode hands it the sample's index, never folded into a constant.
        DefineFun("noise", NoiseAtSample);
    }

    void InitConst() override {
        DefineConst("pi", std::numbers::pi);
        DefineConst("e", std::numbers::e);
    }

    void InitOprt() override {
        DefineInfixOprt("-", Math::UnaryMinus);
        DefineInfixOprt("+", Math::UnaryPlus);
    }
};

// The character (from 1) at a byte offset, counting UTF-8 sequences once.
int32_t CharPosition(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    int32_t position = 1;
    for (size_t k = 0; k < offset; ++k) {
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
            ++position;
        }
    }
    return position;
}

int32_t CharCount(std::string_view text) {
    return CharPosition(text, text.size()) - 1;
}

std::string Quoted(const std::string& token) {
    return "\"" + token + "\"";
}

std::string ReasonOf(const mu::ParserError& error) {
    const std::string token = error.GetToken();
    switch (error.GetCode()) {
    case mu::ecUNASSIGNABLE_TOKEN:
        return Quoted(token) + " という名前はありません";
    case mu::ecUNEXPECTED_OPERATOR:
        return "演算子 " + Quoted(token) + " の位置が正しくありません";
    case mu::ecUNEXPECTED_EOF:
        return "式が途中で終わっています";
    case mu::ecUNEXPECTED_ARG_SEP:
        return "\",\" の位置が正しくありません";
    case mu::ecUNEXPECTED_ARG:
        return "引数の位置が正しくありません";
    case mu::ecUNEXPECTED_VAL:
        return "数値 " + Quoted(token) + " の前に演算子がありません";
    case mu::ecUNEXPECTED_VAR:
        return "変数 " + Quoted(token) + " の前に演算子がありません";
    case mu::ecUNEXPECTED_PARENS:
        return "括弧の位置が正しくありません";
    case mu::ecMISSING_PARENS:
        return "閉じ括弧 \")\" が足りません";
    case mu::ecUNEXPECTED_FUN:
        return "関数 " + Quoted(token) + " の位置が正しくありません";
    case mu::ecTOO_MANY_PARAMS:
        return "関数 " + Quoted(token) + " の引数が多すぎます";
    case mu::ecTOO_FEW_PARAMS:
        return "関数 " + Quoted(token) + " の引数が足りません";
    case mu::ecUNEXPECTED_STR:
    case mu::ecSTRING_EXPECTED:
    case mu::ecVAL_EXPECTED:
    case mu::ecUNTERMINATED_STRING:
    case mu::ecSTR_RESULT:
        return "文字列は使えません";
    case mu::ecEMPTY_EXPRESSION:
        return "数式がありません";
    case mu::ecUNEXPECTED_CONDITIONAL:
        return "\"?\" の位置が正しくありません";
    case mu::ecMISSING_ELSE_CLAUSE:
        return "\"?\" に続く \":\" がありません";
    case mu::ecMISPLACED_COLON:
        return "\":\" の位置が正しくありません";
    case mu::ecIDENTIFIER_TOO_LONG:
        return "名前が長すぎます";
    case mu::ecEXPRESSION_TOO_LONG:
        return "数式が長すぎます";
    case mu::ecINVALID_CHARACTERS_FOUND:
        return "使えない文字があります";
    default:
        return "数式を解釈できません";
    }
}

void Fail(FormulaSyntax& syntax, int32_t position, std::string reason) {
    syntax = FormulaSyntax{};
    syntax.position = position;
    syntax.reason = std::move(reason);
}

// What the parser library does not see for itself: the length, characters
// outside its alphabet (a full-width "（" looks right to the eye), and "=",
// which it would take as assignment into the sample arrays.
bool CheckText(std::string_view text, FormulaSyntax& syntax) {
    if (CharCount(text) > kMaxFormulaLength) {
        Fail(syntax, kMaxFormulaLength + 1,
             std::to_string(kMaxFormulaLength) + " 文字を超えています");
        return false;
    }
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        Fail(syntax, 0, "数式がありません");
        return false;
    }
    for (size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c >= 0x80) {
            size_t end = k + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                ++end;
            }
            Fail(syntax, CharPosition(text, k),
                 "使えない文字 \"" + std::string(text.substr(k, end - k)) +
                     "\" があります（半角で入力してください）");
            return false;
        }
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            Fail(syntax, CharPosition(text, k), "使えない制御文字があります");
            return false;
        }
    }
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '=') {
            continue;
        }
        const char before = k > 0 ? text[k - 1] : ' ';
        const char after = k + 1 < text.size() ? text[k + 1] : ' ';
        if (after == '=') {
            ++k; // "==", or "<=" ">=" "!=" whose "=" comes second
            continue;
        }
        if (before != '<' && before != '>' && before != '!') {
            Fail(syntax, CharPosition(text, k), "\"=\" は使えません（等しいかどうかは \"==\"）");
            return false;
        }
    }
    return true;
}

// The first "," outside every bracket: where a second expression starts.
size_t TopLevelComma(std::string_view text) {
    int depth = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '(') {
            ++depth;
        } else if (text[k] == ')') {
            --depth;
        } else if (text[k] == ',' && depth <= 0) {
            return k;
        }
    }
    return text.size();
}

// Parses expression with the sample variables bound to the given addresses
// (an array each, or one value), and fills syntax with what it found.
// Evaluates once, at the first sample, to make the parser read the whole
// expression.
bool Parse(FormulaParser& parser, const std::string& expression, const FormulaInputs& inputs,
           double* const bound[kSampleVariables], FormulaSyntax& syntax) {
    if (!CheckText(expression, syntax)) {
        return false;
    }
    try {
        for (int32_t which = 0; which < kSampleVariables; ++which) {
            parser.DefineVar(kSampleVariableNames[which], bound[which]);
        }
        parser.DefineConst("T", static_cast<double>(inputs.period) / 1e9);
        parser.DefineConst("N", static_cast<double>(inputs.count));
        parser.DefineConst("dt", static_cast<double>(inputs.dt) / 1e9);
        parser.SetExpr(expression);
        parser.Eval();
        if (parser.GetNumResults() > 1) {
            Fail(syntax, CharPosition(expression, TopLevelComma(expression)),
                 "\",\" で区切った複数の式は使えません");
            return false;
        }
        const mu::varmap_type& used = parser.GetUsedVar();
        syntax = FormulaSyntax{};
        syntax.valid = true;
        syntax.usesT = used.count("t") != 0;
        syntax.usesX = used.count("x") != 0;
        syntax.usesI = used.count("i") != 0;
        syntax.usesV = used.count("v") != 0;
        return true;
    } catch (const mu::ParserError& error) {
        const int position = error.GetPos();
        Fail(syntax, position < 0 ? 0 : CharPosition(expression, static_cast<size_t>(position)),
             ReasonOf(error));
    } catch (...) {
        Fail(syntax, 0, "数式を解釈できません");
    }
    return false;
}

// Whole arrays of the sample variables the expression reads, as the parser's
// bulk mode reads them; one value stands in for each of the others.
struct VariableArrays {
    std::unique_ptr<double[]> arrays[kSampleVariables];
    double unread[kSampleVariables] = {};
    double* bound[kSampleVariables] = {};

    bool Make(const FormulaInputs& inputs, const FormulaSyntax& syntax) {
        const bool read[kSampleVariables] = {syntax.usesT, syntax.usesX, syntax.usesI,
                                             syntax.usesV};
        for (int32_t which = 0; which < kSampleVariables; ++which) {
            bound[which] = &unread[which];
            if (!read[which]) {
                continue;
            }
            arrays[which].reset(new (std::nothrow) double[inputs.count]);
            if (!arrays[which]) {
                return false;
            }
            FillSampleVariable(inputs, which, 0, inputs.count, arrays[which].get());
            bound[which] = arrays[which].get();
        }
        return true;
    }
};

bool RunBulkMode(const std::string& expression, const FormulaInputs& inputs, double* results,
                 FormulaSyntax& syntax) {
    const FormulaSyntax found = CheckFormula(expression);
    if (!found.valid) {
        syntax = found;
        return false;
    }
    VariableArrays variables;
    if (!variables.Make(inputs, found)) {
        Fail(syntax, 0, "数式を計算できません");
        return false;
    }
    FormulaParser parser;
    if (!Parse(parser, expression, inputs, variables.bound, syntax)) {
        return false;
    }
#if MRV_FORMULA_OPENMP
    // The parser's OpenMP threads spin at their barriers, taking cores from
    // everything else; its bulk mode is the fallback and stays on one.
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
#endif
    bool evaluated = true;
    try {
        parser.Eval(results, static_cast<int>(inputs.count));
    } catch (...) {
        Fail(syntax, 0, "数式を計算できません");
        evaluated = false;
    }
#if MRV_FORMULA_OPENMP
    omp_set_num_threads(threads);
#endif
    return evaluated;
}

// Pieces of whole blocks go to the calling thread and to as many pool
// workers as there are idle cores, each with stack rows of its own.
bool RunBlocks(const BytecodeBlocks& blocks, const FormulaInputs& inputs, double* results) {
    const uint32_t count = inputs.count;
    const std::size_t size = blocks.WorkSize();
    const uint32_t pieces = (count + kPieceSamples - 1) / kPieceSamples;
    int threads = 1;
    if (count >= kThreadedSamples) {
        BlockPool& pool = BlockPool::Shared();
        const int wanted = inputs.mostThreads > 0 ? inputs.mostThreads : IdleCores();
        threads = std::min({wanted, pool.Workers() + 1, static_cast<int>(pieces)});
    }
    std::unique_ptr<double[]> work(new (std::nothrow) double[size * threads]);
    if (!work) {
        return false;
    }
    if (threads <= 1) {
        blocks.RunRange(0, count, inputs, results, work.get());
        return true;
    }
    BlockPool::Shared().Run(pieces, threads - 1, [&](uint32_t k, int slot) {
        const uint32_t first = k * kPieceSamples;
        const uint32_t end = std::min(count - first, kPieceSamples) + first;
        blocks.RunRange(first, end, inputs, results, work.get() + size * slot);
    });
    return true;
}

} // namespace

FormulaSyntax CheckFormula(const std::string& expression) {
    // One sample of each variable is all a parse needs.
    double values[kSampleVariables] = {};
    double* bound[kSampleVariables] = {&values[0], &values[1], &values[2], &values[3]};
    FormulaInputs inputs;
    inputs.count = 1;
    inputs.dt = 1;
    inputs.period = 1;
    FormulaParser parser;
    FormulaSyntax syntax;
    Parse(parser, expression, inputs, bound, syntax);
    return syntax;
}

bool EvaluateFormula(const std::string& expression, const FormulaInputs& inputs, double* results,
                     FormulaSyntax& syntax) {
    if (inputs.count == 0) {
        Fail(syntax, 0, "数式を計算できません");
        return false;
    }
    // The variables are made block by block: the parser only needs one
    // distinct address for each, to tell them apart in its bytecode.
    double first[kSampleVariables] = {};
    for (int32_t which = 0; which < kSampleVariables; ++which) {
        FillSampleVariable(inputs, which, 0, 1, &first[which]);
    }
    double* bound[kSampleVariables] = {&first[0], &first[1], &first[2], &first[3]};
    FormulaParser parser;
    if (!Parse(parser, expression, inputs, bound, syntax)) {
        return false;
    }
    BytecodeBlocks blocks;
    bool loaded = false;
    try {
        loaded = blocks.Load(parser.GetByteCode(), bound, !inputs.scalarMaths);
    } catch (...) {
        loaded = false;
    }
    if (loaded && RunBlocks(blocks, inputs, results)) {
        return true;
    }
    return RunBulkMode(expression, inputs, results, syntax);
}

bool EvaluateFormulaInBulkMode(const std::string& expression, const FormulaInputs& inputs,
                               double* results, FormulaSyntax& syntax) {
    if (inputs.count == 0) {
        Fail(syntax, 0, "数式を計算できません");
        return false;
    }
    return RunBulkMode(expression, inputs, results, syntax);
}

} // namespace mrv
