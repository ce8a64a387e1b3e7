#include <gtest/gtest.h>

#include "gui/QtDialogHost.h"

namespace mrv {
namespace {

TEST(QtDialogHostTest, FileFiltersBecomeQtFilters) {
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"MRVファイル (*.mrv)|*.mrv||", "MRVファイル (*.mrv)"},
        {"MORAV-7 MORAV-72ファイル (*.mrq;*.mrv)|*.mrq;*.mrv|すべてのファイル (*.*)|*.*||",
         "MORAV-7 MORAV-72ファイル (*.mrq *.mrv);;すべてのファイル (*.*)"},
        {"Data|*.csv;*.txt", "Data (*.csv *.txt)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToQtFileFilter(c.filter), QString::fromUtf8(c.expected)) << c.filter;
    }
}

} // namespace
} // namespace mrv
