#include "app/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QFile>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/AboutBox.h"
#include "app/ApplicationCheck.h"
#include "app/ApplicationExport.h"
#include "app/ApplicationImport.h"
#include "app/DisplayChecks.h"
#include "app/MainForm.h"
#include "app/ProgramIcon.h"
#include "app/QtPlatform.h"
#include "app/SplashForm.h"
#include "app/WindowManager.h"
#include "data/DiagramFile.h"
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

// What the command line asks for: a diagram file, read and checked, or none; or only the
// usage text; or a picture of the diagram saved without a window.
struct TCommandLine {
    QString Path;
    std::optional<pddata::TDiagramFile> Records;
    QString Usage;
    std::optional<TExportRequest> Export;
};

// Either the command line's request, or the message that refuses it.
using TParsedCommandLine = std::variant<TCommandLine, std::string>;

TParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Просмотр фазовых диаграмм"));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("Файл фазовой диаграммы (JSON)."),
                                 QStringLiteral("[FILE]"));
    AddExportOptions(parser);
    AddCheckOption(parser);
    AddImportOptions(parser);
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments)) {
        return parser.errorText().toStdString();
    }
    if (parser.isSet(help)) {
        return TCommandLine{{}, {}, parser.helpText(), {}};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return std::string("Можно открыть только один файл диаграммы.");
    }
    TCommandLine request;
    if (files.size() == 1) {
        request.Path = files.front();
        try {
            request.Records = pddata::ReadDiagramFile(
                std::filesystem::path(QFile::encodeName(request.Path).toStdString()));
        } catch (const pddata::EDataFile& refusal) {
            return std::string(refusal.what());
        }
    }
    if (auto exported = ExportRequest(parser, request.Records)) {
        if (const auto* refusal = std::get_if<std::string>(&*exported)) {
            return *refusal;
        }
        request.Export = std::get<TExportRequest>(std::move(*exported));
    }
    return request;
}

// A message on one line, as scripts read the standard error.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

TApplication::TApplication(QApplication& application) : application_(application) {}

int TApplication::Run(const QStringList& arguments) {
    const TQtPlatform platformBinding;
    QApplication::setWindowIcon(ProgramIcon());
    // The program speaks Russian whatever the locale; Qt's own dialogs (files, printing, message
    // box buttons) follow where Qt's translations are installed, and stay in English where not.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }

    // Before any window: a file that cannot be shown ends the program at once.
    const TParsedCommandLine commandLine = ParseCommandLine(arguments);
    if (const auto* refusal = std::get_if<std::string>(&commandLine)) {
        std::cerr << "pdview: " << OneLine(*refusal) << '\n';
        // A script's export shows no window, not even a message box.
        if (!AsksForExport(arguments)) {
            platform::ShowMessage("Не удалось открыть диаграмму.\n\n" + *refusal);
        }
        return 2;
    }
    const auto& request = std::get<TCommandLine>(commandLine);
    if (!request.Usage.isEmpty()) {
        std::cout << request.Usage.toStdString();
        return 0;
    }
    if (request.Export) {
        if (const std::string failure = RunExport(*request.Export); !failure.empty()) {
            std::cerr << "pdview: " << OneLine(failure) << '\n';
            return 2;
        }
        return 0;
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
    if (request.Records) {
        try {
            mainForm.ShowDiagram(*request.Records, request.Path);
        } catch (const pddata::EDataFile& refusal) {
            std::cerr << "pdview: " << refusal.what() << '\n';
            platform::ShowMessage(std::string("Не удалось открыть диаграмму.\n\n") +
                                  refusal.what());
            return 2;
        }
    }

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
    mainForm.OfferLeftOver();
    return application_.exec();
}

}  // namespace app
