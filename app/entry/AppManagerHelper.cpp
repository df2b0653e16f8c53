/*
 * Opens and closes the client's windows on behalf of the manager: message boxes, the browser,
 * account pages, casino games and the windows web pages ask for. Most calls start from the global
 * manager instance, which may be null, and take the data model, the notification pump or the main
 * window from it. Dialogs are turned into forms or windows by casts whose null result means there
 * is nothing to act on. Ownership differs by path: windows made with new free themselves once
 * closed, while the registration dialog and the modal message box end within the call that made
 * them.
 */
#include "app/entry/AppManagerHelper.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "app/entry/ClientMain.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppWebServices.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "controls/web/Banner.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/web/BanneredForm.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/ConfiguredWebDialogs.h"
#include "dialogs/web/WebAccountDialogs.h"
#include "game/format/Placeholders.h"
#include "protocol/records/Currency.h"
#include "services/common/QtText.h"

namespace Zevaz {
namespace main {

using cc::fromQString;
using cc::toQString;
using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("CC.AppManager");

// Information leaves the switch to reach the final return, so a value outside the three
// enumerators also gets an icon.
QMessageBox::Icon iconOf(cc::IAppWindows::EBox kind) {
    switch (kind) {
        case cc::IAppWindows::EBox::Error:
            return QMessageBox::Critical;
        case cc::IAppWindows::EBox::Warning:
            return QMessageBox::Warning;
        case cc::IAppWindows::EBox::Information:
            break;
    }
    return QMessageBox::Information;
}

// Parent for the message boxes. Null before the manager or its main window exists, and Qt then
// shows the box as a window without a parent.
QWidget* mainWidget() {
    cc::CAppManager* manager = cc::appManagerInstance;
    if (!manager || !manager->appDialogs().mainWindow())
        return nullptr;
    scl::IWindow* window = toWindow(manager->appDialogs().mainWindow());
    return window ? window->qtWidget() : nullptr;
}

}  // namespace

scl::IWindow* toWindow(gui::IZevazDialog* dialog) {
    // Dialog and window are separate interfaces of one object, so the cast needs the run-time
    // type. A null dialog gives null, which spares callers a check.
    return dynamic_cast<scl::IWindow*>(dialog);
}

// Without a model nothing is ruled out and the answer is true. The play-money flag is tested
// first, so it decides even for a currency that carries both flags; a currency with neither flag
// is available.
bool CAppManagerHelper::isGameTypeAvailable(cdm::CClientDataModel* model, std::int32_t moneyType) {
    if (!model)
        return true;
    const auto info = model->currencies().getCurrencyInfo(moneyType);
    if (info.hasFlag(CCurrencyInfo::kPlayMoney))
        return false;
    return !info.hasFlag(CCurrencyInfo::kRealMoney) || cdm::CClientDataModel::alwaysTrue();
}

void CAppManagerHelper::showBox(EBox kind, const CStringUtf8& caption, const CStringUtf8& text,
                                bool modal) {
    // Server and alert texts are shown as plain text, never as markup.
    auto* box = new QMessageBox(iconOf(kind), toQString(caption), toQString(text), QMessageBox::Ok,
                                mainWidget());
    // Qt's default format guesses from the content, and a text that looks like HTML would be
    // rendered as such.
    box->setTextFormat(Qt::PlainText);
    if (modal) {
        // exec() runs its own event loop and returns once the box is closed, so the box is deleted
        // here. WA_DeleteOnClose belongs to the other path only, which returns while the box is
        // still open.
        box->exec();
        delete box;
        return;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void CAppManagerHelper::showBoxThen(EBox kind, const CStringUtf8& caption, const CStringUtf8& text,
                                    std::function<void()> closed) {
    auto* box = new QMessageBox(iconOf(kind), toQString(caption), toQString(text), QMessageBox::Ok,
                                mainWidget());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The callback is copied into the connection, because open() returns at once and the caller's
    // function may be gone by the time the box closes. With the box as context, the connection
    // ends with it. An empty callback is allowed.
    QObject::connect(box, &QMessageBox::finished, box, [closed](int) {
        if (closed)
            closed();
    });
    box->open();
}

void CAppManagerHelper::askYesNo(const CStringUtf8& caption, const CStringUtf8& text,
                                 std::function<void(bool)> answered) {
    auto* box = new QMessageBox(QMessageBox::Question, toQString(caption), toQString(text),
                                QMessageBox::Yes | QMessageBox::No, mainWidget());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered](int) {
        // Only a click on Yes answers true; No, Escape and the window's close button all answer
        // false.
        if (answered)
            answered(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->open();
}

bool CAppManagerHelper::hasMainWindow() const {
    return cc::appManagerInstance && cc::appManagerInstance->appDialogs().mainWindow();
}

void CAppManagerHelper::closeMainWindow(int result) {
    // Closed with the result, so that the window knows who closes it: a negative one is the
    // program's own end, which asks the player nothing.
    cc::CAppManager* manager = cc::appManagerInstance;
    // Three ways to end, from the most to the least informed. A main window that is a form
    // receives the result itself.
    if (auto* form =
            manager ? dynamic_cast<scl::IForm*>(manager->appDialogs().mainWindow()) : nullptr) {
        form->closeForm(result);
        return;
    }
    // A plain widget can only be asked to close, so the result is lost on this path.
    if (QWidget* widget = mainWidget()) {
        widget->close();
        return;
    }
    // With no main window to close, the event loop is ended directly and the result becomes its
    // return code.
    QCoreApplication::exit(result);
}

void CAppManagerHelper::openInBrowser(const CStringUtf8& address) {
    // StrictMode keeps QUrl from repairing a malformed address, so the check below judges the text
    // as it was given.
    const QUrl url(toQString(address), QUrl::StrictMode);
    // Only web addresses leave for the browser: a file or program address never does.
    if (!scl::isOpenableExternalUrl(url)) {
        KEL_LOG_WARN(s_log, "openInBrowser: not a web address, not opened");
        return;
    }
    if (scl::openExternalUrl(url))
        return;
    // No browser to start: the player learns where the page is instead of seeing nothing. The
    // address goes without its query, which may carry the session.
    KEL_LOG_WARN(s_log, "openInBrowser: no web browser could be started");
    // An address ending in /rules?id=5#top is shown ending in /rules; a user name and password
    // before the host are dropped too.
    const QString shown =
        url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
    const CStringUtf8 text = fillPlaceholders(globalStrings().text("error-message.no-web-browser"),
                                              {fromQString(shown)});
    // In the program's own box over the window the page was asked from: the toolkit's box,
    // not modal, could stay behind the lobby or a table.
    if (cc::CAppManager* manager = cc::appManagerInstance)
        manager->appDialogs().showWarningBox(text, "Vostra Zevaz", false);
    else
        showBox(EBox::Warning, "Vostra Zevaz", text, false);
}

// Qt keeps override cursors on a stack, so each true needs its own false: after true, true, false
// the cursor is still busy.
void CAppManagerHelper::setBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CAppManagerHelper::showNewAccountDialog(cdm::CClientDataModel* model,
                                             cc::CNotificationPump* pump, gui::IZevazDialog* parent,
                                             const CStringUtf8& first, const CStringUtf8& second) {
    forms::CNewAccountHTMLDialog dialog(model, pump, first, second);
    // The dialog lives on the stack and must not delete itself when it finishes. doModal() blocks
    // until then, which keeps the object alive for as long as it is shown.
    dialog.setDeleteWhenFinished(false);
    dialog.doModal(parent ? toForm(parent) : nullptr, false);
}

void CAppManagerHelper::showForgotPasswordPage(cdm::CClientDataModel* model,
                                               cc::CNotificationPump* pump,
                                               gui::IZevazDialog* parent, const CStringUtf8& nick,
                                               bool resetMode) {
    cc::CAppManager* manager = cc::appManagerInstance;
    if (!manager || !model)
        return;
    // The list serves twice, for the page address and for the banner. It holds two entries at
    // least and four when a nick is given in reset mode; an empty nick is left out rather than
    // sent as an empty value.
    cc::CWebParameters parameters = {{"lang", globalStrings().currentQualifier()}, {"aff", ""}};
    if (!nick.isEmpty())
        parameters.emplace_back("widget-forgot-password[nick]", nick);
    if (resetMode)
        parameters.emplace_back("widget-forgot-password[mode]", "1");
    const CStringUtf8 address = manager->webServices().getWebUrlParameters(
        model->clientConfig().endpointUrl("RestorePasswordURL", false), parameters);
    // The form framework deletes it once it has closed.
    auto* page = new forms::CWidgetBanneredDialog(model, pump, "/restore-password", address,
                                                  nullptr, "", nullptr);
    page->setBannerParameters(parameters);
    // Without a parent the page goes over the main window; if there is none either, it is created
    // without an owner.
    if (!parent)
        parent = manager->appDialogs().mainWindow();
    scl::IForm* form = toForm(page);
    form->createTopLevel(parent ? toForm(parent) : nullptr);
    if (form->formWindow()->isCreated())
        form->formWindow()->show(true);
}

void CAppManagerHelper::showForgotPasswordPage(const CStringUtf8& nick) {
    if (cc::CAppManager* manager = cc::appManagerInstance)
        showForgotPasswordPage(manager->dataModel(), manager->notificationPump(),
                               manager->appDialogs().mainWindow(), nick, true);
}

// The model must not be null, since its account and currencies are taken at once. The caller gets
// a pointer to a window that manages its own lifetime, so it must not delete it.
gui::IZevazDialog* CAppManagerHelper::createCasinoGameWindow(cdm::CClientDataModel* model,
                                                             cc::CNotificationPump* pump,
                                                             gui::CZevazDialogsHolder* registry,
                                                             const CStringUtf8& gameId,
                                                             const CStringUtf8& title, bool demo) {
    // The window registers itself under the game's key while it is open and frees itself
    // once closed.
    auto* window = new forms::CCasinoGameHTMLDialog(model, pump, registry, model->account(),
                                                    model->currencies(), gameId, title, demo);
    window->createTopLevel(nullptr);
    // A window that could not be created is reported as null, so a non-null result has a real
    // window behind it.
    return window->isCreated() ? window : nullptr;
}

// ---- the windows of web-page commands ----

namespace {

// The web-page form the banner lies in: its parent window as such a form.
forms::IBanneredFormBase* pageFormOf(scl::IBanner* banner) {
    // A banner without a created window has no parent to ask for.
    if (!banner || !banner->bannerWindow()->isCreated())
        return nullptr;
    // Null when the parent is some other kind of window, so callers can pass in banners that lie
    // elsewhere.
    return dynamic_cast<forms::IBanneredFormBase*>(banner->bannerWindow()->getParent(true));
}

}  // namespace

gui::IZevazDialog* CAppManagerHelper::webPageDialogOf(scl::IBanner* banner) {
    return dynamic_cast<gui::IZevazDialog*>(pageFormOf(banner));
}

// Goes up to the top-level window, where webPageDialogOf() stops at the direct parent. The two
// differ when the web page is itself embedded in another dialog.
gui::IZevazDialog* CAppManagerHelper::outermostDialogOf(scl::IBanner* banner) {
    if (!banner || !banner->bannerWindow()->isCreated())
        return nullptr;
    return dynamic_cast<gui::IZevazDialog*>(banner->bannerWindow()->topLevelWindow(true));
}

void CAppManagerHelper::closeWebPage(scl::IBanner* banner) {
    // A web-page form closes itself when its banner closes.
    if (forms::IBanneredFormBase* page = pageFormOf(banner))
        page->onBannerClose(banner);
}

// Closes the dialog that holds the page, not the page itself: the form is looked up from the
// page's parent. A page without such a parent is left open.
void CAppManagerHelper::closeWebPageWindow(gui::IZevazDialog* page) {
    scl::IWindow* window = toWindow(page);
    if (!window || !window->isCreated())
        return;
    auto* holder = dynamic_cast<gui::IZevazDialog*>(window->getParent(true));
    scl::IForm* form = holder ? toForm(holder) : nullptr;
    if (!form || !form->formWindow()->isCreated())
        return;
    // Later: the page that asked is still handling its navigation.
    QPointer<QObject> alive = form->formWindow()->qtObject();
    // A zero timer fires once control is back in the event loop. The form may be closed by other
    // means before that; alive is then null and the raw form pointer is not touched.
    QTimer::singleShot(0, [alive, form] {
        if (alive)
            form->closeForm(0);
    });
}

void CAppManagerHelper::showWebPageDialog(const CStringUtf8& layout, const CStringUtf8& address,
                                          gui::IZevazDialog* owner) {
    cc::CAppManager* manager = cc::appManagerInstance;
    if (!manager)
        return;
    forms::IBanneredFormBase* page =
        forms::createBanneredDialog(manager->dataModel(), manager->notificationPump(), layout,
                                    address, nullptr, CStringUtf8(), nullptr);
    // The dialog frees itself once closed.
    scl::IForm* form = dynamic_cast<scl::IForm*>(page);
    if (!form)
        return;
    // A null owner gives a window without an owner; unlike the password page, this one does not
    // fall back to the main window.
    form->createTopLevel(owner ? toForm(owner) : nullptr);
    if (form->formWindow()->isCreated())
        form->formWindow()->show(true);
}

// Commands are matched by their exact text. An unknown one is only logged and shown stays null, so
// nothing is brought forward.
void CAppManagerHelper::showWebWindow(const CStringUtf8& command, gui::IZevazDialog* owner) {
    scl::IForm* shown = nullptr;
    if (command == "open-luckyspin")
        shown = toForm(forms::showLuckySpinDialog(owner));
    else if (command == "open-luckyspin-lite")
        shown = toForm(forms::showLuckySpinLightDialog(owner));
    else
        KEL_LOG_INFO(s_log, "No window in this build for the page command ", command);
    if (shown)
        shown->bringToForeground(true);
}

}  // namespace main
}  // namespace Zevaz
