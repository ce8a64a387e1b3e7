// mrv-render FILE OUT [--format png|svg|pdf] [--size WxH] [--header] [--whole] [--scale R]: the
// plot of a waveform file saved as the main window's "図として保存" saves it. Its own program, so
// that the other commands of mrv-tool start without loading Qt.
#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/DialogSettings.h"
#include "draw/DeviceScale.h"
#include "file/FileHeaderInfo.h"
#include "file/SafeSave.h"
#include "file/WaveformFile.h"
#include "gui/PlotFigure.h"
#include "tools/mrv-tool/ToolCommand.h"
#include "tools/mrv-tool/qt/RenderPlot.h"
#include "view/PlotHeader.h"
#include "view/SavedView.h"

namespace mrv::tool {
namespace {

constexpr int kDefaultWidth = 1022;
constexpr int kDefaultHeight = 600;

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int RunRender(const std::vector<std::string>& args) {
    const char* usage = "usage: mrv-tool render FILE OUT [--format png|svg|pdf] [--size WxH] "
                        "[--header] [--whole] [--scale R]";
    std::vector<std::string> paths;
    int32_t width = kDefaultWidth;
    int32_t height = kDefaultHeight;
    bool header = false;
    bool whole = false;
    bool formatGiven = false;
    FigureFormat format = FigureFormat::Png;
    double scale = 1.0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale") {
            if (i + 1 >= args.size() || !ParseFigureRatio(args[i + 1], scale)) {
                return ToolFail("--scale needs a pixel ratio from 1 to 4, such as 2 or 1.5");
            }
            ++i;
            continue;
        }
        if (args[i] == "--size") {
            if (i + 1 >= args.size() || !ParseFigureSize(args[i + 1], width, height)) {
                return ToolFail("--size needs WxH, each from " + std::to_string(kFigureMinSize) +
                                " to " + std::to_string(kFigureMaxSize) + " pixels");
            }
            ++i;
        } else if (args[i] == "--format") {
            if (i + 1 >= args.size() || !FigureFormatFromName(args[i + 1], format)) {
                return ToolFail("--format needs png, svg or pdf");
            }
            formatGiven = true;
            ++i;
        } else if (args[i] == "--header") {
            header = true;
        } else if (args[i] == "--whole") {
            whole = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return ToolFail("unknown option " + args[i] + "\n" + usage);
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2) {
        return ToolFail(usage);
    }
    if (!formatGiven && !FigureFormatFromPath(paths[1], format)) {
        return ToolFail(paths[1] + ": no .png, .svg or .pdf at its end; give --format");
    }

    if (scale != 1.0 && format != FigureFormat::Png) {
        return ToolFail("--scale applies to PNG pictures; SVG and PDF are drawn at any scale");
    }
    if (!IsFigureRatioAllowed(width, height, scale)) {
        return ToolFail("--size and --scale make the picture larger than " +
                        std::to_string(kFigureMaxSize) + " pixels a side");
    }

    ToolWaveform file;
    std::string error;
    if (!ReadToolWaveform(paths[0], file, error)) {
        return ToolFail(error);
    }
    const FileHeaderInfo& info = file.header;

    // Text needs a font and so a platform; none may be running where scripts call this.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    int argc = 1;
    char name[] = "mrv-render";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    // A revision, as the program's document gives: the plot is drawn through
    // the summary it keeps, as on screen.
    PlotFigure figure;
    figure.data = {file.samples.data(),
                   info.sampleCount,
                   static_cast<TimeValue>(info.samplingTicks) * 100,
                   info.totalTime,
                   {1, 0, 0, info.sampleCount}};
    // The view saved in the file, as the window shows it when it opens the file; --whole draws
    // the whole waveform with the cursor at 0.
    if (whole) {
        figure.state.window = {0, info.sampleCount};
    } else {
        figure.state = SavedPlotState(figure.data, info.viewState, width, height);
    }
    if (header) {
        const PlotHeaderInfo caption{FileNameOf(paths[0]),
                                     FigureTimestamp(QDateTime::currentDateTime()).toStdString(),
                                     info.noteText};
        figure.header = PlotHeaderItems(figure.data, figure.state, caption);
    }
    // Drawn into memory, then saved under OUT's own bytes (no round trip through a QString,
    // which would turn a name that is not UTF-8 into another one) by the program's safe save.
    QBuffer drawing;
    drawing.open(QIODevice::WriteOnly);
    if (!WriteFigure(drawing, format, QSize(width, height), figure, scale)) {
        return ToolFail("cannot draw " + paths[1]);
    }
    const QByteArray& bytes = drawing.data();
    const SavePiece piece{bytes.constData(), static_cast<size_t>(bytes.size())};
    if (SaveReplacing(FileLayer::Default(), paths[1], std::span<const SavePiece>(&piece, 1)) !=
        SaveStatus::Saved) {
        return ToolFail("cannot write " + paths[1] + ": " + std::strerror(errno));
    }
    std::string pixels;
    if (scale != 1.0) {
        const DeviceScale device{scale};
        char at[32];
        std::snprintf(at, sizeof at, "%g", scale);
        pixels = std::string(" at ") + at + " (" + std::to_string(device.Size(width)) + "x" +
                 std::to_string(device.Size(height)) + " pixels)";
    }
    PrintLine(stdout, paths[1] + ": " + std::to_string(info.sampleCount) + " samples, " +
                          std::to_string(width) + "x" + std::to_string(height) + " " +
                          FigureFormatName(format) + pixels);
    return 0;
}

} // namespace mrv::tool
