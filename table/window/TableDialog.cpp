// The poker table window: the Chinese hands results, the chat/notes/statistics/information panel
// and the all-in insurance panels.

#include "table/window/TableDialog.h"
#include "table/window/TableServerMessages.h"

#include <QPointer>
#include <QWidget>

#include "app/manager/AppWebServices.h"
#include "app/manager/GameOptions.h"
#include "base/logging/Logger.h"
#include "datamodel/model/Notification.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/chat/TableChatNotesStatInfoPanel.h"
#include "table/panels/info/TableChinesePanels.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/GoldHandTablePanel.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableControlEvents.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

constexpr int mtInsuranceOffer = 604;

}  // namespace

// Hooked into the walk as its stepStart follower, so the game parameters are refreshed before a
// step is played.
class CTableDialog::MixedGame : public gui::ITableStepStart {
public:
    explicit MixedGame(CTableDialog& window) : m_window(window) {}
    void beforeStep() override {
        // When the refresh returns true, onLocaleChanged is posted as a task instead of being
        // called here, in the middle of starting a step.
        if (auto* poker = dynamic_cast<gui::CGameDataHelper*>(m_window.gameData()))
            if (poker->refreshGameParameters())
                m_window.postTask([this] { m_window.onLocaleChanged(); }, true);
    }

private:
    CTableDialog& m_window;
};

// Reached through playParts().panelRules, and directly by onResized, which asks keepsPanel which
// panels stay open.
class CTableDialog::PanelRules : public ITablePanelRules {
public:
    explicit PanelRules(CTableDialog& window) : m_window(window) {}
    bool keepsPanel(gui::IZevazPanel& panel) const override {
        // An offer is answered in its panel and the gold hand plays to its end, never dropped
        // by a stray press; the Chinese panels the window keeps follow the hand, not the
        // pointer. The jackpot strip and the stake controls' own form are part of the table's
        // layout, not side panels: hidden, nothing would show them again before the next
        // rebuild.
        return dynamic_cast<CInsuranceMiniPanel*>(&panel) != nullptr ||
               dynamic_cast<CGoldHandTablePanel*>(&panel) != nullptr ||
               &panel == m_window.m_handsResults || &panel == m_window.m_combinations ||
               &panel == m_window.notices().jackpotPanel() || isActionAreaPanel(&panel);
    }
    // The null test is needed: without it a null panel would equal the stake controls' panel
    // whenever they have none.
    bool isActionAreaPanel(const gui::IZevazPanel* panel) const override {
        return panel && panel == m_window.betAmount().controls().panel();
    }
    // An insurance offer is made again in the new form; the tabs panel rebuilds in it.
    bool readopt(gui::IZevazPanel& panel) override {
        // The offer is copied out first, because createInsurancePanel hides this very panel. The
        // full form passes the mini cast too, so a second cast decides which form is made again.
        if (auto* insurance = dynamic_cast<CInsuranceMiniPanel*>(&panel)) {
            const CInsuranceOffer offer = insurance->offer();
            const bool full = dynamic_cast<CInsuranceFullPanel*>(&panel) != nullptr;
            m_window.createInsurancePanel(offer, full);
            // False, as this panel is not carried over itself: a new one has taken its place. The
            // tabs panel below rebuilds and stays the same object, hence true.
            return false;
        }
        if (auto* tabs = dynamic_cast<CTableChatNotesStatInfoPanel*>(&panel)) {
            tabs->rebuildInWindow();
            return true;
        }
        return false;
    }

private:
    CTableDialog& m_window;
};

class CTableDialog::NotesPanel : public ITableNotesPanel {
public:
    explicit NotesPanel(CTableDialog& window) : m_window(window) {}
    void showTab(int tabId) override { m_window.showTabPanel(tabId); }
    // Does nothing when the tabbed panel is not there or its notes tab holds no notes panel.
    void saveNote() override {
        CTableChatNotesStatInfoPanel* panel = m_window.chatNotesPanel();
        if (auto* notes = panel ? dynamic_cast<CTablePlayerNotesPanel*>(
                                      panel->tabPanel(CTableChatNotesStatInfoPanel::kNotesTab))
                                : nullptr)
            notes->saveNote();
    }
    // The form's own notes editor first; else the tabbed panel's.
    bool showNote(std::uint32_t playerId) override {
        CTableTabArea& tabs = m_window.tabArea();
        if (tabs.noteWindow().isCreated())
            return tabs.showNote(playerId);
        // Without the chat and notes button in the skin the tabbed panel is not opened. The button
        // is tested first, so a failed call leaves the window unchanged in that case.
        if (!m_window.m_chatNotesButton->window().isCreated() ||
            !m_window.showTabPanel(CTableChatNotesStatInfoPanel::kNotesTab))
            return false;
        // Not tested for null: showTabPanel returned true for a real tab, which it does only after
        // finding this panel.
        CTableChatNotesStatInfoPanel* panel = m_window.chatNotesPanel();
        auto* notes = dynamic_cast<CTablePlayerNotesPanel*>(
            panel->tabPanel(CTableChatNotesStatInfoPanel::kNotesTab));
        if (!notes)
            return false;
        // The player is selected before the form is raised and the editor takes the focus, so
        // typing goes into the note of the player asked for.
        notes->selectPlayer(playerId);
        if (QWidget* shown = panel->panelForm().formWindow()->qtWidget())
            shown->raise();
        if (notes->noteEdit().isCreated())
            notes->noteEdit().setFocus();
        return true;
    }

private:
    CTableDialog& m_window;
};

CTableDialog::CTableDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                           gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table)
    : CPokerPlayDialog(model, pump, registry, table),
      m_showCombinations(scl::IButton::create(kind(), this)),
      m_hideCombinations(scl::IButton::create(kind(), this)),
      m_chatNotesButton(scl::IButton::create(kind(), this)),
      m_mixedGame(std::make_unique<MixedGame>(*this)),
      m_panelRules(std::make_unique<PanelRules>(*this)),
      m_notesPanel(std::make_unique<NotesPanel>(*this)) {
    // The walk and the play parts get bare pointers to objects this window owns; the destructor
    // takes them back.
    walk().followers().stepStart = m_mixedGame.get();
    playParts().panelRules = m_panelRules.get();
    playParts().notesPanel = m_notesPanel.get();
    // The entries carry id 0 and so match by the control alone, although the buttons are created
    // with control ids of their own.
    controlEvents().addButtonCommandsFirst({
        {m_showCombinations.get(), 0, [this] { showChineseCombinationsPanel(true); }},
        {m_hideCombinations.get(), 0, [this] { showChineseCombinationsPanel(false); }},
        {m_chatNotesButton.get(), 0,
         [this] {
             // A failure while opening the panel is logged and ends here, so it does not travel
             // out through the click handling and the window stays usable.
             try {
                 toggleChatNotesPanel();
             } catch (const std::exception& e) {
                 KEL_LOG_ERROR(s_log, "table ", m_table.tableId,
                               ": the chat panel did not open: ", e.what());
             }
         }},
    });
}

// The three hooks are withdrawn first. The base class is destroyed after this class's members, so
// its walk and play parts would otherwise be left holding pointers to deleted objects.
CTableDialog::~CTableDialog() {
    playParts().notesPanel = nullptr;
    playParts().panelRules = nullptr;
    walk().followers().stepStart = nullptr;
    // The panels go while the window and its controls still exist; the buttons follow.
    deletePanel(m_combinations);
    deletePanel(m_handsResults);
    m_chatNotesButton.reset();
    m_hideCombinations.reset();
    m_showCombinations.reset();
}

// Runs again whenever the form is rebuilt, so each control is either destroyed and made anew or,
// like the hands results panel, kept once it exists. The base class builds its controls first.
void CTableDialog::createControls() {
    CPokerPlayDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    // The old button is removed before the skin is asked, so a skin without the needed nodes ends
    // up with no button instead of a stale one.
    if (m_chatNotesButton->window().isCreated())
        m_chatNotesButton->window().destroyWindow();
    // The tabbed panel needs its own node as well as the button's.
    if (loader.hasNode(nodePath("/btnchatnotes")) && loader.hasNode("/tablechatnotesstatinfopanel"))
        loader.createButton(this, kChatNotesId, nodePath("/btnchatnotes"), 0,
                            getString("dlg.table.btn-chat-notes"), m_chatNotesButton.get());
    raiseChatNotesPanel();
    bindCombinationsPanel();
    // The results panel is made once, and only for a Chinese game whose skin describes it; a later
    // call finds it and returns.
    if (m_handsResults || !isChineseGameType(currentGameType()))
        return;
    if (!getResLoader().hasNode("/table_chinese_hands_results"))
        return;
    m_handsResults = createPanel(
        this, [this] { return new CTableChineseHandsResultsPanel(tablePanelContext(*this)); }, true,
        true);
    // It starts hidden; refresh shows it once there are results of an earlier hand to look at.
    if (m_handsResults)
        m_handsResults->panelForm().formWindow()->show(false);
}

// ---- the Chinese combinations panel ---------------------------------------------------------

CTableChineseCombinationsPanel* CTableDialog::combinationsPanel() const {
    return dynamic_cast<CTableChineseCombinationsPanel*>(m_combinations.get());
}

namespace {

// Accepts null, which counts as closed. A panel is open only when neither its own hidden flag nor
// its form's window says otherwise, and the form has been created.
bool isPanelOpen(gui::IZevazPanel* panel) {
    return panel && !panel->isPanelHidden() && panel->panelForm().formWindow()->isCreated() &&
           !panel->panelForm().formWindow()->isHidden();
}

}  // namespace

// True while the drawn state is in the phase of laying out the lines and pocket cards are there to
// arrange. A missing helper, state or graphics data gives false.
bool CTableDialog::combinationsWanted() const {
    const auto* graphics = dynamic_cast<const gui::CTableGraphicsData*>(m_graphics.get());
    return m_helper && m_helper->drawingState && m_helper->isChineseLinePhase() && graphics &&
           !graphics->pocketCards.empty();
}

void CTableDialog::bindCombinationsPanel() {
    // Read before the panel is deleted, since nothing else remembers that it was open.
    const bool wasShown = isPanelOpen(m_combinations);
    deletePanel(m_combinations);
    // Both buttons are removed before the checks below, so a table that is no longer Chinese, or a
    // replay, keeps neither of them.
    for (scl::IButton* button : {m_showCombinations.get(), m_hideCombinations.get()})
        if (button->window().isCreated())
            button->window().destroyWindow();
    // The panel gets these two as functions rather than pointers. Each call looks at the window's
    // present member, so the panel follows when graphics or scene are replaced.
    const auto graphics = [this] {
        return dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    };
    const auto scene = [this] { return dynamic_cast<gui::CTableGraphicsScene*>(m_scene.get()); };
    if (!isChineseGameType(currentGameType()) || m_replay || !graphics() || !scene() ||
        !getResLoader().hasNode("/table_chinese_combinations_panel"))
        return;
    m_combinations = createPanel(
        this,
        [this, graphics, scene] {
            return new CTableChineseCombinationsPanel(tablePanelContext(*this), graphics, scene);
        },
        false, true);
    if (!m_combinations)
        return;
    // An open panel is carried over the rebuild even if it is not wanted at the moment. In a skin
    // without the show button, updateCombinationsControls closes it again at the end of showing.
    const bool shown = wasShown || combinationsWanted();
    m_combinations->panelForm().formWindow()->show(false);
    gui::CResLoader& loader = getResLoader();
    const struct {
        const char* path;
        int id;
        const char* textKey;
        scl::IButton* button;
        // The two entries have opposite values, so one button starts visible and the other hidden.
        // With shown true, the show button gets 0x41 and the hide button 0x01.
        bool hidden;
    } buttons[] = {
        {"/btn-show-chinese-comb", kShowCombinationsId, "dlg.table.btn-show-chinese-comb",
         m_showCombinations.get(), shown},
        {"/btn-hide-chinese-comb", kHideCombinationsId, "dlg.table.btn-hide-chinese-comb",
         m_hideCombinations.get(), !shown},
    };
    // A button without a node in the skin is skipped, and one without a text in the language gets
    // an empty caption.
    for (const auto& def : buttons)
        if (loader.hasNode(nodePath(def.path)))
            loader.createButton(this, def.id, nodePath(def.path), def.hidden ? 0x41 : 0x01,
                                hasString(def.textKey) ? getString(def.textKey) : CStringUtf8(),
                                def.button);
    if (shown)
        showChineseCombinationsPanel(true);
}

void CTableDialog::showChineseCombinationsPanel(bool show) {
    CTableChineseCombinationsPanel* panel = combinationsPanel();
    if (!panel)
        return;
    if (show) {
        // Recomputed before the panel appears, so it opens with the combinations of the present
        // cards; refreshChineseCombinationsPanel skips closed panels and may have left them old.
        panel->recomputeCombinations();
        // Both lie in the middle of the felt: the greeting gives way to the cards to arrange.
        panelsHost().close<CTableWelcomePanel>();
        panel->showCombinations();
        if (m_hideCombinations->window().isCreated()) {
            // The hide button is raised and the panel then placed just beneath it, as the panel
            // would otherwise cover the button that closes it.
            m_hideCombinations->window().raise();
            panel->panelForm().formWindow()->stackUnder(&m_hideCombinations->window());
        }
    } else {
        panel->hideCombinations();
    }
    // This does not loop: updateCombinationsControls opens and closes through the panel itself and
    // never calls back into this method.
    updateCombinationsControls();
}

// A closed panel costs nothing here. The test also covers a missing panel, so the pointer is valid
// below it.
void CTableDialog::refreshChineseCombinationsPanel() {
    CTableChineseCombinationsPanel* panel = combinationsPanel();
    if (!isPanelOpen(panel))
        return;
    panel->recomputeCombinations();
    panel->updateCategoryButtons();
}

// The show button offers a closed panel and the hide button an open one while the player
// arranges his cards; a skin without them shows the panel for just that time.
void CTableDialog::updateCombinationsControls() {
    CTableChineseCombinationsPanel* panel = combinationsPanel();
    if (!panel)
        return;
    const bool wanted = combinationsWanted();
    const bool open = isPanelOpen(panel);
    // Acts only when the button's state is the wrong one. A hidden button that should be shown
    // gives true == true and is switched, while a hidden one that should stay hidden gives true ==
    // false and is left alone.
    const auto showButton = [](scl::IButton& button, bool shown) {
        if (button.window().isCreated() && button.window().isHidden() == shown)
            button.window().show(shown);
    };
    // The show button alone decides whether the skin has buttons. A missing hide button is
    // harmless, as the lambda skips a control that was not created.
    if (m_showCombinations->window().isCreated()) {
        showButton(*m_showCombinations, wanted && !open);
        showButton(*m_hideCombinations, wanted && open);
        return;
    }
    if (wanted && !open) {
        panelsHost().close<CTableWelcomePanel>();
        panel->showCombinations();
    } else if (!wanted && open) {
        panel->hideCombinations();
    }
}

void CTableDialog::refresh() {
    CPokerPlayDialog::refresh();
    updateCombinationsControls();
    // In a hand the box asks to go on to the next one; between hands to be ready.
    if (scl::ICheckBox* autoConfirm = actionBoxes().box(kAutoConfirmBox); autoConfirm && m_helper) {
        const CStringUtf8 text =
            getString(m_helper->drawingState->tableState != 0 ? "dlg.table.chk-auto-continue"
                                                              : "dlg.table.chk-auto-ready");
        // The caption is set only when it differs, so a refresh that changes nothing does not
        // touch the control.
        if (autoConfirm->window().text() != text)
            autoConfirm->window().setText(text);
    }
    // Comes after updateCombinationsControls, which may have just opened the panel without
    // recomputing; it is filled in the same pass.
    refreshChineseCombinationsPanel();
    if (!m_handsResults || !m_helper)
        return;
    const auto* state = dynamic_cast<const CClientGameState*>(m_helper->drawingState.get());
    // Both numbers must be above 1. With three hands in the batch, the panel stays hidden during
    // the first and shows from the second, when there is an earlier result; a single hand never
    // shows it.
    const bool shown = state && state->chineseBatchTotal > 1 && state->chineseBatch > 1;
    scl::IWindow* panel = m_handsResults->panelForm().formWindow();
    // Equal values mean the panel is in the wrong state. The results are reloaded only on the
    // change from hidden to shown, just before the panel appears.
    if (panel->isCreated() && panel->isHidden() == shown) {
        if (shown)
            if (auto* results = dynamic_cast<CTableChineseHandsResultsPanel*>(m_handsResults.get()))
                results->reloadResults();
        panel->show(shown);
    }
}

void CTableDialog::openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                             bool replay) {
    CPokerPlayDialog::openTable(table, playerEntry, replay);
    // Set after the base class has opened the table, on the helper found then. The Chinese layout
    // needs both a Chinese game and a skin that has its node.
    if (auto* helper = dynamic_cast<gui::CGameDataHelper*>(m_helper.get()))
        helper->chineseLayout =
            isChineseGameType(table.GT) && getResLoader().hasNode("/table_chinese");
}

// The concrete type matters: MixedGame and openTable cast the helper back to CGameDataHelper and
// quietly do nothing for another kind.
std::unique_ptr<gui::CGameDataHelperBase> CTableDialog::createGameDataHelper(
    const CTableInfoPermanent& table, std::uint32_t entry, bool replay) {
    return std::make_unique<gui::CGameDataHelper>(
        gui::tableRecordOf(table), static_cast<int>(entry), binding().modelParts(), replay);
}

// Built on the bare helper pointer, so the helper has to be in place first. combinationsWanted and
// the combinations panel cast the result back to CTableGraphicsData.
std::unique_ptr<gui::CTableGraphicsDataBase> CTableDialog::createTableGraphicsData() {
    return std::make_unique<gui::CTableGraphicsData>(m_helper.get(), m_replay);
}

// Takes the bare graphics pointer, so the scene comes last, after helper and graphics data. The
// window is passed twice, once for each of two parameters.
std::unique_ptr<gui::CTableGraphicsSceneBase> CTableDialog::createTableGraphicsScene() {
    return std::make_unique<gui::CTableGraphicsScene>(m_graphics.get(), this, this,
                                                      binding().modelParts().tablesStore);
}

// ---- the chat, notes, statistics and information panel ------------------------------------

CTableChatNotesStatInfoPanel* CTableDialog::chatNotesPanel() const {
    return panelsHost().listed<CTableChatNotesStatInfoPanel>();
}

// A listed panel can still be hidden, because closing it keeps it for the next time.
// toggleChatNotesPanel relies on this difference.
bool CTableDialog::isChatNotesPanelShown() const {
    CTableChatNotesStatInfoPanel* listed = chatNotesPanel();
    if (!listed || listed->isPanelHidden())
        return false;
    scl::IWindow* form = listed->panelForm().formWindow();
    return form->isCreated() && !form->isHidden();
}

void CTableDialog::raiseChatNotesPanel() {
    // A rebuilt form's controls come above the panel kept through the rebuild ("Notizen /
    // Info" stood out over it): it and the notes' players list beside it go above them again.
    CTableChatNotesStatInfoPanel* tabs = chatNotesPanel();
    if (!tabs)
        return;
    auto* notes = dynamic_cast<CTablePlayerNotesPanel*>(
        tabs->tabPanel(CTableChatNotesStatInfoPanel::kNotesTab));
    // The order counts: the tabs panel is raised first and the players' list after it, so the list
    // ends up on top. Either may be missing or not yet created.
    for (gui::IZevazPanel* over :
         {static_cast<gui::IZevazPanel*>(tabs), notes ? notes->playerList() : nullptr})
        if (scl::IWindow* window = over ? over->panelForm().formWindow() : nullptr;
            window && window->isCreated())
            window->raise();
}

// There are three cases: a shown panel is closed, a hidden one whose form exists is laid out again
// and shown, and otherwise a new panel is opened.
void CTableDialog::toggleChatNotesPanel() {
    if (CTableChatNotesStatInfoPanel* listed = chatNotesPanel()) {
        // Its Close hides it (ending it takes -1): shown again with the tab it had.
        if (isChatNotesPanelShown()) {
            listed->closePanel(CTableChatNotesStatInfoPanel::kCloseId);
            return;
        }
        scl::IWindow* form = listed->panelForm().formWindow();
        if (form->isCreated()) {
            // Placed and laid out anew for the window's present size: hidden, it heard of the
            // window's resizes and rebuilds only by its rule, from a place and content laid
            // out for another size.
            listed->rebuildInWindow();
            listed->showPanel();
            form->show(true);
            return;
        }
    }
    // Also reached when a panel is listed but its form was never created, as there is nothing to
    // show again.
    panelsHost().open([this] {
        return new CTableChatNotesStatInfoPanel(
            dataModel(), pump(), this, &panelsHost().registry(), m_helper.get(), this,
            appParts().gameOptions, &tableChat().chatLines(), playerNotes(), ownerHolder());
    });
}

bool CTableDialog::showTabPanel(int tabId) {
    // A negative id stands for no tab: the panel is closed if it is open, and the call succeeds
    // either way.
    if (tabId < 0) {
        if (isChatNotesPanelShown())
            toggleChatNotesPanel();
        return true;
    }
    if (!isChatNotesPanelShown())
        toggleChatNotesPanel();
    // Looked up after the toggle, which may have just created the panel.
    CTableChatNotesStatInfoPanel* panel = chatNotesPanel();
    auto* tab = panel ? dynamic_cast<scl::IButton*>(panel->findChildById(tabId)) : nullptr;
    // False when the panel has no button with this id; the panel may have been opened by then and
    // stays open.
    if (!tab)
        return false;
    // The tab is switched through the handler of its own button, so the call takes the same path
    // as a click.
    panel->onTabButtonClicked(tab);
    return true;
}

// ---- all-in insurance ------------------------------------------------------------------------

CInsuranceMiniPanel* CTableDialog::insurancePanel() const {
    return panelsHost().find<CInsuranceMiniPanel>();
}

void CTableDialog::onNotification(const cdm::CNotification* notification) {
    if (notification && notification->kind() == cdm::ntMessage && notification->reply() &&
        notification->reply()->typeId() == mtInsuranceOffer) {
        // Handling the offer may end in this window being destroyed. The QPointer turns null then,
        // and the test after the call keeps the base class from being run on a deleted object.
        const QPointer<QObject> alive(windowObject());
        // A failure is logged and kept here, so the base class still gets the notification.
        try {
            onInsuranceOffer(*notification->reply());
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "onInsuranceOffer: ", e.what());
        }
        if (!alive)
            return;
    }
    CPokerPlayDialog::onNotification(notification);
}

void CTableDialog::onInsuranceOffer(const CMessage& message) {
    // An offer for another table is ignored, so each table window answers only for its own.
    if (message.get(keys::InsuranceOffer::tableId) != m_table.tableId)
        return;
    const CInsuranceOffer& offer = message.get(keys::InsuranceOffer::offer);
    // Only the time-out is taken from the repeated offer; the open panel keeps its form and
    // whatever else it shows.
    if (CInsuranceMiniPanel* open = insurancePanel()) {
        // Extra time bought, or the offer again: the count-down starts over.
        open->resetTimeout(offer.timeout);
        return;
    }
    // A new offer opens in the mini form; the full one comes through showInsurancePanel or when an
    // already full panel is made again.
    createInsurancePanel(offer, false);
    if (m_helper)
        walk().moveToNextStep(false);
}

void CTableDialog::createInsurancePanel(const CInsuranceOffer& offer, bool full) {
    // The panel being replaced may be the caller (select): it goes on its own turn.
    if (CInsuranceMiniPanel* open = insurancePanel())
        open->hidePanel(0);
    // The lambda holds its own copy of the offer, so it does not depend on the caller's. The
    // return type is spelled out because the two branches return different pointer types.
    panelsHost().open([this, offer, full]() -> gui::IZevazPanel* {
        if (full)
            return new CInsuranceFullPanel(dataModel(), pump(),
                                           binding().modelParts().tableRequests, this, offer);
        return new CInsuranceMiniPanel(dataModel(), pump(), binding().modelParts().tableRequests,
                                       this, offer);
    });
}

void CTableDialog::showInsurancePanel(const CInsuranceOffer& offer, bool full) {
    const CInsuranceOffer copy = offer;  // the caller's panel may go first
    // Posted, so the panel that asks for the other form can finish its own handler before it is
    // hidden and replaced.
    postTask([this, copy, full] { createInsurancePanel(copy, full); }, true);
}

// Reads the newest state the helper has, which may be ahead of the drawn one. On false pauseType
// is left untouched, so the caller's value stands.
bool CTableDialog::latestPauseType(std::int32_t& pauseType) const {
    CClientGameStateBase latest;
    if (!m_helper || !m_helper->copyLatestState(latest))
        return false;
    pauseType = latest.tablePauseType;
    return true;
}

// Null when the application runs without its web services, so callers have to test the result.
cc::CClubPurchasingService* CTableDialog::insurancePurchasing() const {
    cc::CAppWebServices* services = appParts().webServices;
    return services ? services->clubPurchasingService() : nullptr;
}

const scl::CImageMatrix* CTableDialog::insuranceCardImages() const {
    const gui::CTableGraphicsDataBase* graphics = graphicsData();
    if (!graphics)
        return nullptr;
    // A column per rank and the back in the fourteenth.
    for (const scl::CImageMatrix* cards : {&graphics->cardFacesMatrix, &graphics->seatCardsMatrix})
        if (cards->columns() >= 14 && cards->rows() >= 4)
            return cards;
    return nullptr;
}

// A change from 0 by 0 to 800 by 600 closes nothing, while one from 800 by 600 to 1000 by 700
// closes the side panels. They are hidden before the base class lays the window out again.
void CTableDialog::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    // The first size a shown form gets is no resize.
    if (windowExists() && oldSize.w > 0 && oldSize.h > 0 && !(oldSize == newSize))
        panelsHost().hide([this](gui::IZevazPanel& panel) {
            // Three groups survive a resize: the panels the rules keep, the server's message
            // panels and the slot machine.
            return !m_panelRules->keepsPanel(panel) && !serverMessages().isPanel(&panel) &&
                   dynamic_cast<CSpinAndGoSlotMachinePanel*>(&panel) == nullptr;
        });
    CPokerPlayDialog::onResized(oldSize, newSize);
    if (windowExists() && isChineseGameType(currentGameType())) {
        // The clear buttons are placed after the base class has handled the new size. A failure
        // there is logged and does not stop the resize.
        try {
            chineseRows().placeClearButtons();
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "placeClearButtons: ", e.what());
        }
    }
}

void CTableDialog::beforeWindowStateChange() {
    CPokerPlayDialog::beforeWindowStateChange();
    // May be called for any change of state, since onWindowStateChanged ignores a call in which
    // the minimised state is the same as before.
    controlEvents().onWindowStateChanged(isMinimized());
}

bool CTableDialog::isAnimationEnabled() const {
    if ((m_table.tableFlags & table_flags::kInsurance) != 0) {
        const CInsuranceMiniPanel* open = insurancePanel();
        // The kind is compared because insurancePanel also finds the full form. Only the mini
        // panel turns the animation off; with the full one the base class decides.
        if (open && open->panelKind() == "mini")
            return false;
    }
    return CPokerPlayDialog::isAnimationEnabled();
}

std::unique_ptr<gui::CTableDialogBase> createTableWindow(cdm::CClientDataModel* model,
                                                         cc::CNotificationPump* pump,
                                                         gui::CZevazDialogsHolder* registry,
                                                         const CTableInfoPermanent& table,
                                                         std::uint32_t playerEntry) {
    // Held by the common type because both kinds are opened the same way below, whereas the
    // function hands out the base type.
    std::unique_ptr<CTableDialogCommon> window;
    if (isRummyGameType(table.GT))
        window = std::make_unique<CTableDialogRummy>(model, pump, registry, table);
    else
        window = std::make_unique<CTableDialog>(model, pump, registry, table);
    // The table is opened only once the window is fully constructed, so the virtual factories such
    // as createGameDataHelper reach the poker or rummy versions. If opening throws, the unique_ptr
    // destroys the window.
    window->openTable(table, playerEntry, false);
    return window;
}

}  // namespace Zevaz::forms
