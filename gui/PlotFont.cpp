#include "gui/PlotFont.h"

#include "draw/Canvas.h"

#include <QFontDatabase>

namespace mrv {

const QStringList& PlotFontCandidates() {
    static const QStringList candidates = {"MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP"};
    return candidates;
}

QString PlotFontFamily() {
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
    font.setPixelSize(kFontCellHeight);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace mrv
