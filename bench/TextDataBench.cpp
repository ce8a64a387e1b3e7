// Reading 262144 values from text data files of three shapes, against reading the same bytes
// without parsing (the floor) and against the same parse converting each token with strtod;
// and the import as the external data dialog runs it (the plain reader, then the look for a
// table) on those and on an oscilloscope's file: header lines, then 262144 rows of a time
// column and two channels, which only the table reader reads; and a spreadsheet's, with quoted
// names and a quoted column of text between the time and the channel.
// MRV_TEXT_BENCH_FILES=FOLDER writes the files there and keeps them, so that
// bench/import-vs-python.sh can time other readers on exactly these bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/TimeValue.h"
#include "file/FileLayer.h"
#include "file/TextDataReader.h"
#include "file/TextImport.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kValues = 262144;

// A measured-looking signal in volts: a sine with a little deterministic noise.
double Sample(uint32_t i) {
    const double noise = static_cast<double>((i * 2654435761u) >> 20) / 4096.0 - 0.5;
    return 4.5 * std::sin(i * 0.001) + 0.01 * noise;
}

struct Shape {
    const char* name;
    const char* format; // printf format of one value
    uint32_t columns;   // values per line, separated by ","
    const char* lineEnd;
    bool exponentD; // "E" written as "D"
    bool scope = false;
    bool sheet = false; // a spreadsheet's: quoted names, a quoted column of text
};

const Shape kShapes[] = {
    {"one-per-line.txt", "%.9g", 1, "\n", false},
    {"four-columns.csv", "%.6f", 4, "\n", false},
    {"d-exponents-crlf.txt", "%.6E", 1, "\r\n", true},
    {"scope-header-time-2ch.csv", "%.4f", 3, "\r\n", false, true},
    {"sheet-quoted-time-note-ch1.csv", "%.4f", 2, "\r\n", false, true, true},
};
constexpr int kPlainShapes = 3;

// Parameter lines and column names, then one row a sample: the time in seconds and two channels.
std::string MakeScopeText(const Shape& shape) {
    std::string text = "Model,DSO-7104\r\nRecord Length,262144\r\nSample Interval,1e-06\r\n"
                       "Time,CH1,CH2\r\n";
    char row[96];
    for (uint32_t i = 0; i < kValues; ++i) {
        const double time = (static_cast<double>(i) - kValues / 2.0) * 1e-6;
        std::snprintf(row, sizeof row, "%.6e,%.4f,%.4f%s", time, Sample(i), Sample(i + 7) * 0.5,
                      shape.lineEnd);
        text += row;
    }
    return text;
}

// Quoted names, then one row a sample: the time, a quoted remark (a text column) and a channel.
std::string MakeSheetText(const Shape& shape) {
    std::string text = "\"Time\",\"Note\",\"CH1\"\r\n";
    char row[96];
    for (uint32_t i = 0; i < kValues; ++i) {
        const double time = static_cast<double>(i) * 1e-6;
        std::snprintf(row, sizeof row, "%.6e,\"%s\",%.4f%s", time, i % 1000 == 0 ? "mark" : "",
                      Sample(i), shape.lineEnd);
        text += row;
    }
    return text;
}

std::string MakeText(const Shape& shape) {
    if (shape.sheet) {
        return MakeSheetText(shape);
    }
    if (shape.scope) {
        return MakeScopeText(shape);
    }
    std::string text;
    char number[64];
    for (uint32_t i = 0; i < kValues; ++i) {
        std::snprintf(number, sizeof number, shape.format, Sample(i));
        for (char* p = number; shape.exponentD && *p != '\0'; ++p) {
            *p = *p == 'E' ? 'D' : *p;
        }
        text += number;
        text += (i + 1) % shape.columns == 0 ? shape.lineEnd : ",";
    }
    return text;
}

struct BenchFiles {
    fs::path folder;
    bool keep = false;

    BenchFiles() {
        if (const char* given = std::getenv("MRV_TEXT_BENCH_FILES")) {
            folder = given;
            keep = true;
        } else {
            folder = fs::temp_directory_path() / ("mrv-text-bench-" + std::to_string(::getpid()));
        }
        fs::create_directories(folder);
        for (const auto& shape : kShapes) {
            std::ofstream out(folder / shape.name, std::ios::binary | std::ios::trunc);
            const std::string text = MakeText(shape);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out.good()) {
                std::abort();
            }
        }
    }
    ~BenchFiles() {
        if (!keep) {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    }
    std::string Path(int shape) const { return (folder / kShapes[shape].name).string(); }
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void BM_ReadTextData(benchmark::State& state) {
    const std::string path = Files().Path(static_cast<int>(state.range(0)));
    std::vector<double> values(mrv::kMaxSamples);
    for (auto _ : state) {
        uint32_t count = 0;
        mrv::TextDataStatus status;
        if (!mrv::ReadTextData(path, values, count, status) || count != kValues) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(path));
    state.SetLabel(kShapes[state.range(0)].name);
}
BENCHMARK(BM_ReadTextData)
    ->DenseRange(0, kPlainShapes - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The import as the dialog runs it, up to the values of the column a user would choose (all
// values of a plain file).
void BM_ReadTextImport(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const std::string path = Files().Path(shape);
    std::vector<double> values(mrv::kMaxSamples);
    std::vector<double> column(mrv::kMaxSamples);
    for (auto _ : state) {
        mrv::TextImport in;
        mrv::ReadTextImport(path, values, in);
        const bool table = kShapes[shape].scope || kShapes[shape].columns > 1;
        uint32_t count = in.plainCount;
        if (kShapes[shape].scope) {
            count = mrv::TakeColumn(in.table, 2, column);
        }
        if (!in.Loaded() || in.IsTable() != table ||
            (table && in.table.columnCount != kShapes[shape].columns) || count != kValues) {
            state.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(column.data());
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(path));
    state.SetLabel(kShapes[shape].name);
}
BENCHMARK(BM_ReadTextImport)
    ->DenseRange(0, static_cast<int>(std::size(kShapes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: the same file read through the same layer and block size, not parsed.
void BM_ReadBytesOnly(benchmark::State& state) {
    const std::string path = Files().Path(static_cast<int>(state.range(0)));
    auto& layer = mrv::FileLayer::Default();
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        const int fd = layer.OpenRead(path);
        int64_t got = 0;
        do {
            got = layer.Read(fd, block.data(), block.size());
            benchmark::DoNotOptimize(block.data());
        } while (got == static_cast<int64_t>(block.size()));
        layer.Close(fd);
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(path));
    state.SetLabel(kShapes[state.range(0)].name);
}
BENCHMARK(BM_ReadBytesOnly)
    ->DenseRange(0, static_cast<int>(std::size(kShapes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A peer: the whole file in memory, split at separators, each token converted by strtod.
void BM_SplitAndStrtod(benchmark::State& state) {
    const std::string path = Files().Path(static_cast<int>(state.range(0)));
    std::vector<double> values(mrv::kMaxSamples);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t count = 0;
        std::string token;
        for (size_t i = 0; i <= text.size(); ++i) {
            const char c = i < text.size() ? text[i] : '\n';
            if (c == '\n' || c == '\r' || c == ',' || c == ' ' || c == '\t' || c == ';') {
                if (!token.empty()) {
                    values[count++] = std::strtod(token.c_str(), nullptr);
                    token.clear();
                }
            } else {
                token += c == 'D' ? 'E' : c;
            }
        }
        if (count != kValues) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(path));
    state.SetLabel(kShapes[state.range(0)].name);
}
BENCHMARK(BM_SplitAndStrtod)
    ->DenseRange(0, kPlainShapes - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
