// The poker window's wiring of its chats: what the form's chat and the table chat read of the
// window, the dealer-chat option, the emoticon picker it opens, and the dealer line telling that
// hands of the game are not saved.

#include <QCursor>

#include "app/manager/GameOptions.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "game/format/Placeholders.h"
#include "services/settings/AppSettings.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Gives the form's chat its view of the window. The table chat is looked up through the window at
// each call and not kept, because the two chats reach each other: this host asks the table chat
// for lines and selector, and the table chat's host asks for the form chat. Both must have been
// made before such a call, but neither is needed to construct a host.
class CPokerPlayDialog::CPokerParts::CFormChatHost : public ITableInlineChatHost {
public:
    explicit CFormChatHost(CPokerPlayDialog& window) : m_window(window) {}
    scl::IWindow* form() override { return &m_window; }
    gui::IZevazDialog* dialog() override { return &m_window; }
    gui::CResLoader& loader() override { return m_window.getResLoader(); }
    CStringUtf8 nodePath(const char* name) const override { return m_window.nodePath(name); }
    // The list is the table chat's own, passed by reference, so the form's chat keeps no second
    // copy that could fall behind.
    const CTableChatList& chatLines() const override {
        return m_window.m_pokerParts->tableChat->chatLines();
    }
    CTableChatSelectorPanel* chatSelectorPanel() const override {
        return m_window.m_pokerParts->tableChat->chatSelectorPanel();
    }
    // The picker is found by its panel type, so no pointer to it has to be kept or cleared here.
    bool closeEmoticons() override { return m_window.panelsHost().close<CEmoticonsPanel>(); }
    void openEmoticons(scl::CWidgetRichEdit& input) override {
        CPokerPlayDialog& w = m_window;
        // The callback captures the window and the input, not this host. The picker receives a
        // pointer to the input it was opened for, so that edit must live as long as the picker
        // uses it.
        w.panelsHost().open([&w, &input]() -> gui::IZevazPanel* {
            return new CEmoticonsPanel(w.dataModel(), w.pump(), &w.panelsHost().registry(),
                                       w.m_helper.get(), &w, w.getLayoutPath(), &input);
        });
    }
    bool chatTabShown() const override {
        // A layout without tabs has nothing to cover the chat, so it counts as shown; with tabs,
        // only while the chat tab is the one in front.
        return !m_window.tabArea().hasTabs() || m_window.tabArea().shownTab() == kChatTabId;
    }
    bool isActiveWindow() override { return m_window.isActiveWindow(false); }
    void focusOnActivation(QWidget* widget) override {
        m_window.windowActivation().focusOnActivation(widget);
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeFormChat(CPokerPlayDialog& window) {
    // The chat owns its host, but the host and the other arguments refer back to the window, which
    // must outlive the chat.
    formChat = std::make_unique<CTableInlineChat>(
        std::make_unique<CPokerParts::CFormChatHost>(window), window.binding(), window, window,
        window.appParts().gameOptions, window.kind(), &window, &window);
}

// ---- the table chat's window side -----------------------------------------------------------

class CPokerPlayDialog::CPokerParts::CTableChatHost : public IPokerTableChatHost {
public:
    explicit CTableChatHost(CPokerPlayDialog& window) : m_window(window) {}
    scl::IWindow* form() override { return &m_window; }
    gui::CResLoader& loader() override { return m_window.getResLoader(); }
    CStringUtf8 layoutPath() const override { return m_window.getLayoutPath(); }
    bool skinHasChatSelector() override {
        gui::CResLoader& loader = m_window.getResLoader();
        // The path follows the window's present orientation, so the answer may differ after the
        // window is turned.
        return loader.hasNode(selectorLayoutPath(m_window.orientation(), loader, false, false));
    }
    // Dereferenced without a test: makeFormChat must have run before the table chat asks for this.
    CTableInlineChat& formChat() override { return *m_window.m_pokerParts->formChat; }
    void setTimer(int id, int ms, bool repeat) override { m_window.setTimer(id, ms, repeat); }
    // One maker for both kinds: selector true builds the selector panel, which also gets the lobby
    // chat, and false the plain chat panel. Both read the same lines, so the list must outlive the
    // panel.
    gui::IZevazPanel* makeChatPanel(bool selector, const CTableChatList* lines,
                                    bool showErrors) override {
        CPokerPlayDialog& w = m_window;
        return w.createPanel(
            &w,
            [&w, selector, lines]() -> gui::IZevazPanel* {
                // Held by the common base type, so that both branches share the lifetime setting
                // below.
                gui::IZevazPanel* made = nullptr;
                if (selector)
                    made = new CTableChatSelectorPanel(
                        w.dataModel(), w.pump(), nullptr, &w, w.m_helper.get(), &w,
                        w.appParts().gameOptions, lines, w.binding().modelParts().lobbyChat);
                else
                    made =
                        new CTableChatPanel(w.dataModel(), w.pump(), nullptr, &w, w.m_helper.get(),
                                            &w, w.appParts().gameOptions, lines, CStringUtf8());
                // The table chat holds the panel by reference and ends it through deletePanel, so
                // a panel that finishes must not delete itself first.
                made->panelForm().setDeleteWhenFinished(false);
                return made;
            },
            true, showErrors);
    }
    void deletePanel(gui::CPanelRef<gui::IZevazPanel>& panel) override {
        // The qualified name is needed: a bare deletePanel would find this override and call
        // itself without end.
        CPokerPlayDialog::deletePanel(panel);
    }
    void post(std::function<void()> task) override { m_window.postTask(std::move(task), true); }
    void beginReport() override { m_window.setCursor(QCursor(Qt::BusyCursor)); }
    void endReport(bool success, const CStringUtf8& text, const CStringUtf8& caption) override {
        // The window may have closed while the report was under way; then there is no cursor to
        // restore and no parent for a message.
        if (!m_window.isCreated())
            return;
        // Undoes beginReport on success and failure alike, before either message opens.
        m_window.unsetCursor();
        if (success)
            m_window.infoBoxAsync(text, caption, {});
        else
            m_window.errorBoxAsync(text, caption, {});
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeTableChat(CPokerPlayDialog& window) {
    tableChat = std::make_unique<CPokerTableChat>(
        std::make_unique<CPokerParts::CTableChatHost>(window), window.binding(), window.appParts(),
        window, window, window.seats(), window.kind(), &window, kExpandChatId);
}

void CPokerPlayDialog::tellHandsNotSaved() {
    const cdm::CHandHistoryKeeper* history = binding().modelParts().handHistory;
    // The null tests stand before the calls that use the helper and the history. The line is meant
    // for a player in the current hand who has hand history switched on with a folder set, at a
    // game whose hands are not kept; a replay never gets it.
    if (m_pokerParts->toldHandsNotSaved || m_replay || !history || !m_helper ||
        cdm::isHandHistoryGameType(m_table.GT) || !m_helper->isClientInCurrentHand(false) ||
        !history->handHistoryEnabled() || history->playerHandHistoryFolder().isEmpty())
        return;
    // Set only once every test has passed, so a call that comes too early, say before the player
    // is in a hand, leaves the line for a later one. After that it is told no more.
    m_pokerParts->toldHandsNotSaved = true;
    // The game as the lobby's list names it.
    const CValueTextItem game = gameTypeConverter().byValue(m_table.GT);
    // A game whose key is "abc" is looked up as "common-string.table-game.abc"; without such a
    // text, the converter's own text is used.
    const CStringUtf8 listed = CStringUtf8("common-string.table-game.") + game.key;
    // A function is passed and not a finished string, so the texts are looked up whenever it runs.
    // The name and game are captured by value because the locals are gone by then; the window is
    // captured by pointer and must still exist.
    m_pokerParts->tableChat->addDealerLine([this, listed, game] {
        return fillPlaceholders(getString("dlg.table.hand-history-not-saved"),
                                {hasString(listed) ? getString(listed) : game.text});
    });
}

}  // namespace Zevaz::forms
