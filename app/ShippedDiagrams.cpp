#include "app/ShippedDiagrams.h"

#include <QDir>
#include <QFileInfo>

namespace app {

// PD_DIAGRAMS_FROM_BINDIR and PD_SOURCE_DATA_DIR come from CMake, so they follow the install
// layout and the checkout.
QString ShippedDiagramsFolder(const QString& executableDir) {
    const QString candidates[] = {
        QDir(executableDir).filePath(QStringLiteral(PD_DIAGRAMS_FROM_BINDIR)),
        QStringLiteral(PD_SOURCE_DATA_DIR),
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
