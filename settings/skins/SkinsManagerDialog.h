#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/manager/TableWindow.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/listbox/ListBox.h"
#include "controls/progress/ProgressBar.h"
#include "controls/static/Static.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "settings/options/OptionsDialogPage.h"

namespace Zevaz::cc {
class CAppDialogs;
}
namespace Zevaz::cdm {
class CTablesStore;
}
namespace Zevaz::gui {
class CSkinsManagerBase;
class CSkinsList;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CSelectSkinPanel;

// The look of the poker tables: table skin, felt, table background, card faces and card backs,
// each chosen from its installed skins, applied to the one table whose options are open or to
// all tables, with a five-layer preview; and two table display options. It also lists the
// installed lobby skins with their state. One page per table id at a time.
class CSkinsManagerDialog : public COptionsDialogPage,
                            public scl::IButtonEvents,
                            public scl::IListBoxEvents,
                            public scl::ICheckBoxEvents,
                            public gui::CZevazDialogsHolder,
                            public cc::ITableBoundWindow {
public:
    // The five kinds, in apply order.
    enum EKind { kTable = 0, kFelt, kBackground, kCardFace, kCardBack, kKindCount };
    enum : int {
        kApplyToThisTable = 46108,
        kApplyToAllTables = 46109,
        kCardsWithoutOverlapping = 46110,
        kHideAvatars = 46111,
        kSkinsList = 46091,
    };
    // A kind's controls are numbered 1 to this: the ids stay inside the kind's hundred.
    static constexpr int kMaxNumbered = 99;

    // The page of the table id (0: no particular table), made on first request. The dialogs'
    // registry finds the window brought forward when the page closes, the tables' store (null
    // without a model) which kind of table that is; the content folder is where the choices are
    // saved.
    static CSkinsManagerDialog* instance(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         const cdm::CTablesStore* tables, cc::CAppDialogs& dialogs,
                                         const kel::base::CStringUtf8& contentFolder,
                                         std::uint32_t tableId,
                                         const kel::base::CStringUtf8& layoutPath);
    static CSkinsManagerDialog* find(std::uint32_t tableId);

    CSkinsManagerDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                        const cdm::CTablesStore* tables, cc::CAppDialogs& dialogs,
                        kel::base::CStringUtf8 contentFolder, std::uint32_t tableId,
                        const kel::base::CStringUtf8& layoutPath);
    ~CSkinsManagerDialog() override;

    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    bool applySettings() override;
    void onClose(int code) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    // The open pop-up chooser closes when the player went to another window.
    void formActivated(bool active, bool reason) override;
    void onButtonClicked(scl::IButton* button) override;
    void onCurrentRowChanged(scl::CListBox* list, int row) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;

    void onSkinSelected(int chooserKind, unsigned index);
    // The index of the kind's shown choice; -1 when nothing is chosen.
    int shownChoice(int kind) const;
    void refreshPreviews();

    // Where a logo lands on a preview of another size: centred; (-1, -1) becomes (-2, -1).
    static scl::CPoint logoOffset(const scl::CSize& logo, const scl::CSize& target);

    std::uint32_t tableId() const { return m_tableId; }
    std::uint32_t boundTableId() const override { return m_tableId; }
    const std::vector<std::unique_ptr<scl::ICheckBox>>& boxes(int kind) const {
        return m_boxes[static_cast<std::size_t>(kind)];
    }
    const std::vector<std::unique_ptr<scl::IButton>>& buttons(int kind) const {
        return m_buttons[static_cast<std::size_t>(kind)];
    }
    const std::vector<std::pair<int, int>>& tableDefaults() const { return m_tableDefaults; }
    CSelectSkinPanel* popUp() const { return m_popUp; }
    CSelectSkinPanel* embedded(int kind) const;
    scl::ICheckBox& applyToThisTable() { return *m_applyThis; }
    scl::ICheckBox& applyToAllTables() { return *m_applyAll; }
    scl::ICheckBox& cardsWithoutOverlapping() { return *m_cardsWithoutOverlapping; }
    scl::ICheckBox& hideAvatars() { return *m_hideAvatars; }
    scl::CListBox& skinsList() { return *m_skinsList; }
    scl::IStatic& preview(int layer) { return *m_previews[static_cast<std::size_t>(layer)]; }

private:
    void deleteNumbered();
    void bringOwnerForward();
    void createCheckBoxes(int kind);
    void createButtons(int kind);
    CSelectSkinPanel* createChooser(int kind, int index, bool popUp);
    void closePopUp();
    void uncheckButtons();
    void fillSkinsList();
    void setRowState(int row);
    void applySkins();
    void drawSkinLogo(const kel::base::CStringUtf8& folder, scl::CImage& preview) const;
    int currentIndex(int kind) const;
    // Shows only the kind's button of the index (none for an index without a button).
    void showButton(int kind, int index);

    const cdm::CTablesStore* m_tables;
    cc::CAppDialogs& m_dialogs;
    kel::base::CStringUtf8 m_contentFolder;
    std::uint32_t m_tableId;
    int m_rememberedRow = -1;
    std::unique_ptr<scl::ICheckBox> m_applyThis;
    std::unique_ptr<scl::ICheckBox> m_applyAll;
    std::unique_ptr<scl::ICheckBox> m_cardsWithoutOverlapping;
    std::unique_ptr<scl::ICheckBox> m_hideAvatars;
    std::array<std::vector<std::unique_ptr<scl::ICheckBox>>, kKindCount> m_boxes;
    std::array<std::vector<std::unique_ptr<scl::IButton>>, kKindCount> m_buttons;
    std::vector<std::pair<int, int>> m_tableDefaults;  // (felt, background), -1 for none
    std::array<std::unique_ptr<scl::IStatic>, kKindCount> m_previews;  // bottom layer first
    std::unique_ptr<scl::IStatic> m_comment;
    std::unique_ptr<scl::IStatic> m_status;
    std::unique_ptr<scl::IStatic> m_progressBackground;
    std::unique_ptr<scl::CListBox> m_skinsList;
    std::unique_ptr<scl::IProgressBar> m_progress;
    std::vector<std::unique_ptr<scl::IStatic>> m_texts;
    gui::CPanelRef<CSelectSkinPanel> m_popUp;
    std::array<gui::CPanelRef<gui::IZevazPanel>, kKindCount> m_embedded{};
    std::array<int, kKindCount> m_shownButton{};  // -1: all of the kind's buttons hidden
};

}  // namespace Zevaz::forms
