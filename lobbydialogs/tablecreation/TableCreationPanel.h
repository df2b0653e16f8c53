#pragma once

#include <array>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobbydialogs/tablecreation/TableCreationParts.h"
#include "lobbydialogs/tablecreation/TableCreationRules.h"

namespace Zevaz::cdm {
class IDataModelBasics;
}

namespace Zevaz::forms {

// The panel in which the player defines a new table (private, or of a club he manages) and
// asks the room to create it: name, password, player tag, the game settings and the table
// options. After the room's answer it records the table, refreshes the lists, opens a new
// club table when asked and closes its owner. The state and controls live here;
// CTableCreationPanelBaseImpl carries the logic over a widget or QML panel.
class ITableCreationPanelBase : public scl::IButtonEvents,
                                public scl::ICheckBoxEvents,
                                public scl::IEditEvents,
                                public scl::IStaticEvents {
public:
    enum : int {
        kCancelId = 0,
        kCreateId = 1,
        kCreateAndStartId = 5,
        kNameId = 10101,
        kPasswordId = 10102,
        kConfirmId = 10103,
        kRequireTagId = 10104,
        kTagId = 10105,
        kBuyInConfirmId = 10106,
        kStraddleId = 10107,
        kAllInOrFoldId = 10108,
        kRunItTwiceId = 10109,
        kAnonymousId = 10110,
        kRestraddleId = 10111,
    };
    // The labels, by their place in the form.
    enum ELabel : int {
        lName,
        lPassword,
        lConfirm,
        lTag,
        lGameType,
        lLowBet,
        lSeats,
        lSpeed,
        lPotType,
        lScoringMethod,
        lGameDuration,
        lMinBuyIn,
        lMaxBuyIn,
        lBuyInConfirm,
        lStraddle,
        lRestraddle,
        lAllInOrFold,
        lRunItTwice,
        lAnonymous,
        lMixedGame,
        lCount
    };
    // The check boxes.
    enum EBox : int {
        bRequireTag,
        bBuyInConfirm,
        bStraddle,
        bRestraddle,
        bAllInOrFold,
        bRunItTwice,
        bAnonymous,
        bCount
    };

    ITableCreationPanelBase(const ITableCreationPanelBase&) = delete;
    ITableCreationPanelBase& operator=(const ITableCreationPanelBase&) = delete;
    ~ITableCreationPanelBase() override;

    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}

    virtual void onSeatRulesChanged() = 0;
    virtual void onStakeRulesChanged() {}
    virtual void updateGameTypeRows(std::int32_t gameType) = 0;
    virtual void onSettingsChanged() = 0;
    // Reads and checks the form; a box says what is wrong.
    virtual bool validate() = 0;
    // What Create (or Create and start) does: read, check, send.
    virtual void create(bool andStart) = 0;
    virtual void createTable() = 0;
    virtual void close(int code) = 0;
    bool shouldOpenCreatedTable() const;

    const CTableInfo& tableTemplate() const { return m_template; }
    CTableInfo& tableTemplate() { return m_template; }
    const CTableCreationConfig& config() const { return m_config; }
    scl::IStatic& label(ELabel which) { return *m_labels[which]; }
    scl::ICheckBox& box(EBox which) { return *m_boxes[which]; }
    scl::IEdit& nameEdit() { return *m_name; }
    scl::IEdit& passwordEdit() { return *m_password; }
    scl::IEdit& confirmEdit() { return *m_confirm; }
    scl::IEdit& tagEdit() { return *m_tag; }
    scl::IButton& createButton() { return *m_create; }
    scl::IButton& createAndStartButton() { return *m_createAndStart; }

protected:
    // kind: the window kind of the panel the controls are made for.
    // The configuration gives the room's table rules, the parts the default money.
    ITableCreationPanelBase(int kind, const cdm::IDataModelBasics* basics,
                            const CTableCreationParts& parts, gui::IZevazDialog* owner,
                            std::int32_t gameType, std::uint32_t clubId);

    std::uint32_t clubId() const { return m_clubId; }

    const CTableCreationParts m_parts;
    gui::IZevazDialog* m_owner;
    std::uint32_t m_clubId;
    CTableCreationConfig m_config;
    CTableInfo m_template;
    CTableInfo m_previous;
    bool m_createAndStartPressed = false;
    kel::base::CStringUtf8 m_passwordText;
    kel::base::CStringUtf8 m_confirmText;
    std::array<std::unique_ptr<scl::IStatic>, lCount> m_labels;
    std::array<std::unique_ptr<scl::ICheckBox>, bCount> m_boxes;
    std::unique_ptr<scl::IEdit> m_name;
    std::unique_ptr<scl::IEdit> m_password;
    std::unique_ptr<scl::IEdit> m_confirm;
    std::unique_ptr<scl::IEdit> m_tag;
    std::unique_ptr<scl::IButton> m_create;
    std::unique_ptr<scl::IButton> m_createAndStart;
    std::unique_ptr<scl::IButton> m_cancel;
};

// The panel over a panel base of either kind. gameType 0 is hold'em; clubId 0 a private
// table. The owner hosts the panel (may be null): it is closed when the panel is done, and its
// create buttons follow the panel's.
template <class PanelBase>
class CTableCreationPanelBaseImpl : public PanelBase, public ITableCreationPanelBase {
public:
    CTableCreationPanelBaseImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                const CTableCreationParts& parts, gui::IZevazDialog* owner,
                                std::int32_t gameType, std::uint32_t clubId);
    ~CTableCreationPanelBaseImpl() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/createtable"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    bool updateData(bool save) override;

    void onButtonClicked(scl::IButton* button) override;
    void onStaticClicked(scl::IStatic* label) override;

    void onSeatRulesChanged() override;
    void updateGameTypeRows(std::int32_t gameType) override;
    void onSettingsChanged() override;
    bool validate() override;
    void create(bool andStart) override;
    void createTable() override;
    void close(int code) override;
    using PanelBase::close;

protected:
    const void* self() const { return dynamic_cast<const void*>(this); }
    void setCreateButtonsEnabled(bool enabled);
    virtual void onCreateTableResponse(const cdm::CNotification* notification);
    virtual void onTablesListResponse(const cdm::CNotification* notification);
};

extern template class CTableCreationPanelBaseImpl<gui::CWidgetZevazPanel>;
extern template class CTableCreationPanelBaseImpl<gui::CQuickZevazPanel>;
using CTableCreationPanel = CTableCreationPanelBaseImpl<gui::CWidgetZevazPanel>;
using CQuickTableCreationPanel = CTableCreationPanelBaseImpl<gui::CQuickZevazPanel>;

// The desktop form of the panel: combo boxes for the game type, stakes, seats, speed, pot type
// or scoring method, mixed game and run-it-twice mode, kept in step with the template. It
// defines private tables only.
class CTableCreationDesktopPanel : public CTableCreationPanel, public scl::IComboBoxEvents {
public:
    enum ECombo : int {
        cGameType,
        cStakes,
        cSeats,
        cSpeed,
        cPotType,
        cScoringMethod,
        cMixedGame,
        cRunItTwice,
        cCount
    };

    CTableCreationDesktopPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               const CTableCreationParts& parts, gui::IZevazDialog* owner,
                               std::int32_t gameType);
    ~CTableCreationDesktopPanel() override;

    void createControls() override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;
    void onSettingsChanged() override;
    void onStakeRulesChanged() override;
    void onSeatRulesChanged() override;
    void updateGameTypeRows(std::int32_t gameType) override;

    scl::IComboBox& combo(ECombo which) { return *m_combos[which]; }
    static int comboId(ECombo which);

private:
    bool exists(ECombo which);
    void refillStakes();
    void refillSeats();
    void showTemplate();

    std::array<std::unique_ptr<scl::IComboBox>, cCount> m_combos;
};

}  // namespace Zevaz::forms
