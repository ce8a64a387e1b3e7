#pragma once
#include <QFont>
#include <QRect>
#include <QSize>

namespace mrv {

// The font a dialog layout is drawn in: the face it names when installed,
// else the nearest installed one, at its point size.
QFont DialogFont(const char* face, int pointSize);

// Dialog units to pixels the way the layouts were made: x in quarters of the
// font's average character width, y in eighths of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int X(int units) const;
    int Y(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;

    int AverageCharWidth() const { return charWidth_; }
    int CharHeight() const { return charHeight_; }

private:
    int charWidth_;
    int charHeight_;
};

} // namespace mrv
