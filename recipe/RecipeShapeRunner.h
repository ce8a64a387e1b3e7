#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ShapeDialogRunner.h"
#include "dialogs/FormulaSettings.h"
#include "dialogs/ShapeDialog.h"
#include "recipe/RecipeBuild.h"
#include "recipe/RecipeHost.h"
#include "recipe/RecipeMessage.h"
#include "recipe/RecipeShapes.h"
#include "recipe/RecipeText.h"

namespace mrv {

// Runs a shape dialog's model the way a user would, with the values of one recipe step:
// the document calls it as it calls the windows, so the step takes the same road as an
// edit by hand (pre-edit copy, the dialog's checks, snapping and generator, combine, commit).
// Words the step leaves out keep the values the dialog remembers, as in the windows.
class RecipeShapeRunner : public ShapeDialogRunner {
public:
    // The step to run next; diagnostics go to messages. Options must outlive the run.
    void Prepare(const RecipeLine& line, const ShapeStep& step, const RecipeOptions& options,
                 std::vector<RecipeMessage>& messages);

    bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request, DialogSettings& settings,
             ShapeDialogResult& result) override;

private:
    bool Fail(const std::string& text);
    void Warn(const std::string& text);
    // Each message the dialog showed is a snapping warning or the error that stops the step.
    bool Drain(RecipeHost& host);
    // "作成": the span from the typed fields.
    bool Create(ShapeDialog& dialog, RecipeHost& host);
    // Drops the file a File field names on the dialog, from the recipe's folder when relative.
    bool LoadFile(ShapeDialog& dialog, RecipeHost& host, const ShapeField& field);
    // The modification dialog's "コピー", then each operation with "修正実行" in line order.
    bool CopyAndModify(ShapeDialog& dialog, RecipeHost& host);
    void SeedNoise(ShapeDialog& dialog);
    void PickRadios(ShapeDialog& dialog);
    bool TypeTime(ShapeDialog& dialog, const RecipeWord& word, int32_t editId, int32_t unitId);
    bool TypeField(ShapeDialog& dialog, const ShapeField& field, const RecipeWord& word);
    bool TypeWords(ShapeDialog& dialog, RecipeHost& host);
    bool Invalid(const std::string& key, const RecipeWord* word, const char* rule);
    bool InvalidAt(const ShapeDialog& dialog);
    bool InvalidField(const ShapeDialog& dialog, const ShapeField& field);
    bool CheckMarks(const ShapeDialog& dialog);
    bool Combine(ShapeDialog& dialog, RecipeHost& host);

    const RecipeLine* line_ = nullptr;
    const ShapeStep* step_ = nullptr;
    const RecipeOptions* options_ = nullptr;
    std::vector<RecipeMessage>* messages_ = nullptr;
    // The formula dialog's values from the last formula step, as the windows remember them.
    FormulaSettings formula_;
};

// Checks a shape step's words before anything runs: every word known, values where needed,
// at most one of the words that share a control.
bool CheckShapeWords(const RecipeLine& line, const ShapeStep& step, RecipeMessage& error);

} // namespace mrv
