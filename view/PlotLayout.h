#pragma once
#include <cstdint>

#include "draw/Canvas.h"

namespace mrv {

// Height of the cursor and time-mark marker pictures.
inline constexpr int32_t kMarkerPictureSize = 11;
// The envelope arrays hold this many columns; the layout keeps the plot narrower.
inline constexpr int32_t kMaxPlotColumns = 4000;

// Where everything of the plot lies in a client area. The margins scale with
// the client from a reference of 1022 x 553 pixels below the marker strips.
struct PlotLayout {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;

    Rect labelStrip;
    Rect tickBand;
    Rect cursorStrip;
    Rect timeMarkStrip;
    int32_t y0 = 0; // first row below the marker strips (top of the panel frame)

    int32_t gap = 0;         // g: left margin and, normally, right margin
    int32_t labelWidth = 0;  // lw: room for the voltage labels
    int32_t rightInset = 0;  // rw: panel to plot border on the right
    int32_t verticalGap = 0; // vg: panel to plot border above and below
    int32_t rightMargin = 0; // rm

    Rect panelFrame;
    Rect panel;
    Rect plotBorder;
    Rect plotArea;

    int32_t columns = 0;    // P: plot area width in columns
    int32_t plotHeight = 0; // h: plot bottom - plot top, even

    // The overview strip below everything else; empty when it is not shown.
    // The rest of the layout is then that of a client without its rows
    // (clientHeight excludes them).
    Rect overviewStrip{};
};

// Rows the overview strip takes at the bottom of the client.
inline constexpr int32_t kOverviewStripHeight = 40;

PlotLayout ComputePlotLayout(int32_t clientWidth, int32_t clientHeight);
// The same with the overview strip when asked for and the client is tall
// enough to leave the plot its own height; exactly the layout above without.
PlotLayout ComputePlotLayout(int32_t clientWidth, int32_t clientHeight, bool withOverview);

} // namespace mrv
