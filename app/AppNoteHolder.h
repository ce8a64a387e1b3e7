#pragma once
#include <string>

namespace mrv {

// The application's note text, which waveform files carry but nothing shows
// or edits. CSGEApp holds it; the frame controller reads and replaces it.
class AppNoteHolder {
public:
    virtual ~AppNoteHolder() = default;
    virtual std::string AppNoteText() const = 0;
    virtual void SetAppNoteText(const std::string& text) = 0;
};

} // namespace mrv
