#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "draw/Canvas.h"

namespace mrv {

// The faces tried for the plot and preview font, best match first; the
// first is the face the layouts were designed with.
const QStringList& PlotFontCandidates();
// The first candidate installed, or the generic monospace family.
QString PlotFontFamily();
// Normal weight, 12 pixel cell, in the chosen family.
QFont PlotFont();

// Where a text `width` wide lies when anchored at (x, y) by the style: the
// left and top of its cell, and the baseline that fits the font's ascent and
// descent into the cell.
struct PlotTextPlace {
    int left = 0;
    int top = 0;
    int baseline = 0;
};
PlotTextPlace PlacePlotText(const QFontMetrics& metrics, int width, int x, int y,
                            const TextStyle& style);

} // namespace mrv
