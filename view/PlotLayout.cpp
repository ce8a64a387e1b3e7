/*
 * Computes the rectangles of the plot view from the client size alone. Fixed strips are stacked
 * from the top, margins are scaled to the space that remains, and panel, border and plot area are
 * nested inside one another. The overload with an overview strip runs the same computation on a
 * shorter client and then adds the strip below it.
 */
#include "view/PlotLayout.h"

namespace mrv {

namespace {

// x + 0.5 truncated toward zero.
int32_t RoundHalfUp(double x) {
    return static_cast<int32_t>(x + 0.5);
}

} // namespace

PlotLayout ComputePlotLayout(int32_t clientWidth, int32_t clientHeight) {
    constexpr int32_t hc = kMarkerPictureSize;
    constexpr int32_t ht = kMarkerPictureSize;
    const int32_t w = clientWidth;
    const int32_t h = clientHeight;

    PlotLayout l;
    l.clientWidth = w;
    l.clientHeight = h;
    l.labelStrip = {0, 0, w, 18};
    l.tickBand = {0, 18, w, 22};
    l.cursorStrip = {0, 24, w, 24 + hc};
    l.timeMarkStrip = {0, 25 + hc, w, 25 + hc + ht};
    l.y0 = 25 + hc + ht;

    const double fx = w / 1022.0;
    const double fy = (h - l.y0) / 553.0;
    l.gap = RoundHalfUp(20 * fx);
    l.labelWidth = RoundHalfUp(40 * fx);
    if (l.labelWidth < 40) {
        l.labelWidth = 40;
    }
    l.rightInset = RoundHalfUp(6 * fx);
    l.verticalGap = RoundHalfUp(6 * fy);

    l.rightMargin = l.gap;
    // The right margin takes up what exceeds the column limit. At w 5000, gap is 98 and labelWidth
    // 196, which would leave 4607 columns, so rightMargin becomes 5000 - 196 - 98 - 4000 = 706.
    if (w - l.labelWidth - 2 * l.gap - 1 > kMaxPlotColumns) {
        l.rightMargin = w - l.labelWidth - l.gap - kMaxPlotColumns;
    }

    l.panelFrame = {l.gap, l.y0, w - l.rightMargin, h - 20};
    l.panel = {l.gap + 1, l.y0 + 1, w - l.rightMargin - 1, h - 21};
    int32_t g = l.panel.bottom - (l.y0 + 1) - 2 * l.verticalGap;
    // An even plot height puts 0 V on a whole row midway between +11 V and -11 V.
    if (g % 2 != 0) {
        // At a client height of 600, g is 579 - 48 - 12 = 519, so frame and panel each lose a row
        // and g becomes 518.
        l.panelFrame.bottom -= 1;
        l.panel.bottom -= 1;
        g -= 1;
    }
    const int32_t borderTop = l.y0 + 1 + l.verticalGap;
    l.plotBorder = {l.panel.left + l.labelWidth, borderTop, l.panel.right - l.rightInset,
                    borderTop + g};
    l.plotArea = l.plotBorder.Inset(1);
    l.columns = l.plotArea.Width();
    l.plotHeight = l.plotArea.bottom - l.plotArea.top;
    return l;
}

PlotLayout ComputePlotLayout(int32_t clientWidth, int32_t clientHeight, bool withOverview) {
    // Below this the plot itself would have no room left.
    constexpr int32_t kMinPlotClient = 160;
    // The smallest client height that gets the strip is 160 + 40 = 200.
    if (!withOverview || clientHeight - kOverviewStripHeight < kMinPlotClient) {
        return ComputePlotLayout(clientWidth, clientHeight);
    }
    PlotLayout l = ComputePlotLayout(clientWidth, clientHeight - kOverviewStripHeight);
    l.overviewStrip = {0, clientHeight - kOverviewStripHeight, clientWidth - 1, clientHeight - 1};
    return l;
}

} // namespace mrv
