/*
 * Connects the platform layer's message, printer, colour and cursor hooks to Qt when a TQtPlatform
 * is constructed and disconnects them when it is destroyed. Cursor changes from the platform
 * arrive through the registered lambda and go to ShowScreenCursor, which keeps at most one entry
 * of its own on Qt's override-cursor stack and records that entry in overriding_.
 */
#include "app/QtPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPalette>
#include <QString>

#include "app/QtPrinter.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "platform/Screen.h"

namespace app {

namespace {

platform::TColor ToTColor(const QColor& color) {
    return platform::RGB(static_cast<std::uint8_t>(color.red()),
                         static_cast<std::uint8_t>(color.green()),
                         static_cast<std::uint8_t>(color.blue()));
}

// The box is modal over the active window and titled with the application's display name.
void ShowInformation(const std::string& text) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                             QString::fromStdString(text), QMessageBox::Ok);
}

}  // namespace

TQtPlatform::TQtPlatform() {
    platform::SetShowMessageHandler(ShowInformation);
    platform::SetPrinter(DefaultPrinter());
    ApplyPalette();
    // The lambda captures this, which is why the destructor clears the handler. The present cursor
    // is applied at once, so a cursor set before construction shows as well.
    platform::SetScreenCursorHandler(
        [this](platform::TCursor cursor) { ShowScreenCursor(cursor); });
    ShowScreenCursor(platform::ScreenCursor());
}

TQtPlatform::~TQtPlatform() {
    platform::SetShowMessageHandler({});
    platform::SetPrinter(nullptr);
    platform::ResetSystemColors();
    platform::SetScreenCursorHandler({});
    // Whatever the platform's screen cursor still is, Qt keeps no cursor of ours.
    ShowScreenCursor(platform::crDefault);
}

void TQtPlatform::ShowScreenCursor(platform::TCursor cursor) {
    // crDefault pops this object's override if it holds one; a repeated crDefault does nothing.
    if (cursor == platform::crDefault) {
        if (overriding_) {
            QGuiApplication::restoreOverrideCursor();
            overriding_ = false;
        }
        return;
    }
    const QCursor shape(ToCursorShape(cursor));
    // Qt stacks override cursors; a change of shape replaces ours rather than adding another.
    if (overriding_) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
        overriding_ = true;
    }
}

void TQtPlatform::ApplyPalette() {
    const QPalette palette = QApplication::palette();
    platform::SetSystemColor(platform::clBtnFace, ToTColor(palette.color(QPalette::Button)));
    platform::SetSystemColor(platform::clWindow, ToTColor(palette.color(QPalette::Base)));
    platform::SetSystemColor(platform::clWindowText, ToTColor(palette.color(QPalette::Text)));
    // Qt has no role for window frames; its darkest shade plays that part.
    platform::SetSystemColor(platform::clWindowFrame, ToTColor(palette.color(QPalette::Shadow)));
    platform::SetSystemColor(platform::clInfoBk, ToTColor(palette.color(QPalette::ToolTipBase)));
    platform::SetSystemColor(platform::clInfoText, ToTColor(palette.color(QPalette::ToolTipText)));
}

// crDefault, crArrow and any value not listed here all give the arrow.
Qt::CursorShape ToCursorShape(platform::TCursor cursor) {
    switch (cursor) {
        case platform::crCross:
            return Qt::CrossCursor;
        case platform::crHourGlass:
            return Qt::WaitCursor;
        case platform::crDefault:
        case platform::crArrow:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace app
