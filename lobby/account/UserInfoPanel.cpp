/*
 * Fills and drives the player's card over a widget or a QML panel base, with one template body for
 * both. createControls binds the skin's elements to the controls that the base class made, then
 * updateUserInfo copies session and account data into them, or clearUserInfo empties them when
 * there is no model or login. Notifications lead back into updateUserInfo or updateAvatar, so the
 * card keeps no copy of the account data beyond what its controls show. The chest key popup is a
 * separate panel held in m_chestKeyPanel; it has this card as its owner and is closed on logout,
 * on close and on destruction.
 */
#include "lobby/account/UserInfoPanel.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "app/manager/AppNotificationKinds.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptionsHolder.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "lobby/menu/InfoPanel.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/shared/TablePlayerRows.h"
#include "protocol/records/Currency.h"
#include "services/avatars/AvatarDownloader.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The key values equal Qt::Key_Escape and Qt::Key_Back, because the handlers receive keys as plain
// integers.
constexpr int kKeyEscape = 0x01000000;
constexpr int kKeyBack = 0x01000061;
// The sum of Qt's four modifier bits: 0x02000000 + 0x04000000 + 0x08000000 + 0x10000000 =
// 0x1E000000. The keypad bit, 0x20000000, lies outside it and does not stop a key from matching.
constexpr int kModifierMask = 0x1E000000;  // Shift, Control, Alt, Meta

}  // namespace

// A null popup, a popup without a QWidget window, or an application with no focused widget gives
// false, so the key stays unhandled. The null test must come before popup is dereferenced below.
bool isPopupDismissKey(int key, int modifiers, gui::IZevazPanel* popup) {
    if ((modifiers & kModifierMask) != 0 || (key != kKeyEscape && key != kKeyBack) || !popup)
        return false;
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = popup->panelForm().formWindow()->qtWidget();
    return focus && window && (focus == window || window->isAncestorOf(focus));
}

// The controls are created here without skin elements; createControls binds them later. The
// session and the data folder are kept as references and must outlive the card.
IUserInfoPanel::IUserInfoPanel(int kind, const Links& links, CStringUtf8 layoutPath)
    : m_session(links.session),
      m_stores(links.stores),
      m_dataFolder(links.dataFolder),
      m_layoutPath(std::move(layoutPath)),
      m_avatar(scl::IStatic::create(kind)),
      m_infoImage(scl::IStatic::create(kind)),
      m_ratingText(scl::IStatic::create(kind)),
      m_ratingImage(scl::IStatic::create(kind)),
      m_nick(scl::IStatic::create(kind)),
      m_levelText(scl::IStatic::create(kind)),
      m_ratingLabel(scl::IStatic::create(kind)),
      m_levelLabel(scl::IStatic::create(kind)),
      m_chestKey(scl::IStatic::create(kind)),
      m_vipBackground(scl::IStatic::create(kind)),
      m_vipBar(scl::IProgressBar::create(kind, 1)),
      m_vipText(scl::IStatic::create(kind)),
      m_cashier(scl::IButton::create(kind, this)) {
    // These controls report clicks and tooltips to this object. The avatar picture is not among
    // them, so the avatar manager is reached through the info image and the nick.
    for (scl::IStatic* control :
         {m_infoImage.get(), m_nick.get(), m_levelText.get(), m_levelLabel.get(),
          m_ratingText.get(), m_ratingImage.get(), m_ratingLabel.get(), m_chestKey.get()})
        control->setEvents(this);
    m_avatar->setKeepAspectRatio(true);
}

IUserInfoPanel::~IUserInfoPanel() = default;

gui::IZevazPanel* IUserInfoPanel::create(int kind, const Links& links,
                                         const CStringUtf8& layoutPath) {
    if (kind == scl::IWindow::Widget)
        return new CUserInfoPanel(links, layoutPath);
    if (kind == scl::IWindow::Quick)
        return new CQuickUserInfoPanel(links, layoutPath);
    return nullptr;
}

// A cast across the class tree: the panel interface and the card are separate bases of the same
// object. A null panel gives null.
IUserInfoPanel* IUserInfoPanel::of(gui::IZevazPanel* panel) {
    return dynamic_cast<IUserInfoPanel*>(panel);
}

// PanelBase comes first in the base list, so this->kind() can already be asked when the card's
// controls are created for that kind.
template <class PanelBase>
CUserInfoPanelImpl<PanelBase>::CUserInfoPanelImpl(const Links& links, CStringUtf8 layoutPath)
    : PanelBase(links.dataModel, links.pump, nullptr, true),
      IUserInfoPanel(this->kind(), links, std::move(layoutPath)) {}

template <class PanelBase>
CUserInfoPanelImpl<PanelBase>::~CUserInfoPanelImpl() {
    // The popup holds a pointer to this card as its owner, so it must go before the card does.
    closeChestKeyInfo();
}

template <class PanelBase>
CStringUtf8 CUserInfoPanelImpl<PanelBase>::getLayoutPath() const {
    // The phone layouts have a card of their own when no path was given.
    return m_layoutPath.isEmpty() ? gui::layoutVariant(kDefaultPath) : m_layoutPath;
}

template <class PanelBase>
bool CUserInfoPanelImpl<PanelBase>::loggedIn() const {
    return m_session.isLoggedIn();
}

template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::loadLayout() {
    PanelBase::loadLayout();
    if (this->isCreated())
        refresh();
}

// Binds the controls to the skin. An element bound outside a try block is required: an exception
// from it leaves this method and the steps after it do not run. The currency pairs and rating data
// are rebuilt from nothing, so a second call does not add to the first.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::createControls() {
    PanelBase::createControls();
    gui::CResLoader& loader = this->getResLoader();
    const auto bind = [&](const char* element, int id, scl::IStatic& control,
                          const CStringUtf8& text, bool hand) {
        loader.createStatic(this, id, this->nodePath(element), 0, text, &control);
        if (hand)
            control.window().setCursor(QCursor(Qt::PointingHandCursor));
    };
    bind("/player-avatar", 40128, *m_avatar, {}, false);
    bind("/st-player-info-image", -1, *m_infoImage, {}, true);
    // Without a mask the image is reset to null, which updateAvatar reads as "leave the picture
    // unmasked"; a mask from an earlier layout is dropped too.
    if (!loader.loadImage(this->nodePath("/st-avatar-mask"), m_avatarMask))
        m_avatarMask = scl::CImage();
    bind("/player-nick", 40132, *m_nick, {}, true);
    bind("/player-rating-img-label", 40131, *m_ratingImage, {}, true);
    bind("/player-rating-label", 40129, *m_ratingLabel,
         this->getString("dlg.mainlobby.player-rating-label"), true);
    bind("/player-rating-txt", 40130, *m_ratingText, {}, true);
    // Start from an empty set, so that pictures and texts of an earlier layout do not remain.
    m_ratingImages = gui::CRatingImages();
    m_ratingImages.loadFromSkin(loader, this->nodePath("/player-rating-img"));
    m_ratingImages.load(*this);
    bind("/player-level-label", 40133, *m_levelLabel,
         this->getString("dlg.mainlobby.player-level-label"), true);
    bind("/player-level-txt", 40134, *m_levelText, {}, true);
    try {
        loader.createStatic(this, -1, this->nodePath("/chest-of-money-key-img-label"), 0, {},
                            m_chestKey.get());
        m_chestKey->setInfo(true);
    } catch (const kel::base::xml::EXmlException&) {
        // The chest key is optional.
    }

    // Clearing destroys the old caption and value controls before new pairs are bound.
    m_money.clear();
    // Must be set before the currencies are walked, because addMoneyLabels chooses its node paths
    // by it.
    m_customMoney = loader.hasNode(this->nodePath("/player-custom-money1-label"));
    // With no model there are no pairs, and updateUserInfo below clears the card instead of
    // filling it.
    if (this->modelBasics())
        m_stores.currencies.forEachCurrency([this](const CCurrencyInfo& currency) {
            addMoneyLabels(currency.moneyType, currency.hasFlag(CCurrencyInfo::kRealMoney));
        });

    // Optional controls: each one that the skin cannot bind is left out.
    const auto optional = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    optional([&] {
        loader.createButton(this, kCashierId, this->nodePath("/btn_cashier"), 3,
                            this->getString("dlg.mainlobby.btn-cashier"), m_cashier.get(), {});
    });
    optional([&] {
        loader.createStatic(this, -1, this->nodePath("/st_progress_bar_vip_status_bg"), 0, {},
                            m_vipBackground.get());
    });
    optional([&] {
        loader.createProgressBar(this, -1, this->nodePath("/pb_vip_status"), 0, m_vipBar.get());
    });
    optional([&] {
        loader.createStatic(this, -1, this->nodePath("/st_vip_status_progress"), 0, {},
                            m_vipText.get());
    });
    // The order matters: the popup of the former layout is closed, and the colours are read before
    // updateUserInfo looks up the one for the player's rating.
    closeChestKeyInfo();
    loadRatingColors();
    updateUserInfo();
}

// Picks the skin nodes for one currency and binds a pair if the layout has a place for it. In the
// custom layout only 'R', 'A' and 'B' can get one, and a real money type other than 'R' is passed
// over because its balance appears in the 'R' text.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::addMoneyLabels(std::int32_t moneyType, bool realMoney) {
    if (m_customMoney) {
        // The custom layout: real money once (as 'R', listing every real balance), then the
        // two custom money types.
        if (realMoney) {
            if (moneyType == 'R')
                bindMoney(moneyType, this->nodePath("/player-real-money-label"),
                          this->nodePath("/player-real-money"));
        } else if (moneyType == 'A') {
            bindMoney(moneyType, this->nodePath("/player-custom-money1-label"),
                      this->nodePath("/player-custom-money1"));
        } else if (moneyType == 'B') {
            bindMoney(moneyType, this->nodePath("/player-custom-money2-label"),
                      this->nodePath("/player-custom-money2"));
        }
        return;
    }
    // The type becomes one character of the node path, so it has to fit a positive char: 82 gives
    // 'R' and the path ending in /money[type=R], while 0 or 200 is refused.
    if (moneyType <= 0 || moneyType > 127)
        return;  // names no node
    const CStringUtf8 node =
        this->nodePath(formatWithChar("/money[type=%1]", static_cast<char>(moneyType)));
    // A currency that the skin has no node for gets no pair and is not shown.
    if (this->getResLoader().hasNode(node))
        bindMoney(moneyType, node + "/caption", node + "/value");
}

// Creates and binds one caption and value pair. The pair joins m_money last, so an exception from
// either binding leaves no half-bound pair in the list.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::bindMoney(std::int32_t moneyType,
                                              const CStringUtf8& captionPath,
                                              const CStringUtf8& valuePath) {
    auto labels = std::make_unique<MoneyLabels>();
    labels->moneyType = moneyType;
    labels->caption = scl::IStatic::create(this->kind());
    labels->value = scl::IStatic::create(this->kind());
    gui::CResLoader& loader = this->getResLoader();
    loader.createStatic(this, -1, captionPath, 0, {}, labels->caption.get());
    // A caption that the skin hides stays hidden.
    if (labels->caption->window().isHidden())
        labels->caption->window().setControlTag("H");
    loader.createStatic(this, -1, valuePath, 0, {}, labels->value.get());
    m_money.push_back(std::move(labels));
}

// Reads the colours in row order, so the first is for rating 1, at index 0. A skin without the
// node leaves the list empty, and the rating text then keeps its own font colour.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::loadRatingColors() {
    m_ratingColors.clear();
    const CStringUtf8 path = this->nodePath("/rating_colors");
    if (!this->getResLoader().hasNode(path))
        return;
    std::vector<kel::base::xml::CXmlElem> rows;
    this->getResLoader().findNode(path).children("rating_color", rows);
    for (const kel::base::xml::CXmlElem& row : rows)
        if (row.hasAttribute("color"))
            m_ratingColors.push_back(gui::colorFromString(
                kel::base::xml::xmlNodeText(row.attribute("color")).trimmed()));
}

template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::refresh() {
    PanelBase::refresh();
    // The cashier button is optional, so it may not have been created. It can be pressed only
    // while the player is logged in.
    if (m_cashier->window().isCreated())
        m_cashier->window().setEnabled(loggedIn());
}

// The nick or the display name, as the client configuration decides. The nick label and the
// letters drawn on the avatar both use it, so they agree. Empty without a model.
template <class PanelBase>
CStringUtf8 CUserInfoPanelImpl<PanelBase>::playerName() const {
    const cdm::IDataModelBasics* basics = this->modelBasics();
    if (!basics)
        return {};
    const cdm::CUserDetails details = m_stores.account.details();
    const bool useDisplayName =
        basics->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    return utils::shownPlayerName(details.nickName, details.displayName, useDisplayName);
}

// Brings the whole card in line with the session and the account stores. It can be called at any
// time: before creation it does nothing, and without a model or login it clears the card.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::updateUserInfo() {
    if (!this->isCreated())
        return;
    if (!this->modelBasics() || !loggedIn()) {
        clearUserInfo();
        return;
    }
    // clearUserInfo hides the info image, so it is shown again here, unless the avatar it belongs
    // to is hidden.
    if (!m_avatar->window().isHidden())
        m_infoImage->window().show(true);
    // The balances show once the manager has taken in the account of this login.
    const bool ready = m_session.accountSeen();
    for (const auto& pair : m_money) {
        pair->value->window().show(ready);
        pair->caption->window().show(ready && pair->caption->window().controlTag().isEmpty());
        // The text is emptied as well as hidden, so that an earlier sum does not stay in the
        // control.
        if (!ready) {
            pair->value->window().setText({});
            continue;
        }
        // In the custom layout the 'R' pair lists the real money balances together; any other pair
        // shows the balance of its own type.
        const std::int32_t type = pair->moneyType;
        pair->value->window().setText(
            type == 'R' && m_customMoney
                ? m_stores.queries.realMoneyBalancesText()
                : formatFunds(m_stores.account.getBalance(type), type, true, true, false));
    }
    m_nick->window().setText(
        formatPlaceholders(this->getString("dlg.mainlobby.player-nick-label"), {playerName()}));
    m_levelLabel->window().show(true);
    m_levelText->window().setText(m_stores.queries.getPlayerLevelInfo().name);

    // Rating 0 or less means no rating: label and picture are hidden and the text is empty.
    // Colours are indexed from rating 1, so with five colours rating 5 takes index 4, and rating 6
    // leaves the font as it was.
    const int rate = static_cast<int>(m_stores.account.playerRate());
    if (rate > 0 && static_cast<std::size_t>(rate) <= m_ratingColors.size()) {
        scl::CFontInfo font = m_ratingText->window().font();
        font.setColor(m_ratingColors[static_cast<std::size_t>(rate - 1)]);
        m_ratingText->window().setFont(font);
    }
    // Unlike the colours, the texts are indexed by the rating itself: six texts serve ratings 1 to
    // 5, with index 0 unused here, and rating 6 gives an empty text.
    const auto& names = m_ratingImages.texts();
    const CStringUtf8 rating = rate > 0 && static_cast<std::size_t>(rate) < names.size()
                                   ? names[static_cast<std::size_t>(rate)]
                                   : CStringUtf8();
    m_ratingLabel->window().show(rate > 0);
    m_ratingText->window().setText(rating);
    m_ratingImage->window().show(rate > 0);
    if (rate > 0 && m_ratingImages.isLoaded()) {
        // The row is clamped to the matrix: a rating beyond the last picture shows the last row.
        m_ratingImage->images().clear();
        // The chosen cell is set as a picture of one row and one column, which is why the cell
        // shown is 0, 0 whatever the rating.
        m_ratingImage->images().split(m_ratingImages.cellImage(rate, -1), 1, 1);
        m_ratingImage->setImageCell(0, 0);
        m_ratingImage->control().applyGeometry();
        m_ratingImage->control().setToolTip(rating);
    }
    if (m_chestKey->window().isCreated())
        m_chestKey->window().show(true);
    // Passing true also posts a request for the player's own avatar; its answer returns through
    // onNotification.
    updateAvatar(true);
}

// Removes the player's data from the card after a logout or while there is no model. The chest key
// and the VIP controls are optional, so each is tested for creation before it is touched.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::clearUserInfo() {
    for (scl::IStatic* text : {m_nick.get(), m_levelText.get(), m_ratingText.get()})
        text->window().setText({});
    for (scl::IStatic* hidden :
         {m_ratingImage.get(), m_levelLabel.get(), m_ratingLabel.get(), m_infoImage.get()})
        hidden->window().show(false);
    for (const auto& pair : m_money) {
        pair->caption->window().show(false);
        pair->value->window().show(false);
        pair->value->window().setText({});
    }
    if (m_chestKey->window().isCreated())
        m_chestKey->window().show(false);
    m_avatar->images().clear();
    m_avatar->window().refresh();
    if (m_vipBackground->window().isCreated())
        m_vipBackground->window().show(false);
    if (m_vipBar->control().controlWindow()->isCreated())
        m_vipBar->control().controlWindow()->show(false);
    if (m_vipText->window().isCreated())
        m_vipText->window().setText({});
}

// Builds the picture in steps: load the player's avatar or the default one, cut it to the mask,
// draw the nick if it is not the player's own, then hand it to the control. With no picture at all
// the control is left empty.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::updateAvatar(bool request) {
    cdm::IDataModelBasics* basics = this->modelBasics();
    if (!basics || !this->isCreated())
        return;
    gui::CResLoader& loader = this->getResLoader();
    gui::CScalingStateGuard scaling(loader);
    // Scaling is applied before any image is loaded, within the scope of the guard above.
    if (!loader.isScaled())
        this->applyScaling();
    const cdm::CUserDetails details = m_stores.account.details();
    scl::CImage picture;
    // Stays false for avatar 0 and when loadAvatar fails; in both cases the nick is drawn on
    // whatever picture there is.
    bool own = false;
    if (details.avatar != 0)
        own = gui::loadAvatar(details.avatar, picture, loader, m_dataFolder);
    else
        gui::loadDefaultAvatar(picture, loader);
    // The picture is first brought to the mask's size, so that the two match when composed: a 200
    // by 200 picture with a 64 by 64 mask becomes 64 by 64.
    if (!picture.isNull() && !m_avatarMask.isNull()) {
        scl::CImage masked;
        scl::CImage scaled;
        picture.scaled(m_avatarMask.width(), m_avatarMask.height(), scaled);
        scaled.compose(m_avatarMask, masked);
        picture = masked;
    }
    // Drawn after masking, so the mask does not cut into the letters. The avatar node is passed
    // only if it has a font child; otherwise the path is empty.
    if (!own && !picture.isNull()) {
        const CStringUtf8 avatarNode = this->nodePath("/player-avatar");
        gui::drawNickAbbreviation(picture, playerName(),
                                  loader.hasNode(avatarNode + "/font") ? avatarNode : CStringUtf8(),
                                  loader);
    }
    // The answers to this request call updateAvatar(false). If they passed true, each answer would
    // post another request and the exchange would not end.
    if (details.avatar != 0 && request)
        basics->postNotification(
            std::make_unique<cdm::CNotification>(cc::kAvatarRequested, details.avatar));
    m_avatar->images().clear();
    if (!picture.isNull()) {
        m_avatar->images().split(picture, 1, 1);
        m_avatar->setImageCell(0, 0);
    }
    m_avatar->window().refresh();
}

// Also called when no popup is open, as on destruction or before showing a new one.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::closeChestKeyInfo() {
    PanelBase::deletePanel(m_chestKeyPanel);
}

// An open popup is closed first, so a second click or tooltip replaces it and does not stack
// another over it.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::showChestKeyInfo() {
    closeChestKeyInfo();
    if (!this->isCreated())
        return;
    cdm::CClientDataModel* model = this->dataModel();
    cc::CNotificationPump* notificationPump = this->pump();
    this->togglePanel(
        false, m_chestKeyPanel, [this, model, notificationPump]() -> gui::IZevazPanel* {
            // Closing itself it tells this panel (its owner), then deletes itself.
            return new CInfoPanel(model, notificationPump, this, "/chest_of_money_key_info_panel",
                                  "dlg.chest-of-money-key-info-panel.caption",
                                  "dlg.chest-of-money-key-info-panel.info", {}, false);
        });
}

// Called by a dialog that closes and has this card as owner. The parent window is refreshed
// afterwards if it is created and visible.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::unregisterZevazDialog(gui::IZevazDialog* dialog,
                                                          const CStringUtf8& key,
                                                          std::int32_t result) {
    // The popup deletes itself after this call, so the reference is dropped here to keep
    // closeChestKeyInfo from deleting it again. Both sides are compared as IZevazDialog, and the
    // test of dialog keeps a null one from matching an empty reference.
    if (dialog && dialog == dynamic_cast<gui::IZevazDialog*>(m_chestKeyPanel.get()))
        m_chestKeyPanel = nullptr;
    gui::CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
    scl::IWindow* parent = this->isCreated() ? this->getParent(false) : nullptr;
    if (parent && parent->isCreated() && parent->isVisible())
        parent->refresh();
}

// Clicks on the rating and level controls arrive here too and are ignored.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::onStaticClicked(scl::IStatic* control) {
    if (control == m_infoImage.get() || control == m_nick.get()) {
        // The card's own way to the avatar manager, whatever the level: the manager itself
        // tells a player what his level lets him change.
        if (!this->modelBasics() || !loggedIn())
            return;
        // The action is a function that may not be set, so it is tested before the call.
        if (const auto& change = mainMenuActions().changeAvatar)
            change(*this);
    } else if (control == m_chestKey.get()) {
        showChestKeyInfo();
    }
}

template <class PanelBase>
bool CUserInfoPanelImpl<PanelBase>::onStaticToolTip(scl::IStatic* control,
                                                    const scl::CPoint& /*global*/,
                                                    CStringUtf8& text) {
    if (control == m_chestKey.get()) {
        // Resting the pointer on the key opens its popup instead of a tooltip.
        this->postTask([this] { showChestKeyInfo(); }, true);
        return false;
    }
    return !text.isEmpty();
}

template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::onButtonClicked(scl::IButton* button) {
    if (button != m_cashier.get())
        return;
    if (const auto& open = mainMenuActions().openWebCashier)
        open(*this);
}

// Only a dismiss key meant for the open popup is taken. With no popup the test fails, and false
// tells the caller that the key was not used here.
template <class PanelBase>
bool CUserInfoPanelImpl<PanelBase>::onKeyPressed(int key, int modifiers) {
    if (!isPopupDismissKey(key, modifiers, m_chestKeyPanel))
        return false;
    closeChestKeyInfo();
    return true;
}

template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::onClose(int code) {
    // The popup is closed while the card is still open, before the base class closes the panel.
    closeChestKeyInfo();
    PanelBase::onClose(code);
}

// Updates the parts of the card that the notification concerns, then passes it to the base class.
template <class PanelBase>
void CUserInfoPanelImpl<PanelBase>::onNotification(const cdm::CNotification* notification) {
    switch (notification->kind()) {
        case cdm::ntReady:
        case cdm::ntAccountUpdated:
        case cc::ntPlayerOptionsApplied:
            updateUserInfo();
            break;
        case cdm::ntAuthorizationStateUpdated:
            // Only a logout is handled here. After a login the card is filled by the ready,
            // account or options notifications above.
            if (!loggedIn()) {
                closeChestKeyInfo();
                updateUserInfo();
            }
            break;
        case cc::kAvatarAvailable:
        case cc::kAvatarNotAvailable:
            if (loggedIn() && this->modelBasics() &&
                notification->objectId() == m_stores.account.details().avatar)
                updateAvatar(false);
            break;
        default:
            break;
    }
    PanelBase::onNotification(notification);
    // The base handler may have closed and deleted this panel, so the pointer is looked up among
    // the live dialogs before any member is used; isCreated must stay second.
    if (gui::IZevazDialog::isLiveDialog(this) && this->isCreated())
        refresh();
}

// The template bodies are in this source file and the header declares these two as extern, so both
// are instantiated here. Another panel base would need its own line.
template class CUserInfoPanelImpl<gui::CWidgetZevazPanel>;
template class CUserInfoPanelImpl<gui::CQuickZevazPanel>;

}  // namespace Zevaz::forms
