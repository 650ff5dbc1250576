#include "app/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/AboutBox.h"
#include "app/DisplayChecks.h"
#include "app/MainForm.h"
#include "app/ProgramIcon.h"
#include "app/QtPlatform.h"
#include "app/SplashForm.h"
#include "platform/Messages.h"

namespace app {

void WaitProcessingEvents(std::chrono::milliseconds wait) {
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

// Without a window manager nobody answers the request to maximize, and the window would keep
// its designed size; it then takes the screen's available area itself. A window manager answers
// within a moment, so the check waits a little first.
void ShowMaximized(TMainForm& form) {
    const QSize designed = form.size();
    form.showMaximized();
    constexpr int WindowManagerGraceMs = 500;
    QTimer::singleShot(WindowManagerGraceMs, &form, [&form, designed] {
        if (form.size() == designed && form.screen() != nullptr) {
            form.setGeometry(form.screen()->availableGeometry());
        }
    });
}

}  // namespace

TApplication::TApplication(QApplication& application) : application_(application) {}

int TApplication::Run() {
    const TQtPlatform platformBinding;
    QApplication::setWindowIcon(ProgramIcon());

    auto splash = std::make_unique<TSplashForm>();
    splash->show();
    QCoreApplication::processEvents();
    splash->repaint();

    QGuiApplication::setApplicationDisplayName(
        QStringLiteral("Модуль отображения двухкомпонентной фазовой диаграммы"));

    TMainForm mainForm(*splash);
    // Created while the splash window still exists: it copies the splash window's texts.
    TAboutBox aboutBox(*splash, ReadSystemFacts(), &mainForm);
    mainForm.SetAboutBox(&aboutBox);

    WaitProcessingEvents(std::chrono::milliseconds(1000));
    splash->hide();
    splash.reset();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const std::vector<std::string> refusals = DisplayCheckMessages(
        screen != nullptr ? screen->depth() : 0, screen != nullptr ? screen->size().width() : 0);
    for (const std::string& message : refusals) {
        platform::ShowMessage(message);
    }
    if (!refusals.empty()) {
        return 1;
    }

    ShowMaximized(mainForm);
    return application_.exec();
}

}  // namespace app
