/*
 * Shows the output check of the document and keeps it current. Follow() compares the document with
 * what was last checked and, on a change, hands a copy of the samples to the runner. The result
 * comes back through TakeResult(), directly for a short check or by a queued call from the worker,
 * and ShowResult() rebuilds the whole display from it. The widgets are touched on the window's
 * thread only.
 */
#include "output/qt/COutputCheckWnd.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/CSGEDoc.h"
#include "gui/PainterCanvas.h"
#include "output/OutputCheckRows.h"
#include "output/SeamPlot.h"

namespace mrv {

class SeamPlotWidget : public QWidget {
public:
    explicit SeamPlotWidget(QWidget* parent) : QWidget(parent) {
        setMinimumSize(360, 140);
        setAccessibleName(QString::fromUtf8("継ぎ目の前後の出力レベル"));
    }
    void SetLevels(SeamLevels levels) {
        // The widget keeps its own copy, since a repaint can come at any time after the call;
        // update() only schedules one.
        levels_ = std::move(levels);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PainterCanvas canvas(painter, width(), height(), kDefaultFaceColor);
        DrawSeamPlot(canvas, levels_);
    }

private:
    SeamLevels levels_;
};

namespace {

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

COutputCheckWnd::COutputCheckWnd(const CSGEDoc& doc, std::function<void(uint32_t)> moveCursor,
                                 QWidget* parent)
    : QWidget(parent, Qt::Tool), doc_(doc), moveCursor_(std::move(moveCursor)) {
    setWindowTitle(QString::fromUtf8("出力の確認"));
    setObjectName(QStringLiteral("OutputCheck"));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    layout->addWidget(heading_);
    figures_ = new QFormLayout();
    layout->addLayout(figures_);
    // The 32 in this text is kSeamSamples written out, so the two must change together.
    layout->addWidget(
        new QLabel(QString::fromUtf8("継ぎ目の前後 (最後と最初の各 32 サンプル)"), this));
    seamPlot_ = new SeamPlotWidget(this);
    layout->addWidget(seamPlot_, 1);
    layout->addWidget(
        new QLabel(QString::fromUtf8("切り詰められる区間 (ダブルクリックでカーソルを移動)"), this));
    stretches_ = new QListWidget(this);
    stretches_->setMinimumHeight(90);
    layout->addWidget(stretches_, 1);
    connect(stretches_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (moveCursor_) {
            moveCursor_(item->data(Qt::UserRole).toUInt());
        }
    });
    // The worker only posts an event; the result is taken on this thread.
    QPointer<COutputCheckWnd> self(this);
    // The runner must exist before Follow() below, which uses it. The queued call runs later in
    // the window's event loop, so it tests the pointer again before using the window.
    runner_ = std::make_unique<OutputCheckRunner>([self] {
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self) {
                    self->TakeResult();
                }
            },
            Qt::QueuedConnection);
    });
    Follow();
}

COutputCheckWnd::~COutputCheckWnd() = default;

void COutputCheckWnd::Follow() {
    if (!doc_.HasWaveform()) {
        return;
    }
    const uint64_t revision = doc_.LastSampleChange().revision;
    const OutputSettings settings = doc_.GetOutputSettings();
    // The main window calls this after every command, so an unchanged document must cost little:
    // the samples are not compared, their revision stands for them.
    if (checked_ && revision == checkedRevision_ && doc_.SampleCount() == checkedCount_ &&
        doc_.SamplingTicks() == checkedTicks_ && SameOutputSettings(settings, checkedSettings_)) {
        return;
    }
    // Noted when the check is asked for, not when it ends, so that further calls do not request
    // the same check again while the worker is busy.
    checked_ = true;
    checkedRevision_ = revision;
    checkedCount_ = doc_.SampleCount();
    checkedTicks_ = doc_.SamplingTicks();
    checkedSettings_ = settings;
    OutputCheckInput input;
    input.samplingTicks = checkedTicks_;
    input.settings = settings;
    if (unitLine_) {
        input.line = *unitLine_;
        input.source = CalibrationSource::Unit;
    }
    // A copy, because the document can be edited while the worker still reads the samples.
    std::vector<double> samples(doc_.Samples(), doc_.Samples() + checkedCount_);
    if (runner_->Check(std::move(samples), input)) {
        TakeResult();
    } else {
        // Until the worker answers, the figures of the previous check stay below this heading.
        heading_->setText(QString::fromUtf8("確認中…"));
    }
}

void COutputCheckWnd::SetUnitLine(std::optional<CalibrationLine> line) {
    unitLine_ = line;
    // The line is not among the values Follow() compares, so without this the old figures would
    // stay until the next edit.
    checked_ = false;
    Follow();
}

void COutputCheckWnd::TakeResult() {
    // A queued call can find nothing waiting, when a later foreground check has already replaced
    // and taken the result; the display then stays as it is.
    if (runner_->Take(shown_)) {
        ShowResult();
    }
}

void COutputCheckWnd::ShowResult() {
    heading_->setText(
        QString::fromUtf8(shown_.Passes() ? "そのまま出力されます。" : "出力が波形と異なります。"));
    while (figures_->rowCount() > 0) {
        // removeRow() also deletes the row's labels, so repeated checks do not pile up widgets.
        figures_->removeRow(0);
    }
    for (const CheckRow& row : OutputCheckRows(shown_)) {
        auto* value = new QLabel(Utf8(row.value), this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        figures_->addRow(Utf8(row.label + ":"), value);
    }
    seamPlot_->SetLevels(LevelsAcrossSeam(shown_, kSeamSamples));
    stretches_->clear();
    for (const StretchRow& row : StretchRows(shown_)) {
        auto* item = new QListWidgetItem(Utf8(row.text), stretches_);
        // The sample index travels with the item, and the double click handler reads it back to
        // move the cursor.
        item->setData(Qt::UserRole, row.first);
    }
}

} // namespace mrv
