/*
 * Builds the window side of the information panel on top of a given panel base: it creates the
 * labels from a table and keeps them fresh. Loading the layout starts a one-second timer, and its
 * ticks, like notifications about this tournament, end in refreshInfo, which reads the store and
 * rewrites the labels. startRefreshTimer is the common way to begin again, both after loading and
 * after a change of tournament, and it resets lobbyState so that the next refresh sets it anew.
 * Labels exist from construction, but get a window only if the skin has their path.
 */
#pragma once

#include <QPointer>

#include <iterator>

#include "base/system/DateTime.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"

namespace Zevaz::forms {

// Ties a label to its node in the skin. The path is relative to the panel's own layout path, and
// nodePath completes it when the label is created.
struct CCommonInfoLabelRow {
    ITournamentCommonInfoPanel::ELabel label;
    const char* path;
    const char* captionKey;  // null: a value label
};

// The labels in the order the layout pass creates them.
inline constexpr CCommonInfoLabelRow kCommonInfoLabelOrder[] = {
    {ITournamentCommonInfoPanel::kId, "/lblinfotournid", nullptr},
    {ITournamentCommonInfoPanel::kName, "/lblinfotournname", nullptr},
    {ITournamentCommonInfoPanel::kState, "/lblinfotournstate", nullptr},
    {ITournamentCommonInfoPanel::kTag, "/lblinfotourntag", nullptr},
    {ITournamentCommonInfoPanel::kStyleLabel, "/lblinfotournstylelabel", nullptr},
    {ITournamentCommonInfoPanel::kStartLeft, "/lblinfotournstartleft", nullptr},
    {ITournamentCommonInfoPanel::kLateRegLeft, "/lblinfotournlateregleft", nullptr},
    {ITournamentCommonInfoPanel::kGame, "/lblinfotourngame", nullptr},
    {ITournamentCommonInfoPanel::kBuyInKnockout, "/lblinfotournbuyin", nullptr},
    {ITournamentCommonInfoPanel::kTables, "/lbltables", nullptr},
    {ITournamentCommonInfoPanel::kCapTables, "/lblcaptables", "dlg.tournament-lobby.lbl-tables"},
    {ITournamentCommonInfoPanel::kOnline, "/lblonline", nullptr},
    {ITournamentCommonInfoPanel::kCapOnline, "/lblcaponline", "dlg.tournament-lobby.lbl-online"},
    {ITournamentCommonInfoPanel::kSeated, "/lblseated", nullptr},
    {ITournamentCommonInfoPanel::kCapSeated, "/lblcapseated", "dlg.tournament-lobby.lbl-seated"},
    {ITournamentCommonInfoPanel::kTime, "/lbltime", nullptr},
    {ITournamentCommonInfoPanel::kCapTime, "/lblcaptime", "dlg.tournament-lobby.lbl-time"},
    {ITournamentCommonInfoPanel::kChips, "/lblchips", nullptr},
    {ITournamentCommonInfoPanel::kCapChips, "/lblcapchips", "dlg.tournament-lobby.lbl-chips"},
    {ITournamentCommonInfoPanel::kStatus, "/lblstatus", nullptr},
    {ITournamentCommonInfoPanel::kComment, "/lblcomment", nullptr},
    {ITournamentCommonInfoPanel::kCapStatus, "/lblcapstatus", "dlg.tournament-lobby.lbl-status"},
    {ITournamentCommonInfoPanel::kRegStart, "/lblregstart", nullptr},
    {ITournamentCommonInfoPanel::kCapRegStart, "/lblcapregstart",
     "dlg.tournament-lobby.lbl-registration-at"},
    {ITournamentCommonInfoPanel::kStart, "/lblstart", nullptr},
    {ITournamentCommonInfoPanel::kCapStart, "/lblcapstart",
     "dlg.tournament-lobby.lbl-tournament-start-at"},
    {ITournamentCommonInfoPanel::kStarted, "/lblstarted", nullptr},
    {ITournamentCommonInfoPanel::kCapStarted, "/lblcapstarted",
     "dlg.tournament-lobby.lbl-tournament-started-at"},
    {ITournamentCommonInfoPanel::kRunningTime, "/lblrunningtime", nullptr},
    {ITournamentCommonInfoPanel::kCapRunningTime, "/lblcaprunningtime",
     "dlg.tournament-lobby.lbl-running-time"},
    {ITournamentCommonInfoPanel::kEnded, "/lblended", nullptr},
    {ITournamentCommonInfoPanel::kCapEnded, "/lblcapended", "dlg.tournament-lobby.lbl-finished-at"},
    {ITournamentCommonInfoPanel::kTotalTime, "/lbltotaltime", nullptr},
    {ITournamentCommonInfoPanel::kCapTotalTime, "/lblcaptotaltime",
     "dlg.tournament-lobby.lbl-total-time"},
    {ITournamentCommonInfoPanel::kGameType, "/lblgametype", nullptr},
    {ITournamentCommonInfoPanel::kCapGameType, "/lblcapgametype",
     "dlg.tournament-lobby.lbl-game-type"},
    {ITournamentCommonInfoPanel::kBuyIn, "/lblbuyin", nullptr},
    {ITournamentCommonInfoPanel::kCapBuyIn, "/lblcapbuyin", "dlg.tournament-lobby.lbl-buy-in"},
    {ITournamentCommonInfoPanel::kPrizePool, "/lblprizepool", nullptr},
    {ITournamentCommonInfoPanel::kCapPrizePool, "/lblcapprizepool",
     "dlg.tournament-lobby.lbl-prize-pool"},
    {ITournamentCommonInfoPanel::kLateReg, "/lbllatereg", nullptr},
    {ITournamentCommonInfoPanel::kCapLateReg, "/lblcaplatereg",
     "dlg.tournament-lobby.lbl-late-reg"},
    {ITournamentCommonInfoPanel::kCapBounty, "/lblcapbounty",
     "dlg.tournament-lobby.info-tourn-knockout-reward-common"},
    {ITournamentCommonInfoPanel::kBounty, "/lblbounty", nullptr},
};
// Compares only the counts. A label listed twice while another is left out would still compile,
// and the missing one would never get a window. A new ELabel therefore needs both a row here and a
// higher kLabelCount.
static_assert(std::size(kCommonInfoLabelOrder) == ITournamentCommonInfoPanel::kLabelCount);

// The common information panel over a panel base; panels that show these labels together
// with their own controls derive from it.
template <class PanelBase>
class CTournamentCommonInfoPanelImpl : public PanelBase, public ITournamentCommonInfoPanel {
public:
    // Creates all label objects at once, for the kind of this panel, because label() dereferences
    // them even when only asking whether a window exists. The parts are copied, but the objects
    // they point to, such as the tournaments store, stay outside the panel's ownership.
    CTournamentCommonInfoPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                   const kel::base::CStringUtf8& path)
        : PanelBase(parts.model, parts.pump, nullptr, false),
          ITournamentCommonInfoPanel(id, path),
          parts(parts) {
        this->setDeleteWhenFinished(false);  // its owner deletes it
        for (auto& label : labels)
            label = scl::IStatic::create(this->kind());
    }

    gui::IZevazPanel* panel() override { return this; }
    // An empty path selects the common panel layout.
    kel::base::CStringUtf8 getLayoutPath() const override {
        return layoutPath.isEmpty() ? kel::base::CStringUtf8("/tournamentinfopanel") : layoutPath;
    }
    // The type follows the layout, so panels with different layouts also have different types.
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    // The base goes first: startRefreshTimer refreshes immediately, and that refresh skips labels
    // that have no window yet.
    void loadLayout() override {
        PanelBase::loadLayout();
        startRefreshTimer();
    }

    // Runs through the table in its order, after the base has made its own controls.
    void createControls() override {
        PanelBase::createControls();
        for (const CCommonInfoLabelRow& row : kCommonInfoLabelOrder) {
            scl::IStatic& target = *labels[row.label];
            // A path the skin does not have is no error. The label stays without a window, and the
            // refresh code passes over it.
            if (!this->controlExists(row.path, target.window()))
                continue;
            // The two bounty labels start out hidden until a refresh finds a bounty flag in the
            // record.
            const bool hidden = row.label == kCapBounty || row.label == kBounty;
            // Captions get their text here once; later refreshes change only their visibility.
            // Value labels start empty.
            this->getResLoader().createStatic(
                this, -1, this->nodePath(row.path), hidden ? 0x40 : 0,
                row.captionKey ? this->getString(row.captionKey) : kel::base::CStringUtf8(),
                &target);
            // Value labels show texts from the tournament record, such as its name and comment, so
            // they are set to plain text. Captions come from the skin and are left as they are.
            if (!row.captionKey)
                showAsPlainText(target);
        }
    }

    // Before the window exists only the id is stored; loadLayout starts the refresh later. With
    // the same id the running timer and lobbyState stay untouched.
    void setTournament(std::uint32_t id) override {
        if (id == tournamentId)
            return;
        tournamentId = id;
        if (this->isCreated())
            startRefreshTimer();
    }

    // Resets lobbyState even without a window, so the first refresh that follows determines it
    // again for the current tournament.
    void startRefreshTimer() override {
        lobbyState = 'U';
        if (!this->isCreated())
            return;
        // Handles the new timer at once as if it had fired, so the labels are filled now and not
        // one second later.
        onTimer(this->setTimer(kRefreshTimerId, 1000, true));
    }

    // The panel passes itself as the source of the texts, since its base is also the skin's string
    // table.
    void refreshInfo() override { refreshFromStore(parts.tournaments, now(), *this); }

    void onTimer(scl::CTimer* timer) override {
        if (timer && timer->id() == kRefreshTimerId) {
            scl::IWindow& time = label(kTime).window();
            if (time.isCreated()) {
                // The offset is client time minus server time, so taking it away gives the
                // server's clock: with the client 5 seconds ahead, 5 seconds are subtracted.
                const std::int32_t offset = serverTimeOffset(this->modelBasics());
                time.setText(this->formatTime(addSecondsToDateTime(now(), -offset), {}));
            }
            refreshInfo();
        }
        // The base also gets the panel's own refresh timer, after the labels are updated. A null
        // timer is ignored altogether.
        if (timer)
            PanelBase::onTimer(timer);
    }

    // Refreshes at once when the notification is about this tournament, without waiting for the
    // next tick. It does not reset lobbyState, so a change of state can still be told from the one
    // laid out.
    void onNotification(const cdm::CNotification* notification) override {
        // Taken before the refresh, because the window may be destroyed during it. The QPointer is
        // then null, and the base, which would be gone too, is not called.
        const QPointer<QObject> window(this->qtObject());
        if (notification &&
            (notification->kind() == lobby_notifications::kTournamentUpdated ||
             notification->kind() == lobby_notifications::kTournamentClosed) &&
            notification->objectId() == tournamentId)
            refreshInfo();
        if (window)
            PanelBase::onNotification(notification);
    }

    // The base handles the new size first, because placeStateLabel works from the current
    // positions of the name and state labels.
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override {
        PanelBase::onResized(oldSize, newSize);
        placeStateLabel();
    }

    // What the panel reads, and what panels deriving from it are made with.
    const CTournamentPanelParts parts;

private:
    // The single source of the current time for both the clock label and the countdowns, so a
    // clock that has been set governs them together.
    kel::base::CStringUtf8 now() const { return clock ? clock() : utcNowAsString(); }
};

}  // namespace Zevaz::forms
