#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

namespace mrv {

// The faces tried for the plot and preview font, best match first; the
// first is the face the layouts were designed with.
const QStringList& PlotFontCandidates();
// The first candidate installed, or the generic monospace family.
QString PlotFontFamily();
// Normal weight, 12 pixel cell, in the chosen family.
QFont PlotFont();

} // namespace mrv
