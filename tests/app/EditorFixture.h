#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <variant>

#include "app/BinaryView.h"
#include "app/editor/DiagramEditor.h"
#include "data/DiagramFile.h"

namespace app_test {

// The shipped binary diagram, traced from a picture placed by four calibration points at the
// corners of its plot: the picture's plot runs from (20, 130) to (180, 20).
inline pddata::TBinaryDiagram TracedRecords() {
    auto records =
        std::get<pddata::TBinaryDiagram>(pddata::ReadDiagramFile(PD_DATA_DIR "/SiO2-Al2O3.json"));
    records.Background = pddata::TBackgroundRecord{
        .Picture = "scan.png",
        .Opacity = 0.5,
        .Calibration = {
            {20, 130, 0, 1400}, {180, 130, 100, 1400}, {20, 20, 0, 2100}, {180, 20, 100, 2100}}};
    return records;
}

inline QImage ScanPicture(QRgb colour = qRgb(200, 180, 120)) {
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A binary view with an editor on it, editing TracedRecords from a file in a folder of its own
// with its picture beside it. Nothing reaches the user's own folders.
class EditorTest : public ::testing::Test {
  protected:
    EditorTest() {
        QStandardPaths::setTestModeEnabled(true);
        view.resize(900, 650);
        path = folder.filePath(QStringLiteral("traced.json"));
        pddata::WriteDiagramFile(TracedRecords(), path.toStdString());
        EXPECT_TRUE(ScanPicture().save(folder.filePath(QStringLiteral("scan.png"))));
        editor.Start(TracedRecords(), path);
    }

    QTemporaryDir folder;
    QString path;
    app::TBinaryView view;
    app::TDiagramEditor editor{view};
};

}  // namespace app_test
