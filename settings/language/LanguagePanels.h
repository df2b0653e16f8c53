#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/registry/ZevazDialogsHolder.h"

namespace Zevaz::cc {
class CNotificationPump;
}
namespace Zevaz::cdm {
class CAccountRequests;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// Switches the whole client to a language code (every window rebuilds).
using LocaleSetter = std::function<void(const kel::base::CStringUtf8& code)>;

// The language button of the lobby and the login window: it shows the current language's name
// and opens and closes the language list. It is the owner registry of the list it opens, so it
// hears when the list goes. Widget and QML instances carry the same logic.
class ILanguageButtonPanel : public gui::CZevazDialogsHolder, public scl::IButtonEvents {
public:
    // Kind 0 (widgets) or 1 (QML); null for any other kind. An empty path is the default one.
    // The account and its requests (null without a model) carry the player's notification
    // language along with a switch.
    static ILanguageButtonPanel* create(int kind, cdm::CClientDataModel* model,
                                        cc::CNotificationPump* pump,
                                        const cdm::CPlayerAccountStore* account,
                                        cdm::CAccountRequests* requests, LocaleSetter setLocale,
                                        const kel::base::CStringUtf8& layoutPath);
    ~ILanguageButtonPanel() override;

    // Closes an open list with 0; false when none was open.
    bool closeSelectionPanel();
    // Opens the list, or closes it when it is open.
    virtual void openSelectionPanel() = 0;
    // The current language's name on the button (a locale in no entry keeps the text).
    virtual void updateLanguageButton() = 0;
    virtual gui::IZevazPanel& panel() = 0;

    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;

    // The list's path: the button panel's path without its last step, then
    // "/language_selection_panel"; empty for an empty path.
    static kel::base::CStringUtf8 selectionPathFor(const kel::base::CStringUtf8& buttonPath);

    scl::IButton& languageButton() { return *m_button; }
    scl::IStatic& languageLabel() { return *m_label; }
    gui::IZevazPanel* openList() const { return m_openList; }

protected:
    ILanguageButtonPanel(const cdm::CPlayerAccountStore* account, cdm::CAccountRequests* requests,
                         LocaleSetter setLocale, const kel::base::CStringUtf8& layoutPath)
        : m_account(account),
          m_requests(requests),
          m_setLocale(std::move(setLocale)),
          m_layoutPath(layoutPath) {}

    const cdm::CPlayerAccountStore* m_account;
    cdm::CAccountRequests* m_requests;
    LocaleSetter m_setLocale;
    kel::base::CStringUtf8 m_layoutPath;
    std::unique_ptr<scl::IStatic> m_label;
    std::unique_ptr<scl::IButton> m_button;
    gui::CPanelRef<gui::IZevazPanel> m_openList;
};

// The list of the skin's languages, one check box each; choosing one closes the list and
// switches the client to that language once the list has gone.
class ILanguageSelectionPanel : public scl::ICheckBoxEvents {
public:
    ~ILanguageSelectionPanel() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    // Switches the client to the language (an empty code is English); a logged-in player's
    // notification language follows when it differs.
    static void applyLanguage(const LocaleSetter& setLocale, const cdm::IDataModelBasics* model,
                              const cdm::CPlayerAccountStore* account,
                              cdm::CAccountRequests* requests, const kel::base::CStringUtf8& code,
                              const void* requester);

    const std::vector<std::unique_ptr<scl::ICheckBox>>& checkBoxes() const { return m_boxes; }
    scl::IStatic& background() { return *m_background; }

protected:
    virtual void closeList(int result) = 0;

    bool m_showNames = true;
    kel::base::CStringUtf8 m_layoutPath;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_boxes;
    std::unique_ptr<scl::IStatic> m_background;
    std::unique_ptr<scl::IStatic> m_slidingFillet;
    std::unique_ptr<scl::IStatic> m_fixedFillet;
    std::unique_ptr<scl::IStatic> m_row;
};

template <class Base>
class CLanguageButtonPanelImpl : public Base, public ILanguageButtonPanel {
public:
    CLanguageButtonPanelImpl(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                             const cdm::CPlayerAccountStore* account,
                             cdm::CAccountRequests* requests, LocaleSetter setLocale,
                             const kel::base::CStringUtf8& layoutPath);
    ~CLanguageButtonPanelImpl() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;
    void openSelectionPanel() override;
    void updateLanguageButton() override;
    gui::IZevazPanel& panel() override { return *this; }
};

template <class Base>
class CLanguageSelectionPanelImpl : public Base, public ILanguageSelectionPanel {
public:
    CLanguageSelectionPanelImpl(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                const cdm::CPlayerAccountStore* account,
                                cdm::CAccountRequests* requests, LocaleSetter setLocale,
                                gui::CZevazDialogsHolder* owner,
                                const kel::base::CStringUtf8& layoutPath);

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    // The list has gone after a choice: the language is switched on the next turn.
    void onViewDidDisappear(scl::CViewStackController* controller, scl::IWindow* view,
                            bool animated) override;
    // A press outside the list's background hides it.
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;

protected:
    void closeList(int result) override { this->hidePanel(result); }

private:
    void stretchBackground();

    const cdm::CPlayerAccountStore* m_account;
    cdm::CAccountRequests* m_requests;
    LocaleSetter m_setLocale;
};

}  // namespace Zevaz::forms
