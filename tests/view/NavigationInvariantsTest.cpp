/*
 * Runs seeded random mixes of navigation input against the real renderer on a raster canvas and
 * checks the outcome after each step. A step applies one kind of input to a shared fixture whose
 * state carries over, so a failure can depend on the steps before it. Index bounds are checked
 * first, then the incrementally drawn canvas is compared with one drawn from scratch.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/SanitizerScale.h"
#include "tests/view/NavigationTestSupport.h"

namespace mrv {
namespace {

// The back buffer after any mix of partial redraws must equal a full redraw
// of the same state, or a stale cursor or mark column was passed along.
::testing::AssertionResult LooksLikeAFullRedraw(const RecordingSurface& s, const PlotState& st) {
    // Takes the size of the surface's current canvas, which a resize replaces, so both can be read
    // at the same coordinates.
    RasterCanvas fresh(s.canvas.Width(), s.canvas.Height());
    PlotRenderer renderer(s.Layout());
    // The voltage axis the view drew last (the random commands zoom it too).
    renderer.SetVolts(s.renderer.Volts());
    renderer.RebuildView(fresh, s.Data(), st);
    for (int32_t y = 0; y < fresh.Height(); ++y) {
        for (int32_t x = 0; x < fresh.Width(); ++x) {
            if (!(fresh.Pixel(x, y) == s.canvas.Pixel(x, y))) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void RandomStep(std::mt19937& rng, NavigationFixture& f) {
    const uint32_t n = f.surface.Data().sampleCount;
    // Read anew on each call, since an earlier step may have resized the surface.
    const Rect plot = f.surface.Layout().plotArea;
    // Both ends are inclusive, so an index range has to end at size minus one.
    auto pick = [&rng](int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
    };
    const auto x = static_cast<int32_t>(pick(plot.left - 30, plot.right + 30));
    const auto y = static_cast<int32_t>(pick(0, f.surface.Layout().clientHeight - 1));
    switch (pick(0, 12)) {
    case 0:
    case 1:
    case 2: {
        const int32_t id = kViewCommandIds[pick(0, std::size(kViewCommandIds) - 1)];
        // Set before the command runs, because the port replies from these fields when asked;
        // about three replies in four accept.
        f.timeEntry.answer = pick(-5, n + 5);
        f.timeEntry.accept = pick(0, 3) != 0;
        f.nav.RunCommand(id);
        break;
    }
    case 3: {
        const auto a = static_cast<uint32_t>(pick(0, n));
        f.nav.ApplyEditSpan(a, static_cast<uint32_t>(pick(a, n + 50)));
        break;
    }
    case 4:
        f.nav.RefreshAfterUndo();
        break;
    case 5:
        f.nav.MoveCursor(static_cast<uint32_t>(pick(0, n + 3)));
        break;
    case 6:
        // No release follows in this case, so later steps can run in mid-drag until case 7 lets
        // go.
        if (!f.nav.Dragging()) {
            const int32_t cx = IndexToX(plot, f.nav.Window(), f.nav.CursorIndex());
            f.nav.LeftButtonDown(cx + static_cast<int32_t>(pick(-2, 2)), y);
        }
        f.nav.MouseMove(x, y, true);
        for (int64_t t = pick(1, 4); t > 0; --t) {
            f.nav.DragTimerTick();
        }
        break;
    case 7:
        f.nav.LeftButtonUp();
        f.nav.MouseMove(x, y, false);
        break;
    case 8:
        f.nav.DoubleClick(x, y);
        break;
    case 9:
        f.nav.SetTimeMark(static_cast<uint32_t>(pick(0, n)));
        break;
    case 10:
        // Sizes from below the smallest window's plot to a wide screen.
        f.surface.Resize(static_cast<int32_t>(pick(420, 2100)),
                         static_cast<int32_t>(pick(300, 1000)));
        f.nav.Relayout();
        break;
    case 11:
        if (pick(0, 1) == 0) {
            f.nav.WheelZoom(x, static_cast<int32_t>(pick(-2, 2)));
        } else {
            f.nav.WheelScroll(static_cast<int32_t>(pick(-3, 3)));
        }
        break;
    default:
        f.nav.KeyPress(static_cast<ViewKey>(pick(0, static_cast<int64_t>(ViewKey::ZoomOut))));
        break;
    }
}

TEST(NavigationInvariantsTest, RandomSequencesKeepCursorMarkAndWindowInside) {
    struct Case {
        uint32_t n;
        int32_t columns;
    };
    // The densities run from 30 columns per sample (20 in 600) to about 281 samples per column
    // (262144 in 933), until a resize step changes the width.
    const Case cases[] = {{1000, 800}, {20, 600}, {262144, 933}, {4000, 500}};
    for (const Case& c : cases) {
        NavigationFixture f(c.n, c.columns);
        std::mt19937 rng(c.n);
        for (int step = 0; step < test::RandomRounds(400); ++step) {
            RandomStep(rng, f);
            const ViewWindow w = f.nav.Window();
            const ZoomTable& z = f.nav.Zoom();
            // Added in 64 bits, since a 32-bit sum could wrap and pass: 4294967290 + 10 would give
            // 4.
            ASSERT_LE(uint64_t{w.first} + w.count, c.n) << "step " << step;
            // Equality is allowed: index n is the end position just past the last sample.
            ASSERT_LE(f.nav.CursorIndex(), c.n) << "step " << step;
            ASSERT_LE(f.nav.TimeMarkIndex(), c.n) << "step " << step;
            ASSERT_LE(z.level, z.maxLevel) << "step " << step;
            ASSERT_LE(z.standardLevel, z.maxLevel) << "step " << step;
            ASSERT_TRUE(LooksLikeAFullRedraw(f.surface, f.nav.State()))
                << c.n << " samples, step " << step;
        }
    }
}

} // namespace
} // namespace mrv
