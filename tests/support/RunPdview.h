#pragma once

// Running the real pdview as a script runs it (PD_PDVIEW names the program), for the tests of
// its command line.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace pd_test {

struct TPdviewRun {
    int ExitCode = -1;  // -1 also when it crashed or did not end within two minutes
    QByteArray Out;
    QByteArray Errors;
};

// Runs pdview with `arguments` in `folder`, on the Qt display platform `platform`.
inline TPdviewRun RunPdview(const QStringList& arguments, const QString& folder,
                            const QString& platform = QStringLiteral("offscreen")) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Under the leak sanitizer the program would end its error output with the list of
    // suppressions used (the system's font library), which is no message of the program's own.
    const QString leakOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
    if (!leakOptions.isEmpty()) {
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           leakOptions + QStringLiteral(":print_suppressions=0"));
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PD_PDVIEW), arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace pd_test
