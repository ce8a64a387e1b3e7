#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ShapeDialogRunner.h"
#include "recipe/RecipeMessage.h"
#include "recipe/RecipeShapes.h"
#include "recipe/RecipeText.h"
#include "synth/NoiseClock.h"

namespace mrv {

// Runs a shape dialog's model the way a user would, with the values of one recipe step:
// the document calls it as it calls the windows, so the step takes the same road as an
// edit by hand (pre-edit copy, the dialog's checks, snapping and generator, combine, commit).
// Words the step leaves out keep the values the dialog remembers, as in the windows.
class RecipeShapeRunner : public ShapeDialogRunner {
public:
    // The step to run next; diagnostics go to messages. The clock seeds noise without seed=.
    void Prepare(const RecipeLine& line, const ShapeStep& step, const SecondsSource& clock,
                 std::vector<RecipeMessage>& messages);

    bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request, DialogSettings& settings,
             ShapeDialogResult& result) override;

private:
    bool Fail(const std::string& text);
    void Warn(const std::string& text);

    const RecipeLine* line_ = nullptr;
    const ShapeStep* step_ = nullptr;
    SecondsSource clock_;
    std::vector<RecipeMessage>* messages_ = nullptr;
};

// Checks a shape step's words before anything runs: every word known, values where needed,
// at most one of the words that share a control.
bool CheckShapeWords(const RecipeLine& line, const ShapeStep& step, RecipeMessage& error);

} // namespace mrv
