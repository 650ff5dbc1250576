#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace app {

// The diagram files opened last, newest first, kept in the user's settings so that they outlive
// the program. A file is listed once, under its absolute path, and the list keeps the last
// MaxCount.
class TRecentFiles {
  public:
    static constexpr int MaxCount = 8;

    // Reads the list from `settings`, which must outlive this object.
    explicit TRecentFiles(QSettings& settings);

    const QStringList& Files() const { return files_; }
    void Add(const QString& path);
    void Remove(const QString& path);

  private:
    void Store();

    QSettings& settings_;
    QStringList files_;
};

}  // namespace app
