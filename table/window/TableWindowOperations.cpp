// The common table window's operations by their own names: the action buttons, the round
// update after each step, stand up, rabbit hunting, the club resume, the add-money command, a
// low stack, the wallet, the options and transfer links, the custom texts for the table and
// the server's text messages over the window.

#include <algorithm>

#include "app/manager/AppAnalytics.h"
#include "app/manager/GameOptions.h"
#include "base/logging/Logger.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ConnectionIndicator.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/utils/ConnectionState.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "protocol/records/TableInfo.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonHosts.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableRabbitHunting.h"
#include "table/window/TableRoundUpdate.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableCommon");

constexpr std::uint32_t kButtonStyleHidden = 0x40;  // made hidden
constexpr std::uint32_t kMiniGamesButtonStyle = 0x49;

}  // namespace

// The set is created on the first call and shared by every table window. Callers get a reference
// to it, so a later setWindowLinks also takes effect for windows that are already open.
CTableWindowLinks& table_common::windowLinks() {
    static CTableWindowLinks links;
    return links;
}

using table_common::windowLinks;

// The whole set is replaced, not merged: a link the caller leaves empty is empty afterwards, even
// if an earlier call had installed it.
void CTableDialogCommon::setWindowLinks(WindowLinks links) {
    windowLinks() = std::move(links);
}

// Brings each listed button in line with the current skin and table. A button that is wanted and
// has a node is created; otherwise one left from an earlier build is destroyed. The code after a
// call can therefore take window().isCreated() as the answer to whether the button exists in this
// form. The button pointer of an entry must not be null, while its text key may be.
void CTableDialogCommon::CTableParts::bindOptionalButtons(
    CTableDialogCommon& w, std::initializer_list<OptionalButton> buttons) {
    gui::CResLoader& loader = w.getResLoader();
    for (const OptionalButton& def : buttons) {
        const CStringUtf8 path = w.nodePath(def.path);
        // The string is looked up only when there is a key and a text for it; otherwise the button
        // gets an empty caption.
        if (def.wanted && loader.hasNode(path))
            loader.createButton(
                &w, def.id, path, def.style,
                def.textKey && w.hasString(def.textKey) ? w.getString(def.textKey) : CStringUtf8(),
                def.button);
        else if (def.button->window().isCreated())
            def.button->window().destroyWindow();
    }
}

// Runs at each build of the form, so it has to cope with controls that exist from the build
// before: what no longer fits the table or the skin is destroyed here, not just skipped.
void CTableDialogCommon::CTableParts::bindOperationControls(CTableDialogCommon& w) {
    gui::CResLoader& loader = w.getResLoader();
    // The Chinese variant is used only when its text exists, so a language without it falls back
    // to the common caption. The choice is made once because both the creation and the later
    // setText need the same key.
    const char* const replayKey =
        isChineseGameType(w.currentGameType()) && w.hasString("dlg.table.btn-replay-chinese")
            ? "dlg.table.btn-replay-chinese"
            : "dlg.table.btn-replay";
    // Each is optional in a skin; the rabbit-hunting button shows during its break only.
    CTableParts::bindOptionalButtons(
        w,
        {
            {"/btnwallet", kWalletId, "dlg.table.btnwallet", 0, w.m_bound.walletButton.get(), true},
            {"/btn-rabbit-hunting", kRabbitHuntingId, "dlg.table.btn-rabbit-hunting",
             kButtonStyleHidden, w.m_bound.rabbitHunting.get(), true},
            {"/btn-resume-club", kResumeClubId, "dlg.table.btn-resume-club", kButtonStyleHidden,
             w.m_bound.resumeClub.get(), w.m_table.club != 0},
            {"/btn-show-mini-games", kShowMiniGamesId, "dlg.casino-mini-games.btn-show",
             kMiniGamesButtonStyle, w.m_bound.showMiniGames.get(), true},
            // Only beside the show button.
            {"/btn-hide-mini-games", kHideMiniGamesId, "dlg.casino-mini-games.btn-hide",
             kMiniGamesButtonStyle, w.m_bound.hideMiniGames.get(),
             loader.hasNode(w.nodePath("/btn-show-mini-games"))},
            // The lobby from a tournament table; a cash table has its own lobby button.
            {"/btnhome", kHomeId, "dlg.table.btn-home", 0, w.m_bound.homeButton.get(),
             w.m_table.tour != 0},
            {"/btnreplay", kReplayId, replayKey, 0, w.m_bound.replayButton.get(), true},
        });
    // The two name what they do, like the lobby button.
    if (w.m_bound.homeButton->window().isCreated())
        w.m_bound.homeButton->window().setText(w.getString("dlg.table.btn-home"));
    if (w.m_bound.replayButton->window().isCreated()) {
        w.m_bound.replayButton->window().setText(w.getString(replayKey));
        // The tooltip belongs to the control interface, not to the window, hence the cast. If the
        // window is no such control, it keeps its caption and gets no tooltip. The tooltip uses
        // the common key even where the caption is the Chinese variant.
        if (auto* control = dynamic_cast<scl::IControl*>(&w.m_bound.replayButton->window()))
            control->setToolTip(w.getString("dlg.table.btn-replay"));
    }
    // Watchers of a cash table are told how to sit down; the refresh shows it.
    const CStringUtf8 hint = w.nodePath("/hint_sitdown");
    // Created hidden at a cash table only. At a tournament table, or in a skin without the node, a
    // hint from an earlier build is removed.
    if (w.m_table.tour == 0 && loader.hasNode(hint))
        loader.createStatic(&w, kSitDownHintId, hint, kButtonStyleHidden,
                            w.getString("dlg.table.hint_sitdown"), w.m_bound.sitDownHint.get());
    else if (w.m_bound.sitDownHint->window().isCreated())
        w.m_bound.sitDownHint->window().destroyWindow();
    // The first build has no earlier form whose panels could be carried over. The flag is set only
    // after this test, so readoptPanels runs from the second build on.
    if (w.m_parts->builtOnce)
        CTableParts::readoptPanels(w);
    w.m_parts->builtOnce = true;
}

// The controls a room's skin may add: another entry and more money at a cash table, the
// connection's quality, a seat taken at random, the rebuy below the threshold, the club's
// buy-in authorisations, the table themes and a spin tournament's prize pool.
void CTableDialogCommon::CTableParts::bindRoomControls(CTableDialogCommon& w) {
    gui::CResLoader& loader = w.getResLoader();
    // A tournament id of zero is what marks a cash table throughout this window.
    const bool cash = w.m_table.tour == 0;
    // A random seat is offered only for a Chinese game type in a layout that fixes the player's
    // own place. Place 0 counts as fixed; a negative value means the layout has no preference.
    const bool randomSeat = isChineseGameType(w.currentGameType()) && w.m_graphics &&
                            w.m_graphics->preferredClientPlace >= 0;
    // Who may confirm buy-ins. In a club without a union (unionId 0) it is the table's creator. In
    // a union it is anyone with union rights, and also the creator unless the table carries
    // kUnionOwnersOnly. For example, a creator without union rights is refused when that flag is
    // set and accepted when it is not. Without a helper the answer stays false.
    bool creatorPrivilege = false;
    if (w.m_table.club != 0 && w.m_helper)
        creatorPrivilege = w.m_helper->clubInfo.unionId == 0
                               ? w.m_helper->isTableCreator()
                               : ((w.m_table.tableFlags & table_flags::kUnionOwnersOnly) == 0 &&
                                  w.m_helper->isTableCreator()) ||
                                     w.m_helper->hasUnionRights(true);
    // The buttons with the hidden style start out of sight because whether they apply depends on
    // the state of play. refreshRoomControls later shows or hides another entry, add money and the
    // random seat.
    CTableParts::bindOptionalButtons(
        w,
        {
            {"/btn-request-action", kRequestActionId, "dlg.table.btn-request-action",
             kButtonStyleHidden, w.m_bound.requestAction.get(), cash},
            {"/btn-add-money", kAddMoneyId, "dlg.table.btn-add-money", kButtonStyleHidden,
             w.m_bound.addMoney.get(), cash},
            {"/btn-take-random-seat", kRandomSeatId, "dlg.table.btn-take-random-seat",
             kButtonStyleHidden, w.m_bound.randomSeat.get(), cash && randomSeat},
            {"/btn-authorized-to-buyin", kAuthorizedBuyInId, nullptr, 0x01,
             w.m_bound.authorizedBuyIn.get(),
             w.m_table.club != 0 && w.m_table.needClubOwnerConfirm && creatorPrivilege},
            {"/btn-game-results", kGameResultsId, nullptr, 0x01, w.m_bound.gameResults.get(),
             w.m_table.club != 0},
            {"/btn-rebuy-threashold", kRebuyThresholdId, "dlg.table.btn-rebuy", kButtonStyleHidden,
             w.m_bound.rebuyThreshold.get(), true},
            {"/btn_table_skins", kTableThemesId, nullptr, 0x0a, w.m_bound.tableSkins.get(), true},
        });
    // This button was created without a text key, so it has no caption unless the Chinese one is
    // set here. The info tip is applied for every game type.
    if (w.m_bound.tableSkins->window().isCreated()) {
        if (isChineseGameType(w.currentGameType()) &&
            w.hasString("dlg.table.btn-table-skins-chinese"))
            w.m_bound.tableSkins->window().setText(
                w.getString("dlg.table.btn-table-skins-chinese"));
        applyInfoTip(w, *w.m_bound.tableSkins, "dlg.table.btn-table-skins");
    }
    // updateRandomSeatButton does nothing unless this mode is on. It is switched on only once the
    // button is known to exist, so this step must come after bindOptionalButtons.
    if (w.m_bound.randomSeat->window().isCreated() && w.m_graphics)
        w.m_graphics->emptySeatInfoMode = true;
    if (w.m_bound.rebuyThreshold->window().isCreated())
        w.m_bound.rebuyThreshold->window().setText(w.getString("dlg.table.btn-rebuy"));

    // A spin tournament's prize pool as text where the skin draws no picture of it.
    CStringUtf8 prizePool;
    // The text stays empty when the skin has its own table info image, and an empty text keeps the
    // label below from being created. A non-empty text also proves that m_helper exists, which the
    // last step of this method relies on when it reads spinAndGoSitDown.
    if (w.m_helper && w.m_graphics && w.m_graphics->tableInfoImage.isNull())
        prizePool = w.m_helper->spinPrizePoolAmount();
    // This list must be built after the buttons, since the buy-in notice is wanted only if the
    // authorisation button was created. The texts of all rows are formatted here, even those of
    // rows that turn out not to be wanted.
    const struct {
        const char* path;
        int id;
        CStringUtf8 text;
        std::uint32_t style;
        scl::IStatic* control;
        bool wanted;
    } statics[] = {
        {"/st_connection_state", -1,
         w.hasString("dlg.mainlobby.lblconnection") ? w.getString("dlg.mainlobby.lblconnection")
                                                    : CStringUtf8(),
         0, w.m_bound.connectionState.get(), true},
        {"/lbl-authorized-to-buyin-notice", -1, CStringUtf8(), kButtonStyleHidden,
         w.m_bound.authorizedBuyInNotice.get(), w.m_bound.authorizedBuyIn->window().isCreated()},
        {"/club_auto_resume_title", kClubAutoResumeTitleId,
         formatWithArg1(w.getString("dlg.table.club-auto-resume-title"),
                        CStringUtf8::fromInt64(w.m_table.clubAutoResumedNumPlayers)),
         0, w.m_bound.clubAutoResumeTitle.get(),
         w.m_table.club != 0 && w.m_table.clubIsAutoResumedByNumPlayers},
        {"/lbl-prize-pool", -1,
         formatWithArg1(w.getString("dlg.table.tablegraphics.prize-pool"), prizePool),
         kButtonStyleHidden, w.m_bound.prizePool.get(), !prizePool.isEmpty()},
    };
    // Same rule as in bindOptionalButtons: create what is wanted and has a node, destroy what is
    // left over from an earlier build.
    for (const auto& def : statics) {
        const CStringUtf8 path = w.nodePath(def.path);
        if (def.wanted && loader.hasNode(path))
            loader.createStatic(&w, def.id, path, def.style, def.text, def.control);
        else if (def.control->window().isCreated())
            def.control->window().destroyWindow();
    }
    if (w.m_bound.connectionState->window().isCreated())
        utils::checkConnectionStatePicture(*w.m_bound.connectionState,
                                           w.nodePath("/st_connection_state"));
    // Not while the spin's slot machine still draws the prize.
    if (w.m_bound.prizePool->window().isCreated())
        w.m_bound.prizePool->window().show(!w.m_helper->spinAndGoSitDown);
}

// Updates only visibility, enabled state and the connection display; it creates and destroys
// nothing. Each control is tested with isCreated first because the skin or the table may have left
// it out. Without a model the controls keep their last state.
void CTableDialogCommon::CTableParts::refreshRoomControls(CTableDialogCommon& w) {
    const auto& parts = w.binding().modelParts();
    const cdm::IDataModelBasics* model = parts.basics;
    if (!model)
        return;
    // The chat input is an optional part of the window.
    if (ITableChatInput* chat = w.m_play.chatInput)
        chat->refreshInput();
    CTableParts::updateRandomSeatButton(w);
    // requestAnotherEntry asks the same canOpenAnotherEntry, so the button is visible under the
    // condition that lets the request go out.
    if (w.m_bound.requestAction->window().isCreated())
        w.m_bound.requestAction->window().show(w.m_money->canOpenAnotherEntry());
    if (w.m_bound.addMoney->window().isCreated())
        w.m_bound.addMoney->window().show(w.m_money->canAddChips());
    if (w.m_sidePanels->accountButton().window().isCreated())
        w.m_sidePanels->accountButton().window().setEnabled(model->isConfigured());
    if (w.m_bound.connectionState->window().isCreated())
        utils::showConnectionQuality(*w.m_bound.connectionState, parts.connection->qualityLevel());
    // The title of a table that resumes by its number of players goes with the resume button.
    if (w.m_bound.clubAutoResumeTitle->window().isCreated() &&
        w.m_bound.resumeClub->window().isCreated())
        w.m_bound.clubAutoResumeTitle->window().show(!w.m_bound.resumeClub->window().isHidden());
    // The notice was created only together with this button, so it is handled inside the button's
    // test. With nothing waiting, the notice disappears while the button stays visible but
    // disabled.
    if (w.m_bound.authorizedBuyIn->window().isCreated()) {
        // A buy-in waiting for the club's confirmation.
        const bool waiting =
            parts.clubs->hasUnreviewedTableParticipationRequests(w.m_table.club, w.m_table.tableId);
        if (w.m_bound.authorizedBuyInNotice->window().isCreated())
            w.m_bound.authorizedBuyInNotice->window().show(waiting);
        w.m_bound.authorizedBuyIn->window().setEnabled(waiting);
    }
}

// Where the room seats at random: offered to a watcher while a seat is free, and held back
// while a seat or the login is being asked for.
void CTableDialogCommon::CTableParts::updateRandomSeatButton(CTableDialogCommon& w) {
    // Both the helper and the graphics are needed, and the mode must have been switched on by
    // bindRoomControls. If any of these is missing, the button is left as it is.
    const cdm::IDataModelBasics* model = w.binding().modelParts().basics;
    if (!model || !w.m_helper || !w.m_graphics || !w.m_graphics->emptySeatInfoMode ||
        !w.m_bound.randomSeat->window().isCreated())
        return;
    // At a table of 9 seats a watcher sees the button with 8 seats occupied and loses it with 9. A
    // seated player does not see it, however many seats are free.
    w.m_bound.randomSeat->window().show(
        !w.isClientSeated() && gui::occupiedSeatCount(*w.m_helper->drawingState) < w.m_table.seats);
    // Disabled rather than hidden, so the button stays in place while an answer is outstanding and
    // a second click cannot send another reservation. The reservation is matched by this table's
    // id, so one pending at another table does not block this button; a pending login blocks it at
    // every table.
    w.m_bound.randomSeat->window().setEnabled(
        !model->pendingRequests().isRequestPendingWith(CTableMoneyFlows::kReserveSeatRequest,
                                                       w.m_table.tableId, "tableId",
                                                       cdm::kBothDispatchers) &&
        !model->pendingRequests().isRequestPending(cdm::mtLogin, cdm::kBothDispatchers));
}

// The permission is asked again at the moment of the click, since the state may have changed after
// the last refresh showed the button. Without a request interface, or without the permission,
// nothing is sent.
void CTableDialogCommon::CTableParts::requestAnotherEntry(CTableDialogCommon& w) {
    if (cdm::CTableRequests* requests = w.binding().modelParts().tableRequests;
        requests && w.m_money->canOpenAnotherEntry())
        requests->requestTableAction(w.m_table.tableId, static_cast<const gui::IZevazDialog*>(&w));
}

// The holder's own bookkeeping is finished before the mini games hear of the closing. They are
// told about every dialog closed here, not only their own, so they have to recognise the pointer
// themselves.
void CTableDialogCommon::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                               std::int32_t result) {
    gui::CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
    m_miniGames->onDialogClosed(dialog);
}

// The base class handles the move first, so the mini games follow a window that has already taken
// in its new position. A move passes false and a resize true, which lets followTable tell the two
// apart.
void CTableDialogCommon::onMoved(const scl::CPoint& oldPos, const scl::CPoint& newPos) {
    CTableDialogBase::onMoved(oldPos, newPos);
    m_miniGames->followTable(false);
}

void CTableDialogCommon::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    CTableDialogBase::onResized(oldSize, newSize);
    m_miniGames->followTable(true);
}

// ---- the action area --------------------------------------------------------------------------

// The window as the round's update sees it.
class CTableDialogCommon::CTableParts::CRoundUpdateHost : public ITableRoundUpdateHost {
public:
    // Only a reference is kept, so the window must outlive the host.
    explicit CRoundUpdateHost(CTableDialogCommon& window) : m_window(window) {}
    void applyFavoriteSeat() override { CTableParts::applyFavoriteSeat(m_window); }
    void updateStandUpButton() override { m_window.m_away->updateStandUpButton(); }
    // Null while the window has no graphics; the round update has to allow for that.
    gui::CTableGraphicsDataBase* graphics() const override { return m_window.m_graphics.get(); }
    void redrawClientCards() override { m_window.seats().redrawClientCards(); }
    // An update can arrive while the window does not exist on screen, and then there is nothing to
    // stop.
    void stopFlashing() override {
        if (m_window.isCreated())
            m_window.flash(false);
    }

private:
    CTableDialogCommon& m_window;
};

// The caller owns the result, which still refers to w and must be gone before w is.
std::unique_ptr<ITableRoundUpdateHost> CTableDialogCommon::CTableParts::makeRoundUpdateHost(
    CTableDialogCommon& w) {
    return std::make_unique<CRoundUpdateHost>(w);
}

// Turns the table once so that the player's seat lands on the favourite place. favoriteSeatApplied
// is set only when a rotation was really made, so calls that come too early, for instance before
// the player is seated, leave the next round update free to try again.
void CTableDialogCommon::CTableParts::applyFavoriteSeat(CTableDialogCommon& w) {
    // A layout that places the player itself keeps its place.
    if (w.m_parts->favoriteSeatApplied || !w.isClientSeated() || !w.m_graphics ||
        w.m_graphics->preferredClientPlace >= 0)
        return;
    // Favourites are kept per table size, so a choice for 6 seats does not affect a table of 9.
    const auto size = static_cast<std::int32_t>(w.m_table.seats);
    const cc::CGameOptions* options = w.appParts().gameOptions;
    // Missing options count the same as having no favourite.
    std::uint32_t favorite =
        options ? options->favoriteSeats().favoriteSeat(size) : cc::FavoriteSeats::kNoSeat;
    // A tournament table without a favourite puts the player at the bottom.
    if (favorite == cc::FavoriteSeats::kNoSeat && w.m_table.tour != 0)
        favorite = size == 6 ? 2 : size == 9 ? 4 : cc::FavoriteSeats::kNoSeat;
    // Reached by a cash table without a favourite, and by a tournament table without one whose
    // size is neither 6 nor 9. The flag stays unset, so a favourite chosen later can still be
    // applied.
    if (favorite == cc::FavoriteSeats::kNoSeat)
        return;
    // The rotation is the distance from the player's seat to the wanted place: with favourite 4
    // and the player on seat 7 it is 4 - 7 = -3. Both values are made signed first, because an
    // unsigned difference would wrap to a huge number.
    w.setSeatRotation(static_cast<std::int32_t>(favorite) -
                      static_cast<std::int32_t>(w.m_helper->drawingState->clientIdx));
    w.m_parts->favoriteSeatApplied = true;
}

// ---- links to the windows above ---------------------------------------------------------------

// The window as its links to the program's other windows see it.
class CTableDialogCommon::CTableParts::CProgramLinksHost : public ITableProgramLinksHost {
public:
    // Like the round update's host, this keeps only a reference to the window and must not outlive
    // it.
    explicit CProgramLinksHost(CTableDialogCommon& window) : m_window(window) {}
    // Read afresh at each call, so links installed after this host was made are seen too.
    const CTableWindowLinks& links() const override { return windowLinks(); }
    // Calling an empty std::function throws, so a factory that was not installed is answered with
    // null, which shows nothing.
    gui::IZevazPanel* makeWalletPanel() override {
        return windowLinks().makeWalletPanel ? windowLinks().makeWalletPanel(m_window) : nullptr;
    }
    cdm::IDataModelBasics* modelBasics() const override { return m_window.modelBasics(); }
    bool askLogin(std::function<void()> afterLogin) override {
        return CTableParts::askLogin(m_window, std::move(afterLogin));
    }
    void countCashierVisit() override {
        if (cc::CAppAnalytics* analytics = m_window.appParts().analytics)
            analytics->trackCashierClick();
    }
    // Null without a helper. The state still belongs to the helper, so the pointer is for
    // immediate use and not for keeping.
    const CClientGameStateBase* drawingState() const override {
        return m_window.m_helper ? m_window.m_helper->drawingState.get() : nullptr;
    }
    std::uint32_t tableId() const override { return m_window.m_table.tableId; }
    void showNotOffered(const CStringUtf8& text) override {
        m_window.warningBoxAsync(text, "Vostra Zevaz", {});
        m_window.stampActivity();
    }

private:
    CTableDialogCommon& m_window;
};

std::unique_ptr<ITableProgramLinksHost> CTableDialogCommon::CTableParts::makeProgramLinksHost(
    CTableDialogCommon& w) {
    return std::make_unique<CProgramLinksHost>(w);
}

// ---- the panels after a rebuild of the form ---------------------------------------------------

void CTableDialogCommon::CTableParts::readoptPanels(CTableDialogCommon& w) {
    // A copy of the list, because closing a form can change the registry while the loop is still
    // running over it.
    const std::vector<ChildPanel> panels = w.m_panels->panels();
    for (const ChildPanel& child : panels) {
        // The owners are asked in turn and the first to claim a panel ends the search, so the
        // panel rules are not asked about a panel the server messages took. A panel that nobody
        // claims falls through to be closed.
        if (!child.panel || w.m_serverMessages->readopt(*child.panel) ||
            (w.m_play.panelRules && w.m_play.panelRules->readopt(*child.panel)))
            continue;
        // Only a form that really has a window is closed; -1 is the result handed to it.
        if (scl::IWindow* window = child.panel->panelForm().formWindow();
            window && window->isCreated())
            child.panel->panelForm().closeForm(-1);
    }
}

}  // namespace Zevaz::forms
