/*
 * Turns an avatar number into a picture ready for the screen. loadAvatar tries the local file
 * first and falls back to the skin's picture, fitAvatar then brings the result to the layout's
 * size, and drawNickAbbreviation can paint an initial on it. The last step paints on whatever
 * non-null picture it gets, so the caller has to use loadAvatar's result to tell a player's own
 * picture from the default. The skin lookups share one process-wide node name, resolved against
 * the skin by avatarsFolder.
 */
#include "dialogs/avatars/Avatars.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "base/text/Exceptions.h"
#include "controls/form/FormBackground.h"
#include "controls/images/Image.h"
#include "services/common/QtText.h"
#include "services/files/LocalFileStore.h"
#include "skins/loader/ResLoader.h"

using kel::base::CStringUtf8;
using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

namespace Zevaz::gui {

namespace {

CStringUtf8& folderName() {
    static CStringUtf8 name;
    return name;
}

CStringUtf8 effectiveName() {
    return folderName().isEmpty() ? CStringUtf8("avatars") : folderName();
}

}  // namespace

bool hasAvatar(std::uint32_t avatar) {
    return avatar != 0;
}

// The remainder spreads the files over at most 1000 subfolders and is not zero-padded: 12345 gives
// "345/12345.png", 7 gives "7/7.png".
CStringUtf8 avatarFileName(std::uint32_t avatar) {
    return CStringUtf8::fromInt64(avatar % 1000) + "/" + CStringUtf8::fromInt64(avatar) + ".png";
}

CStringUtf8 avatarLocalPath(const CStringUtf8& base, std::uint32_t avatar) {
    CStringUtf8 path = base;
    // The slash has to be added first, so that a base of "x/avatars" is recognised by the next
    // test and does not get a second "avatars/".
    if (!path.endsWith("/"))
        path = path + "/";
    if (!path.endsWith("avatars/"))
        path = path + "avatars/";
    return path + avatarFileName(avatar);
}

void setAvatarsFolderName(const CStringUtf8& name) {
    folderName() = name;
}

CStringUtf8 avatarsFolderName() {
    return folderName();
}

// A configured name counts only if the skin has that node. The fallback "avatars" is returned
// without a check, so callers still test hasNode themselves.
CStringUtf8 avatarsFolder(const CResLoader& loader) {
    const CStringUtf8 name = effectiveName();
    // The phone and tablet variants are never chosen on the desktop.
    if (!loader.hasNode("/" + name) && name != "avatars")
        return "avatars";
    return name;
}

// Without the node the image is left as it was; after loadAvatar's clear() that means a null
// image.
void loadDefaultAvatar(scl::CImage& image, const CResLoader& loader) {
    const CStringUtf8 node = "/" + avatarsFolder(loader);
    if (loader.hasNode(node))
        loader.loadImage(node, image, "default_avatar");
}

bool loadAvatar(std::uint32_t avatar, scl::CImage& image, const CResLoader& loader,
                const CStringUtf8& baseFolder) {
    image.clear();
    CStringUtf8 path;
    if (!baseFolder.isEmpty()) {
        try {
            path = cc::CLocalFileStore(baseFolder).makeLocalFilePath(avatarFileName(avatar), true);
        } catch (const std::exception&) {
            // A failed lookup is treated like a missing file: the empty path skips the load and
            // leads to the default picture.
            path = CStringUtf8();
        }
    }
    if (!path.isEmpty())
        image.load(toQString(path));
    // Also catches a file that exists but gave no picture. False says only that the player's own
    // picture was not loaded; the image may still be null if the skin has no default.
    if (image.isNull()) {
        loadDefaultAvatar(image, loader);
        return false;
    }
    return true;
}

void fitAvatar(scl::CImage& image, bool ownSeat, const CStringUtf8& layoutPath,
               const CResLoader& loader) {
    if (image.isNull())
        return;
    const CStringUtf8 node = layoutPath + "/avatars";
    scl::CPosition size(0, 0, 100, 20);
    try {
        // The own seat tries its special size first and shares the general one when that is
        // absent; other seats go straight to the general one.
        if (!ownSeat || !loader.loadRect(node, size, "own-avatar-min-size"))
            loader.loadRect(node, size, "avatar-min-size");
    } catch (const kel::base::xml::EXmlException&) {
        // What was read so far stands.
    }
    const int W = size.w;
    const int H = size.h;
    if (W <= 0 || H <= 0 || image.width() <= 0 || image.height() <= 0)
        return;
    const double wanted = static_cast<double>(W) / H;
    const double actual = static_cast<double>(image.width()) / image.height();
    scl::CImage result;
    // Small differences in shape are accepted: a 120 x 119 picture (1.008) for a 64 x 64 seat
    // (1.0) is scaled straight to 64 x 64.
    if (std::fabs(wanted - actual) <= 0.01) {
        image.scaled(W, H, result);
        image = result;
        return;
    }
    // For a 50 x 40 size and a 64 x 64 picture the side is 40, and the square lands at x = 5, y =
    // 0 on a 50 x 40 canvas.
    const int side = std::min(W, H);
    image.scaled(side, side, result);
    if (W > side || H > side) {
        // The areas beside the square stay clear.
        QPixmap canvas(W, H);
        canvas.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the canvas is handed on; a pixmap must not
            // be copied while it is still being painted.
            QPainter painter(&canvas);
            result.paint(painter, scl::CPoint((W - side) / 2, (H - side) / 2));
        }
        result = scl::CImage();
        result.setPixmap(canvas);
    }
    image = result;
}

CStringUtf8 nickAbbreviation(const CStringUtf8& nick) {
    const QString text = toQString(nick);
    if (text.isEmpty())
        return "?";
    // Whole code points are needed because a character outside the basic plane takes two QChars.
    // "_anna" gives "A", "***" gives "*".
    const QVector<uint> points = text.toUcs4();
    for (const uint point : points) {
        if (QChar::isLetterOrNumber(point))
            return fromQString(QString::fromUcs4(&point, 1).toUpper());
    }
    return fromQString(QString::fromUcs4(&points.front(), 1).toUpper());
}

void drawNickAbbreviation(scl::CImage& image, const CStringUtf8& nick, const CStringUtf8& fontPath,
                          const CResLoader& loader) {
    if (image.isNull())
        return;
    const CStringUtf8 node = "/" + avatarsFolder(loader);
    if (!loader.hasNode(node))
        throw kel::base::xml::EXmlNullNode();
    const kel::base::xml::CXmlElem avatars = loader.findNode(node);
    if (!avatars.hasAttribute("use-nick-abbreviation") ||
        kel::base::xml::xmlNodeText(avatars.attribute("use-nick-abbreviation")) != "true")
        return;
    scl::CFontInfo font;
    // The test looks for the "font" child, but loadFont gets the parent path in both branches.
    if (!fontPath.isEmpty() && loader.hasNode(fontPath + "/font"))
        loader.loadFont(fontPath, font);
    else
        loader.loadFont(node, font);
    scl::CGraphicsText text(
        nickAbbreviation(nick),
        scl::CPosition(image.width() / 2, image.height() / 2, image.width(), image.height(), 1, 1));
    text.setFont(font);
    text.drawInto(image);
}

}  // namespace Zevaz::gui
