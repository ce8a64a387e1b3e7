// mrv-render FILE OUT.png [--size WxH]: the plot of a waveform file as the view draws it. Its own
// program, so that the other commands of mrv-tool start without loading Qt.
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFile.h"
#include "gui/QtCanvas.h"
#include "tools/mrv-tool/ToolCommand.h"
#include "tools/mrv-tool/qt/RenderPlot.h"
#include "view/PlotRenderer.h"

namespace mrv::tool {
namespace {

constexpr int kDefaultWidth = 1022;
constexpr int kDefaultHeight = 600;
// Below this the layout has no room for a plot; above it the image is too big to be useful.
constexpr int kMinSize = 200;
constexpr int kMaxSize = 16384;

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != x && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    if (x > 5 || text.size() - x - 1 > 5) {
        return false;
    }
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width >= kMinSize && width <= kMaxSize && height >= kMinSize && height <= kMaxSize;
}

} // namespace

int RunRender(const std::vector<std::string>& args) {
    const char* usage = "usage: mrv-tool render FILE OUT.png [--size WxH]";
    std::vector<std::string> paths;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size") {
            if (i + 1 >= args.size() || !ParseSize(args[i + 1], width, height)) {
                return ToolFail("--size needs WxH, each from " + std::to_string(kMinSize) + " to " +
                                std::to_string(kMaxSize) + " pixels");
            }
            ++i;
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2) {
        return ToolFail(usage);
    }

    ToolWaveform file;
    std::string error;
    if (!ReadToolWaveform(paths[0], file, error)) {
        return ToolFail(error);
    }
    const FileHeaderInfo& header = file.header;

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
    const PlotData data{file.samples.data(),
                        header.sampleCount,
                        static_cast<TimeValue>(header.samplingTicks) * 100,
                        header.totalTime,
                        {1, 0, 0, header.sampleCount}};
    PlotState state;
    state.window = {0, header.sampleCount};
    PlotRenderer renderer(ComputePlotLayout(width, height));
    QImage image = NewBackBuffer(width, height, kPlotBackgroundColor);
    {
        QtCanvas canvas(image);
        renderer.RebuildView(canvas, data, state);
    }
    if (!image.save(QString::fromStdString(paths[1]), "PNG")) {
        return ToolFail("cannot write " + paths[1]);
    }
    std::printf("%s: %u samples, %dx%d\n", paths[1].c_str(), header.sampleCount, width, height);
    return 0;
}

} // namespace mrv::tool
