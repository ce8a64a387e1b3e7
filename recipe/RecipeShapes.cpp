/*
 * Maps the words of recipe shape steps onto dialog control ids through constant tables, so code
 * that drives a dialog can take its ids from a row. A verb is looked up first; the ShapeStep it
 * yields is what the field and operation lookups then search, and a Choice field found that way
 * turns its value into a list index. The pointers returned lead into one table built on first use
 * and kept until the program ends, so callers hold them without owning them. Matching is exact and
 * case-sensitive, and a miss is nullptr or -1, with no message.
 */
#include "recipe/RecipeShapes.h"

#include <iterator>

#include "dialogs/DcDialog.h"
#include "dialogs/ExpDialog.h"
#include "dialogs/ExternalDialog.h"
#include "dialogs/FormulaDialog.h"
#include "dialogs/ModifyDialog.h"
#include "dialogs/NoiseDialog.h"
#include "dialogs/PulseDialog.h"
#include "dialogs/RampDialog.h"
#include "dialogs/SineDialog.h"

namespace mrv {

namespace {

using K = ShapeFieldKind;
using Sn = SineDialog;
using Pu = PulseDialog;
using Md = ModifyDialog;
using Ex = ExternalDialog;

// Rule texts shared by several rows. The lookups below do not read them, so rewording one changes
// what is said about a value, not which word is found.
const char* const kAnyReal = "a number";
const char* const kPulseEdge = "0, or from 2 sampling times up to the total time";
const char* const kPulseFlat = "0, or from 1 sampling time up to the total time";
const char* const kLevelPair = "a number, and initial and final must differ";

// The header states this id as a plain number and does not include the dialog's header, so the two
// are compared here. If one changes alone, the build stops instead of a step naming the wrong
// button.
static_assert(kShapeCreateButton == ShapeDialog::kIdCreate);

// The words of "sine" and the controls of its dialog.
const ShapeField kSineFields[] = {
    {"cycle", "t1", K::Time, Sn::kIdCycle, Sn::kIdCycleUnit, 0, Sn::kIdCycleMark, 0, 0,
     "at least 4 sampling times"},
    {"amplitude", "v1", K::Real, Sn::kIdAmplitude, 0, 0, Sn::kIdAmplitudeMark, 0, 0,
     "a number that is not 0 (at least 0.000001 either way)"},
    {"delay", "t0", K::Time, Sn::kIdDelay, Sn::kIdDelayUnit, 0, Sn::kIdDelayMark, Sn::kIdDelayRadio,
     Sn::kIdPhaseRadio, "within one cycle either way"},
    {"phase", nullptr, K::Real, Sn::kIdPhase, 0, 0, Sn::kIdPhaseMark, Sn::kIdPhaseRadio,
     Sn::kIdDelayRadio, "degrees, more than -360 and less than 360"},
    {"offset", "v0", K::Real, Sn::kIdOffset, 0, 0, Sn::kIdOffsetMark, 0, 0, kAnyReal},
    {"repeat", nullptr, K::Count, Sn::kIdRepeat, 0, 0, Sn::kIdRepeatMark, 0, 0,
     "a whole count from 1"},
};

// The words of "pulse" and the controls of its dialog.
const ShapeField kPulseFields[] = {
    {"rise", "t1", K::Time, Pu::kIdT1, Pu::kIdT1Unit, 0, Pu::kIdT1Mark, 0, 0, kPulseEdge},
    {"high", "t2", K::Time, Pu::kIdT2, Pu::kIdT2Unit, 0, Pu::kIdT2Mark, 0, 0, kPulseFlat},
    {"fall", "t3", K::Time, Pu::kIdT3, Pu::kIdT3Unit, 0, Pu::kIdT3Mark, 0, 0, kPulseEdge},
    {"low", "t4", K::Time, Pu::kIdT4, Pu::kIdT4Unit, 0, Pu::kIdT4Mark, 0, 0, kPulseFlat},
    {"high-level", "v1", K::Real, Pu::kIdV1, 0, 0, Pu::kIdV1Mark, 0, 0,
     "a number different from low-level"},
    {"low-level", "v2", K::Real, Pu::kIdV2, 0, 0, Pu::kIdV2Mark, 0, 0,
     "a number different from high-level"},
    {"delay", "t0", K::Time, Pu::kIdT0, Pu::kIdT0Unit, 0, Pu::kIdT0Mark, Pu::kIdTimeRadio,
     Pu::kIdVoltageRadio, "within one cycle (rise+high+fall+low)"},
    {"start-level", "v0", K::Real, Pu::kIdV0, 0, 0, Pu::kIdV0Mark, Pu::kIdVoltageRadio,
     Pu::kIdTimeRadio, "from low-level to high-level"},
    {"repeat", nullptr, K::Count, Pu::kIdRepeat, 0, 0, Pu::kIdRepeatMark, 0, 0,
     "a whole count from 1"},
};

// The words of "dc" and the controls of its dialog.
const ShapeField kDcFields[] = {
    {"level", "v0", K::Real, DcDialog::kIdLevel, 0, 0, DcDialog::kIdLevelMark, 0, 0, kAnyReal},
};

// The words of "ramp" and the controls of its dialog.
const ShapeField kRampFields[] = {
    {"initial", "v0", K::Real, RampDialog::kIdInitial, 0, 0, RampDialog::kIdInitialMark, 0, 0,
     kLevelPair},
    {"final", "v1", K::Real, RampDialog::kIdFinal, 0, 0, RampDialog::kIdFinalMark, 0, 0,
     kLevelPair},
};

// The words of "exp" and the controls of its dialog.
const ShapeField kExpFields[] = {
    {"initial", "v0", K::Real, ExpDialog::kIdInitial, 0, 0, ExpDialog::kIdInitialMark, 0, 0,
     kLevelPair},
    {"final", "v1", K::Real, ExpDialog::kIdFinal, 0, 0, ExpDialog::kIdFinalMark, 0, 0, kLevelPair},
    {"tau", nullptr, K::Time, ExpDialog::kIdTau, ExpDialog::kIdTauUnit, 0, ExpDialog::kIdTauMark, 0,
     0, "a time constant above 0"},
};

// The words of "noise" and the controls of its dialog.
const ShapeField kNoiseFields[] = {
    {"rms", nullptr, K::ListedReal, NoiseDialog::kIdAmplitude, NoiseDialog::kIdAmplitudeUnit,
     NoiseDialog::kUnitRms, NoiseDialog::kIdAmplitudeMark, 0, 0, "millivolts rms, at least 0.001"},
    {"p-p", nullptr, K::ListedReal, NoiseDialog::kIdAmplitude, NoiseDialog::kIdAmplitudeUnit,
     NoiseDialog::kUnitPeakToPeak, NoiseDialog::kIdAmplitudeMark, 0, 0,
     "millivolts peak to peak, at least 0.0066"},
};

// The words of "modify" and the controls of its dialog.
const ShapeField kModifyFields[] = {
    {"copy", nullptr, K::Time, Md::kIdCopyStart, Md::kIdCopyStartUnit, 0, Md::kIdCopyStartMark, 0,
     0, "from 0 up to the total time less one sampling time"},
};

// The words of "import" and the controls of its dialog.
const ShapeField kExternalFields[] = {
    {"file", nullptr, K::File, 0, 0, 0, 0, 0, 0,
     "a text file of numbers, or a .mrv or .mrq waveform file"},
    {"interval", nullptr, K::Time, Ex::kIdInterval, Ex::kIdIntervalUnit, 0, Ex::kIdIntervalMark, 0,
     0, "the time between two data values, above 0 (a waveform file gives its own)"},
    {"start", nullptr, K::Time, Ex::kIdConversionStart, Ex::kIdConversionStartUnit, 0,
     Ex::kIdConversionStartMark, Ex::kIdStartTimeRadio, Ex::kIdStartNumberRadio,
     "from 0 up to the data's length less one sampling time"},
    {"start-data", nullptr, K::Count, Ex::kIdStartNumber, 0, 0, Ex::kIdStartNumberMark,
     Ex::kIdStartNumberRadio, Ex::kIdStartTimeRadio, "a data number from 1, within the data"},
    {"coefficient", nullptr, K::Real, Ex::kIdCoefficient, 0, 0, Ex::kIdCoefficientMark, 0, 0,
     kAnyReal},
    {"offset", nullptr, K::Real, Ex::kIdOffset, 0, 0, Ex::kIdOffsetMark, 0, 0, kAnyReal},
    {"interpolation", nullptr, K::Choice, 0, Ex::kIdInterpolation, 0, Ex::kIdInterpolationMark, 0,
     0, "none or linear", "none|linear"},
};

// The words of "formula" and the controls of its dialog.
const ShapeField kFormulaFields[] = {
    {"expr", nullptr, K::Text, FormulaDialog::kIdExpression, 0, 0, FormulaDialog::kIdExpressionMark,
     0, 0, "an expression of t, T, x, i, N, dt and v (see the README)"},
};

// The modification's operations, applied in the order the words stand on the line.
const ShapeOperation kModifyOperations[] = {
    {"amplify", Md::kIdAmplify, Md::kIdFactor, Md::kIdFactorMark, kAnyReal},
    {"shift", Md::kIdShift, Md::kIdShiftValue, Md::kIdShiftMark, kAnyReal},
    {"remove-dc", Md::kIdRemoveDc, 0, 0, ""},
    {"upper-limit", Md::kIdUpperLimit, Md::kIdUpperValue, Md::kIdUpperMark, kAnyReal},
    {"lower-limit", Md::kIdLowerLimit, Md::kIdLowerValue, Md::kIdLowerMark, kAnyReal},
};

// N is deduced from the array, so a table can gain or lose rows with no count to keep in step;
// kSineFields gives a vector of 6. The rows are copied, but their text pointers still lead to
// string literals, which outlive any copy.
template <size_t N> std::vector<ShapeField> Fields(const ShapeField (&table)[N]) {
    return {table, table + N};
}

// Rows that stop after the whole rule take the defaults: no operations and kShapeCreateButton. The
// import row gives its own button id, and modify gives 0 because its work is split between a copy
// and the listed operations.
const std::vector<ShapeStep>& Steps() {
    // Built once, on the first call. It must stay static and unchanged afterwards, since the
    // lookups hand out addresses of its elements and of the vectors inside them.
    static const std::vector<ShapeStep> steps{
        {"sine", ShapeDialogKind::Sine, Fields(kSineFields), ""},
        {"pulse", ShapeDialogKind::Pulse, Fields(kPulseFields),
         "one cycle (rise+high+fall+low) must last at least one sampling time"},
        {"dc", ShapeDialogKind::Dc, Fields(kDcFields), ""},
        {"ramp", ShapeDialogKind::Ramp, Fields(kRampFields), ""},
        {"exp", ShapeDialogKind::Exp, Fields(kExpFields), ""},
        {"noise", ShapeDialogKind::Noise, Fields(kNoiseFields), ""},
        {"modify",
         ShapeDialogKind::Modify,
         Fields(kModifyFields),
         "",
         {std::begin(kModifyOperations), std::end(kModifyOperations)},
         0},
        {"import",
         ShapeDialogKind::External,
         Fields(kExternalFields),
         "file= must name data at least one sampling time long (count x interval)",
         {},
         Ex::kIdConvert},
        {"formula", ShapeDialogKind::Formula, Fields(kFormulaFields), ""},
    };
    // Returned by reference on purpose: a copy would die at the end of the caller's loop and leave
    // the found pointer dangling.
    return steps;
}

} // namespace

// Compares the whole verb with each row in turn, so "Sine" or "sin" does not find "sine". A
// nullptr says only that the verb is no shape step.
const ShapeStep* FindShapeStep(const std::string& verb) {
    for (const ShapeStep& step : Steps()) {
        if (verb == step.verb) {
            return &step;
        }
    }
    return nullptr;
}

// Walks the items between the '|' signs and counts them until one equals value. With
// "none|linear", "none" gives 0 and "linear" gives 1. The count serves as the list index, so the
// words must stay in the order of the dialog's items.
int32_t ChoiceIndex(const ShapeField& field, const std::string& value) {
    // Rows that name no choices hold nullptr here, and building a std::string from it is
    // undefined, so this test has to come first.
    if (field.choices == nullptr) {
        return -1;
    }
    const std::string choices = field.choices;
    int32_t index = 0;
    size_t begin = 0;
    // For "none|linear" (11 characters) begin goes 0, 5, then 12, which ends the loop. The test is
    // <= so that an empty item after a final '|' is still compared; beyond size(), compare would
    // throw.
    while (begin <= choices.size()) {
        size_t end = choices.find('|', begin);
        if (end == std::string::npos) {
            end = choices.size();
        }
        // Equal only when the whole item matches: "lin" and "linear2" both miss.
        if (choices.compare(begin, end - begin, value) == 0) {
            return index;
        }
        ++index;
        begin = end + 1;
    }
    return -1;
}

// The search stays within one step because aliases repeat between steps: t1 is cycle for sine but
// rise for pulse. Different words may also lead to the same edit, as rms and p-p do, so two
// distinct results do not mean two distinct controls.
const ShapeField* FindShapeField(const ShapeStep& step, const std::string& word) {
    for (const ShapeField& field : step.fields) {
        // The alias is tested first because comparing a std::string with a null pointer is
        // undefined, and rows such as phase and tau have none.
        if (word == field.word || (field.alias != nullptr && word == field.alias)) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace mrv

namespace mrv {

// Only modify has operations; for the other steps the loop runs zero times and the result is
// nullptr. Words of a modify line are split over two tables: "copy" is found by FindShapeField,
// "amplify" here.
const ShapeOperation* FindShapeOperation(const ShapeStep& step, const std::string& word) {
    for (const ShapeOperation& operation : step.operations) {
        if (word == operation.word) {
            return &operation;
        }
    }
    return nullptr;
}

} // namespace mrv
