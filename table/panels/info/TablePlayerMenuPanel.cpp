/*
 * Shows a pop-up panel about one player at the table: name, avatar, level, rating, note, colour
 * mark, chat and avatar switches, reporting and statistics. createControls builds what the skin
 * offers, loadLayout fills in the stored state and asks for the statistics, and the answer arrives
 * later through onNotification. Clicks write to the game options at once and then refresh the
 * panel, while the note is saved only in onClose. The seat is read anew from the drawing state at
 * each use, but the shown name is fixed in the constructor.
 */
#include "table/panels/info/TablePlayerMenuPanel.h"

#include <QColor>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <string>

#include "app/manager/GameOptionsHolder.h"
#include "base/logging/Logger.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/avatars/Avatars.h"
#include "game/chat/ChatRecords.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/FeatureTranslationRecords.h"
#include "services/common/QtText.h"
#include "services/notes/PlayerNotes.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/info/PlayerStatistics.h"
#include "table/panels/info/ResultsBoards.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.PlayerMenu");

// Used twice: loadLayout shows this text as the hint, and saveNote compares against it so that the
// hint is not stored as a note.
constexpr const char* kNotePlaceholder = "dlg.table.seat-menu.player-note-placeholder";

// The skin draws the swatches' frames (unchecked and checked rows): each is filled with its
// label's colour beneath them, so that the twelve boxes show what they choose.
void paintColorSwatch(scl::ICheckBox& box, std::uint32_t color) {
    scl::CImageMatrix& images = box.images();
    // Without a picture there is nothing to fill, and colour 0 leaves the skin's picture as it is.
    if (images.isEmpty() || color == 0)
        return;
    scl::CImage picture = images.source();
    QPixmap* pixmap = picture.editablePixmap();
    if (!pixmap || pixmap->isNull())
        return;
    *pixmap = pixmap->copy();  // the skin's picture is shared by every swatch
    QPainter painter(pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Paints beneath what is already there: opaque frame pixels stay as drawn and the colour shows
    // only through the transparent ones.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    // The colour word keeps red in its low byte.
    painter.setBrush(QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                            static_cast<int>((color >> 16) & 0xFF),
                            static_cast<int>((color >> 24) & 0xFF)));
    // At least one row, so that the division below cannot be by zero.
    const int rows = std::max(1, images.rows());
    const double cellHeight = static_cast<double>(pixmap->height()) / rows;
    // The inset comes from the width and is used on all four sides. A picture 20 wide and 40 high
    // with two rows has cells 20 high and an inset of 3, so the swatches are 14 by 14 and start at
    // heights 3 and 23.
    const double inset = pixmap->width() * 0.15;
    for (int row = 0; row < rows; ++row)
        painter.drawRoundedRect(QRectF(inset, row * cellHeight + inset, pixmap->width() - 2 * inset,
                                       cellHeight - 2 * inset),
                                inset / 2, inset / 2);
    // The painter has to let go of the pixmap before the picture is handed back to the check box.
    painter.end();
    images.replaceImage(picture);
}

// The statistics rows: caption path and text, value path, and which figure.
struct StatisticRowDef {
    const char* caption;
    const char* textKey;
    // Also the key under which bindStatistics stores the value control and fillStatistics finds it
    // again, so it must differ from row to row.
    const char* value;
    bool everyone;  // shown without the statistics feature as well
    // A pointer to the record's member, which lets one loop read a different figure for each row.
    std::uint32_t CPlayerStatisticInfo::*figure;
    // Picks both the text key and the number format: a percentage, or a plain count.
    bool percent;
};

// The first two rows are shown to everyone; the other five need the full statistics feature.
// bindStatistics makes the controls from this table and fillStatistics fills them from it, so a
// new row needs no other code here.
constexpr StatisticRowDef kStatisticRows[] = {
    {"/label-hands", "dlg.table.context-menu.statistic-hands", "/label-hands-value", true,
     &CPlayerStatisticInfo::numHands, false},
    {"/label-vpip", "dlg.table.context-menu.statistic-vpip", "/label-vpip-value", true,
     &CPlayerStatisticInfo::vpip, true},
    {"/label-wtsd", "dlg.table.context-menu.statistic-wtsd", "/label-wtsd-value", false,
     &CPlayerStatisticInfo::wtsd, true},
    {"/label-cbet", "dlg.table.context-menu.statistic-cbet", "/label-cbet-value", false,
     &CPlayerStatisticInfo::cbet, true},
    {"/label-pfr", "dlg.table.context-menu.statistic-pfr", "/label-pfr-value", false,
     &CPlayerStatisticInfo::pfr, true},
    {"/label-wsd", "dlg.table.context-menu.statistic-wsd", "/label-wsd-value", false,
     &CPlayerStatisticInfo::wsd, true},
    {"/label-3bet", "dlg.table.context-menu.statistic-3bet", "/label-3bet-value", false,
     &CPlayerStatisticInfo::bet3, true},
};

// The rich edit interface does not itself lead to its window, so it is cast across. The result can
// be null, which is why the callers test it before isCreated.
scl::IWindow* windowOf(scl::IRichEdit& edit) {
    return dynamic_cast<scl::IWindow*>(&edit);
}

// The control object exists from the constructor on, but its window only once the loader has made
// it. Code that touches an optional control asks this first.
bool created(scl::IStatic& control) {
    return control.window().isCreated();
}

}  // namespace

// Makes the control objects only; their windows follow in createControls. An empty report callback
// and null notes are both accepted, since each is tested before it is used.
CTablePlayerMenuPanel::CTablePlayerMenuPanel(const TablePanelContext& context,
                                             std::uint32_t playerId, bool reportAllowed,
                                             ReportCallback report,
                                             const CStringUtf8& tableLayoutPath,
                                             gui::CGameOptionsHolder& options,
                                             ITablePlayerNotes* notes)
    : CTablePanelBase(context),
      m_playerId(playerId),
      m_reportAllowed(reportAllowed),
      m_report(std::move(report)),
      m_options(options),
      m_notes(notes),
      m_backlight(static_cast<std::int32_t>(playerId), getResLoader(), tableLayoutPath),
      m_textBackground(scl::IStatic::create(kind())),
      m_avatar(scl::IStatic::create(kind())),
      m_nick(scl::IStatic::create(kind())),
      m_stack(scl::IStatic::create(kind())),
      m_ratingLabel(scl::IStatic::create(kind())),
      m_ratingText(scl::IStatic::create(kind())),
      m_ratingPicture(scl::IStatic::create(kind())),
      m_levelLabel(scl::IStatic::create(kind())),
      m_levelText(scl::IStatic::create(kind())),
      m_noteCaption(scl::IStatic::create(kind())),
      m_note(scl::IRichEdit::create(kind(), this)),
      m_colorCaption(scl::IStatic::create(kind())),
      m_clearButton(scl::IButton::create(kind(), this)),
      m_hideAvatar(scl::ICheckBox::create(kind(), this)),
      m_blockCheck(scl::ICheckBox::create(kind(), this)),
      m_blockPopupCheck(scl::ICheckBox::create(kind(), this)),
      m_blockButton(scl::IButton::create(kind(), this)),
      m_reportButton(scl::IButton::create(kind(), this)),
      m_closeButton(scl::IButton::create(kind(), this)),
      m_vipMessage(scl::IStatic::create(kind())),
      m_vipPicture(scl::IStatic::create(kind())),
      m_lockPicture(scl::IStatic::create(kind())) {
    m_avatar->setKeepAspectRatio(true);
    // getLayoutPath builds its answer from this flag, so it has to be set before the layout is
    // first asked for.
    m_chineseLayout = hasChineseVariant("/tableplayermenupanel");
    // The name is taken once, so it stays the same if the player leaves the seat while the panel
    // is open. For a player who has no seat now it stays empty, and saveNote then stores nothing.
    if (isSeated()) {
        const CClientSeat seat = currentSeat();
        const bool displayNames =
            context.parts.basics && context.parts.basics->clientConfig().get(
                                        &CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
        m_shownName = shownSeatName(seat.nk, seat.dn, displayNames);
    }
}

CTablePlayerMenuPanel::~CTablePlayerMenuPanel() = default;

CStringUtf8 CTablePlayerMenuPanel::getLayoutPath() const {
    // The variants are joined in a fixed order: an upright Chinese phone layout is
    // "/tableplayermenupanel_vertical_chinese_xphone". If the skin lacks that node, orientedPath
    // drops only "_vertical".
    return orientedPath("/tableplayermenupanel", CStringUtf8(m_chineseLayout ? "_chinese" : "") +
                                                     phoneSuffix(tablePhoneLayout()));
}

CStringUtf8 CTablePlayerMenuPanel::getCaption() const {
    return getString("dlg.table.context-menu.player-menu-caption");
}

CClientSeat CTablePlayerMenuPanel::currentSeat() const {
    const gui::CGameDataHelperBase* helper = m_context.gameData;
    // Without game data or a drawing state the answer is a default seat, so callers need no null
    // test of their own.
    if (!helper || !helper->drawingState)
        return {};
    const CClientGameStateBase& state = *helper->drawingState;
    const std::uint32_t seat = state.seatOfPlayer(m_playerId);
    // An index past the end of the seats, as for a player who is not found, also gives the default
    // seat. The seat is returned as a copy, so it does not follow later changes of the game.
    return seat < state.seats.size() ? state.seats[seat] : CClientSeat();
}

bool CTablePlayerMenuPanel::isSeated() const {
    // Id 0 is refused first, because otherwise it could match a seat that holds nobody. Comparing
    // the ids also turns the default seat from currentSeat into "not seated".
    return m_playerId != 0 && currentSeat().id == m_playerId;
}

bool CTablePlayerMenuPanel::loggedIn() const {
    // Without a model the user counts as logged out, and refresh then disables the note and the
    // colour boxes.
    return m_context.parts.basics && m_context.parts.basics->session().loggedIn;
}

// ---- controls ----------------------------------------------------------------------------

void CTablePlayerMenuPanel::createControls() {
    CTablePanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    // Tests a node below this panel's own layout path. Blocks that a skin may leave out are made
    // only after this test.
    const auto has = [&](const char* name) { return loader.hasNode(nodePath(name)); };
    if (has("/st_text_bg")) {
        loader.createStatic(this, -1, nodePath("/st_text_bg"), 0, {}, m_textBackground.get());
        // Under every other control of the panel.
        m_textBackground->window().lower();
    }
    if (has("/user-info-panel"))
        bindUserInfo();
    if (has("/note_window")) {
        loader.createStatic(this, -1, nodePath("/note-caption"), 0,
                            getString("dlg.table.context-menu.player-note"), m_noteCaption.get());
        loader.createRichEdit(this, kNoteWindow, nodePath("/note_window"), 0, m_note.get());
        // An editor, not the read-only viewer the rich edit starts as.
        m_note->setReadOnly(false);
        // A note may run over several lines: Return writes a line break into it.
        if (auto* edit = dynamic_cast<scl::CWidgetRichEdit*>(m_note.get()))
            edit->setEnterAllowed(true);
        m_note->useColor(0);
    }
    loader.createStatic(this, -1, nodePath("/color-labels-caption"), 0,
                        getString("dlg.table.context-menu.backlight-avatar"), m_colorCaption.get());
    loader.createButton(this, kClearLabelButton, nodePath("/btn-clear-color-label"), 3, {},
                        m_clearButton.get(),
                        getString("dlg.table.context-menu.backlight-avatar.disable"));
    // Starts from an empty list, so that running createControls again does not leave old boxes
    // beside the new ones.
    m_colorLabelBoxes.clear();
    for (int i = 1; i <= 12; ++i) {
        const CStringUtf8 number(std::to_string(i).c_str());
        const CStringUtf8 path = nodePath(CStringUtf8("/chk-color-label-") + number.c_str());
        // A skin may offer fewer than twelve colours. Skipping a box does not shift the others,
        // because the command is worked out from the number and not from the place in the list.
        if (!loader.hasNode(path))
            continue;
        auto box = scl::ICheckBox::create(kind(), this);
        const CStringUtf8 text = getString(
            CStringUtf8("dlg.table.context-menu.backlight-avatar.color-") + number.c_str());
        // Box 1 gets kFirstCommand and box 12 gets kFirstCommand + 11. onCheckBoxClicked
        // recognises the swatches by this range, so other control ids must stay out of it.
        const int command = CAvatarBacklightColors::kFirstCommand - 1 + i;
        loader.createCheckBox(this, command, path, 0, {}, box.get());
        // Has to follow createCheckBox: before the box has its images, paintColorSwatch finds
        // nothing to fill and returns.
        paintColorSwatch(*box, m_backlight.colorOfCommand(command));
        box->control().setToolTip(text);
        m_colorLabelBoxes.push_back(std::move(box));
    }
    loader.createCheckBox(this, kHideAvatarCheck, nodePath("/chk-hide-avatar"), 0,
                          getString("dlg.table.context-menu.hide-avatar"), m_hideAvatar.get());
    if (has("/chk-block-messages"))
        loader.createCheckBox(this, kBlockCheck, nodePath("/chk-block-messages"), 0,
                              getString("dlg.table.context-menu.block-player-chat-messages"),
                              m_blockCheck.get());
    if (has("/chk-block-popup-messages"))
        loader.createCheckBox(this, kBlockPopupCheck, nodePath("/chk-block-popup-messages"), 0,
                              getString("dlg.table.context-menu.block-player-popup-chat-messages"),
                              m_blockPopupCheck.get());
    loader.createButton(this, kBlockButton, nodePath("/btn-block-messages"), 3, {},
                        m_blockButton.get());
    // Called only now because it does nothing while the button has no window; the button was made
    // without a text.
    updateBlockButtonText();
    loader.createButton(this, kReportButton, nodePath("/btn-report-messages"), 3, {},
                        m_reportButton.get(),
                        getString("dlg.table.context-menu.report-player-chat-messages"));
    loader.createButton(this, kCloseButton, nodePath("/btn-close"), 3, {}, m_closeButton.get(),
                        getString("common-string.button.close"));
    if (has("/label-hands"))
        bindStatistics();
    // m_userInfo is set by bindUserInfo above. The colours have to be loaded before
    // updateUserInfo, which already uses them for the rating text.
    if (m_userInfo) {
        loadRatingColors();
        updateUserInfo();
    }
}

void CTablePlayerMenuPanel::bindUserInfo() {
    // Tells updateUserInfo and updateAvatar that this block exists; without it they return at once
    // and leave its controls alone.
    m_userInfo = true;
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 base = nodePath("/user-info-panel");
    const auto path = [&](const char* name) { return base + name; };
    loader.createStatic(this, 40128, path("/player-avatar"), 0, {}, m_avatar.get());
    loader.loadImage(path("/st-avatar-mask"), m_avatarMask);
    // The coloured frame and its shadow are loaded only along with the plain frame. updateAvatar
    // follows the same rule and draws no frame at all when the plain one is missing.
    if (loader.hasNode(path("/st-avatar-frame"))) {
        loader.loadImage(path("/st-avatar-frame"), m_avatarFrame);
        loader.loadImage(path("/st-avatar-colored-frame"), m_avatarColoredFrame);
        if (loader.hasNode(path("/st-avatar-colored-frame-shadow")))
            loader.loadImage(path("/st-avatar-colored-frame-shadow"), m_avatarColoredFrameShadow);
    }
    loader.createStatic(this, 40132, path("/player-nick"), 0, {}, m_nick.get());
    // The stack label is optional, so updateUserInfo tests that it was created before writing to
    // it.
    if (loader.hasNode(path("/player-stack")))
        loader.createStatic(this, -1, path("/player-stack"), 0, {}, m_stack.get());
    loader.createStatic(this, 40129, path("/player-rating-label"), 0,
                        getString("dlg.mainlobby.player-rating-label"), m_ratingLabel.get());
    loader.createStatic(this, 40130, path("/player-rating-txt"), 0, {}, m_ratingText.get());
    loader.createStatic(this, 40131, path("/player-rating-img-label"), 0, {},
                        m_ratingPicture.get());
    m_ratingImages.clear();
    if (loader.hasNode(path("/player-rating-img")))
        loader.loadImageMatrix(path("/player-rating-img"), m_ratingImages, "imgm");
    // The rating names while their keys exist.
    m_ratingNames.assign(1, CStringUtf8());
    // An empty name already stands at index 0, so the name of rating n is at index n. The first
    // missing key ends the list: with keys 1 to 5 and 7 it holds five names, and rating 7 shows no
    // name.
    for (int i = 1; i < 100; ++i) {
        const CStringUtf8 key = CStringUtf8("common-value.rating_") + std::to_string(i).c_str();
        if (!hasString(key))
            break;
        m_ratingNames.push_back(getString(key));
    }
    loader.createStatic(this, 40133, path("/player-level-label"), 0,
                        getString("dlg.mainlobby.player-level-label"), m_levelLabel.get());
    loader.createStatic(this, 40134, path("/player-level-txt"), 0, {}, m_levelText.get());
}

void CTablePlayerMenuPanel::loadRatingColors() {
    // The colours have no empty first entry, unlike the names: the first child with a colour
    // belongs to rating 1 and stands at index 0. A child without the attribute is passed over and
    // takes no index, so the colours after it move down by one rating.
    m_ratingColors.clear();
    const CStringUtf8 path = nodePath("/user-info-panel/rating_colors");
    gui::CResLoader& loader = getResLoader();
    // Without the node the list stays empty and the rating text keeps the colour of its own font.
    if (!loader.hasNode(path))
        return;
    std::vector<kel::base::xml::CXmlElem> children;
    loader.findNode(path).children("rating_color", children);
    for (const kel::base::xml::CXmlElem& child : children)
        if (child.hasAttribute("color"))
            m_ratingColors.push_back(gui::colorFromString(
                kel::base::xml::xmlNodeText(child.attribute("color")).trimmed()));
}

void CTablePlayerMenuPanel::bindStatistics() {
    // Set even if no reply ever comes; fillStatistics ignores replies while it is false.
    m_statistics = true;
    gui::CResLoader& loader = getResLoader();
    // True only if there is an account store, it knows the feature, and the feature is switched
    // on. A missing store therefore gives the short list.
    const bool everything = [&] {
        CPlayerFeatureInfo feature;
        return m_context.parts.account &&
               m_context.parts.account->getPlayerFeature(kFeatureAllStatistics, feature) &&
               feature.on;
    }();
    // Emptied first, as the list is searched by path and an old entry would be found before the
    // new one.
    m_statics.clear();
    for (const StatisticRowDef& row : kStatisticRows) {
        if (!row.everyone && !everything)
            continue;
        auto caption = scl::IStatic::create(kind());
        auto value = scl::IStatic::create(kind());
        loader.createStatic(this, -1, nodePath(row.caption), 0, getString(row.textKey),
                            caption.get());
        // Each value starts at "0" in its final wording, and keeps it until a reply with a record
        // for this player is handled.
        const char* valueKey = row.percent ? "dlg.table.context-menu.statistic-percent-value"
                                           : "dlg.table.context-menu.statistic-hands-value";
        loader.createStatic(this, -1, nodePath(row.value), 0, withArg(valueKey, "0"), value.get());
        // Stored under their paths, in the order of the table. statisticValue uses the path to
        // find a control again.
        m_statics.emplace_back(row.caption, std::move(caption));
        m_statics.emplace_back(row.value, std::move(value));
    }
    // What follows is the hint about the card that brings the full statistics, so a player who has
    // the feature gets none of it.
    if (everything)
        return;
    const auto has = [&](const char* name) { return loader.hasNode(nodePath(name)); };
    if (has("/st-vip-card-msg-bg"))
        loader.createStatic(this, -1, nodePath("/st-vip-card-msg-bg"), 0,
                            getString("dlg.table.context-menu.statistic-vip-card-msg"),
                            m_vipMessage.get());
    // Its box holds three lines: one line was cut after "come with".
    if (created(*m_vipMessage))
        m_vipMessage->setWordWrap(true);
    m_vipImages.clear();
    if (has("/vip-card-img-matrix"))
        loader.loadImageMatrix(nodePath("/vip-card-img-matrix"), m_vipImages, "imgm");
    if (has("/vip-card-img")) {
        loader.createStatic(this, -1, nodePath("/vip-card-img"), 0, {}, m_vipPicture.get());
        // The picture is the matrix's first cell, set as an image of one cell. If the matrix was
        // missing or empty, the control stays without a picture.
        if (m_vipImages.hasCell(0, 0)) {
            m_vipPicture->images().split(m_vipImages.cellAt(0, 0), 1, 1);
            m_vipPicture->setImageCell(0, 0);
        }
    }
    if (has("/lock-img"))
        loader.createStatic(this, -1, nodePath("/lock-img"), 0, {}, m_lockPicture.get());
}

scl::IStatic* CTablePlayerMenuPanel::statisticValue(const char* path) {
    // A plain search through a short list. Null means that the row was left out for this player,
    // and fillStatistics passes over it.
    for (auto& [name, control] : m_statics)
        if (name == path)
            return control.get();
    return nullptr;
}

// ---- loading and refresh -----------------------------------------------------------------

void CTablePlayerMenuPanel::loadLayout() {
    // Comes first because the code below fills in controls and skips those whose window does not
    // exist yet.
    CTablePanelBase::loadLayout();
    scl::IWindow* note = windowOf(*m_note);
    if (note && note->isCreated() && m_notes)
        if (const cc::CPlayerNote* stored = m_notes->find(m_playerId))
            m_note->setPlainText(stored->note());
    // A result below kFirstCommand means that no swatch matches the player's mark, and all boxes
    // are left as they are.
    const int current = m_backlight.currentCommand(m_options);
    if (current >= CAvatarBacklightColors::kFirstCommand)
        setColorLabelChecks(current);
    if (m_hideAvatar->window().isCreated())
        m_hideAvatar->setChecked(m_options.playerFlag(gui::plHidePlayerAvatar, m_playerId), false);
    if (m_blockCheck->window().isCreated())
        m_blockCheck->setChecked(m_options.playerFlag(gui::plBlockPlayerChatMessages, m_playerId),
                                 false);
    if (m_blockPopupCheck->window().isCreated())
        m_blockPopupCheck->setChecked(
            m_options.playerFlag(gui::plHidePlayerPopupChatMessages, m_playerId), false);
    // Only sends the request. The answer comes through onNotification, so the figures are not
    // there yet when this method returns.
    if (m_context.parts.lobbyRequests)
        m_context.parts.lobbyRequests->requestPlayerStatistic(m_playerId);
    // A hint, not text: typing starts an empty note and the hint is never saved.
    if (note && note->isCreated() && hasString(kNotePlaceholder))
        m_note->setPlaceholderText(getString(kNotePlaceholder));
}

void CTablePlayerMenuPanel::refresh() {
    CTablePanelBase::refresh();
    // A user who is not logged in can read the note and see the colour mark but not change either.
    const bool in = loggedIn();
    if (scl::IWindow* note = windowOf(*m_note); note && note->isCreated()) {
        note->setEnabled(in);
        if (created(*m_noteCaption))
            m_noteCaption->window().setEnabled(in);
    }
    // There must be something to clear: either a swatch matches or the player has a colour. The
    // second test matters for a colour that belongs to none of the swatches.
    if (m_clearButton->window().isCreated())
        m_clearButton->window().setEnabled(
            in && (m_backlight.currentCommand(m_options) >= CAvatarBacklightColors::kFirstCommand ||
                   m_backlight.playerColor(m_options)));
    for (const auto& box : m_colorLabelBoxes)
        box->window().setEnabled(in);
    // Depends on the seat and the permission and not on the login, because the report callback is
    // given the player's seat.
    if (m_reportButton->window().isCreated())
        m_reportButton->window().setEnabled(m_reportAllowed && isSeated());
}

void CTablePlayerMenuPanel::updateBlockButtonText() {
    if (!m_blockButton->window().isCreated())
        return;
    // The text names what a click will do, not the present state: while the messages are blocked
    // it offers to unblock them.
    m_blockButton->window().setText(
        getString(m_options.playerFlag(gui::plBlockPlayerChatMessages, m_playerId)
                      ? "dlg.table.context-menu.unblock-player-chat-messages"
                      : "dlg.table.context-menu.block-player-chat-messages"));
}

void CTablePlayerMenuPanel::setColorLabelChecks(int keepId) {
    // Makes the separate check boxes behave like a single choice. An id that no box has, such as
    // -1, clears them all.
    for (const auto& box : m_colorLabelBoxes)
        if (box->window().controlId() != keepId)
            box->setChecked(false, false);
        else
            box->setChecked(true, false);
}

// ---- events ------------------------------------------------------------------------------

void CTablePlayerMenuPanel::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kCloseButton:
            // Code 1 means closed with the button; a press outside the note closes with 0. The
            // note is saved in both cases, since onClose does not look at the code for that.
            closePanel(1);
            break;
        case kClearLabelButton:
            // The order matters: the stored colour goes first, because updateUserInfo reads it
            // again to choose the avatar's frame.
            m_backlight.clearPlayerColor(m_options);
            setColorLabelChecks(-1);
            updateUserInfo();
            break;
        case kBlockButton:
            // Turns round the stored flag. The button and the block check box stand for the same
            // flag, so both are then set from the options and cannot disagree.
            m_options.setPlayerFlag(
                gui::plBlockPlayerChatMessages, m_playerId,
                !m_options.playerFlag(gui::plBlockPlayerChatMessages, m_playerId));
            updateBlockButtonText();
            if (m_blockCheck->window().isCreated())
                m_blockCheck->setChecked(
                    m_options.playerFlag(gui::plBlockPlayerChatMessages, m_playerId), false);
            break;
        case kReportButton:
            // The callback gets the seat's index at this moment, not the player id, so it needs a
            // drawing state to look the seat up in.
            if (m_report && m_context.gameData && m_context.gameData->drawingState)
                m_report(m_context.gameData->drawingState->seatOfPlayer(m_playerId));
            // One report for each opening of the panel: refresh below disables the button and
            // nothing here sets the flag again. It is cleared even when no callback was run.
            m_reportAllowed = false;
            break;
        default:
            break;
    }
    // The close button may have taken the panel's windows away, and then there is nothing left to
    // refresh.
    if (isCreated())
        refresh();
}

void CTablePlayerMenuPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    const int id = box->window().controlId();
    if (id >= CAvatarBacklightColors::kFirstCommand && id <= CAvatarBacklightColors::kLastCommand) {
        // Clicking the colour that is already chosen takes the mark off; another colour replaces
        // it. The stored command decides this and not the box's own state, so it has to be read
        // before anything is written.
        if (id == m_backlight.currentCommand(m_options)) {
            m_backlight.clearPlayerColor(m_options);
            setColorLabelChecks(-1);
        } else {
            m_backlight.setPlayerColorByCommand(m_options, id);
            setColorLabelChecks(id);
        }
    } else if (id == kHideAvatarCheck) {
        m_options.setPlayerFlag(gui::plHidePlayerAvatar, m_playerId, box->isChecked());
    } else if (id == kBlockCheck) {
        m_options.setPlayerFlag(gui::plBlockPlayerChatMessages, m_playerId, box->isChecked());
        // The block button offers the opposite of this flag, so its text has to change along with
        // the check box.
        updateBlockButtonText();
    } else if (id == kBlockPopupCheck) {
        m_options.setPlayerFlag(gui::plHidePlayerPopupChatMessages, m_playerId, box->isChecked());
    }
    // Needed after a colour click because the avatar's frame is drawn in the player's colour. The
    // refresh then updates the clear button, which depends on whether a colour is set.
    updateUserInfo();
    refresh();
}

void CTablePlayerMenuPanel::onMousePress(const scl::CPoint& point, bool /*left*/, bool /*right*/) {
    scl::IWindow* note = windowOf(*m_note);
    // A press inside the note's frame belongs to editing and must not close the panel. Any other
    // press that reaches this method does.
    if (note && note->isCreated() && note->frameRect().contains(point))
        return;
    closePanel(0);
}

// Saved where the program keeps notes (the server's copy included); true when it changed.
bool CTablePlayerMenuPanel::saveNote() {
    scl::IWindow* note = windowOf(*m_note);
    // Needs an editor on screen, somewhere to save and a name to save under. The name is empty if
    // the player had no seat when the panel was made.
    if (!note || !note->isCreated() || m_shownName.isEmpty() || !m_notes)
        return false;
    CStringUtf8 text;
    note->getText(text);
    if (text == getString(kNotePlaceholder))
        return false;
    // No note and nothing typed: nothing to keep.
    if (text.isEmpty() && !m_notes->find(m_playerId))
        return false;
    // An emptied text is still passed on when a note was stored before, so that clearing an old
    // note also counts as a change.
    return m_notes->save(m_playerId, m_shownName, text);
}

void CTablePlayerMenuPanel::onClose(int code) {
    // The note is read from the editor, so this has to happen before the base class closes the
    // panel. The notification goes out only if the note really changed, and carries the player's
    // id so that listeners know whose it is.
    if (saveNote() && m_context.parts.basics) {
        auto notification = std::make_unique<cdm::CNotification>(kNoteChanged, m_playerId);
        m_context.parts.basics->postNotification(std::move(notification));
    }
    CTablePanelBase::onClose(code);
}

void CTablePlayerMenuPanel::onNotification(const cdm::CNotification* notification) {
    // Handling the notification may destroy the panel. The pointer becomes null when the Qt object
    // goes, and the base class is then not called on a dead object.
    const QPointer<QObject> alive(qtObject());
    try {
        const std::int32_t kind = notification->kind();
        // The object id is compared with the avatar id of the player's present seat, so pictures
        // of other players do not cause a redraw.
        if ((kind == 58 || kind == 59) && m_userInfo &&
            currentSeat().avt == notification->objectId())
            updateAvatar();
        // Any reply in the model can come by here. The type id is compared before fillStatistics
        // reads fields that only this reply has.
        if (kind == cdm::ntMessage && notification->reply() &&
            notification->reply()->typeId() ==
                keys::PlayerStatisticResponse::playerStatisticsByGameTypes.typeId)
            fillStatistics(*notification->reply());
    } catch (const std::exception& e) {
        // An exception ends only this panel's own handling: it is logged, and the base class still
        // gets the notification below.
        KEL_LOG_ERROR(s_log, "Player menu: ", e.what());
    }
    if (alive)
        CTablePanelBase::onNotification(notification);
}

// ---- the user information block ----------------------------------------------------------

void CTablePlayerMenuPanel::updateUserInfo() {
    // Once the player has left, the last texts and picture stay as they were instead of being
    // emptied.
    if (!m_userInfo || !isSeated())
        return;
    const CClientSeat seat = currentSeat();
    m_nick->window().setText(withArg("dlg.mainlobby.player-nick-label", m_shownName));
    // The stack is written only for a seat that was dealt in; otherwise the label keeps its former
    // text.
    if (created(*m_stack) && (seat.flags & seat_flags::kDealt) && m_context.gameData) {
        // As the table shows the stack: in big blinds where the player asked for them.
        const gui::CGameDataHelperBase& helper = *m_context.gameData;
        m_stack->window().setText(
            withArg("dlg.table.player-menu.stack",
                    gui::formatTableAmount(seat.stack, helper.tableInfo, helper.currentBigBlind(),
                                           true, helper.convertFundsToBB)));
    }
    // Only the seat's own level: never another player's.
    CStringUtf8 level;
    // Level 0 or a missing account query leaves the name empty, and an empty name hides both the
    // level and its label.
    if (seat.lvl != 0 && m_context.parts.accountQueries)
        level = m_context.parts.accountQueries->getPlayerLevelInfo(seat.lvl).name.toLower();
    m_levelText->window().setText(level);
    m_levelText->window().show(!level.isEmpty());
    m_levelLabel->window().show(!level.isEmpty());

    // The three lists count differently. For rating 3 the colour is at index 2, the name at index
    // 3 and the picture in column 2. This is why the colour's upper bound is tested with <= and
    // the name's with <.
    const std::int32_t rating = static_cast<std::int32_t>(seat.pr);
    if (rating > 0 && static_cast<std::size_t>(rating) <= m_ratingColors.size()) {
        scl::CFontInfo font = m_ratingText->window().font();
        font.setColor(m_ratingColors[static_cast<std::size_t>(rating - 1)]);
        m_ratingText->window().setFont(font);
    }
    const CStringUtf8 ratingName =
        rating > 0 && static_cast<std::size_t>(rating) < m_ratingNames.size()
            ? m_ratingNames[static_cast<std::size_t>(rating)]
            : CStringUtf8();
    m_ratingText->window().setText(ratingName);
    // A rating of 0 or less hides the label and the picture; the text needs no hiding, as its name
    // is empty then.
    m_ratingLabel->window().show(rating > 0);
    m_ratingPicture->window().show(rating > 0);
    if (rating > 0 && !m_ratingImages.isEmpty()) {
        // Ratings beyond the last picture share it: with five columns, rating 7 gives min(7, 5) -
        // 1 = 4, the last column.
        const int column = std::min(rating, m_ratingImages.columns()) - 1;
        m_ratingPicture->images().split(m_ratingImages.cellAt(column, 0), 1, 1);
        m_ratingPicture->setImageCell(0, 0);
        m_ratingPicture->control().setToolTip(ratingName);
    }
    // Runs last and reads the seat and the colour mark itself, so it can also be called alone when
    // only the picture has changed.
    updateAvatar();
}

void CTablePlayerMenuPanel::updateAvatar() {
    // Builds the avatar from the bottom up: picture, mask, name, frame. The order counts, since
    // the mask must not cut the name or the frame, and the frame has to lie over the rest.
    if (!m_userInfo || !isSeated())
        return;
    const CClientSeat seat = currentSeat();
    gui::CResLoader& loader = getResLoader();
    scl::CImage picture;
    // Means that the default picture is used and so has to carry the player's name. It turns false
    // only when the player's own picture was really loaded.
    bool drawName = true;
    if (seat.avt != 0 && m_avatarPaths) {
        const CStringUtf8 path = m_avatarPaths(seat.avt);
        // An empty path settles it before load is tried. A file that cannot be loaded also leads
        // to the default picture.
        drawName = path.isEmpty() || !picture.load(cc::toQString(path));
    }
    if (drawName)
        loader.loadImage(nodePath("/user-info-panel/default-avatar"), picture);
    // Neither picture could be had, so the avatar shown before stays.
    if (picture.isNull())
        return;
    if (!m_avatarMask.isNull()) {
        // The masked result goes to a second image, so that the picture is not written to while it
        // is being read.
        scl::CImage cut;
        picture.compose(m_avatarMask, cut);
        picture = cut;
    }
    // Taken after the mask, because the mask step put another image in picture and an earlier
    // pointer would no longer belong to it.
    QPixmap* canvas = picture.editablePixmap();
    if (!canvas)
        return;
    if (drawName) {
        const CStringUtf8 avatarNode = nodePath("/user-info-panel/player-avatar");
        if (loader.hasNode("/" + gui::avatarsFolder(loader))) {
            // The skin says how a default avatar names its player, as the seats do.
            gui::drawNickAbbreviation(picture, m_shownName, avatarNode, loader);
            // Fetched again, since drawing the name may have given the picture a different pixmap.
            canvas = picture.editablePixmap();
        } else if (!m_shownName.isEmpty()) {
            // A skin without avatar settings: the name in the avatar's own font, so that the
            // default avatar never goes without it.
            scl::CFontInfo font = m_avatar->window().font();
            // The control's font is the starting point; the skin's own font node replaces it only
            // where there is one.
            if (loader.hasNode(avatarNode + "/font"))
                loader.loadFont(avatarNode, font);
            // Lives only inside this branch, so it has finished with the pixmap before the frame
            // is drawn on the same picture.
            QPainter painter(canvas);
            painter.setFont(font.qfont());
            painter.setPen(QColor(0xE8, 0xEC, 0xEF));
            // The name is centred in the lowest third: on a picture 90 high its box starts at 60
            // and is 30 high.
            painter.drawText(
                QRect(0, canvas->height() * 2 / 3, canvas->width(), canvas->height() / 3),
                Qt::AlignCenter, cc::toQString(m_shownName));
        }
        if (!canvas)
            return;
    }
    if (!m_avatarFrame.isNull()) {
        std::uint32_t color = 0;
        // Starts with the plain frame and changes to the coloured one only if the player has a
        // colour and the skin has that picture.
        scl::CImage layer = m_avatarFrame;
        if (m_backlight.playerColor(m_options, &color) && !m_avatarColoredFrame.isNull()) {
            layer = m_avatarColoredFrame;
            if (QPixmap* frame = layer.editablePixmap()) {
                QPainter tint(frame);
                tint.setPen(Qt::NoPen);
                tint.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                // Keeps the frame's shape: the fill takes over the transparency of the pixels
                // already there and replaces only their colour.
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                // Red is in the low byte and the opacity in the high one, as for the swatches:
                // 0xFF0000FF is opaque red.
                tint.fillRect(
                    frame->rect(),
                    QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                           static_cast<int>((color >> 16) & 0xFF), static_cast<int>(color >> 24)));
                if (!m_avatarColoredFrameShadow.isNull()) {
                    // The shadow is laid over the tinted frame only where the frame has pixels, so
                    // it does not spill past its edge.
                    tint.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                    m_avatarColoredFrameShadow.paint(tint, scl::CPoint(0, 0));
                }
            }
        }
        layer.drawAtWithOpacity(0, 0, picture, 255);
    }
    // The finished picture replaces the control's images as a single cell, which is then chosen.
    m_avatar->images().split(picture, 1, 1);
    m_avatar->setImageCell(0, 0);
}

// ---- the statistics block ----------------------------------------------------------------

void CTablePlayerMenuPanel::fillStatistics(const CMessage& reply) {
    // The reply can arrive when the skin has no statistics block; there are then no values to
    // fill.
    if (!m_statistics || !m_context.gameData)
        return;
    namespace k = keys::PlayerStatisticResponse;
    // The reply holds the records by game type. Only the values are collected, as the choice is
    // made from the records themselves.
    std::vector<CPlayerStatisticInfo> records;
    for (const auto& element : reply.get(k::playerStatisticsByGameTypes))
        records.push_back(element.second);
    const CPlayerStatisticInfo* record =
        statisticRecordFor(records, m_playerId, m_context.gameData->tableInfo.GT);
    // No record suits this player and the table's game, so the values shown now stay, which at
    // first are the zeros from bindStatistics.
    if (!record)
        return;
    for (const StatisticRowDef& row : kStatisticRows) {
        scl::IStatic* value = statisticValue(row.value);
        // Passes over rows that this player does not get and rows whose node the skin lacks.
        if (!value || !created(*value))
            continue;
        // Reads the member that the row points to; the row with "/label-vpip-value", for example,
        // takes record->vpip and writes it as a percentage.
        const std::uint32_t figure = record->*row.figure;
        value->window().setText(
            row.percent
                ? withArg("dlg.table.context-menu.statistic-percent-value",
                          statisticPercentText(figure))
                : withArg("dlg.table.context-menu.statistic-hands-value", decimalText(figure)));
    }
}

}  // namespace Zevaz::forms
