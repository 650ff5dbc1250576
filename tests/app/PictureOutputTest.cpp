/*
 * Checks how app::TPictureOutput sizes a picture in pixels and on paper, how a file suffix picks
 * the format, and how TPictureSizeDialog's widgets, found by object name, drive its Output. Pixel
 * output keeps the window's layout and scales it, while paper output lays out at 96 pixels per
 * inch and draws at dpi / 96. SavePicture and PictureMimeData are run on the built-in binary
 * diagram: formats are recognized by content, transparency by the share of clear pixels, and each
 * failed save must leave the folder empty.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "app/PictureOutput.h"
#include "app/PictureSizeDialog.h"
#include "app/diagram/SiO2Al2O3.h"
#include "pd2c/PD2cDig.h"

namespace {

// The window's width and height are 566 and 530, a ratio that the dialog keeps.
constexpr QSize Window(566, 530);

TEST(PictureOutput, SizesFollowTheRulesForPixelsAndForPaper) {
    struct Row {
        const char* Name;
        app::TPictureOutput Output;
        QSize Logical;
        double Scale;
        QSize Pixels;
        QSizeF Millimetres;
    };
    // Worked example: 160 mm at 600 DPI is 160 / 25.4 × 96 = 604.7, rounded to 605 logical pixels;
    // then 605 × 600 / 96 = 3781.25 gives 3781 pixels. That is why the count is not 160 / 25.4 ×
    // 600 = 3779.5.
    const std::vector<Row> rows = {
        {"the window's size",
         app::OutputInPixels(Window, Window, 96, false),
         Window,
         1,
         Window,
         {149.75, 140.23}},
        // The layout stays the window's: text keeps its proportion to the picture.
        {"twice the window",
         app::OutputInPixels(Window, Window * 2, 300, false),
         Window,
         2,
         Window * 2,
         {95.84, 89.75}},
        {"3000 wide, the window's proportions",
         app::OutputInPixels(Window, {3000, 2809}, 600, true),
         Window,
         3000.0 / 566,
         {3000, 2809},
         {127.0, 118.91}},
        {"other proportions",
         app::OutputInPixels(Window, {1132, 530}, 96, false),
         {566, 265},
         2,
         {1132, 530},
         {299.51, 140.23}},
        {"a window without a size",
         app::OutputInPixels(QSize(), {640, 480}, 96, false),
         {640, 480},
         1,
         {640, 480},
         {169.33, 127.0}},
        // On paper the layout is the size at 96 pixels per inch, drawn at dpi / 96.
        {"logical size at 300 DPI",
         app::OutputAtDpi({1280, 1024}, 300, false),
         {1280, 1024},
         300.0 / 96,
         {4000, 3200},
         {338.67, 270.93}},
        {"16 cm at 600 DPI",
         app::OutputInMillimetres({160, 128}, 600, false),
         {605, 484},
         600.0 / 96,
         {3781, 3025},
         {160, 128}},
        {"10 cm at 254 DPI",
         app::OutputInMillimetres({100, 50}, 254, false),
         {378, 189},
         254.0 / 96,
         {1000, 500},
         {100, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Output.Logical, row.Logical);
        EXPECT_NEAR(row.Output.Scale, row.Scale, 1e-9);
        // Pixels() is derived from Logical and Scale, for example 566 × 2 = 1132.
        EXPECT_EQ(row.Output.Pixels(), row.Pixels);
        // The expected millimetres are rounded to two places, for example 566 / 96 × 25.4 =
        // 149.75, hence the 0.01 tolerance.
        EXPECT_NEAR(row.Output.Millimetres.width(), row.Millimetres.width(), 0.01);
        EXPECT_NEAR(row.Output.Millimetres.height(), row.Millimetres.height(), 0.01);
    }
}

TEST(PictureOutput, TheSuffixNamesTheFormat) {
    // Case is ignored. An unsupported suffix and a bare name with no dot both give no format.
    EXPECT_EQ(app::PictureFormatOf("a/b.png"), app::TPictureFormat::Png);
    EXPECT_EQ(app::PictureFormatOf("b.SVG"), app::TPictureFormat::Svg);
    EXPECT_EQ(app::PictureFormatOf("c.Pdf"), app::TPictureFormat::Pdf);
    EXPECT_EQ(app::PictureFormatOf("d.bmp"), std::nullopt);
    EXPECT_EQ(app::PictureFormatOf("png"), std::nullopt);
}

template <class Widget>
Widget& Child(QWidget& parent, const char* name) {
    // A missing widget throws with its name, so gtest reports a failure instead of dereferencing
    // null.
    auto* child = parent.findChild<Widget*>(QLatin1String(name));
    if (child == nullptr) {
        throw std::runtime_error(std::string("no child ") + name);
    }
    return *child;
}

TEST(PictureSizeDialog, StartsAtTheWindowAndKeepsItsProportions) {
    app::TPictureSizeDialog dialog(Window);
    // The dialog starts at the window's pixel size, 300 DPI, opaque.
    EXPECT_EQ(dialog.Output(), app::OutputInPixels(Window, Window, 300, false));

    auto& width = Child<QSpinBox>(dialog, "WidthPixels");
    auto& height = Child<QSpinBox>(dialog, "HeightPixels");
    // 3000 × 530 / 566 = 2809.2, which becomes 2809; likewise 1060 × 566 / 530 = 1132.
    width.setValue(3000);
    EXPECT_EQ(height.value(), 2809);
    height.setValue(1060);
    EXPECT_EQ(width.value(), 1132);
    EXPECT_EQ(dialog.Output().Pixels(), QSize(1132, 1060));

    // With proportions unlocked, changing the height leaves the width alone.
    Child<QCheckBox>(dialog, "KeepProportions").setChecked(false);
    height.setValue(500);
    EXPECT_EQ(width.value(), 1132);
    EXPECT_EQ(dialog.Output(), app::OutputInPixels(Window, {1132, 500}, 300, false));

    Child<QRadioButton>(dialog, "TransparentButton").setChecked(true);
    EXPECT_TRUE(dialog.Output().Transparent);
}

TEST(PictureSizeDialog, CentimetresAtADpiOnPaper) {
    app::TPictureSizeDialog dialog(Window);
    Child<QRadioButton>(dialog, "CentimetresButton").setChecked(true);
    auto& width = Child<QDoubleSpinBox>(dialog, "WidthCentimetres");
    auto& height = Child<QDoubleSpinBox>(dialog, "HeightCentimetres");
    // 566 / 96 × 2.54 = 14.975 cm.
    EXPECT_NEAR(width.value(), 14.98, 0.01) << "the window at 96 pixels per inch";
    EXPECT_FALSE(Child<QSpinBox>(dialog, "WidthPixels").isEnabled());
    width.setValue(16);
    EXPECT_NEAR(height.value(), 16.0 * 530 / 566, 0.01);

    auto& dpi = Child<QComboBox>(dialog, "DpiBox");
    struct Row {
        QString Typed;
        int Dpi;
    };
    for (const Row& row :
         std::vector<Row>{{"600", 600}, {"1200", 1200}, {"50", 72}, {"9999", 2400}, {"", 300}}) {
        SCOPED_TRACE(row.Typed.toStdString());
        dpi.setEditText(row.Typed);
        EXPECT_EQ(dialog.Dpi(), row.Dpi);
    }
    dpi.setEditText(QStringLiteral("600"));
    // The height box is in centimetres, so it is multiplied by 10 to get millimetres.
    EXPECT_EQ(dialog.Output(), app::OutputInMillimetres({160, height.value() * 10}, 600, false));
    // The same 3781 as in the sizing rows: 605 logical pixels × 600 / 96.
    EXPECT_EQ(dialog.Output().Pixels().width(), 3781);
}

// The share of the picture's pixels that let the background show through.
double ClearShare(const QImage& picture) {
    // An image without alpha counts as fully opaque.
    if (!picture.hasAlphaChannel()) {
        return 0;
    }
    long clear = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            clear += picture.pixelColor(x, y).alpha() == 0 ? 1 : 0;
        }
    }
    // Doubles keep the ratio from integer division and keep width × height from overflowing int.
    return static_cast<double>(clear) / (static_cast<double>(picture.width()) * picture.height());
}

class SavePictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::SetUpBuiltinDiagram(dig);
        dig.SetSize(Window.width(), Window.height());
        dig.Update();
        ASSERT_TRUE(folder.isValid());
    }

    QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

    static QByteArray Head(const QString& path, int bytes) {
        QFile file(path);
        // A failed open yields empty bytes, so a missing file fails the comparison instead of
        // throwing.
        return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
    }

    pd2c::TPD2cDig dig;
    QTemporaryDir folder;
};

TEST_F(SavePictureTest, WritesEachFormatByTheSuffix) {
    const app::TPictureSource source = app::PictureSourceOf(dig);
    const app::TPictureOutput twice = app::OutputInPixels(Window, Window * 2, 300, false);
    const app::TPictureOutput clear = app::OutputInPixels(Window, Window, 96, true);

    ASSERT_EQ(app::SavePicture(source, twice, PathOf("a.png")), QString());
    const QImage png(PathOf("a.png"));
    EXPECT_EQ(png.size(), Window * 2);
    // Dots per metre × 0.0254 gives dots per inch; 300 DPI is about 11811 dots per metre.
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 300, 0.5) << "the DPI is stated";

    ASSERT_EQ(app::SavePicture(source, clear, PathOf("clear.png")), QString());
    const QImage transparent(PathOf("clear.png"));
    ASSERT_TRUE(transparent.hasAlphaChannel());
    // The clear share must fall between 30% and 90%: the paper around the diagram is see-through,
    // the diagram itself is not.
    EXPECT_GT(ClearShare(transparent), 0.3) << "the paper";
    EXPECT_LT(ClearShare(transparent), 0.9) << "the diagram";
    EXPECT_EQ(ClearShare(png), 0);

    ASSERT_EQ(app::SavePicture(source, twice, PathOf("a.svg")), QString());
    EXPECT_TRUE(Head(PathOf("a.svg"), 4096).contains("<svg"));
    // An upper-case suffix is also recognized as PDF.
    ASSERT_EQ(app::SavePicture(source, twice, PathOf("a.PDF")), QString());
    EXPECT_EQ(Head(PathOf("a.PDF"), 5), QByteArray("%PDF-"));
}

TEST_F(SavePictureTest, RefusesWhatItCannotWriteAndLeavesNoFile) {
    const app::TPictureSource source = app::PictureSourceOf(dig);
    const app::TPictureOutput fine = app::OutputInPixels(Window, Window, 96, false);
    struct Row {
        const char* Name;
        QString Path;
        app::TPictureOutput Output;
    };
    const std::vector<Row> rows = {
        {"unknown suffix", PathOf("a.bmp"), fine},
        {"missing folder, PNG", PathOf("missing/a.png"), fine},
        {"missing folder, SVG", PathOf("missing/a.svg"), fine},
        {"too large a PNG", PathOf("huge.png"), app::OutputAtDpi({8000, 6000}, 600, false)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_FALSE(app::SavePicture(source, row.Output, row.Path).isEmpty());
        // The folder is rechecked after each row, hidden files included, so a leftover temporary
        // file would show.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
}

TEST_F(SavePictureTest, TheClipboardGetsAnImageAndAnSvgAtTheWindowsSize) {
    const std::unique_ptr<QMimeData> data = app::PictureMimeData(app::PictureSourceOf(dig), Window);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), Window);
    // QImageReader reads the PNG's size from the bytes held in a buffer, with no file involved.
    QByteArray png = data->data(QStringLiteral("image/png"));
    QBuffer pngBuffer(&png);
    EXPECT_EQ(QImageReader(&pngBuffer, "png").size(), Window);
    EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
}

}  // namespace
