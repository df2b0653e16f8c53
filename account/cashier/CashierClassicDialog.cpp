/*
 * Shows the classic cashier: the player's details, the balances and a grid of the real-money
 * currencies that hold anything. loadLayout builds the controls, fills them from the account
 * stores and asks for fresh balances; account notifications then refill the view, and news of the
 * table stacks starts the timer for the next request. Clicks the window does not handle itself go
 * on to CCashierButtonEventProcessor. showClassicCashier keeps one shared window in g_classic,
 * which the destructor clears.
 */
#include "account/cashier/CashierClassicDialog.h"

#include "account/AccountStyles.h"

#include <QPointer>
#include <utility>

#include "app/manager/AppWebServices.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/BanneredForm.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/TextFormatter.h"

namespace Zevaz::forms {

namespace {

// Money types are character codes; updateAccountView uses 'A', 'B' and 'E' for the custom balances
// in the same way.
constexpr std::int32_t kRealMoney = 'R';
// Also stands in for a configured interval of zero or less.
constexpr int kDefaultInPlayIntervalSeconds = 30;
CCashierClassicDialog* g_classic = nullptr;

CStringUtf8 funds(std::int64_t amount, std::int32_t moneyType) {
    return utils::formatFunds(amount, moneyType, true, true, false);
}

// Labels with their keys, then the information statics the account view fills.
constexpr std::pair<const char*, const char*> kCashierLabels[] = {
    {"/st-cashier", "dlg.cashier.st-cashier"},
    {"/st-personal-info", "dlg.cashier.st-personal-info"},
    {"/st-account-status", "dlg.cashier.st-account-status"},
    {"/st-play-money", "dlg.cashier.st-points"},
    {"/st-real-money", "dlg.cashier.st-money"},
    {"/st-rating-info", "dlg.cashier.st-rating-info"},
    {"/info-notes", "dlg.cashier.info-notes"},
    {"/label-nick", "dlg.cashier.label-nick"},
    {"/info-nick", nullptr},
    {"/label-name", "dlg.cashier.label-name"},
    {"/info-name", nullptr},
    {"/label-address", "dlg.cashier.label-address"},
    {"/info-address", nullptr},
    {"/label-city", "dlg.cashier.label-city"},
    {"/info-city", nullptr},
    {"/label-email", "dlg.cashier.label-email"},
    {"/info-email", nullptr},
    {"/label-balance-available", "dlg.cashier.label-available"},
    {"/info-balance-available", nullptr},
    {"/label-balance-in-play", "dlg.cashier.label-in-play"},
    {"/info-balance-in-play", nullptr},
    {"/label-balance-total", "dlg.cashier.label-total"},
    {"/info-balance-total", nullptr},
    {"/label-balance-tournament-money", "dlg.cashier.label-tournament-money"},
    {"/info-balance-tournament-money", nullptr},
    {"/label-balance-blocked", "dlg.cashier.label-blocked"},
    {"/info-balance-blocked", nullptr},
    {"/label-balance-real", nullptr},
    {"/info-balance-real", nullptr},
    {"/label-balance-custom1", nullptr},
    {"/info-balance-custom1", nullptr},
    {"/label-balance-custom2", nullptr},
    {"/info-balance-custom2", nullptr},
    {"/label-balance-custom5", nullptr},
    {"/info-balance-custom5", nullptr},
    {"/label-player-level", "dlg.cashier.label-player-level"},
    {"/info-player-level", nullptr},
    {"/label-player-rating", "dlg.cashier.label-player-rating"},
    {"/info-player-rating", nullptr},
    {"/label-player-rating-txt", nullptr},
};

// Tool-tip icons: (node, tool tip key).
constexpr std::pair<const char*, const char*> kTips[] = {
    {"/st-tournament-money-info", "dlg.cashier.tournament-money-info"},
    {"/st-blocked-info", "dlg.cashier.blocked-info"},
    {"/st-custom-money-1-info", "dlg.cashier.custom-money-1-info"},
    {"/st-custom-money-2-info", "dlg.cashier.custom-money-2-info"},
    {"/st-custom-money-5-info", "dlg.cashier.custom-money-5-info"},
};

// The path is the key in m_buttons, so it must be unique: a second row with the same path would
// replace the first button object. Ids 0 and kRefreshId are handled by the dialog itself, the
// others by the base class.
constexpr std::tuple<const char*, int, const char*> kButtons[] = {
    {"/btn-buy-real-chips", CCashierButtonEventProcessor::kDepositId,
     "dlg.cashier.button.buy-real"},
    {"/btn-out-real-chips", CCashierButtonEventProcessor::kWithdrawalId,
     "dlg.cashier.button.out-real"},
    {"/btn-transfer-real-chips", CCashierButtonEventProcessor::kTransferId,
     "dlg.cashier.button.transfer"},
    {"/btn-financial-history", CCashierButtonEventProcessor::kFinancialHistoryId,
     "dlg.cashier.button.history"},
    {"/btn-refresh", CCashierClassicDialog::kRefreshId, "dlg.cashier.button.refresh"},
    {"/btn-tournament-tickets", CCashierButtonEventProcessor::kTournamentTicketsId,
     "dlg.cashier.button.tournament-tickets"},
    {"/btn-exit-cashier", 0, "dlg.cashier.button.leave-cashier"},
    {"/btn-store", CCashierButtonEventProcessor::kStoreId, "dlg.cashier.button.store"},
    {"/btn-bonuses", CCashierButtonEventProcessor::kBonusesId, "dlg.cashier.button.bonuses"},
    {"/btn-withdrawal-requests", CCashierButtonEventProcessor::kWithdrawalRequestsId,
     "dlg.cashier.button.withdrawal-requests"},
    {"/btn-vip-status", CCashierButtonEventProcessor::kVipStatusId,
     "dlg.cashier.button.vip-status"},
};

}  // namespace

// An empty part is left out together with its comma. With address "A", city "B", no state, no zip
// code and country "C" the line is "A, B, C"; with all parts empty it is empty.
CStringUtf8 accountAddressLine(const cdm::CUserDetails& details) {
    CStringUtf8 line;
    for (const CStringUtf8* part :
         {&details.address, &details.city, &details.state, &details.zipCode, &details.country}) {
        if (part->isEmpty())
            continue;
        line = line.isEmpty() ? *part : line + ", " + *part;
    }
    return line;
}

// An empty display name falls back to the nickname even when the setting asks for display names.
CStringUtf8 shownPlayerName(const cdm::CUserDetails& details, bool useDisplayName) {
    return useDisplayName && !details.displayName.isEmpty() ? details.displayName
                                                            : details.nickName;
}

CCashierClassicDialog::CCashierClassicDialog(cdm::CClientDataModel* model,
                                             cc::CNotificationPump* pump, CCashierServices services,
                                             CAccountStores account, cdm::CLobbyRequests& players,
                                             TicketsOpener showTickets)
    : CWidgetZevazDialog(model, pump, nullptr, true),
      CCashierButtonEventProcessor(std::move(services), account, players, std::move(showTickets)),
      m_ratingInfo(scl::IHyperLink::create(kind(), this)),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_mainTab(scl::IButton::create(kind(), this)),
      m_additionalTab(scl::IButton::create(kind(), this)) {
    setCloseOnEscape(true);
    // The control objects are made once, for every row of the tables, and get their windows in
    // createControls. They stay when a layout is built again.
    for (const auto& [path, key] : kCashierLabels)
        m_statics[path] = scl::IStatic::create(kind());
    for (const auto& [path, key] : kTips)
        m_statics[path] = scl::IStatic::create(kind());
    for (const auto& [path, id, key] : kButtons)
        m_buttons[path] = scl::IButton::create(kind(), this);
    m_inPlayTimer.setSingleShot(false);
    // The slot captures this without a context object, which is enough because the timer is a
    // member and goes with the dialog.
    QObject::connect(&m_inPlayTimer, &QTimer::timeout, [this] { onInPlayTimer(); });
}

CCashierClassicDialog::~CCashierClassicDialog() {
    // The panel is told not to delete itself, so the dialog has to release it. onClose does so
    // too, for a window that is closed in the usual way.
    deletePanel(m_additional);
    // The comparison keeps a cashier made in another way from clearing the pointer to the shared
    // one.
    if (g_classic == this)
        g_classic = nullptr;
}

CCashierClassicDialog* CCashierClassicDialog::current() {
    return g_classic;
}

void CCashierClassicDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        warningBox(getString(e.what()), "Vostra Zevaz");
        // After a layout error the statics may lack windows, so the dialog closes and the view is
        // neither filled nor refreshed.
        closeDialog(0);
        return;
    }
    // The stored values are shown at once; newer ones arrive later through onNotification.
    updateAccountView();
    requestBalances();
}

void CCashierClassicDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getLayoutPath();
    setText(getString("dlg.cashier.caption"));
    // A null key marks a static that starts empty and receives its content in updateAccountView.
    for (const auto& [name, key] : kCashierLabels)
        loader.createStatic(this, -1, path + name, 0, key ? getString(key) : CStringUtf8(),
                            m_statics.at(name).get());
    loader.createGrid(this, kGridId, path + "/grid-moneys", 0, m_grid.get());
    for (const auto& [name, id, key] : kButtons)
        loader.createButton(this, id, path + name, kAccountButtonStyle, getString(key),
                            m_buttons.at(name).get());
    loader.createHyperLink(this, kRatingInfoId, path + "/label-rating-info", 0,
                           getString("dlg.cashier.label-rating-info"), m_ratingInfo.get());
    for (const auto& [name, key] : kTips) {
        loader.createStatic(this, -1, path + name, 0, {}, m_statics.at(name).get());
        m_statics.at(name)->control().setToolTip(getString(key));
    }
    // The rating pictures are optional. The node is checked first, so a layout without it does not
    // try to load any.
    if (loader.hasNode(path + "/player-rating-img") &&
        m_ratingImages.loadFromSkin(loader, path + "/player-rating-img"))
        m_ratingImages.load(*this);
    // The room's banners, numbered from 0.
    for (auto& banner : m_banners)
        if (banner->bannerWindow()->isCreated())
            banner->bannerWindow()->destroyWindow();
    // The windows of the previous layout are destroyed by now, so the list starts empty and
    // position n again holds banner n.
    m_banners.clear();
    if (loader.hasNode(path + "/banners")) {
        // The layout gives no count, so the numbers are tried until the first gap: with banners 0,
        // 1 and 3 only 0 and 1 are made.
        for (int n = 0;; ++n) {
            const CStringUtf8 node =
                path + "/banners/banner[num=" + CStringUtf8::fromInt64(n) + "]";
            if (!loader.hasNode(node))
                break;
            m_banners.push_back(scl::IBanner::create(kind()));
            loader.createBanner(this, -1, node, 0, m_banners.back().get());
            gui::initBanner(*m_banners.back(), modelBasics());
        }
    }
    // A layout without the second panel has no tabs. The tab buttons then never get a window, and
    // selectTab is not called from here.
    if (!loader.hasNode(path + "/tabbar/additional_panel"))
        return;
    loader.createButton(this, kMainTabId, path + "/tabbar/btn-main", kAccountButtonStyle,
                        getString("dlg.cashier.button.main-tab"), m_mainTab.get());
    loader.createButton(this, kAdditionalTabId, path + "/tabbar/btn-additional",
                        kAccountButtonStyle, getString("dlg.cashier.button.additional-tab"),
                        m_additionalTab.get());
    m_mainTab->setCheckable(true);
    m_additionalTab->setCheckable(true);
    // A rebuilt layout makes the second tab's panel again.
    if (m_additional) {
        // deletePanel has to leave m_additional null, or selectTab below would keep the old panel
        // and not make one for the new layout.
        deletePanel(m_additional);
        m_tab = kAdditionalTabId;
    }
    selectTab(m_tab);
}

void CCashierClassicDialog::selectTab(int id) {
    m_tab = id;
    // Both buttons are set from the id, so one is checked and the other not, whatever the click
    // itself did to them.
    if (m_mainTab->window().isCreated())
        m_mainTab->setChecked(id == kMainTabId);
    if (m_additionalTab->window().isCreated())
        m_additionalTab->setChecked(id == kAdditionalTabId);
    const bool additional = id == kAdditionalTabId;
    // The panel is made when its tab is first selected and then kept; later switches only show or
    // hide it.
    if (additional && !m_additional) {
        const CStringUtf8 layout = getLayoutPath() + "/tabbar/additional_panel";
        m_additional = createPanel(
            this,
            [this, layout]() -> gui::IZevazPanel* {
                auto* panel = new CWidgetBanneredPanel(dataModel(), pump(), layout, false, nullptr,
                                                       {}, nullptr, {});
                // deletePanel releases the panel on a rebuild, on closing and in the destructor,
                // so it must not delete itself as well.
                panel->setDeleteWhenFinished(false);
                return panel;
            },
            true, true);
    }
    // The banners belong to the main tab. If the panel could not be made they stay visible on the
    // second tab too, so it is not left bare.
    for (auto& banner : m_banners)
        if (banner->bannerWindow()->isCreated())
            banner->bannerWindow()->show(!additional || !m_additional);
    if (m_additional)
        m_additional->panelForm().formWindow()->show(additional);
}

void CCashierClassicDialog::requestBalances() {
    // Without a login there is no account to ask about, and the values on screen stay as they are.
    if (!gui::isLoggedIn(modelBasics()))
        return;
    accountStores().requests.requestBalanceWithTableStacks(kRealMoney, this);
    accountStores().requests.requestBalance(this);
}

void CCashierClassicDialog::updateAccountView() {
    const cdm::IDataModelBasics* model = modelBasics();
    // The statics can take text only once the window exists, so a call before that does nothing.
    if (model == nullptr || !isCreated())
        return;
    const cdm::CPlayerAccountStore& account = accountStores().account;
    const cdm::CUserDetails details = account.details();
    const CMiniConfigValues config = model->clientConfig().values();
    // at() throws for an unknown path, so each path set here needs its row in kCashierLabels.
    auto set = [this](const char* path, const CStringUtf8& text) {
        m_statics.at(path)->window().setText(text);
    };
    set("/info-nick", shownPlayerName(details, config.UseDisplayNameInsteadOfNickInClient));
    set("/info-name", details.firstName + " " + details.familyName);
    set("/info-address", accountAddressLine(details));
    set("/info-city", details.city);
    set("/info-email", details.eMail);
    // No message of the room fills the tournament money and the blocked amount: 0 for both.
    const std::int64_t tournamentMoney = 0;
    const std::int64_t blocked = 0;
    const std::int64_t balance = account.getBalance(kRealMoney);
    // The total is the balance plus the money on the tables. With a balance of 5000 and table
    // stacks of 1200 the window shows 5000 available, 1200 in play and 6200 in total.
    const std::int64_t inPlay = account.getTableStacks(kRealMoney);
    set("/info-balance-tournament-money", funds(tournamentMoney, kRealMoney));
    set("/info-balance-blocked", funds(blocked, kRealMoney));
    set("/info-balance-available", funds(balance - tournamentMoney, kRealMoney));
    set("/info-balance-in-play", funds(inPlay, kRealMoney));
    set("/info-balance-total", funds(balance + inPlay, kRealMoney));
    set("/label-balance-real", moneyTypeConverter().byValue(kRealMoney).text);
    set("/info-balance-real", funds(balance, kRealMoney));
    // Label, amount and icon appear together and only for a positive amount, so with blocked at 0
    // all three are hidden.
    for (const char* path : {"/label-balance-blocked", "/info-balance-blocked", "/st-blocked-info"})
        m_statics.at(path)->window().show(blocked > 0);
    // Each pair joins the ending of the static paths with a money type: "5" and 'E' fill
    // /label-balance-custom5 and /info-balance-custom5. The endings have to match the rows in
    // kCashierLabels.
    const std::pair<const char*, std::int32_t> custom[] = {{"1", 'A'}, {"2", 'B'}, {"5", 'E'}};
    // The joined path is a temporary that lives until the end of its statement, so c_str() stays
    // valid for the whole call of set.
    for (const auto& [n, type] : custom) {
        set(("/label-balance-custom" + CStringUtf8(n)).c_str(), currencyFullName(type));
        set(("/info-balance-custom" + CStringUtf8(n)).c_str(),
            funds(account.getBalance(type), type));
    }
    set("/info-player-level", accountStores().queries.getPlayerLevelInfo().name);
    const std::uint32_t rate = account.playerRate();
    // The rate is unsigned while the pictures are looked up by int, and a larger value would not
    // fit. A rate of 3000000000 therefore looks up its text under 0, while the number itself is
    // printed below.
    const int shownRate = rate > 2147483647u ? 0 : static_cast<int>(rate);
    set("/label-player-rating-txt", m_ratingImages.text(shownRate, 0, this));
    scl::IStatic& rating = *m_statics.at("/info-player-rating");
    // A rating shown as a picture before may now be text, so the old picture has to go first.
    rating.images().clear();
    if (rate == 0) {
        rating.window().setText(getString("common-string.none-value"));
    } else if (rate <= 2147483647u) {
        // The picture takes the place of the text, so a text left from an earlier rating is
        // removed.
        rating.window().setText({});
        if (m_ratingImages.isLoaded()) {
            rating.images().split(m_ratingImages.cellImage(shownRate, 0), 1, 1);
            rating.setImageCell(0, 0);
        }
    } else {
        // Too large for a picture lookup, so the rate is written as a number; the 64-bit
        // conversion keeps it positive.
        rating.window().setText(CStringUtf8::fromInt64(rate));
    }
    m_rows.clear();
    accountStores().currencies.forEachCurrency([&](const CCurrencyInfo& currency) {
        // The grid lists real-money currencies only; the others are passed over before their
        // balances are read.
        if (!(currency.flags & CCurrencyInfo::kRealMoney))
            return;
        CCashierMoneyRow row{currency.moneyType, account.getBalance(currency.moneyType),
                             account.getTableStacks(currency.moneyType)};
        // One amount is enough: a balance of 0 with table stacks of 300 still makes a row, and
        // only a currency with both at 0 is left out.
        if (row.balance != 0 || row.tableStacks != 0)
            m_rows.push_back(row);
    });
    // Comes last, because the grid reads m_rows back through getRowCount and getCellValue.
    m_grid->applySort();
}

int CCashierClassicDialog::getRowCount(scl::CGrid* grid) {
    // The dialog answers for its own grid only; another one is told it has no rows.
    return grid == m_grid.get() ? static_cast<int>(m_rows.size()) : 0;
}

CStringUtf8 CCashierClassicDialog::getCellValue(scl::CGrid* grid, int row,
                                                const CStringUtf8& column) {
    // m_rows is rebuilt on account updates and can shrink, so an index the grid still holds may
    // lie past the end and gives an empty text.
    if (grid != m_grid.get() || row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    const CCashierMoneyRow& money = m_rows[static_cast<std::size_t>(row)];
    if (column == "name")
        return moneyTypeConverter().byValue(money.moneyType).text;
    if (column == "on-hands")
        return funds(money.balance, money.moneyType);
    if (column == "in-play")
        return funds(money.tableStacks, money.moneyType);
    // A column the layout names differently stays blank.
    return {};
}

void CCashierClassicDialog::onInPlayTimer() {
    // The timer repeats by itself, so it is stopped here and started again by onNotification once
    // table stacks have arrived. A slow answer thus does not let requests pile up.
    m_inPlayTimer.stop();
    if (gui::isLoggedIn(modelBasics()))
        accountStores().requests.requestBalanceWithTableStacks(kRealMoney, this);
}

void CCashierClassicDialog::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case 0:
            closeDialog(0);
            break;
        case kRefreshId:
            requestBalances();
            break;
        case kMainTabId:
        case kAdditionalTabId:
            selectTab(button->window().controlId());
            break;
        // The call goes to the base class by name, since a plain call would come back to this
        // method. An id without an action there is ignored.
        default:
            CCashierButtonEventProcessor::onButtonClicked(button);
            break;
    }
}

bool CCashierClassicDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    if (link->linkWindow().controlId() != kRatingInfoId)
        return false;
    const CStringUtf8 address = gui::endpointUrl(modelBasics(), "RatingsInfoURL");
    if (address.isEmpty())
        warningBoxAsync(getString("error-message.url-not-configured"), getCaption(), {});
    else
        services().web.openWebPage(address);
    // The click counts as handled even when no address is configured, because the warning has
    // answered it.
    return true;
}

void CCashierClassicDialog::onNotification(const cdm::CNotification* notification) {
    // The steps below can close the dialog, for example after a logout, and it may be destroyed by
    // that. The guard then turns null and the base class is not called on a destroyed object.
    const QPointer<QObject> guard = windowObject();
    const std::int32_t kind = notification->kind();
    if ((kind == cdm::ntAccountUpdated || kind == kAccountWindowsRefresh) && isCreated()) {
        updateAccountView();
        // Only news of the table stacks sets the timer, so other account updates refresh the view
        // without moving the next request.
        if (notification->tag() == "tableStacks") {
            const std::int32_t seconds =
                modelBasics() ? modelBasics()->clientConfig().customOptions().intValue(
                                    "InPlayMoneyUpdateInterval", kDefaultInPlayIntervalSeconds)
                              : kDefaultInPlayIntervalSeconds;
            // The timer counts in milliseconds: a setting of 45 gives 45000, while 0 or -5 falls
            // back to 30 seconds and gives 30000.
            m_inPlayTimer.start((seconds > 0 ? seconds : kDefaultInPlayIntervalSeconds) * 1000);
        }
    } else if (kind == cdm::ntAuthorizationStateUpdated && isCreated()) {
        // A wait begun under the former login state is dropped. After a login the stacks are asked
        // for at once; after a logout the cashier closes, as it has no account to show.
        m_inPlayTimer.stop();
        if (gui::isLoggedIn(modelBasics()))
            accountStores().requests.requestBalanceWithTableStacks(kRealMoney, this);
        else
            closeDialog(0);
    }
    if (!guard.isNull())
        CWidgetZevazDialog::onNotification(notification);
}

void CCashierClassicDialog::onClose(int code) {
    m_inPlayTimer.stop();
    // The banners and the panel are removed while the dialog is still whole; the base class comes
    // last, since its handling of the close may end the dialog.
    for (auto& banner : m_banners)
        if (banner->bannerWindow()->isCreated())
            banner->bannerWindow()->destroyWindow();
    m_banners.clear();
    deletePanel(m_additional);
    CWidgetZevazDialog::onClose(code);
}

CCashierClassicDialog* showClassicCashier(
    cdm::CClientDataModel* model, cc::CNotificationPump* pump, const CCashierServices& services,
    const CAccountStores& account, cdm::CLobbyRequests& players,
    const CCashierButtonEventProcessor::TicketsOpener& showTickets) {
    // An existing cashier is used again with the services, stores and opener it was made with; the
    // arguments of this call then have no effect.
    if (g_classic == nullptr)
        g_classic = new CCashierClassicDialog(model, pump, services, account, players, showTickets);
    CCashierClassicDialog* cashier = g_classic;
    if (!cashier->isCreated()) {
        cashier->createTopLevel(nullptr);
        // A layout error during creation closes the dialog and can destroy it, which clears
        // g_classic. Comparing the pointers first avoids calling a method on a cashier that is
        // gone.
        if (CCashierClassicDialog::current() == cashier && cashier->isCreated())
            cashier->show(true);
    }
    return cashier;
}

}  // namespace Zevaz::forms
