// GoogleTest main for the Qt tests: one QApplication for the whole program.
#include <QApplication>
#include <gtest/gtest.h>

#include "gui/QtTranslation.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // As the program does at start-up.
    mrv::InstallToolkitTranslation();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
