#include <gtest/gtest.h>

#include "platform/Control.h"
#include "support/BinaryControlFixture.h"

namespace {

TEST(Substance, RenamingRepaintsOwnerAndFollowsBaseName) {
    pd2c::TPD2cDig dig;
    dig.Update();
    dig.SubstanceB().SetName("Al2O3");
    EXPECT_EQ(dig.SubstanceB().Name(), "Al2O3");
    EXPECT_EQ(dig.SubstanceB().BaseName(), "Al2O3");
    EXPECT_TRUE(dig.PaintPending());
}

TEST(Substance, SameNameDoesNotRepaint) {
    pd2c::TPD2cDig dig;
    dig.SubstanceA().SetName("SiO2");
    dig.Update();
    dig.SubstanceA().SetName("SiO2");
    EXPECT_FALSE(dig.PaintPending());
}

TEST(Substance, NameComparisonIsCaseSensitive) {
    pd2c::TPD2cDig dig;
    dig.SubstanceA().SetName("SiO2");
    dig.Update();
    dig.SubstanceA().SetName("sio2");
    EXPECT_EQ(dig.SubstanceA().Name(), "sio2");
    EXPECT_TRUE(dig.PaintPending());
}

TEST(Substance, ZoomedOwnerKeepsBaseNameButRepaints) {
    pd2c::TPD2cDig dig;
    dig.SubstanceA().SetName("SiO2");
    pd2c_test::ZoomInTo(dig, 30, 40, 200, 300);
    ASSERT_TRUE(dig.Zoomed());
    dig.Update();
    dig.SubstanceA().SetName("Кремнезём");
    EXPECT_EQ(dig.SubstanceA().Name(), "Кремнезём");
    EXPECT_EQ(dig.SubstanceA().BaseName(), "SiO2");
    EXPECT_TRUE(dig.PaintPending());

    pd2c_test::ClickToZoomOut(dig);
    ASSERT_FALSE(dig.Zoomed());
    dig.SubstanceA().SetName("SiO2 ");
    EXPECT_EQ(dig.SubstanceA().BaseName(), "SiO2 ");
}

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
        EXPECT_EQ(pd2c::CutAreaName(c.Input), c.Expected) << c.Label;
    }
}

}  // namespace
