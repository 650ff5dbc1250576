/*
 * Feeds the reader mutants of the shipped files and checks that it either takes them or refuses
 * them cleanly. TMutator makes each mutant either by editing bytes of the text or by editing nodes
 * of the parsed JSON tree. The first test parses each mutant: taken records must format and parse
 * back to the same fingerprint and, for a sample, draw. A refused mutant must give an EDataFile
 * message that starts with the file name and is short and well-formed. The second test puts
 * mutants behind regular files, pipes, folders, links to pipes and devices, and checks the refusal
 * names each path's kind. Fixed seeds make every run repeat.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <variant>

#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "platform/Utf8.h"
#include "support/DiagramRecords.h"
#include "support/ReadInChild.h"
#include "support/ShippedDiagramFiles.h"

namespace {

using Json = nlohmann::ordered_json;

// Cases per run: a quick few thousand in the suite; set PD_DATAFILE_MUTATIONS (for example to
// 100000 under the sanitizers) for a long run.
int MutationCount() {
    // atoi gives 0 for text that is not a number, so such a value runs no cases in the first test.
    // The second test still runs at least 12.
    const char* text = std::getenv("PD_DATAFILE_MUTATIONS");
    return text != nullptr ? std::atoi(text) : 3000;
}

// Every choice comes from one mt19937 seeded in the constructor. The same seed, fed the same texts
// in the same order, therefore yields the same mutants, and a failing case can be rerun.
class TMutator {
  public:
    explicit TMutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(const std::string& text) {
        // Half the mutants are byte edits, which may leave text that is not JSON. The other half
        // edit the parsed tree, so their text stays JSON.
        return Pick(2) == 0 ? MutateBytes(text) : MutateFields(text);
    }

  private:
    // A uniform index from 0 to n - 1. Every caller passes n of at least 1, since n - 1 would wrap
    // for 0.
    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    // Mostly around the most the format takes, now and then far beyond.
    std::size_t Depth() { return Pick(16) == 0 ? 1 + Pick(100'000) : 1 + Pick(80); }

    std::string Nesting() {
        // Depth gives 1 to 80 most of the time, around the reader's limit of 64 levels, and one
        // time in 16 gives up to 100,000.
        const std::size_t depth = Depth();
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) {
            // Only opening brackets, a random mix of lists and objects keyed k, never closed.
            // Inserted into text, they test both the depth refusal and unterminated input.
            text += Pick(2) == 0 ? "[" : "{\"k\":";
        }
        return text;
    }

    // Mostly a few kilobytes, now and then megabytes, Cyrillic or not; cut inside a character at
    // times when `mayCut`.
    std::string LongText(bool mayCut) {
        const std::size_t length = Pick(64) == 0 ? 3'000'000 : 1 + Pick(4'000);
        std::string text;
        const std::string piece = Pick(2) == 0 ? "x" : "ж";
        // The loop counts bytes, and ж takes two, so the text may end one byte past length. With
        // ж, pop_back then leaves half a character, which is ill-formed UTF-8; with x it only
        // shortens the text.
        while (text.size() < length) {
            text += piece;
        }
        if (mayCut && Pick(4) == 0) {
            text.pop_back();
        }
        return text;
    }

    std::string MutateBytes(std::string text) {
        const std::size_t edits = 1 + Pick(4);
        // One to four edits, stopping once the text is empty, since Pick(text.size()) needs a
        // non-empty text.
        for (std::size_t e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = Pick(text.size());
            switch (Pick(6)) {
                case 0:
                    // Any of the 256 byte values, NUL and bytes outside ASCII included.
                    text[at] = static_cast<char>(Pick(256));
                    break;
                case 1:
                    text.insert(at, 1, "{}[]\",:0-e.9"[Pick(12)]);
                    break;
                case 2:
                    text.erase(at, 1 + Pick(8));
                    break;
                case 4:
                    text.insert(at, Nesting());
                    break;
                case 5:
                    text.insert(at, LongText(true));
                    break;
                // Pick(6) also yields 3, which has no case of its own and lands here, so
                // truncation at `at` comes one time in six.
                default:
                    text.resize(at);
                    break;
            }
        }
        return text;
    }

    Json Value() {
        // Values picked for the reader's edges. They include each JSON type, empty text and empty
        // containers, and negative zero. They also include numbers on both sides of limits the
        // reader checks, such as 16 and 17 or 3000 and 3001, and the extremes of 64-bit integers.
        // A long Cyrillic text and words the format uses for kind, basis and unit complete the
        // set.
        static const Json values[] = {nullptr,
                                      true,
                                      "",
                                      "x",
                                      Json::array(),
                                      Json::object(),
                                      0,
                                      -1,
                                      1,
                                      2,
                                      10,
                                      11,
                                      12,
                                      13,
                                      16,
                                      17,
                                      25,
                                      100,
                                      100.5,
                                      -0.0,
                                      1e-45,
                                      1e38,
                                      1e39,
                                      3000,
                                      3001,
                                      65536,
                                      2147483648.0,
                                      -9223372036854775807LL,
                                      18446744073709551615ULL,
                                      "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ",
                                      "mass",
                                      "K",
                                      "binary",
                                      "ternary"};
        // Two slots beyond the table: slot 0 nests the value up to 79 levels, and slot 1 gives
        // long text uncut. It stays uncut because nlohmann's dump throws on ill-formed UTF-8 in a
        // string. A table entry is then drawn by a second Pick.
        switch (Pick(std::size(values) + 2)) {
            case 0:
                return Nested(Pick(80));
            case 1:
                return LongText(false);
            default:
                return values[Pick(std::size(values))];
        }
    }

    Json Nested(std::size_t depth) {
        // Starts from 1 and wraps it depth times, so depth 0 returns the plain 1.
        Json value = 1;
        for (std::size_t i = 0; i < depth; ++i) {
            value = Pick(2) == 0 ? Json::array({std::move(value)}) : Json{{"k", std::move(value)}};
        }
        return value;
    }

    // Replaces, removes or copies one random node of the document.
    void MutateNode(Json& node) {
        // Three times in four, a non-empty list or object is descended into. Otherwise, and at
        // every leaf or empty container, the node itself is replaced; at the root that replaces
        // the whole document.
        if ((node.is_object() || node.is_array()) && !node.empty() && Pick(4) != 0) {
            const std::size_t index = Pick(node.size());
            auto child = node.begin();
            std::advance(child, static_cast<std::ptrdiff_t>(index));
            // Of a descent, 1 in 8 erases the chosen child, by key in an object and by index in a
            // list. For a list, 1 in 8 of the rest append a copy of the child, and the remainder
            // mutate the child.
            if (Pick(8) == 0) {
                if (node.is_object()) {
                    node.erase(child.key());
                } else {
                    node.erase(index);
                }
                return;
            }
            if (Pick(8) == 0 && node.is_array()) {
                node.push_back(*child);
                return;
            }
            MutateNode(*child);
            return;
        }
        node = Value();
    }

    std::string MutateFields(const std::string& text) {
        // Parses without a guard: the texts handed to Mutate are the shipped files, which are
        // JSON.
        Json document = Json::parse(text);
        const std::size_t edits = 1 + Pick(3);
        for (std::size_t e = 0; e < edits; ++e) {
            MutateNode(document);
        }
        // Dumps either on one line (-1) or indented by one space, so the reader sees both layouts.
        return document.dump(Pick(2) == 0 ? -1 : 1);
    }

    std::mt19937 random_;
};

// The binary file as the editor leaves a traced one: with its picture and calibration points.
std::string WithBackground(const std::string& text) {
    Json document = Json::parse(text);
    // Three calibration points, each a pixel x and y with composition C and temperature T, so
    // mutants also reach the background's fields.
    document["background"] = {{"picture", "scans/sio2-al2o3.png"},
                              {"opacity", 0.4},
                              {"calibration",
                               {{{"x", 12.5}, {"y", 640.0}, {"C", 0}, {"T", 1400}},
                                {{"x", 980.25}, {"y", 641.5}, {"C", 100}, {"T", 1400}},
                                {{"x", 13.0}, {"y", 60.0}, {"C", 0}, {"T", 2100}}}}};
    return document.dump(1);
}

// Whatever a mutated file holds, reading ends in records or one message naming the file, and
// records that were taken write back to the same records and draw without fault.
TEST(DataFileMutation, MutatedShippedFilesNeverCrashOrHang) {
    const std::string shipped[] = {pddata_test::FileText(pddata_test::BinaryFile),
                                   pddata_test::FileText(pddata_test::TernaryFile),
                                   WithBackground(pddata_test::FileText(pddata_test::BinaryFile))};
    TMutator mutator(20240611);
    const int count = MutationCount();
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = mutator.Mutate(shipped[i % std::size(shipped)]);
        try {
            // Each mutant cycles through the three base texts by i % 3. A taken text must format
            // and parse back, under another name, to the same fingerprint.
            const pddata::TDiagramFile diagram = pddata::ParseDiagram(text, "mutant.json");
            ++taken;
            const std::string again = pddata::FormatDiagram(diagram);
            ASSERT_EQ(pddata_test::Fingerprint(pddata::ParseDiagram(again, "again")),
                      pddata_test::Fingerprint(diagram))
                << text;
            if (taken % 16 == 0) {  // drawing is what costs: a sample of the taken ones
                if (const auto* binary = std::get_if<pddata::TBinaryDiagram>(&diagram)) {
                    pd2c::TPD2cDig dig;
                    dig.SetSize(320, 240);
                    pddata::Apply(*binary, dig);
                    dig.Update();
                } else {
                    pd3c::TPD3cDig dig;
                    dig.SetSize(320, 240);
                    pddata::Apply(std::get<pddata::TTernaryDiagram>(diagram), dig);
                    dig.Update();
                }
            }
        } catch (const pddata::EDataFile& error) {
            // Only EDataFile is caught: any other exception escapes, and googletest reports the
            // test as failed. Failure output is cut to 300 bytes, since a mutant can be megabytes.
            const std::string message = error.what();
            ASSERT_EQ(message.rfind("mutant.json: ", 0), 0u) << message.substr(0, 300);
            // A message a message box can lay out, whatever the file holds.
            ASSERT_LE(platform::Utf8Length(message), 300u) << message.substr(0, 300);
            ASSERT_EQ(platform::Utf8Prefix(message, message.size()), message)
                << message.substr(0, 300);
        }
    }
    // The number of taken mutants goes into the test report as a property, showing how many got
    // past the reader.
    RecordProperty("taken", taken);
}

// Mutants behind paths of every kind: what is not a regular file is refused without blocking,
// and a regular file is read as its text is parsed.
TEST(DataFileMutation, MutantsBehindSpecialPathsNeverBlock) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pd-mutants-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string shipped[] = {pddata_test::FileText(pddata_test::BinaryFile),
                                   pddata_test::FileText(pddata_test::TernaryFile)};
    TMutator mutator(20240612);
    std::mt19937 random(7);
    // A hundredth of the count, but at least 12, so each of the six path kinds gets at least two
    // mutants.
    const int count = std::max(MutationCount() / 100, 12);
    for (int i = 0; i < count; ++i) {
        const std::string text = mutator.Mutate(shipped[i % 2]);
        const std::filesystem::path path = folder / ("mutant-" + std::to_string(i) + ".json");
        std::filesystem::path read = path;
        // Every round writes text.json, but only case 0 moves it to the mutant's path; in the
        // other cases the next round overwrites it.
        std::ofstream(folder / "text.json", std::ios::binary) << text;
        std::string expected;
        // i % 6 picks the kind of path: 0 a regular file, 1 a pipe, 2 a folder, 3 a link to a
        // pipe, and 4 and 5 a device.
        switch (i % 6) {
            case 0:
                std::filesystem::rename(folder / "text.json", path);
                // The expected message is what parsing the same text under the same path gives, so
                // reading a regular file must refuse exactly as parsing its text does. If parsing
                // takes it, the child's report must contain "taken".
                try {
                    pddata::ParseDiagram(text, path.string());
                    expected = "taken";
                } catch (const pddata::EDataFile& error) {
                    expected = error.what();
                }
                break;
            case 1:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                expected = "it is a pipe";
                break;
            case 2:
                std::filesystem::create_directory(path);
                expected = "it is a folder";
                break;
            case 3:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                // The read goes through the link, which must be followed for the refusal to name a
                // pipe.
                read = folder / ("link-" + std::to_string(i) + ".json");
                std::filesystem::create_symlink(path, read);
                expected = "it is a pipe";
                break;
            default:
                read = std::uniform_int_distribution<int>(0, 1)(random) == 0 ? "/dev/zero"
                                                                             : "/dev/urandom";
                expected = "it is a device";
                break;
        }
        SCOPED_TRACE(read.string());
        const std::string message = pddata_test::RefusalInChild(read, 20);
        EXPECT_NE(message.find(expected), std::string::npos) << message.substr(0, 300);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
