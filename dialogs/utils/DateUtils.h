#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

#include "base/text/StringUtf8.h"

class QDateTime;
class QWidget;

namespace Zevaz::scl {
class CImage;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::gui {
class CSkinLS;
}

namespace Zevaz::utils {

// (start, end) as local "yyyy-MM-dd hh:mm:ss" texts: from 00:00:00 of the first day to
// 23:59:59 of today. The forms with a time take "now" from the caller.
using CDateRange = std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8>;
CDateRange todayRange();
CDateRange last7DaysRange();
CDateRange last30DaysRange();
CDateRange todayRange(const QDateTime& now);
CDateRange last7DaysRange(const QDateTime& now);
CDateRange last30DaysRange(const QDateTime& now);

// Days, hours, minutes and seconds in words, as many units as the detail level allows
// (level 0 days only ... level 3 down to seconds); zero units are left out.
kel::base::CStringUtf8 secondsToString(std::uint32_t seconds, std::int32_t detailLevel);

// The user's first documents (pictures) location; false when the system names none.
bool documentsFolder(kel::base::CStringUtf8& out);
bool documentsFolder(QString& out);
bool picturesFolder(kel::base::CStringUtf8& out);
bool picturesFolder(QString& out);

// Asks for a picture and loads it into image. True when the user cancels; otherwise the load's
// result (false: the chosen file is no readable picture).
bool chooseAvatarImage(scl::IWindow* parent, const gui::CSkinLS& texts, scl::CImage& image);
// The chosen sound file's path; empty when cancelled.
kel::base::CStringUtf8 chooseSoundFile(scl::IWindow* parent, const gui::CSkinLS& texts,
                                       const kel::base::CStringUtf8& startFolder);

// The system's file-open dialog (parent, caption, start folder, filter); an empty path when
// cancelled. Tests install a stand-in; an empty function restores the system dialog.
using FileOpenChooser =
    std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
void setFileOpenChooser(FileOpenChooser chooser);

// Shrinks the image in place, keeping its proportions, until it fits the box.
void fitImageInto(scl::CImage& image, int boxWidth, int boxHeight);

}  // namespace Zevaz::utils
