/*
 * Checks that the splash form fills its named labels from the version strings, and how
 * VersionValue answers standard, unknown, empty and differently cased keys.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/SplashForm.h"
#include "app/VersionInfo.h"

namespace {

QString LabelText(const app::TSplashForm& splash, const char* name) {
    const auto* label = splash.findChild<QLabel*>(QLatin1String(name));
    // A missing label yields a placeholder naming it, so a failed comparison shows which label was
    // absent instead of crashing on null.
    return label != nullptr ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

TEST(SplashForm, FillsItsLabelsFromTheVersionStrings) {
    const app::TSplashForm splash;
    EXPECT_EQ(LabelText(splash, "ProductName"), QStringLiteral("Фазовые диаграммы"));
    EXPECT_EQ(LabelText(splash, "ProductVersion"), QStringLiteral("Версия продкута 1.1"));
    EXPECT_EQ(LabelText(splash, "ProjectName"),
              QStringLiteral("Модуль отображения двухкомпонентной фазовой диаграммы"));
    EXPECT_EQ(LabelText(splash, "ProjectVersion"), QStringLiteral("Версия проекта 1.5.2.5"));
    EXPECT_EQ(LabelText(splash, "LegalNotice"), QStringLiteral("© 2026 Авторы проекта"));
    EXPECT_EQ(LabelText(splash, "Label2"), QStringLiteral("Демонстрационная версия"));
    EXPECT_EQ(LabelText(splash, "Label1"), QStringLiteral("Идет загрузка..."));
    // The accessors must return exactly what the corresponding labels show.
    EXPECT_EQ(splash.ProjectNameText(), LabelText(splash, "ProjectName"));
    EXPECT_EQ(splash.ProjectVersionText(), LabelText(splash, "ProjectVersion"));
}

TEST(VersionInfo, KnowsTheStandardKeysOnly) {
    EXPECT_EQ(app::VersionValue("ProductVersion"), "1.1");
    EXPECT_EQ(app::VersionValue("FileVersion"), "1.5.2.5");
    EXPECT_EQ(app::VersionValue("FileDescription"),
              "Модуль отображения двухкомпонентной фазовой диаграммы");
    // Only non-emptiness is checked for this key.
    EXPECT_FALSE(app::VersionValue("LegalCopyright").empty());
    EXPECT_EQ(app::VersionValue("CompanyName"), "");
    EXPECT_EQ(app::VersionValue(""), "");
    // A lower-cased key yields nothing, so the key lookup is case-sensitive.
    EXPECT_EQ(app::VersionValue("productversion"), "");
}

}  // namespace
