/*
 * Holds the recent-file list in memory. The constructor only reads the settings key; Add and
 * Remove write the whole list back to that key after changing it.
 */
#include "app/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace app {

namespace {

const QString Key = QStringLiteral("recentFiles");

QString Absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

TRecentFiles::TRecentFiles(QSettings& settings) : settings_(settings) {
    // Whatever another version or a hand edit left there: strings only, each once.
    for (const QString& path : settings_.value(Key).toStringList()) {
        // Entries read from the settings are not made absolute. Empty and repeated paths are
        // skipped, and only the first MaxCount are kept.
        if (!path.isEmpty() && !files_.contains(path) && files_.size() < MaxCount) {
            files_.append(path);
        }
    }
}

void TRecentFiles::Add(const QString& path) {
    const QString absolute = Absolute(path);
    // Removing the path first moves an already listed file to the front instead of listing it
    // twice.
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > MaxCount) {
        files_.removeLast();
    }
    Store();
}

void TRecentFiles::Remove(const QString& path) {
    // The settings are written only when something was removed, so an unlisted path leaves them
    // untouched.
    if (files_.removeAll(Absolute(path)) > 0) {
        Store();
    }
}

void TRecentFiles::Store() {
    settings_.setValue(Key, files_);
}

}  // namespace app
