#include "app/editor/Autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include "app/editor/DiagramEditor.h"

namespace app {

namespace {

// Long enough that a run of clicks is written once, short enough that a crash loses little.
constexpr int WriteDelayMs = 2000;

// Each editing process has a folder of its own under the root, so that two windows editing at
// once keep two copies; a folder whose lock's process has died holds a crashed edit.
const QString LockName = QStringLiteral("lock");
const QString DiagramName = QStringLiteral("diagram.json");
const QString SessionName = QStringLiteral("session.json");
const QString PictureName = QStringLiteral("background.png");

QString Root() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/autosave");
}

bool WriteAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A lock no process holds, so that a stale one is removed. The lock's age says nothing: an edit
// may go on for hours, and only a dead owner makes it stale.
std::unique_ptr<QLockFile> TakeLock(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(LockName));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        return nullptr;
    }
    return lock;
}

std::optional<TAutosave::TLeftOver> ReadLeftOver(const QString& folder) {
    const QDir dir(folder);
    const QByteArray text = ReadAll(dir.filePath(DiagramName));
    if (text.isEmpty()) {
        return std::nullopt;
    }
    try {
        auto records =
            pddata::ParseDiagram(text.toStdString(), dir.filePath(DiagramName).toStdString());
        const QJsonObject session =
            QJsonDocument::fromJson(ReadAll(dir.filePath(SessionName))).object();
        TAutosave::TLeftOver leftOver{.Records = {},
                                      .Path = session.value(QStringLiteral("path")).toString(),
                                      .Folder = folder,
                                      .TernaryRecords = std::nullopt};
        if (auto* binary = std::get_if<pddata::TBinaryDiagram>(&records)) {
            leftOver.Records = std::move(*binary);
        } else {
            leftOver.TernaryRecords = std::get<pddata::TTernaryDiagram>(std::move(records));
        }
        return leftOver;
    } catch (const pddata::EDataFile&) {
        return std::nullopt;
    }
}

// The copies of crashed edits: every folder with a copy whose lock no living process holds, until
// `visit` answers false.
template <class TVisit>
void ForEachLeftOver(const TVisit& visit) {
    const QDir root(Root());
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(name);
        if (!QFile::exists(QDir(folder).filePath(DiagramName))) {
            continue;  // empty, or being set up by a process that has not written yet
        }
        const std::unique_ptr<QLockFile> lock = TakeLock(folder);
        if (!lock) {
            continue;
        }
        std::optional<TAutosave::TLeftOver> leftOver = ReadLeftOver(folder);
        if (!leftOver) {
            // Never to be offered, so never to be kept.
            QDir(folder).removeRecursively();
            continue;
        }
        if (!visit(std::move(*leftOver))) {
            return;
        }
    }
}

}  // namespace

TAutosave::TAutosave(TDiagramEditor& editor, QObject* parent) : QObject(parent), editor_(editor) {
    const QString folder =
        QDir(Root()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (QDir().mkpath(folder)) {
        lock_ = TakeLock(folder);
    }
    timer_.setSingleShot(true);
    timer_.setInterval(WriteDelayMs);
    connect(&timer_, &QTimer::timeout, this, &TAutosave::WriteNow);
    connect(&editor_, &TDiagramEditor::Changed, &timer_, qOverload<>(&QTimer::start));
    // Saved, or undone back to what was saved: nothing is left to lose.
    connect(&editor_.UndoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean) {
            Discard();
        }
    });
}

TAutosave::~TAutosave() {
    if (!lock_) {
        return;
    }
    const QString folder = Folder();
    lock_.reset();
    // A copy not discarded stays for the next start to offer; an empty folder goes.
    if (!QFile::exists(QDir(folder).filePath(DiagramName))) {
        QDir(folder).removeRecursively();
    }
}

QString TAutosave::Folder() const {
    return lock_ ? QFileInfo(lock_->fileName()).absolutePath() : QString();
}

void TAutosave::WriteNow() {
    timer_.stop();
    if (!lock_) {
        return;
    }
    if (!editor_.Modified()) {
        Discard();
        return;
    }
    const QDir folder(Folder());
    pddata::TDiagramFile records = editor_.Records();
    const QImage picture = editor_.Picture();
    if (!picture.isNull()) {
        // The pixels are written again only when they changed: a scan takes a while to encode.
        if (picture.cacheKey() != pictureKey_) {
            QSaveFile file(folder.filePath(PictureName));
            if (file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit()) {
                pictureKey_ = picture.cacheKey();
            }
        }
        std::visit([](auto& r) { r.Background->Picture = PictureName.toStdString(); }, records);
    }
    try {
        const std::string text =
            pddata::FormatDiagram(records, folder.filePath(DiagramName).toStdString());
        const QJsonObject session{{QStringLiteral("path"), editor_.Path()}};
        // The session first: a copy is only taken for one once its diagram exists.
        WriteAtomically(folder.filePath(SessionName), QJsonDocument(session).toJson());
        WriteAtomically(folder.filePath(DiagramName), QByteArray::fromStdString(text));
    } catch (const pddata::EDataFile&) {
        // The editor holds only sound records; should one slip through, the last copy stays.
    }
}

void TAutosave::Discard() {
    timer_.stop();
    if (!lock_) {
        return;
    }
    const QDir folder(Folder());
    for (const QString& name : {DiagramName, SessionName, PictureName}) {
        QFile::remove(folder.filePath(name));
    }
    pictureKey_ = 0;
}

std::optional<TAutosave::TLeftOver> TAutosave::FindLeftOver() {
    std::optional<TLeftOver> found;
    ForEachLeftOver([&found](TLeftOver leftOver) {
        found = std::move(leftOver);
        return false;
    });
    return found;
}

void TAutosave::DiscardLeftOver() {
    if (const auto leftOver = FindLeftOver()) {
        DiscardLeftOver(*leftOver);
    }
}

pddata::TDiagramFile TAutosave::TLeftOver::Diagram() const {
    if (TernaryRecords) {
        return *TernaryRecords;
    }
    return Records;
}

void TAutosave::DiscardLeftOver(const TLeftOver& leftOver) {
    QDir(leftOver.Folder).removeRecursively();
}

}  // namespace app
