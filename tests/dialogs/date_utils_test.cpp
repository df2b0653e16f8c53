// Date ranges across month and year ends, durations in words, file choosers and picture fitting.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "config/strings/GlobalStrings.h"
#include "controls/images/Image.h"
#include "dialogs/texts/SkinLS.h"
#include "dialogs/utils/DateUtils.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::utils;

// A time in the middle of the day, so a range that kept the clock time instead of moving to the
// day's limits would be noticed.
QDateTime at(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(15, 42, 7));
}

// The start lies the full number of days before today, and today counts as well, so "30 days"
// spans 31 calendar dates. From 1 March 2023 it reaches 30 January; in 2024 the 29th of February
// moves that to 31 January. Both ends are text, from 00:00:00 to 23:59:59.
TEST(DateUtilsTest, RangesCrossMonthAndYearEnds) {
    struct Case {
        QDateTime now;
        int days;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {at(2023, 3, 1), 30, "2023-01-30 00:00:00", "2023-03-01 23:59:59"},
        {at(2024, 3, 1), 30, "2024-01-31 00:00:00", "2024-03-01 23:59:59"},  // leap year
        {at(2023, 1, 30), 30, "2022-12-31 00:00:00", "2023-01-30 23:59:59"},
        {at(2023, 1, 3), 7, "2022-12-27 00:00:00", "2023-01-03 23:59:59"},
        {at(2024, 3, 5), 7, "2024-02-27 00:00:00", "2024-03-05 23:59:59"},
        {at(2023, 6, 15), 0, "2023-06-15 00:00:00", "2023-06-15 23:59:59"},
    };
    for (const Case& c : cases) {
        // The days column only selects the function under test; 0 stands for today's range.
        const CDateRange range = c.days == 30  ? last30DaysRange(c.now)
                                 : c.days == 7 ? last7DaysRange(c.now)
                                               : todayRange(c.now);
        EXPECT_EQ(range.first, c.start) << c.start;
        EXPECT_EQ(range.second, c.end) << c.end;
    }
    // Without an argument the current time is used, so only the length is predictable: "2023-06-15
    // 23:59:59" has 19 characters.
    EXPECT_EQ(todayRange().second.byteSize(), 19u);
}

// The level is the last unit written: 0 stops at days, 1 at hours, 2 at minutes, 3 at seconds, and
// a negative one writes nothing. Units that are zero are left out and the rest is cut, not
// rounded, so 59 seconds at level 2 give an empty text. 90061 is 86400 + 3600 + 60 + 1. The
// largest 32-bit value checks that nothing turns negative.
TEST(DateUtilsTest, SecondsInWords) {
    globalStrings().bundle.set("seconds-to-string.days", "d");
    globalStrings().bundle.set("seconds-to-string.hours", "h");
    globalStrings().bundle.set("seconds-to-string.minutes", "min");
    globalStrings().bundle.set("seconds-to-string.seconds", "s");
    struct Case {
        std::uint32_t seconds;
        std::int32_t level;
        const char* expected;
    };
    const Case cases[] = {
        {90061, 3, "1 d 1 h 1 min 1 s"},
        {90061, 1, "1 d 1 h"},
        {90061, 0, "1 d"},
        {3600, 3, "1 h"},
        {0, 3, ""},
        {59, 2, ""},
        {59, 3, "59 s"},
        {90061, -1, ""},
        {4294967295u, 3, "49710 d 6 h 28 min 15 s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(secondsToString(c.seconds, c.level), c.expected) << c.seconds << "/" << c.level;
    for (const char* key : {"seconds-to-string.days", "seconds-to-string.hours",
                            "seconds-to-string.minutes", "seconds-to-string.seconds"})
        globalStrings().bundle.remove(key);
}

// Offers no strings of a skin. The tests below set no texts for the chooser either, so captions
// and filters appear as their bare keys.
class GlobalTexts : public Zevaz::gui::CSkinLS {
public:
    CGlobalStrings* skinStrings() const override { return nullptr; }
};

class FileChooserTest : public ::testing::Test {
protected:
    // The installed chooser captures this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { setFileOpenChooser(nullptr); }
    void answer(const QString& path) {
        // Stands in for the file dialog: it notes caption, folder and filter in that order and
        // returns the prepared path. The path is captured by value because the chooser runs after
        // answer() has returned. An empty path means the player cancelled.
        setFileOpenChooser([this, path](QWidget*, const QString& caption, const QString& folder,
                                        const QString& filter) {
            asked = QStringList{caption, folder, filter};
            return path;
        });
    }
    GlobalTexts texts;
    QStringList asked;
};

TEST_F(FileChooserTest, CancelledAvatarLeavesTheImage) {
    answer(QString());
    Zevaz::scl::CImage image(4, 3, 0xFF0000FFu);
    // Cancelling counts as success; false is kept for a file that was chosen but cannot be read,
    // as the next test shows.
    EXPECT_TRUE(chooseAvatarImage(nullptr, texts, image));
    EXPECT_EQ(image.width(), 4);
    // The filters are joined as the translations give them, without a separator of our own.
    EXPECT_EQ(asked.value(0), QStringLiteral("dlg.avatar-mngr.file-dialog.caption"));
    EXPECT_EQ(asked.value(1), QString());
    EXPECT_EQ(asked.value(2), QStringLiteral("dlg.avatar-mngr.file-dialog.image-files-filter"
                                             "dlg.avatar-mngr.file-dialog.all-files-filter"));
}

TEST_F(FileChooserTest, ChosenAvatarIsLoadedOrReportedUnreadable) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("a.png"));
    QImage(6, 5, QImage::Format_ARGB32).save(picture);
    const QString notPicture = dir.filePath(QStringLiteral("b.png"));
    {
        // The inner block ends the file's life, which closes it and writes out its content before
        // the chooser tries to read it.
        QFile file(notPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    Zevaz::scl::CImage image;
    answer(picture);
    EXPECT_TRUE(chooseAvatarImage(nullptr, texts, image));
    EXPECT_EQ(image.width(), 6);
    answer(notPicture);
    // The name ends in .png, so the refusal has to come from the content.
    EXPECT_FALSE(chooseAvatarImage(nullptr, texts, image));
}

TEST_F(FileChooserTest, SoundFileStartsInTheGivenFolder) {
    answer(QStringLiteral("/tmp/ding.wav"));
    EXPECT_EQ(chooseSoundFile(nullptr, texts, "/sounds"), "/tmp/ding.wav");
    EXPECT_EQ(asked.value(1), QStringLiteral("/sounds"));
    EXPECT_EQ(asked.value(0), QStringLiteral("dlg.options.sound.file-dialog.caption"));
    answer(QString());
    EXPECT_EQ(chooseSoundFile(nullptr, texts, "/sounds"), "");
}

// A sound of the skin (a relative path) or none starts the dialog in a folder of the player's,
// never in the program's working folder.
TEST_F(FileChooserTest, ASoundOfTheSkinOrNoneStartsInThePlayersFolder) {
    for (const char* current : {"", "sounds/fold.wav"}) {
        answer(QString());
        chooseSoundFile(nullptr, texts, current);
        const QString folder = asked.value(1);
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << current << ": " << folder.toStdString();
        EXPECT_NE(QDir(folder), QDir::current()) << current;
        const QStringList players =
            QStandardPaths::standardLocations(QStandardPaths::MusicLocation) +
            QStandardPaths::standardLocations(QStandardPaths::HomeLocation);
        // Either a music folder or the home folder will do, as the choice depends on the machine.
        EXPECT_TRUE(players.contains(folder)) << folder.toStdString();
    }
}

// The tighter side sets the scale and the proportions stay: 300x301 in a box of 100 gives a width
// of 99.67, rounded to 100. Smaller pictures are not enlarged.
TEST(DateUtilsTest, PicturesShrinkToFitTheirBox) {
    struct Case {
        int w, h, boxW, boxH, expectedW, expectedH;
    };
    const Case cases[] = {
        {200, 100, 100, 100, 100, 50},  {100, 200, 100, 100, 50, 100}, {50, 50, 100, 100, 50, 50},
        {300, 301, 100, 100, 100, 100}, {200, 100, 0, 0, 200, 100},  // no box: left alone
    };
    for (const Case& c : cases) {
        Zevaz::scl::CImage image(c.w, c.h, 0xFF00FF00u);
        fitImageInto(image, c.boxW, c.boxH);
        EXPECT_EQ(image.width(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(image.height(), c.expectedH) << c.w << "x" << c.h;
    }
    // An image without pixels has no proportions to work from and must stay null.
    Zevaz::scl::CImage empty;
    fitImageInto(empty, 10, 10);
    EXPECT_TRUE(empty.isNull());
}

}  // namespace
