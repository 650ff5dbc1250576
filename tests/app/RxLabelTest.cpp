/*
 * Checks that TRxLabel paints its shadow shifted down and right by the shadow size. The label is
 * grabbed to an image, and the bounds of the dark text pixels and of the red shadow pixels are
 * compared. With size 2, both the right and bottom edges must differ by exactly 2 pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "app/RxLabel.h"

namespace {

// The smallest rectangle holding every pixel for which `test` holds.
template <typename Test>
QRect Bounds(const QImage& image, Test test) {
    // A null QRect grows to the first matching pixel under |=. If nothing matches it stays empty,
    // which the ASSERTs catch.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y))) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

TEST(RxLabel, DrawsItsShadowToTheLowerRightOfTheText) {
    app::TRxLabel label(QStringLiteral("Тень"));
    QFont font = label.font();
    font.setPixelSize(30);
    font.setBold(true);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.SetShadowColor(Qt::red);
    label.SetShadowSize(2);
    label.resize(120, 50);

    const QImage image = label.grab().toImage();
    // The strict thresholds leave antialiased edge pixels, which mix colours, out of both sets.
    const QRect text =
        Bounds(image, [](QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40; });
    const QRect shadow =
        Bounds(image, [](QRgb p) { return qRed(p) > 220 && qGreen(p) < 40 && qBlue(p) < 40; });
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(shadow.isEmpty());
    EXPECT_EQ(shadow.right(), text.right() + 2);
    EXPECT_EQ(shadow.bottom(), text.bottom() + 2);
}

}  // namespace
