#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/images/Image.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "game/seats/Seat.h"
#include "table/panels/chat/TablePanelPaths.h"

namespace Zevaz::cc {
class CPlayerNote;
class CPlayerNotesService;
}  // namespace Zevaz::cc

namespace Zevaz::gui {
class CGameDataHelperBase;
}

namespace Zevaz::forms {

// Where the notes panel finds, saves and deletes the player's notes on other players.
class ITablePlayerNotes {
public:
    virtual ~ITablePlayerNotes() = default;
    virtual const cc::CPlayerNote* find(std::uint32_t playerId) const = 0;
    // True when the stored note changed (it is then on its way to the server).
    virtual bool save(std::uint32_t playerId, const kel::base::CStringUtf8& shownName,
                      const kel::base::CStringUtf8& text) = 0;
    // True when there was a note to delete.
    virtual bool remove(std::uint32_t playerId) = 0;
};
// The application's notes store, saved and deleted through its service so that the server keeps
// its copy.
class CServicePlayerNotes final : public ITablePlayerNotes {
public:
    explicit CServicePlayerNotes(cc::CPlayerNotesService& service) : m_service(service) {}
    const cc::CPlayerNote* find(std::uint32_t playerId) const override;
    // A new or changed note is stamped and sent to the server as the player's option; the
    // service confirms the save when the server answers.
    bool save(std::uint32_t playerId, const kel::base::CStringUtf8& shownName,
              const kel::base::CStringUtf8& text) override;
    bool remove(std::uint32_t playerId) override;

private:
    cc::CPlayerNotesService& m_service;
};

// The note on one other player of the table: a caption, the note editor and a button that
// deletes the note. A change is saved 5 s after the last key, when another player is chosen
// and when the panel closes. While shown it keeps the player list open beside itself.
class CTablePlayerNotesPanel : public gui::CWidgetZevazPanel,
                               public gui::CZevazDialogsHolder,
                               public scl::IRichEditEvents,
                               public scl::IButtonEvents {
public:
    enum : int { kSaveTimer = 9083, kSaveDelayMs = 5000, kNoteId = 11759, kResetId = 11651 };

    // notes: the player's notes (null: none are kept).
    CTablePlayerNotesPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           gui::IZevazDialog* owner, gui::CGameDataHelperBase* gameData,
                           const kel::base::CStringUtf8& layoutPath, ITablePlayerNotes* notes);
    ~CTablePlayerNotesPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override { return *m_ownerResLoader; }
    CGlobalStrings* skinStrings() const override { return m_ownerStrings; }
    void createControls() override;
    void refresh() override;
    void onTimer(scl::CTimer* timer) override;
    void onClose(int code) override;
    void show(bool visible) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    void onRichEditTextChanged(scl::IRichEdit* edit) override;
    void onButtonClicked(scl::IButton* button) override;

    void setLayoutPath(const kel::base::CStringUtf8& path);
    // Saves a pending change, then shows the chosen player's note.
    void selectPlayer(std::uint32_t playerId);
    // Saves an edit still waiting for its delay, at once.
    void saveNote();
    void closePlayerList();

    std::uint32_t selectedPlayerId() const { return m_selectedPlayerId; }
    gui::IZevazPanel* playerList() const { return m_playerList; }
    scl::CWidgetRichEdit& noteEdit() { return *m_noteEdit; }
    scl::CWidgetButton& resetButton() { return *m_resetButton; }

private:
    // The chosen player's note in the editor, as it is stored.
    void showSelectedNote();
    bool isAnonymousTable() const;
    void postNoteChanged(std::uint32_t playerId);

    gui::IZevazDialog* m_ownerWindow;
    gui::CGameDataHelperBase* m_gameData;
    gui::CResLoader* m_ownerResLoader;
    CGlobalStrings* m_ownerStrings;
    ITablePlayerNotes* m_notes;
    gui::CTablePanelLayoutPath m_layoutPath;
    std::uint32_t m_selectedPlayerId = 0;
    std::unique_ptr<scl::CWidgetRichEdit> m_noteEdit;
    std::unique_ptr<scl::CWidgetButton> m_resetButton;
    gui::CPanelRef<gui::IZevazPanel> m_playerList;
    std::unique_ptr<scl::CWidgetStatic> m_notesLabel;
};

// The players at the table other than the user, a check mark on the chosen one; a click
// chooses a player and tells the creator on the next turn.
class CTablePlayerSelectionPanel : public gui::CWidgetZevazPanel,
                                   public scl::ITouchedListViewEvents {
public:
    using PlayerSelected = std::function<void(std::uint32_t)>;

    CTablePlayerSelectionPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               gui::CZevazDialogsHolder* ownerHolder, gui::IZevazDialog* owner,
                               gui::CGameDataHelperBase* gameData, std::uint32_t selectedPlayerId,
                               PlayerSelected onPlayerSelected,
                               const kel::base::CStringUtf8& layoutPath);

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override { return *m_ownerResLoader; }
    CGlobalStrings* skinStrings() const override { return m_ownerStrings; }
    void loadLayout() override;
    void createControls() override;

    int getItemCount(scl::ITouchedListView* view) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;

    const std::vector<CClientSeat>& players() const { return m_players; }
    std::uint32_t selectedPlayerId() const { return m_selectedPlayerId; }
    // The notes chose a player themselves: his row gets the check mark.
    void showChosen(std::uint32_t playerId);
    scl::ITouchedListView& list() { return *m_list; }

private:
    void rebuildPlayers();
    kel::base::CStringUtf8 shownName(const CClientSeat& seat) const;

    gui::CResLoader* m_ownerResLoader;
    CGlobalStrings* m_ownerStrings;
    gui::CGameDataHelperBase* m_gameData;
    gui::CTablePanelLayoutPath m_layoutPath;
    std::vector<CClientSeat> m_players;
    std::uint32_t m_selectedPlayerId;
    PlayerSelected m_onPlayerSelected;
    std::unique_ptr<scl::ITouchedListView> m_list;
    scl::CImageMatrix m_checkImages;
};

}  // namespace Zevaz::forms
