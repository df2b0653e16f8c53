/*
 * Supplies small helpers to the dialogs: day ranges as text, durations in words, standard folders,
 * file choosing and image shrinking. The range functions pass through rangeFrom, which makes both
 * ends from a single reading of the time. Both choosers go through askForFile, which prefers the
 * function held by fileOpenChooser over the system dialog, so setFileOpenChooser has to be called
 * before the choice it should answer. Folder lookups share firstLocation, which reports failure by
 * its result.
 */
#include "dialogs/utils/DateUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>

#include <cmath>

#include "config/strings/GlobalStrings.h"
#include "controls/images/Image.h"
#include "controls/window/Window.h"
#include "dialogs/texts/SkinLS.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;
using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

namespace Zevaz::utils {
namespace {

CStringUtf8 rangeText(const QDate& date, const QTime& time) {
    // ISODate puts a T between date and time, as in 2024-03-10T23:59:59, and adds no zone suffix
    // for a local time; swapping the T for a space gives the whole text.
    return fromQString(
        QDateTime(date, time).toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' ')));
}

CDateRange rangeFrom(const QDateTime& now, int daysBack) {
    // Counts in calendar days, not in 24-hour steps: with now at 15:20 on 10 March and daysBack 7,
    // the range runs from 3 March 00:00:00 to 10 March 23:59:59.
    const QDate today = now.date();
    return {rangeText(today.addDays(-daysBack), QTime(0, 0, 0)),
            rangeText(today, QTime(23, 59, 59))};
}

FileOpenChooser& fileOpenChooser() {
    // Returned by reference, so that an assignment in setFileOpenChooser is what the next
    // askForFile finds.
    static FileOpenChooser chooser;
    return chooser;
}

QString askForFile(scl::IWindow* parent, const QString& caption, const QString& folder,
                   const QString& filter) {
    QWidget* widget = nullptr;
    // Only a parent of kind 0 is tried as a QWidget; for others, and when the cast fails, widget
    // stays null and the dialog opens without a parent.
    if (parent != nullptr && parent->kind() == 0)
        widget = qobject_cast<QWidget*>(parent->qtObject());
    if (const FileOpenChooser& chooser = fileOpenChooser())
        return chooser(widget, caption, folder, filter);
    // The first filter is preselected: it is the dialog's default.
    return QFileDialog::getOpenFileName(widget, caption, folder, filter);
}

// The filter texts carry their own separator, so they are joined as they stand.
QString fileFilter(const gui::CSkinLS& texts, const char* filesKey, const char* allKey) {
    return toQString(texts.getString(filesKey) + texts.getString(allKey));
}

bool firstLocation(QStandardPaths::StandardLocation location, QString& out) {
    const QStringList found = QStandardPaths::standardLocations(location);
    // On failure out keeps its former value, so callers must look at the result before using it.
    if (found.isEmpty())
        return false;
    out = found.first();
    return true;
}

bool firstLocation(QStandardPaths::StandardLocation location, CStringUtf8& out) {
    QString text;
    if (!firstLocation(location, text))
        return false;
    out = fromQString(text);
    return true;
}

}  // namespace

CDateRange todayRange(const QDateTime& now) {
    return rangeFrom(now, 0);
}
CDateRange last7DaysRange(const QDateTime& now) {
    return rangeFrom(now, 7);
}
CDateRange last30DaysRange(const QDateTime& now) {
    return rangeFrom(now, 30);
}
CDateRange todayRange() {
    return todayRange(QDateTime::currentDateTime());
}
CDateRange last7DaysRange() {
    return last7DaysRange(QDateTime::currentDateTime());
}
CDateRange last30DaysRange() {
    return last30DaysRange(QDateTime::currentDateTime());
}

CStringUtf8 secondsToString(std::uint32_t seconds, std::int32_t detailLevel) {
    // A unit is shown when its value is not zero and detailLevel reaches its minLevel. 93784
    // seconds split into 1 day, 2 hours, 3 minutes and 4 seconds; level 1 keeps the first two. The
    // rest is cut off, not rounded, so 59 seconds at level 2 give an empty text.
    struct CUnit {
        std::uint32_t value;
        std::int32_t minLevel;
        const char* key;
    };
    const CUnit units[] = {
        {seconds / 86400, 0, "seconds-to-string.days"},
        {seconds % 86400 / 3600, 1, "seconds-to-string.hours"},
        {seconds % 3600 / 60, 2, "seconds-to-string.minutes"},
        {seconds % 60, 3, "seconds-to-string.seconds"},
    };
    CStringUtf8 out;
    for (const CUnit& unit : units) {
        if (unit.value == 0 || detailLevel < unit.minLevel)
            continue;
        if (!out.isEmpty())
            out = out + " ";
        out = out + CStringUtf8(std::to_string(unit.value).c_str()) + " " +
              globalStrings().text(unit.key);
    }
    return out;
}

bool documentsFolder(CStringUtf8& out) {
    return firstLocation(QStandardPaths::DocumentsLocation, out);
}
bool documentsFolder(QString& out) {
    return firstLocation(QStandardPaths::DocumentsLocation, out);
}
bool picturesFolder(CStringUtf8& out) {
    return firstLocation(QStandardPaths::PicturesLocation, out);
}
bool picturesFolder(QString& out) {
    return firstLocation(QStandardPaths::PicturesLocation, out);
}

QString chooseAvatarImagePath(scl::IWindow* parent, const gui::CSkinLS& texts) {
    return askForFile(parent, toQString(texts.getString("dlg.avatar-mngr.file-dialog.caption")),
                      QString(),
                      fileFilter(texts, "dlg.avatar-mngr.file-dialog.image-files-filter",
                                 "dlg.avatar-mngr.file-dialog.all-files-filter"));
}

bool chooseAvatarImage(scl::IWindow* parent, const gui::CSkinLS& texts, scl::CImage& image) {
    const QString path = chooseAvatarImagePath(parent, texts);
    // Cancelling leaves image untouched and still counts as success, so the result alone does not
    // tell a caller that a new picture was loaded.
    if (path.isEmpty())
        return true;
    return image.load(path);
}

CStringUtf8 chooseSoundFile(scl::IWindow* parent, const gui::CSkinLS& texts,
                            const CStringUtf8& startFolder) {
    // A sound of the skin (a relative path) or none: the player's music folder, else his home
    // folder, whichever exists; the dialog would open in the program's working folder.
    QString start = toQString(startFolder);
    if (!QDir::isAbsolutePath(start)) {
        start.clear();
        for (const auto location : {QStandardPaths::MusicLocation, QStandardPaths::HomeLocation}) {
            QString folder;
            if (firstLocation(location, folder) && QDir(folder).exists()) {
                // The first existing folder wins; if neither exists, start stays empty.
                start = folder;
                break;
            }
        }
    }
    const QString path = askForFile(
        parent, toQString(texts.getString("dlg.options.sound.file-dialog.caption")), start,
        fileFilter(texts, "dlg.options.sound.file-dialog.sound-files-filter",
                   "dlg.options.sound.file-dialog.all-files-filter"));
    return fromQString(path);
}

void setFileOpenChooser(FileOpenChooser chooser) {
    fileOpenChooser() = std::move(chooser);
}

void fitImageInto(scl::CImage& image, int boxWidth, int boxHeight) {
    if (image.isNull() || (image.width() <= boxWidth && image.height() <= boxHeight))
        return;
    // A box without area has nothing to fit into.
    if (boxWidth <= 0 || boxHeight <= 0)
        return;
    // The side that overshoots the box more sets the scale, and the other follows by the same
    // ratio. A 400x200 image in a 100x100 box has ratios 4 and 2, so the width becomes 100 and the
    // height 200 / 4 = 50.
    const double widthRatio = static_cast<double>(image.width()) / boxWidth;
    const double heightRatio = static_cast<double>(image.height()) / boxHeight;
    int width = boxWidth;
    int height = boxHeight;
    if (widthRatio >= heightRatio)
        height = static_cast<int>(std::lround(image.height() / widthRatio));
    else
        width = static_cast<int>(std::lround(image.width() / heightRatio));
    // Scaled into a separate image first, as the source is still being read during the call.
    scl::CImage scaled;
    image.scaled(width, height, scaled);
    image = scaled;
}

}  // namespace Zevaz::utils
