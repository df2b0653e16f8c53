// The poker window's wiring of the chat in its form: what the form's chat reads of the window,
// the expand buttons shown with the chat tab, the dealer-chat option and the emoticon picker.

#include "datamodel/model/ClientDataModel.h"
#include "services/settings/AppSettings.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

class CPokerPlayDialog::CPokerParts::CFormChatHost : public ITableInlineChatHost {
public:
    explicit CFormChatHost(CPokerPlayDialog& window) : m_window(window) {}
    scl::IWindow* form() override { return &m_window; }
    gui::IZevazDialog* dialog() override { return &m_window; }
    gui::CResLoader& loader() override { return m_window.getResLoader(); }
    CStringUtf8 nodePath(const char* name) const override { return m_window.nodePath(name); }
    const CTableChatList& chatLines() const override {
        return m_window.m_pokerParts->tableChat->chatLines();
    }
    CTableChatSelectorPanel* chatSelectorPanel() const override {
        return m_window.m_pokerParts->tableChat->chatSelectorPanel();
    }
    bool closeEmoticons() override { return m_window.panelsHost().close<CEmoticonsPanel>(); }
    bool chatTabShown() const override {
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
    formChat = std::make_unique<CTableInlineChat>(
        std::make_unique<CPokerParts::CFormChatHost>(window), window.binding(), window, window,
        window.kind(), &window, &window);
}

void CPokerPlayDialog::onDealerChatBoxClicked() {
    setOption(gui::goDisableDealerChatMessages, !option(gui::goDisableDealerChatMessages));
}

void CPokerPlayDialog::toggleEmoticonsPanel() {
    if (panelsHost().close<CEmoticonsPanel>() || !m_pokerParts->formChat->edit().isCreated())
        return;
    panelsHost().open([this]() -> gui::IZevazPanel* {
        return new CEmoticonsPanel(dataModel(), pump(), &panelsHost().registry(), m_helper.get(),
                                   this, getLayoutPath(), &m_pokerParts->formChat->edit());
    });
}

}  // namespace Zevaz::forms
