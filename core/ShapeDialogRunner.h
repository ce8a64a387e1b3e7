#pragma once
#include <cstdint>

#include "core/DialogSettings.h"
#include "core/TimeValue.h"

namespace mrv {

// The editing dialogs the document can run, in menu order.
enum class ShapeDialogKind : int32_t {
    Sine,     // CSinDlg
    Pulse,    // CRectangleDlg
    Dc,       // CDcDlg
    Ramp,     // CRampDlg
    Exp,      // CExpDlg
    Noise,    // CNoiseDlg
    Modify,   // CManualDlg
    External, // CExternalDlg
    Formula,  // CFormulaDlg: remembers its values in the settings file, not in the document
};

// What a dialog is given when the document opens it.
struct ShapeDialogRequest {
    double* samples = nullptr; // the document's samples, written in place on combine
    uint32_t sampleCount = 0;
    TimeValue totalTime = 0;
    uint32_t samplingTime = 0;   // ns
    TimeValue proposedStart = 0; // lastEditIndex x sampling time
};

// What a dialog ended with after OK.
struct ShapeDialogResult {
    TimeValue startTime = 0; // the edit start the span was combined at
    TimeValue span = 0;      // the period of the combined span
};

// Runs one editing dialog modally. The shell implements it with the real
// windows; tests use a fake. The document owns neither the dialogs nor their
// buffers, so this is the whole contract between the two.
class ShapeDialogRunner {
public:
    virtual ~ShapeDialogRunner() = default;

    // Returns true when the dialog ended with OK, which means it has already
    // combined its span into request.samples. `settings` comes in as a copy of
    // the document's record; the dialog reads and updates the block of its
    // kind only, and the document takes back that block alone on OK.
    virtual bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request,
                     DialogSettings& settings, ShapeDialogResult& result) = 0;
};

} // namespace mrv
