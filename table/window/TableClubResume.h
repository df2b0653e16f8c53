#pragma once

namespace Zevaz::scl {
class IButton;
}

namespace Zevaz::forms {

class ITableSeatContext;

// A paused club table's resume: its button shown only to a player who may resume it and only
// while the table waits for it, and the room asked to resume. GUI thread only.
class CTableClubResume {
public:
    // The button is the window's "/btn-resume-club" (unbound at a table of no club).
    CTableClubResume(ITableSeatContext& context, scl::IButton& button);
    CTableClubResume(const CTableClubResume&) = delete;
    CTableClubResume& operator=(const CTableClubResume&) = delete;

    // Part of the controls' refresh.
    void updateButton();
    // The button's click.
    void request();

private:
    ITableSeatContext& m_context;
    scl::IButton& m_button;
};

}  // namespace Zevaz::forms
