#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/Areas.h"

namespace {

struct CutCase {
    const char* Label;
    std::string Input;
    std::string Expected;
};

TEST(CutAreaName, KeepsAtMost25CodePoints) {
    const std::string ascii25(25, 'a');
    const std::string a24(24, 'a');
    const std::vector<CutCase> cases = {
        {"empty", "", ""},
        {"short ascii", "Liquid", "Liquid"},
        {"exactly 25 ascii", ascii25, ascii25},
        {"30 ascii", std::string(30, 'b'), std::string(25, 'b')},
        {"25 Cyrillic characters kept", "Муллит тв.р-р. + Жидкость", "Муллит тв.р-р. + Жидкость"},
        {"28 characters cut to 25", "Кристобалит + Муллит тв.р-р.", "Кристобалит + Муллит тв.р"},
        {"two-byte character at the limit kept whole", a24 + "ЯЯ", a24 + "Я"},
        {"four-byte character at the limit kept whole", a24 + "\U0001F600x", a24 + "\U0001F600"},
        {"invalid bytes count one each", std::string(30, '\xFF'), std::string(25, '\xFF')},
        {"lone lead byte counts one", a24 + "\xD0" + "Я", a24 + "\xD0"},
        {"overlong form counts as two", std::string(23, 'a') + "\xC0\x80" + "Я",
         std::string(23, 'a') + "\xC0\x80"},
        {"encoded surrogate counts as three", std::string(22, 'a') + "\xED\xA0\x80" + "Я",
         std::string(22, 'a') + "\xED\xA0\x80"},
        {"truncated sequence at the end kept", "abc\xE2\x82", "abc\xE2\x82"},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(pd::CutAreaName(c.Input), c.Expected) << c.Label;
    }
}

}  // namespace
