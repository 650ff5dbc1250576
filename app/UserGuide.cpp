#include "app/UserGuide.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

const QString GuideName = QStringLiteral("user-guide.html");

}  // namespace

// PD_GUIDE_FROM_BINDIR (the installed documentation folder relative to the installed bin
// folder) and PD_SOURCE_DOCS_DIR come from CMake, so they follow the install layout and the
// checkout.
QString UserGuidePath(const QString& executableDir) {
    const QString candidates[] = {
        QDir(executableDir).filePath(QStringLiteral(PD_GUIDE_FROM_BINDIR "/") + GuideName),
        QDir(QStringLiteral(PD_SOURCE_DOCS_DIR)).filePath(GuideName),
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
