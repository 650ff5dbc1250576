#pragma once

// The steps the scripted edit sessions take as a user takes them: typing into a dialog's fields
// key by key, ticking its boxes, confirming it, triggering the window's commands, clicking on the
// picture under the editing layer, and comparing the pictures of two diagrams along their lines.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/editor/EditOverlay.h"

namespace app_test {

// Key by key; QTest::keyClicks takes Latin-1 only, and the names are Russian.
inline void TypeText(QWidget* field, const QString& text) {
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Replaces what the dialog's field `name` (a line edit or a spin box) holds with `text`, as a
// user would: select all, delete, type.
inline void TypeInto(QWidget& dialog, const char* name, const QString& text) {
    QWidget* field = dialog.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(field, nullptr) << name;
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
        spin->selectAll();
    } else {
        FAIL() << name << " takes no text";
    }
    QTest::keyClick(field, Qt::Key_Backspace);
    TypeText(field, text);
}

inline void Check(QWidget& dialog, const char* name, bool on) {
    auto* box = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    if (box->isChecked() != on) {
        QTest::keyClick(box, Qt::Key_Space);
    }
    EXPECT_EQ(box->isChecked(), on) << name;
}

inline void Accept(QWidget& popup) {
    QTest::keyClick(&popup, Qt::Key_Return);
    if (popup.isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(&popup)) {
            dialog->accept();
        }
    }
}

inline void Trigger(QWidget& window, const char* action) {
    auto* found = window.findChild<QAction*>(QLatin1String(action));
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
    QApplication::processEvents();
}

// Where the picture's pixel lies on the screen, as the editing layer shows the picture now.
inline QPoint OnScreen(const app::TEditOverlay& overlay, QPointF picturePixel) {
    // The picture as the user sees it: laid out and painted.
    QApplication::processEvents();
    const std::optional<QTransform> toWidget = overlay.PictureToWidget();
    EXPECT_TRUE(toWidget.has_value());
    return toWidget.value_or(QTransform()).map(picturePixel).toPoint();
}

// With PD_GUIDE_IMAGES set to a folder, the window's picture for the user guide goes there.
inline void Screenshot(QWidget& window, const char* name) {
    const QString dir = qEnvironmentVariable("PD_GUIDE_IMAGES");
    if (dir.isEmpty()) {
        return;
    }
    QApplication::processEvents();
    QDir().mkpath(dir);
    // Quality 0 is PNG's strongest compression: the pictures go into the repository.
    EXPECT_TRUE(window.grab().save(QDir(dir).filePath(QLatin1String(name)), "PNG", 0));
}

// The black pixels of either picture (of one size) that lie farther than a pixel from every
// black pixel of the other.
inline std::vector<QPoint> BlackStrays(const QImage& a, const QImage& b) {
    const auto black = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               (image.pixel(x, y) & 0xFFFFFF) == 0;
    };
    const auto nearBlack = [&](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (black(image, x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    };
    std::vector<QPoint> strays;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((black(a, x, y) && !nearBlack(b, x, y)) ||
                (black(b, x, y) && !nearBlack(a, x, y))) {
                strays.emplace_back(x, y);
            }
        }
    }
    return strays;
}

}  // namespace app_test
