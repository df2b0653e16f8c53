/*
 * Runs a gift panel that polls a web service for a number of players, opens the chest's page in a
 * window of its own and toggles a panel of winners. The count goes round in a loop: requestChests
 * sends, onWebRequestCompleted stores the number, rewrites the link and starts the timer, and
 * onTimer sends again. Listening for answers starts in loadLayout and ends in onClose or the
 * destructor, with m_listening keeping the two paired. The winners panel has the gift panel as its
 * owner and reports its closing to unregisterZevazDialog, which clears m_winners.
 */
#include "account/chest/ChestPanels.h"

#include "account/AccountStyles.h"

#include <QUrl>
#include <QWidget>

#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/TextFormatter.h"
#include "lobby/account/UserInfoPanel.h"
#include "services/web/WebAddresses.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// In seconds: the constructor multiplies by 1000, so the default gives a timer of 300000 ms. It
// serves both without a model and as the fallback for the config value.
constexpr std::uint32_t kDefaultIntervalSeconds = 300;

// "%1" by the number, "%" before any other character gives that character.
CStringUtf8 withCount(const CStringUtf8& pattern, const CStringUtf8& count) {
    const std::string in = pattern.c_str();
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
        } else if (i + 1 < in.size()) {
            // Stepping i here uses up the character after the percent sign, so it is not examined
            // again: "%1 players" with "12" gives "12 players", while "%%1" gives a literal "%1".
            // A lone percent sign at the end of the pattern is dropped.
            const char next = in[++i];
            out += next == '1' ? std::string(count.c_str()) : std::string(1, next);
        }
    }
    return CStringUtf8(out.c_str());
}

}  // namespace

// ---- the chest's page ----

CChestDialog::CChestDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump)
    : CWidgetBanneredDialog(dataModel, pump, "/chest_of_money", {}, nullptr, {}, nullptr) {}

void CChestDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    scl::IBanner* page = banner();
    const CStringUtf8 api = gui::endpointUrl(modelBasics(), "ServicesURL");
    // Without a page, a page address or a service address, the page is left as the base class set
    // it up.
    if (!page || page->url().isEmpty() || api.isEmpty())
        return;
    // The address goes in as one encoded query value.
    const CStringUtf8 encoded(QUrl::toPercentEncoding(QString::fromUtf8(api.c_str())).constData());
    // The address must be complete before initBanner gets the page. Encoding keeps an "&" or "#"
    // inside the service address from ending the query value early.
    page->setUrl(cc::buildUrl(page->url(), "chest-api-url", encoded));
    gui::initBanner(*page, modelBasics());
}

// ---- the winners ----

CChestWinnersPanel::CChestWinnersPanel(cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump, gui::CZevazDialogsHolder* owner)
    : CWidgetBanneredPanel(dataModel, pump, "/chest_winners_panel", true, owner, {}, nullptr, {}),
      m_close(scl::IButton::create(kind(), this)) {}

CChestWinnersPanel::~CChestWinnersPanel() = default;

void CChestWinnersPanel::createControls() {
    CWidgetBanneredPanel::createControls();
    getResLoader().createButton(this, kCloseId, nodePath("/btn-close"), 9,
                                getString("common-string.button.close"), m_close.get());
}

void CChestWinnersPanel::onButtonClicked(scl::IButton* button) {
    // The button's control id becomes the panel's result, which tells this way of closing from
    // closeWinnersPanel, which passes 0.
    if (button && isLiveDialog(this) && isCreated())
        hidePanel(button->window().controlId());
}

// ---- the gift panel ----

CGiftPanel::CGiftPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       cc::CAppSession& session, cc::CAppWebServices& webServices)
    : CWidgetZevazPanel(dataModel, pump, nullptr, true),
      m_session(session),
      m_webServices(webServices),
      m_intervalMs(
          static_cast<int>((modelBasics() ? modelBasics()->clientConfig().getUInt(
                                                "ChestsRequestInterval", kDefaultIntervalSeconds)
                                          : kDefaultIntervalSeconds) *
                           1000)),
      m_progressBackground(scl::IStatic::create(kind())),
      m_progress(scl::IProgressBar::create(kind(), 2)),
      m_chest(scl::IButton::create(kind(), this)),
      m_open(scl::IButton::create(kind(), this)),
      m_gift(scl::IStatic::create(kind())),
      m_playersLabel(scl::IStatic::create(kind())),
      m_players(scl::IHyperLink::create(kind(), this)) {}

CStringUtf8 CGiftPanel::getLayoutPath() const {
    return gui::usesPhoneLayouts() ? "/gift_panel_xphone" : "/gift_panel";
}

// Repeats the clean-up of onClose for a panel destroyed without being closed. After onClose,
// m_listening is false, so the listener is not removed twice.
CGiftPanel::~CGiftPanel() {
    killTimer(kChestTimerId);
    if (m_listening)
        if (cc::CWebServicesRequestor* requestor = m_webServices.webServicesRequestor())
            requestor->removeListener(this);
    deletePanel(m_winners);
}

void CGiftPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/st_progress_bar_open_bg"), 0, {},
                        m_progressBackground.get());
    loader.createProgressBar(this, -1, nodePath("/pb_open"), 0, m_progress.get());
    m_progress->setMinimum(0);
    m_progress->setMaximum(100);
    m_progress->setValue(0);
    loader.createButton(this, kChestId, nodePath("/btn_chest"), kAccountHoverButtonStyle, {},
                        m_chest.get());
    loader.createButton(this, kOpenId, nodePath("/btn_open"), kAccountHoverButtonStyle,
                        getString("dlg.gift-panel.btn-open"), m_open.get());
    loader.createStatic(this, -1, nodePath("/st_gift"), 0, getString("dlg.gift-panel.st-gift"),
                        m_gift.get());
    loader.createStatic(this, -1, nodePath("/st_players"), 0,
                        getString("dlg.gift-panel.st-players"), m_playersLabel.get());
    loader.createHyperLink(this, kPlayersId, nodePath("/lnk_players"), 0, playersText(),
                           m_players.get());
    // A rebuilt layout shows the winners again.
    if (m_winners) {
        // The old winners panel goes at once, but the new one is made in a posted task, outside
        // this rebuild. It reopens with modal false, unlike a click on the link.
        deletePanel(m_winners);
        postTask([this] { reopenWinnersPanel(false); }, true);
    }
}

void CGiftPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    if (!isCreated())
        return;
    cc::CWebServicesRequestor* requestor = m_webServices.webServicesRequestor();
    if (!requestor)
        return;
    // The flag keeps a repeated loadLayout from registering the panel a second time.
    if (!m_listening) {
        requestor->addListener(this);
        m_listening = true;
    }
    // With no base address yet, nothing is sent from here; the ready notification schedules a
    // request as well.
    if (!requestor->baseUrl().isEmpty())
        requestChests();
}

CStringUtf8 CGiftPanel::playersText() const {
    // The plural form follows m_count even while the count is unknown; only the number shown is
    // then replaced by "?".
    const CStringUtf8 key =
        pluralEndingKey("dlg.gift-panel.lnk-players", globalStrings().currentQualifier(), m_count);
    return withCount(getString(key),
                     m_countKnown ? CStringUtf8::fromInt64(m_count) : CStringUtf8("?"));
}

void CGiftPanel::setTooltips(const CStringUtf8& text) {
    m_gift->control().setToolTip(text);
    m_playersLabel->control().setToolTip(text);
    if (QWidget* link = m_players->linkWindow().qtWidget())
        link->setToolTip(QString::fromUtf8(text.c_str()));
}

void CGiftPanel::scheduleChestsRequest() {
    postTask([this] { requestChests(); }, true);
}

void CGiftPanel::requestChests() {
    cc::CWebServicesRequestor* requestor = m_webServices.webServicesRequestor();
    if (!requestor) {
        setTooltips(getString("error-message.url-not-configured"));
        return;
    }
    const auto [id, error] = requestor->sendRequest(kChestsRequest);
    // An id of 0 means that nothing was sent, and the error text goes into the tooltips. The timer
    // is not started here, only when an answer arrives.
    if (id == 0 && isCreated())
        setTooltips(error);
}

void CGiftPanel::onWebRequestCompleted(cc::CWebServicesRequestor*, std::int32_t type, std::int32_t,
                                       bool success, const cc::CWebDataTree& result) {
    // The listener may hear answers to other request types; these must neither touch the count nor
    // restart the timer.
    if (type != kChestsRequest)
        return;
    // The next count follows the interval after each answer, whatever it was.
    setTimer(kChestTimerId, m_intervalMs, false);
    // The timer is already running at this point, so polling goes on even while there are no
    // controls to update.
    if (!isCreated())
        return;
    if (success) {
        m_countKnown = true;
        const cc::CWebDataTree* data = result.findChild("data");
        // A successful answer without "data" counts as a known 0, so the link shows 0 and no
        // longer "?".
        m_count = data ? data->asInt() : 0;
        setTooltips({});
        // Failures show their error only until a first count is known; after that the last good
        // number and its tooltips stay.
        m_players->linkWindow().setText(playersText());
    } else if (!m_countKnown && !result.isEmpty()) {
        setTooltips(result.childText("error"));
    }
}

void CGiftPanel::onTimer(scl::CTimer* timer) {
    if (!timer || timer->id() != kChestTimerId) {
        CWidgetZevazPanel::onTimer(timer);
        return;
    }
    // The timer is gone after this: the base never sees it.
    killTimer(kChestTimerId);
    // The interval starts again only with the answer, so requests from the timer do not pile up:
    // with 300 seconds and an answer that takes 2, they go out about 302 seconds apart.
    requestChests();
}

void CGiftPanel::openChest() {
    if (!m_session.isLoggedIn()) {
        // The chest opens once the login went through.
        if (m_session.showLoginDialog(this))
            setHandler([this] { openChest(); });
        return;
    }
    // Its own window over the lobby window, which it holds while open without waiting; it
    // deletes itself when closed (or when it could not be made).
    auto* chest = new CChestDialog(dataModel(), pump());
    // With no outermost form to be found, this panel itself serves as the parent.
    scl::IForm* outermost = scl::IForm::fromWindow(topLevelWindow(true));
    chest->createTopLevel(outermost ? outermost : this);
    chest->showWindowModal();
}

void CGiftPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_chest.get() || button == m_open.get())
        openChest();
}

void CGiftPanel::toggleWinners(bool modal) {
    // An open one closes as a popup does, with result 0; the pointer goes when it has closed,
    // so that the panel deletes it should it go first.
    if (modal && m_winners) {
        // m_winners is not cleared here; unregisterZevazDialog does that when the panel reports
        // its closing.
        closeWinnersPanel();
        return;
    }
    cdm::CClientDataModel* model = dataModel();
    cc::CNotificationPump* notificationPump = pump();
    togglePanel(modal, m_winners, [this, model, notificationPump]() -> gui::IZevazPanel* {
        // Closed, it tells this panel (its owner) and deletes itself.
        return new CChestWinnersPanel(model, notificationPump, this);
    });
}

bool CGiftPanel::onHyperLinkClicked(scl::IHyperLink* link) {
    if (link != m_players.get())
        return false;
    toggleWinners(true);
    return true;
}

void CGiftPanel::reopenWinnersPanel(bool modal) {
    // The winners may have been opened between posting and running the task; an open panel is then
    // left alone.
    if (!m_winners)
        toggleWinners(modal);
}

void CGiftPanel::closeWinnersPanel() {
    // The local copy keeps the pointer usable for the call, since closing can clear m_winners on
    // the way.
    if (gui::IZevazPanel* winners = m_winners)
        winners->hidePanel(0);
}

void CGiftPanel::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                       std::int32_t result) {
    // The cast brings both pointers to the same interface before they are compared. Other dialogs
    // that unregister leave m_winners as it is.
    if (dialog && dialog == dynamic_cast<gui::IZevazDialog*>(m_winners.get()))
        m_winners = nullptr;
    gui::CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
    scl::IWindow* parent = isCreated() ? getParent(false) : nullptr;
    if (parent && parent->isCreated() && parent->isVisible())
        parent->refresh();
}

bool CGiftPanel::onKeyPressed(int key, int modifiers) {
    if (!isPopupDismissKey(key, modifiers, m_winners))
        return false;
    // Returning true afterwards marks the key as handled.
    closeWinnersPanel();
    return true;
}

void CGiftPanel::onClose(int code) {
    killTimer(kChestTimerId);
    if (m_listening)
        if (cc::CWebServicesRequestor* requestor = m_webServices.webServicesRequestor())
            requestor->removeListener(this);
    // Cleared so that a later loadLayout can register again and the destructor skips the removal.
    m_listening = false;
    deletePanel(m_winners);
    CWidgetZevazPanel::onClose(code);
}

void CGiftPanel::onNotification(const cdm::CNotification* notification) {
    // The request is posted, not sent from inside the notification.
    if (notification->kind() == cdm::ntReady)
        scheduleChestsRequest();
    CWidgetZevazPanel::onNotification(notification);
    // The base class's handling may have ended this panel, so its liveness is tested first, before
    // any other use of the object.
    if (isLiveDialog(this) && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
