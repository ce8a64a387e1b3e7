// mrv.read_table: a text data file read as the external data dialog reads it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "file/ColumnFacts.h"
#include "file/TextImport.h"
#include "python/PyErrors.h"
#include "python/PyTable.h"

namespace mrv::py {

namespace {

// One file as read, kept in memory, so the Python methods do not go back to the disk. The readings
// list the ways the file can be read, and a column a caller names is checked against it.
struct Table {
    std::string path;
    TextImport in;
    std::vector<double> plain; // the reading of every value in file order, when there is one
    std::vector<ImportColumn> readings;

    // Takes a column number from 1 or kAllValues. The pointer leads into readings and is null for
    // a column that cannot be read.
    const ImportColumn* Find(uint32_t column) const {
        for (const ImportColumn& c : readings) {
            if (c.column == column) {
                return &c;
            }
        }
        return nullptr;
    }
    // The first column flagged as time wins; the reading of all values is passed over.
    std::optional<uint32_t> TimeColumn() const {
        for (const ImportColumn& c : readings) {
            if (c.column != kAllValues && c.time) {
                return c.column;
            }
        }
        return std::nullopt;
    }
    // A column number from 1, a header name or "all".
    uint32_t ColumnOf(const pb::object& column) const {
        // Text is a header name even when it looks like a number: "2" asks for the column headed
        // 2, the integer 2 for the second column.
        if (pb::isinstance<pb::str>(column)) {
            const std::string name = column.cast<std::string>();
            uint32_t number = 0;
            // Tested before the headers, so a column that is itself headed "all" is reached by its
            // number.
            if (name == "all") {
                number = kAllValues;
            } else {
                const auto named = std::find(in.table.names.begin(), in.table.names.end(), name);
                // A column without a header can have an empty name, so an empty text could match
                // one by accident and is refused.
                if (name.empty() || named == in.table.names.end()) {
                    throw pb::key_error(path + ": no column is named '" + name + "'");
                }
                // Positions count from 0 and columns from 1: with the headers t and v, "v" is at
                // position 1 and gives column 2.
                number = static_cast<uint32_t>(named - in.table.names.begin()) + 1;
            }
            if (Find(number) == nullptr) {
                throw pb::key_error(path + ": cannot be read as column " + name);
            }
            return number;
        }
        const int64_t number = column.cast<int64_t>();
        // The test for less than 1 comes first, so zero and negative numbers are refused before
        // the cast to unsigned.
        if (number < 1 || Find(static_cast<uint32_t>(number)) == nullptr) {
            throw pb::index_error(path + ": there is no column " + std::to_string(number) +
                                  "; it can be read as:" + ColumnChoiceList(readings, " ", ","));
        }
        return static_cast<uint32_t>(number);
    }
};

std::unique_ptr<Table> Read(const pb::object& pathObject) {
    auto t = std::make_unique<Table>();
    t->path = pb::str(pb::module_::import("os").attr("fspath")(pathObject));
    {
        pb::gil_scoped_release release;
        // The reader gets a buffer of full size, which is then cut to the values read, or to none
        // without a plain reading. The cut has to come before DescribeColumns, which is given the
        // vector.
        t->plain.resize(kMaxSamples);
        ReadTextImport(t->path, t->plain, t->in);
        t->plain.resize(t->in.plainRead ? t->in.plainCount : 0);
        if (t->in.Loaded()) {
            t->readings = DescribeColumns(t->in, t->plain);
        }
    }
    if (!t->in.Loaded()) {
        const std::string text = t->path + ": " + TextImportMessage(t->in);
        std::error_code ec;
        PyObject* type = t->in.status == TextDataStatus::Invalid ? nullptr
                         : std::filesystem::exists(t->path, ec)  ? PyExc_OSError
                                                                 : PyExc_FileNotFoundError;
        if (type == nullptr) {
            // The import returns the module already loaded. The borrowed pointer stays valid
            // because the module's dict holds the class.
            type = pb::module_::import("mrv").attr("FileFormatError").ptr();
        }
        PyErr_SetString(type, text.c_str());
        throw pb::error_already_set();
    }
    // Reached only when the file loaded: what was read is kept, and the caller is warned.
    if (t->in.status == TextDataStatus::TooMany) {
        WarnAll({t->path + ": " + TextDataMessage(TextDataStatus::TooMany)});
    }
    return t;
}

} // namespace

void BindTable(pb::module_& m) {
    using namespace pybind11::literals;
    pb::class_<Table>(m, "Table", R"(A text data file as the external data dialog reads it.

A file of numbers can be read as all its values in file order ("all"); a table (rows of the
same number of fields, optionally after a byte-order mark and header lines) also column by
column, from 1.)")
        .def_property_readonly(
            "names",
            [](const Table& t) {
                std::vector<std::string> names = t.in.table.names;
                // Keeps names[i] in step with column i + 1: three columns with one name give that
                // name and two empty texts.
                names.resize(t.in.table.columnCount);
                return names;
            },
            "The header's name of each column (empty texts when it has none); [] for a file "
            "that is not a table.")
        .def_property_readonly(
            "columns", [](const Table& t) { return t.in.table.columnCount; },
            "How many columns the table has (0 when the file is not a table).")
        .def_property_readonly(
            "readings",
            [](const Table& t) {
                std::vector<pb::object> out;
                for (const ImportColumn& c : t.readings) {
                    out.push_back(c.column == kAllValues ? pb::object(pb::str("all"))
                                                         : pb::object(pb::int_(c.column)));
                }
                return out;
            },
            "The ways the file can be read, as values() takes them: 'all' and column numbers.")
        .def(
            "values",
            [](const Table& t, const pb::object& column) {
                const uint32_t number = t.ColumnOf(column);
                if (number == kAllValues) {
                    // Without an owner object pybind11 copies the data, so the array does not
                    // depend on this Table.
                    return pb::array_t<double>(static_cast<pb::ssize_t>(t.plain.size()),
                                               t.plain.data());
                }
                // TakeColumn gets room for kMaxSamples values and returns how many to copy into
                // the array.
                std::vector<double> room(kMaxSamples);
                const uint32_t n = TakeColumn(t.in.table, number, room);
                return pb::array_t<double>(static_cast<pb::ssize_t>(n), room.data());
            },
            "column"_a = pb::str("all"),
            "The values of a column (a number from 1 or a header name), or of 'all', as a new "
            "float64 array.")
        .def_property_readonly(
            "time_column", [](const Table& t) { return t.TimeColumn(); },
            "The column that is a time axis (evenly spaced, in seconds), or None.")
        .def_property_readonly(
            "interval_ns",
            [](const Table& t) -> std::optional<int64_t> {
                const std::optional<uint32_t> column = t.TimeColumn();
                TimeValue interval = 0;
                // Find cannot return null here, because TimeColumn took the number from the same
                // readings.
                if (!column || !SpacingToInterval(t.Find(*column)->spacing, interval)) {
                    return std::nullopt;
                }
                return interval;
            },
            "The time column's interval in whole nanoseconds, as an import takes it, or None.")
        .def("__repr__", [](const Table& t) {
            return "<mrv.Table " + t.path + ": " + std::to_string(t.in.table.columnCount) +
                   " columns, " + std::to_string(t.in.table.rowCount) + " rows>";
        });
    m.def("read_table", &Read, "path"_a, R"(Reads a text data file as the external data dialog does.

Raises
------
FileFormatError
    The file holds no readable data (the dialog's message, with the line and text where it
    stops).
OSError
    It cannot be opened or read.
)");
}

} // namespace mrv::py
