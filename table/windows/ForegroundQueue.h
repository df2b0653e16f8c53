#pragma once

#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace Zevaz::gui {

// What the queue needs of a table window's form. A form tells the queue when it goes away
// (CForegroundQueue::remove), so the queue never holds a dangling entry.
class IForegroundForm {
public:
    virtual ~IForegroundForm() = default;
    virtual bool isCreated() const = 0;
    // includeModal: a message box of the form counts as the form.
    virtual bool isActiveWindow(bool includeModal) const = 0;
    // activate: restore, raise and activate; otherwise only raise without the focus.
    virtual void bringToForeground(bool activate) = 0;
    virtual void flash(bool on) = 0;
    // The window the player works in now that the table must not come over (a dialog of the
    // lobby, a box it asks): neither a table window nor the lobby itself; nullptr when none.
    virtual QWidget* playersDialog() const = 0;
};

// The table windows whose player has to act now, in the order they asked; brings the first
// forward when none of them is active and the next one when the player has acted at the
// active one. While the player has a popup menu open, a window coming forward would close it
// under his pointer; while he holds a mouse button, his click, begun on another window, would
// end on the table come forward under it; while he works in a dialog of the program, the table
// would cover it. The window only flashes then and comes forward once the popup has closed, the
// buttons are released (or the window that got the press has gone, whose release never comes)
// and the dialog is closed or left, if it still waits and no queued window is active. GUI
// thread only; forms are not owned.
class CForegroundQueue {
public:
    static CForegroundQueue& instance();

    void push(IForegroundForm* form);
    void remove(IForegroundForm* form);
    void setBringToFront(bool on) { m_bringToFront = on; }
    bool bringsToFront() const { return m_bringToFront; }
    const std::vector<IForegroundForm*>& forms() const { return m_forms; }
    // The program's active window; while another program has the focus, the one of the
    // program's windows that had it last (nullptr once it is hidden or gone).
    QWidget* programsActiveWindow() const;

    CForegroundQueue();
    ~CForegroundQueue();
    CForegroundQueue(const CForegroundQueue&) = delete;
    CForegroundQueue& operator=(const CForegroundQueue&) = delete;

private:
    class CPopupWatch;
    class CButtonsWatch;
    class CActiveWatch;

    void activateForm(IForegroundForm* form);
    bool anyActive() const;
    // The popup, the held buttons or the player's dialog (the form's, when given) that keep
    // windows from coming forward now, watched until they are gone; false when nothing does.
    bool watchWhatHolds(const IForegroundForm* form = nullptr);
    void onHoldEnded();

    std::vector<IForegroundForm*> m_forms;
    bool m_bringToFront = true;
    std::vector<IForegroundForm*> m_waiting;  // for the popup to close, the buttons to go up
    std::unique_ptr<CPopupWatch> m_popupWatch;
    std::unique_ptr<CPopupWatch> m_dialogWatch;  // also ends when the player leaves the dialog
    std::unique_ptr<CButtonsWatch> m_buttonsWatch;
    std::unique_ptr<CActiveWatch> m_activeWatch;
};

}  // namespace Zevaz::gui
