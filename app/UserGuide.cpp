#include "app/UserGuide.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace app {

namespace {

const QString GuideName = QStringLiteral("user-guide.html");

}  // namespace

// PD_GUIDE_FROM_BINDIR (the installed documentation folder relative to the installed bin
// folder) comes from CMake, so it follows the install layout. Only the program of the build tree
// is given PD_SOURCE_DOCS_DIR, the checkout's docs folder.
QString UserGuidePath(const QString& executableDir) {
    const QStringList candidates = {
        QDir(executableDir).filePath(QStringLiteral(PD_GUIDE_FROM_BINDIR "/") + GuideName),
#ifdef PD_SOURCE_DOCS_DIR
        QDir(QStringLiteral(PD_SOURCE_DOCS_DIR)).filePath(GuideName),
#endif
    };
    for (const QString& candidate : candidates) {
        const QFileInfo file(candidate);
        if (file.isFile()) {
            return file.canonicalFilePath();
        }
    }
    return {};
}

}  // namespace app
