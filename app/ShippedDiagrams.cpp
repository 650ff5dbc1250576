#include "app/ShippedDiagrams.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace app {

// PD_DIAGRAMS_FROM_BINDIR comes from CMake, so it follows the install layout. Only the program
// of the build tree is given PD_SOURCE_DATA_DIR, the checkout's data folder.
QString ShippedDiagramsFolder(const QString& executableDir) {
    const QStringList candidates = {
        QDir(executableDir).filePath(QStringLiteral(PD_DIAGRAMS_FROM_BINDIR)),
#ifdef PD_SOURCE_DATA_DIR
        QStringLiteral(PD_SOURCE_DATA_DIR),
#endif
    };
    for (const QString& candidate : candidates) {
        const QFileInfo folder(candidate);
        if (folder.isDir()) {
            return folder.canonicalFilePath();
        }
    }
    return {};
}

}  // namespace app
