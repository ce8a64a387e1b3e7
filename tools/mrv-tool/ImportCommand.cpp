// mrv-tool import FILE [--column N|all]: reads a text data file as the external data dialog
// does and prints the reading chosen (all values, or a column of a table) with its header name,
// count, minimum and maximum, and the interval a time column gives.
#include <cstdio>
#include <string>
#include <vector>

#include "core/TimeValue.h"
#include "file/ColumnFacts.h"
#include "file/TextImport.h"
#include "tools/mrv-tool/ToolCommand.h"

namespace mrv::tool {
namespace {

constexpr const char* kUsage = "usage: mrv-tool import FILE [--column N|all]";

// The note starts with a blank because it is appended straight after "columns": 2 text columns
// give " (and 2 of text, left out)", and none give an empty string.
std::string TextColumnsNote(const TextTable& table) {
    return table.textColumns == 0
               ? ""
               : " (and " + std::to_string(table.textColumns) + " of text, left out)";
}

int RunImport(const std::vector<std::string>& args) {
    std::string path;
    // Kept apart from column, which starts as kAllValues and so cannot tell whether --column was
    // given.
    bool chosen = false;
    uint32_t column = kAllValues;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--column") {
            // The order of the tests matters: args[i + 1] is read only once it is known to exist.
            // A second --column is refused.
            if (chosen || i + 1 == args.size() || !ParseColumnChoice(args[i + 1], column)) {
                return ToolFail(kUsage);
            }
            chosen = true;
            ++i;
        } else if (path.empty() && !args[i].empty()) {
            path = args[i];
        } else {
            return ToolFail(kUsage);
        }
    }
    if (path.empty()) {
        return ToolFail(kUsage);
    }
    std::vector<double> values(kMaxSamples);
    TextImport in;
    ReadTextImport(path, values, in);
    if (!in.Loaded()) {
        return ToolFail(path + ": " + TextImportMessage(in));
    }
    const std::vector<ImportColumn> columns = DescribeColumns(in, values);
    // With a single reading, --column may be omitted, all or 1; --column 2 fails here.
    if (!in.NeedsChoice()) {
        // One way to read the file: all its values, or the one column of a table.
        if (chosen && column != kAllValues && column != 1) {
            return ToolFail(path + ": holds one column of values, so --column " +
                            ColumnChoiceWord(column) + " names none");
        }
        // Replaces whatever was asked for by the number of the only reading, so that the search
        // below finds it. With no columns the search finds nothing and ends in the error after it.
        column = columns.empty() ? kAllValues : columns.front().column;
    } else if (!chosen) {
        return ToolFail(path + ": a table of " + std::to_string(in.table.columnCount) + " columns" +
                        TextColumnsNote(in.table) +
                        "; say which to read:" + ColumnChoiceList(columns, "\n  --column ", ""));
    }
    // Points into columns, which must therefore stay unchanged until the last use of picked.
    const ImportColumn* picked = nullptr;
    for (const ImportColumn& c : columns) {
        picked = c.column == column ? &c : picked;
    }
    if (picked == nullptr) {
        return ToolFail(path + ": there is no --column " + ColumnChoiceWord(column) +
                        "; it can be read as:" + ColumnChoiceList(columns, "\n  --column ", ""));
    }
    // Only a warning: the values that were kept are still reported and the exit code stays 0.
    if (ChoiceCutShort(in, picked->column)) {
        // The first values are loaded all the same, as in the dialog.
        PrintLine(stderr, "mrv-tool: " + path + ": " + TextDataMessage(TextDataStatus::TooMany));
    }
    PrintLine(stdout, "column = " + ColumnChoiceWord(picked->column));
    PrintLine(stdout, "header = " + picked->name);
    std::printf("count = %u\n", picked->count);
    // Without values there is no minimum or maximum, but both keys are printed so the set of lines
    // stays the same.
    if (picked->count > 0) {
        std::printf("minimum = %.17g\nmaximum = %.17g\n", picked->minimum, picked->maximum);
    } else {
        std::printf("minimum =\nmaximum =\n");
    }
    // Searches every column, not just the picked one: with time in column 1, --column 2 still
    // prints the interval. The first time column whose spacing converts wins; if none does, the
    // line is left out.
    for (const ImportColumn& c : columns) {
        TimeValue interval = 0;
        if (c.column != kAllValues && c.time && SpacingToInterval(c.spacing, interval)) {
            std::printf("interval = %lld ns\n", static_cast<long long>(interval));
            break;
        }
    }
    return 0;
}

const ToolCommandRegistrar kImport{{
    "import",
    "import FILE [--column N|all]  read a text data file as the external data dialog does",
    "      Prints the column read (all: every value in file order), its header name, count,\n"
    "      minimum and maximum (%.17g; empty when there is no value) and, when the file has\n"
    "      a time column (evenly spaced, in seconds), its interval in ns. A table (a header,\n"
    "      or rows of the same number of fields) needs --column unless it has one column.\n"
    "      More than 262144 values keep the first ones and warn on standard error; an\n"
    "      invalid or unreadable file prints the dialog's message and exits with 1.",
    RunImport,
}};

} // namespace
} // namespace mrv::tool
