/*
 * Checks the Qt binding of the platform layer. While a TQtPlatform object lives, the system
 * colours read from the application palette, ShowMessage opens a modal information box with one Ok
 * button, and SetScreenCursor drives QGuiApplication's override cursor. Once the object is
 * destroyed, the colours read their defaults again, no override cursor is left, and later cursor
 * calls no longer reach Qt. Each test makes its own binding inside a scope so that the checks
 * after it see what the destructor leaves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <utility>
#include <vector>

#include "app/QtPlatform.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "platform/Screen.h"

namespace {

using platform::TColor;

TEST(QtPlatform, TakesTheSystemColoursFromTheApplicationPalette) {
    // Resetting first keeps the recorded defaults from being colours that an earlier test left
    // behind.
    platform::ResetSystemColors();
    const std::vector<TColor> systemColors = {platform::clBtnFace,    platform::clWindow,
                                              platform::clWindowText, platform::clWindowFrame,
                                              platform::clInfoBk,     platform::clInfoText};
    std::vector<TColor> defaults;
    for (const TColor color : systemColors) {
        defaults.push_back(platform::ColorToRGB(color));
    }

    // The application palette is process-wide, so it is put back below, or later tests would read
    // these colours.
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    // Each role gets its own triple, so a mix-up of roles shows as a wrong value. For example,
    // Button read for clWindow would give 1, 2, 3 instead of 4, 5, 6.
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Text, QColor(7, 8, 9));
    palette.setColor(QPalette::Shadow, QColor(10, 11, 12));
    palette.setColor(QPalette::ToolTipBase, QColor(13, 14, 15));
    palette.setColor(QPalette::ToolTipText, QColor(16, 17, 18));
    QApplication::setPalette(palette);
    {
        // The binding is created after setPalette, and its scope closes before the palette is
        // restored.
        const app::TQtPlatform binding;
        EXPECT_EQ(platform::ColorToRGB(platform::clBtnFace), platform::RGB(1, 2, 3));
        EXPECT_EQ(platform::ColorToRGB(platform::clWindow), platform::RGB(4, 5, 6));
        EXPECT_EQ(platform::ColorToRGB(platform::clWindowText), platform::RGB(7, 8, 9));
        EXPECT_EQ(platform::ColorToRGB(platform::clWindowFrame), platform::RGB(10, 11, 12));
        EXPECT_EQ(platform::ColorToRGB(platform::clInfoBk), platform::RGB(13, 14, 15));
        EXPECT_EQ(platform::ColorToRGB(platform::clInfoText), platform::RGB(16, 17, 18));
    }
    QApplication::setPalette(original);

    // With the binding gone and the palette restored, each colour must match the default recorded
    // at the start.
    for (std::size_t i = 0; i < systemColors.size(); ++i) {
        EXPECT_EQ(platform::ColorToRGB(systemColors[i]), defaults[i]) << "restored colour " << i;
    }
}

TEST(QtPlatform, ShowsMessagesInAnInformationBoxWithOk) {
    const app::TQtPlatform binding;
    QString shownText;
    std::vector<QMessageBox::StandardButton> buttons;
    QTimer closer;
    // ShowMessage blocks in the box's modal loop, so this timer does the work a user would do.
    // Every 10 ms it looks for an active QMessageBox, records its text and buttons, and clicks Ok
    // so that ShowMessage returns.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        shownText = box->text();
        for (QAbstractButton* button : box->buttons()) {
            buttons.push_back(box->standardButton(button));
        }
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(10);

    // The Cyrillic text checks that a UTF-8 std::string arrives unchanged in the QString the box
    // shows.
    platform::ShowMessage("Увеличьте пожалуйста разрешение экрана до 800x600 пикселей или выше.");

    EXPECT_EQ(
        shownText,
        QStringLiteral("Увеличьте пожалуйста разрешение экрана до 800x600 пикселей или выше."));
    EXPECT_EQ(buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
}

// Qt stacks override cursors: each shape must replace the last, and crDefault must leave none.
TEST(QtPlatform, TheScreenCursorOverridesEveryWindowsCursorUntilItIsTheDefaultAgain) {
    using Shape = std::optional<Qt::CursorShape>;
    // Yields nullopt when no override cursor is active, and otherwise the shape on top.
    const auto overriding = []() -> Shape {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor != nullptr ? Shape(cursor->shape()) : std::nullopt;
    };
    // The step to crCross right after crHourGlass must replace the wait cursor, not stack on it.
    // If it stacked, the following crDefault would leave WaitCursor showing.
    const std::vector<std::pair<platform::TCursor, Shape>> steps = {
        {platform::crHourGlass, Qt::WaitCursor}, {platform::crDefault, std::nullopt},
        {platform::crHourGlass, Qt::WaitCursor}, {platform::crCross, Qt::CrossCursor},
        {platform::crHourGlass, Qt::WaitCursor}, {platform::crDefault, std::nullopt},
    };
    {
        const app::TQtPlatform binding;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            platform::SetScreenCursor(steps[i].first);
            EXPECT_EQ(overriding(), steps[i].second) << "step " << i;
        }
        // An hourglass is left on deliberately, so the check after the scope tests that the
        // destructor removes it.
        platform::SetScreenCursor(platform::crHourGlass);
    }
    EXPECT_EQ(overriding(), std::nullopt) << "the binding left its cursor behind";
    platform::SetScreenCursor(platform::crDefault);
    // After destruction this call must change nothing, which shows the binding's cursor handler
    // was removed.
    platform::SetScreenCursor(platform::crHourGlass);
    EXPECT_EQ(overriding(), std::nullopt) << "the binding's handler outlived it";
    platform::SetScreenCursor(platform::crDefault);
}

}  // namespace
