#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/utils/LabelStyle.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/dialogs/SelectedTournamentDetails.h"

namespace Zevaz::cdm {
class CLobbyRequests;
class CTournamentQueries;
class CTournamentRequests;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

class CMainLobbyTournamentDetailsPanel;

using kel::base::CStringUtf8;

// A tournament's colour mark: optional decimal flags (bit 0 bold, bit 1 italic) before "#",
// then "#RRGGBB" or "#AARRGGBB". A colour of another length counts as none; flags count only
// when something stands before "#".
struct CColorMarkDef {
    bool hasColor = false;
    std::uint32_t color = 0;  // as skin colours: red in the low byte, alpha in the high one
    bool hasFlags = false;
    bool bold = false;
    bool italic = false;
};
CColorMarkDef parseColorMark(const CStringUtf8& mark);

// What the player's tournaments send beside what their details read: the player's tournaments
// and single unregistrations, the tournaments list, and every entry of one tournament given back.
struct CMyTournamentsRequests {
    cdm::CTournamentRequests& tournaments;
    cdm::CLobbyRequests& lobby;
    cdm::CTournamentQueries& unregistering;
};

// The tournaments the logged-in player is registered in: a sortable grid kept current from
// the data model, a per-row unregister button, and an unregister-from-all box acted on when
// the dialog closes with its close result, once the player has answered its question. A batch
// ends when every reply is in: the dialog closes when none failed, else it warns and stays open.
class CMyTournamentsDialogBase : public gui::CWidgetZevazDialog,
                                 public scl::IButtonEvents,
                                 public scl::IGridEvents,
                                 public scl::ICheckBoxEvents {
public:
    enum : int {
        kGridId = 10701,
        kRowUnregisterId = 10702,
        kUnregisterAllId = 10703,
        kViewId = 10704,
        kCloseId = 7,
    };
    enum : std::int32_t {
        kUnregisterRequest = 46,
        kPlayerTournamentsRequest = 246,
    };
    // Asks Yes/No without a loop of its own and hands the answer on later (or at once).
    using Answer = std::function<void(bool yes)>;
    using Question =
        std::function<void(const CStringUtf8& text, const CStringUtf8& caption, Answer answer)>;

    // A registered dialog is listed with the open windows under its layout path, so that a
    // second opening finds it. The parts' model is not null.
    CMyTournamentsDialogBase(const CTournamentDetailsParts& parts,
                             const CMyTournamentsRequests& requests, bool registered);
    ~CMyTournamentsDialogBase() override;

    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override;
    void onRequestFailed(const cdm::CNotification* notification) override;
    bool canClose(int result) override;
    void destroyWindow() override;

    virtual bool isMyTournamentsDialog() const { return true; }
    virtual bool acceptsTournament(const CTournamentInfo& tournament) const = 0;
    virtual void onPlayerTournamentsUpdated(const cdm::CNotification* notification);
    // The player's tournaments request got its answer, whatever it was.
    virtual void onPlayerTournamentsAnswered() {}
    virtual CStringUtf8 unregisterAllCaption() const = 0;
    virtual int closeResult() const = 0;
    virtual CStringUtf8 gridHeaderPrefix() const = 0;
    virtual CStringUtf8 initialSortColumn() const = 0;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}

    int getRowCount(scl::CGrid* grid) override;
    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override;
    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int column,
                                    scl::ColorWord color) override;
    scl::ColorWord getCellBackgroundColor(scl::CGrid* grid, int row, int column,
                                          scl::ColorWord color) override;
    scl::CFontInfo getCellFont(scl::CGrid* grid, int row, int column,
                               const scl::CFontInfo& font) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;
    void onAfterRefresh(scl::CGrid* grid) override;

    void rebuildList();
    // Asks first, naming the tournament and what comes back; on Yes every entry of the player
    // in it goes, the last first. Nothing is offered for a tournament the room keeps.
    void unregisterAllEntries(const CTournamentInfo& tournament);
    // The question asked before unregistering from the tournament.
    CStringUtf8 unregisterQuestion(const CTournamentInfo& tournament) const;
    void showSelectedTournamentLobby();

    const std::vector<CTournamentInfo>& rows() const { return m_records; }
    const std::set<std::pair<std::uint32_t, std::uint32_t>>& pendingUnregistrations() const {
        return m_pending;
    }
    bool batchFailed() const { return m_batchFailed; }
    std::uint32_t selectedTournamentId() const { return m_details.awaited(); }
    scl::CGrid& grid() { return *m_grid; }
    scl::ICheckBox& unregisterAllBox() { return *m_unregisterAll; }
    // The selected tournament's details where the skin places them; else null.
    CMainLobbyTournamentDetailsPanel* detailsPanel() const { return m_detailsPanel; }
    // One per row; null for a row whose tournament the room will not unregister.
    const std::vector<std::unique_ptr<scl::IButton>>& rowButtons() const { return m_rowButtons; }
    // Seam: the Yes/No question.
    void setQuestion(Question question) { m_question = std::move(question); }

protected:
    // What the kinds add after the shared controls.
    virtual void createKindControls() {}
    void requestLists();
    int selectedRow() const;
    const CTournamentInfo* rowRecord(int row) const;
    const void* self() const { return dynamic_cast<const void*>(this); }

private:
    void onUnregisterReply(const cdm::CNotification* notification);
    // Yes to unregistering from all: the batch goes out, or the dialog closes when it is empty.
    void unregisterAllThenClose(int result);
    void rebuildRowButtons();
    bool ownsColumn(int column, const char* name) const;
    void createDetailsPanel();
    void deleteDetailsPanel();
    void updateDetailsPanel();

    const CTournamentDetailsParts m_parts;
    const CMyTournamentsRequests m_requests;
    std::vector<CTournamentInfo> m_records;
    std::vector<std::size_t> m_rows;
    std::unordered_map<std::uint32_t, utils::CLabelStyle> m_labels;
    std::vector<std::unique_ptr<scl::IButton>> m_rowButtons;
    std::set<std::pair<std::uint32_t, std::uint32_t>> m_pending;
    bool m_batchFailed = false;
    // The batch completed: the close it asks for goes through without a new batch.
    bool m_batchDone = false;
    // The unregister-all question is up: a close asked meanwhile waits for its answer.
    bool m_asking = false;

    std::unique_ptr<scl::CGrid> m_grid;
    std::unique_ptr<scl::IStatic> m_listCaption;
    std::unique_ptr<scl::ICheckBox> m_unregisterAll;
    CSelectedTournamentDetails m_details;
    // Owned by the window as its panel.
    gui::CPanelRef<CMainLobbyTournamentDetailsPanel> m_detailsPanel;
    Question m_question;
};

// The player's tournaments (and, as a kind of it, the player's spin-and-go tournaments):
// modeless, with a view button that opens the selected tournament's lobby.
class CMyTournamentsDialog : public CMyTournamentsDialogBase {
public:
    CMyTournamentsDialog(const CTournamentDetailsParts& parts,
                         const CMyTournamentsRequests& requests);
    ~CMyTournamentsDialog() override;

    CStringUtf8 getLayoutPath() const override { return "/mytournaments"; }
    bool acceptsTournament(const CTournamentInfo& tournament) const override;
    CStringUtf8 unregisterAllCaption() const override;
    int closeResult() const override { return kCloseId; }
    CStringUtf8 gridHeaderPrefix() const override { return "dlg.mainlobby.tournaments-grid.hdr."; }
    CStringUtf8 initialSortColumn() const override { return "start"; }
    void refresh() override;
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;

protected:
    void createKindControls() override;

private:
    std::unique_ptr<scl::IButton> m_view;
    std::unique_ptr<scl::IButton> m_close;
};

class CMySpinTournamentsDialog : public CMyTournamentsDialog {
public:
    using CMyTournamentsDialog::CMyTournamentsDialog;
    CStringUtf8 getLayoutPath() const override { return "/my_spin_tournaments"; }
    bool acceptsTournament(const CTournamentInfo& tournament) const override;
};

// The confirmation before a log-out (mode 0) or closing the program (mode 1) while the
// player is registered in tournaments still registering: 1 lets the opener go on.
class CUnregisterFromTournamentsDialog : public CMyTournamentsDialogBase {
public:
    CUnregisterFromTournamentsDialog(const CTournamentDetailsParts& parts,
                                     const CMyTournamentsRequests& requests, std::int32_t mode);
    ~CUnregisterFromTournamentsDialog() override;

    CStringUtf8 getLayoutPath() const override { return "/unregister_from_tournaments"; }
    bool isMyTournamentsDialog() const override { return false; }
    bool acceptsTournament(const CTournamentInfo& tournament) const override;
    CStringUtf8 unregisterAllCaption() const override;
    int closeResult() const override { return 1; }
    CStringUtf8 gridHeaderPrefix() const override {
        return "dlg.unregister-from-tournaments.tournaments-grid.hdr.";
    }
    CStringUtf8 initialSortColumn() const override { return "tournament"; }
    void onPlayerTournamentsUpdated(const cdm::CNotification* notification) override;
    void onPlayerTournamentsAnswered() override;

    scl::IButton& yesButton() { return *m_yes; }
    scl::IButton& noButton() { return *m_no; }

protected:
    void createKindControls() override;

private:
    std::int32_t m_mode;
    std::unique_ptr<scl::IStatic> m_confirmation;
    std::unique_ptr<scl::IButton> m_yes;
    std::unique_ptr<scl::IButton> m_no;
};

}  // namespace Zevaz::forms
