#pragma once
// The window "出力の確認": the output check of the document's waveform, kept
// up to date by Follow(), which the main window calls after every command
// and edit. Checks that take long run on the runner's worker.
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "core/SampleChange.h"
#include "output/OutputCheckRunner.h"

class QFormLayout;
class QLabel;
class QListWidget;

namespace mrv {

class CSGEDoc;
class SeamPlotWidget;

class COutputCheckWnd : public QWidget {
public:
    // `moveCursor` takes the main plot's cursor to a sample.
    COutputCheckWnd(const CSGEDoc& doc, std::function<void(uint32_t)> moveCursor, QWidget* parent);
    ~COutputCheckWnd() override;

    // Checks again when the samples, the timebase or the output settings
    // have changed since the last check.
    void Follow();
    const OutputCheckResult& Shown() const { return shown_; }
    // Checks from now on with the attached unit's line, or the nominal line
    // again (nullopt).
    void SetUnitLine(std::optional<CalibrationLine> line);

    static constexpr size_t kSeamSamples = 32; // on each side of the seam

private:
    void ShowResult();
    void TakeResult();

    const CSGEDoc& doc_;
    std::function<void(uint32_t)> moveCursor_;
    QFormLayout* figures_ = nullptr;
    QLabel* heading_ = nullptr;
    SeamPlotWidget* seamPlot_ = nullptr;
    QListWidget* stretches_ = nullptr;
    OutputCheckResult shown_;
    uint64_t checkedRevision_ = 0;
    uint32_t checkedCount_ = 0;
    uint32_t checkedTicks_ = 0;
    OutputSettings checkedSettings_{};
    bool checked_ = false;
    std::optional<CalibrationLine> unitLine_;
    std::unique_ptr<OutputCheckRunner> runner_; // last: its worker stops first
};

} // namespace mrv
