#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "settings/options/TabPages.h"

namespace Zevaz::cc {
class CAppDialogs;
class CNotificationPump;
class CPlayerLimits;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

class CResponsibleGamingDialog;

// The message boxes of the responsible gaming pages and window. Answers true for Yes (a
// question) and is otherwise ignored; badValue names the control whose value cannot be read.
enum class EResponsibleGamingBox { info, warning, error, question, badValue };
using ResponsibleGamingBoxes =
    std::function<bool(EResponsibleGamingBox kind, const kel::base::CStringUtf8& text,
                       const kel::base::CStringUtf8& title, int controlId)>;

// One page of the responsible gaming window: a panel at its own layout path that reads the
// player's current limit when made and, on Send, applies its change through the player's
// limits it is handed. Its info and notes labels come either as one label showing numbered texts
// line by line, or as numbered labels with one text each.
class CResponsibleGamingDialogPage : public gui::CWidgetZevazPanel {
public:
    CResponsibleGamingDialogPage(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                                 const kel::base::CStringUtf8& layoutPath);
    ~CResponsibleGamingDialogPage() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    bool canClose(int /*code*/) override { return true; }

    // The page's text key prefix, e.g. "dlg.responsible-gaming.deposit-limit.".
    virtual kel::base::CStringUtf8 textKeyPrefix() const = 0;
    // True when the page's values differ from the limit the player holds now.
    virtual bool isChanged() const = 0;
    // -1 when the page refuses (it has told the player why), else the number of requests sent
    // whose replies the window awaits.
    virtual int apply();

    // What the page's requests carry as requester: the window counts only these replies.
    const void* requesterId() const {
        return static_cast<const CResponsibleGamingDialogPage*>(this);
    }
    void setOwnerWindow(CResponsibleGamingDialog* window) { m_owner = window; }
    void setBoxes(ResponsibleGamingBoxes boxes) { m_boxes = std::move(boxes); }

    scl::IStatic& infoLabel() { return *m_infoLabel; }
    scl::IStatic& notesLabel() { return *m_notesLabel; }
    std::size_t infoLabelCount() const { return m_infoLabels.size(); }
    scl::IStatic& numberedInfoLabel(std::size_t index) { return *m_infoLabels.at(index); }

protected:
    // Lets the window re-evaluate its Send button after a change of the page's controls.
    void refreshParentDialog();
    // A message box titled with the page's caption.
    bool box(EResponsibleGamingBox kind, const kel::base::CStringUtf8& text, int controlId = 0);

    cc::CPlayerLimits& m_limits;

private:
    void createLabels(const char* path, const char* keyPart, std::unique_ptr<scl::IStatic>& one,
                      std::vector<std::unique_ptr<scl::IStatic>>& numbered);

    kel::base::CStringUtf8 m_layoutPath;
    std::unique_ptr<scl::IStatic> m_infoLabel;
    std::unique_ptr<scl::IStatic> m_notesLabel;
    std::vector<std::unique_ptr<scl::IStatic>> m_infoLabels;
    std::vector<std::unique_ptr<scl::IStatic>> m_notesLabels;
    CResponsibleGamingDialog* m_owner = nullptr;
    ResponsibleGamingBoxes m_boxes;
};

// The responsible gaming window: five tabs (cash-table stakes, tournament buy-ins, deposits,
// self-exclusion, session duration), each page made the first time its tab is pressed, and
// Send, which applies every changed page and waits for the servers' replies to the requests
// of its own pages. It closes with 7 once every reply succeeded; a failure keeps it open and
// shows the error. Run modally by its owner, which deletes it afterwards. GUI thread only.
class CResponsibleGamingDialog : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    enum : int {
        kCashTableLimit = 28001,
        kTournamentBuyInLimit = 28002,
        kDepositLimit = 28003,
        kSelfRestriction = 28004,
        kSessionDurationLimit = 28005,
        kSend = 28006,
    };
    static constexpr int kTabCount = 5;
    static constexpr int kDone = 7;

    CResponsibleGamingDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                             cc::CAppDialogs& dialogs, cc::CPlayerLimits& limits);
    ~CResponsibleGamingDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/responsible_gaming"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void rebuildLayout(bool applyScaling) override;
    void refresh() override;
    void onButtonClicked(scl::IButton* button) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    void onNotification(const cdm::CNotification* notification) override;

    // The page of a tab, null when it was not made.
    CResponsibleGamingDialogPage* page(int tabId) const;
    std::size_t pageCount() const { return m_pages.size(); }
    scl::IButton* buttonById(int id);
    const scl::CButtonsGroup& tabGroup() const { return m_tabGroup; }
    std::int32_t pendingReplies() const { return m_pendingReplies; }
    bool requestFailed() const { return m_requestFailed; }
    // The state line's text: waiting for the room, or its refusal.
    const kel::base::CStringUtf8& stateText() const { return m_stateText; }
    // The message boxes of the window and of every page it makes.
    void setBoxes(ResponsibleGamingBoxes boxes);

private:
    void switchTab(int id);
    void send();
    void addPage(int tabId, std::unique_ptr<CResponsibleGamingDialogPage> page);
    void deletePages();
    void onReply(const cdm::CNotification& notification);
    // What the room made of the last Send, on the window's state line when the skin has one.
    void showState(const kel::base::CStringUtf8& text);
    void confirmed();
    bool isOwnRequester(const void* requester) const;

    cc::CAppDialogs& m_dialogs;
    cc::CPlayerLimits& m_limits;
    std::int32_t m_pendingReplies = 0;
    bool m_requestFailed = false;
    bool m_applying = false;
    std::unique_ptr<scl::IStatic> m_tabBarBackground;
    std::array<std::unique_ptr<scl::IButton>, kTabCount> m_tabs;
    scl::CButtonsGroup m_tabGroup;
    std::unique_ptr<scl::IButton> m_send;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::IStatic> m_state;
    kel::base::CStringUtf8 m_stateText;
    CTabPages<CResponsibleGamingDialogPage> m_pages;
    ResponsibleGamingBoxes m_boxes;
};

}  // namespace Zevaz::forms
