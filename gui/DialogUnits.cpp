/*
 * Picks an installed font for a dialog layout, measures it, and scales dialog units to pixels with
 * the result. The two sizes measured in the constructor are all that the later conversions depend
 * on.
 */
#include "gui/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace mrv {

namespace {

// Installed stand-ins for the proportional Japanese faces of the layouts.
const QStringList kFallbackFaces = {"MS PGothic", "IPAPGothic", "Noto Sans CJK JP", "IPAGothic"};

// Rounds halves away from zero, for a positive denominator: 10 units at character width 7 give 70
// / 4, so (70 + 2) / 4 = 18. The 64-bit product cannot overflow.
int MulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

QFont DialogFont(const char* face, int pointSize) {
    const QStringList installed = QFontDatabase::families();
    QString family = QString::fromUtf8(face);
    if (!installed.contains(family, Qt::CaseInsensitive)) {
        family.clear();
        for (const QString& candidate : kFallbackFaces) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                family = candidate;
                break;
            }
        }
    }
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPointSize(pointSize);
    return font;
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average over the 52 Latin letters, as the layouts' platform does.
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Halves the width per letter pair, rounding up: an advance of 390 gives 15, then 8.
    charWidth_ = qMax(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
    charHeight_ = qMax(1, metrics.height());
}

int DialogUnits::X(int units) const {
    return MulDivRounded(units, charWidth_, 4);
}

int DialogUnits::Y(int units) const {
    return MulDivRounded(units, charHeight_, 8);
}

// Converts both edges and subtracts, so neighbours meet without gap or overlap. At character width
// 7, x 2 and width 1 span pixels 4 to 5; converting the width alone would give 2.
QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    const int left = X(x);
    const int top = Y(y);
    return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}

QSize DialogUnits::ToPixels(int width, int height) const {
    return QSize(X(width), Y(height));
}

} // namespace mrv
