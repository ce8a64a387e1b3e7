#pragma once

class QLineEdit;

namespace mrv {

// Turns an edit into a read-out: its text can be selected and copied but
// not typed over, Tab passes it by, and its face is the window's colour so
// that it does not look like a field to fill in.
void MakeReadOnlyField(QLineEdit& edit);

} // namespace mrv
