#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <random>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "data/DiagramValidate.h"
#include "edit/Edits.h"

namespace {

using pdedit::TEditDocument;

// A long run of the edits a session makes, chosen at random from a fixed seed: the editor must
// neither crash nor ever hold records the reader would refuse, and the check must come to an end
// on whatever the run has made. The control is not shown, so no edit pays for a paint.
class EditorSoakTest : public app_test::EditorTest {
  protected:
    std::mt19937 random{20231216};

    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    }
    std::size_t Below(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }
    pdedit::TDataPoint SomePoint() {
        const pddata::TBinaryDiagram& d = editor.Document().Diagram;
        return {Uniform(d.LowCLimit, d.HighCLimit), Uniform(d.LowTLimit, d.HighTLimit)};
    }
    std::optional<pdedit::TVertexRef> SomeVertex() {
        const auto& lines = editor.Document().Lines;
        if (lines.empty()) {
            return std::nullopt;
        }
        const std::size_t line = Below(lines.size());
        return pdedit::TVertexRef{line, Below(lines[line].Points.size())};
    }

    void Edit(const std::function<void(TEditDocument&)>& change) {
        editor.Edit(QStringLiteral("soak"), change);
    }

    // One event of the session.
    void Step() {
        const std::size_t lines = editor.Document().Lines.size();
        switch (Below(10)) {
            case 0:
            case 1: {
                std::vector<pdedit::TDataPoint> points(2 + Below(3));
                for (auto& point : points) {
                    point = SomePoint();
                }
                const bool smooth = Below(2) == 0;
                // Enough lines to make regions; beyond that, lines go as often as they come.
                if (lines < 30) {
                    Edit([&](TEditDocument& d) { pdedit::AddLine(d, points, smooth); });
                } else {
                    Edit([&](TEditDocument& d) { pdedit::DeleteLine(d, Below(lines)); });
                }
                break;
            }
            case 2:
                if (const auto vertex = SomeVertex()) {
                    const auto to = SomePoint();
                    Edit([&](TEditDocument& d) { pdedit::MoveVertex(d, *vertex, to); });
                }
                break;
            case 3:
                if (const auto vertex = SomeVertex()) {
                    Edit([&](TEditDocument& d) { pdedit::DeleteVertex(d, *vertex); });
                }
                break;
            case 4:
                if (const auto vertex = SomeVertex()) {
                    const auto at = SomePoint();
                    Edit([&](TEditDocument& d) { pdedit::InsertVertex(d, *vertex, at); });
                }
                break;
            case 5:
                if (lines > 0) {
                    const std::size_t line = Below(lines);
                    Edit([&](TEditDocument& d) {
                        pdedit::SetSmooth(d, line, !d.Lines[line].Smooth);
                    });
                }
                break;
            case 6:
                editor.UndoStack().undo();
                break;
            case 7:
                editor.UndoStack().redo();
                break;
            case 8: {
                const pdedit::TDataPoint data = SomePoint();
                const double x = Uniform(0, 200);
                const double y = Uniform(0, 150);
                const std::size_t choice = Below(3);
                Edit([&](TEditDocument& d) {
                    auto& points = d.Diagram.Background->Calibration;
                    // A handful of points, as a user places them.
                    if (points.size() < 3 || (choice == 0 && points.size() < 8)) {
                        points.push_back({x, y, data.C, data.T});
                    } else if (choice == 1) {
                        points[Below(points.size())] = {x, y, data.C, data.T};
                    } else {
                        points.erase(points.begin() +
                                     static_cast<std::ptrdiff_t>(Below(points.size())));
                    }
                });
                break;
            }
            default:
                if (lines > 0) {
                    Edit([&](TEditDocument& d) { pdedit::DeleteLine(d, Below(lines)); });
                }
                break;
        }
    }
};

TEST_F(EditorSoakTest, AHundredThousandRandomEditsKeepTheRecordsSound) {
    constexpr int Events = 100000;
    int saves = 0;
    QString lastSaved;
    for (int event = 1; event <= Events; ++event) {
        Step();
        const auto records = pdedit::ToRecords(editor.Document());
        try {
            pddata::Validate(records);
        } catch (const pddata::EDataFile& refusal) {
            FAIL() << "event " << event << ": " << refusal.what();
        }
        if (event % 500 == 0) {
            // The check terminates on whatever the run made; its answer is not the point here.
            (void)editor.Findings().size();
        }
        if (event % 1000 == 0) {
            const QString saved = folder.filePath(QStringLiteral("soak-%1.json").arg(event % 3000));
            ASSERT_TRUE(editor.Save(saved)) << "event " << event;
            lastSaved = saved;
            ASSERT_FALSE(editor.Modified());
            ++saves;
        }
    }
    EXPECT_EQ(saves, Events / 1000);
    // The last save reads back as the records it was made from.
    const auto last = pddata::ReadDiagramFile(lastSaved.toStdString());
    auto expected = pdedit::ToRecords(editor.Document());
    expected.Background->Picture =
        QFileInfo(lastSaved).completeBaseName().toStdString() + ".background.png";
    EXPECT_EQ(pddata::FormatDiagram(last), pddata::FormatDiagram(expected));
}

}  // namespace
