#pragma once
#include <QApplication>

#include <cstdlib>

namespace mrv::bench {

// One application object for the whole benchmark program, on the offscreen
// platform unless the caller chose another.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        static QApplication app(argc, argv);
    }
}

} // namespace mrv::bench
