#pragma once
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

#include "analysis/AnalysisInputs.h"

class QComboBox;
class QLabel;

namespace mrv {

class CAnalysisPictureWidget;

// The document as the analysis window reads it, on the UI thread.
struct AnalysisSource {
    AnalysisInputs inputs;           // stretchWindow is the window's own choice
    const double* samples = nullptr; // inputs.sampleCount of them, valid during the call
};

// "解析": the read-outs and the spectrum of the waveform, or of the stretch
// from the cursor to the time mark. A short timer compares what the analysis
// was made from with the document; when anything changed, a copy of the
// samples goes to the analysis worker and the window keeps responding until
// the result is posted back. Results of older requests are dropped.
class CAnalysisDlg : public QDialog {
    Q_OBJECT
public:
    using SourceReader = std::function<AnalysisSource()>;
    explicit CAnalysisDlg(SourceReader source, QWidget* parent = nullptr);
    ~CAnalysisDlg() override;

    CAnalysisPictureWidget& Picture() { return *picture_; }
    // Looks at the document now rather than at the next tick.
    void CheckSource();
    // Whether a submitted analysis has not come back yet.
    bool AnalysisPending() const { return pendingTicket_ != shownTicket_; }
    // The CSV and figure commands once their file has been chosen; a message
    // box when the file cannot be written.
    bool ExportCsvTo(const QString& path);
    bool SaveFigureTo(const QString& path);

private:
    void ShowResult(uint64_t ticket, const WaveformAnalysis& result);
    void OptionsChanged();
    void ExportCsv();
    void SaveFigure();
    void ShowError(const QString& text);

    SourceReader source_;
    CAnalysisPictureWidget* picture_ = nullptr;
    QComboBox* window_ = nullptr;
    QComboBox* axis_ = nullptr;
    QComboBox* unit_ = nullptr;
    QComboBox* shown_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer poll_;
    AnalysisInputs submitted_;
    bool anySubmitted_ = false;
    uint64_t pendingTicket_ = 0;
    uint64_t shownTicket_ = 0;
    std::unique_ptr<AnalysisWorker> worker_;
};

} // namespace mrv
