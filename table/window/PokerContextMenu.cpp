// The poker window's side of the context menu: what it adds to the common window's items (the
// straddle choice, the table options), and the replay the menu opens.

#include "app/manager/AppManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableContextMenuHost.h"
#include "table/window/TableGameSelectorDialog.h"

namespace Zevaz::forms {

class CPokerPlayDialog::CPokerParts::PokerMenuHost : public CTableDialogCommon::ContextMenuHost {
public:
    explicit PokerMenuHost(CPokerPlayDialog& window) : ContextMenuHost(window), m_poker(window) {}

    bool straddleChoiceOffered() const override { return m_poker.isStraddleChoiceOffered(); }
    bool hasTableOptions() const override { return true; }

private:
    CPokerPlayDialog& m_poker;
};

std::unique_ptr<ITableContextMenuHost> CPokerPlayDialog::makeContextMenuHost() {
    return std::make_unique<CPokerParts::PokerMenuHost>(*this);
}

void CPokerPlayDialog::openGameReplay() {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !m_helper)
        return;
    const std::int32_t rotation = m_graphics ? m_graphics->seatRotation : 0;
    const std::uint32_t previous = m_helper->previousHandGameId();
    if (previous == 0) {
        if (CTableGameSelectorDialog* selector = CTableGameSelectorDialog::show(
                model, pump(), m_table.tableId, static_cast<std::int32_t>(m_entry), rotation))
            static_cast<scl::IForm*>(selector)->bringToForeground(true);
        return;
    }
    if (model->gamesStore().stepCount(previous) == 0) {
        model->requestGameReplay(previous, static_cast<const gui::IZevazDialog*>(this));
        return;
    }
    if (cc::CAppManager* manager = appManager())
        if (auto* replay = dynamic_cast<gui::CTableDialogBase*>(
                manager->openReplay(m_table, m_entry, previous)))
            replay->setSeatRotation(rotation);
}

}  // namespace Zevaz::forms
