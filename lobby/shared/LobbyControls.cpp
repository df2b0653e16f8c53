#include "lobby/shared/LobbyControls.h"

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"

namespace Zevaz::forms {

namespace {

template <class Map>
auto* findAt(const Map& controls, const std::string& path) {
    const auto found = controls.find(path);
    return found == controls.end() ? nullptr : found->second.get();
}

// Two answers are needed: kept tells whether this map knows the path at all, the result whether
// its control has a window.
template <class Map>
bool created(const Map& controls, const std::string& path, bool& kept) {
    const auto found = controls.find(path);
    kept = found != controls.end();
    return kept && found->second->window().isCreated();
}

}  // namespace

CLobbyControls::CLobbyControls(int kind, Missing missing) : m_kind(kind), m_missing(missing) {}

CLobbyControls::~CLobbyControls() = default;

// Making a path again replaces its control and destroys the old one, so pointers and references
// taken earlier are no longer valid. The other make methods do the same.
void CLobbyControls::makeStatics(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        m_statics[path] = scl::IStatic::create(m_kind);
}
void CLobbyControls::makeButtons(const std::vector<std::string>& paths,
                                 scl::IButtonEvents* events) {
    for (const std::string& path : paths)
        m_buttons[path] = scl::IButton::create(m_kind, events);
}
void CLobbyControls::makeCheckBoxes(const std::vector<std::string>& paths,
                                    scl::ICheckBoxEvents* events) {
    for (const std::string& path : paths)
        m_checkBoxes[path] = scl::ICheckBox::create(m_kind, events);
}
void CLobbyControls::makeGrids(const std::vector<std::string>& paths, scl::IGridEvents* events) {
    for (const std::string& path : paths)
        m_grids[path] = std::make_unique<scl::CGrid>(events);
}

scl::IStatic* CLobbyControls::staticAt(const std::string& path) const {
    return findAt(m_statics, path);
}
scl::IButton* CLobbyControls::buttonAt(const std::string& path) const {
    return findAt(m_buttons, path);
}
scl::ICheckBox* CLobbyControls::checkBoxAt(const std::string& path) const {
    return findAt(m_checkBoxes, path);
}
scl::CGrid* CLobbyControls::gridAt(const std::string& path) const {
    return findAt(m_grids, path);
}

scl::IStatic& CLobbyControls::st(const std::string& path) {
    if (m_missing == Missing::Throws)
        return *m_statics.at(path);
    if (scl::IStatic* found = staticAt(path))
        return *found;
    // Made on first need and then shared by all unknown paths: what is set on it for one path is
    // seen through the next.
    if (!m_absentStatic)
        m_absentStatic = scl::IStatic::create(m_kind);
    return *m_absentStatic;
}
scl::IButton& CLobbyControls::btn(const std::string& path) {
    if (m_missing == Missing::Throws)
        return *m_buttons.at(path);
    if (scl::IButton* found = buttonAt(path))
        return *found;
    if (!m_absentButton)
        m_absentButton = scl::IButton::create(m_kind, nullptr);
    return *m_absentButton;
}
// Throws for an unknown path whatever m_missing says, as grid() does.
scl::ICheckBox& CLobbyControls::chk(const std::string& path) {
    return *m_checkBoxes.at(path);
}
scl::CGrid& CLobbyControls::grid(const std::string& path) {
    return *m_grids.at(path);
}

bool CLobbyControls::has(const std::string& path) const {
    bool kept = false;
    // The first map that knows the path decides, even with false: a static without a window hides
    // a button kept under the same path. Grids are not asked, so a grid's path gives false.
    if (const bool made = created(m_statics, path, kept); kept)
        return made;
    if (const bool made = created(m_buttons, path, kept); kept)
        return made;
    return created(m_checkBoxes, path, kept);
}

void CLobbyControls::forEachLaidOutWindow(const std::function<void(scl::IWindow&)>& visit) const {
    for (const auto& [path, control] : m_statics)
        visit(control->window());
    for (const auto& [path, control] : m_buttons)
        visit(control->window());
    for (const auto& [path, grid] : m_grids)
        visit(*grid);
}
void CLobbyControls::forEachGrid(const std::function<void(scl::CGrid&)>& visit) const {
    for (const auto& [path, grid] : m_grids)
        visit(*grid);
}

}  // namespace Zevaz::forms
