#pragma once
#include "dialogs/ColumnChoice.h"
#include "dialogs/DialogModel.h"

namespace mrv {

// "列の選択": lists the ways a text data file can be read (all values, each column) with the
// header name, the first values, the count, the minimum and the maximum, and returns the one
// chosen. The check box takes the interval from a time column's spacing; it is shown only
// when there is one. A line under the list says how many columns of text were left out.
// OK ends with the choice, Cancel (or closing) with none.
class ColumnChoiceDialog : public DialogModel {
public:
    static constexpr int32_t kIdList = 1;
    static constexpr int32_t kIdUseTime = 2;
    static constexpr int32_t kIdOk = 3;
    static constexpr int32_t kIdCancel = 4;
    static constexpr int32_t kIdLeftOut = 5; // how many text columns are not offered

    // The list's column captions, separated by TAB as its rows are.
    static constexpr const char* kListCaptions = "列\t先頭の値\tﾃﾞｰﾀ数\t最小値\t最大値";
    static constexpr const char* kAllValuesText = "すべての値 (ﾌｧｲﾙの順)";

    ColumnChoiceDialog(DialogHost& host, const ColumnChoiceRequest& request);

    std::string Title() const override { return "列の選択"; }
    ColumnChoiceAnswer Answer() const;

    // "数値でない N 列は選べません。" for N columns of text.
    static std::string LeftOutText(uint32_t textColumns);

protected:
    void OnOpen() override;
    void OnSelectionChanged(int32_t id) override;
    void OnClicked(int32_t id) override;

private:
    const ColumnChoiceRequest& request_;
};

} // namespace mrv
