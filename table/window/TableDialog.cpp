#include "table/window/TableDialog.h"

#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/info/TableChinesePanels.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

CTableDialog::CTableDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                           gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table)
    : CPokerPlayDialog(model, pump, registry, table) {}

CTableDialog::~CTableDialog() {
    deletePanel(m_handsResults);
}

void CTableDialog::createControls() {
    CPokerPlayDialog::createControls();
    if (m_handsResults || !isChineseGameType(m_table.GT))
        return;
    if (!getResLoader().hasNode("/table_chinese_hands_results"))
        return;
    m_handsResults = createPanel(
        this, [this] { return new CTableChineseHandsResultsPanel(tablePanelContext(*this)); }, true,
        true);
    if (m_handsResults)
        m_handsResults->panelForm().formWindow()->show(false);
}

void CTableDialog::refresh() {
    CPokerPlayDialog::refresh();
    if (!m_handsResults || !m_helper)
        return;
    const auto* state = dynamic_cast<const CClientGameState*>(m_helper->drawingState.get());
    const bool shown = state && state->chineseBatchTotal > 1 && state->chineseBatch > 1;
    scl::IWindow* panel = m_handsResults->panelForm().formWindow();
    if (panel->isCreated() && panel->isHidden() == shown) {
        if (shown)
            if (auto* results = dynamic_cast<CTableChineseHandsResultsPanel*>(m_handsResults))
                results->reloadResults();
        panel->show(shown);
    }
}

void CTableDialog::openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                             bool replay) {
    CPokerPlayDialog::openTable(table, playerEntry, replay);
    if (auto* helper = dynamic_cast<gui::CGameDataHelper*>(m_helper.get()))
        helper->chineseLayout =
            isChineseGameType(table.GT) && getResLoader().hasNode("/table_chinese");
}

std::unique_ptr<gui::CGameDataHelperBase> CTableDialog::createGameDataHelper(
    const CTableInfoPermanent& table, std::uint32_t entry, bool replay) {
    return std::make_unique<gui::CGameDataHelper>(gui::tableRecordOf(table),
                                                  static_cast<int>(entry), dataModel(), replay);
}

std::unique_ptr<gui::CTableGraphicsDataBase> CTableDialog::createTableGraphicsData() {
    return std::make_unique<gui::CTableGraphicsData>(m_helper.get(), m_replay);
}

std::unique_ptr<gui::CTableGraphicsSceneBase> CTableDialog::createTableGraphicsScene() {
    return std::make_unique<gui::CTableGraphicsScene>(m_graphics.get(), this, this);
}

std::unique_ptr<gui::CTableDialogBase> createTableWindow(cdm::CClientDataModel* model,
                                                         cc::CNotificationPump* pump,
                                                         gui::CZevazDialogsHolder* registry,
                                                         const CTableInfoPermanent& table,
                                                         std::uint32_t playerEntry) {
    std::unique_ptr<CTableDialogCommon> window;
    if (isRummyGameType(table.GT))
        window = std::make_unique<CTableDialogRummy>(model, pump, registry, table);
    else
        window = std::make_unique<CTableDialog>(model, pump, registry, table);
    window->openTable(table, playerEntry, false);
    return window;
}

}  // namespace Zevaz::forms
