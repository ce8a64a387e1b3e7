// The same scene on QtCanvas and RasterCanvas must give the same pixels
// (text aside), so the engine's pixel tests hold for what the user sees.
#include "gui/QtCanvas.h"
#include "draw/Palette.h"
#include "draw/RasterCanvas.h"
#include "draw/ShapePreview.h"
#include "draw/SketchCanvas.h"
#include "draw/SpanEnvelope.h"
#include "gui/PlotFont.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mrv {
namespace {

// The text tests paint this as the cell background on white or green, so it must stay clearly
// different from both and from the black glyphs.
constexpr Color kFace{212, 208, 200};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 160, 0};

// Forwards everything but text, which only one of the two canvases draws.
class WithoutText : public Canvas {
public:
    explicit WithoutText(Canvas& inner) : inner_(inner) {}
    int32_t Width() const override { return inner_.Width(); }
    int32_t Height() const override { return inner_.Height(); }
    void FillRect(const Rect& r, Color c) override { inner_.FillRect(r, c); }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color c) override {
        inner_.Line(x1, y1, x2, y2, c);
    }
    void SetPixel(int32_t x, int32_t y, Color c) override { inner_.SetPixel(x, y, c); }
    void VerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom, int32_t count,
                      Color c) override {
        inner_.VerticalRuns(x, top, bottom, count, c);
    }
    void Text(int32_t, int32_t, std::string_view, const TextStyle&) override {}
    void Blit(int32_t x, int32_t y, const Picture& p) override { inner_.Blit(x, y, p); }
    void SetClip(const std::optional<Rect>& clip) override { inner_.SetClip(clip); }
    Color FaceColor() const override { return inner_.FaceColor(); }

private:
    // Not owned, so the wrapped canvas has to outlive this object.
    Canvas& inner_;
};

// An 11 by 11 picture, 121 pixels stored row by row, red with a black border so that a blit
// shifted or cropped by one pixel shows up.
Picture Marker() {
    Picture p{11, 11, std::vector<Color>(121, kRed)};
    for (int i = 0; i < 11; ++i) {
        // Index i runs along the top row, 110 + i along the bottom, i * 11 down the left column
        // and i * 11 + 10 down the right, so the corners are written twice with the same colour.
        p.pixels[i] = p.pixels[110 + i] = p.pixels[i * 11] = p.pixels[i * 11 + 10] = kBlack;
    }
    return p;
}

// The positions are laid out for the 430 by 420 surface of the test below. A change of size moves
// the parts tied to Width() and Height() but not the rest, so cases meant to cross an edge could
// stop doing so.
void DrawScene(Canvas& canvas) {
    canvas.FillRect({0, 0, canvas.Width() - 1, canvas.Height() - 1}, canvas.FaceColor());
    // Rect bounds are inclusive on both ends, so equal left and right, top and bottom give a
    // single pixel rather than nothing.
    canvas.FillRect({5, 5, 5, 5}, kRed);
    canvas.FillRect({-10, 300, 20, 330}, kGreen);

    // Lines in every direction and slope, some running off the surface.
    const int32_t cx = 60;
    const int32_t cy = 260;
    // Eleven steps of dx send the end points along the four sides of a 60-pixel square around (60,
    // 260). dx = 0 gives the straight lines, -30 and 30 the exact diagonals, and the values
    // between them shallow and steep slopes.
    for (int32_t dx = -30; dx <= 30; dx += 6) {
        canvas.Line(cx, cy, cx + dx, cy - 30, kBlack);
        canvas.Line(cx, cy, cx + dx, cy + 30, kRed);
        canvas.Line(cx, cy, cx - 30, cy + dx, kGreen);
        canvas.Line(cx, cy, cx + 30, cy + dx, kTraceColor);
    }
    canvas.Line(-20, 5, 500, 9, kBlack);
    canvas.Line(3, 340, 3, 400, kBlack);
    canvas.FrameRect({120, 220, 180, 300}, kRed);
    canvas.FrameRect({190, 220, 190, 220}, kRed);

    for (int32_t i = 0; i < 20; ++i) {
        // The offset (i * 7) % 13 scatters the points over rows 230 to 242: 230, 237, 231 and so
        // on.
        canvas.SetPixel(200 + i, 230 + (i * 7) % 13, kTraceColor);
    }
    canvas.SetPixel(-1, 0, kRed);
    canvas.Blit(230, 230, Marker());
    // With a width of 430 the picture covers columns 425 to 435, so just its first five columns
    // land on the surface.
    canvas.Blit(canvas.Width() - 5, 300, Marker());

    // Runs that leave the surface on every side, single rows, and one empty.
    const int32_t top[] = {-5, 400, 410, 350, 360, 370, 390};
    const int32_t bottom[] = {20, 430, 409, 350, 500, 371, 395};
    // The columns are -2 to 4, so entries 0 and 1 fall off the left edge and entry 2, whose bottom
    // 409 lies above its top 410, is the empty run at column 0. The next call starts at column 426
    // and loses entries 4 to 6 on the right; between them the two calls bring each entry onto the
    // surface once or more.
    canvas.VerticalRuns(-2, top, bottom, 7, kTraceColor);
    canvas.VerticalRuns(canvas.Width() - 4, top, bottom, 7, kGreen);

    canvas.SetClip(Rect{250, 220, 280, 260});
    // Columns 245 to 248 lie left of the clip and the rows from 350 on lie below it, so this call
    // must leave no trace.
    canvas.VerticalRuns(245, top + 3, bottom + 3, 4, kRed);
    const int32_t tall[] = {200, 215, 250};
    const int32_t deep[] = {300, 230, 255};
    // Of columns 248 to 250 just the last is inside the clip, with its run 250 to 255. The next
    // call has its three columns 278 to 280 inside, where the run 200 to 300 is cut to 220 to 260
    // and 215 to 230 to 220 to 230.
    canvas.VerticalRuns(248, tall, deep, 3, kTraceColor);
    canvas.VerticalRuns(278, tall, deep, 3, kTraceColor);
    canvas.FillRect({240, 210, 300, 240}, kGreen);
    canvas.Line(240, 250, 300, 250, kBlack);
    canvas.Line(240, 210, 300, 270, kRed);
    canvas.Blit(275, 255, Marker());
    // A right edge below the left one makes the clip empty, which must suppress the large fill
    // that follows. That differs from std::nullopt, which lifts the clip.
    canvas.SetClip(Rect{10, 10, 9, 9});
    canvas.FillRect({0, 0, 400, 400}, kRed);
    canvas.SetClip(std::nullopt);

    // A shape dialog's preview with a sketch and a span with clipped samples.
    const Rect outer{60, 10, 300, 200};
    std::vector<double> samples(5000);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 13.0 * std::sin(i * 0.004);
    }
    // Both indexes lie below 2500, so the span, built from 5000 samples, and the example curve,
    // built from the first 2500, each have to cope with a NaN and an infinity.
    samples[100] = std::numeric_limits<double>::quiet_NaN();
    samples[2000] = std::numeric_limits<double>::infinity();
    SpanEnvelope span;
    // The envelope is computed for the inner part of the same outer rectangle that is handed to
    // PaintShapePreview below; the two have to stay in step.
    span.Compute(samples.data(), static_cast<uint32_t>(samples.size()), PreviewInnerRect(outer));
    SketchCanvas sketch;
    sketch.SetArea({310, 20, 420, 90});
    for (int style = 0; style <= 6; ++style) {
        // Styles 0 to 6 are spaced 120 apart, from 100 to 820. Styles 1, 2 and 5 become vertical
        // lines at x = 220, 340 and 700, the others horizontal ones.
        const int32_t at = 100 + style * 120;
        if (style == 1 || style == 2 || style == 5) {
            sketch.AddLine(at, 200, at, 800, static_cast<ArrowStyle>(style), kSketchGuideColor);
        } else {
            sketch.AddLine(150, at, 950, at, static_cast<ArrowStyle>(style), kBlack);
        }
    }
    sketch.AddLine(0, 0, 1000, 1000, ArrowStyle::None, kRed);
    sketch.SetExampleCurve(samples.data(), 2500, 150, 300, 1000, 850);
    PaintShapePreview(canvas, {outer, &sketch, &span, true, true});
}

Color ColorAt(const QImage& image, int x, int y) {
    // QImage::pixel() converts from whatever format the image has, so one comparison serves the
    // 32-bit and the 24-bit images. Alpha is dropped.
    const QRgb p = image.pixel(x, y);
    return Color{static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
                 static_cast<uint8_t>(qBlue(p))};
}

// Every pixel of the image against the raster canvas; the first few
// differences in the message.
void ExpectSamePixels(const QImage& image, const RasterCanvas& raster, const std::string& what) {
    int differences = 0;
    std::string first;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color q = ColorAt(image, x, y);
            const Color r = raster.Pixel(x, y);
            // The count goes up for each differing pixel, but the short circuit and the limit keep
            // the message to the first ten. A single expectation after the loops avoids one
            // failure per pixel.
            if (q != r && differences++ < 10) {
                first += " (" + std::to_string(x) + "," + std::to_string(y) + ") qt " +
                         std::to_string(q.r) + "/" + std::to_string(q.g) + "/" +
                         std::to_string(q.b) + " raster " + std::to_string(r.r) + "/" +
                         std::to_string(r.g) + "/" + std::to_string(r.b);
            }
        }
    }
    EXPECT_EQ(differences, 0) << what << first;
}

// 32-bit images are written directly; the rest go through QPainter.
const QImage::Format kFormats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                   QImage::Format_RGB888};

QImage WhiteImage(int w, int h, QImage::Format format) {
    QImage image(w, h, format);
    // A new QImage has uninitialised contents, and pixels the drawing leaves alone are compared
    // too, so both surfaces must start out white.
    image.fill(Qt::white);
    return image;
}

TEST(QtCanvas, DrawsTheSamePixelsAsRasterCanvas) {
    const int w = 430;
    const int h = 420;
    RasterCanvas raster(w, h);
    raster.SetFaceColor(kFace);
    WithoutText rasterScene(raster);
    DrawScene(rasterScene);
    // The scene must actually exercise the primitives.
    EXPECT_GT(raster.CountPixels(kTraceColor), 300u);
    EXPECT_GT(raster.CountPixels(kClipMarkerColor), 10u);

    for (const QImage::Format format : kFormats) {
        QImage image = WhiteImage(w, h, format);
        {
            // The inner scope ends the canvas, and with it any painting still open on the image,
            // before the pixels are read.
            QtCanvas qt(image, kFace);
            EXPECT_EQ(qt.Width(), w);
            EXPECT_EQ(qt.Height(), h);
            WithoutText qtScene(qt);
            DrawScene(qtScene);
        }
        ExpectSamePixels(image, raster, "format " + std::to_string(format));
    }

    // QImage::save() does not create directories, so the folder has to exist first.
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    // Text on for the picture a person looks at.
    QImage withText = NewBackBuffer(w, h, kWhite);
    {
        QtCanvas qt(withText, kFace);
        DrawScene(qt);
    }
    EXPECT_TRUE(withText.save(QStringLiteral(MRV_SNAPSHOT_DIR "/qtcanvas_scene.png")));
}

// Every primitive at, across and beyond each edge of a small surface, in
// both directions, under one clip.
void DrawAtTheEdges(Canvas& canvas, const std::optional<Rect>& clip) {
    // The last column and row, 36 and 28 on the 37 by 29 surface used below; r + 1 and b + 1 are
    // therefore the first positions outside.
    const int32_t r = canvas.Width() - 1;
    const int32_t b = canvas.Height() - 1;
    canvas.SetClip(clip);
    canvas.FillRect({-5, -5, 3, 2}, kRed);
    canvas.FillRect({r - 2, b - 1, r + 100000, b + 100000}, kGreen);
    canvas.FillRect({-100000, 10, 100000, 11}, kBlack);
    canvas.FillRect({r, 0, r, b}, kTraceColor);
    canvas.FillRect({7, 7, 6, 9}, kBlack); // empty
    for (const int32_t y : {0, 1, b, b + 1, -1}) {
        canvas.Line(-3, y, r + 4, y, kRed);
        // Drawn from right to left, ending far outside, so clipping has to work on the end point
        // as well as on the start.
        canvas.Line(r / 2, y, -100000, y, kGreen);
    }
    for (const int32_t x : {0, r, r + 1, -1, 3}) {
        canvas.Line(x, b + 7, x, -2, kBlack);
        canvas.Line(x, 4, x, b + 100000, kTraceColor);
    }
    canvas.Line(5, 5, 5, 5, kRed); // no length
    canvas.Line(r + 3, 3, -4, b - 1, kGreen);
    canvas.Line(-4, b + 3, r + 2, -3, kRed);
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
             {0, 0}, {r, b}, {-1, 5}, {r + 1, 5}, {5, -1}, {5, b + 1}}) {
        canvas.SetPixel(x, y, kBlack);
    }
    // Each of the four positions leaves 5 by 5 pixels of the marker on the surface: -6 hides the
    // first six rows or columns, r - 4 and b - 4 the last six.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
             {-6, -6}, {r - 4, -6}, {-6, b - 4}, {r - 4, b - 4}}) {
        canvas.Blit(x, y, Marker());
    }
    // Runs taller than the surface, empty, single-row and off either end,
    // over columns that start left of it and end right of it.
    std::vector<int32_t> top(r + 9);
    std::vector<int32_t> bottom(r + 9);
    for (size_t i = 0; i < top.size(); ++i) {
        const int32_t k = static_cast<int32_t>(i);
        top[i] = k % 5 == 0 ? -100000 : (k * 7) % (b + 4) - 2;
        // With b = 28, k = 20 runs from -100000 to 100028, k = 6 gives top 8 and bottom 7, an
        // empty run, and k = 27 gives the single row 27. The test for k % 4 comes first, so k = 12
        // is tall and not empty.
        bottom[i] = k % 4 == 0 ? b + 100000 : k % 6 == 0 ? top[i] - 1 : top[i] + k % 9;
    }
    canvas.VerticalRuns(-4, top.data(), bottom.data(), static_cast<int32_t>(top.size()),
                        kTraceColor);
    canvas.VerticalRuns(r - 1, top.data(), bottom.data(), 5, kClipMarkerColor);
    canvas.SetClip(std::nullopt);
}

TEST(QtCanvas, ClipsEveryPrimitiveAsRasterCanvasDoes) {
    const int w = 37; // odd sizes: no row is a whole number of 16-byte blocks
    const int h = 29;
    struct ClipCase {
        const char* name;
        std::optional<Rect> clip;
    };
    const ClipCase cases[] = {
        {"no clip", std::nullopt},
        {"inside", Rect{4, 3, 30, 20}},
        {"beyond every edge", Rect{-10, -10, w + 10, h + 10}},
        {"one column", Rect{9, -1, 9, h}},
        {"one row", Rect{-1, 12, w, 12}},
        {"bottom right corner", Rect{w - 3, h - 3, w + 50, h + 50}},
        {"empty", Rect{10, 10, 9, 9}},
        {"off the surface", Rect{w, 0, w + 20, h}},
    };
    for (const ClipCase& c : cases) {
        // A new raster for each clip, since leftovers of an earlier case would hide a missing
        // draw. No face colour is set because DrawAtTheEdges does not ask for one.
        RasterCanvas raster(w, h);
        DrawAtTheEdges(raster, c.clip);
        // Keeps the comparison from passing on two blank surfaces: a clip that meets the surface
        // must leave some pixel that is not white, while the two named clips must leave none.
        const bool drawsSomething = raster.CountPixels(kWhite) < static_cast<size_t>(w * h);
        EXPECT_EQ(drawsSomething,
                  std::string(c.name) != "empty" && std::string(c.name) != "off the surface")
            << c.name;
        for (const QImage::Format format : kFormats) {
            QImage image = WhiteImage(w, h, format);
            {
                QtCanvas qt(image, kFace);
                DrawAtTheEdges(qt, c.clip);
            }
            ExpectSamePixels(image, raster,
                             std::string(c.name) + ", format " + std::to_string(format));
        }
    }
}

// Rectangles spanning the whole coordinate range, as fill and as clip: the
// same pixels as the raster canvas, on every format, without overflowing an
// int on the way (the sanitizer build would say so).
TEST(QtCanvas, FillsAndClipsSpanningTheCoordinateRange) {
    // The width right - left + 1 would be 2^32 here, which no 32-bit int holds, so the canvas has
    // to cut to the surface before it computes sizes.
    const Rect everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    const auto draw = [&](Canvas& canvas) {
        canvas.SetClip(everything);
        canvas.FillRect(everything, kGreen);
        // On the 13 by 11 surface this leaves columns 0 to 6 and rows 5 to 10 red and the rest
        // green.
        canvas.SetClip(Rect{INT32_MIN, 5, 6, INT32_MAX});
        canvas.FillRect(everything, kRed);
        canvas.SetClip(std::nullopt);
    };
    RasterCanvas raster(13, 11);
    draw(raster);
    for (const QImage::Format format : kFormats) {
        QImage image = WhiteImage(13, 11, format);
        {
            QtCanvas qt(image, kFace);
            draw(qt);
        }
        ExpectSamePixels(image, raster, "format " + std::to_string(format));
    }
}

// Pixels written directly and text drawn by the painter land in the order
// of the calls.
TEST(QtCanvas, DirectDrawingAndTextKeepTheirOrder) {
    QImage image = NewBackBuffer(120, 40, kWhite);
    {
        QtCanvas canvas(image, kFace);
        canvas.FillRect({0, 0, 119, 39}, kGreen);
        // Bottom alignment at y = 30 with a 12-pixel cell puts the text in rows 18 to 29. It
        // starts at column 10, so the red fill covers its beginning and the line in row 25 crosses
        // what remains; text painted late would show in either place.
        canvas.Text(10, 30, "8888888888", {TextAlign::Left, TextVAlign::Bottom, kBlack, kFace});
        canvas.FillRect({0, 0, 39, 39}, kRed);
        canvas.Line(0, 25, 120, 25, kTraceColor);
    }
    int ink = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            const Color c = ColorAt(image, x, y);
            if (y == 25) {
                EXPECT_EQ(c, kTraceColor) << x;
            } else if (x < 40) {
                EXPECT_EQ(c, kRed) << x << "," << y;
            } else if (y < 18 || y >= 30) {
                EXPECT_EQ(c, kGreen) << x << "," << y;
            } else {
                // Green has 160 in its middle channel and the face colour at least 200 in each, so
                // neither counts as ink.
                ink += c.r < 100 && c.g < 100 && c.b < 100 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(ink, 20); // the glyphs right of the later fill survive
}

struct TextCase {
    TextAlign align;
    TextVAlign vAlign;
    // The default lets the cases that vary just the alignment leave the text out.
    const char* text = "-10.0V";
};

TEST(QtCanvas, TextCellIsPlacedByItsAlignment) {
    const std::vector<TextCase> cases = {
        {TextAlign::Left, TextVAlign::Bottom},
        {TextAlign::Right, TextVAlign::Bottom},
        {TextAlign::Center, TextVAlign::Bottom},
        {TextAlign::Left, TextVAlign::Top},
        {TextAlign::Right, TextVAlign::Top},
        // Widths are kept between calls: each text must get its own.
        {TextAlign::Right, TextVAlign::Top, "0V"},
        {TextAlign::Right, TextVAlign::Top, "0.25 ms"},
        {TextAlign::Left, TextVAlign::Top, "0V"},
    };
    const int x = 100;
    const int y = 40;
    for (const TextCase& c : cases) {
        QImage image = NewBackBuffer(200, 80, kWhite);
        {
            QtCanvas canvas(image, kFace);
            canvas.Text(x, y, c.text, {c.align, c.vAlign, kBlack, kFace});
        }
        // The box starts inside out, so if nothing was drawn right stays -1, below left, and the
        // assertion after the loops stops the test.
        int left = 200, right = -1, top = 80, bottom = -1;
        for (int py = 0; py < 80; ++py) {
            for (int px = 0; px < 200; ++px) {
                if (ColorAt(image, px, py) != kWhite) {
                    left = std::min(left, px);
                    right = std::max(right, px);
                    top = std::min(top, py);
                    bottom = std::max(bottom, py);
                }
            }
        }
        // The address arithmetic relies on c being a reference into the vector; a loop by value
        // would make it meaningless.
        const int caseNo = static_cast<int>(&c - cases.data());
        ASSERT_GE(right, left) << "case " << caseNo;
        // The background fills exactly one 12-pixel cell.
        EXPECT_EQ(bottom - top + 1, kFontCellHeight) << "case " << caseNo;
        // The bottom position is exclusive and the top inclusive: for y = 40 the cell covers rows
        // 28 to 39 or rows 40 to 51.
        EXPECT_EQ(c.vAlign == TextVAlign::Bottom ? bottom : top,
                  c.vAlign == TextVAlign::Bottom ? y - 1 : y)
            << "case " << caseNo;
        const int width = right - left + 1;
        EXPECT_EQ(width, QFontMetrics(PlotFont()).horizontalAdvance(c.text)) << "case " << caseNo;
        // More than four pixels per character, so over 24 for "-10.0V", catches a font whose
        // advances are zero or far too narrow, which the comparison with the metrics alone would
        // accept.
        EXPECT_GT(width, 4 * static_cast<int>(std::strlen(c.text))) << "case " << caseNo;
        if (c.align == TextAlign::Left) {
            EXPECT_EQ(left, x) << "case " << caseNo;
        } else if (c.align == TextAlign::Right) {
            EXPECT_EQ(right, x - 1) << "case " << caseNo;
        } else {
            // An odd width cannot be split evenly around x, hence one pixel of tolerance.
            EXPECT_LE(std::abs((left + right + 1) / 2 - x), 1) << "case " << caseNo;
        }
        // Glyphs inside the cell (their edges may be smoothed towards the face colour).
        int ink = 0;
        for (int py = top; py <= bottom; ++py) {
            for (int px = left; px <= right; ++px) {
                const Color p = ColorAt(image, px, py);
                ink += p.r < kFace.r / 2 && p.g < kFace.g / 2 && p.b < kFace.b / 2 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 10) << "case " << caseNo;
    }
}

TEST(PlotFont, ChoosesAnInstalledCandidateAtTwelvePixels) {
    const QFont font = PlotFont();
    // QFont::pixelSize() returns -1 for a font sized in points, so this also checks that the size
    // was set in pixels.
    EXPECT_EQ(font.pixelSize(), kFontCellHeight);
    EXPECT_EQ(font.weight(), QFont::Normal);
    const QString family = PlotFontFamily();
    EXPECT_TRUE(PlotFontCandidates().contains(family) || family == "monospace")
        << family.toStdString();
}

} // namespace
} // namespace mrv
