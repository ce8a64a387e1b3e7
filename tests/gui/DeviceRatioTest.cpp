// Drawing at a device pixel ratio: lines of one width everywhere, text
// rasterised at the device's resolution, a trace of device columns.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/CSGEDoc.h"
#include "draw/DeviceScale.h"
#include "draw/Palette.h"
#include "gui/PlotFigure.h"
#include "gui/PlotFont.h"
#include "gui/QtCanvas.h"
#include "view/PlotRenderer.h"
#include "view/qt/CSGEView.h"

namespace mrv {
namespace {

// Two fractional ratios and a whole one. At the fractional ones logical pixels can't all cover the
// same number of device pixels, which is where line widths could vary. The tests draw through a
// canvas or renderer at each ratio and then read the image in device pixels, using DeviceScale to
// turn logical positions into device ones.
constexpr double kRatios[] = {1.25, 1.5, 2.0};
constexpr Color kFace{240, 240, 240};

// qRgb sets alpha to 255, so the word compares directly with what QImage::pixel returns for an
// opaque pixel.
QRgb Word(Color c) {
    return qRgb(c.r, c.g, c.b);
}

// Lengths of the runs of colour from (x, y) on in steps of (dx, dy), count pixels.
std::vector<int> Runs(const QImage& image, int x, int y, int dx, int dy, int count, Color colour) {
    // A run is stored when another colour ends it, so black, black, white, black gives {2, 1} for
    // black. Gaps leave no entry, and a colour that never occurs gives an empty list. The caller
    // keeps all count steps inside the image.
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i < count; ++i, x += dx, y += dy) {
        if (image.pixel(x, y) == Word(colour)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that reaches the last pixel has no following colour to end it and is stored here.
    if (run > 0) {
        runs.push_back(run);
    }
    return runs;
}

// Down a device column from row top to row bottom, across a row likewise.
std::vector<int> RunsDown(const QImage& image, int x, int top, int bottom, Color colour) {
    // Both ends are included, hence the + 1: rows 0 to 9 are ten pixels.
    return Runs(image, x, top, 0, 1, bottom - top + 1, colour);
}
std::vector<int> RunsAcross(const QImage& image, int y, int left, int right, Color colour) {
    return Runs(image, left, y, 1, 0, right - left + 1, colour);
}

TEST(DeviceRatio, EveryLineHasOneWidthAlongItsLength) {
    for (const double r : kRatios) {
        const DeviceScale s{r};
        QImage image = NewBackBuffer(200, 120, kWhite, r);
        {
            // The inner scope ends the canvas before the image's pixels are read.
            QtCanvas canvas(image, kFace);
            for (int32_t y = 5; y < 110; y += 7) {
                canvas.Line(10, y, 90, y, kBlack);
            }
            for (int32_t x = 110; x < 195; x += 7) {
                canvas.Line(x, 10, x, 110, kBlack);
            }
        }
        // Rounds up to the number of lines drawn above: y runs 5, 12, ... 103, and 111 / 7 gives
        // 15.
        const int lines = (110 - 5 + 6) / 7;
        for (int x = s.Edge(10); x < s.Edge(90); ++x) {
            const std::vector<int> runs = RunsDown(image, x, 0, image.height() - 1, kBlack);
            // Expects 15 entries that all equal the line width, so a line that is missing, merged
            // or of another thickness in even one column fails.
            ASSERT_EQ(runs, std::vector<int>(lines, s.LineWidth())) << r << " column " << x;
        }
        // Likewise for the upright lines: x runs 110, 117, ... 194, and 91 / 7 gives 13. The rows
        // are read from 100 on, clear of the level lines that end at 90.
        const int columns = (195 - 110 + 6) / 7;
        for (int y = s.Edge(10); y < s.Edge(110); ++y) {
            const std::vector<int> runs =
                RunsAcross(image, y, s.Edge(100), image.width() - 1, kBlack);
            ASSERT_EQ(runs, std::vector<int>(columns, s.LineWidth())) << r << " row " << y;
        }
    }
}

// A plot of 1022 by 600 logical pixels, drawn once by the constructor and then only read. The
// samples are a member because the renderer is handed a pointer to them, and the drawing code uses
// that member since the parameter has been moved from.
struct PlotAtRatio {
    explicit PlotAtRatio(double ratio, std::vector<double> values)
        : samples(std::move(values)), image(NewBackBuffer(1022, 600, kPlotBackgroundColor, ratio)),
          renderer(ComputePlotLayout(1022, 600)) {
        const auto n = static_cast<uint32_t>(samples.size());
        QtCanvas canvas(image, kFace);
        PlotState state;
        state.window = {0, n};
        state.cursor = n; // out of the way at the right end
        // The total time is the sample interval of 100 multiplied by the count.
        renderer.RebuildView(canvas, {samples.data(), n, 100, TimeValue{100} * n, {}}, state);
    }
    std::vector<double> samples;
    QImage image;
    PlotRenderer renderer;
};

TEST(DeviceRatio, ThePlotsGridLinesKeepOneWidth) {
    for (const double r : kRatios) {
        const DeviceScale s{r};
        // A flat trace between +10 V and +11 V crosses no grid line.
        const PlotAtRatio plot(r, std::vector<double>(5000, 10.5));
        const Rect area = s.Cells(plot.renderer.Layout().plotArea);
        std::set<int> timeColumns; // device columns of the time grid
        // A quarter of the way down a scale from +11 V to -11 V is 11 - 22 / 4 = 5.5 V, between
        // whole volts and away from the trace at 10.5 V. On a voltage grid line the row would be
        // grey throughout, and the time lines could not be told apart.
        const int midRow = s.Edge((plot.renderer.Layout().plotArea.top * 3 +
                                   plot.renderer.Layout().plotArea.bottom) /
                                  4) +
                           1;
        for (int x = area.left; x <= area.right; ++x) {
            if (plot.image.pixel(x, midRow) == Word(kGridGray)) {
                timeColumns.insert(x);
            }
        }
        const std::vector<int> across =
            RunsAcross(plot.image, midRow, area.left, area.right, kGridGray);
        // Without a minimum count, a plot with no time grid would pass the loop below.
        ASSERT_GE(across.size(), 5u) << r;
        for (const int run : across) {
            EXPECT_EQ(run, s.LineWidth()) << r;
        }
        // Every column between the time grid lines shows the same voltage grid.
        std::vector<int> grey;
        std::vector<int> black;
        for (int x = area.left + 1; x < area.right; ++x) {
            // A time grid line puts its own grey into the column, so its columns and their direct
            // neighbours are left out.
            if (timeColumns.count(x) != 0 || timeColumns.count(x - 1) != 0 ||
                timeColumns.count(x + 1) != 0) {
                continue;
            }
            const std::vector<int> g = RunsDown(plot.image, x, area.top, area.bottom, kGridGray);
            const std::vector<int> b = RunsDown(plot.image, x, area.top, area.bottom, kBlack);
            // The first column accepted becomes the pattern for the rest. Should it hold no grey
            // at all, the minimum of 18 further down fails.
            if (grey.empty()) {
                grey = g;
                black = b;
            }
            ASSERT_EQ(g, grey) << r << " column " << x;
            ASSERT_EQ(b, black) << r << " column " << x;
        }
        // +10 V, 0 V, -10 V in black; the rest grey, all one width, +-11 V
        // on the top and bottom rows too.
        EXPECT_EQ(black, std::vector<int>(3, s.LineWidth())) << r;
        ASSERT_GE(grey.size(), 18u) << r;
        for (const int run : grey) {
            EXPECT_EQ(run, s.LineWidth()) << r;
        }
    }
}

TEST(DeviceRatio, TextIsRasterisedAtTheDevicesResolution) {
    // No background: the glyphs alone are compared.
    const TextStyle style{TextAlign::Right, TextVAlign::Bottom, kBlack, std::nullopt};
    for (const double r : kRatios) {
        QImage drawn = NewBackBuffer(120, 40, kWhite, r);
        {
            QtCanvas canvas(drawn, kFace);
            canvas.Text(100, 30, "+10.0V", style);
        }
        // The same glyphs as Qt rasterises the plot font at this ratio.
        QImage expected = NewBackBuffer(120, 40, kWhite, r);
        {
            // The painter has to finish before the images are compared, hence the inner scope.
            QPainter painter(&expected);
            const QFont font = PlotFont();
            painter.setFont(font);
            const QFontMetrics metrics(font);
            const QString text = QStringLiteral("+10.0V");
            const int width = metrics.horizontalAdvance(text);
            // The place is worked out in logical pixels; the image's device pixel ratio makes the
            // painter rasterise the glyphs at device resolution.
            const PlotTextPlace place = PlacePlotText(metrics, width, 100, 30, style);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(place.left, place.baseline), text);
        }
        EXPECT_EQ(drawn, expected) << r;
        // Not the 1x text enlarged.
        QImage small = NewBackBuffer(120, 40, kWhite);
        {
            QtCanvas canvas(small, kFace);
            canvas.Text(100, 30, "+10.0V", style);
        }
        // FastTransformation repeats pixels without smoothing, which gives exactly the blocky text
        // that must not appear.
        const QImage enlarged =
            small.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage plain = drawn;
        plain.setDevicePixelRatio(1.0);
        EXPECT_NE(plain, enlarged) << r;
    }
}

TEST(DeviceRatio, TheTraceHasAColumnPerDeviceColumn) {
    std::vector<double> noise(262144);
    uint32_t x = 12345;
    for (double& v : noise) {
        // A fixed seed and wrapping 32-bit arithmetic give the same noise on each run.
        x = x * 1664525u + 1013904223u;
        // Dropping 8 bits leaves 24, so the quotient lies in [0, 1) and the voltage in [-10, 10);
        // a quotient of 0.5 gives 0 V.
        v = static_cast<double>(x >> 8) / static_cast<double>(1u << 24) * 20.0 - 10.0;
    }
    for (const double r : kRatios) {
        const DeviceScale s{r};
        const PlotAtRatio plot(r, noise);
        const Rect area = s.Cells(plot.renderer.Layout().plotArea);
        // The envelope holds one column per device pixel of the plot's width, not one per logical
        // pixel.
        EXPECT_EQ(plot.renderer.Envelope().ColumnCount(), area.Width()) << r;
        // Neighbouring device columns of one logical column differ: the
        // trace is not logical columns enlarged.
        int differing = 0;
        int pairs = 0;
        for (int32_t c = plot.renderer.Layout().plotArea.left + 1;
             c < plot.renderer.Layout().plotArea.right; ++c) {
            // Only a logical column at least two device pixels wide has a pair to compare. At 1.25
            // four logical columns share five device columns, so about one in four qualifies.
            if (s.Edge(c + 1) - s.Edge(c) < 2) {
                continue;
            }
            ++pairs;
            const int a = s.Edge(c);
            // The two columns cover different stretches of the noise, so their trace pixels should
            // differ; in an enlarged logical trace they would be identical.
            if (RunsDown(plot.image, a, area.top, area.bottom, kTraceColor) !=
                RunsDown(plot.image, a + 1, area.top, area.bottom, kTraceColor)) {
                ++differing;
            }
        }
        ASSERT_GT(pairs, 0) << r;
        // Neighbours may match by chance, so more than half is asked for, not all.
        EXPECT_GT(differing, pairs / 2) << r;
    }
}

TEST(DeviceRatio, APngPictureAtARatioIsDrawnAtItsResolution) {
    PlotFigure figure;
    std::vector<double> samples(1000);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 5.0 * std::sin(static_cast<double>(i) * 0.02);
    }
    // figure.data only points at the samples, so the vector has to stay unchanged while the
    // pictures are rendered. The total time is 1000 * 100 = 100000.
    figure.data = {samples.data(), 1000, 100, 100000, {}};
    figure.state.window = {0, 1000};
    figure.header = {"name.mrv", "2026-12-18 06:00"};
    const QImage one = RenderFigureImage(QSize(640, 400), figure);
    const QImage two = RenderFigureImage(QSize(640, 400), figure, 2.0);
    EXPECT_EQ(one.size(), QSize(640, 400));
    EXPECT_EQ(two.size(), QSize(1280, 800));
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    // 96 dots per inch doubled and divided by 0.0254 m is 7559 dots per metre. With twice the
    // pixels at twice the density, the picture keeps its physical size.
    EXPECT_EQ(two.dotsPerMeterX(), static_cast<int>(std::lround(96.0 * 2 / 0.0254)));
    // At 2 every line is two pixels: the grid of a 2x picture is the 1x
    // grid's pixels doubled, but its text and trace are finer.
    QImage plain = two;
    plain.setDevicePixelRatio(1.0);
    EXPECT_NE(plain, one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    const QImage onePointFive = RenderFigureImage(QSize(640, 400), figure, 1.5);
    EXPECT_EQ(onePointFive.size(), QSize(960, 600));
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    EXPECT_TRUE(two.save(QStringLiteral(MRV_SNAPSHOT_DIR "/Figure-ratio-2.png")));
    EXPECT_TRUE(onePointFive.save(QStringLiteral(MRV_SNAPSHOT_DIR "/Figure-ratio-1.5.png")));
}

// Run with QT_SCALE_FACTOR set (see the "gui_scaled" tests): the plot window
// at the screen's ratio, as a user on such a screen sees it.
TEST(ScaledWindow, ThePlotIsDrawnAtTheScreensRatio) {
    auto doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->NewWaveform(100, 20000));
    double* s = doc->Samples();
    for (uint32_t i = 0; i < 20000; ++i) {
        s[i] = 11.5 * std::sin(i * 0.001) + 0.3 * std::sin(i * 0.3);
    }
    CSGEView view;
    view.SetDocument(doc.get());
    view.resize(900, 520);
    view.SetOverviewShown(true);
    view.show();
    view.Navigator().ResetView();
    QElapsedTimer clock;
    clock.start();
    // The event loop runs for a while so that the window is shown and laid out before its ratio
    // and buffer are read.
    while (clock.elapsed() < 200) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double ratio = view.devicePixelRatioF();
    // The buffer uses the ratio as Usable returns it, so the expected size below is worked out
    // from that value and not from the raw screen ratio.
    EXPECT_EQ(view.BackBuffer().devicePixelRatio(), DeviceScale::Usable(ratio));
    const DeviceScale scale{DeviceScale::Usable(ratio)};
    EXPECT_EQ(view.BackBuffer().width(), scale.Size(view.width()));
    EXPECT_FALSE(view.Layout().overviewStrip.IsEmpty());
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    // The ratio is part of the file name, so runs at different scale factors don't overwrite each
    // other's picture.
    const QString name = QStringLiteral(MRV_SNAPSHOT_DIR "/Plot-ratio-%1.png").arg(ratio);
    EXPECT_TRUE(shown.save(name));
    // What the widget shows is its buffer, pixel for pixel.
    QImage buffer = view.BackBuffer().convertToFormat(QImage::Format_RGB32);
    QImage screen = shown.convertToFormat(QImage::Format_RGB32);
    buffer.setDevicePixelRatio(1.0);
    screen.setDevicePixelRatio(1.0);
    // At a fractional ratio the two sizes may be rounded differently, so only the area they share
    // is compared.
    const int w = std::min(buffer.width(), screen.width());
    const int h = std::min(buffer.height(), screen.height());
    EXPECT_EQ(buffer.copy(0, 0, w, h), screen.copy(0, 0, w, h));
}

// Run with two screens of ratios 1 and 2 (see the "gui_screens" test).
TEST(ScreenChange, AViewMovedToAScreenOfAnotherRatioIsRedrawnAtIt) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With one screen, or two of equal ratio, a move would change nothing and the test could not
    // tell a redraw from none.
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio()) {
        GTEST_SKIP() << "needs two screens of different ratios";
    }
    auto doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->NewWaveform(100, 5000));
    CSGEView view;
    view.SetDocument(doc.get());
    view.resize(640, 400);
    view.show();
    view.Navigator().ResetView();
    QApplication::processEvents();
    // Going to 1, 0 and 1 again covers a change in both directions, whichever screen the view
    // opened on.
    for (QScreen* screen : {screens[1], screens[0], screens[1]}) {
        // windowHandle is valid here because show() has already created the native window.
        view.windowHandle()->setScreen(screen);
        view.move(screen->geometry().topLeft());
        QElapsedTimer clock;
        clock.start();
        // Waits for the redraw for at most 2 seconds; after a timeout the check below reports the
        // ratio that was left.
        while (view.BackBuffer().devicePixelRatio() != screen->devicePixelRatio() &&
               clock.elapsed() < 2000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        EXPECT_EQ(view.BackBuffer().devicePixelRatio(), screen->devicePixelRatio());
        EXPECT_EQ(view.BackBuffer().width(),
                  DeviceScale{screen->devicePixelRatio()}.Size(view.width()));
        // The layout stays in logical pixels.
        EXPECT_EQ(view.Layout().clientWidth, 640);
    }
}

} // namespace
} // namespace mrv
