/*
 * Builds and refreshes the part of a lobby window that belongs to the player: avatar, name,
 * rating, level, balances and the money and login buttons. The create methods make the controls
 * from the skin, some depending on the nodes it has; update() then fills them from the account
 * stores, and clears or hides them for a guest. Actions ask loggedIn(), while the look follows
 * shownLoggedIn(), which also holds while a login is being resumed. The build leaves behind
 * caption tags, rating colours and the list of money controls, which later updates read.
 */
#include "lobby/shared/LobbyAccountArea.h"

#include <QCursor>
#include <QPointer>

#include <iterator>

#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "controls/control/Control.h"
#include "controls/static/Static.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/format/TextFormatter.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/TablePlayerRows.h"
#include "lobby/shared/WalletButtonText.h"
#include "protocol/records/Currency.h"
#include "services/avatars/AvatarDownloader.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// One currency's caption and value, made for a "money" node of the skin. It owns both statics, so
// clearing the list of money controls destroys them; moneyType is the currency letter that
// update() looks up the balance by.
struct CLobbyAccountArea::CMoneyControl {
    std::int32_t moneyType = 0;
    std::unique_ptr<scl::IStatic> caption;
    std::unique_ptr<scl::IStatic> value;
};

namespace {

constexpr int kAreaPlayMoneyButton = 10957;
constexpr int kAreaCustomMoneyButton = 10991;
constexpr int kAreaLoginButton = 40101;
constexpr int kAreaLogoutButton = 40111;
// Request numbers that showLoginButtons() looks up among the pending requests, to grey a button
// while its request is under way.
constexpr std::int32_t kAreaLoginRequest = 4;
constexpr std::int32_t kAreaLogoutRequest = 5;
// The play-money button's text when real money is shown.
constexpr std::uint32_t kAreaRealMoneyLook = 0xFFFFFFFFu;

// The account statics: path, id, style, text key, hand cursor.
struct AccountStaticDef {
    const char* path;
    int id;
    std::uint32_t style;
    const char* textKey;
    bool hand;
};
const AccountStaticDef kAreaStatics[] = {
    {"/player-avatar", 40128, scl::kFlagHidden, nullptr, true},
    {"/st-player-info-image", -1, scl::kFlagHidden, nullptr, true},
    {"/st-avatar-mask", -1, kPlainStyle, nullptr, false},
    {"/player-nick", 40132, kPlainStyle, nullptr, false},
    {"/player-rating-img-label", 40131, kPlainStyle, nullptr, true},
    {"/player-rating-label", 40129, kPlainStyle, "dlg.mainlobby.player-rating-label", true},
    {"/player-rating-txt", 40130, kPlainStyle, nullptr, true},
    {"/player-level-label", 40133, kPlainStyle, "dlg.mainlobby.player-level-label", true},
    {"/player-level-txt", 40134, kPlainStyle, nullptr, false},
};
// Money labels and values: a hidden label gets the tag "H".
const AccountStaticDef kAreaMoneyStatics[] = {
    {"/player-play-money-label", 40135, kPlainStyle, "dlg.mainlobby.player-play-money-label",
     false},
    {"/player-play-money", 40136, kPlainStyle, nullptr, false},
    {"/player-real-money-label", 40137, kPlainStyle, "dlg.mainlobby.player-real-money-label",
     false},
    {"/player-real-money", 40138, kPlainStyle, nullptr, false},
    {"/player-custom-money1-label", 40139, kPlainStyle, "dlg.mainlobby.player-custom-money1-label",
     false},
    {"/player-custom-money1", 40140, kPlainStyle, nullptr, false},
    {"/player-custom-money2-label", 40141, kPlainStyle, "dlg.mainlobby.player-custom-money2-label",
     false},
    {"/player-custom-money2", 40142, kPlainStyle, nullptr, false},
};
// Balance pairs, made only when the node named first is present.
struct AccountBalanceDef {
    // Usually the label's node, but the in-game pair goes by its value node, so a skin with only
    // the label there gets neither control.
    const char* condition;
    AccountStaticDef label;
    AccountStaticDef value;
};
const AccountBalanceDef kAreaBalances[] = {
    {"/player-filtered-money-label",
     {"/player-filtered-money-label", 40200, kPlainStyle, nullptr, false},
     {"/player-filtered-money", 40201, kPlainStyle, nullptr, false}},
    {"/player-balance-total-label",
     {"/player-balance-total-label", 40203, kPlainStyle, nullptr, false},
     {"/player-balance-total", 40204, kPlainStyle, nullptr, false}},
    {"/player-balance-ingame",
     {"/player-balance-ingame-label", 40205, kPlainStyle, nullptr, false},
     {"/player-balance-ingame", 40206, kPlainStyle, nullptr, false}},
    {"/player-balance-available-label",
     {"/player-balance-available-label", 40207, kPlainStyle, nullptr, false},
     {"/player-balance-available", 40208, kPlainStyle, nullptr, false}},
};

bool namesByDisplayName(const cdm::IDataModelBasics& basics) {
    return basics.clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

}  // namespace

// Makes no controls yet: the create methods do that, and update() returns at once until the host
// has the nick label.
CLobbyAccountArea::CLobbyAccountArea(ILobbyAccountAreaHost& host, gui::IZevazDialog& dialog,
                                     scl::IWindow& form, Parts parts)
    : m_host(host), m_dialog(dialog), m_form(form), m_parts(std::move(parts)) {}

// Defined here, where CMoneyControl is a complete type, since destroying the list of money
// controls deletes its elements.
CLobbyAccountArea::~CLobbyAccountArea() = default;

// ---- shared rules ----

bool CLobbyAccountArea::loggedIn(const cdm::IDataModelBasics& basics) {
    return basics.isConfigured() && basics.session().loggedIn;
}

// Differs from loggedIn() while a login is being resumed: the panel goes on showing the player,
// but actions that ask loggedIn() still treat him as not logged in.
bool CLobbyAccountArea::shownLoggedIn(const cdm::IDataModelBasics& basics) {
    return basics.isConfigured() && (basics.session().loggedIn || basics.session().loginResumes);
}

void CLobbyAccountArea::showLoginButtons(const cdm::IDataModelBasics& basics, scl::IButton& login,
                                         scl::IButton* logout) {
    // Until the configuration is there nobody is a guest: there is nothing to log in to yet.
    const bool guest = basics.isConfigured() && !shownLoggedIn(basics);
    // Shown and enabled are set apart: while a login request is pending a guest still sees the
    // button, but greyed, so a second click cannot send another one.
    login.window().show(guest);
    login.window().setEnabled(guest &&
                              !basics.pendingRequests().isRequestPending(kAreaLoginRequest, 0));
    // Log out stands in Log in's place from the start, but greyed until there is someone to
    // log out: before the configuration a click did nothing.
    if (logout && logout->window().isCreated()) {
        logout->window().show(!guest);
        // This asks loggedIn() and not the look: while a login resumes, guest is false, so Log out
        // is visible but stays greyed until the login is there.
        logout->window().setEnabled(
            loggedIn(basics) && !basics.pendingRequests().isRequestPending(kAreaLogoutRequest, 0));
    }
}

// Returns false when the player is logged in already: the action was not run, and the caller goes
// on with it itself. True means the caller must stop, because the action was kept for later, run
// here, or dropped with a cancelled login.
bool CLobbyAccountArea::loginFirst(const cdm::IDataModelBasics& basics,
                                   const cdm::CPlayerAccountStore& account,
                                   cc::CAppSession& session, gui::IZevazDialog& window,
                                   Task action) {
    if (loggedIn(basics))
        return false;
    // The window may be destroyed while the login dialog is open, and touching it afterwards would
    // be a use after free. A window without an object from the start cannot be watched, so a null
    // pointer counts as destroyed only if it was set before.
    const QPointer<QObject> alive = window.windowObject();
    const bool watched = !alive.isNull();
    if (!session.showLoginDialog(&window) || (watched && alive.isNull()))
        return true;
    // Kept only after the login dialog has reported success, so a cancelled login leaves no action
    // behind that a later login would run.
    window.setHandler(std::move(action));
    // The login window logs in itself and closes once the room has taken the login: the news
    // that runs a kept action came while it was open, before this one was kept. Without the
    // player's details yet, their arrival runs it.
    if (loggedIn(basics) && !account.details().nickName.isEmpty() && window.hasPendingAction())
        window.runPendingAction();
    return true;
}

bool CLobbyAccountArea::mayChangeAvatar(const cdm::CAccountQueries& queries) {
    return queries.getPlayerLevelInfo().allowChangeAvatar();
}

// Scales before composing, so the mask meets the picture at the size it is shown in. Without a
// mask the scaled picture is returned as it is.
scl::CImage CLobbyAccountArea::maskedAvatar(const scl::CImage& source, int width, int height,
                                            const scl::CImage& mask) {
    scl::CImage scaled;
    source.scaled(width, height, scaled);
    if (mask.isNull())
        return scaled;
    scl::CImage masked;
    scaled.compose(mask, masked);
    return masked;
}

bool CLobbyAccountArea::loginFirst(Task action) {
    return loginFirst(m_parts.basics, m_parts.account.account, m_parts.session, m_dialog,
                      std::move(action));
}

// ---- build ----

void CLobbyAccountArea::createMoneyButtons() {
    gui::CResLoader& loader = m_dialog.getResLoader();
    if (loader.hasNode(m_dialog.nodePath("/btn_play_money"))) {
        scl::IButton& money = m_host.button("/btn_play_money");
        loader.createButton(&m_form, kAreaPlayMoneyButton, m_dialog.nodePath("/btn_play_money"),
                            kLobbyButtonStyle, m_dialog.getString("dlg.mainlobby.btn-play-money"),
                            &money);
        // Read from the fresh button, before any toggle changes its font: togglePlayMoney() needs
        // the skin's own colour to return to it.
        m_playMoneyColor = money.window().font().color();
    }
    // Only an XML error, such as a node the skin lacks, is passed over; other exceptions still
    // leave the method and end the build.
    try {
        loader.createButton(&m_form, kAreaCustomMoneyButton, m_dialog.nodePath("/btn_cust_money1"),
                            kLobbyButtonStyle, m_dialog.getString("dlg.mainlobby.btn-cust-money1"),
                            &m_host.button("/btn_cust_money1"));
    } catch (const kel::base::xml::EXmlException&) {
        // Optional: the lobby goes on without it.
    }
}

void CLobbyAccountArea::createLoginButtons() {
    gui::CResLoader& loader = m_dialog.getResLoader();
    loader.createButton(&m_form, kAreaLoginButton, m_dialog.nodePath("/btn_login"),
                        kLobbyButtonStyle, m_dialog.getString("dlg.mainlobby.btn-login"),
                        &m_host.button("/btn_login"));
    // Optional, unlike the login button above, which is created without asking for its node.
    // refreshButtons() therefore checks that the host has this one before it passes it on.
    if (loader.hasNode(m_dialog.nodePath("/btn_logout")))
        loader.createButton(&m_form, kAreaLogoutButton, m_dialog.nodePath("/btn_logout"),
                            kLobbyButtonStyle, m_dialog.getString("dlg.mainlobby.btn-logout"),
                            &m_host.button("/btn_logout"));
}

void CLobbyAccountArea::createControls() {
    gui::CResLoader& loader = m_dialog.getResLoader();
    // Creates the static under its path in the host, where later code finds it by the same path,
    // and returns it so that the caller can tag it.
    const auto make = [&](const AccountStaticDef& def) {
        scl::IStatic& control = m_host.label(def.path);
        loader.createStatic(&m_form, def.id, m_dialog.nodePath(def.path), def.style,
                            def.textKey ? m_dialog.getString(def.textKey) : CStringUtf8(),
                            &control);
        if (def.hand)
            control.window().setCursor(QCursor(Qt::PointingHandCursor));
        return &control;
    };
    for (const AccountStaticDef& def : kAreaStatics) {
        make(def);
        // A skin without rating pictures still gives a lobby: the rating shows as its name.
        if (std::string(def.path) == "/player-rating-txt" &&
            loader.hasNode(m_dialog.nodePath("/player-rating-img"))) {
            // The pictures and their names are kept by the area itself and not by the static:
            // update() picks the ones for the current rating from here.
            m_ratingImages.loadFromSkin(loader, m_dialog.nodePath("/player-rating-img"));
            m_ratingImages.load(m_dialog);
        }
    }
    // Must run right after creation, while hidden still means that the skin hides the label. Once
    // update() has hidden captions for a guest the two could not be told apart, so the tag keeps
    // the skin's choice.
    const auto markHidden = [](scl::IStatic& label) {
        if (label.window().isHidden())
            label.window().setControlTag("H");
    };
    for (const AccountStaticDef& def : kAreaMoneyStatics) {
        scl::IStatic* control = make(def);
        if (def.textKey)
            markHidden(*control);
    }
    for (const AccountBalanceDef& balance : kAreaBalances) {
        // The call for the money controls below stands outside this check, so they are made also
        // for a skin without the filtered money pair.
        if (loader.hasNode(m_dialog.nodePath(balance.condition))) {
            markHidden(*make(balance.label));
            make(balance.value);
        }
        // The money controls come right after the filtered money.
        if (&balance == &kAreaBalances[0])
            createMoneyControls();
    }
    make({"/label-comment", 10950, scl::kFlagHidden, "dlg.mainlobby.lblcomment", false});
    make({"/comment", 10950, scl::kFlagHidden, nullptr, false});
}

void CLobbyAccountArea::createMoneyControls() {
    gui::CResLoader& loader = m_dialog.getResLoader();
    // A skin used before keeps none of its pairs, also when this one has none.
    m_moneyControls.clear();
    // Remembered for update(), which hides the fixed money statics of a logged-in player when the
    // skin brings its own money controls.
    m_noMoneyControls = !loader.hasNode(m_dialog.nodePath("/player-money-controls"));
    if (m_noMoneyControls)
        return;
    // Every currency a "money" node may name; no money type ('_') and tournament chips ('T')
    // hold no balance.
    for (const char* letter = currencyMoneyTypeLetters(); *letter; ++letter) {
        // The letter 'R' gives "/player-money-controls/money[type=R]", which selects the money
        // node whose type attribute is R. A letter without such a node gets no control.
        const std::string step =
            "/player-money-controls/money[type=" + std::string(1, *letter) + "]";
        const CStringUtf8 node = m_dialog.nodePath(step.c_str());
        if (!loader.hasNode(node))
            continue;
        const CCurrencyInfo currency = m_parts.account.currencies.getCurrencyInfo(*letter);
        auto control = std::make_unique<CMoneyControl>();
        control->moneyType = *letter;
        control->caption = scl::IStatic::create(m_form.kind());
        control->value = scl::IStatic::create(m_form.kind());
        loader.createStatic(&m_form, -1, node + "/caption", kPlainStyle, {},
                            control->caption.get());
        loader.createStatic(&m_form, -1, node + "/value", kPlainStyle, {}, control->value.get());
        // Both tooltips name the currency in full, as known at the build. For 'R' the value's
        // tooltip is replaced in update() by the balance in the tooltip currency; the caption
        // keeps the name.
        control->caption->control().setToolTip(currency.fullName);
        control->value->control().setToolTip(currency.fullName);
        m_moneyControls.push_back(std::move(control));
    }
}

void CLobbyAccountArea::loadRatingColors() {
    // Position decides which rating a colour serves: the first one kept belongs to rating 1, as
    // update() reads index rate - 1. A row without a colour attribute takes no place in the list.
    m_ratingColors.clear();
    // Required: a skin without the node ends the build.
    std::vector<kel::base::xml::CXmlElem> rows;
    m_dialog.getResLoader()
        .findNode(m_dialog.nodePath("/rating_colors"))
        .children("rating_color", rows);
    for (const kel::base::xml::CXmlElem& row : rows)
        if (row.hasAttribute("color"))
            m_ratingColors.push_back(
                gui::colorFromString(kel::base::xml::xmlNodeText(row.attribute("color"))));
}

// The letters follow the order in which the controls were created: controls for 'R' and then 'P'
// give "RP", and a skin without any gives an empty text.
std::string CLobbyAccountArea::moneyControlTypes() const {
    std::string types;
    for (const auto& control : m_moneyControls)
        types += static_cast<char>(control->moneyType);
    return types;
}

// ---- money buttons ----

void CLobbyAccountArea::togglePlayMoney() {
    // The flag changes even when the skin has no such button, and the lists are rebuilt either
    // way; the button's font colour only mirrors it.
    m_playMoneyShown = !m_playMoneyShown;
    if (m_host.exists("/btn_play_money")) {
        scl::IWindow& window = m_host.button("/btn_play_money").window();
        scl::CFontInfo font = window.font();
        font.setColor(m_playMoneyShown ? m_playMoneyColor : kAreaRealMoneyLook);
        window.setFont(font);
    }
    m_host.rebuildLists();
}

// For a button made anew while real money is shown: it comes with the skin's colour, which stands
// for play money. It has to run after createMoneyButtons(), since that reads the colour to return
// to from the unchanged button. With play money shown there is nothing to do.
void CLobbyAccountArea::restorePlayMoneyLook() {
    if (m_playMoneyShown || !m_host.exists("/btn_play_money"))
        return;
    scl::IWindow& window = m_host.button("/btn_play_money").window();
    scl::CFontInfo font = window.font();
    font.setColor(kAreaRealMoneyLook);
    window.setFont(font);
    m_host.rebuildLists();
}

void CLobbyAccountArea::toggleCustomMoney() {
    m_customMoneySelected = !m_customMoneySelected;
    // The button shows the choice; its own toggling on a click is overruled.
    scl::IButton& button = m_host.button("/btn_cust_money1");
    button.setCheckable(true);
    button.setChecked(m_customMoneySelected);
    m_host.rebuildLists();
}

// ---- refresh and clicks ----

void CLobbyAccountArea::refreshButtons() {
    showLoginButtons(m_parts.basics, m_host.button("/btn_login"),
                     m_host.exists("/btn_logout") ? &m_host.button("/btn_logout") : nullptr);
}

void CLobbyAccountArea::showBalanceLinks() {
    // Without a configured balance page the figures get no hand cursor, so they do not look like
    // links.
    if (m_parts.basics.clientConfig().endpointUrl("BalanceURL", false).isEmpty())
        return;
    for (const char* path :
         {"/player-real-money-label", "/player-real-money", "/player-play-money",
          "/player-play-money-label", "/player-filtered-money-label", "/player-filtered-money"})
        if (m_host.exists(path)) {
            scl::IWindow& link = m_host.label(path).window();
            // Sets the cursor only where it differs, so repeated calls leave a link that has its
            // hand alone.
            if (link.cursor().shape() != Qt::PointingHandCursor)
                link.setCursor(QCursor(Qt::PointingHandCursor));
        }
}

// Returns true when the click belongs to this area, even if nothing opens: a guest's click on the
// avatar or a balance is used up here, as is an avatar click at a level that may not change it.
// False leaves the click to the caller.
bool CLobbyAccountArea::onStaticClicked(scl::IStatic* control) {
    // Compares the control's address with the host's static for the path, after asking whether the
    // host has one, as many of these depend on the skin.
    const auto is = [this, control](const char* path) {
        return m_host.exists(path) && &m_host.label(path) == control;
    };
    const bool avatar = is("/player-avatar") || is("/st-player-info-image");
    bool balance = false;
    for (const char* path :
         {"/player-play-money", "/player-real-money", "/player-filtered-money",
          "/player-play-money-label", "/player-real-money-label", "/player-filtered-money-label"})
        balance = balance || is(path);
    if (!avatar && !balance)
        return false;
    if (!loggedIn(m_parts.basics))
        return true;
    // The avatar manager, only for a level that may change its avatar, as its menu item.
    if (avatar && mayChangeAvatar(m_parts.account.queries))
        m_host.openAvatarManager();
    else if (balance)
        m_host.openBalancePage();
    return true;
}

// ---- player panel ----

void CLobbyAccountArea::setAvatarImage(bool loggedIn) {
    if (!m_host.exists("/player-avatar"))
        return;
    scl::IStatic& avatar = m_host.label("/player-avatar");
    if (!loggedIn) {
        avatar.images().clear();
        avatar.window().show(false);
        return;
    }
    const cdm::CUserDetails account = m_parts.account.account.details();
    gui::CResLoader& loader = m_dialog.getResLoader();
    scl::CImage source;
    // Stays false when the player has no avatar id or his picture cannot be loaded; both cases
    // lead to the default picture with the letters of his name on it.
    bool own = false;
    if (account.avatar != 0)
        own = gui::loadAvatar(account.avatar, source, loader, m_parts.appDataFolder);
    // Read by update() straight after this method returns, to decide whether the picture must be
    // requested.
    m_ownAvatarShown = own;
    if (!own)
        gui::loadDefaultAvatar(source, loader);
    const scl::CPosition place = avatar.control().position();
    scl::CImage mask;
    // The mask is the first image cell of its static; without that static or cell it stays null
    // and the avatar is only scaled.
    if (m_host.exists("/st-avatar-mask") && m_host.label("/st-avatar-mask").images().hasCell(0, 0))
        mask = m_host.label("/st-avatar-mask").images().cellAt(0, 0);
    // A source that could not be loaded at all stays null and is not scaled; the steps below then
    // skip the drawing and leave the static without an image.
    scl::CImage picture = source.isNull() ? source : maskedAvatar(source, place.w, place.h, mask);
    if (!own && !picture.isNull()) {
        // The path handed on is the avatar node that holds the font node, not the font node
        // itself; it is empty when the skin gives no font there.
        const CStringUtf8 fontPath = loader.hasNode(m_dialog.nodePath("/player-avatar/font"))
                                         ? m_dialog.nodePath("/player-avatar")
                                         : "";
        // Drawn after scaling and masking, so the letters are neither resized with the default
        // picture nor cut by the mask.
        gui::drawNickAbbreviation(picture,
                                  utils::shownPlayerName(account.nickName, account.displayName,
                                                         namesByDisplayName(m_parts.basics)),
                                  fontPath, loader);
    }
    avatar.images().clear();
    if (!picture.isNull()) {
        avatar.images().split(picture, 1, 1);
        avatar.setImageCell(0, 0);
    }
    avatar.window().show(true);
}

// Composes the picture again without requesting one, so calling it for an answer that brought no
// picture cannot start another request.
void CLobbyAccountArea::updateAvatar() {
    setAvatarImage(shownLoggedIn(m_parts.basics));
}

// Sets every text and visibility anew from the stores, so it can be called after any change of the
// account, the login or the list filter. Order matters inside: the avatar comes before the request
// that depends on it, and the money controls come after the fixed pairs they replace.
void CLobbyAccountArea::update() {
    if (!m_host.exists("/player-nick"))
        return;
    cdm::IDataModelBasics& basics = m_parts.basics;
    const cdm::CPlayerAccountStore& store = m_parts.account.account;
    cdm::CAccountQueries& queries = m_parts.account.queries;
    const cdm::CCurrenciesStore& currencies = m_parts.account.currencies;
    // While the login is made again after a lost connection the player keeps his look.
    const bool loggedIn = shownLoggedIn(basics);
    const cdm::CUserDetails account = store.details();
    // This and the next two helpers pass over paths the host does not have, so the code below can
    // name skin-dependent statics without asking first.
    const auto show = [this](const char* path, bool on) {
        if (m_host.exists(path))
            m_host.label(path).window().show(on);
    };
    const auto put = [this](const char* path, const CStringUtf8& text) {
        if (m_host.exists(path))
            m_host.label(path).window().setText(text);
    };
    // A caption the skin hides (tag "H") stays hidden.
    const auto showCaption = [this](const char* path, bool on) {
        if (m_host.exists(path)) {
            scl::IWindow& window = m_host.label(path).window();
            window.show(on && window.controlTag().isEmpty());
        }
    };
    const auto currencyName = [&currencies](std::int32_t moneyType) {
        return currencies.getCurrencyInfo(moneyType).fullName;
    };

    // Has to come first: it sets m_ownAvatarShown, which the condition below reads to see whether
    // the player's picture is still to be fetched.
    setAvatarImage(loggedIn);
    // The player's own picture is fetched when the folder lacks it; the answer (58 or 59)
    // composes the picture again. Pictures go by the account's avatar id, as at the tables.
    if (loggedIn && account.avatar != 0 && !m_ownAvatarShown) {
        auto request = std::make_unique<cdm::CNotification>(cc::kAvatarRequested, account.avatar);
        basics.postNotification(std::move(request));
    }
    show("/st-player-info-image", loggedIn);
    // Stays empty for a guest, so that the put() below wipes the name of the player who was there
    // before.
    CStringUtf8 nick;
    if (loggedIn) {
        nick = utils::shownPlayerName(account.nickName, account.displayName,
                                      namesByDisplayName(basics));
        // A language may wrap the name in a text of its own; without that text the bare name is
        // shown.
        if (m_dialog.hasString("dlg.mainlobby.player-nick-label"))
            nick = m_dialog.getStringWithArg1("dlg.mainlobby.player-nick-label", nick);
    }
    put("/player-nick", nick);

    // Rating: its name, picture and caption while the player has one.
    const int rate = loggedIn ? static_cast<int>(store.playerRate()) : 0;
    const auto& names = m_ratingImages.texts();
    // Names are indexed by the rating itself: with four names, ratings 1 to 3 have one, and rating
    // 4 reads as an empty text instead of reaching past the end.
    const CStringUtf8 rating = rate > 0 && static_cast<std::size_t>(rate) < names.size()
                                   ? names[static_cast<std::size_t>(rate)]
                                   : CStringUtf8();
    show("/player-rating-label", rate > 0);
    show("/player-rating-img-label", rate > 0);
    put("/player-rating-txt", rating);
    // Colours start at rating 1, so the bound here is inclusive: with three colours rating 3 takes
    // index 2, and rating 4 keeps the font as it is.
    if (rate > 0 && static_cast<std::size_t>(rate) <= m_ratingColors.size() &&
        m_host.exists("/player-rating-txt")) {
        scl::IWindow& text = m_host.label("/player-rating-txt").window();
        scl::CFontInfo font = text.font();
        font.setColor(m_ratingColors[static_cast<std::size_t>(rate - 1)]);
        text.setFont(font);
    }
    if (rate > 0 && m_host.exists("/player-rating-img-label") && m_ratingImages.isLoaded()) {
        scl::IStatic& image = m_host.label("/player-rating-img-label");
        // Cleared first, so the picture of an earlier rating does not remain beside the new one.
        image.images().clear();
        image.images().split(m_ratingImages.cellImage(rate, -1), 1, 1);
        image.setImageCell(0, 0);
        image.control().applyGeometry();
        image.control().setToolTip(rating);
    }
    show("/player-level-label", loggedIn);
    put("/player-level-txt", loggedIn ? queries.getPlayerLevelInfo().name : CStringUtf8());

    // Formats what the account store holds in that currency; the fixed pairs, the filtered figure
    // and the money controls share it, so they agree on how an amount looks.
    const auto balance = [&](std::int32_t moneyType) {
        return moneyText(store.getBalance(moneyType), moneyType);
    };
    // The real-money balance again in the player's tooltip currency.
    const auto realMoneyTip = [&] {
        return loggedIn ? m_parts.options.tooltipRates().formatAmount(store.getBalance('R'))
                        : CStringUtf8();
    };
    // Prefers the name the room gives the currency: one called "Chips" becomes "Chips:". Without a
    // name the caption comes from the language's text for the key.
    const auto captionOf = [&](std::int32_t moneyType, const char* key) {
        const CStringUtf8 name = currencyName(moneyType);
        return name.isEmpty() ? m_dialog.getString(key) : name + ":";
    };
    // The fixed pairs: caption, value, money type, caption key (empty: the creation text stays).
    const struct {
        const char* caption;
        const char* value;
        std::int32_t moneyType;
        const char* key;
    } pairs[] = {
        {"/player-play-money-label", "/player-play-money", 'P',
         "dlg.mainlobby.player-play-money-label"},
        {"/player-real-money-label", "/player-real-money", 'R',
         "dlg.mainlobby.player-real-money-label"},
        {"/player-custom-money1-label", "/player-custom-money1", 'A', nullptr},
        {"/player-custom-money2-label", "/player-custom-money2", 'B', nullptr},
    };
    for (const auto& pair : pairs) {
        // Real money is every real-money currency the player holds: named only when he holds
        // one alone, and shown in his own currency when he holds none. A room that describes
        // no currency leaves only the real-money letter to go by.
        const bool real = pair.moneyType == 'R' && !currencies.isEmpty();
        showCaption(pair.caption, loggedIn);
        if (loggedIn && pair.key)
            put(pair.caption,
                real ? queries.currencyLabel(true, false, ":", m_dialog.getString(pair.key))
                     : captionOf(pair.moneyType, pair.key));
        // For a guest the fixed values are emptied and not hidden, while showCaption() hides their
        // captions.
        if (!loggedIn)
            put(pair.value, {});
        else
            put(pair.value, real ? queries.realMoneyBalancesText() : balance(pair.moneyType));
        // Set on every update, because the tip is computed from the balance; for a guest it
        // becomes empty, so no old amount stays in it.
        if (pair.moneyType == 'R' && m_host.exists(pair.value))
            m_host.label(pair.value).control().setToolTip(realMoneyTip());
    }

    // The figures in the money type of the list filter.
    const std::int32_t filtered = m_host.filterMoneyType();
    const CStringUtf8 filteredName = currencyName(filtered);
    showCaption("/player-filtered-money-label", loggedIn);
    // The caption and the figure are set together, and only for a currency with a name. When it
    // has none, a logged-in player keeps both texts as they were.
    if (loggedIn && !filteredName.isEmpty()) {
        put("/player-filtered-money-label", filteredName + ":");
        put("/player-filtered-money", balance(filtered));
    } else if (!loggedIn) {
        put("/player-filtered-money", {});
    }
    // Three views of the same two figures: with 500 on the account and 200 at the tables the total
    // is 700, in game 200 and available 500.
    const struct {
        const char* caption;
        const char* value;
        const char* key;
        std::int64_t amount;
    } balances[] = {
        {"/player-balance-total-label", "/player-balance-total",
         "dlg.mainlobby.player-balance-total-label",
         store.getBalance(filtered) + store.getTableStacks(filtered)},
        {"/player-balance-ingame-label", "/player-balance-ingame",
         "dlg.mainlobby.player-balance-ingame-label", store.getTableStacks(filtered)},
        {"/player-balance-available-label", "/player-balance-available",
         "dlg.mainlobby.player-balance-available-label", store.getBalance(filtered)},
    };
    for (const auto& pair : balances) {
        show(pair.caption, loggedIn);
        show(pair.value, loggedIn);
        // The caption's text decides for both: in a language without it, caption and amount keep
        // the text they have.
        if (loggedIn && m_dialog.hasString(pair.key)) {
            put(pair.caption, m_dialog.getString(pair.key));
            put(pair.value, moneyText(pair.amount, filtered));
        }
    }

    // With money controls in the skin only they show the money.
    if (!m_noMoneyControls && loggedIn) {
        // Runs after the blocks that show these statics, since it has to win over them. A guest
        // needs none of it: his captions are hidden already and his values are empty or hidden.
        for (const auto& pair : pairs)
            for (const char* path : {pair.caption, pair.value})
                show(path, false);
        for (const auto& pair : balances)
            for (const char* path : {pair.caption, pair.value})
                show(path, false);
        show("/player-filtered-money-label", false);
        show("/player-filtered-money", false);
    }
    // The list is empty for a skin without money controls, so nothing happens here then. For a
    // guest the controls are hidden and their values emptied as well.
    for (const auto& control : m_moneyControls) {
        control->caption->window().show(loggedIn);
        control->value->window().show(loggedIn);
        control->value->window().setText(loggedIn ? balance(control->moneyType) : CStringUtf8());
        if (control->moneyType == 'R')
            control->value->control().setToolTip(realMoneyTip());
    }
    // The player's own buttons serve a logged-in player only.
    for (const char* path : {"/btn_offers", "/btn_wallet", "/btn_notifications"})
        if (m_host.exists(path) && m_host.button(path).window().isHidden() == loggedIn)
            m_host.button(path).window().show(loggedIn);
    // The button's text comes from the account store, so it is written again on each update of a
    // logged-in player; a guest's button is hidden and keeps its text.
    if (loggedIn && m_host.exists("/btn_wallet"))
        m_host.button("/btn_wallet").window().setText(walletButtonText(m_dialog, store));
}

}  // namespace Zevaz::forms
