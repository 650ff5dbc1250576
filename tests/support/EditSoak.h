#pragma once

// What the soaks of the editor's edits (EditSoakTest, TernaryEditSoakTest) share: the seeded
// draws, picking a line or a vertex of the document, and the run that holds the records to the
// writer after every edit.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "data/DiagramFile.h"
#include "data/DiagramValidate.h"
#include "edit/Edits.h"
#include "support/DiagramRecords.h"

namespace pd_edit_soak {

// A soak of a document with polylines (`Lines`), binary or ternary.
template <class Doc>
class TEditSoakBase {
  public:
    explicit TEditSoakBase(std::uint32_t seed) : random_(seed) {}

    const Doc& Document() const { return document_; }
    const std::string& Last() const { return last_; }

  protected:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    double Real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    std::size_t AnyLine() {
        return static_cast<std::size_t>(Uniform(0, static_cast<int>(document_.Lines.size()) - 1));
    }
    pdedit::TVertexRef AnyVertex() {
        const std::size_t line = AnyLine();
        const int count = static_cast<int>(document_.Lines[line].Points.size());
        return {.Line = line, .Index = static_cast<std::size_t>(Uniform(0, count - 1))};
    }

    Doc document_;
    std::string last_;

  private:
    std::mt19937 random_;
};

// Runs `edits` steps of the soak; after each the records must be ones the writer takes, and
// now and then they must read back from their text as they are.
template <class Soak>
void RunEditSoak(Soak& soak, int edits) {
    for (int i = 1; i <= edits; ++i) {
        soak.Step();
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "edit " << i << ": " << soak.Last();
        const pddata::TDiagramFile records = pdedit::ToRecords(soak.Document());
        ASSERT_NO_THROW(pddata::Validate(records)) << "edit " << i << ": " << soak.Last();
        if (i % 1000 == 0) {
            const auto back = pddata::ParseDiagram(pddata::FormatDiagram(records), "soak");
            ASSERT_EQ(pddata_test::Fingerprint(back), pddata_test::Fingerprint(records))
                << "edit " << i;
        }
    }
}

}  // namespace pd_edit_soak
