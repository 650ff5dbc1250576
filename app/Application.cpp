#include "app/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "app/AboutBox.h"
#include "app/DisplayChecks.h"
#include "app/MainForm.h"
#include "app/ProgramIcon.h"
#include "app/QtPlatform.h"
#include "app/SplashForm.h"
#include "app/WindowManager.h"
#include "platform/Messages.h"

namespace app {

void WaitProcessingEvents(std::chrono::milliseconds wait) {
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

// The window opens maximized. A window manager maximizes it as it maps it; without one nobody
// would, so the window takes the screen's available area itself before it is first shown. Either
// way it appears once, at its final size.
void ShowMaximized(TMainForm& form) {
    if (!WindowManagerAnswersMaximize()) {
        if (const QScreen* screen = form.screen()) {
            form.setGeometry(screen->availableGeometry());
        }
    }
    form.showMaximized();
}

}  // namespace

TApplication::TApplication(QApplication& application) : application_(application) {}

int TApplication::Run() {
    const TQtPlatform platformBinding;
    QApplication::setWindowIcon(ProgramIcon());
    // The program speaks Russian whatever the locale; Qt's own dialogs (files, printing, message
    // box buttons) follow where Qt's translations are installed, and stay in English where not.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }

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
