/*
 * Declares a table panel that is its own listener for its buttons, check boxes and note editor, so
 * a control's event arrives at an override of the same object that owns the control. The panel is
 * tied to one player by the id given to its constructor, and no public setter changes it. It works
 * on two things it doesn't own, the game options and the note store, and hands reports out through
 * a callback. Controls are held by smart pointers, while the public accessors lend them out by
 * reference.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "game/seats/Seat.h"
#include "table/panels/info/AvatarBacklightColors.h"
#include "table/panels/info/TablePanelBase.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"

namespace Zevaz::cc {
class CPlayerNotes;
}

namespace Zevaz {
class CMessage;
}

namespace Zevaz::gui {
// Declared only by name: this header holds the class by reference, so a source file that calls
// into it needs the full definition.
class CGameOptionsHolder;
}

namespace Zevaz::forms {

// The menu a table window shows for another player at the table: a note, a colour label,
// hiding the picture, blocking chat, reporting chat; the player's picture, name, stack,
// rating and level above, the player's statistics below.
class CTablePlayerMenuPanel : public CTablePanelBase,
                              public scl::IButtonEvents,
                              public scl::ICheckBoxEvents,
                              public scl::IRichEditEvents {
public:
    // A plain enum over int, so the values pass without a cast wherever an int is expected, such
    // as a control id or the code given to onClose.
    enum : int {
        kCloseButton = 7,
        kClearLabelButton = 10001,
        kHideAvatarCheck = 10002,
        kBlockButton = 10003,
        kReportButton = 10004,
        kBlockCheck = 10005,
        kBlockPopupCheck = 10006,
        kNoteWindow = 11759,
        kFeatureAllStatistics = 79,
        kNoteChanged = 61,
    };
    using ReportCallback = std::function<void(std::uint32_t seat)>;
    // The picture file of a player's avatar number; empty when it is not there.
    using AvatarPaths = std::function<kel::base::CStringUtf8(std::uint32_t avatar)>;

    // options: the application's game options (colour labels, hidden pictures, blocked chat);
    // notes: the player notes (may be null: no note is kept).
    CTablePlayerMenuPanel(const TablePanelContext& context, std::uint32_t playerId,
                          bool reportAllowed, ReportCallback report,
                          const kel::base::CStringUtf8& tableLayoutPath,
                          gui::CGameOptionsHolder& options, ITablePlayerNotes* notes);
    ~CTablePlayerMenuPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    // Goes through the virtual getLayoutPath, so a different layout path changes the dialog type
    // with it and the two can't drift apart.
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onClose(int code) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    // Not part of the constructor, so m_avatarPaths stays empty until this is called. Calling an
    // empty std::function throws std::bad_function_call, so code that uses it has to test it
    // first.
    void setAvatarPaths(AvatarPaths paths) { m_avatarPaths = std::move(paths); }
    void updateUserInfo();
    void updateAvatar();
    // A statistics reply: applied when it carries a record of this table's game about this
    // player.
    void fillStatistics(const CMessage& reply);

    std::uint32_t playerId() const { return m_playerId; }
    const CAvatarBacklightColors& backlightColors() const { return m_backlight; }
    // Lends the panel's own vector: the boxes stay owned here, and the reference is good only as
    // long as the panel lives.
    const std::vector<std::unique_ptr<scl::ICheckBox>>& colorLabelBoxes() const {
        return m_colorLabelBoxes;
    }
    // Returns a pointer where the accessors below return references, so a caller has to allow for
    // null. The panel keeps ownership.
    scl::IStatic* statisticValue(const char* path);
    // Dereferences the smart pointer with no check, as do the accessors down to noteWindow: the
    // control object must exist before the call.
    scl::IStatic& nickStatic() { return *m_nick; }
    scl::IStatic& stackStatic() { return *m_stack; }
    scl::IStatic& levelText() { return *m_levelText; }
    scl::IStatic& levelLabel() { return *m_levelLabel; }
    scl::IStatic& avatarStatic() { return *m_avatar; }
    scl::IStatic& ratingPicture() { return *m_ratingPicture; }
    scl::IButton& blockButton() { return *m_blockButton; }
    scl::IButton& reportButton() { return *m_reportButton; }
    scl::IButton& clearLabelButton() { return *m_clearButton; }
    scl::IRichEdit& noteWindow() { return *m_note; }

private:
    // Returned by value: the caller gets a copy that doesn't follow later changes at the table.
    CClientSeat currentSeat() const;
    bool isSeated() const;
    bool loggedIn() const;
    void updateBlockButtonText();
    void setColorLabelChecks(int keepId);
    void bindUserInfo();
    void bindStatistics();
    void loadRatingColors();
    bool saveNote();

    // This and m_reportAllowed have no default here, unlike the flags below, so any constructor
    // has to set them.
    std::uint32_t m_playerId;
    bool m_reportAllowed;
    ReportCallback m_report;
    // A reference can't be reseated or null: the options holder has to outlive the panel.
    gui::CGameOptionsHolder& m_options;
    // Borrowed and possibly null, so each use needs a check. The store must outlive the panel when
    // it is given.
    ITablePlayerNotes* m_notes;
    AvatarPaths m_avatarPaths;
    kel::base::CStringUtf8 m_shownName;
    CAvatarBacklightColors m_backlight;
    std::vector<std::uint32_t> m_ratingColors;
    bool m_userInfo = false;
    bool m_statistics = false;
    bool m_chineseLayout = false;

    // Members are destroyed in reverse order of declaration and before the CTablePanelBase part,
    // so the controls go while the base they were built on still exists.
    std::unique_ptr<scl::IStatic> m_textBackground;
    std::unique_ptr<scl::IStatic> m_avatar;
    scl::CImage m_avatarMask;
    scl::CImage m_avatarFrame;
    scl::CImage m_avatarColoredFrame;
    scl::CImage m_avatarColoredFrameShadow;
    std::unique_ptr<scl::IStatic> m_nick;
    std::unique_ptr<scl::IStatic> m_stack;
    std::unique_ptr<scl::IStatic> m_ratingLabel;
    std::unique_ptr<scl::IStatic> m_ratingText;
    std::unique_ptr<scl::IStatic> m_ratingPicture;
    scl::CImageMatrix m_ratingImages;
    std::vector<kel::base::CStringUtf8> m_ratingNames;
    std::unique_ptr<scl::IStatic> m_levelLabel;
    std::unique_ptr<scl::IStatic> m_levelText;
    std::unique_ptr<scl::IStatic> m_noteCaption;
    std::unique_ptr<scl::IRichEdit> m_note;
    std::unique_ptr<scl::IStatic> m_colorCaption;
    std::unique_ptr<scl::IButton> m_clearButton;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_colorLabelBoxes;
    std::unique_ptr<scl::ICheckBox> m_hideAvatar;
    std::unique_ptr<scl::ICheckBox> m_blockCheck;
    std::unique_ptr<scl::ICheckBox> m_blockPopupCheck;
    std::unique_ptr<scl::IButton> m_blockButton;
    std::unique_ptr<scl::IButton> m_reportButton;
    std::unique_ptr<scl::IButton> m_closeButton;
    // Statistics: caption and value statics by the value's path.
    std::vector<std::pair<kel::base::CStringUtf8, std::unique_ptr<scl::IStatic>>> m_statics;
    std::unique_ptr<scl::IStatic> m_vipMessage;
    scl::CImageMatrix m_vipImages;
    std::unique_ptr<scl::IStatic> m_vipPicture;
    std::unique_ptr<scl::IStatic> m_lockPicture;
};

}  // namespace Zevaz::forms
