/*
 * Runs a single web cashier window whose content is a site page. showWebCashier makes the object
 * on first use and creates its window, and later calls reuse both while the window exists. The
 * page number and nick travel into the site's address when the banner is created, or through a
 * page script once it is there. In the other direction, onBannerEvent turns commands from the page
 * into posted tasks that open native windows or ask a question. The file-level pointer ties the
 * free functions to the object's lifetime, so it must be cleared whenever the object goes away.
 */
#include "account/cashier/CashierHTMLDialog.h"

#include "account/AccountStyles.h"

#include <QPointer>
#include <QTextDocument>
#include <utility>

#include "account/cashier/CashierPages.h"
#include "base/logging/Logger.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/WebFormHost.h"
#include "services/common/QtText.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Forms.Cashier");
// Set by showWebCashier, and cleared by the destructor or by destroyWebCashier just before it
// deletes the object.
CCashierHTMLDialog* g_cashier = nullptr;

// Page texts shown in a box: never read as mark-up.
CStringUtf8 asPlainText(const CStringUtf8& text) {
    // Escapes the mark-up characters, so "<b>" reaches the box as "&lt;b&gt;" and is shown
    // literally.
    return cc::fromQString(Qt::convertFromPlainText(cc::toQString(text), Qt::WhiteSpaceNormal));
}

}  // namespace

// Only stores the page and nick and makes the button objects; the window comes later, through
// createTopLevel.
CCashierHTMLDialog::CCashierHTMLDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                       CCashierServices services, CAccountStores account,
                                       cdm::CLobbyRequests& players, TicketsOpener showTickets,
                                       std::int32_t page, const CStringUtf8& nick)
    : CWidgetBanneredDialog(model, pump, "/web-cashier", {}, nullptr, "cashier", nullptr),
      CCashierButtonEventProcessor(std::move(services), account, players, std::move(showTickets)),
      m_page(page),
      m_nick(nick),
      m_leave(scl::IButton::create(kind(), this)),
      m_refresh(scl::IButton::create(kind(), this)) {
    setCloseOnEscape(true);
}

CCashierHTMLDialog::~CCashierHTMLDialog() {
    // The comparison keeps the destruction of another instance from clearing the pointer to the
    // current one.
    if (g_cashier == this)
        g_cashier = nullptr;
}

CCashierHTMLDialog* CCashierHTMLDialog::current() {
    return g_cashier;
}

void CCashierHTMLDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    const struct {
        const char* path;
        int id;
        const char* text;
        scl::IButton* button;
    } buttons[] = {
        {"/btn-exit-cashier", kLeaveId, "dlg.cashier.button.leave-cashier", m_leave.get()},
        {"/btn-refresh-content", kRefreshId, "dlg.cashier.button.refresh", m_refresh.get()},
    };
    // Both buttons are optional.
    for (const auto& b : buttons)
        if (loader.hasNode(getLayoutPath() + b.path))
            loader.createButton(this, b.id, getLayoutPath() + b.path, kAccountButtonStyle,
                                getString(b.text), b.button);
}

void CCashierHTMLDialog::createBanner() {
    CWidgetBanneredDialog::createBanner();
    // Page 0 keeps the configured address as the base class set it up.
    if (m_page == 0 || !bannerWindowExists())
        return;
    scl::IBanner& page = *banner();
    page.setConfiguredUrl(cashierPageAddress(page.configuredUrl(), m_page, m_nick));
    // Initialised again because the address has changed since the base class created the banner.
    gui::initBanner(page, modelBasics());
}

// Without a banner the values wait in the members until createBanner reads them. With one, the
// switch is done by script and the members keep their earlier values.
void CCashierHTMLDialog::setPage(std::int32_t page, const CStringUtf8& nick) {
    if (!bannerWindowExists()) {
        m_page = page;
        m_nick = nick;
        return;
    }
    if (page == 0)
        return;
    runPageScript(cashierPageScript(page, nick));
}

void CCashierHTMLDialog::runPageScript(const CStringUtf8& script) {
    // Its answer is not used: nothing waits for the page.
    if (bannerWindowExists())
        banner()->runJavaScriptAsync(script, nullptr);
}

void CCashierHTMLDialog::refreshContent() {
    runScript("refreshContent", {});
}

bool CCashierHTMLDialog::confirm(const CStringUtf8& text, const CStringUtf8& title) {
    // A window title is never read as mark-up.
    return questionBox(asPlainText(text), title);
}

void CCashierHTMLDialog::askConfirmation(const CStringUtf8& id, const CStringUtf8& content,
                                         const CStringUtf8& title) {
    // The object can be destroyed while the question is open. The guard then turns null and the
    // answer is dropped instead of being posted through a dead object.
    const QPointer<QObject> guard = windowObject();
    const bool yes = confirm(content, title);
    if (!guard.isNull())
        postScript("confirmationDone", {id, yes ? "1" : "2"});
}

void CCashierHTMLDialog::showVerification() {
    openVerification();
}

bool CCashierHTMLDialog::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    if (banner != this->banner())
        return CWidgetBanneredDialog::onBannerEvent(banner, command);
    bool hasQuery = false;
    const CStringUtf8 query = gui::commandQuery(command, &hasQuery);
    // Cuts off the query and the one-byte separator before it. For a 17-byte command with a 4-byte
    // query, 17 - 4 - 1 leaves 12 bytes, the length of "show-confirm".
    const CStringUtf8 name =
        hasQuery ? CStringUtf8(command.c_str(), command.byteSize() - query.byteSize() - 1)
                 : command;
    if (name == "show-verification") {
        postTask([this] { showVerification(); }, true);
    } else if (name == "show-confirm") {
        const CStringUtf8 id = hasQuery ? gui::queryItem(query, "id") : CStringUtf8();
        // The id is what ties the answer to the question, so a request without one asks nothing,
        // yet still counts as handled.
        if (!id.isEmpty()) {
            const CStringUtf8 title = gui::queryItem(query, "title");
            const CStringUtf8 content = gui::queryItem(query, "content");
            // The texts are captured by value because the task runs after this function's locals
            // are gone.
            postTask([this, id, content, title] { askConfirmation(id, content, title); }, true);
        }
    } else if (name == "opendepositwindow") {
        postTask([this] { openDeposit(); }, true);
    } else if (name == "opencashoutwindow") {
        postTask([this] { openWithdrawal(); }, true);
    } else {
        // Unknown commands go to the base class whole, query included, and skip the log line
        // below.
        return CWidgetBanneredDialog::onBannerEvent(banner, command);
    }
    // The command word only: the query may carry the player's data.
    KEL_LOG_INFO(s_log, "Cashier page command ", name, ".");
    return true;
}

void CCashierHTMLDialog::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kLeaveId:
            closeDialog(0);
            break;
        case kRefreshId:
            refreshContent();
            break;
        default:
            CCashierButtonEventProcessor::onButtonClicked(button);
            break;
    }
}

void CCashierHTMLDialog::onNotification(const cdm::CNotification* notification) {
    // closeDialog may end the window's life, so the base class gets the notification only if the
    // window object still exists.
    const QPointer<QObject> guard = windowObject();
    if (notification->kind() == cdm::ntAuthorizationStateUpdated && isCreated() &&
        !gui::isLoggedIn(modelBasics()))
        closeDialog(0);
    if (!guard.isNull())
        CWidgetBanneredDialog::onNotification(notification);
}

CCashierHTMLDialog* showWebCashier(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                   const CCashierServices& services, const CAccountStores& account,
                                   cdm::CLobbyRequests& players,
                                   const CCashierButtonEventProcessor::TicketsOpener& showTickets,
                                   std::int32_t page, const CStringUtf8& nick) {
    if (g_cashier == nullptr)
        g_cashier = new CCashierHTMLDialog(model, pump, services, account, players, showTickets,
                                           page, nick);
    CCashierHTMLDialog* cashier = g_cashier;
    if (cashier->isCreated()) {
        if (page != 0)
            cashier->setPage(page, nick);
        return cashier;
    }
    cashier->createTopLevel(nullptr);
    // The pointer is compared first, before isCreated() reads the object: if creation ended with
    // the cashier destroyed, its destructor has set the pointer to null.
    if (CCashierHTMLDialog::current() == cashier && cashier->isCreated())
        cashier->show(true);
    return cashier;
}

void showWebCashierInFront(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                           const CCashierServices& services, const CAccountStores& account,
                           cdm::CLobbyRequests& players,
                           const CCashierButtonEventProcessor::TicketsOpener& showTickets,
                           const CStringUtf8& pageName, const CStringUtf8& nick) {
    CCashierHTMLDialog* cashier = showWebCashier(model, pump, services, account, players,
                                                 showTickets, cashierPageId(pageName), nick);
    // Creation may leave no window, and then there is nothing to raise.
    if (cashier->isCreated())
        static_cast<scl::IForm*>(cashier)->bringToForeground(true);
}

void destroyWebCashier() {
    CCashierHTMLDialog* cashier = g_cashier;
    if (cashier == nullptr)
        return;
    if (cashier->isCreated()) {
        // Switches off deletion on close, because the object is deleted explicitly below and would
        // otherwise be freed twice.
        cashier->setDeleteWhenFinished(false);
        cashier->closeForm(-1);
    }
    // Cleared before the delete, so current() already returns null while the destructor runs.
    g_cashier = nullptr;
    delete cashier;
}

}  // namespace Zevaz::forms
