/*
 * Loads a text file as a plain run of numbers, as a table, or as both, and describes the readings
 * so that one can be chosen. ReadTextImport tries a strict table first, then the plain reader,
 * then a looser table, and stops at the first that settles the outcome. DescribeColumns lists what
 * the result offers, PreselectedColumn picks a default, and TakeColumn copies a chosen table
 * column out. The remaining functions convert choices to and from the words scripts use, and build
 * messages.
 */
#include "file/TextImport.h"

#include <algorithm>
#include <cstdint>

#include "file/ColumnFacts.h"
#include "file/FileLayer.h"
#include "file/TextPlainStop.h"

namespace mrv {

namespace {

// How many values of each column a chooser shows.
constexpr size_t kFirstValues = 3;

TextDataStatus StatusOf(TextTableStatus status) {
    switch (status) {
    case TextTableStatus::Table:
        return TextDataStatus::Ok;
    case TextTableStatus::OpenError:
        return TextDataStatus::OpenError;
    case TextTableStatus::NotTable:
    case TextTableStatus::Invalid:
        return TextDataStatus::Invalid;
    case TextTableStatus::ReadError:
        break;
    }
    return TextDataStatus::ReadError;
}

// Looks at n values that lie stride apart, so the same code serves the plain values (stride 1) and
// one column of a table stored row by row.
ImportColumn Describe(uint32_t column, std::string name, const double* values, size_t n,
                      size_t stride) {
    ImportColumn c;
    c.column = column;
    c.name = std::move(name);
    c.count = static_cast<uint32_t>(n);
    // With no values there is no range, and minimum and maximum keep their zeros.
    if (n > 0) {
        DataRange(values, n, stride, c.minimum, c.maximum);
    }
    c.time = FindTimeSpacing(values, n, stride, c.spacing);
    for (size_t i = 0; i < std::min(n, kFirstValues); ++i) {
        c.first.push_back(values[i * stride]);
    }
    return c;
}

} // namespace

void ReadTextImport(FileLayer& layer, const std::string& path, std::span<double> values,
                    TextImport& out, const TextDataProgress& progress, size_t blockSize) {
    out = TextImport{};
    // Rows of two numbers or more, with nothing else, are a table that today's reader reads
    // too: without a decimal comma each field is one of its tokens, converted the same way, so
    // its values are the cells in order and the file is read once. The bar shows this read
    // only once it is known to be such a table, so that any other file shows exactly what
    // today's reader shows.
    std::vector<int> steps;
    // The per cents are held back in steps and replayed below only if this read is the one that
    // counts.
    const TextTableStatus first = ReadTextTable(
        layer, path, true, out.table, out.place,
        [&steps](int percent) { steps.push_back(percent); }, blockSize);
    // A failure of this first attempt is not the one to report, so its place is dropped.
    out.place = TextPlace{};
    if (first == TextTableStatus::Table && !out.table.decimalCommas) {
        const std::vector<double>& cells = out.table.cells;
        const size_t count = std::min(cells.size(), values.size());
        std::copy(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(count),
                  values.begin());
        out.plainRead = true;
        out.plainCount = static_cast<uint32_t>(count);
        // Either limit makes the plain reading incomplete: the table was itself cut, or it has
        // more cells than values can hold.
        out.plainStatus = out.table.tooMany || cells.size() > values.size()
                              ? TextDataStatus::TooMany
                              : TextDataStatus::Ok;
        out.status = out.plainStatus;
        for (const int percent : steps) {
            if (progress) {
                progress(percent);
            }
        }
        return;
    }
    // A table that gets past the shortcut has decimal commas and is kept. The plain reader takes a
    // comma as a separator, so it reads 1,5 as 1 and 5, and both readings are offered.
    if (first != TextTableStatus::Table) {
        out.table = TextTable{};
    }
    uint32_t count = 0;
    TextDataStatus status = TextDataStatus::Ok;
    if (ReadTextData(layer, path, values, count, status, progress, blockSize)) {
        // A table with decimal commas keeps the table it was found to be.
        out.status = status;
        out.plainRead = true;
        out.plainStatus = status;
        out.plainCount = count;
        return;
    }
    out.table = TextTable{};
    // Only invalid data is worth another try as a table; a file that cannot be opened or read ends
    // here. values may already hold numbers from the refused read, but plainRead stays false, so
    // DescribeColumns does not list them.
    if (status != TextDataStatus::Invalid) {
        out.status = status;
        return;
    }
    const TextTableStatus table =
        ReadTextTable(layer, path, false, out.table, out.place, progress, blockSize);
    out.status = StatusOf(table);
    // Both readings failed: the place is the one that got further, the table's on a tie.
    TextPlace plain;
    if (table == TextTableStatus::Invalid && FindPlainStop(layer, path, plain, blockSize) &&
        plain.line > out.place.line) {
        out.place = plain;
    }
    // StatusOf gives Ok for a table that was cut, so the cut has to be added here.
    if (table == TextTableStatus::Table && out.table.tooMany) {
        out.status = TextDataStatus::TooMany;
    }
}

void ReadTextImport(const std::string& path, std::span<double> values, TextImport& out,
                    const TextDataProgress& progress) {
    ReadTextImport(FileLayer::Default(), path, values, out, progress);
}

std::string TextImportMessage(const TextImport& in) {
    std::string message = TextDataMessage(in.status);
    if (in.status == TextDataStatus::Invalid && in.place.line > 0) {
        message += "\n\n" + std::to_string(in.place.line) + " 行目: " + in.place.text;
    }
    return message;
}

std::vector<ImportColumn> DescribeColumns(const TextImport& in,
                                          std::span<const double> plainValues) {
    std::vector<ImportColumn> columns;
    if (in.plainRead) {
        columns.push_back(Describe(kAllValues, "", plainValues.data(),
                                   std::min<size_t>(in.plainCount, plainValues.size()), 1));
    }
    const TextTable& t = in.table;
    // Without a table columnCount is 0 and nothing is added. Otherwise column c starts at cell c
    // and goes on every columnCount cells: with 3 columns, the second has cells 1, 4, 7 and so on,
    // and is listed as number 2.
    for (uint32_t c = 0; c < t.columnCount; ++c) {
        columns.push_back(
            Describe(c + 1, t.names[c], t.cells.data() + c, t.rowCount, t.columnCount));
    }
    return columns;
}

// Returns an index into columns, not a column number. The all-values entry is passed over, but as
// the first entry it is still the fallback when each table column is a time axis or there is no
// table.
size_t PreselectedColumn(const std::vector<ImportColumn>& columns) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].column != kAllValues && !columns[i].time) {
            return i;
        }
    }
    return 0;
}

// Column 0 means all values, which the table cannot give, so it is refused like a number past the
// last column. Rows beyond the end of out are left out.
uint32_t TakeColumn(const TextTable& table, uint32_t column, std::span<double> out) {
    if (column == 0 || column > table.columnCount) {
        return 0;
    }
    const uint32_t n = std::min<uint32_t>(table.rowCount, static_cast<uint32_t>(out.size()));
    for (uint32_t row = 0; row < n; ++row) {
        out[row] = table.Cell(row, column - 1);
    }
    return n;
}

// column is written only on success, so the caller's value survives a refused text.
bool ParseColumnChoice(const std::string& text, uint32_t& column) {
    if (text == "all") {
        column = kAllValues;
        return true;
    }
    uint32_t value = 0;
    for (const char c : text) {
        // Up to 429496728 the next step gives at most 4294967289, which fits in 32 bits. Anything
        // larger is refused before it can wrap around.
        if (c < '0' || c > '9' || value > (UINT32_MAX - 9) / 10) {
            return false;
        }
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    // Zero is kAllValues inside the program, but in text that choice must be spelled "all".
    if (text.empty() || value == 0) {
        return false;
    }
    column = value;
    return true;
}

std::string ColumnChoiceWord(uint32_t column) {
    return column == kAllValues ? "all" : std::to_string(column);
}

// The separator goes before each entry but the first, so none trails at the end.
std::string ColumnChoiceList(const std::vector<ImportColumn>& columns, const std::string& lead,
                             const std::string& separator) {
    std::string list;
    for (const ImportColumn& c : columns) {
        list += (list.empty() ? "" : separator) + lead + ColumnChoiceWord(c.column);
        if (!c.name.empty()) {
            list += " \"" + c.name + "\"";
        }
        if (c.time) {
            list += " (time)";
        }
    }
    return list;
}

// The plain reading and the table have limits of their own, so one can be cut while the other is
// complete.
bool ChoiceCutShort(const TextImport& in, uint32_t column) {
    return column == kAllValues ? in.plainRead && in.plainStatus == TextDataStatus::TooMany
                                : in.table.tooMany;
}

} // namespace mrv
