#pragma once

// Answering the modal dialogs and menus that a command opens, in the widget tests.

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pd_test {

// Runs `act`, answering the first modal dialog or menu that opens with `answer`, and returns
// whether one opened.
inline bool AnswerPopup(const std::function<void()>& act,
                        const std::function<void(QWidget&)>& answer) {
    bool opened = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) {
            popup = QApplication::activeModalWidget();
        }
        if (popup != nullptr && !opened) {
            opened = true;
            answer(*popup);
        }
    });
    watcher.start(10);
    act();
    watcher.stop();
    return opened;
}

// Runs `act` and closes the message box it shows; the box's text, or an empty string when no
// message box opened.
inline QString MessageShownBy(const std::function<void()>& act) {
    QString text;
    AnswerPopup(act, [&](QWidget& popup) {
        if (const auto* box = qobject_cast<QMessageBox*>(&popup)) {
            text = box->text();
        }
        popup.close();
    });
    return text;
}

}  // namespace pd_test
