/*
 * Loads Qt's qtbase_ja catalogue and installs it; the application object must already exist.
 */
#include "gui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mrv {

bool InstallToolkitTranslation() {
    // Parented to the application, which deletes it at exit, because installTranslator takes no
    // ownership.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace mrv
