/*
 * Checks the tar reader and the project-package reader built on it. ReadTar takes an archive's
 * bytes and a name for messages, and returns the regular files it holds, with folder prefixes, GNU
 * long names and pax path records applied; a broken archive, or one whose names lead outside it,
 * raises EDataFile with a message that starts with that name. ReadWpdPackage takes a path to a tar
 * archive or a plain project file, and pairs the project with one picture taken from info.json's
 * list or found beside it. Archives are built in memory with the TarWriter helpers; the package
 * tests write them into a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DiagramFile.h"
#include "data/TarArchive.h"
#include "data/WpdPackage.h"
#include "support/TarWriter.h"

namespace {

using pd_test::End;
using pd_test::Entry;
using pd_test::Header;
using pd_test::Sealed;
using pddata::EDataFile;
using pddata::ReadTar;

// Reads the archive under the name fig.tar and returns the EDataFile message, or "(read)" when
// nothing was refused, so a wrongly accepted case fails its message search; exceptions of other
// types are not caught here.
std::string Refusal(const std::string& archive) {
    try {
        ReadTar(archive, "fig.tar");
    } catch (const EDataFile& refusal) {
        return refusal.what();
    }
    return "(read)";
}

TEST(TarArchive, ReadsRegularFilesWithTheirFoldersAndLongNames) {
    // 8 + 120 + 4 = 132 characters, more than the 100 bytes a tar header's name field holds, so
    // this name can only arrive through the long-name entry below.
    const std::string longName = "project/" + std::string(120, 'n') + ".png";
    // A pax record begins with its own length in bytes, the digits and the newline included: 2 + 1
    // + 5 + 15 + 1 = 24.
    const std::string pax = "24 path=project/pax.png\n";
    // The folder entry (type '5') and the link (type '2') must not appear among the results, and
    // "./" is dropped from the front of a name. The header whose fourth argument is "project" must
    // give project/scan.png; its 3 data bytes and 509 zeros fill one 512-byte block. The 'L' and
    // 'x' entries only rename the entry after them, so the names cut-off-name and short are never
    // seen.
    const std::string archive = Entry("project/", "", '5') + Entry("project/wpd.json", "{}") +
                                Entry("./project/info.json", std::string(600, 'i')) +
                                Header("scan.png", 3, '0', "project") + std::string("PNG") +
                                std::string(509, '\0') +
                                Entry("././@LongLink", longName + '\0', 'L') +
                                Entry("cut-off-name", "long") + Entry("PaxHeaders/x", pax, 'x') +
                                Entry("short", "pax") + Entry("project/link", "", '2') + End();
    const std::vector<pddata::TTarEntry> entries = ReadTar(archive, "fig.tar");
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"project/wpd.json", "project/info.json",
                                               "project/scan.png", longName, "project/pax.png"}));
    EXPECT_EQ(entries[0].Data, "{}");
    // 600 bytes span two 512-byte blocks, and the data must come back at its stored size, without
    // the block's padding.
    EXPECT_EQ(entries[1].Data, std::string(600, 'i'));
    EXPECT_EQ(entries[2].Data, "PNG");
    // The long-name entry supplies only the name; the data is that of the entry after it.
    EXPECT_EQ(entries[3].Data, "long");
    EXPECT_EQ(entries[4].Data, "pax");
    // An archive that stops after its last entry, without the end blocks, still reads.
    EXPECT_EQ(ReadTar(Entry("a.json", "{}"), "fig.tar").size(), 1u);
}

TEST(TarArchive, RefusesBrokenAndEscapingArchivesAndSaysWhy) {
    // One header block plus 700 bytes padded to two blocks makes 1536 bytes, which is where the
    // "cut in a header" case expects the second, truncated header.
    const std::string good = Entry("project/wpd.json", std::string(700, 'j'));
    std::string badChecksum = good;
    // A changed name byte with the old checksum left in place makes the header fail its checksum.
    badChecksum[0] = 'P';
    std::string badSize = good;
    // Offset 124 is a tar header's size field; the digits put there are not octal, and Sealed is
    // applied so the case is expected to fail on its size rather than on its checksum.
    badSize.replace(124, 11, "00000zz0000");
    badSize = Sealed(badSize);
    // "./a/wpd.json" clashes with "a/wpd.json" once "./" is dropped, and project/../../etc/passwd
    // climbs two levels from a single folder, so both names are refused.
    const struct {
        const char* name;
        std::string archive;
        const char* says;
    } cases[] = {
        {"cut in the data", good.substr(0, 512 + 300), "claims 700 bytes, more than"},
        {"cut in a header", good + good.substr(0, 100), "at byte 1536 is cut short"},
        {"damaged header", badChecksum + End(), "checksum does not match"},
        {"size not octal", badSize + End(), "has no readable size"},
        {"climbs out", Entry("project/../../etc/passwd", "x") + End(), "leads outside"},
        {"absolute", Entry("/etc/passwd", "x") + End(), "leads outside"},
        {"long name climbs", Entry("L", "../x.png", 'L') + Entry("x", "x") + End(),
         "leads outside"},
        {"twice", Entry("a/wpd.json", "1") + Entry("./a/wpd.json", "2") + End(),
         "names \"a/wpd.json\" a second time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refusal = Refusal(c.archive);
        EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
        // Every refusal, whatever its cause, must begin with the archive's name; rfind from
        // position 0 tests only that prefix.
        EXPECT_EQ(refusal.rfind("fig.tar: ", 0), 0u) << refusal;
    }
}

// A project on XY axes with one line, as the digitizer stores it.
const std::string ProjectText = R"({"version": [4, 2], "axesColl": [{"name": "XY",
    "type": "XYAxes", "calibrationPoints": [
    {"px": 100, "py": 500, "dx": "0", "dy": "0"}, {"px": 500, "py": 500, "dx": "100", "dy": "0"},
    {"px": 100, "py": 500, "dx": "0", "dy": "0"}, {"px": 100, "py": 100, "dx": "0", "dy": "1000"}]}],
    "datasetColl": [{"name": "L", "axesName": "XY", "data": [
    {"x": 100, "y": 100, "value": [0, 1000]}, {"x": 500, "y": 500, "value": [100, 0]}]}]})";

// Gives each test its own empty temporary folder, named from the run's random seed and the test's
// name; SetUp clears any leftover folder first, and TearDown removes it with everything written to
// it.
class WpdPackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("pd-wpd-package-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& data) const {
        const std::filesystem::path path = folder_ / name;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before its path is returned and read.
        std::ofstream(path, std::ios::binary) << data;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(WpdPackageTest, TakesTheProjectAndTheListedPictureFromAnArchive) {
    // The list names the picture without the archive's top folder, and the test expects it to be
    // found inside fig/.
    const std::string info = R"({"version": [4, 2], "json": "wpd.json", "images": ["fig 1.png"]})";
    // other.jpg comes first in the archive but is not listed, so the listed picture must win over
    // archive order; the space in its name must survive.
    const auto path = Write(
        "fig.tar", Entry("fig/other.jpg", "JPEG") + Entry("fig/wpd.json", ProjectText) +
                       Entry("fig/info.json", info) + Entry("fig/fig 1.png", "PNG bytes") + End());
    const pddata::TWpdPackage package = pddata::ReadWpdPackage(path);
    ASSERT_EQ(package.Project.Datasets.size(), 1u);
    ASSERT_TRUE(package.Picture);
    EXPECT_EQ(package.Picture->Name, "fig 1.png");
    EXPECT_EQ(package.Picture->Data, "PNG bytes");

    // Without a list, the picture beside the project.
    const auto unlisted =
        Write("b.TAR", Entry("b/wpd.json", ProjectText) + Entry("b/scan.jpeg", "J") + End());
    // The upper-case .TAR extension still reads as an archive, and with no info.json the one
    // picture beside wpd.json is taken.
    ASSERT_TRUE(pddata::ReadWpdPackage(unlisted).Picture);
    EXPECT_EQ(pddata::ReadWpdPackage(unlisted).Picture->Name, "scan.jpeg");

    const auto empty = Write("c.tar", Entry("c/info.json", info) + End());
    try {
        pddata::ReadWpdPackage(empty);
        // FAIL() records the failure and returns from the test without throwing, so the catch
        // below runs only when the read is refused.
        FAIL() << "an archive without a project was read";
    } catch (const EDataFile& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("holds no wpd.json"), std::string::npos)
            << refusal.what();
    }
}

TEST_F(WpdPackageTest, TakesThePictureBesideAProjectFile) {
    const auto project = Write("figure.json", ProjectText);
    EXPECT_FALSE(pddata::ReadWpdPackage(project).Picture);
    // Each ReadWpdPackage call looks at the folder again, so a picture written between calls is
    // found; figure.jpg shares the project file's stem.
    Write("figure.jpg", "JPEG");
    ASSERT_TRUE(pddata::ReadWpdPackage(project).Picture);
    EXPECT_EQ(pddata::ReadWpdPackage(project).Picture->Name, "figure.jpg");
    // A listed picture comes first; one listed outside the folder is passed over.
    Write("info.json", R"({"images": ["../figure.png", "scan.png"]})");
    Write("scan.png", "PNG");
    const pddata::TWpdPackage package = pddata::ReadWpdPackage(project);
    ASSERT_TRUE(package.Picture);
    // scan.png is chosen over figure.jpg, although figure.jpg matches the project's name.
    EXPECT_EQ(package.Picture->Name, "scan.png");
    EXPECT_EQ(package.Picture->Data, "PNG");
}

}  // namespace
