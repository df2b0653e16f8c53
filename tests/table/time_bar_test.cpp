// Turn time bars: the plain bar's width, the rounded bar's warning row and cut sector, and
// the seconds text. Times are set directly: a bar never reads a clock.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>
#include <vector>

#include "table/graphics/TimeBar.h"

using namespace Zevaz::gui;
using Zevaz::scl::CImage;

namespace {

QImage toImage(CImage& image) {
    return image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaqueInRow(const QImage& image, int row) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        count += qAlpha(image.pixel(x, row)) > 0 ? 1 : 0;
    }
    return count;
}

// A 100 x 100 cell per row: green above, red (warning) below.
CImage twoRowPicture() {
    CImage picture(100, 200);
    QPixmap* pixmap = picture.editablePixmap();
    QPainter painter(pixmap);
    painter.fillRect(0, 0, 100, 100, Qt::green);
    painter.fillRect(0, 100, 100, 100, Qt::red);
    return picture;
}

QColor pixelAtAngle(const QImage& image, double degrees, double radius) {
    const double a = degrees * 3.14159265358979 / 180.0;
    return image.pixelColor(static_cast<int>(50 + radius * std::cos(a)),
                            static_cast<int>(50 + radius * std::sin(a)));
}

}  // namespace

TEST(TimeBarTest, PlainBarShrinksFromTheRight) {
    CTimeBar bar;
    bar.cells.split(CImage(100, 10, 0xFF0000FF), 1, 1);
    struct Case {
        int total;
        int remaining;
        int width;
    } cases[] = {{20000, 5000, 25}, {20000, 20000, 100}, {20000, 30000, 100}, {20000, 0, 0}};
    for (const Case& c : cases) {
        bar.totalMs = c.total;
        bar.remainingMs = c.remaining;
        CImageWithPoint image;
        CGraphicsText text;
        bar.render(nullptr, image, text);
        if (c.width == 0) {
            EXPECT_EQ(image.width(), 0) << c.remaining;
            continue;
        }
        EXPECT_EQ(opaqueInRow(toImage(image), 5), c.width) << c.remaining;
        EXPECT_TRUE(text.text().isEmpty());
    }
}

TEST(TimeBarTest, RoundedBarUsesWarningRowAndCutsTheElapsedSector) {
    CRoundedTimeBar bar(360, 270, 0);
    bar.cells.split(twoRowPicture(), 1, 2);
    bar.warningDivisor = 6;
    bar.totalMs = 30000;
    CImageWithPoint image;
    CGraphicsText text;

    // 5000 of 30000 left: warning; e = 300 from straight up, so 210..270 remains.
    bar.remainingMs = 5000;
    bar.render(nullptr, image, text);
    EXPECT_EQ(pixelAtAngle(toImage(image), 240, 30), QColor(Qt::red));
    EXPECT_EQ(pixelAtAngle(toImage(image), 0, 30).alpha(), 0);

    // 20000 left: the normal row; e = 120, so 270 round to 30 is gone.
    bar.remainingMs = 20000;
    bar.render(nullptr, image, text);
    EXPECT_EQ(pixelAtAngle(toImage(image), 180, 30), QColor(Qt::green));
    EXPECT_EQ(pixelAtAngle(toImage(image), 300, 30).alpha(), 0);
    EXPECT_EQ(pixelAtAngle(toImage(image), 15, 30).alpha(), 0);
    EXPECT_EQ(pixelAtAngle(toImage(image), 60, 30), QColor(Qt::green));
}

TEST(TimeBarTest, AngleProgressCutsInSteps) {
    CRoundedTimeBar bar(360, 0, 30);
    bar.cells.split(twoRowPicture(), 1, 2);
    bar.totalMs = 36000;
    bar.remainingMs = 36000 - 5900;  // e = 59 degrees, cut to 30
    CImageWithPoint image;
    CGraphicsText text;
    bar.render(nullptr, image, text);
    const QImage picture = toImage(image);
    EXPECT_EQ(pixelAtAngle(picture, 15, 35).alpha(), 0);
    EXPECT_EQ(pixelAtAngle(picture, 45, 35).alpha(), 255);
    EXPECT_EQ(pixelAtAngle(picture, 200, 35).alpha(), 255);
}

TEST(TimeBarTest, GuardsAndRangeDefault) {
    EXPECT_EQ(CRoundedTimeBar(0, 0, 0).range, 360);
    EXPECT_EQ(CRoundedTimeBar(400, 0, 0).range, 360);
    EXPECT_EQ(CRoundedTimeBar(180, 0, 0).range, 180);
    CRoundedTimeBar bar(360, 0, 0);
    bar.showTimeText = true;
    CImageWithPoint image;
    CGraphicsText text;
    bar.totalMs = 1000;
    bar.remainingMs = 500;
    bar.render(nullptr, image, text);  // no cells
    EXPECT_TRUE(image.isNull());
    bar.cells.split(twoRowPicture(), 1, 2);
    bar.remainingMs = -1;
    bar.render(nullptr, image, text);
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(text.text().isEmpty());
}

TEST(TimeBarTest, SecondsText) {
    CTimeBar bar;
    const TextLookup texts = [](const char* key) {
        return QString::fromLatin1(key) ==
                       QLatin1String("dlg.table.tablegraphics.player.turn-seconds")
                   ? QStringLiteral("%1 s")
                   : QString();
    };
    bar.remainingMs = 75000;
    EXPECT_EQ(bar.timeText(texts), QStringLiteral("1:15"));
    bar.remainingMs = 9000;
    EXPECT_EQ(bar.timeText(texts), QStringLiteral("9 s"));
    bar.showTimeText = true;
    bar.timeTextRect = Zevaz::scl::CPosition(10, 20, 0, 0);
    CImageWithPoint image;
    CGraphicsText text;
    bar.render(texts, image, text);
    EXPECT_EQ(text.text(), "9 s");
    EXPECT_GT(text.position().w, 0);  // measured
}

// The seconds text's box is measured where the skin leaves it open: a bar that made other texts,
// fonts, colours and boxes before makes each as a bar making it first does.
TEST(TimeBarTest, TheSecondsTextIsMadeAsItStandsNow) {
    const TextLookup texts = [](const char*) { return QStringLiteral("%1 s"); };
    struct Case {
        int remainingMs;
        int points;
        Zevaz::scl::ColorWord color = 0xFFFFFFFF;
        int width = 0;  // 0: measured
    };
    const Case cases[] = {{9000, 9},
                          {9500, 9},
                          {10000, 9},
                          {10000, 14},
                          {9000, 14},
                          {9000, 9},
                          {9000, 9, 0xFF00FF00},
                          {9000, 9},
                          {9000, 9, 0xFFFFFFFF, 60},
                          {9000, 9}};
    const auto setUp = [](CTimeBar& bar, const Case& c) {
        bar.showTimeText = true;
        bar.timeTextRect = Zevaz::scl::CPosition(10, 20, c.width, 0);
        bar.timeTextRect.hasWidth = c.width != 0;
        bar.timeTextFont =
            Zevaz::scl::CFontInfo("Liberation Sans", c.points, false, false, false, 5, c.color);
        bar.totalMs = 20000;
        bar.remainingMs = c.remainingMs;
    };
    CTimeBar reused;
    for (const Case& c : cases) {
        setUp(reused, c);
        CTimeBar fresh;
        setUp(fresh, c);
        CImageWithPoint image;
        CGraphicsText again;
        CGraphicsText first;
        reused.render(texts, image, again);
        fresh.render(texts, image, first);
        const std::string at = std::to_string(c.remainingMs) + " ms, " + std::to_string(c.points) +
                               " pt, width " + std::to_string(c.width);
        EXPECT_EQ(again.text(), first.text()) << at;
        EXPECT_EQ(again.position(), first.position()) << at;
        EXPECT_EQ(again.font().color(), first.font().color()) << at;
        EXPECT_EQ(again.font().qfont(), first.font().qfont()) << at;
    }
}

// The key a bar gives for what it draws is what the scene compares on each tick of the move
// clock to leave an unchanged bar alone: over a whole turn, two times with the same key must
// draw the same picture and text, and a changed picture or text must change the key.
// A plain bar with its seconds, a whole ring with its seconds, and a ring cut in steps.
struct KeyedBars {
    KeyedBars() {
        plain.cells.split(CImage(120, 10, 0xFF0000FF), 1, 1);
        plain.background = CImage(130, 14, 0xFF00FF00);
        plain.barRect = Zevaz::scl::CPosition(5, 2, 0, 0);
        plain.showTimeText = true;
        plain.timeTextRect = Zevaz::scl::CPosition(0, 16, 40, 12);
        round.cells.split(twoRowPicture(), 1, 2);
        round.warningDivisor = 4;
        round.showTimeText = true;
        stepped.cells.split(twoRowPicture(), 1, 2);
    }
    struct Case {
        const char* name;
        CTimeBar* bar;
    };
    std::vector<Case> cases() {
        return {{"plain", &plain}, {"round", &round}, {"stepped", &stepped}};
    }

    CTimeBar plain;
    CRoundedTimeBar round{360, 270, 0};
    CRoundedTimeBar stepped{300, 30, 12};
};

TEST(TimeBarTest, DrawnKeyChangesExactlyWhenThePictureOrTextDoes) {
    KeyedBars bars;
    const TextLookup texts = [](const char*) { return QStringLiteral("%1 s"); };
    for (const KeyedBars::Case& c : bars.cases()) {
        c.bar->totalMs = 18000;
        QString lastKey;
        QImage lastPicture;
        QString lastText;
        int keys = 0;
        int pictures = 0;
        // Past the end and back below zero too: the bar's last picture and its empty one.
        for (int left = 18500; left >= -100; left -= 11) {
            c.bar->remainingMs = left;
            const QString key = c.bar->drawnKey(texts);
            CImageWithPoint image;
            CGraphicsText text;
            c.bar->render(texts, image, text);
            const QImage picture = image.isNull() ? QImage() : toImage(image);
            const QString shown = QString::fromUtf8(text.text().c_str());
            if (!lastKey.isNull() && key == lastKey) {
                ASSERT_EQ(picture, lastPicture) << c.name << " at " << left;
                ASSERT_EQ(shown, lastText) << c.name << " at " << left;
            } else {
                ++keys;
            }
            if (lastKey.isNull() || picture != lastPicture)
                ++pictures;
            if (!lastKey.isNull() && (picture != lastPicture || shown != lastText)) {
                ASSERT_NE(key, lastKey) << c.name << " at " << left;
            }
            lastKey = key;
            lastPicture = picture;
            lastText = shown;
        }
        // Most ticks draw what the last one drew: the key lets them go by.
        EXPECT_GT(pictures, 10) << c.name;
        EXPECT_LT(keys, 18600 / 11 / 3) << c.name;
    }
}

// The move clock sleeps for as long as the bars shown draw the same: the wait a bar gives is
// exactly the time to its next change (or the limit), and leaves the bar's time as it was.
TEST(TimeBarTest, SteadyForIsTheTimeToTheNextChangeOfWhatIsDrawn) {
    KeyedBars bars;
    const TextLookup texts = [](const char*) { return QStringLiteral("%1 s"); };
    constexpr int kLimitMs = 1000;
    for (const KeyedBars::Case& c : bars.cases()) {
        c.bar->totalMs = 18000;
        for (int left = 18200; left >= -50; left -= 37) {
            c.bar->remainingMs = left;
            const QString key = c.bar->drawnKey(texts);
            const int steady = c.bar->steadyForMs(texts, kLimitMs);
            ASSERT_EQ(c.bar->remainingMs, left) << c.name;
            ASSERT_GE(steady, 1) << c.name << " at " << left;
            ASSERT_LE(steady, kLimitMs) << c.name << " at " << left;
            for (int later = 0; later < steady; later += 7) {
                c.bar->remainingMs = left - later;
                ASSERT_EQ(c.bar->drawnKey(texts), key) << c.name << " at " << left << "-" << later;
            }
            c.bar->remainingMs = left - steady;
            if (steady < kLimitMs)
                ASSERT_NE(c.bar->drawnKey(texts), key) << c.name << " at " << left;
        }
    }
}
