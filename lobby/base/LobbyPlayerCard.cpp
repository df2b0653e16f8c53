/*
 * Builds the statics of the player card from a table and fills them from the account data of the
 * logged-in player. createControls() has to come first, as the other steps look the statics up by
 * skin path and skip those that are absent; loadRatingColors() supplies the colours that update()
 * applies to the rating text. update() redraws the whole card and, for a player with an avatar,
 * also posts a request for it. avatarArrived() later repeats only the picture step, through the
 * same two helpers.
 */
#include "lobby/base/LobbyPlayerCard.h"

#include <QCursor>

#include <memory>

#include "app/manager/GameOptionsHolder.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "controls/control/Control.h"
#include "controls/static/Static.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/format/TextFormatter.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/TablePlayerRows.h"
#include "services/avatars/AvatarDownloader.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The card's statics in building order: id, caption key, hand cursor, a money caption.
struct CardStatic {
    // Null marks the place in the order where the rating pictures are loaded instead of a static
    // being made.
    const char* path;
    int id;
    // Null leaves the text as the static was created with it.
    const char* key;
    bool pointer;
    // If such a caption is hidden right after its creation, it gets the control tag "H". The tag
    // is needed because update() hides these captions for a guest too, so a later look at the
    // window could not tell the skin's choice from a logout.
    bool moneyCaption;
};
const CardStatic kCardStatics[] = {
    {"/player-avatar", 40128, nullptr, true, false},
    {"/st-player-info-image", -1, nullptr, true, false},
    {"/st-avatar-mask", -1, nullptr, false, false},
    {"/player-nick", 40132, nullptr, false, false},
    {"/player-rating-img-label", 40131, nullptr, true, false},
    {"/player-rating-label", 40129, "dlg.mainlobby.player-rating-label", true, false},
    {"/player-rating-txt", 40130, nullptr, true, false},
    {nullptr, 0, nullptr, false, false},  // the rating pictures
    {"/player-level-label", 40133, "dlg.mainlobby.player-level-label", true, false},
    {"/player-level-txt", 40134, nullptr, true, false},
    {"/player-play-money-label", 40135, "dlg.mainlobby.player-play-money-label", false, true},
    {"/player-play-money", 40136, nullptr, false, false},
    {"/player-real-money-label", 40137, "dlg.mainlobby.player-real-money-label", false, true},
    {"/player-real-money", 40138, nullptr, false, false},
    {"/player-custom-money1-label", 40139, "dlg.mainlobby.player-custom-money1-label", false, true},
    {"/player-custom-money1", 40140, nullptr, false, false},
    {"/player-custom-money2-label", 40141, "dlg.mainlobby.player-custom-money2-label", false, true},
    {"/player-custom-money2", 40142, nullptr, false, false},
};
// These are the paths flagged as money captions in the table above, and the two lists must agree:
// a caption listed only here would never get its "H" tag, and a login would show it even where the
// skin hides it.
const char* const kMoneyCaptions[] = {"/player-play-money-label", "/player-real-money-label",
                                      "/player-custom-money1-label", "/player-custom-money2-label"};
const char* const kMoneyValues[] = {"/player-play-money", "/player-real-money",
                                    "/player-custom-money1", "/player-custom-money2"};

}  // namespace

CLobbyPlayerCard::CLobbyPlayerCard(ILobbyPlayerCardHost& host, gui::IZevazDialog& dialog,
                                   scl::IWindow& form, cdm::IDataModelBasics& basics,
                                   const cdm::CPlayerAccountStore& account,
                                   const cdm::CAccountQueries& accountQueries)
    : m_host(host),
      m_dialog(dialog),
      m_form(form),
      m_basics(basics),
      m_account(account),
      m_accountQueries(accountQueries) {}

void CLobbyPlayerCard::createControls() {
    gui::CResLoader& loader = m_dialog.getResLoader();
    CLobbyControls& controls = m_host.controls();
    for (const CardStatic& s : kCardStatics) {
        if (!s.path) {
            m_ratingImages.loadFromSkin(loader, m_dialog.nodePath("/player-rating-img"));
            m_ratingImages.load(m_dialog);
            continue;
        }
        // The static is made into the entry that the controls keep under this path, which is how
        // the later steps find it again.
        loader.createStatic(&m_form, s.id, m_dialog.nodePath(s.path), 0, {}, &controls.st(s.path));
        scl::IWindow& window = controls.st(s.path).window();
        if (s.pointer)
            window.setCursor(QCursor(Qt::PointingHandCursor));
        if (s.key)
            window.setText(m_dialog.getString(s.key));
        // A caption the skin hides stays hidden: the player card never shows it.
        if (s.moneyCaption && window.isHidden())
            window.setControlTag("H");
    }
}

void CLobbyPlayerCard::loadRatingColors() {
    // Emptied first, so that a repeated call does not append a second set of colours.
    m_ratingColors.clear();
    // A skin without the list gives no colours; the closing steps must not end the lobby.
    gui::CResLoader& loader = m_dialog.getResLoader();
    if (!loader.hasNode(m_dialog.nodePath("/rating_colors")))
        return;
    std::vector<kel::base::xml::CXmlElem> rows;
    loader.findNode(m_dialog.nodePath("/rating_colors")).children("rating_color", rows);
    // The order of the rows gives the rating: the first colour read belongs to rating 1. A row
    // without the attribute adds no entry.
    for (const kel::base::xml::CXmlElem& row : rows)
        if (row.hasAttribute("color"))
            m_ratingColors.push_back(
                gui::colorFromString(kel::base::xml::xmlNodeText(row.attribute("color"))));
}

CStringUtf8 CLobbyPlayerCard::shownName() const {
    const cdm::CUserDetails account = m_account.details();
    return utils::shownPlayerName(
        account.nickName, account.displayName,
        m_basics.clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient));
}

// Safe to repeat at each change of session or figures, since both branches set the card's texts
// and visibility anew.
void CLobbyPlayerCard::update() {
    CLobbyControls& controls = m_host.controls();
    const auto show = [&controls](const char* path, bool on) {
        if (controls.has(path))
            controls.st(path).window().show(on);
    };
    const auto put = [&controls](const char* path, const CStringUtf8& text) {
        if (controls.has(path))
            controls.st(path).window().setText(text);
    };
    // A guest's card is emptied as well as hidden, so nothing of the previous player stays on it.
    // The return below also keeps a guest from causing an avatar request.
    if (!m_basics.session().loggedIn) {
        for (const char* path : {"/player-nick", "/player-level-txt", "/player-rating-txt"})
            put(path, {});
        for (const char* path : kMoneyValues)
            put(path, {});
        for (const char* path : {"/player-rating-img-label", "/player-level-label",
                                 "/player-rating-label", "/st-player-info-image"})
            show(path, false);
        for (const char* path : kMoneyCaptions)
            show(path, false);
        if (controls.has("/player-avatar"))
            controls.st("/player-avatar").images().clear();
        return;
    }
    show("/st-player-info-image", true);
    // A login brings back the captions that the guest branch hid, except those tagged "H" at
    // creation.
    for (const char* path : kMoneyCaptions)
        if (controls.has(path))
            controls.st(path).window().show(controls.st(path).window().controlTag() != "H");
    // Plain text: the name is the player's own.
    const CStringUtf8 name = shownName();
    // The skin's text, if it has one, takes the name as its argument; otherwise the bare name is
    // shown.
    put("/player-nick", m_dialog.hasString("dlg.mainlobby.player-nick-label")
                            ? m_dialog.getStringWithArg1("dlg.mainlobby.player-nick-label", name)
                            : name);
    show("/player-level-label", true);
    put("/player-level-txt", m_accountQueries.getPlayerLevelInfo().name);
    // Colours start at rating 1, while names and pictures are indexed by the rating itself. Rating
    // 3 takes colour 2, name 3 and picture cell 3. Rating 0 has no colour and hides the label and
    // the picture, yet still puts name 0 in the text if there is one. The signed 64-bit type lets
    // the lower bounds be tested before the casts to an unsigned index.
    const auto rate = static_cast<std::int64_t>(m_account.playerRate());
    if (rate >= 1 && static_cast<std::size_t>(rate) <= m_ratingColors.size() &&
        controls.has("/player-rating-txt")) {
        // The font is taken from the static and given back with only its colour changed, so the
        // skin's face and size remain.
        scl::CFontInfo font = controls.st("/player-rating-txt").window().font();
        font.setColor(m_ratingColors[static_cast<std::size_t>(rate - 1)]);
        controls.st("/player-rating-txt").window().setFont(font);
    }
    const auto& names = m_ratingImages.texts();
    // A rating beyond the loaded names gives an empty text instead of reading past their end.
    put("/player-rating-txt", rate >= 0 && static_cast<std::size_t>(rate) < names.size()
                                  ? names[static_cast<std::size_t>(rate)]
                                  : CStringUtf8());
    show("/player-rating-label", rate > 0);
    show("/player-rating-img-label", rate > 0);
    if (rate > 0 && m_ratingImages.isLoaded() && controls.has("/player-rating-img-label")) {
        scl::IStatic& image = controls.st("/player-rating-img-label");
        // The picture of the earlier rating is dropped first; the new one then becomes a grid of a
        // single cell, which is why cell 0, 0 is chosen.
        image.images().clear();
        image.images().split(m_ratingImages.cellImage(static_cast<int>(rate), -1), 1, 1);
        image.setImageCell(0, 0);
        image.control().applyGeometry();
    }
    const auto funds = [this](std::int32_t moneyType) {
        return utils::formatFunds(m_account.getBalance(moneyType), moneyType, true, true, false);
    };
    put("/player-play-money", funds('P'));
    // Every real-money currency the player holds, in the data model's own wording.
    put("/player-real-money", m_accountQueries.realMoneyBalancesText());
    put("/player-custom-money1", funds('A'));
    put("/player-custom-money2", funds('B'));
    scl::CImage picture;
    const std::uint32_t avatar = m_account.details().avatar;
    // Avatar 0 means that none is set, so the default picture is used and nothing is requested.
    // For any other number the card shows at once what loadAvatar() finds, and the request is
    // posted without waiting; avatarArrived() redraws the picture when that number comes in.
    if (avatar != 0) {
        loadAvatar(picture);
        m_basics.postNotification(
            std::make_unique<cdm::CNotification>(cc::kAvatarRequested, avatar));
    } else {
        gui::loadDefaultAvatar(picture, m_dialog.getResLoader());
    }
    showAvatar(picture);
}

// The session and the avatar may have changed since the request, so both are checked again. If 12
// was requested and the player now has 15, the arrival of 12 is ignored and only 15 redraws the
// card.
void CLobbyPlayerCard::avatarArrived(std::uint32_t avatarId) {
    if (!m_basics.session().loggedIn)
        return;
    const std::uint32_t avatar = m_account.details().avatar;
    if (avatar == 0 || avatar != avatarId)
        return;
    scl::CImage image;
    loadAvatar(image);
    showAvatar(image);
}

void CLobbyPlayerCard::loadAvatar(scl::CImage& image) {
    // When the avatar cannot be loaded, the default picture goes into the same image, so a failed
    // download still leaves something to show.
    if (!gui::loadAvatar(m_account.details().avatar, image, m_dialog.getResLoader(),
                         m_host.avatarFolder()))
        gui::loadDefaultAvatar(image, m_dialog.getResLoader());
}

void CLobbyPlayerCard::showAvatar(const scl::CImage& image) {
    CLobbyControls& controls = m_host.controls();
    // A null image returns before the clearing below, so the picture already on the card stays.
    if (!controls.has("/player-avatar") || image.isNull())
        return;
    scl::IStatic& avatar = controls.st("/player-avatar");
    const scl::CPosition place = avatar.control().position();
    // The mask stays a null image when the skin has no mask static or that static has no first
    // cell; it is handed on in either case.
    scl::CImage mask;
    if (controls.has("/st-avatar-mask") && controls.st("/st-avatar-mask").images().hasCell(0, 0))
        mask = controls.st("/st-avatar-mask").images().cellAt(0, 0);
    // The picture is made for the current width and height of the avatar static, so it has to be
    // composed again if that size changes.
    const scl::CImage picture = CLobbyAccountArea::maskedAvatar(image, place.w, place.h, mask);
    avatar.images().clear();
    avatar.images().split(picture, 1, 1);
    avatar.setImageCell(0, 0);
}

}  // namespace Zevaz::forms
