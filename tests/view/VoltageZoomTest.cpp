#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/view/NavigationTestSupport.h"
#include "view/VoltageZoom.h"

namespace mrv {
namespace {

constexpr Rect kPlot{70, 100, 569, 600}; // 500 rows from top to bottom

TEST(VoltageZoom, ZoomKeepsThePointersLevelAndStaysWithinTheFullScale) {
    struct Case {
        VoltageSpan from;
        double level;
        int32_t steps;
        VoltageSpan to;
    };
    const std::vector<Case> cases = {
        {{}, 0.0, 1, {-5.5, 5.5}},
        {{}, 5.5, 1, {-2.75, 8.25}}, // 5.5 V stays three quarters up
        {{}, 11.0, 2, {5.5, 11.0}},
        {{-5.5, 5.5}, 0.0, -1, {}}, // back to the standard span itself
        {{-5.5, 5.5}, 3.0, -3, {}},
        {{8.0, 10.0}, 9.0, -2, {3.0, 11.0}},      // moved down to stay inside +-11 V
        {{0.0, 2e-4}, 1e-4, 3, {0.5e-4, 1.5e-4}}, // never narrower than the minimum
    };
    for (const Case& c : cases) {
        const VoltageSpan got = ZoomVoltageSpan(c.from, c.level, c.steps);
        EXPECT_NEAR(got.low, c.to.low, 1e-12) << c.from.low << ".." << c.from.high;
        EXPECT_NEAR(got.high, c.to.high, 1e-12) << c.from.low << ".." << c.from.high;
    }
    EXPECT_TRUE(ZoomVoltageSpan({-5.5, 5.5}, 0.0, -1).IsStandard());
    // The level under the pointer is the one at the pointer's row.
    EXPECT_DOUBLE_EQ(VoltsAtRow(kPlot, {}, kPlot.top), 11.0);
    EXPECT_DOUBLE_EQ(VoltsAtRow(kPlot, {}, kPlot.bottom), -11.0);
    EXPECT_DOUBLE_EQ(VoltsAtRow(kPlot, {0.0, 1.0}, 350), 0.5);
}

TEST(VoltageZoom, FitTakesWhatThereIsWithAMargin) {
    // A 1 mV signal riding on 2.5 V.
    std::vector<double> mv(1000);
    for (size_t i = 0; i < mv.size(); ++i) {
        mv[i] = 2.5 + 0.0005 * std::sin(static_cast<double>(i) * 0.05);
    }
    const VoltageSpan fit = FitVoltageSpan(mv.data(), 1000);
    EXPECT_LT(fit.low, 2.4995);
    EXPECT_GT(fit.high, 2.5005);
    EXPECT_NEAR(fit.Width(), 0.0011, 1e-5);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double withNaN[] = {nan, 1.0, 3.0, nan};
    EXPECT_NEAR(FitVoltageSpan(withNaN, 4).Middle(), 2.0, 1e-12);
    const double onlyNaN[] = {nan, nan};
    EXPECT_TRUE(FitVoltageSpan(onlyNaN, 2).IsStandard());
    const double flat[] = {1.25, 1.25};
    EXPECT_NEAR(FitVoltageSpan(flat, 2).Width(), kMinVoltageSpan, 1e-15);
    EXPECT_NEAR(FitVoltageSpan(flat, 2).Middle(), 1.25, 1e-12);
    const double wide[] = {-inf, 0.0, inf};
    EXPECT_TRUE(FitVoltageSpan(wide, 3).IsStandard());
}

TEST(VoltageZoom, NavigatorCommandsRedrawAndTheResetTakesTheAxisBack) {
    NavigationFixture f(2000, 500);
    f.nav.RunCommand(viewcmd::kZoomIn);
    const ViewWindow window = f.nav.Window();
    const uint32_t cursor = f.nav.CursorIndex();
    EXPECT_FALSE(f.nav.IsCommandEnabled(viewcmd::kVoltsStandard));
    EXPECT_FALSE(f.nav.IsCommandEnabled(viewcmd::kVoltsZoomOut));

    // The fixture's samples run from -5 V to +4.95 V.
    f.nav.RunCommand(viewcmd::kVoltsFit);
    EXPECT_EQ(f.surface.LastCall(), "full");
    EXPECT_NEAR(f.nav.Volts().low, -5.0 - 0.05 * 9.95, 1e-9);
    EXPECT_NEAR(f.nav.Volts().high, 4.95 + 0.05 * 9.95, 1e-9);
    EXPECT_EQ(f.surface.renderer.Volts(), f.nav.Volts());
    EXPECT_TRUE(f.nav.IsCommandEnabled(viewcmd::kVoltsStandard));
    // Nothing of the time axis moved.
    EXPECT_EQ(f.nav.Window(), window);
    EXPECT_EQ(f.nav.CursorIndex(), cursor);

    // Over the plot, the zoom holds the pointer's level.
    const Rect plot = f.surface.Layout().plotArea;
    const int32_t row = plot.top + (plot.bottom - plot.top) / 4;
    f.nav.MouseMove(plot.left + 10, row, false);
    const double level = VoltsAtRow(plot, f.nav.Volts(), row);
    f.nav.RunCommand(viewcmd::kVoltsZoomIn);
    EXPECT_NEAR(VoltsAtRow(plot, f.nav.Volts(), row), level, f.nav.Volts().Width() / 400);
    f.nav.WheelVoltageZoom(row, 3);
    EXPECT_NEAR(VoltsAtRow(plot, f.nav.Volts(), row), level, f.nav.Volts().Width() / 400);

    // Cursor moves keep drawing partially over the zoomed axis.
    f.nav.KeyPress(ViewKey::Right);
    EXPECT_EQ(f.surface.LastCall(), "cursor");
    EXPECT_FALSE(f.nav.Volts().IsStandard());

    f.nav.RunCommand(viewcmd::kVoltsStandard);
    EXPECT_TRUE(f.nav.Volts().IsStandard());
    f.nav.RunCommand(viewcmd::kVoltsFit);
    // A new timebase resets the view, the voltage axis with it.
    f.nav.ResetView();
    EXPECT_TRUE(f.nav.Volts().IsStandard());
    EXPECT_TRUE(f.surface.renderer.Volts().IsStandard());
}

TEST(VoltageZoom, APartialRedrawLeavesThePixelsOfAFullOne) {
    NavigationFixture f(2000, 500);
    f.nav.RunCommand(viewcmd::kVoltsFit);
    f.nav.WheelVoltageZoom(f.surface.Layout().plotArea.top + 40, 2);
    f.nav.KeyPress(ViewKey::Right);
    f.nav.KeyPress(ViewKey::Right);
    const std::string partial = f.surface.canvas.ToPpm();
    f.nav.Redraw();
    EXPECT_EQ(f.surface.canvas.ToPpm(), partial);
}

} // namespace
} // namespace mrv
