#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zevaz::scl {
class CGrid;
class IButton;
class IButtonEvents;
class ICheckBox;
class ICheckBoxEvents;
class IGridEvents;
class IStatic;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// A lobby window's controls kept by their skin path: made once from the window's tables of
// paths, found by path, and asked whether the skin gave them a window. GUI thread only.
class CLobbyControls {
public:
    // What st() and btn() give for a path the window keeps nothing under.
    enum class Missing {
        Throws,   // std::out_of_range: a slip in the window's own code
        StandIn,  // a control never made, whose window does not exist and whose clicks reach
                  // no one (reached from a posted task or a slot where nothing may throw)
    };

    CLobbyControls(int kind, Missing missing);
    ~CLobbyControls();
    CLobbyControls(const CLobbyControls&) = delete;
    CLobbyControls& operator=(const CLobbyControls&) = delete;

    void makeStatics(const std::vector<std::string>& paths);
    void makeButtons(const std::vector<std::string>& paths, scl::IButtonEvents* events);
    void makeCheckBoxes(const std::vector<std::string>& paths, scl::ICheckBoxEvents* events);
    void makeGrids(const std::vector<std::string>& paths, scl::IGridEvents* events);

    // The control kept under the path, or null.
    scl::IStatic* staticAt(const std::string& path) const;
    scl::IButton* buttonAt(const std::string& path) const;
    scl::ICheckBox* checkBoxAt(const std::string& path) const;
    scl::CGrid* gridAt(const std::string& path) const;
    // The control kept under the path; a path outside them as the window chose (Missing).
    scl::IStatic& st(const std::string& path);
    scl::IButton& btn(const std::string& path);
    // Check boxes and grids are only ever reached by the window's own paths: a path outside
    // them throws std::out_of_range.
    scl::ICheckBox& chk(const std::string& path);
    scl::CGrid& grid(const std::string& path);

    // Whether the static, button or check box at the path has a window (a control made at
    // none of the skin's nodes has none).
    bool has(const std::string& path) const;

    // Every static's, button's and grid's window (check boxes do not move with the layout).
    void forEachLaidOutWindow(const std::function<void(scl::IWindow&)>& visit) const;
    void forEachGrid(const std::function<void(scl::CGrid&)>& visit) const;

private:
    const int m_kind;
    const Missing m_missing;
    std::unordered_map<std::string, std::unique_ptr<scl::IStatic>> m_statics;
    std::unordered_map<std::string, std::unique_ptr<scl::IButton>> m_buttons;
    std::unordered_map<std::string, std::unique_ptr<scl::ICheckBox>> m_checkBoxes;
    std::unordered_map<std::string, std::unique_ptr<scl::CGrid>> m_grids;
    std::unique_ptr<scl::IStatic> m_absentStatic;
    std::unique_ptr<scl::IButton> m_absentButton;
};

}  // namespace Zevaz::forms
