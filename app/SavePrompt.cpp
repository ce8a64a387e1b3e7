/*
 * Builds the prompt from up to two statements, one for each kind of change, and adds the question
 * only when at least one applies.
 */
#include "app/SavePrompt.h"

namespace mrv {

std::string SavePromptText(const SavePromptInputs& inputs) {
    if (!inputs.hasWaveform)
        return {};
    std::string text;
    if (inputs.modified) {
        text = inputs.name + " の内容は変更されています。\n\n";
        if (inputs.hasFilePath)
            text = "ファイル " + text;
    }
    if (inputs.outputSettingsChanged)
        text += "出力設定が変更されています。\n\n";
    if (text.empty())
        return {};
    return text + "変更を保存しますか？";
}

} // namespace mrv
