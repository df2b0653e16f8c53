#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "controls/button/Button.h"
#include "controls/images/Image.h"
#include "controls/touchlist/TouchedListView.h"
#include "lobby/base/MainLobbyBase.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::utils {
class CLabelStyle;
}

namespace Zevaz::forms {

class CTablesFilterPanel;
class CTournamentsFilterPanel;
class CTableSearchFilterPanel;

// The look of the label badge drawn on a tile: the picture, the colour it is drawn in, and
// the place and font of the badge text.
struct CTileLabelLook {
    scl::CImage image;
    std::uint32_t colour = 0xFF0000FF;
    scl::CPosition position;
    scl::CFontInfo font;
};

// Recoloured pictures of the tiles by key. Keys come from server colours, so the cache is
// bounded: it starts over when it would pass its cap.
class CTilePictureCache {
public:
    static constexpr std::size_t kCap = 256;

    // The cached picture under key, else made by make and kept.
    const scl::CImage& get(const std::string& key, const std::function<scl::CImage()>& make);
    void clear() { m_pictures = Pictures(8); }
    std::size_t size() const { return m_pictures.size(); }

private:
    using Pictures = std::unordered_map<std::string, scl::CImage>;
    Pictures m_pictures = Pictures(8);
};

// What the tiled lobby needs of the tournament lobby panel, which lies above the lobby:
// making one, the tournament it shows and switching it to another. The program installs it.
struct CTiledTournamentPanelLinks {
    std::function<gui::IZevazPanel*(int kind, cc::CAppManager& manager,
                                    gui::CZevazDialogsHolder* owner, std::uint32_t tournamentId,
                                    bool mine)>
        create;
    std::function<std::uint32_t(gui::IZevazPanel& panel)> tournamentId;
    std::function<void(gui::IZevazPanel& panel, std::uint32_t tournamentId)> setTournament;
};

// Badge and tint of one tile from the record's label style (see the tiled lobby's tiles).
void applyLabelStyle(const CTileLabelLook& look, const utils::CLabelStyle& style,
                     scl::CImage& badge, scl::CTouchedListViewCellData& cell,
                     std::uint32_t listBaseColour, const scl::CImageMatrix& styleMatrix,
                     int stateColumn, int selectionRow, CTilePictureCache& badges,
                     CTilePictureCache& backgrounds);

// The lobby that shows the room's tables and tournaments as tiles in touch list views, with
// offers, wallet and account buttons, the filter bars and the panels it opens on demand.
// GUI thread only.
class CMainLobbyTiledBase : public CMainLobbyBase, public scl::ITouchedListViewEvents {
public:
    // The account area's own ids: the "all" money tab already has 10998.
    enum : int {
        kOffersButtonId = 11001,
        kWalletButtonId = 11002,
        kAccountButtonId = 11003,
    };
    // List views by position; 4, 7 and 8 have no skin node and stay not created.
    enum ETiledView : int {
        kGameTablesList,
        kChineseList,
        kOpenFaceList,
        kAllTablesList,
        kPrivateList,
        kTournamentsList,
        kSitAndGoList,
        kSpinAndGoList,
        kMyTournamentsList,
        kTiledViewCount
    };
    static constexpr const char* kThumbMatrixError =
        "Tables List: incorrect size of table icons matrix!";

    CMainLobbyTiledBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CMainLobbyTiledBase() override;

    static void setTournamentPanelLinks(CTiledTournamentPanelLinks links);

    // ---- dialog ----
    void onNotification(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void rebuildLayout(bool applyScaling) override;
    void createControls() override;
    void refresh() override;
    void onClose(int code) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    void onButtonClicked(scl::IButton* button) override;

    // ---- lobby base ----
    void applyGameTypeSelection() override;
    void buildTabRowLayout() override;
    void refilterLists() override;
    void onTablesListReceived(std::int32_t gameType) override;
    void onMyTablesChanged() override;
    void updateTournamentRecord(const CTournamentInfo& record) override;
    void onTournamentsListReceived() override;
    void rebuildMyTournaments(bool reloadView) override;
    void updateAccountInfo() override;
    void updateListViews() override;
    void onDisconnected(const cdm::CNotification& n) override;
    void onTableClosed(const cdm::CNotification& n) override;

    // ---- touch list events ----
    int getItemCount(scl::ITouchedListView* view) override;
    int getColumnCount(scl::ITouchedListView* view) override;
    kel::base::CStringUtf8 getCellStyle(scl::ITouchedListView* view, int row, int column) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;

    // ---- own operations ----
    virtual gui::IZevazDialog* findTournamentLobbyPanel(std::uint32_t tournamentId);
    virtual gui::IZevazDialog* showTournamentLobbyPanel(std::uint32_t tournamentId, bool flag);
    virtual void showGameTypeOfTable(const CTableInfoPermanent& table);

    void toggleAccountPanel();
    void toggleWalletPanel();
    void showOffers();
    void readSkinColour(const char* node, const char* attribute, std::uint32_t& colour);
    void updateListOrientation(scl::CWidgetTouchedListView& view);
    scl::CWidgetTouchedListView* currentListView();
    int itemIndex(scl::ITouchedListView* view, int row, int column);
    // The table or tournament at a list position, looked up by id when it opens.
    void openListItem(int index);
    void repaintTablesView(const cdm::CNotification* notification);
    void fillTableCell(const CTableInfo& table, const utils::CLabelStyle& style,
                       scl::CTouchedListViewCellData& cell,
                       const scl::CTouchedListViewCellStyle& look, bool selected);
    void fillTournamentCell(const CTournamentInfo& tournament, const utils::CLabelStyle& style,
                            scl::CTouchedListViewCellData& cell,
                            const scl::CTouchedListViewCellStyle& look, bool selected);
    void sortTablesList();
    void sortTournamentsList();

    // ---- what tests read ----
    scl::CWidgetTouchedListView& listView(int view) {
        return *m_views.at(static_cast<std::size_t>(view));
    }
    scl::IButton& offersButton() { return *m_offersButton; }
    scl::IButton& walletButton() { return *m_walletButton; }
    scl::IButton& accountButton() { return *m_accountButton; }
    CTablesFilterPanel& tablesFilterPanel() { return *m_tablesFilterPanel; }
    CTournamentsFilterPanel& tournamentsFilterPanel() { return *m_tournamentsFilterPanel; }
    CTableSearchFilterPanel& tableSearchPanel() { return *m_tableSearchPanel; }
    gui::IZevazPanel* noResultsPanel() const { return m_noResultsPanel; }
    gui::IZevazPanel* walletPanel() const { return m_walletPanel; }
    gui::IZevazPanel* accountPanel() const { return m_accountPanel; }
    gui::IZevazPanel* tournamentPanel() const { return m_tournamentPanel; }
    const scl::CImageMatrix& tableThumbnails() const { return m_tableThumbs; }
    const scl::CImage& tournamentThumbnail() const { return m_tournamentThumb; }
    std::uint32_t tablesBaseColour() const { return m_tablesBaseColour; }
    std::uint32_t tournamentsBaseColour() const { return m_tournamentsBaseColour; }
    std::uint32_t activatedColour() const { return m_activatedColour; }
    const CTileLabelLook& tableLabelLook() const { return m_tableLabel; }
    const CTileLabelLook& tournamentLabelLook() const { return m_tournamentLabel; }
    CTilePictureCache& tableBadges() { return m_tableBadges; }
    CTilePictureCache& tableBackgrounds() { return m_tableBackgrounds; }
    CTilePictureCache& tournamentBadges() { return m_tournamentBadges; }
    CTilePictureCache& tournamentBackgrounds() { return m_tournamentBackgrounds; }
    int viewRowKey(int view) const { return m_tiledViewKeys.at(static_cast<std::size_t>(view)); }

private:
    enum class EListKind { None, Tables, Tournaments, Combined };
    EListKind listKind(scl::ITouchedListView* view) const;
    bool isCreatedView(int view) const;
    void reloadView(int view);
    void reloadCurrentView();
    void showView(int view, bool on);
    void enableView(int view, bool on);
    // The panel's pointer forgotten; a panel that does not delete itself is deleted later.
    void forgetPanel(gui::CPanelRef<gui::IZevazPanel>& panel);
    gui::IZevazPanel* makePanel(const std::function<gui::IZevazPanel*()>& factory);

    CTilePictureCache m_tableBadges;
    CTilePictureCache m_tournamentBadges;
    CTilePictureCache m_tableBackgrounds;
    CTilePictureCache m_tournamentBackgrounds;
    std::array<std::unique_ptr<scl::CWidgetTouchedListView>, kTiledViewCount> m_views;
    scl::CImageMatrix m_tableThumbs;
    scl::CImage m_tournamentThumb;
    std::uint32_t m_tablesBaseColour = 0x000000FF;
    std::uint32_t m_tournamentsBaseColour = 0x000000FF;
    std::uint32_t m_activatedColour = 0x00FFFFFF;
    std::unique_ptr<scl::IButton> m_offersButton;
    std::unique_ptr<scl::IButton> m_walletButton;
    std::unique_ptr<scl::IButton> m_accountButton;
    std::unique_ptr<CTablesFilterPanel> m_tablesFilterPanel;
    std::unique_ptr<CTournamentsFilterPanel> m_tournamentsFilterPanel;
    std::unique_ptr<CTableSearchFilterPanel> m_tableSearchPanel;
    gui::CPanelRef<gui::IZevazPanel> m_noResultsPanel;
    gui::CPanelRef<gui::IZevazPanel> m_walletPanel;
    gui::CPanelRef<gui::IZevazPanel> m_accountPanel;
    gui::CPanelRef<gui::IZevazPanel> m_tournamentPanel;
    CTileLabelLook m_tableLabel;
    CTileLabelLook m_tournamentLabel;
    std::array<int, kTiledViewCount> m_tiledViewKeys{};
};

}  // namespace Zevaz::forms
