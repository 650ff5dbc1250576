// The program's diagram check from the command line, run as a script runs it: the real pdview,
// on a display platform that does not exist, which only a program that never starts Qt's GUI
// survives.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>

#include "app/ApplicationCheck.h"
#include "data/DiagramFile.h"
#include "support/RunPdview.h"

namespace {

// A display platform that does not exist: Qt's GUI would end the program at its start.
pd_test::TPdviewRun RunPdview(const QStringList& arguments, const QString& folder) {
    return pd_test::RunPdview(arguments, folder, QStringLiteral("no-such-platform"));
}

// One region holding two seeds at the same place: one finding, placed at the second seed.
pddata::TBinaryDiagram Leaking() {
    pddata::TBinaryDiagram d;
    d.Title = "leaking";
    d.LowTLimit = 0;
    d.HighTLimit = 1000;
    d.Areas = {{.Name = "Жидкость", .SeedX = 12.5, .SeedY = 300},
               {.Name = "B", .SeedX = 12.5, .SeedY = 300}};
    return d;
}

class CheckCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        pddata::WriteDiagramFile(Leaking(),
                                 QFile::encodeName(folder.filePath("leaking.json")).toStdString());
        QFile bad(folder.filePath("bad.json"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("{ not json");
        bad.close();
        QFile::copy(QStringLiteral(PD_DATA_DIR "/SiO2-Al2O3.json"),
                    folder.filePath("SiO2-Al2O3.json"));
        QFile::copy(QStringLiteral(PD_DATA_DIR "/ternary-sample.json"),
                    folder.filePath("ternary-sample.json"));
    }

    QTemporaryDir folder;
};

constexpr const char* LeakLine =
    "leaking.json: field \"Жидкость\": two seeds in one region: the fill leaks through a gap "
    "into field \"B\" (C 12.5 %, T 300 °C)\n";

TEST_F(CheckCommandTest, ExitCodesAndLinesForCleanBrokenAndUnreadableFiles) {
    struct TCase {
        QStringList Arguments;
        int ExitCode;
        QByteArray Out;
        QByteArray ErrorsStart;  // the program's own line, or nothing
    };
    const TCase cases[] = {
        {{"--check", "SiO2-Al2O3.json", "ternary-sample.json"}, 0, "", ""},
        {{"--check", "SiO2-Al2O3.json", "leaking.json"}, 1, LeakLine, ""},
        // An unreadable file does not stop the others being checked, and decides the code.
        {{"--check", "bad.json", "leaking.json"}, 2, LeakLine, "pdview: bad.json"},
        {{"--check", "missing.json"}, 2, "", "pdview: missing.json"},
        {{"--check"}, 2, "", "pdview: --check needs"},
        {{"--check", "--size", "leaking.json"}, 2, "", "pdview: --check takes diagram files only"},
    };
    for (const TCase& c : cases) {
        const pd_test::TPdviewRun run = RunPdview(c.Arguments, folder.path());
        const std::string name = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.ExitCode, c.ExitCode) << name << "\n" << run.Errors.toStdString();
        EXPECT_EQ(run.Out, c.Out) << name;
        if (c.ErrorsStart.isEmpty()) {
            EXPECT_TRUE(run.Errors.isEmpty()) << name << ": " << run.Errors.toStdString();
        } else {
            EXPECT_TRUE(run.Errors.startsWith(c.ErrorsStart))
                << name << ": " << run.Errors.toStdString();
            EXPECT_EQ(run.Errors.count('\n'), 1) << name;
        }
    }
}

TEST(CheckCommand, OnlyACommandLineWithCheckAsksForIt) {
    const char* withCheck[] = {"pdview", "a.json", "--check", "b.json"};
    const char* without[] = {"pdview", "a.json"};
    EXPECT_EQ(app::CheckArguments(4, withCheck), (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(app::CheckArguments(2, without), std::nullopt);
    EXPECT_EQ(app::CheckArguments(0, nullptr), std::nullopt);
}

}  // namespace
