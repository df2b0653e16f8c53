/*
 * Runs the window of one tournament: builds its controls from the skin, keeps them in step with
 * the data model's stores and turns the buttons into requests. The window knows its tournament by
 * id and reads the record afresh through record(). Requests carry self() as the receiver; answers
 * and updates come in through onNotification(), which hands them to dispatch() and then lets
 * refresh() set the buttons and the title. Timers repeat the information request and move the
 * clock. Several controls depend on the skin, so they are used only after isCreated() has been
 * checked.
 */
#include "tournaments/classic/TournamentLobby.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TournamentEntries.h"
#include "app/manager/TournamentNavigation.h"
#include "base/system/DateTime.h"
#include "base/system/Random.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/form/Form.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TextUtils.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/common/PlayerCells.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/common/PrizeRows.h"
#include "tournaments/dialogs/CashierLink.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/dialogs/TicketOrders.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/lobbywindow/CombinedLobby.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"
#include "tournaments/lobbywindow/LobbyActions.h"
#include "tournaments/lobbywindow/TournamentInfoDialog.h"
#include "tournaments/tabs/TabHelpers.h"

namespace Zevaz::forms {

namespace {

constexpr std::int32_t kEntryStatusNotification = 40;

// The percent comes as text. An empty or unreadable one counts as no prize, and so does "0.0". The
// decimal sign has to be a point, because QString reads numbers in the C locale whatever the
// user's settings.
bool readsAboveZero(const CStringUtf8& percent) {
    bool ok = false;
    const double value = QString::fromUtf8(percent.c_str()).toDouble(&ok);
    return ok && value > 0;
}

// Any one kind of prize is enough: money, a satellite ticket, a special prize or a percentage. The
// percentage matters while the amounts are still 0.
bool hasPrize(const CTournamentPrizeDistribution& row) {
    return row.mainPrizeAmount > 0 || row.secondPrizeAmount > 0 || row.satteliteTicket ||
           row.specialPrize || readsAboveZero(row.mainPrizePercent) ||
           readsAboveZero(row.secondPrizePercent);
}

}  // namespace

// Counts the places that win something. Rows without a prize are skipped, and the remaining ranges
// are counted merged, so a place named by two rows, such as main and bounty prizes, counts once.
// Places start at 0 and both ends belong to the range.
std::uint64_t countPrizePlaces(const std::vector<CTournamentPrizeDistribution>& rows,
                               std::uint32_t registeredPlayers) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const auto& row : rows) {
        if (!hasPrize(row))
            continue;
        std::uint32_t to = row.placeTo;
        // An open end stops at the last registered player. With 20 registered, a row from place 3
        // ends at 19; with 2 registered, it ends at its own start, 3, and counts one place. The
        // test for zero players keeps the unsigned registeredPlayers - 1 from wrapping to a huge
        // number.
        if (to == PrizeRange::kOpenEnd)
            to = registeredPlayers > 0 ? std::max(registeredPlayers - 1, row.placeFrom)
                                       : row.placeFrom;
        // A row whose end lies before its start is dropped, so the merge gets only proper ranges.
        if (row.placeFrom <= to)
            ranges.emplace_back(row.placeFrom, to);
    }
    return countMergedPlaces(std::move(ranges));
}

// Height of row i when n rows share the client area; -1 when there are no rows. Rows never grow
// past the default height. With 7 rows, 100 pixels and a default of 20, q is 14 and 2 pixels are
// left over, so rows 0 and 1 get 15 and the others 14, which adds up to 100. With 4 rows q is 25,
// and each gets the default 20.
int sharedRowHeight(int n, int clientHeight, int defaultHeight, int i) {
    if (n <= 0)
        return -1;
    const int q = clientHeight / n;
    if (q >= defaultHeight)
        return defaultHeight;
    return i < clientHeight % n ? q + 1 : q;
}

// Makes the control objects only; their windows follow in createControls(), once the skin is
// loaded. Until then isCreated() on them is the test to use.
CTournamentLobby::CTournamentLobby(cc::CAppManager& manager, gui::CZevazDialogsHolder* registry,
                                   std::uint32_t id)
    : CWidgetZevazDialog(manager.dataModel(), manager.notificationPump(), registry, true),
      tournamentId(id),
      infoTable(*this, tournamentPanelParts(manager.dataModel(), manager.notificationPump()), id),
      m_manager(manager) {
    const int k = kind();
    // A label that createControls() or refresh() uses has to be in this list. One left out would
    // stay empty, and the code that dereferences it would crash.
    for (auto* label : {&tournamentLabel,
                        &titleLabel,
                        &commentLabel,
                        &idLabel,
                        &nameLabel,
                        &bountyRewardNameLabel,
                        &gameLabel,
                        &stateLabel,
                        &buyInLabel,
                        &prizePoolCaption,
                        &prizePoolLabel,
                        &prizePoolImage,
                        &regPrizePoolCaption,
                        &regPrizePoolLabel,
                        &bountyPrizePoolCaption,
                        &bountyPrizePoolLabel,
                        &prizePlacesCaption,
                        &prizePlacesLabel,
                        &resultsListCaption,
                        &tablesListCaption,
                        &playersListCaption,
                        &satellitesListCaption,
                        &tablesLabel,
                        &tablesCaption,
                        &onlineLabel,
                        &onlineCaption,
                        &seatedLabel,
                        &seatedCaption,
                        &timeCaption,
                        &timeLabel,
                        &stacksTipImage,
                        &rebuyTipImage,
                        &progressiveKnockoutImage,
                        &tablesListBackground,
                        &detailsListBackground,
                        &satellitesListBackground,
                        &prizeDistributionInfoLabel})
        *label = scl::IStatic::create(k);
    for (auto* button :
         {&goToButton, &registerButton, &unregisterButton, &takeSeatButton, &reEntryButton,
          &cashierButton, &mainLobbyButton, &playerInfoButton, &tournamentInfoButton, &closeButton})
        *button = scl::IButton::create(k, this);
    satellitesInRegCheck = scl::ICheckBox::create(k, this);
    announcementBanner = scl::IBanner::create(k);
    // Shows the registration dialog and gives its result; 1 means the player agreed. Kept as a
    // function object so that it can be replaced, for example to answer without a modal window.
    askRegister = [this](CRegisterForTournamentDialog& dialog) {
        return dialog.doModal(this, false);
    };
    // Read already here because loadLayout() starts the refresh timer with this value.
    readRefreshInterval();
}

CTournamentLobby::~CTournamentLobby() {
    dropSatelliteButtons();
}

// Called again when the configuration changes. The new value has no effect by itself: the caller
// must set the timer again.
void CTournamentLobby::readRefreshInterval() {
    tablesRefreshInterval = tournamentTablesRefreshMs(modelBasics());
}

// A copy taken from the store at this moment, so it stays valid while dialogs run but does not
// follow later updates. Without a data model it is an empty record, which callers notice by
// comparing its id or state.
CTournamentInfoEx CTournamentLobby::record() const {
    const cdm::CClientDataModel* model = dataModel();
    return model ? model->tournamentsStore().getTournamentInfo(tournamentId) : CTournamentInfoEx();
}

// ---- layout ----

void CTournamentLobby::createTolerated(const std::function<void()>& step) {
    // When a node is missing, the rest of the step is skipped, but controls it has already created
    // stay. Code that uses such a group must therefore check each control separately. Other
    // exceptions pass through to loadLayout().
    try {
        step();
    } catch (const kel::base::xml::EXmlException&) {
        // The skin leaves this group out; the window goes on without it.
    }
}

// Remembers the skin's colours for the player's own row and, if asked for, for inactive rows,
// under the grid's control id. A colour of 0 means that the skin has none, and then no entry is
// made.
void CTournamentLobby::readRowColors(scl::CGrid& grid, const char* node, bool inactive) {
    const scl::ColorWord color =
        skinNodeColor(getResLoader(), nodePath(CStringUtf8(node) + "/user-item"));
    if (color != 0)
        userItemColors[grid.controlId()] = color;
    if (!inactive)
        return;
    const scl::ColorWord gone =
        skinNodeColor(getResLoader(), nodePath(CStringUtf8(node) + "/inactive-item"));
    if (gone != 0)
        inactiveItemColors[grid.controlId()] = gone;
}

// Creates the controls from the skin's nodes. What is created outside createTolerated(), a try
// block or an existence check is required: if its node is missing, the exception ends in
// loadLayout(), which reports it and closes the window. Anything added here that some skins lack
// needs one of these guards.
void CTournamentLobby::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    const auto label = [&](const char* node, int id, std::uint32_t style, const CStringUtf8& text,
                           scl::IStatic& control) {
        loader.createStatic(this, id, nodePath(node), style, text, &control);
    };
    // A null header prefix leaves the headers untranslated. The information grid uses this, as its
    // header is hidden anyway.
    const auto grid = [&](const char* node, int id, std::uint32_t style, scl::CGrid& target,
                          const char* headerPrefix) {
        loader.createGrid(this, id, nodePath(node), style, &target);
        if (headerPrefix)
            translateGridHeaders(*this, headerPrefix, target);
    };
    const auto button = [&](const char* node, int id, const char* key, scl::IButton& target) {
        loader.createButton(this, id, nodePath(node), 0x0B, {}, &target);
        target.window().setText(getString(key));
    };

    // The background comes before its list: in Qt a sibling created later lies on top, so the
    // other order would cover the list.
    createTolerated([&] { label("/lsttables_bg", -1, 0x40, {}, *tablesListBackground); });
    // The colours are written only where the skin has them. Without clearing, controls created
    // again from another skin would keep the old skin's colours.
    userItemColors.clear();
    inactiveItemColors.clear();
    grid("/lsttables", kTablesGridId, 0x40, tablesGrid, "dlg.tournament-lobby.lsttables.hdr.");
    readRowColors(tablesGrid, "/lsttables", false);
    createTolerated([&] { label("/lstdetails_bg", -1, 0x40, {}, *detailsListBackground); });
    grid("/lstdetails", kDetailsGridId, 0x40, detailsGrid, "dlg.tournament-lobby.lstdetails.hdr.");
    readRowColors(detailsGrid, "/lstdetails", false);
    createTolerated([&] { label("/lstsatellites_bg", -1, 0x40, {}, *satellitesListBackground); });
    try {
        grid("/lstsatellites", kSatellitesGridId, 0x40, satellitesGrid,
             "dlg.tournament-lobby.lstsatellites.hdr.");
        // Qt stretches the last column over the free width by default. When the control column is
        // the last one it should keep its own width, so the stretching is turned off.
        const int control = satellitesGrid.columnIndex("control");
        if (control >= 0 && control == satellitesGrid.columnCount() - 1)
            if (QTableView* view = satellitesGrid.view())
                view->horizontalHeader()->setStretchLastSection(false);
    } catch (const kel::base::xml::EXmlException&) {
        // A background without its list shows neither.
        if (satellitesListBackground->window().isCreated())
            satellitesListBackground->window().destroyWindow();
        // The exception can come after the grid was made, or the grid can be left from an earlier
        // layout. Removing it makes satellitesGrid.isCreated() the one sign that the window has a
        // satellites part; the caption, the check box and the reload of the list all go by it.
        if (satellitesGrid.isCreated())
            satellitesGrid.destroyWindow();
    }

    grid("/lstplayers", kPlayersGridId, 0, playersGrid, "dlg.tournament-lobby.lstplayers.hdr.");
    readRowColors(playersGrid, "/lstplayers", true);
    grid("/lstprize", kPrizeGridId, 0, prizeGrid, "dlg.tournament-lobby.lstprize.hdr.");
    readRowColors(prizeGrid, "/lstprize", true);
    // The bounty list is optional and shares its header texts with the prize list. If this skin
    // has no node for it, a grid from an earlier layout is removed, so that the code below does
    // not go on filling it.
    if (loader.hasNode(nodePath("/lstprizebounty"))) {
        grid("/lstprizebounty", kBountyPrizeGridId, 0, bountyPrizeGrid,
             "dlg.tournament-lobby.lstprize.hdr.");
        readRowColors(bountyPrizeGrid, "/lstprizebounty", true);
    } else if (bountyPrizeGrid.isCreated()) {
        bountyPrizeGrid.destroyWindow();
    }
    grid("/lst_prize_distribution", kPrizeDistributionGridId, 0, prizeDistributionGrid,
         "dlg.tournament-lobby.lst-prize-distribution.hdr.");
    grid("/lst_info", kInfoGridId, 0x800, infoGrid, nullptr);
    infoGrid.setHeaderVisible(false);
    label("/st_tournament", -1, 0, getString("dlg.tournament-lobby.st-tournament"),
          *tournamentLabel);
    button("/btn_goto", kGoToId, "dlg.tournament-lobby.btn-go-to", *goToButton);
    button("/btn_register", kRegisterId, "dlg.tournament-lobby.btn-register", *registerButton);
    button("/btn_unregister", kUnregisterId, "dlg.tournament-lobby.btn-unregister",
           *unregisterButton);
    button("/btn_takeseat", kTakeSeatId, "dlg.tournament-lobby.btn-take-seat", *takeSeatButton);
    // refresh() passes on whether this button exists when it asks for the action to offer, so a
    // skin without it never leads to a re-entry that could not be pressed.
    if (controlExists("/btn_reentry", reEntryButton->window()))
        button("/btn_reentry", kReEntryId, "dlg.tournament-lobby.btn-re-entry", *reEntryButton);
    button("/btn_cashier", kCashierId, "dlg.tournament-lobby.btn-cashier", *cashierButton);
    button("/btn_lobby", kMainLobbyId, "dlg.tournament-lobby.btn-main-lobby", *mainLobbyButton);
    button("/btn_player_info", kPlayerInfoId, "dlg.tournament-lobby.btn-player-info",
           *playerInfoButton);
    loader.createButton(this, kTournamentInfoId, nodePath("/btn_tournamentinfo"), 0x0B,
                        getString("dlg.tournament-lobby.btn-tournament-info"),
                        tournamentInfoButton.get());
    // The tip is set only if the texts contain one; otherwise the button stays without a tip.
    if (hasString("dlg.tournament-lobby.btn-tournament-info.info-tip"))
        tournamentInfoButton->control().setToolTip(
            getString("dlg.tournament-lobby.btn-tournament-info.info-tip"));
    createTolerated([&] {
        loader.createButton(this, kCloseId, nodePath("/btn_close"), 0x0B,
                            getString("common-string.button.close"), closeButton.get());
    });

    label("/lblinfotourncomment", -1, 0, {}, *commentLabel);
    label("/lblinfotournid", -1, 0, {}, *idLabel);
    label("/lblinfotournname", -1, 0, {}, *nameLabel);
    if (controlExists("/lblinfotournname_bntyreward", bountyRewardNameLabel->window()))
        label("/lblinfotournname_bntyreward", -1, 0, {}, *bountyRewardNameLabel);
    label("/lblinfotourngame", -1, 0, {}, *gameLabel);
    label("/lblinfotournstate", -1, 0, {}, *stateLabel);
    label("/lblinfotournbuyin", -1, 0, {}, *buyInLabel);
    // Server texts in these labels show as they are, never as markup.
    for (scl::IStatic* plain : {commentLabel.get(), nameLabel.get(), gameLabel.get()})
        showAsPlainText(*plain);

    // Reset first, because the step below may stop at a missing node before it gets to the
    // comparison; the flag then says that nothing overlaps.
    prizePoolImageOverlaps = false;
    createTolerated([&] {
        label("/lblprizepool", -1, 0, {}, *prizePoolLabel);
        label("/lblprizepoolcap", -1, 0, getString("dlg.tournament-lobby.lbl-prize-pool"),
              *prizePoolCaption);
        label("/lblprizepoolimg", -1, 0, {}, *prizePoolImage);
        // Needs both windows, so it runs after they were created. They count as overlapping when
        // the top-left corner of either lies inside the other: an image at 0,0 of 50 by 50 and a
        // label starting at 40,10 do.
        const scl::CPosition image = prizePoolImage->window().getFrameRect();
        const scl::CPosition pool = prizePoolLabel->window().getFrameRect();
        prizePoolImageOverlaps = image.contains(pool.topLeft()) || pool.contains(image.topLeft());
    });
    createTolerated([&] {
        label("/lblregprizepool", -1, 0, {}, *regPrizePoolLabel);
        label("/lblregprizepoolcap", -1, 0, getString("dlg.tournament-lobby.lbl-reg-prize-pool"),
              *regPrizePoolCaption);
    });
    createTolerated([&] {
        label("/lblbountyprizepool", -1, 0, {}, *bountyPrizePoolLabel);
        label("/lblbountyprizepoolcap", -1, 0,
              getString("dlg.tournament-lobby.lbl-bounty-prize-pool"), *bountyPrizePoolCaption);
    });
    createTolerated([&] {
        label("/lblprizeplacesnum", -1, 0, {}, *prizePlacesLabel);
        label("/lblprizeplacesnumcap", -1, 0,
              getString("dlg.tournament-lobby.lbl-prize-places-num"), *prizePlacesCaption);
    });
    if (controlExists("/lblprizedistributioninfo", prizeDistributionInfoLabel->window()))
        label("/lblprizedistributioninfo", -1, 0, {}, *prizeDistributionInfoLabel);
    createTolerated([&] { label("/lbltourntitle", -1, 0, {}, *titleLabel); });
    createTolerated(
        [&] { label("/lblcapresultslist", kResultsCaptionId, 0, {}, *resultsListCaption); });
    createTolerated([&] {
        label("/lblcaptableslist", -1, 0x40, getString("dlg.tournament-lobby.lbl-tables-list"),
              *tablesListCaption);
    });
    createTolerated([&] {
        label("/lblcapplayerslist", -1, 0x40, getString("dlg.tournament-lobby.lbl-players-list"),
              *playersListCaption);
    });
    // The caption and the check box live and die with the satellites list. Without the list, those
    // left from an earlier layout are destroyed here.
    if (satellitesGrid.isCreated()) {
        label("/lblcapsatelliteslist", -1, 0x40, {}, *satellitesListCaption);
        loader.createCheckBox(this, kSatellitesCheckId, nodePath("/chksatellites_in_reg"), 0x40,
                              getString("dlg.tournament-lobby.chk-satellites-in-reg"),
                              satellitesInRegCheck.get());
    } else {
        for (scl::IWindow* gone :
             {&satellitesListCaption->window(), &satellitesInRegCheck->window()})
            if (gone->isCreated())
                gone->destroyWindow();
    }
    label("/lbltables", 11711, 0, {}, *tablesLabel);
    label("/lblcaptables", 11707, 0, getString("dlg.tournament-lobby.lbl-tables"), *tablesCaption);
    label("/lblonline", 11712, 0, {}, *onlineLabel);
    label("/lblcaponline", 11708, 0, getString("dlg.tournament-lobby.lbl-online"), *onlineCaption);
    label("/lblseated", 11713, 0, {}, *seatedLabel);
    label("/lblcapseated", 11709, 0, getString("dlg.tournament-lobby.lbl-seated"), *seatedCaption);
    label("/lbltime", 11714, 0, {}, *timeLabel);
    label("/lblcaptime", 11710, 0, getString("dlg.tournament-lobby.lbl-time"), *timeCaption);
    createTolerated([&] { label("/lblstackstipimg", -1, 0x40, {}, *stacksTipImage); });
    createTolerated([&] { label("/lblrebuystipimg", -1, 0x40, {}, *rebuyTipImage); });
    createTolerated(
        [&] { label("/lblprogressknockimg", -1, 0x40, {}, *progressiveKnockoutImage); });
    createFirstBanner(*this, kFirstBannerId, nodePath("/banner_one"));
    createSecondBanner(*this, kSecondBannerId, nodePath("/banner_two"));
    createTolerated([&] {
        loader.createBanner(this, kAnnouncementId, nodePath("/banner_anonce"), 0,
                            announcementBanner.get());
    });

    // First sort order of each list: the largest stacks and prizes first, paid places and
    // satellite starts in rising order. This has to follow the creation of the grids, and the two
    // optional ones are checked.
    detailsGrid.setSortColumn("cash", false);
    prizeGrid.setSortColumn("prize", false);
    if (bountyPrizeGrid.isCreated())
        bountyPrizeGrid.setSortColumn("prize", false);
    prizeDistributionGrid.setSortColumn("place", true);
    if (satellitesGrid.isCreated())
        satellitesGrid.setSortColumn("start", true);
}

// Opens the window in a fixed order: controls, then what the store already knows, then timers and
// requests for newer data, and refresh() last. The lists therefore show stored data at once
// instead of waiting for the server.
void CTournamentLobby::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
        // These start hidden, and refresh() then shows the one that fits the player's situation.
        // Otherwise all of them would be visible until then.
        for (scl::IButton* hidden :
             {unregisterButton.get(), takeSeatButton.get(), reEntryButton.get()})
            if (hidden->window().isCreated())
                hidden->window().show(false);
    } catch (const std::exception& e) {
        // The exception's text serves as the key of a message. Closing here leaves m_layoutLoaded
        // false, so onClose() will not cancel a subscription that this window never made.
        warningBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeDialog(0);
        return;
    }
    loadListImages();
    cdm::CClientDataModel* model = dataModel();
    if (!model)
        return;
    const CTournamentInfoEx r = record();
    tournamentServer =
        cdm::CServerRef::fromServerId(*model, r.gameServerId, cdm::CServerRef::kTournament);
    // Set before onTournamentUpdated(), which asks for the prizes when the record differs from
    // this one. Both are equal now, so the prizes are requested just once, by the explicit call
    // further down.
    tournament = r;
    if (r.state == 'S' || r.state == 'R') {
        const std::uint32_t entries =
            model->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
        for (std::uint32_t i = 0; i < entries; ++i)
            model->tournamentRequests().requestPlayerInTournamentStatus(tournamentId, i, self());
        if (r.numRegistered > 0)
            model->tournamentRequests().requestPlayerInTournamentStatus(tournamentId, 0, self());
    }
    onTournamentUpdated();
    tablesGrid.setFocus();
    setTimer(kRefreshTimer, tablesRefreshInterval, true);
    // Besides starting the one-second timer, this runs its handler at once, so the clock does not
    // stay empty for the first second.
    onTimer(setTimer(kClockTimer, 1000, true));
    m_manager.tournaments().requestTournamentInfo(tournamentId, self());
    m_manager.tournaments().requestTournamentPrizes(tournamentId, self());
    // From here on the window counts as opened, and onClose() may unsubscribe from the tournament.
    m_layoutLoaded = true;
    refresh();
}

// The satellite buttons sit in the satellites grid and go before the base class rebuilds the
// controls. Images and list contents belong to the old grids as well, so both are loaded again
// afterwards.
void CTournamentLobby::rebuildLayout(bool applyScaling) {
    dropSatelliteButtons();
    CWidgetZevazDialog::rebuildLayout(applyScaling);
    loadListImages();
    onTournamentUpdated();
}

// Gives the flag images to the lists that exist. This has to be repeated after each rebuild.
void CTournamentLobby::loadListImages() {
    std::vector<scl::CGrid*> grids;
    for (scl::CGrid* grid : {&playersGrid, &detailsGrid, &prizeGrid, &bountyPrizeGrid})
        if (grid->isCreated())
            grids.push_back(grid);
    registerLabelImages(grids, *this, getResLoader(), nodePath("/country-flags"));
}

// The buttons are dropped while the grid they belong to still exists, hence before the base class
// call. The destructor drops them again for a window that goes away without passing here.
void CTournamentLobby::destroyWindow() {
    dropSatelliteButtons();
    CWidgetZevazDialog::destroyWindow();
}

void CTournamentLobby::onClose(int code) {
    killTimer(kRefreshTimer);
    // The server's updates are shared by all windows of the tournament. With two of them counted,
    // closing one must not stop the updates for the other, so the subscription ends only at a
    // count of one or less.
    if (m_layoutLoaded && m_manager.tableWindows().countTournamentWindows(tournamentId) <= 1)
        if (cdm::CClientDataModel* model = dataModel())
            model->tournamentRequests().requestUnsubscribeTournament(tournamentId, self());
    tournamentServer = cdm::CServerRef();
    CWidgetZevazDialog::onClose(code);
}

// Sets buttons and title from the current data alone, so it can run any number of times.
// onNotification() calls it after each notification, and handlers that only change data need not
// touch the buttons.
void CTournamentLobby::refresh() {
    CWidgetZevazDialog::refresh();
    cdm::CClientDataModel* model = dataModel();
    if (!model || !isCreated())
        return;
    if (cashierButton->window().isCreated())
        cashierButton->window().setEnabled(model->isConfigured());
    const CTournamentInfoEx r = record();
    // Going to a table needs a selected row, and is blocked while an earlier table selection is
    // still waiting for its answer, so that a double press does not ask twice. In states 'D' and
    // 'C' the button disappears.
    if (goToButton->window().isCreated()) {
        goToButton->window().setEnabled(
            !model->pendingRequests().isRequestPending(lobby_requests::kSelectTable, 0) &&
            tablesGrid.isCreated() && tablesGrid.selectedRow() >= 0);
        goToButton->window().show(r.state != 'D' && r.state != 'C');
    }
    // readLobbyActionInputs() gathers the facts and lobbyActionButton() decides. The index it
    // gives counts in the order below: 0 register, 1 unregister, 2 take a seat, 3 re-entry.
    const CLobbyActionInputs in =
        readLobbyActionInputs(tournamentPanelParts(model, pump()), *model, tournamentId,
                              reEntryButton->window().isCreated());
    CLobbyAction action = lobbyActionButton(in);
    // Announced: the register button shows, disabled.
    if (r.state == 'A')
        action = {0, false};
    std::vector<scl::IWindow*> created;
    // Position of the chosen button among the created ones; -1 as long as none matches.
    int index = -1;
    const scl::IButton* order[] = {registerButton.get(), unregisterButton.get(),
                                   takeSeatButton.get(), reEntryButton.get()};
    for (std::size_t i = 0; i < 4; ++i) {
        // While registering the re-entry button keeps its state.
        if (i == 3 && r.state == 'G')
            break;
        scl::IWindow& w = const_cast<scl::IButton*>(order[i])->window();
        if (!w.isCreated())
            continue;
        // The action counts all four buttons, while showOnlyButton() gets only those that exist,
        // so the index is translated. If the action is 2 and the skin has no unregister button,
        // created holds register and take seat, and the index becomes 1.
        if (static_cast<int>(i) == action.index)
            index = static_cast<int>(created.size());
        created.push_back(&w);
    }
    utils::showOnlyButton(action.enabled, index, created);
    labelTakeSeatButton(*takeSeatButton, action, *this);
    // With late registration the player may take another action and still register, so the
    // register button can stand beside the chosen one, but only if it is enabled. This has to come
    // after showOnlyButton(), which would hide it again.
    if (r.state != 'G' && in.registrationOpen && registerButton->window().isCreated())
        registerButton->window().show(registerButton->window().isEnabled());

    const CStringUtf8 title = tournamentLobbyCaption(model, &model->tournamentsStore(),
                                                     &model->account(), tournamentId, *this);
    // Notifications arrive often and the title seldom changes, so it is set only when it differs.
    CStringUtf8 current;
    getText(current);
    if (current != title)
        setText(title);
}

// ---- notifications and timers ----

void CTournamentLobby::onNotification(const cdm::CNotification* notification) {
    // Handling a notification may close and destroy this window. The guarded pointer turns null
    // with the Qt object; after that no member may be touched, not even to call the base class. It
    // is checked again after the base class has had its turn.
    const QPointer<QObject> window(qtObject());
    if (notification)
        dispatch(*notification);
    if (!window)
        return;
    CWidgetZevazDialog::onNotification(notification);
    if (window && isCreated())
        refresh();
}

// Chooses the lists a notification concerns. Most kinds carry a tournament's id, but a table
// update carries a table's id and the found player tables carry a request's id, so those two must
// not be filtered by ours.
void CTournamentLobby::dispatch(const cdm::CNotification& n) {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !isCreated())
        return;
    const std::int32_t kind = n.kind();
    const bool ours = n.objectId() == tournamentId;
    switch (kind) {
        // Nothing to reload: the refresh() that follows in onNotification() brings the buttons up
        // to date.
        case cdm::ntAuthorizationStateUpdated:
            return;
        case lobby_notifications::kTournamentUpdated:
        case lobby_notifications::kTournamentClosed:
            if (ours)
                onTournamentUpdated();
            return;
        case cdm::ntConnected:
            if (ours)
                scheduleReconnectRefresh();
            return;
        // Only this tournament's own server counts, and only once it is connected; before that a
        // refresh would ask in vain.
        case cdm::ntTournamentServerReceived:
            if (ours && model->serverManager().isTournamentServerConnected(tournamentId))
                scheduleReconnectRefresh();
            return;
        case kEntryStatusNotification:
        case lobby_notifications::kTournamentLevelUpdate:
            if (ours && infoGrid.isCreated())
                infoGrid.applySort();
            return;
        case lobby_notifications::kSatellitesStored:
            if (ours) {
                reloadSatellites();
                updateInformationText();
            }
            return;
        case lobby_notifications::kPlayersStored:
            // The grid is chosen before it is filled, so that the players go into the one on
            // display.
            if (ours) {
                showPlayersGrid();
                reloadPlayers();
            } else if (satellitesGrid.isCreated()) {
                // Players of another tournament may belong to one of the satellites, so that list
                // is loaded again; the players list of this window stays as it is.
                reloadSatellites();
                updateInformationText();
            }
            return;
        case lobby_notifications::kTableUpdated:
            // Table updates come for any table. Only one that is listed here is worth reloading
            // everything.
            if (std::any_of(tables.begin(), tables.end(),
                            [&n](const CTableInfo& t) { return t.tableId == n.objectId(); }))
                reloadAll();
            return;
        case lobby_notifications::kConfigUpdated:
            if (infoGrid.isCreated())
                infoGrid.applySort();
            reloadPlayers();
            // The interval is read before the timer is set; the other way round the timer would go
            // on with the old value until the next change.
            readRefreshInterval();
            setTimer(kRefreshTimer, tablesRefreshInterval, true);
            return;
        case lobby_notifications::kPlayerFoundTablesUpdated:
            onPlayerTablesFound(n);
            return;
        case lobby_notifications::kTablesListUpdated:
            reloadTables();
            return;
        case lobby_notifications::kResponse: {
            const CMessage* request = n.request();
            // Responses are seen by other windows too. Only one addressed to this window's sink is
            // taken, and the request's type then tells which answer it is.
            if (!request || !sink().isAddressed(&n))
                return;
            if (request->typeId() == CTournamentInfoDialog::kPrizeRequest)
                onPrizeDistribution(n);
            else if (request->typeId() == ITournamentLobbyCombinedPanel::kTicketListRequest)
                onGrantTicketList(n);
            return;
        }
        default:
            return;
    }
}

// Brings the window in line with the stored record: subscription, the player's entries, lists,
// satellites and prizes. It runs at opening, after a rebuild and on each update of the tournament,
// so each request in it has its own condition.
void CTournamentLobby::onTournamentUpdated() {
    cdm::CClientDataModel* model = dataModel();
    if (!model)
        return;
    const CTournamentInfoEx r = record();
    // Live updates make sense only in the states 'S' and 'R', and need a known server for this
    // tournament; otherwise a later update makes another attempt.
    if ((r.state == 'S' || r.state == 'R') &&
        model->serverManager().getServerForTournament(tournamentId))
        model->tournamentRequests().requestSubscribeTournament(tournamentId, self(), false);
    // The status of the player's entries can change during the game when re-buys are on, and for
    // type 'S' with a late registration limit. In these cases it is asked again for each entry on
    // every update.
    if ((r.state == 'R' && (r.tournamentFlags & tournament_flags::kRebuys)) ||
        ((r.state == 'S' || r.state == 'R') && r.TT == 'S' && r.lateRegistrationTimeLimit != 0)) {
        const std::uint32_t entries =
            model->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
        for (std::uint32_t i = 0; i < entries; ++i)
            model->tournamentRequests().requestPlayerInTournamentStatus(tournamentId, i, self());
    }
    // Stays true just while the lists are being refilled here; a reload added to this step belongs
    // between the two assignments.
    updatingLists = true;
    reloadAll();
    updatingLists = false;
    // Satellites are of use before the start and when entry is by ticket. The pending check stops
    // a series of updates from sending the same request again before the first is answered.
    if ((r.state == 'A' || r.state == 'G') && (r.entryMethod == 'T' || r.entryMethod == 'B') &&
        satellitesGrid.isCreated() &&
        !model->pendingRequests().isRequestPendingWith(lobby_requests::kSatellites, tournamentId,
                                                       "tournamentId", 0))
        model->tournamentRequests().requestTournamentSatellites(tournamentId, self());
    // Compares with the record seen last time and asks for the prizes only if something changed.
    // The new record is stored after the comparison; storing it earlier would make both equal and
    // the prizes would never be asked for again.
    if (!(r == tournament))
        m_manager.tournaments().requestTournamentPrizes(tournamentId, self());
    tournament = r;
}

// After a reconnect the data is asked for a little later and at a random moment, which spreads the
// requests of windows that reconnect together. The value is rounded to whole seconds, so the delay
// is 2000, 3000, 4000 or 5000 ms. A wait already running is kept, so repeated events neither
// prolong nor double it.
void CTournamentLobby::scheduleReconnectRefresh() {
    if (findTimer(kReconnectTimer))
        return;
    const double seconds = std::round(kel::base::system::randomInRange(2.0, 5.0));
    setTimer(kReconnectTimer, static_cast<int>(seconds * 1000), false);
}

void CTournamentLobby::onTimer(scl::CTimer* timer) {
    if (!timer)
        return;
    cdm::CClientDataModel* model = dataModel();
    switch (timer->id()) {
        case kRefreshTimer:
            m_manager.tournaments().requestTournamentInfo(tournamentId, self());
            break;
        // Fires once, so it stops itself first. The row is read now and not when the timer was
        // set, so after quick moves through the list only the table finally selected is asked for.
        case kTableTimer: {
            killTimer(kTableTimer);
            const CTableInfo* table =
                rowAt(tables, tablesGrid.isCreated() ? tablesGrid.selectedRow() : -1);
            if (model && table && model->serverManager().isTournamentServerConnected(tournamentId))
                model->tableRequests().requestTableState(table->tableId, self());
            m_manager.tournaments().requestTournamentInfo(tournamentId, self());
            return;
        }
        case kPlayerTimer: {
            killTimer(kPlayerTimer);
            // The entry may have gone from the list since the timer was set, hence the check. The
            // search starts with openWhenFound false: it selects the player's table in the list
            // but opens no window.
            const CPlayerInTournamentInfo* entry = selectedEntry();
            if (entry && entry->id != 0)
                findPlayerTable(entry->id, 0, false);
            return;
        }
        case kClockTimer:
            onClock();
            break;
        // The second half of scheduleReconnectRefresh(): both requests are repeated, because
        // updates may have been missed while the connection was down.
        case kReconnectTimer:
            m_manager.tournaments().requestTournamentInfo(tournamentId, self());
            m_manager.tournaments().requestTournamentPrizes(tournamentId, self());
            break;
        default:
            break;
    }
    CWidgetZevazDialog::onTimer(timer);
}

void CTournamentLobby::onClock() {
    const cdm::CClientDataModel* model = dataModel();
    // The local UTC time moved back by the server's offset: with an offset of 30 the clock shows
    // 30 seconds before the computer's time. Without a data model the offset counts as 0.
    const CStringUtf8 now =
        addSecondsToDateTime(utcNowAsString(), model ? -model->serverTimeOffset() : 0);
    if (timeLabel->window().isCreated())
        timeLabel->window().setText(formatTime(now, {}));
    // Sorting again brings rows that depend on the time up to date, such as a countdown.
    if (infoGrid.isCreated())
        infoGrid.applySort();
    // Uses the same corrected time, so that a wrong computer clock does not shift the moment at
    // which the start is checked.
    if (isStartRefreshDue(record(), now))
        m_manager.tournaments().requestTournamentInfo(tournamentId, self());
}

void CTournamentLobby::onPlayerTablesFound(const cdm::CNotification& n) {
    cdm::CClientDataModel* model = dataModel();
    // An id of 0 means that no answer is awaited. A different id belongs to an older search or to
    // another window, so findPlayerTable() called twice leaves only the last call in effect.
    if (!model || playerTablesRequestId == 0 || n.objectId() != playerTablesRequestId)
        return;
    // Handled once: a late copy of the answer reopens nothing.
    const bool open = openTableOnAnswer;
    playerTablesRequestId = 0;
    openTableOnAnswer = false;
    std::uint32_t found = 0;
    std::uint32_t foundEntry = 0;
    // The player may sit at tables of other tournaments and with other entries. A table counts
    // only if it has the requested entry and the store says that it belongs to this tournament.
    for (const auto& table : model->playerTables().getPlayerTables(n.objectId()).tables)
        for (std::uint32_t entry : table.entryIdxs)
            if (entry == requestedEntryIdx &&
                model->tablesStore().getTableInfo(table.tableId).tour == tournamentId) {
                found = table.tableId;
                foundEntry = entry;
            }
    if (found == 0)
        return;
    // Table and grid row share the same index, so the position in tables can be selected directly.
    // A table that is not listed is neither selected nor opened.
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].tableId == found) {
            if (tablesGrid.isCreated()) {
                tablesGrid.selectRow(static_cast<int>(i));
                tablesGrid.scrollToRow(static_cast<int>(i));
            }
            if (open)
                m_manager.tableOpener().openTable(tables[i], foundEntry, this, false);
            return;
        }
}

void CTournamentLobby::onPrizeDistribution(const cdm::CNotification& n) {
    const CMessage* reply = n.reply();
    // An answer of another type, such as an error, keeps the rows shown so far; they are cleared
    // only after this check.
    if (!reply || reply->typeId() != CTournamentInfoDialog::kPrizeReply)
        return;
    prizeDistribution.clear();
    for (const auto& item :
         reply->get(keys::TournamentPrizeDistributionResponse::distributionTable))
        if (isPaidPrizeRow(item.second))
            prizeDistribution.push_back(item.second);
    // The information text is updated together with the grid, as it may depend on the number of
    // paid places.
    if (prizeDistributionGrid.isCreated())
        prizeDistributionGrid.applySort();
    updateInformationText();
}

// Only the answer to this window's own request counts: the reply names no tournament, so the
// request's does.
void CTournamentLobby::onGrantTicketList(const cdm::CNotification& n) {
    std::vector<CGrantTicketInfo> tickets;
    std::uint32_t count = 0;
    // False means that the answer is not the awaited ticket list of this tournament.
    // awaitingTicketList is the same member that registerForTournament() hands on when it starts.
    if (!takeTicketListReply(n, tournamentId, awaitingTicketList, tickets, count))
        return;
    const CTournamentInfoEx r = record();
    // The record may have left the store in the meantime; an empty one has another id and stops
    // the registration. No currency is converted here: the flag is false, the source currency is
    // 0, and the rate 100000 with precision 5 reads as 1.00000.
    if (r.id == tournamentId)
        continueRegistration(r, tickets, count, false, 0, 100000, 5);
}

// ---- buttons ----

void CTournamentLobby::onButtonClicked(scl::IButton* button) {
    if (!button || !button->window().isCreated())
        return;
    const std::int32_t id = button->window().controlId();
    // Satellite buttons are made per row and have ids of their own, which the map leads back to a
    // satellite's tournament id. They are looked up before the fixed ids.
    if (const auto satellite = satelliteButtonIds.find(id); satellite != satelliteButtonIds.end()) {
        onSatelliteButton(satellite->second);
        return;
    }
    cdm::CClientDataModel* model = dataModel();
    switch (id) {
        case kCloseId:
            closeDialog(7);
            return;
        case kGoToId:
            goToSelectedTable();
            return;
        case kRegisterId:
            registerForTournament();
            return;
        case kMainLobbyId:
            if (gui::IZevazDialog* main = m_manager.appDialogs().mainWindow())
                main->bringToForeground();
            return;
        case kUnregisterId:
            unregisterFromTournament();
            return;
        case kTakeSeatId:
            takeSeat();
            return;
        case kTournamentInfoId:
            showTournamentInfo();
            return;
        case kPlayerInfoId:
            warningBoxAsync(getString("dlg.tournament-lobby.coming-soon"), "Vostra Zevaz", {});
            return;
        case kCashierId:
            openCashier();
            return;
        case kReEntryId:
            // Re-entry asks the player first, in code shared with other windows.
            if (model)
                reEnterTournamentOnceAsked(m_manager.tournaments(), model->tournamentsStore(),
                                           *this, tournamentId);
            return;
        default:
            return;
    }
}

void CTournamentLobby::onCheckBoxClicked(scl::ICheckBox* box) {
    if (box != satellitesInRegCheck.get())
        return;
    // The check box changes which of the known satellites are listed, so no request is needed.
    reloadSatellites();
    updateInformationText();
}

void CTournamentLobby::goToSelectedTable() {
    cdm::CClientDataModel* model = dataModel();
    const CTableInfo* table = rowAt(tables, tablesGrid.isCreated() ? tablesGrid.selectedRow() : -1);
    if (!model || !table)
        return;
    // A copy, because opening a table may reload the lists, and the pointer into tables would then
    // dangle in the loop below.
    const CTableInfo chosen = *table;
    std::vector<CPlayerInTournamentInfo> entries;
    model->tournamentsStore().getPlayerEntries(tournamentId, model->currentPlayerId(), entries);
    bool opened = false;
    // A player can have several entries in one tournament. The table is opened for each of them
    // that sits at it; if none does, it is opened once with entry index 0.
    for (const auto& entry : entries)
        if (entry.tableId == chosen.tableId) {
            m_manager.tableOpener().openTable(chosen, entry.plEntryIdx, this, false);
            opened = true;
        }
    if (!opened)
        m_manager.tableOpener().openTable(chosen, 0, this, false);
}

void CTournamentLobby::openCashier() {
    cdm::CClientDataModel* model = dataModel();
    if (model && model->session().loggedIn) {
        showWebCashier({}, {});
        return;
    }
    // After the login the whole function runs again and checks the session from the start, so a
    // login that did not succeed cannot reach the cashier.
    if (m_manager.session().showLoginDialog(this))
        setHandler([this] { openCashier(); });
}

// ---- registration and play ----

bool CTournamentLobby::isRegistrationOpen() const {
    return isTournamentRegistrationOpen(tournamentPanelParts(dataModel(), pump()), tournamentId);
}

// The steps are shared with other windows. This window supplies the question to ask, the mark for
// a ticket list it waits for, and what to do to start over: press its own register button again.
// If tickets have to be fetched first, onGrantTicketList() carries on.
void CTournamentLobby::registerForTournament() {
    startTournamentRegistration(cc::tournamentEntryParts(m_manager), *this, *this, tournamentId,
                                askRegister, awaitingTicketList,
                                [this] { onButtonClicked(registerButton.get()); });
}

// Common last step for this tournament and for its satellites. The record passed in decides which
// tournament is entered, so do not replace it with record().
void CTournamentLobby::continueRegistration(const CTournamentInfoEx& r,
                                            const std::vector<CGrantTicketInfo>& tickets,
                                            std::uint32_t count, bool useConversion,
                                            std::uint32_t sourceCurrencyId, std::int64_t rate,
                                            std::uint32_t precision) {
    cc::registerTournamentEntries(m_manager.tournaments(), this, r, tickets, count, useConversion,
                                  sourceCurrencyId, rate, precision);
}

void CTournamentLobby::onSatelliteButton(std::uint32_t s) {
    cdm::CClientDataModel* model = dataModel();
    if (s == 0 || !model)
        return;
    // satelliteRows holds, for each grid row, an index into satellites, so the row and the place
    // in satellites can differ. The pressed button's row becomes the selected one.
    for (std::size_t row = 0; row < satelliteRows.size(); ++row)
        if (satellites[satelliteRows[row]].id == s) {
            if (satellitesGrid.isCreated())
                satellitesGrid.selectRow(static_cast<int>(row));
            break;
        }
    if (!model->session().loggedIn) {
        // The id is captured by value, so after the login the same satellite is handled even if
        // the rows have changed meanwhile.
        if (m_manager.session().showLoginDialog(this))
            setHandler([this, s] { onSatelliteButton(s); });
        return;
    }
    const CTournamentInfoEx r = model->tournamentsStore().getTournamentInfo(s);
    // The store does not have this satellite yet. It is only asked for here; this press registers
    // nothing.
    if (r.id != s) {
        m_manager.tournaments().requestTournamentInfo(s, self());
        return;
    }
    bringToForeground();
    // For a player already registered the same button takes all of his entries out again.
    if (model->tournamentQueries().isRegisteredInTournament(s)) {
        model->tournamentQueries().requestUnregisterAllEntries(s, self());
        return;
    }
    CRegisterForTournamentDialog dialog(
        tournamentRegistrationParts(m_manager.dataModel(), m_manager.notificationPump()),
        m_manager.gameOptions(), r, CGrantTicketInfo(), 0);
    // The dialog runs its own event loop, in which this window can be destroyed. After it returns,
    // the pointer has to be checked before any member is used.
    const QPointer<QObject> alive(qtObject());
    if (askRegister(dialog) != 1 || !alive)
        return;
    continueRegistration(r, dialog.tickets, 1, dialog.useCurrencyConversion, dialog.exchangeRate.cf,
                         dialog.exchangeRate.er, dialog.exchangeRate.prec);
}

void CTournamentLobby::unregisterFromTournament() {
    cdm::CClientDataModel* model = dataModel();
    const CTournamentInfoEx r = record();
    // Checked again at the press, since the state, the login or the registration may have changed
    // after the button was drawn. If so, nothing is sent and refresh() corrects the buttons.
    if (model && mayUnregisterInState(r.state) && model->session().loggedIn &&
        model->tournamentQueries().isRegisteredInTournament(tournamentId)) {
        bringToForeground();
        model->tournamentQueries().requestUnregisterAllEntries(tournamentId, self());
        return;
    }
    refresh();
}

// Seats the player at once if all entries are confirmed. Otherwise it shows what the tournament
// costs and sends the confirmations after a yes; the seating itself does not happen in that call.
void CTournamentLobby::takeSeat() {
    cdm::CClientDataModel* model = dataModel();
    const CTournamentInfoEx r = record();
    if (!model || (r.state != 'S' && r.state != 'R'))
        return;
    if (model->tournamentQueries().areAllEntriesConfirmed(tournamentId)) {
        seatPlayerEntries(cc::tournamentEntryParts(m_manager), *this, tournamentId, self());
        return;
    }
    bringToForeground();
    const bool knockout = r.bnty_useKnockout && r.bnty_knockoutValue > 0;
    const bool fee = r.entryFee > 0;
    const CStringUtf8 name = r.name;
    const CStringUtf8 id = CStringUtf8::fromUInt32(r.id);
    // Three texts for three cases: with both knockout and fee, with one of them, with neither. For
    // a buy-in of 1000, a fee of 100 and a knockout of 500 the first text shows the parts and the
    // sums 1100 and 1600. The sums use satAdd(), so huge amounts from the server stop at the
    // range's end instead of overflowing.
    CStringUtf8 text;
    if (knockout && fee)
        text = fillPlaceholders(
            getString("dlg.tournament-lobby.ask-tournament-play1"),
            {name, id, moneyText(r.buyIn, r.MT), moneyText(r.entryFee, r.entryFeeMoneyType),
             moneyText(r.bnty_knockoutValue, r.bnty_MoneyType),
             moneyText(rec::satAdd(r.buyIn, r.entryFee), r.MT),
             moneyText(rec::satAdd(rec::satAdd(r.buyIn, r.entryFee), r.bnty_knockoutValue), r.MT)});
    else if (knockout || fee) {
        // Exactly one of the two is set here, so the knockout flag is enough to choose the amount
        // and its money type.
        const std::int64_t extra = knockout ? r.bnty_knockoutValue : r.entryFee;
        const std::int32_t extraType = knockout ? r.bnty_MoneyType : r.entryFeeMoneyType;
        text = fillPlaceholders(getString("dlg.tournament-lobby.ask-tournament-play2"),
                                {name, id, moneyText(r.buyIn, r.MT), moneyText(extra, extraType),
                                 moneyText(rec::satAdd(r.buyIn, extra), r.MT)});
    } else {
        text = formatTournamentText("dlg.tournament-lobby.ask-tournament-play3", name, r.id,
                                    moneyText(r.buyIn, r.MT));
    }
    // The question does not block, so the window may be gone when the answer comes. The pointer is
    // captured by value and checked before this is used.
    const QPointer<QObject> alive(qtObject());
    questionBoxAsync(text, getString("dlg.tournament-lobby.msg-tournament-start-confirmation"),
                     [this, alive](int answer, bool) {
                         cdm::CClientDataModel* m = alive ? dataModel() : nullptr;
                         if (!m || answer != scl::kModalYes)
                             return;
                         // Counted when the answer arrives and not when the question was asked, so
                         // entries added or removed in between are taken into account. Each entry
                         // needs its own confirmation.
                         const std::uint32_t n =
                             m->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
                         for (std::uint32_t i = 0; i < n; ++i)
                             m->tournamentRequests().requestTournamentConfirm(tournamentId, i,
                                                                              self());
                     });
}

void CTournamentLobby::showTournamentInfo() {
    bringToForeground();
    // The dialog gets a copy of the record as it is now and asks for the prizes itself.
    CTournamentInfoDialog dialog(tournamentPanelParts(dataModel(), pump()), m_manager.tournaments(),
                                 record());
    dialog.doModal(this, false);
}

// Asks where a player's entry is sitting; the answer comes later to onPlayerTablesFound(). Without
// a connection to the tournament's server nothing is sent and an earlier search stays in force.
void CTournamentLobby::findPlayerTable(std::uint32_t playerId, std::uint32_t entryIdx,
                                       bool openWhenFound) {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !model->serverManager().isTournamentServerConnected(tournamentId))
        return;
    requestedPlayerId = playerId;
    requestedEntryIdx = entryIdx;
    // This id recognises the answer. A new search overwrites it together with the entry and the
    // open flag, so a late answer to the previous search is ignored.
    playerTablesRequestId =
        model->lobbyRequests().requestPlayerTablesInTournament(tournamentId, playerId, self());
    openTableOnAnswer = openWhenFound;
}

}  // namespace Zevaz::forms
