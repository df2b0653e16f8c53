/*
 * Builds a popup from the skin's layout nodes and keeps its money rows, ticket list and buttons in
 * step with the account stores and the session. createControls probes which optional nodes exist,
 * and later methods test isCreated() before they touch those windows. loadLayout then sends the
 * requests, with the panel as requester, and starts listening for web requests until onClose or
 * the destructor. Answers arrive in onNotification: a ticket reply replaces m_tickets and
 * m_ticketCount together, and the list cells and the button text are drawn from these two.
 */
#include "lobby/account/WalletPanel.h"

#include <QCursor>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/AppWindows.h"
#include "base/system/DateTime.h"
#include "controls/control/Control.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "lobby/account/AccountLinks.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/shared/ControlStyles.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/Currency.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// onNotification tests the request against 335 and onTicketList tests the reply against 336, so
// both must match before the held tickets are replaced.
constexpr std::int32_t kTicketListRequest = 335;
constexpr std::int32_t kTicketListReply = 336;
// Only used to ask whether such a request is still under way; loadLayout then does not send a
// second one.
constexpr std::int32_t kCurrencyListRequest = 443;

// "%1" of a key by a money type letter.
CStringUtf8 keyOf(const char* pattern, std::int32_t moneyType) {
    // The cast keeps one byte, which is why addMoneyRow turns away letters outside 1 to 127 first.
    // For 'T' the pattern "/money[type=%1]" becomes "/money[type=T]".
    return formatWithChar(pattern, static_cast<char>(moneyType));
}

// Balances, table stacks and ticket amounts all pass through here, so they share one set of format
// flags.
CStringUtf8 fundsText(std::int64_t amount, std::int32_t moneyType) {
    return formatFunds(amount, moneyType, true, true, false);
}

}  // namespace

// The control objects are made here, but their windows only in createControls. That is why the
// accessors can hand out references early, and why other methods ask the window, not the pointer,
// whether a control is there.
CWalletPanel::CWalletPanel(const Links& links, gui::CZevazDialogsHolder* owner,
                           CStringUtf8 layoutPath)
    : CWidgetZevazPanel(links.dataModel, links.pump, owner, true),
      m_links(links),
      m_layoutPath(std::move(layoutPath)),
      m_textBackground(scl::IStatic::create(kind())),
      m_noTickets(scl::IStatic::create(kind())),
      m_list(scl::ITouchedListView::create(kind(), this, false)),
      m_ticketsButton(scl::IButton::create(kind(), this)),
      m_accountButton(scl::IButton::create(kind(), this)),
      m_closeButton(scl::IButton::create(kind(), this)) {}

// Covers a panel destroyed without onClose, which would leave the requestor with a listener that
// no longer exists. After onClose m_listening is false and nothing is removed twice.
CWalletPanel::~CWalletPanel() {
    if (m_listening)
        if (cc::CWebServicesRequestor* requestor = m_links.web.services.webServicesRequestor())
            requestor->removeListener(this);
}

CStringUtf8 CWalletPanel::getCaption() const {
    return getString("dlg.wallet-panel.caption");
}

void CWalletPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    // The background is optional. It goes under the caption so that it does not cover it, and its
    // frame is also the area in which onMousePress keeps the wallet open.
    if (loader.hasNode(nodePath("/st_text_bg"))) {
        loader.createStatic(this, -1, nodePath("/st_text_bg"), 0, {}, m_textBackground.get());
        if (captionStatic().window().isCreated())
            m_textBackground->window().stackUnder(&captionStatic().window());
    }
    // Controls can be created again for another layout, so the old rows go first; otherwise each
    // currency would appear twice. Without a data model the wallet simply has no money rows.
    m_rows.clear();
    if (modelBasics())
        m_links.stores.currencies.forEachCurrency([this](const CCurrencyInfo& currency) {
            addMoneyRow(currency.moneyType, currency.name);
        });
    // m_tickets outlives the windows, so a label created again starts hidden when tickets from an
    // earlier answer are still held.
    if (controlExists("/st_no_tickets", m_noTickets->window()))
        loader.createStatic(this, -1, nodePath("/st_no_tickets"),
                            m_tickets.empty() ? 0 : scl::kFlagHidden,
                            getString("dlg.wallet-panel.st-no-tickets"), m_noTickets.get());
    if (loader.hasNode(nodePath("/lst_tickets"))) {
        // The picture named by the layout node's "ticket-thumb", from the skin's pictures.
        CStringUtf8 thumb;
        const auto node = loader.findNode(getLayoutPath());
        // The attribute is read from the panel's own node, not from the list's. A relative name
        // gets the node's resource path in front, while an absolute one is used as it stands.
        if (loader.getAttributeIfPresent(getLayoutPath(), "ticket-thumb", thumb) &&
            !gui::isAbsoluteResourcePath(thumb))
            thumb = loader.resourcePath(node, true) + thumb;
        // A missing attribute or a failed load leaves a null image, which also drops the picture
        // of an earlier layout; prepareCell then sets no image.
        if (thumb.isEmpty() || !loader.loadImageFile(node, m_ticketImage, thumb))
            m_ticketImage = scl::CImage();
        // The list gives way only when there is a label to show in its place. In a layout without
        // the label an empty list stays visible. showTicketControls keeps the same rule.
        const bool hide = m_tickets.empty() && m_noTickets->window().isCreated();
        loader.createTouchedListView(this, -1, nodePath("/lst_tickets"),
                                     hide ? scl::kFlagHidden : 0, m_list.get());
    } else {
        // This layout has no list, so a window left from an earlier one is destroyed. The
        // isCreated() tests in loadLayout, showTicketControls and getItemCount then pass over the
        // list.
        m_ticketImage = scl::CImage();
        if (m_list->listWindow() && m_list->listWindow()->isCreated())
            m_list->listWindow()->destroyWindow();
    }
    if (controlExists("/btn_tickets", m_ticketsButton->window()))
        loader.createButton(this, -1, nodePath("/btn_tickets"), kLobbyButtonStyle,
                            ticketsButtonText(), m_ticketsButton.get());
    loader.createButton(this, -1, nodePath("/btn_account"), kLobbyButtonStyle, {},
                        m_accountButton.get(), getString("dlg.wallet-panel.btn-account"));
    loader.createButton(this, -1, nodePath("/btn_close"), kLobbyButtonStyle, {},
                        m_closeButton.get(), getString("common-string.button.close"));
}

void CWalletPanel::addMoneyRow(std::int32_t moneyType, const CStringUtf8& currencyName) {
    // Play money has no place in the wallet; a letter outside 7-bit text names no node.
    if (moneyType == 'P' || moneyType <= 0 || moneyType > 127)
        return;
    gui::CResLoader& loader = getResLoader();
    // The skin chooses the currencies: with the layout "/wallet_panel" and type 'T' the row needs
    // the node "/wallet_panel/money[type=T]", and without it the currency is left out.
    const CStringUtf8 path = getLayoutPath() + keyOf("/money[type=%1]", moneyType);
    if (!loader.hasNode(path))
        return;
    auto row = std::make_unique<MoneyRow>();
    row->moneyType = moneyType;
    // All six controls are made even if the in-play node is missing, so refreshMoney and the text
    // getters can dereference them without null tests and only ask about their windows.
    for (auto* control : {&row->caption, &row->info, &row->value, &row->inPlayCaption,
                          &row->inPlayInfo, &row->inPlayValue})
        *control = scl::IStatic::create(kind());
    // A caption text for this very type wins; otherwise the name from the currency store is shown,
    // so a new currency needs no new string.
    const CStringUtf8 captionKey = keyOf("dlg.wallet-panel.st-money-%1-caption", moneyType);
    loader.createStatic(this, -1, path + "/caption", 0,
                        hasString(captionKey) ? getString(captionKey) : currencyName,
                        row->caption.get());
    loader.createStatic(this, -1, path + "/info", 0,
                        getString(keyOf("dlg.wallet-panel.st-money-%1-info", moneyType)),
                        row->info.get());
    // Created empty: the amount is set by refreshMoney, which loadLayout calls.
    loader.createStatic(this, -1, path + "/value", 0, {}, row->value.get());
    const CStringUtf8 inPlay = getLayoutPath() + keyOf("/money-in-play[type=%1]", moneyType);
    if (loader.hasNode(inPlay)) {
        // The type's own in-play caption if the strings have one, else the general label shared
        // with the cashier.
        const CStringUtf8 key = keyOf("dlg.wallet-panel.st-money-in-play-%1-caption", moneyType);
        loader.createStatic(this, -1, inPlay + "/caption", 0,
                            getString(hasString(key) ? key : "dlg.cashier.label-in-play"),
                            row->inPlayCaption.get());
        loader.createStatic(
            this, -1, inPlay + "/info", 0,
            getString(keyOf("dlg.wallet-panel.st-money-in-play-%1-info", moneyType)),
            row->inPlayInfo.get());
        loader.createStatic(this, -1, inPlay + "/value", 0, {}, row->inPlayValue.get());
    }
    // The vector holds pointers, so a MoneyRow keeps its address while further rows are added.
    m_rows.push_back(std::move(row));
}

void CWalletPanel::refreshMoney() {
    // The figures show once the manager has taken in the account of this login.
    const bool visible =
        modelBasics() && m_links.session.isLoggedIn() && m_links.session.accountSeen();
    for (const auto& row : m_rows) {
        // Captions go together with the amounts, so no caption is left standing without its
        // figure. In-play windows which the layout lacks are skipped.
        for (scl::IStatic* control :
             {row->caption.get(), row->info.get(), row->value.get(), row->inPlayCaption.get(),
              row->inPlayInfo.get(), row->inPlayValue.get()})
            if (control->window().isCreated())
                control->window().show(visible);
        const std::int32_t type = row->moneyType;
        // Hiding is not enough: the text is emptied too, so that no earlier balance stays in the
        // control or is returned by valueText. This window needs no test because addMoneyRow
        // creates it for every row it keeps.
        row->value->window().setText(
            visible
                ? formatPlaceholders(getString(keyOf("dlg.wallet-panel.st-money-%1-value", type)),
                                     {fundsText(m_links.stores.account.getBalance(type), type)})
                : CStringUtf8());
        if (row->inPlayValue->window().isCreated())
            row->inPlayValue->window().setText(
                visible ? formatPlaceholders(
                              getString(keyOf("dlg.wallet-panel.st-money-in-play-%1-value", type)),
                              {fundsText(m_links.stores.account.getTableStacks(type), type)})
                        : CStringUtf8());
    }
}

void CWalletPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    // The base class may return without having created the panel; there would be no windows to
    // fill and nobody to show the answers to.
    if (!isCreated())
        return;
    // Runs before the model test, so that without a model the rows are hidden and emptied rather
    // than left as created.
    refreshMoney();
    cdm::IDataModelBasics* basics = modelBasics();
    if (!basics)
        return;
    // The panel has several base classes and so more than one address. The cast to void yields
    // that of the whole object, which stays the same whichever base the panel is seen through.
    const void* self = dynamic_cast<const void*>(this);
    const bool listCreated = m_list->listWindow() && m_list->listWindow()->isCreated();
    // Tickets are asked for only when the layout has a control that shows them or their count.
    if (listCreated || m_ticketsButton->window().isCreated())
        m_links.tickets.requestGrantTicketList(self);
    m_links.stores.requests.requestBalance(self);
    // The balance is asked for on every load, the currency list only when no such request is
    // pending.
    if (!basics->pendingRequests().isRequestPending(kCurrencyListRequest, 0))
        m_links.stores.requests.requestCurrencyList(self);
    // Loading the layout again must not register the panel twice. Without a requestor the flag
    // stays false, so the next load tries again.
    if (!m_listening)
        if (cc::CWebServicesRequestor* requestor = m_links.web.services.webServicesRequestor()) {
            requestor->addListener(this);
            m_listening = true;
        }
}

// Counts all active tickets, not just those that fit in the list: with 7 held and 4 shown the
// button gets 7.
CStringUtf8 CWalletPanel::ticketsButtonText() const {
    return formatPlaceholders(getString("dlg.wallet-panel.btn-tickets"),
                              {CStringUtf8::fromUInt64(m_ticketCount)});
}

bool CWalletPanel::ticketLess(const CGrantTicketInfo& a, const CGrantTicketInfo& b) {
    // The dates are compared as text, which equals time order for fixed-width dates that run from
    // year down to second. Equal tickets give false both ways, as std::stable_sort requires.
    const int order = std::string(a.expirationDate.c_str()).compare(b.expirationDate.c_str());
    if (order != 0)
        return order < 0;
    return a.amount < b.amount;
}

std::int64_t CWalletPanel::secondsLeft(const CStringUtf8& expiration, const CStringUtf8& now) {
    // A zero or broken date reads as nothing left rather than failing the list's paint; a far
    // date is counted in 64 bits.
    try {
        std::tm until = parseDateTime(expiration);
        std::tm from = parseDateTime(now);
        // Days of a month start at 1, so a 0 can only come from a date that is not set.
        if (until.tm_mday == 0 || from.tm_mday == 0)
            return 0;  // the zero text
        // timegm reads both dates as UTC, so no daylight saving shift enters the difference. An
        // expiration 90 seconds ahead gives 90; one 10 seconds past gives -10, which becomes 0
        // below.
        const std::int64_t left =
            static_cast<std::int64_t>(timegm(&until)) - static_cast<std::int64_t>(timegm(&from));
        return std::max<std::int64_t>(0, left);
    } catch (...) {  // any unreadable date
        return 0;
    }
}

void CWalletPanel::onTicketList(const CMessage* reply) {
    // A missing reply or one of another type leaves the earlier tickets on show instead of
    // emptying the list.
    if (!reply || reply->typeId() != kTicketListReply)
        return;
    std::vector<CGrantTicketInfo> active;
    for (const auto& item : reply->get(keys::GrantTicketListResponse::items))
        if (item.second.status == 'A')
            active.push_back(item.second);
    // Tickets with the same date and amount keep the order of the reply.
    std::stable_sort(active.begin(), active.end(), ticketLess);
    m_tickets = std::move(active);
    // List and count must both be set before the controls are shown anew, since the row count and
    // the button text use m_ticketCount and the cells use m_tickets.
    m_ticketCount = static_cast<std::uint32_t>(m_tickets.size());
    showTicketControls();
}

void CWalletPanel::showTicketControls() {
    if (m_noTickets->window().isCreated())
        m_noTickets->window().show(m_tickets.empty());
    if (m_list->listWindow() && m_list->listWindow()->isCreated()) {
        // No tickets with a label: the label shows and the list hides. No tickets without a label:
        // the empty list stays.
        m_list->listWindow()->show(!(m_tickets.empty() && m_noTickets->window().isCreated()));
        m_list->reloadAll();
    }
    if (m_ticketsButton->window().isCreated())
        m_ticketsButton->window().setText(ticketsButtonText());
}

int CWalletPanel::getItemCount(scl::ITouchedListView* view) {
    if (view != m_list.get() || !m_list->listWindow() || !m_list->listWindow()->isCreated())
        return 0;
    const int cellHeight = m_list->findStyle({}).cellHeight;
    // Guards the division below against a style without a cell height.
    if (cellHeight <= 0)
        return 0;
    // The list does not scroll: only the first tickets that fit are shown.
    const double fit = static_cast<double>(m_list->listWindow()->clientRect().h) / cellHeight;
    // Rounds to the nearest row: a list 250 high with cells of 60 gives 4.17 and so 4 rows, while
    // 280 gives 4.67 and so 5, the last one cut off. With 3 tickets the result is 3 in both cases.
    // As the tickets are sorted, those that expire first are the ones shown.
    const auto rows = static_cast<std::uint32_t>(std::lround(fit));
    return static_cast<int>(std::min(rows, m_ticketCount));
}

void CWalletPanel::prepareCell(scl::ITouchedListView* view, int row, int /*column*/,
                               bool /*selected*/, scl::CTouchedListViewCellData& cell) {
    // The row comes from the view, so it is checked against the tickets held now before it is used
    // as an index.
    if (view != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_tickets.size())
        return;
    const CGrantTicketInfo& ticket = m_tickets[static_cast<std::size_t>(row)];
    if (!m_ticketImage.isNull())
        cell.leftImage = m_ticketImage;
    cell.leftText = formatPlaceholders(getString("dlg.wallet-panel.lst.cell.ticket-info"),
                                       {ticket.name, fundsText(ticket.amount, ticket.moneyType)});
    // The remaining time is worked out whenever the cell is prepared, against the current UTC
    // time, and is not stored with the ticket.
    cell.leftSubText = formatPlaceholders(
        getString("dlg.wallet-panel.lst.cell.ticket-expires"),
        {formatDateTimePeriod(*this, secondsLeft(ticket.expirationDate, utcNowAsString()), false)});
}

void CWalletPanel::onCellClicked(scl::ITouchedListView* view, int /*row*/, int /*column*/,
                                 const scl::CPoint& /*point*/) {
    // A ticket cannot be chosen here, so a click leaves no row selected.
    if (view == m_list.get())
        m_list->clearSelectionNow();
}

void CWalletPanel::closeWallet() {
    // isCreated() reads the object, so it is asked only after isLiveDialog has accepted the
    // pointer.
    if (isLiveDialog(this) && isCreated())
        hidePanel(0);
}

void CWalletPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_ticketsButton.get()) {
        // The window is opened first because it is given this panel, which closeWallet hides
        // afterwards. The wallet closes even when there is no window manager.
        if (cc::IAppWindows* windows = m_links.web.windows)
            windows->showWebWindow("open-tickets", this);
        closeWallet();
    } else if (button == m_accountButton.get()) {
        // Unlike the other two buttons this one leaves the wallet open, and the click is counted
        // only for a logged-in player.
        openAccountWebPage(m_links.web, *this, "UserAccountURL");
        if (m_links.session.isLoggedIn())
            m_links.analytics.trackOpenAccountClick();
    } else if (button == m_closeButton.get()) {
        closeWallet();
    }
}

void CWalletPanel::onMousePress(const scl::CPoint& p, bool left, bool right) {
    CWidgetZevazPanel::onMousePress(p, left, right);
    if (m_textBackground->window().isCreated()) {
        const scl::CPosition r = m_textBackground->window().frameRect();
        // The right and bottom edges lie outside: a frame at x 10 with width 100 takes 10 to 109,
        // and a press at 110 closes the wallet. Without a background every press that gets here
        // closes it.
        if (p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h)
            return;
    }
    closeWallet();
}

void CWalletPanel::onClose(int code) {
    if (m_listening) {
        if (cc::CWebServicesRequestor* requestor = m_links.web.services.webServicesRequestor())
            requestor->removeListener(this);
        // Cleared even if the requestor is already gone, so the destructor has nothing left to do
        // and a later loadLayout can register again.
        m_listening = false;
    }
    CWidgetZevazPanel::onClose(code);
}

void CWalletPanel::onWebRequestStarted(cc::CWebServicesRequestor*, std::int32_t type,
                                       std::int32_t) {
    // Other web requests are reported here too, but only the balance request changes the cursor.
    if (type == kBalanceWebRequest && isCreated())
        setCursor(QCursor(Qt::BusyCursor));
}

void CWalletPanel::onWebRequestCompleted(cc::CWebServicesRequestor*, std::int32_t type,
                                         std::int32_t, bool, const cc::CWebDataTree&) {
    // The success flag is ignored: a failed request must end the busy cursor as well.
    if (type == kBalanceWebRequest && isCreated())
        unsetCursor();
}

void CWalletPanel::onNotification(const cdm::CNotification* notification) {
    switch (notification->kind()) {
        case cdm::ntResponse:
            // A response must be addressed to this panel and answer the ticket request, since the
            // panel also sends balance and currency requests.
            if (sink().isAddressed(notification) && notification->request() &&
                notification->request()->typeId() == kTicketListRequest)
                onTicketList(notification->reply());
            break;
        case cdm::ntAuthorizationStateUpdated:
            // The same notification can tell of any change in authorization; only the logged-out
            // state closes the wallet.
            if (!m_links.session.isLoggedIn())
                closeWallet();
            break;
        case cdm::ntAccountUpdated:
        case cdm::ntCurrenciesUpdate:
            refreshMoney();
            break;
        default:
            break;
    }
    CWidgetZevazPanel::onNotification(notification);
    // The handling above may have closed the panel, so its state is tested again before the
    // refresh.
    if (isLiveDialog(this) && isCreated())
        refresh();
}

std::vector<std::int32_t> CWalletPanel::moneyTypes() const {
    std::vector<std::int32_t> types;
    for (const auto& r : m_rows)
        types.push_back(r->moneyType);
    return types;
}

// The pointer belongs to m_rows and is valid only until createControls builds the rows again.
const CWalletPanel::MoneyRow* CWalletPanel::row(std::int32_t moneyType) const {
    for (const auto& r : m_rows)
        if (r->moneyType == moneyType)
            return r.get();
    return nullptr;
}

CStringUtf8 CWalletPanel::valueText(std::int32_t moneyType, bool inPlay) const {
    CStringUtf8 text;
    if (const MoneyRow* r = row(moneyType)) {
        const scl::IStatic& value = inPlay ? *r->inPlayValue : *r->value;
        // An existing row can still give an empty text: its in-play part has no window when the
        // layout lacks that node.
        if (value.window().isCreated())
            value.window().getText(text);
    }
    return text;
}

CStringUtf8 CWalletPanel::captionText(std::int32_t moneyType, bool inPlay) const {
    CStringUtf8 text;
    if (const MoneyRow* r = row(moneyType)) {
        const scl::IStatic& caption = inPlay ? *r->inPlayCaption : *r->caption;
        // Tested for the in-play caption, whose window exists only with its layout node.
        if (caption.window().isCreated())
            caption.window().getText(text);
    }
    return text;
}

}  // namespace Zevaz::forms
