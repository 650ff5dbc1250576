#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <variant>

#include "data/DiagramApply.h"
#include "data/DiagramFile.h"
#include "support/DiagramRecords.h"
#include "support/ShippedDiagramFiles.h"

namespace {

using Json = nlohmann::ordered_json;

// Cases per run: a quick few thousand in the suite; set PD_DATAFILE_MUTATIONS (for example to
// 100000 under the sanitizers) for a long run.
int MutationCount() {
    const char* text = std::getenv("PD_DATAFILE_MUTATIONS");
    return text != nullptr ? std::atoi(text) : 3000;
}

class TMutator {
  public:
    explicit TMutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(const std::string& text) {
        return Pick(2) == 0 ? MutateBytes(text) : MutateFields(text);
    }

  private:
    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    std::string MutateBytes(std::string text) {
        const std::size_t edits = 1 + Pick(4);
        for (std::size_t e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = Pick(text.size());
            switch (Pick(4)) {
                case 0:
                    text[at] = static_cast<char>(Pick(256));
                    break;
                case 1:
                    text.insert(at, 1, "{}[]\",:0-e.9"[Pick(12)]);
                    break;
                case 2:
                    text.erase(at, 1 + Pick(8));
                    break;
                default:
                    text.resize(at);
                    break;
            }
        }
        return text;
    }

    Json Value() {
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
        return values[Pick(std::size(values))];
    }

    // Replaces, removes or copies one random node of the document.
    void MutateNode(Json& node) {
        if ((node.is_object() || node.is_array()) && !node.empty() && Pick(4) != 0) {
            const std::size_t index = Pick(node.size());
            auto child = node.begin();
            std::advance(child, static_cast<std::ptrdiff_t>(index));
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
        Json document = Json::parse(text);
        const std::size_t edits = 1 + Pick(3);
        for (std::size_t e = 0; e < edits; ++e) {
            MutateNode(document);
        }
        return document.dump(Pick(2) == 0 ? -1 : 1);
    }

    std::mt19937 random_;
};

// Whatever a mutated file holds, reading ends in records or one message naming the file, and
// records that were taken write back to the same records and draw without fault.
TEST(DataFileMutation, MutatedShippedFilesNeverCrashOrHang) {
    const std::string shipped[] = {pddata_test::FileText(pddata_test::BinaryFile),
                                   pddata_test::FileText(pddata_test::TernaryFile)};
    TMutator mutator(20240611);
    const int count = MutationCount();
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = mutator.Mutate(shipped[i % 2]);
        try {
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
            ASSERT_EQ(std::string(error.what()).rfind("mutant.json: ", 0), 0u) << error.what();
        }
    }
    RecordProperty("taken", taken);
}

}  // namespace
