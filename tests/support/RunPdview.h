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
