#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/TimeValue.h"
#include "file/TextImport.h"

namespace mrv {

// What the external data dialog asks when a text file can be read in more than one way.
struct ColumnChoiceRequest {
    std::string fileName;
    std::vector<ImportColumn> columns; // all values (if offered), then each column
    size_t preselected = 0;
    // The spacing of the first time column, when there is one, as an interval.
    bool hasTimeInterval = false;
    TimeValue timeInterval = 0;
    uint32_t textColumns = 0; // columns of text, which are not offered
};

struct ColumnChoiceAnswer {
    size_t entry = 0;             // into the request's columns
    bool useTimeInterval = false; // take the interval from the time column
};

// A dialog's host that can run the "列の選択" window modally over the dialog. The external
// data dialog asks its host for it; a host without it never offers a choice, as if cancelled.
class ColumnChooser {
public:
    virtual ~ColumnChooser() = default;
    // False when the user cancels.
    virtual bool ChooseColumn(const ColumnChoiceRequest& request, ColumnChoiceAnswer& answer) = 0;
};

// The request for a loaded import, or false when there is nothing to choose.
bool MakeColumnChoiceRequest(const std::string& fileName, const TextImport& in,
                             std::span<const double> plainValues, ColumnChoiceRequest& request);

} // namespace mrv
