#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/images/Image.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "lobby/menu/ItemsListHeaderPanel.h"
#include "lobby/shared/IndexedInfoList.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cdm {
class CClientDataModel;
}
namespace Zevaz::cc {
class CAppDialogs;
class CAppSession;
class CNotificationPump;
class CTableOpener;
}  // namespace Zevaz::cc
namespace Zevaz::gui {
class CZevazDialogsHolder;
class IZevazPanel;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

struct CTournamentPanelParts;

// Removes the first record with the table id and repairs the shown rows; true when a shown row
// showed it. A label style stored for the id goes in any case.
bool removeTableById(CTablesInfoList& tables, std::uint32_t tableId);

// The feature icons of a tables list by id ("allin", "fastfold", ...), drawn left to right.
using CTableIcons = std::unordered_map<kel::base::CStringUtf8, std::shared_ptr<scl::CImage>>;

// The table ids with a window open, read from the window registry once per reload: a plain
// window ("<id>_e") and the lowest entry of a fast-fold one ("<id>_e_<entry>").
class COpenTables {
public:
    void scan(const gui::CZevazDialogsHolder* holder);
    // A fast-fold table counts open for an entry below its entries limit, any other table for
    // a limit above 0.
    bool isOpen(const CTableInfo& table) const;

private:
    std::unordered_set<std::uint32_t> m_plain;
    std::unordered_map<std::uint32_t, std::uint32_t> m_lowestEntry;
};

// What one row of a tables list needs besides the table.
struct CTablesListRowInputs {
    bool selected = false;
    bool open = false;
    const utils::CLabelStyle* style = nullptr;  // null: none stored
    scl::ColorWord activatedItemColor = 0;
    const CTableIcons* icons = nullptr;
    int iconSpacing = 5;
    const scl::CImageMatrix* thumbnails = nullptr;
    const scl::CImageMatrix* buyInImages = nullptr;
    const scl::CTouchedListViewCellStyle* cellStyle = nullptr;  // the list's default cell style
    bool showsMoneyType = false;
    bool showsSpeedAndPot = true;
    bool hidesHandsPerHour = false;
};
// Fills a row: name, stakes and average pot, speed and game, buy-in, hands per hour and
// players, the icon strip (or the picture by seats), the open-table colour and the label style.
void fillTablesListRow(const CTableInfo& table, const CTablesListRowInputs& in,
                       const ILocalizedTexts& texts, scl::CTouchedListViewCellData& cell);

// The icons present for a table, in the strip's order.
std::vector<kel::base::CStringUtf8> tableIconIds(const CTableInfo& table, const CTableIcons& icons);

// A generic list of lobby tables as a touch list: a search and sort bar when the skin has one,
// an info bar, a caption with the count, pictures by seats, feature icons and buy-in pictures.
// A derived panel decides which tables it holds; a tap opens the table.
class ITablesListPanelBase : public IItemsListHeaderPanelDataProcessor,
                             public scl::ITouchedListViewEvents {
public:
    static constexpr int kListId = 22801;
    static constexpr int kDefaultIconSpacing = 5;

    explicit ITablesListPanelBase(int kind);
    ~ITablesListPanelBase() override;

    virtual gui::IZevazPanel* panel() = 0;
    virtual IItemsListHeaderPanel* header() const = 0;
    // Opens the table of a shown row (a fast-fold table asks for the login first).
    virtual void openRow(int row) = 0;
    virtual bool showsMoneyType() const { return false; }
    virtual bool showsCaptionLabel() const { return true; }
    virtual bool showsSpeedAndPot() const;
    virtual bool hidesHandsPerHour() const { return false; }
    virtual kel::base::CStringUtf8 infoBarName() const { return "info-bar-tables"; }
    virtual kel::base::CStringUtf8 listCaption() const = 0;
    // The game type of the whole list, 0 for none.
    virtual std::int32_t gameType() const { return 0; }
    virtual void updateCaption() = 0;
    // Rebuilds the set of tables.
    virtual void reloadTables() = 0;

    // Open tapped tables (logging in first for a fast-fold table) and read the open windows;
    // without them a tap does nothing.
    cc::CAppDialogs* dialogs = nullptr;
    cc::CAppSession* session = nullptr;
    cc::CTableOpener* tableOpener = nullptr;
    CTablesInfoList tables;
    std::unique_ptr<scl::IStatic> infoBar, captionLabel;
    std::unique_ptr<scl::ITouchedListView> list;
    scl::CImageMatrix thumbnails, buyInImages;
    CTableIcons icons;
    int iconSpacing = kDefaultIconSpacing;
    scl::ColorWord activatedItemColor = 0xFFFFFFFF;
    COpenTables openTables;
};

// The Tables tab of the tabbed tournament lobby panel: the tournament's tables with their
// players and largest and smallest stacks, searchable by number or name, largest stack first
// by default.
class ITournamentLobbyTablesTabPanel : public ITablesListPanelBase {
public:
    ITournamentLobbyTablesTabPanel(int kind, std::uint32_t tournamentId, bool showCaption);
    ~ITournamentLobbyTablesTabPanel() override;

    virtual void setTournamentId(std::uint32_t id) = 0;

    std::uint32_t tournamentId;
    bool showCaption;
    std::unique_ptr<scl::IStatic> idCaption, playersCaption, maxCashCaption, minCashCaption;
};
ITournamentLobbyTablesTabPanel* createTournamentLobbyTablesTab(int kind,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId,
                                                               bool showCaption);

}  // namespace Zevaz::forms
