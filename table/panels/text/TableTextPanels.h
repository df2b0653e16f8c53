/*
 * Declares two table panels that pair a rich edit with the builder writing into it. The edits and
 * the button belong to the panels, while the game data, the resource loader and the strings are
 * borrowed through raw pointers and must outlive them. Declaration order of the members matters,
 * since the builders receive pointers to members set up before them.
 */
#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/richedit/RichEdit.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "table/panels/chat/TablePanelPaths.h"
#include "table/panels/text/PlayerStatisticsText.h"
#include "table/panels/text/TableInformationText.h"

namespace Zevaz::gui {
class CGameDataHelperBase;
}

namespace Zevaz::forms {

// The player's statistics at the table as text, with a button that counts anew.
class CTableStatPanel : public gui::CWidgetZevazPanel,
                        public scl::IRichEditEvents,
                        public scl::IButtonEvents {
public:
    // The timer id lets onTimer tell the panel's own tick from others; the remaining ids are given
    // to the controls on creation.
    enum : int { kTimerId = 5001, kTextId = 11650, kResetId = 11651 };

    // tableWindows: the registry the table's window is found in by key, for its reset button
    // (null: the click goes no further).
    CTableStatPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    gui::IZevazDialog* owner, gui::CGameDataHelperBase* gameData,
                    const kel::base::CStringUtf8& layoutPath,
                    gui::CZevazDialogsHolder* tableWindows);

    kel::base::CStringUtf8 getLayoutPath() const override;
    // The type is the resolved path, worked out at each call from the game data and the current
    // orientation, so it should not be kept across a change of either.
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override { return *m_ownerResLoader; }
    CGlobalStrings* skinStrings() const override { return m_ownerStrings; }
    void onNotification(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void createControls() override;
    void onTimer(scl::CTimer* timer) override;
    // The text is read-only and written by the builder, so a change needs no answer.
    void onRichEditTextChanged(scl::IRichEdit* /*edit*/) override {}
    void onButtonClicked(scl::IButton* button) override;

    void setLayoutPath(const kel::base::CStringUtf8& path);
    // Lets the outside rebuild the text when no notification announces the change.
    void refreshStatistics() { m_builder.build(); }
    scl::CWidgetRichEdit& text() { return *m_text; }

private:
    gui::CGameDataHelperBase* m_gameData;
    gui::CZevazDialogsHolder* m_tableWindows;
    gui::CResLoader* m_ownerResLoader;
    CGlobalStrings* m_ownerStrings;
    gui::CTablePanelLayoutPath m_layoutPath;
    // Must stay above m_builder, which takes the raw pointer in the constructor. Destruction runs
    // the other way, so the builder goes before the edit it writes to.
    std::unique_ptr<scl::CWidgetRichEdit> m_text;
    std::unique_ptr<scl::CWidgetButton> m_resetButton;
    gui::CPlayerStatisticsText m_builder;
};

// The table information text (stakes, the tournament's levels and the like).
class CTableInformationPanel : public gui::CWidgetZevazPanel, public scl::IRichEditEvents {
public:
    enum : int { kTimerId = 9079, kTextId = 11655 };

    CTableInformationPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           gui::IZevazDialog* owner, gui::CGameDataHelperBase* gameData,
                           const kel::base::CStringUtf8& layoutPath);

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override { return *m_ownerResLoader; }
    CGlobalStrings* skinStrings() const override { return m_ownerStrings; }
    void loadLayout() override;
    void createControls() override;
    // Starts and stops this panel's timer; loadLayout alone does not set it ticking, unlike in
    // CTableStatPanel.
    void refresh() override;
    void onTimer(scl::CTimer* timer) override;
    void onRichEditTextChanged(scl::IRichEdit* /*edit*/) override {}

    void setLayoutPath(const kel::base::CStringUtf8& path);
    scl::CWidgetRichEdit& text() { return *m_text; }

private:
    gui::CGameDataHelperBase* m_gameData;
    // Must stay above m_builder: the constructor passes this member, not its argument, to the
    // builder.
    gui::CResLoader* m_ownerResLoader;
    CGlobalStrings* m_ownerStrings;
    gui::CTablePanelLayoutPath m_layoutPath;
    std::unique_ptr<scl::CWidgetRichEdit> m_text;
    gui::CTableInformationText m_builder;
};

}  // namespace Zevaz::forms
