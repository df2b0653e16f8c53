#pragma once

#include "table/panels/money/InsurancePanels.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

class CTableChatNotesStatInfoPanel;
class CTableChineseCombinationsPanel;

// The poker table window: the poker game data helper, graphics data and scene over the common
// window. Chinese-poker tables take the "/table_chinese" layout (the helper's choice).
class CTableDialog : public CPokerPlayDialog, public IInsuranceHost {
public:
    // An id of its own: 11767 is the club's buy-in authorisations button.
    static constexpr int kChatNotesId = 11790;

    CTableDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                 gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CTableDialog() override;

    // The common binding, then the layout choice: a Chinese game takes "/table_chinese" when
    // the skin has it.
    void openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                   bool replay) override;
    // A Chinese-poker table also gets the hands-results panel when the skin has one.
    void createControls() override;
    // The hands-results panel shows from the second hand of a batch on.
    void refresh() override;
    // An insurance offer for this table opens (or restarts) the insurance panel.
    void onNotification(const cdm::CNotification* notification) override;
    gui::IZevazPanel* handsResultsPanel() const { return m_handsResults; }

    // ---- the Chinese combinations panel ----
    static constexpr int kShowCombinationsId = 11762;
    static constexpr int kHideCombinationsId = 11763;
    // Shows the panel raised, or hides it; nothing without one.
    void showChineseCombinationsPanel(bool show);
    void refreshChineseCombinationsPanel() override;
    CTableChineseCombinationsPanel* combinationsPanel() const;

    // ---- the chat, notes, statistics and information panel ----
    // "/btnchatnotes": shows the tabbed panel (made on the first press), a second press hides
    // it.
    void toggleChatNotesPanel();
    CTableChatNotesStatInfoPanel* chatNotesPanel() const;
    bool isChatNotesPanelShown() const;
    // The tabbed panel on the tab; false when the panel has no such tab.
    bool showTabPanel(int tabId);
    // An open insurance panel is made again in the rebuilt form.
    scl::IButton& chatNotesButton() { return *m_chatNotesButton; }

    // ---- all-in insurance ----
    // The open compact or full panel (null when none is open).
    CInsuranceMiniPanel* insurancePanel() const;
    // Replaces an open insurance panel by a new one for the offer.
    void createInsurancePanel(const CInsuranceOffer& offer, bool full);
    std::uint32_t insuranceTableId() const override { return m_table.tableId; }
    std::int32_t insuranceMoneyType() const override { return m_table.MT; }
    std::int32_t insuranceGameType() const override { return currentGameType(); }
    bool latestPauseType(std::int32_t& pauseType) const override;
    void showInsurancePanel(const CInsuranceOffer& offer, bool full) override;
    gui::CGameDataHelperBase* insuranceGameData() const override { return m_helper.get(); }
    const scl::CImageMatrix* insuranceCardImages() const override;
    cc::CClubPurchasingService* insurancePurchasing() const override;

protected:
    std::unique_ptr<gui::CGameDataHelperBase> createGameDataHelper(const CTableInfoPermanent& table,
                                                                   std::uint32_t entry,
                                                                   bool replay) override;
    std::unique_ptr<gui::CTableGraphicsDataBase> createTableGraphicsData() override;
    std::unique_ptr<gui::CTableGraphicsSceneBase> createTableGraphicsScene() override;
    // Resized by the player, the table closes its side panels as when it is minimised; a
    // spin tournament's reel plays on.
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;
    // Minimised, or back from the taskbar, the table closes its side panels but those a press
    // keeps (the rummy window keeps its panels).
    void beforeWindowStateChange() override;
    // An insurance table's compact panel holds the animations back.
    bool isAnimationEnabled() const override;

private:
    void onInsuranceOffer(const CMessage& offer);
    void raiseChatNotesPanel();

    // Made again with every form (it draws on the form's graphics data and scene); the show
    // and hide buttons where the skin lays them out.
    void bindCombinationsPanel();
    void updateCombinationsControls();
    // The line phase holds and cards wait to be placed.
    bool combinationsWanted() const;

    gui::CPanelRef<gui::IZevazPanel> m_handsResults;
    gui::CPanelRef<gui::IZevazPanel> m_combinations;
    std::unique_ptr<scl::IButton> m_showCombinations;
    std::unique_ptr<scl::IButton> m_hideCombinations;
    std::unique_ptr<scl::IButton> m_chatNotesButton;
    // A mixed table deals one game after another: when the step about to show is of another
    // game, its rules take over and the whole form is built again for that game.
    class MixedGame;
    std::unique_ptr<MixedGame> m_mixedGame;
    // The panels the table keeps over itself: the insurance panels, the gold hand, the Chinese
    // panels and the panels of the layout stay open when the table is pressed or minimised;
    // the stake panel's keys are the table's.
    class PanelRules;
    std::unique_ptr<PanelRules> m_panelRules;
    // The tabbed panel where the form has no tab buttons: shown on the tab (made on the first
    // call), hidden for -1; a note still waiting in its notes tab saved at once.
    class NotesPanel;
    std::unique_ptr<NotesPanel> m_notesPanel;
};

// The window of a table as the window factory makes it: the rummy window for rummy tables, the
// poker window for every other game. Bound to the table and entry.
std::unique_ptr<gui::CTableDialogBase> createTableWindow(cdm::CClientDataModel* model,
                                                         cc::CNotificationPump* pump,
                                                         gui::CZevazDialogsHolder* registry,
                                                         const CTableInfoPermanent& table,
                                                         std::uint32_t playerEntry);

}  // namespace Zevaz::forms
