/*
 * Loads measured data from a text or waveform file and resamples it into the span. Load reads text
 * into a staging buffer first, so a cancelled column choice leaves the current data alone;
 * BeginLoad then drops the old data, and FinishLoad works out the statistics, preview and times of
 * the new. The interval times the number of values gives the total time, which bounds the start
 * and the period, so CheckInterval has to run before CheckStart. The start can be typed as a time
 * or as a data number, and the other one is derived from it.
 */
#include "dialogs/ExternalDialog.h"

#include "draw/DeviceTrace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "core/NumericText.h"
#include "dialogs/ColumnChoice.h"
#include "draw/Palette.h"
#include "file/TextDataReader.h"
#include "file/TextImport.h"
#include "file/WaveformFile.h"
#include "file/WaveformFileLayout.h"
#include "synth/ResampleData.h"

namespace mrv {

namespace {

// The whole data is drawn from -11 V to +11 V whatever its own range.
constexpr double kPreviewHalfRange = 11.0;
// Below this spread the data counts as flat and is drawn on the middle line.
constexpr double kFlatSpread = 1e-6;

// Only the unit is wanted here; the formatted text is dropped.
TimeUnit AutoUnit(TimeValue value) {
    std::string text;
    TimeUnit unit = kUnitNs;
    FormatTimeAuto(value, text, unit);
    return unit;
}

// Waveform files are told by the last three letters of the name, any case.
bool IsWaveformFileName(const std::string& path) {
    // The name must be longer than the three letters compared, so a file called just "mrv" is read
    // as text.
    if (path.size() <= 3) {
        return false;
    }
    std::string tail = path.substr(path.size() - 3);
    for (char& c : tail) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return tail == "mrq" || tail == "mrv";
}

} // namespace

// The base starts with a period of 0, since the period follows from the data once a file is
// loaded.
ExternalDialog::ExternalDialog(DialogHost& host, const ShapeDialogRequest& request,
                               const ExternalSettings& settings)
    : ShapeDialog(host, request, 0, AutoUnit(0)), externalInterval_(settings.externalInterval),
      intervalUnit_(settings.externalIntervalUnit), coefficient_(settings.coefficient),
      offset_(settings.offset), interpolation_(settings.interpolation) {
    AddTimeUnitList(kIdIntervalUnit);
    AddTimeUnitList(kIdConversionStartUnit);
    // The order matters: the list index is stored as the interpolation setting, 0 for none and 1
    // for straight lines.
    SetItems(kIdInterpolation, {"補間なし", "直線補間"});
    for (int32_t id : {kIdIntervalMark, kIdConversionStartMark, kIdStartNumberMark,
                       kIdCoefficientMark, kIdOffsetMark, kIdInterpolationMark}) {
        SetText(id, "×");
        SetVisible(id, false);
    }
    SetText(kIdStartTimeRadio, "変換開始：");
    SetText(kIdStartNumberRadio, "開始ﾃﾞｰﾀ：");
    SetText(kIdBrowse, "参照・読込");
    SetText(kIdConvert, "ﾃﾞｰﾀ変換");
    SetMaxLength(kIdInterval, kIntervalMaxLength);
    for (int32_t id : {kIdFileName, kIdCount, kIdConversionStart, kIdStartNumber, kIdCoefficient,
                       kIdOffset, kIdDataPreview}) {
        Control(id);
    }
}

ExternalDialog::~ExternalDialog() = default;

ExternalSettings ExternalDialog::Settings() const {
    return ExternalSettings{externalInterval_, intervalUnit_, coefficient_, offset_,
                            interpolation_};
}

void ExternalDialog::StoreSettings(DialogSettings& settings) const {
    settings.external = Settings();
}

// Gets all three buffers or none. After one failure the later ones are not tried, and those
// already made are released, so no half-ready set remains.
bool ExternalDialog::AllocateOwnBuffers() {
    externalData_ = AllocateBuffer();
    normalized_ = externalData_ ? AllocateBuffer() : nullptr;
    staged_ = normalized_ ? AllocateBuffer() : nullptr;
    if (!externalData_ || !normalized_ || !staged_) {
        externalData_.reset();
        normalized_.reset();
        staged_.reset();
        return false;
    }
    return true;
}

void ExternalDialog::ShowFields() {
    dataPreview_.Clear();
    ShowTimeField(kIdInterval, kIdIntervalUnit, externalInterval_, intervalUnit_);
    ShowVoltsField(kIdCoefficient, coefficient_);
    ShowVoltsField(kIdOffset, offset_);
    // A stored setting other than 0 or 1 shows as no selection, which CheckInterpolation then
    // marks as invalid.
    SetSelection(kIdInterpolation,
                 interpolation_ == 0 || interpolation_ == 1 ? interpolation_ : -1);

    conversionStart_ = 0;
    TimeUnit zeroUnit = kUnitNs;
    std::string zero;
    FormatTimeAuto(0, zero, zeroUnit);
    SetText(kIdConversionStart, zero);
    SetSelection(kIdConversionStartUnit, zeroUnit);

    // Each showing starts in time mode at 0. The setters run no hook, so the mode, the radio
    // buttons and the enabled fields have to be set to match by hand.
    startMode_ = kModeTime;
    SetChecked(kIdStartTimeRadio, true);
    SetChecked(kIdStartNumberRadio, false);
    SetEnabled(kIdConversionStart, true);
    SetEnabled(kIdConversionStartUnit, true);
    SetEnabled(kIdStartNumber, false);

    // The buffers may still hold values; this flag and the count are what make them count as data.
    dataLoaded_ = false;
    externalCount_ = 0;
    SetPosition(kIdProgress, 0);
    SetVisible(kIdProgress, false);
    SetText(kIdCount, "0");
    for (int32_t id : {kIdMaxValue, kIdMinValue, kIdDataStartLabel, kIdDataEndLabel}) {
        SetText(id, "");
    }
}

// ---- events -----------------------------------------------------------------

void ExternalDialog::OnFieldTextChanged(int32_t id) {
    switch (id) {
    case kIdInterval:
        IntervalChanged();
        break;
    case kIdConversionStart:
    case kIdStartNumber:
        StartChanged();
        break;
    // These two change the values but not the times, so the start and the period need no new
    // check.
    case kIdCoefficient:
    case kIdOffset:
        Invalidate();
        break;
    default: // the read-only file name and count
        break;
    }
}

void ExternalDialog::OnFieldSelectionChanged(int32_t id) {
    switch (id) {
    case kIdIntervalUnit:
        IntervalChanged();
        break;
    case kIdConversionStartUnit:
        StartChanged();
        break;
    case kIdInterpolation:
        Invalidate();
        break;
    default:
        break;
    }
}

void ExternalDialog::OnFieldClicked(int32_t id) {
    switch (id) {
    case kIdBrowse:
        Browse();
        break;
    case kIdStartTimeRadio:
    case kIdStartNumberRadio:
        StartModeChanged();
        break;
    default:
        break;
    }
}

void ExternalDialog::OnFilesDropped(const std::vector<std::string>& paths) {
    if (paths.empty() || paths.front().empty()) {
        return;
    }
    Load(paths.front());
}

void ExternalDialog::Browse() {
    FileRequest request;
    request.filter = kFileFilter;
    std::string path;
    if (!Host().ChooseFile(request, path)) {
        return;
    }
    Load(path);
}

// ---- loading ----------------------------------------------------------------

void ExternalDialog::Load(const std::string& path) {
    if (IsWaveformFileName(path)) {
        // A waveform is read straight into externalData_, so the old data is given up before
        // reading, unlike text, which goes through staged_.
        BeginLoad(path);
        FinishLoad(ReadWaveformData(path));
        return;
    }
    TextImport import;
    ReadText(path, import);
    uint32_t column = import.SoleChoice();
    TimeValue timeInterval = 0;
    if (import.Loaded() && import.NeedsChoice()) {
        ColumnChoiceRequest request;
        // The result can be ignored because the same two conditions were tested just above.
        MakeColumnChoiceRequest(path, import, std::span<const double>(staged_.get(), kMaxSamples),
                                request);
        ColumnChoiceAnswer answer;
        // Cancel: the dialog stays as it was before the load.
        auto* chooser = dynamic_cast<ColumnChooser*>(&Host());
        // A host without a chooser, a cancel and an entry outside the list all end here, before
        // BeginLoad has changed anything.
        if (chooser == nullptr || !chooser->ChooseColumn(request, answer) ||
            answer.entry >= request.columns.size()) {
            return;
        }
        column = request.columns[answer.entry].column;
        // 0 means that the interval field keeps what the user typed.
        timeInterval = answer.useTimeInterval ? request.timeInterval : 0;
    }
    BeginLoad(path);
    // BeginLoad has already run, so a text file that cannot be read leaves the dialog without data
    // instead of going back to the old.
    if (!import.Loaded()) {
        Host().ShowMessage(TextImportMessage(import), MessageButtons::Ok);
        FinishLoad(false);
        return;
    }
    // Only a notice: the values that fit are still loaded below.
    if (ChoiceCutShort(import, column)) {
        Host().ShowMessage(TextDataMessage(TextDataStatus::TooMany), MessageButtons::Ok);
    }
    if (column == kAllValues) {
        // Trades the pointers instead of copying the values. The old data ends up in staged_,
        // where the next text read writes.
        std::swap(externalData_, staged_);
        externalCount_ = import.plainCount;
    } else {
        externalCount_ =
            TakeColumn(import.table, column, std::span<double>(externalData_.get(), kMaxSamples));
    }
    dataLoaded_ = true;
    if (timeInterval > 0) {
        // Goes before FinishLoad, whose IntervalChanged reads the interval back from the field.
        ShowInterval(timeInterval);
    }
    FinishLoad(true);
}

void ExternalDialog::BeginLoad(const std::string& path) {
    SetText(kIdFileName, path);
    ClearPreview();
    dataLoaded_ = false;
    externalCount_ = 0;
    dataPreview_.Clear();
    ShowDataLabels();
    RedrawPreviews();
    // With the count at 0 the total time drops to 0. The call in FinishLoad then sees a change
    // even if the new data lasts exactly as long as the old, and so sets the period afresh.
    IntervalChanged();
}

void ExternalDialog::FinishLoad(bool loaded) {
    if (loaded) {
        ComputeStatistics();
    } else {
        SetText(kIdFileName, "");
    }
    ShowDataLabels();
    RedrawPreviews();
    IntervalChanged();
}

void ExternalDialog::ShowInterval(TimeValue interval) {
    TimeUnit unit = kUnitNs;
    std::string text;
    FormatTimeAuto(interval, text, unit);
    SetText(kIdInterval, text);
    SetSelection(kIdIntervalUnit, unit);
}

// Reads the values and takes the interval from the file's header. The dialog settings that come
// with the file are dropped. On failure the count stays at the 0 that BeginLoad set.
bool ExternalDialog::ReadWaveformData(const std::string& path) {
    FileHeaderInfo header;
    DialogSettings unused = InitialDialogSettings();
    std::string message;
    if (!ReadWaveformFile(path, CurrentFormatVersion, header,
                          std::span<double>(externalData_.get(), kMaxSamples), unused, message)) {
        Host().ShowMessage(message, MessageButtons::Ok);
        return false;
    }
    externalCount_ = header.sampleCount;
    // Both factors are widened first, so the product is worked out in TimeValue.
    ShowInterval(static_cast<TimeValue>(header.samplingTicks) *
                 static_cast<TimeValue>(wavefile::kNsPerTick));
    dataLoaded_ = true;
    return true;
}

void ExternalDialog::ReadText(const std::string& path, TextImport& import) {
    Host().SetWaitCursor(true);
    SetPosition(kIdProgress, 0);
    SetVisible(kIdProgress, true);
    // The read blocks this event, so the bar must be shown now; the usual write-back comes only
    // after the event.
    Host().ShowControlsNow();

    ReadTextImport(path, std::span<double>(staged_.get(), kMaxSamples), import,
                   [this](int percent) {
                       SetPosition(kIdProgress, percent);
                       Host().ShowControlsNow();
                   });

    // The bar and the busy cursor go before any message or window is shown over them.
    SetPosition(kIdProgress, 0);
    SetVisible(kIdProgress, false);
    Host().ShowControlsNow();
    Host().SetWaitCursor(false);
}

void ExternalDialog::ComputeStatistics() {
    const double* data = externalData_.get();
    // With no values there is no data[0] to start from. The preview stays as BeginLoad cleared it.
    if (externalCount_ == 0) {
        maximum_ = 0.0;
        minimum_ = 0.0;
        return;
    }
    maximum_ = data[0];
    minimum_ = data[0];
    for (uint32_t i = 1; i < externalCount_; ++i) {
        maximum_ = data[i] > maximum_ ? data[i] : maximum_;
        minimum_ = data[i] < minimum_ ? data[i] : minimum_;
    }
    double* normalized = normalized_.get();
    // Keeps a zero or tiny spread out of the division below.
    if (std::fabs(maximum_ - minimum_) < kFlatSpread) {
        std::fill(normalized, normalized + externalCount_, 0.0);
    } else {
        // A straight line that takes the minimum to -11 and the maximum to +11. For data from 1 to
        // 5, c is 22 / 4 = 5.5 and d is -11 - 5.5 = -16.5, so 1 gives -11, 3 gives 0 and 5 gives
        // 11.
        const double c = 2.0 * kPreviewHalfRange / (maximum_ - minimum_);
        const double d = -kPreviewHalfRange - c * minimum_;
        for (uint32_t i = 0; i < externalCount_; ++i) {
            normalized[i] = d + c * data[i];
        }
    }
    // The inset matches the white area inside the frame that OnPaint draws.
    dataPreview_.Compute(normalized, externalCount_, State(kIdDataPreview).rect.Inset(1));
}

// Tells two empty cases apart: with nothing loaded the count is blank, while a loaded file without
// values shows its count and leaves only the range blank.
void ExternalDialog::ShowDataLabels() {
    if (!dataLoaded_) {
        for (int32_t id : {kIdCount, kIdMaxValue, kIdMinValue}) {
            SetText(id, "");
        }
        return;
    }
    ShowCountField(kIdCount, externalCount_);
    // A file without a single value has no range to show.
    if (externalCount_ == 0) {
        SetText(kIdMaxValue, "");
        SetText(kIdMinValue, "");
        return;
    }
    ShowVoltsField(kIdMaxValue, maximum_);
    ShowVoltsField(kIdMinValue, minimum_);
}

void ExternalDialog::RedrawPreviews() {
    RedrawPreview(false);
    Host().Redraw(State(kIdDataPreview).rect, false);
}

// ---- changes ----------------------------------------------------------------

void ExternalDialog::IntervalChanged() {
    // Kept because CheckInterval overwrites externalTotal_.
    const TimeValue oldTotal = externalTotal_;
    CheckInterval();
    // The period is replaced only when the total really changes, so retyping "2" as "2.0" keeps
    // the user's period.
    if (externalTotal_ != oldTotal) {
        const bool startValid = CheckStart();
        // The period becomes what is left after the start: a total of 10 ms with a start at 2 ms
        // gives 8 ms. An invalid start gives the whole total.
        ResetPeriod(startValid ? externalTotal_ - conversionStart_ : externalTotal_);
    }
    if (dataLoaded_) {
        std::string text;
        std::string label;
        TimeUnit unit = kUnitNs;
        FormatTimeAuto(externalTotal_, text, unit);
        UnitLabel(unit, label);
        SetText(kIdDataStartLabel, "0");
        SetText(kIdDataEndLabel, text + " " + label);
    } else {
        SetText(kIdDataStartLabel, "");
        SetText(kIdDataEndLabel, "");
    }
    Revalidate();
}

void ExternalDialog::StartModeChanged() {
    startMode_ = IsChecked(kIdStartNumberRadio) ? kModeNumber : kModeTime;
    const bool byTime = startMode_ == kModeTime;
    SetEnabled(kIdConversionStart, byTime);
    SetEnabled(kIdConversionStartUnit, byTime);
    SetEnabled(kIdStartNumber, !byTime);
    // CheckStart sets only the mark of the mode in use, so a mark left on the other field has to
    // be hidden here.
    ShowMark(byTime ? kIdStartNumberMark : kIdConversionStartMark, false);
    StartChanged();
}

void ExternalDialog::StartChanged() {
    // The three checks run before their results are combined, so that one failure does not keep
    // the others from updating their marks and values.
    const bool intervalValid = CheckInterval();
    const bool startValid = CheckStart();
    const bool periodValid = CheckPeriod();
    // Compared as a difference: start + period may pass 64 bits.
    if (intervalValid && startValid && periodValid &&
        Period() > externalTotal_ - conversionStart_) {
        // Shortens a period that runs past the end of the data: with a total of 10 ms, a start at
        // 4 ms and a period of 8 ms it becomes 6 ms. A shorter period is left as it is.
        ResetPeriod(externalTotal_ - conversionStart_);
    }
    Invalidate();
}

void ExternalDialog::ResetPeriod(TimeValue period) {
    TimeUnit unit = kUnitNs;
    std::string text;
    FormatTimeAuto(period, text, unit);
    SetText(kIdPeriod, text);
    SetSelection(kIdPeriodUnit, unit);
    // Needed because the setters above run no hook that would do it.
    Invalidate();
}

// ---- checks -----------------------------------------------------------------

bool ExternalDialog::CheckFields() {
    // The interval goes first, since CheckStart uses the total time it works out. In the lines
    // below the call stands left of the &&, so each check runs and sets its mark even after an
    // earlier one failed.
    bool valid = CheckInterval();
    valid = CheckStart() && valid;
    valid = CheckCoefficient() && valid;
    valid = CheckOffset() && valid;
    valid = CheckInterpolation() && valid;
    return dataLoaded_ && valid;
}

bool ExternalDialog::ParseFields() {
    // Unlike a plain parse, this also updates the marks and replaces the stored value of a field
    // that fails.
    return CheckFields();
}

bool ExternalDialog::CheckInterval() {
    intervalUnit_ = Selection(kIdIntervalUnit);
    TimeValue value = 0;
    externalInterval_ = ParseTimeText(Text(kIdInterval), intervalUnit_, value) ? value : 0;
    // A whole run of data longer than 64 bits of nanoseconds has no total
    // time to work with: such an interval is refused like a non-positive one.
    if (externalInterval_ > 0 && externalCount_ > 0 &&
        externalInterval_ >
            std::numeric_limits<TimeValue>::max() / static_cast<TimeValue>(externalCount_)) {
        // For 1,000 values the longest interval accepted is 9,223,372,036,854,775 ns, about 106
        // days.
        externalInterval_ = 0;
    }
    const bool valid = externalInterval_ > 0;
    ShowMark(kIdIntervalMark, !valid);
    externalTotal_ = valid ? static_cast<TimeValue>(externalCount_) * externalInterval_ : 0;
    // Stricter than the mark: the data must last at least one sampling step. Without data the
    // total is 0, so a good interval shows no mark and still fails for a positive sampling time.
    return externalTotal_ >= static_cast<TimeValue>(SamplingTime());
}

bool ExternalDialog::CheckStart() {
    const TimeValue dt = static_cast<TimeValue>(SamplingTime());
    if (startMode_ == kModeTime) {
        // The derived field is emptied first, so it stays blank when the typed one is invalid.
        SetText(kIdStartNumber, "");
        TimeValue value = 0;
        const bool parsed =
            ParseTimeText(Text(kIdConversionStart), Selection(kIdConversionStartUnit), value);
        conversionStart_ = parsed ? value : 0;
        // The start must leave room for one sampling step before the end of the data. Subtracting
        // dt from the total avoids a sum that could overflow.
        startValid_ = parsed && conversionStart_ >= 0 && conversionStart_ <= externalTotal_ - dt;
        if (startValid_ && externalInterval_ > 0) {
            // Numbers count from 1 and the division rounds down: with an interval of 1,000 ns, a
            // start at 2,500 ns falls in value 3, which begins at 2,000 ns.
            const auto number = static_cast<uint32_t>(conversionStart_ / externalInterval_ + 1);
            ShowCountField(kIdStartNumber, number);
        }
        ShowMark(kIdConversionStartMark, !startValid_);
        return startValid_;
    }
    // The same in the other direction: number 3 at an interval of 1,000 ns gives a start at (3 -
    // 1) * 1,000 = 2,000 ns.
    SetText(kIdConversionStart, "");
    uint32_t number = 0;
    const bool parsed = ParseCountText(Text(kIdStartNumber), number);
    startNumber_ = parsed ? number : 0;
    startValid_ = parsed && number >= 1 && number <= externalCount_;
    if (startValid_ && externalInterval_ > 0) {
        // number <= count, and count x interval was checked to fit.
        conversionStart_ = static_cast<TimeValue>(number - 1) * externalInterval_;
        TimeUnit unit = kUnitNs;
        std::string text;
        FormatTimeAuto(conversionStart_, text, unit);
        SetText(kIdConversionStart, text);
        SetSelection(kIdConversionStartUnit, unit);
    } else if (!startValid_) {
        conversionStart_ = 0;
    }
    ShowMark(kIdStartNumberMark, !startValid_);
    return startValid_;
}

bool ExternalDialog::CheckCoefficient() {
    double value = 0.0;
    const bool valid = ParseRealText(Text(kIdCoefficient), value);
    // An unreadable coefficient is stored as 0, so the result has to be tested before the value is
    // used; CheckOffset works the same way.
    coefficient_ = valid ? value : 0.0;
    ShowMark(kIdCoefficientMark, !valid);
    return valid;
}

bool ExternalDialog::CheckOffset() {
    double value = 0.0;
    const bool valid = ParseRealText(Text(kIdOffset), value);
    offset_ = valid ? value : 0.0;
    ShowMark(kIdOffsetMark, !valid);
    return valid;
}

bool ExternalDialog::CheckInterpolation() {
    const int32_t selection = Selection(kIdInterpolation);
    const bool valid = selection == 0 || selection == 1;
    interpolation_ = valid ? selection : -1;
    ShowMark(kIdInterpolationMark, !valid);
    return valid;
}

// ---- conversion and painting ---------------------------------------------------

bool ExternalDialog::Generate(double* span) {
    ResampleParams params;
    params.period = Period();
    params.conversionStart = conversionStart_;
    params.interval = externalInterval_;
    params.coefficient = coefficient_;
    params.offset = offset_;
    params.interpolation = interpolation_;
    return ResampleData(std::span<double>(span, kMaxSamples),
                        std::span<const double>(externalData_.get(), externalCount_),
                        SamplingTime(), params);
}

void ExternalDialog::OnPaint(Canvas& canvas, const Rect& clip) {
    ShapeDialog::OnPaint(canvas, clip);
    const Rect outer = State(kIdDataPreview).rect;
    // An empty rect leaves no area to draw the preview in.
    if (outer.IsEmpty()) {
        return;
    }
    canvas.SetClip(clip);
    canvas.FillRect(outer.Inset(1), kWhite);
    canvas.FrameRect(outer, kBlack);
    if (dataLoaded_) {
        // Takes the normalized values, since dataPreview_ was computed from them and not from the
        // raw data.
        DrawTraceAtDevice(canvas, dataPreview_, normalized_.get(), externalCount_, kTraceColor,
                          nullptr);
    }
    canvas.SetClip(std::nullopt);
}

} // namespace mrv
