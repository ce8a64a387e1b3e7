#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameRecord.h"
#include "core/CSGEDoc.h"
#include "core/OutputSettings.h"
#include "file/FileHeaderInfo.h"
#include "recipe/HeadlessPlotSurface.h"
#include "recipe/RecipeBuild.h"
#include "recipe/RecipeMessage.h"
#include "recipe/RecipeShapeRunner.h"
#include "recipe/RecipeText.h"
#include "view/ViewNavigator.h"

namespace mrv {

// One waveform kept open between recipe steps, for callers that edit it a step at a time
// (the Python module): each step runs as a recipe's line runs in BuildRecipe, through the same
// checks, dialog runner and view navigation, so a sequence of steps gives the samples a recipe
// of the same lines gives. A step that fails leaves the samples, the settings and the history
// as they were. Not thread-safe; one caller at a time.
class RecipeEditor {
public:
    // nullptr when the memory for the document is not there. Options must outlive the editor.
    static std::unique_ptr<RecipeEditor> Create(const RecipeOptions& options);

    RecipeEditor(const RecipeEditor&) = delete;
    RecipeEditor& operator=(const RecipeEditor&) = delete;
    ~RecipeEditor();

    // One step (timebase, a shape step, output, note, check). Warnings are appended to messages; on
    // failure the error comes last.
    bool RunStep(const RecipeLine& line, std::vector<RecipeMessage>& messages);

    // Takes a waveform read from a file or built by a recipe as the windows take an opened
    // file: the history starts empty. False (editor unchanged) when the document refuses the
    // timebase.
    bool Load(const FileHeaderInfo& header, const double* samples, const DialogSettings& dialogs);
    // Reads a waveform file (.mrv or .mrq); message gets the reader's text on failure.
    bool Open(const std::string& path, std::string& message);
    // The program's safe save of everything the windows would write.
    bool Save(const std::string& path, std::string& message);
    // The header a save writes now.
    FileHeaderInfo SaveHeader() const;

    bool Undo();
    bool Redo();

    CSGEDoc& Document() { return *doc_; }
    const CSGEDoc& Document() const { return *doc_; }
    const OutputSettings& Output() const { return output_; }
    const std::string& Note() const { return note_; }

private:
    RecipeEditor(std::unique_ptr<CSGEDoc> doc, const RecipeOptions& options);
    bool Fail(std::vector<RecipeMessage>& messages, int32_t line, const std::string& text);
    bool Timebase(const RecipeLine& line, std::vector<RecipeMessage>& messages);
    bool Shape(const RecipeLine& line, const ShapeStep& step, std::vector<RecipeMessage>& messages);

    std::unique_ptr<CSGEDoc> doc_;
    HeadlessPlotSurface surface_;
    ViewNavigator navigator_;
    RecipeShapeRunner runner_;
    const RecipeOptions& options_;
    OutputSettings output_ = InitialOutputSettings();
    std::string note_;
    FrameRecord record_ = FrameRecord::ForNewWaveform();
    // The samples before a step, put back when it fails half way.
    std::vector<double> before_;
};

} // namespace mrv
