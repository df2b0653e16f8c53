#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "controls/combobox/ComboBox.h"
#include "controls/richedit/RichEdit.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/panels/text/PlayerStatisticsText.h"
#include "table/panels/text/TableInformationText.h"

namespace Zevaz {
class ILocalizedTexts;
}

namespace Zevaz::gui {
class CWidgetZevazDialog;
}

namespace Zevaz::forms {

struct CTablePlayParts;

// The text under the key followed by ".info-tip", when the window's strings have one, as the
// button's tip.
void applyInfoTip(const ILocalizedTexts& texts, scl::IButton& button, const char* key);

// The tab area of a table form laid out with tab buttons: the chat, the notes on the other
// players with the player choice, the player's statistics and the table information, one tab's
// controls shown at a time; the notes editor saves a change once the typing paused. Its controls
// live in the window's form; the tab buttons report to the window, the notes' controls to the
// area. GUI thread only.
class CTableTabArea : public scl::IComboBoxEvents, public scl::IRichEditEvents {
public:
    enum Id : int {
        kChatTabId = 11648,
        kStatTabId = 11649,
        kStatWindowId = 11650,
        kResetStatId = 11651,
        kInfoTabId = 11654,
        kInfoWindowId = 11655,
        kNotesTabId = 11718,
        kNotePlayersId = 11758,
        kNoteWindowId = 11759,
    };
    static constexpr int kNoteSaveTimer = 9083;
    static constexpr int kNoteSaveDelayMs = 5000;

    // What the area asks of its window.
    struct Links {
        // The window's game data helper (it changes when the window is bound again).
        std::function<gui::CGameDataHelperBase*()> gameData;
        // The table hides its players' names.
        std::function<bool()> hidesPlayers;
        // Where the notes are kept (null: nowhere).
        std::function<ITablePlayerNotes*()> notes;
    };

    // The controls are made with the window as their parent and as the sink of their events.
    // The notes editor and the player choice report to the area itself.
    // play: the playing kind's parts (its chat controls follow the tab; its tabbed panel takes
    // the tabs of a form without tab buttons).
    // window: the form the controls are made in (its skin, texts and timers), of the kind.
    CTableTabArea(gui::CWidgetZevazDialog& window, int kind, scl::IButtonEvents* buttons,
                  const CTablePlayParts& play, Links links);
    ~CTableTabArea() override;
    CTableTabArea(const CTableTabArea&) = delete;
    CTableTabArea& operator=(const CTableTabArea&) = delete;

    // Binds the controls of a new form: the tab it had stays checked (the chat tab at first).
    void bind();
    // The statistics count from the window's present game data helper.
    void attachGameData();
    // The tab panel after a new form: none while the player acts at a skin that hides the
    // tabs then.
    void restoreTabPanel();
    void refreshTexts();
    void buildStatistics();
    void buildInformation();

    bool hasTabs() const { return m_tabs.hasLiveButton(); }
    const scl::CButtonsGroup& tabGroup() const { return m_tabs; }
    // The tab chosen: its controls, or the kind's tabbed panel on it where the form has no tab
    // buttons; -1 for none.
    void selectTab(int tabId);
    // Shows one tab's controls and hides the others'; -1 for none.
    void showTab(int tabId);
    // A tab button was clicked: its tab, when it is not the one shown.
    void onTabButton(scl::IButton* button);
    // True when the button is one of the area's, handled.
    bool onButton(scl::IButton* button);
    // The players seated at the table other than the client, by name, into "/cmb_players":
    // the chosen one stays chosen while seated, else the first is chosen and shown.
    void fillNotePlayers();
    // The player choice no longer lists who sits at the table.
    bool notePlayersChanged() const;
    // The notes tab with the player's note in the editor; false without the form's notes
    // editor or when the player is not at the table.
    bool showNote(std::uint32_t playerId);
    // "/cmb_players": the chosen player's note in the editor (a pending edit of the player
    // shown before is saved first); opening the list fills it anew.
    void onComboSelChanged(scl::IComboBox* combo, int index) override;
    void onComboPopup(scl::IComboBox* combo) override;
    // An edit of the note is saved once the typing paused.
    void onRichEditTextChanged(scl::IRichEdit* edit) override;
    // The edit waiting for its save is stored at once.
    void saveNote();
    // Every note edit of the window still waiting for its save (the kind's tabbed panel's
    // too) is stored at once.
    void saveAllNotes();

    std::uint32_t notePlayerId() const { return m_notePlayerId; }
    bool hidesTabsOnAction() const { return m_hideTabsOnAction; }
    int shownTab() const { return m_shownTab; }
    scl::IButton& tabButton(int tabId);
    scl::CWidgetRichEdit& noteWindow() { return *m_noteWindow; }
    scl::IComboBox& notePlayers() { return *m_notePlayers; }
    scl::CWidgetRichEdit& statWindow() { return *m_statWindow; }
    scl::IButton& resetStatButton() { return *m_resetStat; }
    scl::CWidgetRichEdit& infoWindow() { return *m_infoWindow; }

private:
    void closeStatisticsTabGap();
    // The other players at the table as the player choice lists them: (shown name, id) by name.
    std::vector<std::pair<kel::base::CStringUtf8, std::uint32_t>> notePlayersAtTable() const;
    // The statistics count again from the current game.
    void resetStatistics();

    gui::CWidgetZevazDialog& m_window;
    const CTablePlayParts& m_play;
    Links m_links;
    std::unique_ptr<scl::IButton> m_tabChat;
    std::unique_ptr<scl::IButton> m_tabNotes;
    std::unique_ptr<scl::IButton> m_tabStat;
    std::unique_ptr<scl::IButton> m_tabInfo;
    scl::CButtonsGroup m_tabs;  // keeps its buttons over a rebuild of the form
    std::unique_ptr<scl::CWidgetRichEdit> m_noteWindow;
    std::unique_ptr<scl::IComboBox> m_notePlayers;
    std::unique_ptr<scl::CWidgetRichEdit> m_statWindow;
    std::unique_ptr<scl::IButton> m_resetStat;
    std::unique_ptr<scl::CWidgetRichEdit> m_infoWindow;
    // Made for each game data helper; they write into the rich edits above.
    std::unique_ptr<gui::CPlayerStatisticsText> m_statistics;
    std::unique_ptr<gui::CTableInformationText> m_information;
    bool m_hideTabsOnAction = false;
    int m_shownTab = -1;
    // The editor's text belongs to this player, whatever the list shows meanwhile.
    std::uint32_t m_notePlayerId = 0;
    kel::base::CStringUtf8 m_notePlayerName;
};

}  // namespace Zevaz::forms
