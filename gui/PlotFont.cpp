/*
 * Chooses the font for plot text and works out where a text sits in its fixed-height cell. The
 * family is looked up among the installed fonts once and kept, while PlotFont builds a new QFont
 * from it on each call. The canvases measure a text first and pass the width to PlacePlotText.
 */
#include "gui/PlotFont.h"

#include "draw/Canvas.h"

#include <QFontDatabase>

#include <cmath>

namespace mrv {

const QStringList& PlotFontCandidates() {
    static const QStringList candidates = {"MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP"};
    return candidates;
}

QString PlotFontFamily() {
    // Resolved on the first call, which needs a running QGuiApplication; fonts installed later go
    // unnoticed until a restart.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& name : PlotFontCandidates()) {
            if (installed.contains(name, Qt::CaseInsensitive)) {
                return name;
            }
        }
        return QStringLiteral("monospace");
    }();
    return family;
}

QFont PlotFont() {
    QFont font(PlotFontFamily());
    font.setStyleHint(QFont::Monospace);
    // Sized in pixels, not points, so the screen's DPI does not change the cell.
    font.setPixelSize(kFontCellHeight);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

PlotTextPlace PlacePlotText(const QFontMetrics& metrics, int width, int x, int y,
                            const TextStyle& style) {
    PlotTextPlace place;
    place.left = x;
    if (style.align == TextAlign::Right) {
        place.left = x - width;
    } else if (style.align == TextAlign::Center) {
        place.left = x - width / 2;
    }
    // For Bottom, y is the row just below the cell: with y = 12 the text takes rows 0 to 11.
    place.top = style.vAlign == TextVAlign::Bottom ? y - kFontCellHeight : y;
    const double extent = metrics.ascent() + metrics.descent();
    // Splits the cell in the font's own proportions: ascent 11 and descent 3 give 12 * 11 / 14,
    // rounded to 9. Metrics without any extent put the baseline at the cell's bottom.
    const int ascent =
        extent > 0 ? static_cast<int>(std::lround(kFontCellHeight * metrics.ascent() / extent))
                   : kFontCellHeight;
    place.baseline = place.top + ascent;
    return place;
}

} // namespace mrv
