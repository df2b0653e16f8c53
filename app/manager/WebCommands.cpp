// Commands that the room's web pages give the client through "zevaz://" links. The banner has
// already checked that the command came from the main frame of a room page.

#include "app/manager/WebCommands.h"

#include <QApplication>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/manager/AppWindows.h"
#include "app/manager/ManagerLog.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "controls/form/Form.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/DialogForm.h"
#include "services/common/QtText.h"
#include "services/web/WebAddresses.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

// Caption of an alert whose command brings no caption piece of its own.
constexpr const char* kAlertCaption = "Vostra Zevaz";

}  // namespace

// Pieces are counted after the empty ones are dropped, so a blank argument shifts the later ones
// forward: "alert//Note" splits into "alert", "" and "Note" and returns two pieces, which makes
// "Note" the alert's text and not its caption.
std::vector<CStringUtf8> webCommandPieces(const CStringUtf8& command) {
    std::vector<CStringUtf8> pieces;
    for (const QString& piece : toQString(command).split('/')) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.push_back(fromQString(trimmed));
    }
    return pieces;
}

// The base must already hold a query, because the two are joined with "&" and not "?": a base
// ending in "?a=1" and the query "id=7" give "?a=1&id=7". An empty query leaves the base as it is.
CStringUtf8 confirmationAddress(const CStringUtf8& base, const CStringUtf8& query) {
    // The page's query is taken apart and written again: it cannot end the address or add
    // a fragment.
    QUrlQuery parsed(toQString(query));
    const QString encoded = parsed.toString(QUrl::FullyEncoded);
    return encoded.isEmpty() ? base : base + "&" + fromQString(encoded);
}

// Builds the whole list anew and hands it over in one call. While the client configuration is
// still null the list holds at most the web site's host, so this has to run again once the
// configuration is there.
void CWebCommands::updateRoomHosts() {
    std::vector<CStringUtf8> hosts;
    // Hosts are compared in lower case and kept once, since several endpoints may share one. An
    // address without a host, such as an empty setting, adds nothing.
    const auto add = [&hosts](const CStringUtf8& address) {
        const QString host = QUrl(toQString(address)).host().toLower();
        if (!host.isEmpty() &&
            std::find(hosts.begin(), hosts.end(), fromQString(host)) == hosts.end())
            hosts.push_back(fromQString(host));
    };
    add(m_host.roomWebSite());
    if (const CMiniConfig* config = m_host.clientConfig()) {
        // The banner places are the room's own pages too: the casino's games list names its
        // categories and the player's game through commands.
        for (const char* key :
             {"SuperProBattleURL", "WithdrawalURL", "RestorePasswordURL", "LuckySpinLotteryURL",
              "LuckySpinLiteURL", "CashierURL", "BannerPlaceURL"})
            add(config->endpointUrl(key, true));
    }
    scl::IBanner::setRoomHosts(std::move(hosts));
}

// Stricter than the banner's check alone: the scheme must be https too. QUrl gives the scheme in
// lower case, so "HTTPS" in the address passes as well.
bool CWebCommands::isRoomHost(const CStringUtf8& address) const {
    const QUrl url(toQString(address));
    return url.scheme() == "https" && scl::IBanner::isTrustedCommandSource(url);
}

// Commands without arguments are matched by their whole text, those with arguments by prefix and
// mostly by their number of pieces. A command that fits no branch does nothing, and the result is
// true in that case too.
bool CWebCommands::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    const std::vector<CStringUtf8> pieces = webCommandPieces(command);
    // Only the command's name is logged, without its arguments: "open_confirmation?id=7" is logged
    // as "open_confirmation".
    KEL_LOG_INFO(managerLog(), "Web page command: ",
                 pieces.empty()
                     ? CStringUtf8()
                     : CStringUtf8(toQString(pieces[0]).section('?', 0, 0).toUtf8().constData()));
    IAppWindows* const windows = m_host.windows();
    gui::IZevazDialog* const mainWindow = m_host.mainWindow();
    const CMiniConfig* const config = m_host.clientConfig();
    // The window the page lies in, and the window that owns what the command opens.
    gui::IZevazDialog* page = windows ? windows->webPageDialogOf(banner) : nullptr;
    // A page in the main window counts as having no window of its own, so the closing commands
    // below cannot close the main window through it.
    if (page == mainWindow)
        page = nullptr;
    gui::IZevazDialog* owner = windows ? windows->outermostDialogOf(banner) : nullptr;
    // The page's own window may be closed by the same command, so it must not own the window being
    // opened; the main window takes its place.
    if (!owner || owner == page)
        owner = mainWindow;
    // Called after the new window has been opened. Does nothing for a page in the main window.
    const auto closePage = [&] {
        if (page && windows)
            windows->closeWebPage(banner);
    };
    const std::string word = command.c_str();
    // A command shorter than the prefix simply compares unequal; comparing from position 0 cannot
    // go out of range.
    const auto startsWith = [&word](const char* prefix) {
        return word.compare(0, std::strlen(prefix), prefix) == 0;
    };
    if (word == "open-luckyspin" || word == "open-luckyspin-lite") {
        if (windows)
            windows->showWebWindow(word.c_str(), owner);
        closePage();
    } else if (word == "open-client-support") {
        // The page stays open here, so its own window may be the owner.
        if (windows)
            windows->showWebWindow(word.c_str(), page ? page : owner);
    } else if (word == "close-app") {
        // As the player would close the main window (asking while seated).
        if (windows && windows->hasMainWindow())
            windows->closeMainWindow(0);
        else
            QCoreApplication::quit();
    } else if (word == "open-superprobattle") {
        if (windows && config)
            windows->showWebPageDialog(
                "/super-pro-battle",
                m_host.makeWebUrl(config->endpointUrl("SuperProBattleURL", true)), owner);
        closePage();
    } else if (word == "open-tickets") {
        if (windows)
            windows->showWebWindow(word.c_str(), owner);
        closePage();
    } else if (startsWith("open_confirmation?")) {
        // The query is cut from the raw command and not taken from the pieces, because a "/"
        // inside it would have split it. The owner is the page's window, which is null for a page
        // in the main window.
        if (windows && config)
            windows->showWebPageDialog(
                "/cash-out-confirmation",
                confirmationAddress(
                    m_host.makeWebUrl(config->endpointUrl("WithdrawalURL", true)),
                    CStringUtf8(word.substr(std::strlen("open_confirmation?")).c_str())),
                page);
    } else if (word == "close_parent") {
        if (page && windows)
            windows->closeWebPageWindow(page);
    } else if (startsWith("open-in-browser") && pieces.size() == 3) {
        // The address must come percent-encoded, its slashes included: "open-in-browser/1/x%2Fy"
        // has three pieces and gives "x/y", while "open-in-browser/1/x/y" has four and matches no
        // branch.
        const CStringUtf8 address = fromQString(
            QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray(pieces[2].c_str()))));
        if (!m_host.openExternalAddress(address))
            KEL_LOG_WARN(managerLog(), "open-in-browser: not an absolute web address, not opened");
        // The flag "1" closes the page whether or not the address was opened.
        if (pieces[1] == "1")
            closePage();
    } else if (startsWith("alert") && pieces.size() >= 2) {
        // The pieces are text, caption and kind, the last two optional: "alert/Hi" shows "Hi"
        // under the default caption as information.
        const CStringUtf8 text = unescapeSlashes(pieces[1]);
        const CStringUtf8 caption = pieces.size() > 2 ? unescapeSlashes(pieces[2]) : kAlertCaption;
        const CStringUtf8 kind = pieces.size() > 3 ? pieces[3] : "info";
        scl::IForm* form = gui::toForm(page ? page : owner);
        if (kind == "error")
            m_host.trackException(text, false);
        if (kind == "question") {
            // The box runs a nested event loop, in which the page's window may close.
            const std::weak_ptr<bool> alive = banner ? banner->aliveFlag() : std::weak_ptr<bool>();
            // Without a form nobody can be asked, and the page is answered "false".
            const bool yes = form ? form->questionBox(text, caption) : false;
            // The banner pointer stays non-null even after the banner is destroyed, so only the
            // flag taken before the box tells whether it may still be used. An expired flag and a
            // false one both mean no answer is sent.
            const std::shared_ptr<bool> stillThere = alive.lock();
            if (banner && stillThere && *stillThere)
                banner->postJavaScript(CStringUtf8("window.processYesNoAlertResult( ") +
                                       (yes ? "true" : "false") + " );");
        } else if (form) {
            // An unknown kind is shown as information.
            if (kind == "warning")
                form->warningBox(text, caption);
            else if (kind == "error")
                form->errorBox(text, caption);
            else
                form->infoBox(text, caption);
        } else if (windows) {
            windows->showBox(kind == "warning" ? IAppWindows::EBox::Warning
                             : kind == "error" ? IAppWindows::EBox::Error
                                               : IAppWindows::EBox::Information,
                             caption, text, true);
        }
    }
    return true;
}

}  // namespace cc
}  // namespace Zevaz
