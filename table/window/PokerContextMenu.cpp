// The poker window's side of the context menu: what it adds to the common window's items (the
// straddle choice, the table options).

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

    bool straddleChoiceOffered() const override {
        return m_poker.optionBoxRules().isStraddleChoiceOffered();
    }
    bool hasTableOptions() const override { return true; }

private:
    CPokerPlayDialog& m_poker;
};

std::unique_ptr<ITableContextMenuHost> CPokerPlayDialog::makeContextMenuHost() {
    return std::make_unique<CPokerParts::PokerMenuHost>(*this);
}

}  // namespace Zevaz::forms
