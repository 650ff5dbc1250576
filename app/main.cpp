#include <QApplication>
#include <iostream>

#include "app/Application.h"
#include "app/ApplicationCheck.h"
#include "app/ApplicationImport.h"

int main(int argc, char* argv[]) {
    // The check is for scripts: it needs no display, so it runs before Qt looks for one.
    if (const auto files = app::CheckArguments(argc, argv)) {
        return app::RunCheck(*files, std::cout, std::cerr);
    }
    if (const auto arguments = app::ImportArguments(argc, argv)) {
        return app::RunImport(*arguments, std::cout, std::cerr);
    }
    QApplication application(argc, argv);
    return app::TApplication(application).Run(QApplication::arguments());
}
