/*
 * Plays a shape step's line into the same dialog model the windows use, as a user would: load
 * files, pick radios, type fields, create or modify, then combine. CheckShapeWords first tests the
 * line by itself; Prepare then stores pointers to the line, step, options and messages, and Run
 * uses them when the document calls it. The dialog's marks and enabled buttons decide whether
 * values are valid, and its messages become errors or warnings of the line. Settings and the
 * result are handed back after the combine step has succeeded.
 */
#include "recipe/RecipeShapeRunner.h"

#include <filesystem>
#include <memory>

#include "core/NumericText.h"
#include "dialogs/ExternalDialog.h"
#include "dialogs/FormulaDialog.h"
#include "dialogs/NoiseDialog.h"
#include "dialogs/ShapeDialogFactory.h"
#include "recipe/RecipeHost.h"
#include "recipe/RecipeValues.h"

namespace mrv {

namespace {

// Where the windows put the preview and the sketch; the models size their envelopes by them.
const Rect kPreviewRect{244, 78, 698, 417};
const Rect kSketchRect{25, 88, 205, 208};

const char* const kAtRule = "from 0 up to the total time less one sampling time";
const char* const kPeriodRule = "from one sampling time up to the total time";

// Ties a value of mode= to its combine button; CheckShapeWords and Combine both read the table, so
// the accepted words and the pressed buttons stay in step.
struct ModeButton {
    const char* word;
    int32_t buttonId;
};
const ModeButton kModes[] = {
    {"replace", ShapeDialog::kIdReplace},
    {"add", ShapeDialog::kIdAdd},
    {"subtract", ShapeDialog::kIdSubtract},
    {"multiply", ShapeDialog::kIdMultiply},
};

// Gives the first word with this key, or null when the line has none; the pointer is into the line
// and lives as long as it does.
const RecipeWord* FindWord(const RecipeLine& line, const std::string& key) {
    for (const RecipeWord& word : line.words) {
        if (word.key == key) {
            return &word;
        }
    }
    return nullptr;
}

// Words that no field table needs to list. seed counts for noise alone and column for external
// data alone, so elsewhere they are refused as unknown unless the step's own tables hold them.
bool IsCommonWord(const ShapeStep& step, const std::string& key) {
    return key == "at" || key == "period" || key == "mode" ||
           (key == "seed" && step.kind == ShapeDialogKind::Noise) ||
           (key == "column" && step.kind == ShapeDialogKind::External);
}

// Builds the list shown after an unknown word; its opening words repeat those of IsCommonWord, so
// the two must change together.
std::string WordList(const ShapeStep& step) {
    std::string list = "at, period, mode";
    if (step.kind == ShapeDialogKind::Noise) {
        list += ", seed";
    }
    if (step.kind == ShapeDialogKind::External) {
        list += ", column";
    }
    for (const ShapeField& f : step.fields) {
        list += std::string(", ") + f.word;
        if (f.alias != nullptr) {
            list += std::string(" (") + f.alias + ")";
        }
    }
    for (const ShapeOperation& o : step.operations) {
        list += std::string(", ") + o.word;
    }
    return list;
}

// A noise amplitude may carry its unit, as the dialog's list shows it.
std::string WithoutMillivolts(const std::string& value) {
    // \"5mV\" becomes \"5\", while a bare \"mV\" stays whole and is left for the dialog to judge.
    if (value.size() > 2) {
        const std::string tail = value.substr(value.size() - 2);
        if (tail == "mV" || tail == "mv") {
            return value.substr(0, value.size() - 2);
        }
    }
    return value;
}

} // namespace

// Finds errors that need no document or dialog, and stops at the first. The runner relies on it:
// later code parses column= and seed= again without looking at the outcome.
bool CheckShapeWords(const RecipeLine& line, const ShapeStep& step, RecipeMessage& error) {
    const std::string verb = step.verb;
    auto fail = [&](const std::string& text) {
        error = {line.number, false, verb + ": " + text};
        return false;
    };
    if (line.verbHasValue) {
        return fail("takes words such as period=..., not a value of its own");
    }
    // The fields seen so far, against which each new one is tested for a clash.
    std::vector<const ShapeField*> given;
    for (const RecipeWord& word : line.words) {
        const ShapeField* field = FindShapeField(step, word.key);
        const ShapeOperation* operation = FindShapeOperation(step, word.key);
        if (field == nullptr && operation == nullptr && !IsCommonWord(step, word.key)) {
            return fail("unknown word '" + word.key + "'; its words are " + WordList(step));
        }
        // An edit id of 0 marks an operation without an operand, so a value after it is an error
        // and the value checks below do not apply.
        if (operation != nullptr && operation->editId == 0) {
            if (word.hasValue) {
                return fail(word.key + " takes no value");
            }
            continue;
        }
        if (!word.hasValue || word.value.empty()) {
            return fail(word.key + " needs a value (" + word.key + "=...)");
        }
        if (word.key == "mode") {
            bool known = false;
            for (const ModeButton& m : kModes) {
                known = known || word.value == m.word;
            }
            if (!known) {
                return fail("mode=" + word.value +
                            " is not one of replace, add, subtract, multiply");
            }
        }
        uint32_t column = 0;
        if (word.key == "column" && !ParseColumnChoice(word.value, column)) {
            return fail("column=" + word.value + " is not all or a column number from 1");
        }
        uint32_t seed = 0;
        if (word.key == "seed" && !ParseSeedText(word.value, seed)) {
            return fail("seed=" + word.value + " is not a whole number from 0 to 4294967295");
        }
        if (field == nullptr) {
            continue;
        }
        // ChoiceIndex is negative for a value that is not in the list; TypeField later passes the
        // index to the dialog without testing it.
        if (field->kind == ShapeFieldKind::Choice && ChoiceIndex(*field, word.value) < 0) {
            return fail(word.key + "=" + word.value + " is not " + field->rule);
        }
        // Two fields clash when they share an edit box, or when the earlier one's radio is this
        // one's opposite. The tests against 0 keep fields without an edit box or a radio from
        // matching each other by their zeros.
        for (const ShapeField* other : given) {
            const bool sameEdit = field->editId != 0 && other->editId == field->editId;
            const bool sameGroup = field->radioId != 0 && other->radioId == field->otherRadioId;
            if (sameEdit || sameGroup) {
                return fail(std::string("give ") + other->word + "= or " + field->word +
                            "=, not both");
            }
        }
        given.push_back(field);
    }
    return true;
}

// Stores addresses, not copies, so the arguments must stay alive until the run is over. It must be
// called again before each step, or Run would use the last line.
void RecipeShapeRunner::Prepare(const RecipeLine& line, const ShapeStep& step,
                                const RecipeOptions& options,
                                std::vector<RecipeMessage>& messages) {
    line_ = &line;
    step_ = &step;
    options_ = &options;
    messages_ = &messages;
}

// Always returns false, so callers can write \"return Fail(...)\" or \"ok || Fail(...)\".
bool RecipeShapeRunner::Fail(const std::string& text) {
    messages_->push_back({line_->number, false, std::string(step_->verb) + ": " + text});
    return false;
}

void RecipeShapeRunner::Warn(const std::string& text) {
    messages_->push_back({line_->number, true, std::string(step_->verb) + ": " + text});
}

// Called after clicks that may bring up messages. Snapping messages become warnings and the loop
// goes on; the first other message becomes the error and ends it, so the error stands after the
// warnings.
bool RecipeShapeRunner::Drain(RecipeHost& host) {
    for (const RecipeHost::Shown& shown : host.TakeMessages()) {
        std::string warning;
        if (SnapWarning(shown.text, warning)) {
            Warn(warning);
        } else {
            return Fail(shown.text);
        }
    }
    return true;
}

bool RecipeShapeRunner::LoadFile(ShapeDialog& dialog, RecipeHost& host, const ShapeField& field) {
    const RecipeWord* word = FindWord(*line_, field.word);
    if (word == nullptr) {
        return Fail(std::string(field.word) + "= is needed: " + field.rule);
    }
    std::filesystem::path path(word->value);
    // A relative path is taken from the recipe's base folder when one is given; an absolute path
    // is used as written.
    if (path.is_relative() && !options_->baseFolder.empty()) {
        path = std::filesystem::path(options_->baseFolder) / path;
    }
    // A table's column is chosen as a user would in "列の選択".
    const RecipeWord* column = FindWord(*line_, "column");
    uint32_t number = 0;
    if (column != nullptr) {
        // The outcome is not tested, as CheckShapeWords has already refused a value that does not
        // parse. The column must be set before the drop, because the dialog may ask for it while
        // loading.
        ParseColumnChoice(column->value, number);
        host.SetColumn(number);
    }
    dialog.FilesDropped({path.string()});
    // What the reader says is an error when nothing was loaded; otherwise (too many values,
    // the first ones kept) the windows show it and go on, and so does the recipe.
    const auto* external = dynamic_cast<const ExternalDialog*>(&dialog);
    const bool loaded = external != nullptr && external->DataLoaded();
    // Looked at before the messages, so a missing or wrong column is reported in the host's words
    // and not by whatever the reader showed.
    if (!host.ColumnError().empty()) {
        return Fail(field.word + std::string("=") + word->value + " " + host.ColumnError());
    }
    // The file never asked for a column, so it has a single one: column=1 agrees with that, while
    // column=3 names nothing and is refused.
    if (loaded && column != nullptr && !host.ColumnAsked() && number > 1) {
        return Fail(field.word + std::string("=") + word->value +
                    " holds one column of values, so column=" + column->value + " names none");
    }
    for (const RecipeHost::Shown& shown : host.TakeMessages()) {
        const std::string text = field.word + std::string("=") + word->value + ": " + shown.text;
        // With nothing loaded, the first message is the error and the rest are left out.
        if (!loaded) {
            return Fail(text);
        }
        Warn(text);
    }
    // Covers a load that failed without showing a message.
    return loaded || Fail(field.word + std::string("=") + word->value + " could not be read");
}

bool RecipeShapeRunner::Create(ShapeDialog& dialog, RecipeHost& host) {
    // A disabled button means the values are not usable together even though no single field is
    // marked; the step's own rule is told when it has one.
    if (!dialog.State(step_->createId).enabled) {
        return Fail(*step_->wholeRule ? step_->wholeRule : "these values make no shape");
    }
    // The click can fail without a message, so the preview is tested afterwards to see that the
    // shape was really made.
    dialog.Clicked(step_->createId);
    if (!Drain(host)) {
        return false;
    }
    return dialog.PreviewCurrent() || Fail("the span could not be made");
}

// The noise dialog seeds from the clock; a recipe's seed= (or the clock, with a warning
// that tells the seed that gives this output again) stands in for it.
void RecipeShapeRunner::SeedNoise(ShapeDialog& dialog) {
    uint32_t seed = 0;
    if (const RecipeWord* word = FindWord(*line_, "seed")) {
        ParseSeedText(word->value, seed);
    } else {
        // Cut to 32 bits, the range seed= accepts, so the number in the warning can be typed back:
        // a clock of 4294967301 gives seed 5.
        seed = static_cast<uint32_t>(options_->noiseClock ? options_->noiseClock()
                                                          : CalendarSeconds());
        Warn("no seed= given, so this noise is seeded from the clock: seed=" +
             std::to_string(seed));
    }
    // The cast relies on Run calling this for the noise kind alone. The lambda holds the seed by
    // value, as the dialog may call it after this function has returned.
    static_cast<NoiseDialog&>(dialog).SetClock([seed] { return int64_t{seed}; });
}

// Radios decide which of a pair of fields the dialog reads, so they are picked first.
void RecipeShapeRunner::PickRadios(ShapeDialog& dialog) {
    for (const RecipeWord& word : line_->words) {
        const ShapeField* field = FindShapeField(*step_, word.key);
        if (field != nullptr && field->radioId != 0) {
            // Both radios of the pair are set before the click, so the dialog never reads two
            // checked at once.
            dialog.ReadChecked(field->radioId, true);
            dialog.ReadChecked(field->otherRadioId, false);
            dialog.Clicked(field->radioId);
        }
    }
}

// Splits a value such as \"1.5uS\" into number and unit, since the dialog has a text box and a
// unit list for them. The reason for a bad value comes from SplitTimeValue.
bool RecipeShapeRunner::TypeTime(ShapeDialog& dialog, const RecipeWord& word, int32_t editId,
                                 int32_t unitId) {
    std::string number;
    TimeUnit unit = kUnitNone;
    std::string reason;
    if (!SplitTimeValue(word.value, kUnitS, number, unit, reason)) {
        return Fail(word.key + "=" + word.value + " " + reason);
    }
    // The unit goes first, so the number is read in its own unit when it arrives; the unit's value
    // doubles as its place in the list.
    dialog.SelectionChanged(unitId, unit);
    dialog.TextChanged(editId, number);
    return true;
}

bool RecipeShapeRunner::TypeField(ShapeDialog& dialog, const ShapeField& field,
                                  const RecipeWord& word) {
    switch (field.kind) {
    case ShapeFieldKind::Time:
        return TypeTime(dialog, word, field.editId, field.listId);
    case ShapeFieldKind::ListedReal:
        // The list says how the number is to be read, so it is set before the text. A written mV
        // is dropped, as the box takes a bare number.
        dialog.SelectionChanged(field.listId, field.listIndex);
        dialog.TextChanged(field.editId, WithoutMillivolts(word.value));
        return true;
    case ShapeFieldKind::Real:
    case ShapeFieldKind::Count:
    case ShapeFieldKind::Text:
        dialog.TextChanged(field.editId, word.value);
        return true;
    case ShapeFieldKind::Choice:
        dialog.SelectionChanged(field.listId, ChoiceIndex(field, word.value));
        return true;
    case ShapeFieldKind::File:
        return true; // loaded before anything is typed
    }
    return true;
}

// Files first (loading one resets the fields that follow from the data), then the radios,
// the fields, and the span last: a dialog may propose a period from its other fields (the
// external data dialog offers the rest of the data), which the recipe's period= overrides.
bool RecipeShapeRunner::TypeWords(ShapeDialog& dialog, RecipeHost& host) {
    // The step's fields are walked, not the line's words, so a file that was left out is noticed
    // and reported by LoadFile.
    for (const ShapeField& field : step_->fields) {
        if (field.kind == ShapeFieldKind::File && !LoadFile(dialog, host, field)) {
            return false;
        }
    }
    PickRadios(dialog);
    for (const RecipeWord& word : line_->words) {
        const ShapeField* field = FindShapeField(*step_, word.key);
        // A common word such as mode or seed has no field here and is passed over; it is handled
        // elsewhere.
        if (field != nullptr && !TypeField(dialog, *field, word)) {
            return false;
        }
    }
    const RecipeWord* at = FindWord(*line_, "at");
    const RecipeWord* period = FindWord(*line_, "period");
    // A missing word counts as done and keeps what the dialog proposes. If at= is bad, period= is
    // not typed and one error is given.
    return (!at ||
            TypeTime(dialog, *at, ShapeDialog::kIdEditStart, ShapeDialog::kIdEditStartUnit)) &&
           (!period ||
            TypeTime(dialog, *period, ShapeDialog::kIdPeriod, ShapeDialog::kIdPeriodUnit));
}

// Tells a missing word from a bad one: without a word the message asks for it, otherwise it quotes
// the value that was refused.
bool RecipeShapeRunner::Invalid(const std::string& key, const RecipeWord* word, const char* rule) {
    if (word == nullptr) {
        return Fail(key + "= is needed: " + rule);
    }
    return Fail(key + "=" + word->value + " is not valid: " + rule);
}

// Without at= the edit starts where the last span ended, which may be the very end.
bool RecipeShapeRunner::InvalidAt(const ShapeDialog& dialog) {
    if (const RecipeWord* at = FindWord(*line_, "at")) {
        return Invalid("at", at, kAtRule);
    }
    std::string unit;
    // The start was proposed by the dialog and not written in the recipe, so its number and unit
    // are read back to show what was refused.
    UnitLabel(dialog.State(ShapeDialog::kIdEditStartUnit).selectedIndex, unit);
    return Fail("at= is needed: the last span ended at " +
                dialog.State(ShapeDialog::kIdEditStart).text + " " + unit +
                ", and the edit start must be " + kAtRule);
}

// A field marked "×", answered under the word that was given: fields that share a mark (rms
// and p-p) go by the one on the line, or its alias.
bool RecipeShapeRunner::InvalidField(const ShapeDialog& dialog, const ShapeField& field) {
    const ShapeField* named = &field;
    const RecipeWord* word = nullptr;
    for (const ShapeField& other : step_->fields) {
        // Collects the fields behind the same mark. If several were given, the last in the step's
        // order is named; if none, the marked field itself.
        if (other.markId != field.markId) {
            continue;
        }
        if (const RecipeWord* given = FindWord(*line_, other.word)) {
            named = &other;
            word = given;
        }
        if (other.alias != nullptr) {
            if (const RecipeWord* given = FindWord(*line_, other.alias)) {
                named = &other;
                word = given;
            }
        }
    }
    if (const auto* formula = dynamic_cast<const FormulaDialog*>(&dialog)) {
        // The parser says where and why, as "作成" would in the windows.
        const FormulaSyntax& syntax = formula->Syntax();
        // A position of 0 or less carries no place in the text, so the words \"at character\" are
        // left out.
        const std::string where =
            syntax.position > 0 ? " at character " + std::to_string(syntax.position) : "";
        return word ? Fail("expr is not valid" + where + ": " + syntax.reason)
                    : Fail("expr= is needed: " + std::string(named->rule));
    }
    // Quotes the word as the recipe wrote it, which may be the alias, and falls back to the
    // field's main word when none was given.
    return Invalid(word ? word->key : named->word, word, named->rule);
}

// The first field the dialog marks with "×": the shape's own fields first, as the span's
// fields may follow from them (the external data's length), then the edit start and span.
// True when none is marked.
bool RecipeShapeRunner::CheckMarks(const ShapeDialog& dialog) {
    for (const ShapeField& field : step_->fields) {
        // A mark id of 0 means the field has no mark to ask about. The first visible mark ends the
        // search, so one error is given per step.
        if (field.markId != 0 && dialog.State(field.markId).visible) {
            return InvalidField(dialog, field);
        }
    }
    if (dialog.State(ShapeDialog::kIdEditStartMark).visible) {
        return InvalidAt(dialog);
    }
    if (dialog.State(ShapeDialog::kIdPeriodMark).visible) {
        return Invalid("period", FindWord(*line_, "period"), kPeriodRule);
    }
    return true;
}

// The combine button of mode= ("置換" when left out), which closes the dialog with OK.
bool RecipeShapeRunner::Combine(ShapeDialog& dialog, RecipeHost& host) {
    const RecipeWord* mode = FindWord(*line_, "mode");
    // Stays at replace without mode=; a value not in the table cannot get here, as CheckShapeWords
    // refuses it.
    int32_t button = ShapeDialog::kIdReplace;
    for (const ModeButton& m : kModes) {
        if (mode != nullptr && mode->value == m.word) {
            button = m.buttonId;
        }
    }
    // The marks have passed by now, so a disabled combine button is put down to the edit start.
    if (!dialog.State(button).enabled) {
        return InvalidAt(dialog);
    }
    dialog.Clicked(button);
    if (!Drain(host)) {
        return false;
    }
    // The dialog ends itself through the host when the spans are combined, so any other result, or
    // none, means no edit was made.
    return host.Result() == DialogResult::Ok || Fail("the span was not combined");
}

// Called by the document during RunShapeDialog, after Prepare. The order is fixed: seed, open,
// type, check the marks, make the shape, combine. Each stage reports its own error, and false
// stops the rest.
bool RecipeShapeRunner::Run(ShapeDialogKind kind, const ShapeDialogRequest& request,
                            DialogSettings& settings, ShapeDialogResult& result) {
    // Not prepared, or prepared for another kind. No message is added, since there may be no list
    // to add to; the editor then gives its general error.
    if (line_ == nullptr || step_ == nullptr || kind != step_->kind) {
        return false;
    }
    // Declared before the dialog, which uses it, so that it is destroyed after it.
    RecipeHost host;
    std::unique_ptr<ShapeDialog> dialog = MakeShapeDialog(kind, host, request, settings, formula_);
    if (!dialog) {
        return Fail("this step has no dialog to run");
    }
    // No window lays out the controls here, so the sizes are given by hand before opening.
    dialog->SetRect(ShapeDialog::kIdPreview, kPreviewRect);
    dialog->SetRect(ShapeDialog::kIdSketch, kSketchRect);
    if (kind == ShapeDialogKind::Noise) {
        // Must come before Open, so that the dialog never takes a seed from its own clock.
        SeedNoise(*dialog);
    }
    dialog->Open();
    // Messages are collected before the result is looked at, so a dialog that closes at once is
    // explained by its own words when it showed some.
    if (!Drain(host)) {
        return false;
    }
    if (host.Result()) {
        return Fail("the dialog closed as it opened");
    }
    if (!TypeWords(*dialog, host) || !CheckMarks(*dialog)) {
        return false;
    }
    const bool made =
        kind == ShapeDialogKind::Modify ? CopyAndModify(*dialog, host) : Create(*dialog, host);
    if (!made || !Combine(*dialog, host)) {
        return false;
    }
    // Settings are stored at the very end, so a step that fails on the way leaves them, and the
    // remembered formula, as they were.
    dialog->StoreSettings(settings);
    if (const auto* formula = dynamic_cast<const FormulaDialog*>(dialog.get())) {
        // Kept in the runner, so the next formula dialog is made with what this one used.
        formula_ = formula->Settings();
    }
    result = dialog->Result();
    return true;
}

} // namespace mrv
