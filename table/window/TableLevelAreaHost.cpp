// The common window's side of its tournament level area, which the poker and the rummy windows
// share: what the area reads of the window and the binding of its countdown labels.

#include "controls/static/Static.h"
#include "game/state/ClientGameStateBase.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Adapter through which the level area reaches its table window. It keeps only the window
// reference and looks everything up at the moment of the call, so the area sees labels bound again
// later without being told.
class CTableDialogCommon::CTableParts::CLevelHost : public ITableTournamentLevelHost {
public:
    explicit CLevelHost(CTableDialogCommon& window) : m_window(window) {}
    // The area has something to read only with the game data helper, an existing window and a data
    // model together; losing one of them makes this false.
    bool isReady() const override {
        return m_window.m_helper && m_window.windowExists() && m_window.dataModel();
    }
    scl::IWindow* levelLabel(int id) const override { return m_window.findChildById(id); }
    // The pointer stays non-null from makeLevelArea to dropLevelArea, even when the skin has no
    // such node: the label object exists then, but its window is not created.
    scl::IWindow* playTimeLabel() const override { return &m_window.m_parts->playTime->window(); }
    scl::IWindow* lateRegistrationLabel() const override {
        return &m_window.m_parts->lateRegistrationTime->window();
    }
    scl::IWindow* rebuyTimerTitle() const override {
        return &m_window.rebuyArea().rebuyTimerTitle().window();
    }
    scl::IWindow* rebuyTimer() const override {
        return &m_window.rebuyArea().rebuyTimer().window();
    }
    // One tick every 1000 ms while on; off kills the same timer id.
    void runStakesTimer(bool on) override {
        if (on)
            m_window.setTimer(kStakesTimer, 1000, true);
        else
            m_window.killTimer(kStakesTimer);
    }
    void updateRebuyInfo() override { m_window.rebuyArea().updateRebuyInfo(); }
    void updatePrizeSharing() override { m_window.rebuyArea().updatePrizeSharing(); }

private:
    CTableDialogCommon& m_window;
};

// Labels and host come before the area: the area is constructed from the host, and the host
// dereferences the labels when asked for them.
void CTableDialogCommon::CTableParts::makeLevelArea(CTableDialogCommon& w) {
    w.m_parts->playTime = scl::IStatic::create(w.kind());
    w.m_parts->lateRegistrationTime = scl::IStatic::create(w.kind());
    w.m_parts->levelHost = std::make_unique<CLevelHost>(w);
    w.m_levelArea = std::make_unique<CTableTournamentLevel>(*w.m_parts->levelHost, w.binding(), w);
}

// The play and late-registration countdowns, at a tournament table whose skin has them.
void CTableDialogCommon::CTableParts::bindLevelArea(CTableDialogCommon& w) {
    const std::pair<const char*, scl::IStatic*> labels[] = {
        {"/play_time", w.m_parts->playTime.get()},
        {"/late_registration_time", w.m_parts->lateRegistrationTime.get()}};
    gui::CResLoader& loader = w.getResLoader();
    // Can run again for a new table or skin: a label already created is destroyed first, then made
    // anew only where it applies. With tour 0 both labels end up not created; with a tournament
    // whose skin has only "/play_time", that one alone is created.
    for (const auto& [path, label] : labels) {
        if (label->window().isCreated())
            label->window().destroyWindow();
        if (w.m_table.tour != 0 && loader.hasNode(w.nodePath(path)))
            loader.createStatic(&w, -1, w.nodePath(path), 0x40, CStringUtf8(), label);
    }
}

// Reverse order of makeLevelArea: the area goes while the host it was given is still there, and
// the labels the host points to go last.
void CTableDialogCommon::CTableParts::dropLevelArea(CTableDialogCommon& w) {
    w.m_levelArea.reset();
    w.m_parts->levelHost.reset();
    w.m_parts->lateRegistrationTime.reset();
    w.m_parts->playTime.reset();
}

}  // namespace Zevaz::forms
