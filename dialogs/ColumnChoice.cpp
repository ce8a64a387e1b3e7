/*
 * Turns a loaded text import that can be read in several ways into the request put to the user.
 */
#include "dialogs/ColumnChoice.h"

#include "file/ColumnFacts.h"

namespace mrv {

bool MakeColumnChoiceRequest(const std::string& fileName, const TextImport& in,
                             std::span<const double> plainValues, ColumnChoiceRequest& request) {
    if (!in.Loaded() || !in.NeedsChoice()) {
        return false;
    }
    request = ColumnChoiceRequest{};
    request.fileName = fileName;
    request.columns = DescribeColumns(in, plainValues);
    request.preselected = PreselectedColumn(request.columns);
    request.textColumns = in.table.textColumns;
    for (const ImportColumn& c : request.columns) {
        // The first time column decides: the break stops later ones from replacing it, even when
        // its spacing gives no interval.
        if (c.column != kAllValues && c.time) {
            request.hasTimeInterval = SpacingToInterval(c.spacing, request.timeInterval);
            break;
        }
    }
    return true;
}

} // namespace mrv
