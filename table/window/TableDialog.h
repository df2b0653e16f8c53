#pragma once

#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

// The poker table window: the poker game data helper, graphics data and scene over the common
// window. Chinese-poker tables take the "/table_chinese" layout (the helper's choice).
class CTableDialog : public CPokerPlayDialog {
public:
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
    gui::IZevazPanel* handsResultsPanel() const { return m_handsResults; }

protected:
    std::unique_ptr<gui::CGameDataHelperBase> createGameDataHelper(const CTableInfoPermanent& table,
                                                                   std::uint32_t entry,
                                                                   bool replay) override;
    std::unique_ptr<gui::CTableGraphicsDataBase> createTableGraphicsData() override;
    std::unique_ptr<gui::CTableGraphicsSceneBase> createTableGraphicsScene() override;

private:
    gui::IZevazPanel* m_handsResults = nullptr;
};

// The window of a table as the window factory makes it: the rummy window for rummy tables, the
// poker window for every other game. Bound to the table and entry.
std::unique_ptr<gui::CTableDialogBase> createTableWindow(cdm::CClientDataModel* model,
                                                         cc::CNotificationPump* pump,
                                                         gui::CZevazDialogsHolder* registry,
                                                         const CTableInfoPermanent& table,
                                                         std::uint32_t playerEntry);

}  // namespace Zevaz::forms
