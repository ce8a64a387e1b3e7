#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/DialogSettings.h"
#include "dialogs/ShapeDialog.h"
#include "draw/SpanEnvelope.h"

namespace mrv {

struct TextImport;

// "外部データの変換": resamples values read from a file onto the waveform's
// sampling time. Text files go through ReadTextImport: a file that can be read
// in more than one way (the columns of a table) asks the host, when it is a
// ColumnChooser, which one to take. ".mrv" and ".mrq" files go through
// ReadWaveformFile (the interval is then the file's sampling time). The user states the data's
// interval, where in the data to start (a time or a 1-based data number), coefficient, offset and
// interpolation; "ﾃﾞｰﾀ変換" takes the place of "作成". A small second preview
// shows the whole data, scaled to its own range.
//
// Driven like every dialog by control-id events; a file arrives through the
// host's file chooser ("参照・読込") or FilesDropped. Every length it works
// with (count x interval, a start within the data) stays in 64 bits: an
// interval whose data would not fits fails its check.
class ExternalDialog : public ShapeDialog {
public:
    static constexpr int32_t kIdFileName = 1002;
    static constexpr int32_t kIdCount = 1084;
    static constexpr int32_t kIdInterval = 1003;
    static constexpr int32_t kIdIntervalUnit = 1039;
    static constexpr int32_t kIdIntervalMark = 1089;
    static constexpr int32_t kIdStartTimeRadio = 1189;
    static constexpr int32_t kIdStartNumberRadio = 1170;
    static constexpr int32_t kIdConversionStart = 1088;
    static constexpr int32_t kIdConversionStartUnit = 1040;
    static constexpr int32_t kIdConversionStartMark = 1090;
    static constexpr int32_t kIdStartNumber = 1188;
    static constexpr int32_t kIdStartNumberMark = 1096;
    static constexpr int32_t kIdCoefficient = 1001;
    static constexpr int32_t kIdCoefficientMark = 1092;
    static constexpr int32_t kIdOffset = 1006;
    static constexpr int32_t kIdOffsetMark = 1093;
    static constexpr int32_t kIdInterpolation = 1041;
    static constexpr int32_t kIdInterpolationMark = 1094;
    static constexpr int32_t kIdMaxValue = 1086;
    static constexpr int32_t kIdMinValue = 1087;
    static constexpr int32_t kIdDataPreview = 1085;
    static constexpr int32_t kIdDataStartLabel = 1025;
    static constexpr int32_t kIdDataEndLabel = 1024;
    static constexpr int32_t kIdProgress = 1172;
    static constexpr int32_t kIdBrowse = 1054;
    static constexpr int32_t kIdConvert = 1052;

    static constexpr int32_t kModeTime = 0;
    static constexpr int32_t kModeNumber = 1;
    static constexpr int32_t kIntervalMaxLength = 8;

    static constexpr const char* kFileFilter =
        "CSVﾌｧｲﾙ (*.csv;*.txt)|*.csv;*.txt|MORAV-7 MORAV-72ﾌｧｲﾙ (*.mrq;*.mrv)|*.mrq;*.mrv|"
        "すべてのﾌｧｲﾙ (*.*)|*.*|";
    static constexpr const char* kConvertError = "変換エラーです。";

    ExternalDialog(DialogHost& host, const ShapeDialogRequest& request,
                   const ExternalSettings& settings);
    ~ExternalDialog() override;

    std::string Title() const override { return "外部データの変換"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::External; }
    void StoreSettings(DialogSettings& settings) const override;
    // The remembered block as the dialog holds it now.
    ExternalSettings Settings() const;

    bool DataLoaded() const { return dataLoaded_; }
    uint32_t ExternalCount() const { return externalCount_; }
    const double* ExternalData() const { return externalData_.get(); }
    TimeValue ExternalInterval() const { return externalInterval_; }
    TimeValue ExternalTotal() const { return externalTotal_; }
    TimeValue ConversionStart() const { return conversionStart_; }
    int32_t StartMode() const { return startMode_; }
    double Maximum() const { return maximum_; }
    double Minimum() const { return minimum_; }
    // The data scaled so that its minimum is -11 V and its maximum +11 V.
    const double* NormalizedData() const { return normalized_.get(); }
    const SpanEnvelope& DataEnvelope() const { return dataPreview_; }

protected:
    std::string MemoryMessage() const override {
        return "外部波形読込みのためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override;
    bool Generate(double* span) override;
    void BuildSketch(SketchCanvas& /*sketch*/, double* /*buffer*/) override {}
    bool HasSketch() const override { return false; }
    int32_t CreateButtonId() const override { return kIdConvert; }
    std::string CreateFailedMessage() const override { return kConvertError; }
    bool AllocateOwnBuffers() override;
    void OnFieldTextChanged(int32_t id) override;
    void OnFieldSelectionChanged(int32_t id) override;
    void OnFieldClicked(int32_t id) override;
    void OnFilesDropped(const std::vector<std::string>& paths) override;
    void OnPaint(Canvas& canvas, const Rect& clip) override;

private:
    void Browse();
    // A text file is read before anything changes, so that a cancelled column choice leaves
    // the dialog as it was.
    void Load(const std::string& path);
    void BeginLoad(const std::string& path);
    void FinishLoad(bool loaded);
    void ShowInterval(TimeValue interval);
    bool ReadWaveformData(const std::string& path);
    void ReadText(const std::string& path, TextImport& import);
    void ComputeStatistics();
    void ShowDataLabels();
    void RedrawPreviews();

    void IntervalChanged();
    void StartModeChanged();
    void StartChanged();
    // Puts a new period into its field and runs the period's change.
    void ResetPeriod(TimeValue period);

    bool CheckInterval();
    bool CheckStart();
    bool CheckCoefficient();
    bool CheckOffset();
    bool CheckInterpolation();

    std::unique_ptr<double[]> externalData_;
    std::unique_ptr<double[]> normalized_;
    std::unique_ptr<double[]> staged_; // a text file as read, before it is taken
    uint32_t externalCount_ = 0;
    bool dataLoaded_ = false;
    double maximum_ = 0.0;
    double minimum_ = 0.0;
    SpanEnvelope dataPreview_;

    TimeValue externalInterval_;
    TimeUnit intervalUnit_;
    TimeValue externalTotal_ = 0;
    int32_t startMode_ = kModeTime;
    TimeValue conversionStart_ = 0;
    uint32_t startNumber_ = 0;
    bool startValid_ = false;
    double coefficient_;
    double offset_;
    int32_t interpolation_;
};

} // namespace mrv
