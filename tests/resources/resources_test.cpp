// The bundles built into the program: the 18 application fonts load, and no certificate is
// built in unless the build was given one.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include "resources/bundles/ResourceBundles.h"
#include "tests/support/qt/QtTestApplication.h"

namespace {

// Its initializer runs before any test body, so the font calls below have the QGuiApplication that
// QFontDatabase needs.
[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QGuiApplication>("test_resources");

TEST(ResourceBundles, TheEighteenFontsLoad) {
    Zevaz::resources::initResourceBundles();
    Zevaz::resources::initResourceBundles();  // a second registration changes nothing
    const QStringList fonts = QDir(":/fonts").entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(fonts.size(), 18) << fonts.join(",").toStdString();
    QStringList families;
    for (const QString& name : fonts) {
        // addApplicationFont returns -1 for a file it can't load. The assertion stops the test
        // there, before the bad id is used to look up families.
        const int id = QFontDatabase::addApplicationFont(":/fonts/" + name);
        ASSERT_GE(id, 0) << name.toStdString();
        // Several style files can belong to one family, so this list may hold duplicates; the
        // checks below use contains instead of comparing counts.
        families << QFontDatabase::applicationFontFamilies(id);
    }
    EXPECT_TRUE(families.contains("Roboto"));
    EXPECT_TRUE(families.contains("Roboto Condensed"));
    EXPECT_TRUE(fonts.contains("RobotoCondensed-LightItalic.ttf"));
}

TEST(ResourceBundles, CertificatesAreOnlyThoseTheBuildWasGiven) {
    Zevaz::resources::initResourceBundles();
    // Without a certs folder the listing is empty, so the loop body never runs and the test
    // passes.
    for (const QString& name : QDir(":/certs").entryList(QDir::Files)) {
        QFile file(":/certs/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.contains("BEGIN CERTIFICATE")) << name.toStdString();
        EXPECT_FALSE(text.contains("PRIVATE KEY")) << name.toStdString();
    }
}

}  // namespace
