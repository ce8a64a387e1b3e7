/*
 * Shows the possible readings of a text file as list rows and gives back the row the user picked.
 * OnOpen adds the rows in the order of the request's columns, so a row index is also an index into
 * them and Answer needs no lookup. The request is held by reference and must outlive the dialog.
 */
#include "dialogs/ColumnChoiceDialog.h"

#include <cstdio>

#include "core/NumericText.h"

namespace mrv {

namespace {

// Measured values span many decades (times in seconds, volts): six digits read best.
std::string Short(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string Row(const ImportColumn& c) {
    std::string name =
        c.column == kAllValues ? ColumnChoiceDialog::kAllValuesText : std::to_string(c.column);
    if (!c.name.empty()) {
        name += " " + c.name;
    }
    if (c.time) {
        name += " (時間)";
    }
    std::string first;
    for (const double v : c.first) {
        first += (first.empty() ? "" : ", ") + Short(v);
    }
    // The ellipsis tells that more values follow: 3 first values out of 10 read "1, 2, 3, …".
    if (c.count > c.first.size()) {
        first += ", …";
    }
    std::string count;
    FormatCount(c.count, count);
    // Without values there is no range to show. The cells stay empty but their tabs remain, so the
    // row keeps its five columns.
    const bool any = c.count > 0;
    return name + "\t" + first + "\t" + count + "\t" + (any ? Short(c.minimum) : "") + "\t" +
           (any ? Short(c.maximum) : "");
}

} // namespace

ColumnChoiceDialog::ColumnChoiceDialog(DialogHost& host, const ColumnChoiceRequest& request)
    : DialogModel(host), request_(request) {
    SetText(kIdUseTime, "時間列の間隔をｲﾝﾀｰﾊﾞﾙにする");
    SetText(kIdOk, "OK");
    SetText(kIdCancel, "ｷｬﾝｾﾙ");
    Control(kIdList);
    Control(kIdLeftOut);
}

std::string ColumnChoiceDialog::LeftOutText(uint32_t textColumns) {
    return textColumns == 0 ? ""
                            : "数値でない " + std::to_string(textColumns) + " 列は選べません。";
}

void ColumnChoiceDialog::OnOpen() {
    std::vector<std::string> rows;
    for (const ImportColumn& c : request_.columns) {
        rows.push_back(Row(c));
    }
    SetItems(kIdList, rows);
    SetSelection(kIdList, rows.empty() ? -1 : static_cast<int32_t>(request_.preselected));
    SetText(kIdLeftOut, LeftOutText(request_.textColumns));
    SetVisible(kIdLeftOut, request_.textColumns > 0);
    SetVisible(kIdUseTime, request_.hasTimeInterval);
    SetChecked(kIdUseTime, request_.hasTimeInterval);
    // SetSelection runs no hook, so OK has to be set here as well as in OnSelectionChanged.
    SetEnabled(kIdOk, Selection(kIdList) >= 0);
}

void ColumnChoiceDialog::OnSelectionChanged(int32_t id) {
    if (id == kIdList) {
        SetEnabled(kIdOk, Selection(kIdList) >= 0);
    }
}

void ColumnChoiceDialog::OnClicked(int32_t id) {
    if (id == kIdOk && Selection(kIdList) >= 0) {
        Host().EndDialog(DialogResult::Ok);
    } else if (id == kIdCancel) {
        Host().EndDialog(DialogResult::Cancel);
    }
}

ColumnChoiceAnswer ColumnChoiceDialog::Answer() const {
    ColumnChoiceAnswer answer;
    const int32_t selected = Selection(kIdList);
    // No selection also gives entry 0, the same as the first row, so the answer means a choice
    // only after OK, which needs a selection.
    answer.entry = selected >= 0 ? static_cast<size_t>(selected) : 0;
    answer.useTimeInterval = request_.hasTimeInterval && IsChecked(kIdUseTime);
    return answer;
}

} // namespace mrv
