/*
 * Lays out the read-out fields and step buttons in one row and keeps each in a map under its id.
 * Text comes in through SetReadoutText and is shown as given; nothing is calculated here. A click
 * goes through OnButton to the handler as a command id. Setters skip an id that has no widget, so
 * callers need not check first.
 */
#include "app/qt/CDialogBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/ReadOnlyField.h"

namespace mrv {

namespace {

// Wide enough for '-419.4304000 mS' in the dialog font.
constexpr int kFieldChars = 15;

QLineEdit* MakeField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    MakeReadOnlyField(*field);
    field->setAlignment(Qt::AlignRight);
    // Measured in the field's own font. If a '0' is 7 pixels wide, the field becomes 15 * 7 + 8 =
    // 113 pixels.
    const int width = field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kFieldChars;
    field->setFixedWidth(width + 8);
    return field;
}

} // namespace

CDialogBar::CDialogBar(QWidget* parent) : QDockWidget(parent) {
    // QMainWindow identifies a dock by this name when it saves and restores its state, so a
    // renamed bar would not find a position saved under the old name.
    setObjectName(QStringLiteral("DialogBar"));
    // A thin grip at the left instead of a title row, so the bar stays low.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetVerticalTitleBar);
    setAllowedAreas(Qt::AllDockWidgetAreas);

    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(4, 2, 4, 2);

    // Adds a label in column 0 and its field in column 1 of the given row.
    auto addField = [this](QGridLayout* grid, int gridRow, const char* label, int32_t id,
                           QWidget* owner) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), owner), gridRow, 0);
        QLineEdit* field = MakeField(owner);
        field->setObjectName(QStringLiteral("field%1").arg(id));
        // Field, SetReadoutText and ClearFields work from this map. An id used twice would replace
        // the earlier entry and leave that field without updates.
        fields_[id] = field;
        grid->addWidget(field, gridRow, 1);
    };
    auto addButton = [this](QGridLayout* grid, int gridRow, int column, const char* text,
                            CommandId id, QWidget* owner) {
        auto* button = new QPushButton(QString::fromUtf8(text), owner);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        // Measured on two characters for every button, so all of them get the same width whatever
        // their own text is.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("≪≪")) + 12);
        // Stays disabled until SetButtonEnabled is called for this id.
        button->setEnabled(false);
        buttons_[id] = button;
        // The id is captured by value, because the click comes long after this helper has
        // returned.
        connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
        grid->addWidget(button, gridRow, column);
    };
    // Returns the box with its grid: fields go into the grid, and the caller still has to add the
    // box to the row.
    auto makeGroup = [content](const char* caption) {
        auto* group = new QGroupBox(QString::fromUtf8(caption), content);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(6, 2, 6, 4);
        grid->setVerticalSpacing(2);
        return std::make_pair(group, grid);
    };

    // The timebase has no group box of its own.
    auto* timebase = new QWidget(content);
    auto* timebaseGrid = new QGridLayout(timebase);
    // The top margin of 8 makes up for the caption that the group boxes have above their rows.
    timebaseGrid->setContentsMargins(0, 8, 6, 0);
    timebaseGrid->setVerticalSpacing(2);
    addField(timebaseGrid, 0, "トータル時間", kReadoutTotalTime, timebase);
    addField(timebaseGrid, 1, "サンプリング", kReadoutSamplingTime, timebase);
    row->addWidget(timebase);

    auto [cursor, cursorGrid] = makeGroup("カーソル");
    addField(cursorGrid, 0, "時間", kReadoutCursorTime, cursor);
    addField(cursorGrid, 1, "電圧", kReadoutCursorVolts, cursor);
    // The buttons take columns 2 and 3, beside the fields: single steps in the upper row, pages in
    // the lower.
    addButton(cursorGrid, 0, 2, "←", cmd::kStepBack, cursor);
    addButton(cursorGrid, 0, 3, "→", cmd::kStepForward, cursor);
    addButton(cursorGrid, 1, 2, "≪", cmd::kPageBack, cursor);
    addButton(cursorGrid, 1, 3, "≫", cmd::kPageForward, cursor);
    row->addWidget(cursor);

    auto [mark, markGrid] = makeGroup("タイムマーク");
    addField(markGrid, 0, "時間", kReadoutMarkTime, mark);
    addField(markGrid, 1, "電圧", kReadoutMarkVolts, mark);
    row->addWidget(mark);

    auto [interval, intervalGrid] = makeGroup("インターバル");
    addField(intervalGrid, 0, "カーソル－タイムマーク", kReadoutMarkInterval, interval);
    addField(intervalGrid, 1, "マウス－カーソル", kReadoutMouseInterval, interval);
    row->addWidget(interval);
    // Takes up the spare width, so the groups stay together at the left when the bar is wide.
    row->addStretch(1);

    // Called last because QDockWidget expects the content to have its layout already.
    setWidget(content);
}

void CDialogBar::OnButton(CommandId id) {
    // The button gives up the focus and stays disabled until the next
    // enabling pass finds its condition still holds.
    if (QLineEdit* cursorTime = Field(kReadoutCursorTime))
        cursorTime->setFocus();
    // Comes before the handler, so if the handler leads to an enabling pass, that pass has the
    // last word.
    SetButtonEnabled(id, false);
    // Calling an empty std::function would throw, so a click with no handler set ends here.
    if (handler_)
        handler_(id);
}

void CDialogBar::SetButtonEnabled(CommandId id, bool enabled) {
    if (QPushButton* button = Button(id))
        button->setEnabled(enabled);
}

QPushButton* CDialogBar::Button(CommandId id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

// Null for an unknown id. The lookup adds nothing to the map, and ClearFields depends on that,
// since it uses each stored pointer unchecked.
QLineEdit* CDialogBar::Field(int32_t fieldId) const {
    auto it = fields_.find(fieldId);
    return it == fields_.end() ? nullptr : it->second;
}

// An unknown id and an empty field both give an empty string.
QString CDialogBar::FieldText(int32_t fieldId) const {
    QLineEdit* field = Field(fieldId);
    return field != nullptr ? field->text() : QString();
}

void CDialogBar::ClearFields() {
    for (auto& [id, field] : fields_)
        field->clear();
}

void CDialogBar::SetReadoutText(int32_t fieldId, const std::string& text) {
    // fromStdString reads the text as UTF-8.
    if (QLineEdit* field = Field(fieldId))
        field->setText(QString::fromStdString(text));
}

} // namespace mrv
