/*
 * Plays the table window in tests without any game behind it. Tests set the public flags, which
 * the query methods hand back, and read what was asked of the window from the calls list or from
 * fields holding the last value set. The part getters return the object itself, so requests made
 * through different parts land in one list, in order. Table, entry and replay flag form its
 * identity, and openTable can change all three after construction.
 */
#pragma once

// A stand-in table window for the application manager's tests: a skinned widget dialog over
// a fixture layout, registered under the table window key, that records what the manager asks
// of it. It answers as a playing window, a replay window and a poker window alike (the flags
// say which it is); the rummy flag answers isRummy only. Header only (the support library
// does not link the windows).

#include <cstdint>
#include <string>
#include <vector>

#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableWindow.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/TableInfo.h"

namespace vztest {

class StandInTableWindow : public Zevaz::gui::CWidgetZevazDialog,
                           public Zevaz::cc::ITablePlayWindow,
                           public Zevaz::cc::ITableSeatControls,
                           public Zevaz::cc::ITableSeating,
                           public Zevaz::cc::ITableAutoActions,
                           public Zevaz::cc::ITableTournamentResults,
                           public Zevaz::cc::ITableSpinSlotMachine,
                           public Zevaz::cc::ITableReplayWindow,
                           public Zevaz::cc::ITableBigBlindSitOut,
                           public Zevaz::cc::ITableBigBlindWindow,
                           public Zevaz::gui::CGameOptionsHolder {
public:
    // The loader is held by reference and must outlive the window, while the table is copied.
    StandInTableWindow(Zevaz::gui::CResLoader& loader, Zevaz::cdm::CClientDataModel* model,
                       Zevaz::cc::CNotificationPump* pump,
                       Zevaz::gui::CZevazDialogsHolder* registry,
                       const Zevaz::CTableInfoPermanent& table, bool replay = false)
        : CWidgetZevazDialog(model, pump, registry, false),
          m_loader(loader),
          m_table(table),
          m_replay(replay) {
        // With deletion on finish turned off, the window's maker owns it and can still read its
        // records after it closes.
        setDeleteWhenFinished(false);
    }

    // ---- the dialog ----
    kel::base::CStringUtf8 getLayoutPath() const override { return "/table"; }
    // Built from the current members at each call, so the key changes after openTable or
    // switchEntry.
    kel::base::CStringUtf8 getDialogType() const override {
        return Zevaz::cc::makeTableDialogKey(Zevaz::cc::isFastFoldTable(m_table), m_table.tableId,
                                             m_replay, m_entry);
    }
    Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }
    void bringToForeground() override {
        // Counted before the base class acts, so each request counts whatever comes of it.
        ++broughtForward;
        CWidgetZevazDialog::bringToForeground();
    }
    // The stacking the manager leaves: the window raised last is on top.
    void raise() override {
        raisedTurn = ++raisedTurns;
        CWidgetZevazDialog::raise();
    }

    // ---- the table window ----
    Zevaz::gui::IZevazDialog* tableDialog() override { return this; }
    std::uint32_t tableId() const override { return m_table.tableId; }
    std::uint32_t tournamentId() const override { return m_table.tour; }
    std::uint32_t playerEntryIndex() const override { return m_entry; }
    bool isReplay() const override { return m_replay; }
    bool isRummy() const override { return rummy; }
    void openTable(const Zevaz::CTableInfoPermanent& table, std::uint32_t entry,
                   bool replay) override {
        // Leaves no entry in calls; a test sees the change through tableId, playerEntryIndex and
        // isReplay.
        m_table = table;
        m_entry = entry;
        m_replay = replay;
    }
    // Each part of the playing window is the stand-in itself.
    Zevaz::cc::ITableSeatControls& seatControls() override { return *this; }
    Zevaz::cc::ITableSeating& seating() override { return *this; }
    Zevaz::cc::ITableAutoActions& autoActions() override { return *this; }
    Zevaz::cc::ITableTournamentResults& tournamentResults() override { return *this; }
    Zevaz::cc::ITableSpinSlotMachine& spinSlotMachine() override { return *this; }
    Zevaz::cc::ITableBigBlindSitOut& bigBlindSitOut() override { return *this; }
    bool isPlayerSeated() const override { return seated; }
    bool isPlayerSittingOut() const override { return sittingOut; }
    bool isSitOutChecked() const override { return sitOutChecked; }
    bool isSitOutNextBigBlindChecked() const override { return sitOutNextBigBlind; }
    void setSitOutNextBigBlind(bool on) override {
        // Recorded even when the flag already has this value, so repeated requests stay visible.
        calls.push_back(on ? "sitOutNextBB" : "noSitOutNextBB");
        sitOutNextBigBlind = on;
    }
    // Sitting in or out is only recorded: sittingOut stays as the test set it.
    void sitIn() override { calls.push_back("sitIn"); }
    void sitOut() override { calls.push_back("sitOut"); }
    void setFrameColour(std::uint32_t colour) override { frameColour = colour; }
    void setSeatRotation(std::int32_t rotation) override {
        calls.push_back("rotation " + std::to_string(rotation));
    }
    Zevaz::cc::AutoActionStates getAutoActionStates() const override { return autoActionStates; }
    void setAutoActionStates(const Zevaz::cc::AutoActionStates& states) override {
        // The states are kept for reading back, and the list notes only that they were set.
        autoActionStates = states;
        calls.push_back("autoActions");
    }
    void setPreventLeave(bool on) override { preventLeave = on; }
    // The text is copied, so why need not outlive the call, but it must not be null.
    void noteCloseReason(const char* why) override { closeReason = why; }
    void setOpenedForSpin(bool on) override { openedForSpin = on; }
    bool isOpenedForSpin() const override { return openedForSpin; }
    // Only the total is recorded, 500 giving "spin 500"; the list of values is dropped.
    void showSpinSlotMachine(std::int64_t total, const std::vector<std::int64_t>&) override {
        calls.push_back("spin " + std::to_string(total));
    }
    void showTournamentPrizeResult(const kel::base::CStringUtf8& text) override {
        calls.push_back(std::string("prize ") + text.c_str());
    }
    void showTournamentResult(const kel::base::CStringUtf8& text) override {
        calls.push_back(std::string("result ") + text.c_str());
    }
    void switchEntry(std::uint32_t entry) override {
        // The table stays the same, so of the window's identity only the entry changes.
        m_entry = entry;
        calls.push_back("switchEntry " + std::to_string(entry));
    }
    // Seat 3 with reserved set gives "takeSeat 3 reserved". The seated flag does not follow; a
    // test that needs it sets it.
    void takeSeat(std::int32_t seat, bool reserved) override {
        calls.push_back("takeSeat " + std::to_string(seat) + (reserved ? " reserved" : ""));
    }
    bool loadHand(std::uint32_t gameId) override {
        calls.push_back("loadHand " + std::to_string(gameId));
        // Reports success for any hand without loading one.
        return true;
    }

    // The answers to the manager's questions, all starting at no.
    bool seated = false;
    bool sittingOut = false;
    bool sitOutChecked = false;
    bool sitOutNextBigBlind = false;
    bool rummy = false;
    bool preventLeave = false;
    std::string closeReason;
    bool openedForSpin = false;
    std::uint32_t frameColour = 0;
    int broughtForward = 0;
    // Zero means not raised yet, as the first turn is 1.
    int raisedTurn = 0;  // when it was last raised, of every stand-in's turns
    static inline int raisedTurns = 0;
    Zevaz::cc::AutoActionStates autoActionStates;
    // Entries are compared as text, so changing a wording above breaks the tests that expect it.
    std::vector<std::string> calls;

private:
    Zevaz::gui::CResLoader& m_loader;
    Zevaz::CTableInfoPermanent m_table;
    std::uint32_t m_entry = 0;
    bool m_replay;
};

// The fixture skin's table layout: 800 x 560, at least 400 x 280.
inline const char* standInTableLayout() {
    // The table element is the one getLayoutPath names with "/table", so the two must change
    // together.
    return "<skin><table><pos x=\"0\" y=\"0\" w=\"800\" h=\"560\"/>"
           "<min-size w=\"400\" h=\"280\"/></table></skin>";
}

}  // namespace vztest
