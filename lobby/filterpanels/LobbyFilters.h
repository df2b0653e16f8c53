#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {
class CWidgetZevazDialog;
}
namespace Zevaz::scl {
class ICheckBox;
class IEdit;
class IEditEvents;
}  // namespace Zevaz::scl
namespace Zevaz::utils {
class TTFilter;
class TTFilterTables;
}  // namespace Zevaz::utils

namespace Zevaz::forms {

// The kind of list a lobby shows, as its filter dialogs tell them apart.
enum class CFilteredList {
    kNone,
    kTables,
    kTournaments,
    kSitAndGo,
    kMyTournaments,
    // A list without a filter dialog of its own.
    kSpinAndGo,
};

// The few lobby operations the filters need.
class ILobbyFiltersHost {
public:
    virtual ~ILobbyFiltersHost() = default;
    // The lobby's check box at the skin path, null where the skin made none.
    virtual scl::ICheckBox* box(const char* path) = 0;
    // The shown list's filter, brought up to date from the lobby's tabs and boxes; null
    // without a list or a filter of its own.
    virtual utils::TTFilter* currentFilter() = 0;
    virtual CFilteredList shownList() const = 0;
    // The lobby's own dialog over a tables filter, run modally: true when accepted.
    virtual bool runTablesDialog(utils::TTFilterTables& filter) = 0;
    // The shown list filtered again.
    virtual void refreshList() = 0;
};

// What both lobbies do with their list filters: the name filter edit over tournaments, the
// use-filter box with the quick boxes beside it ("/chkhidefull", "/chk-hide-empty",
// "/chkshowreg", "/chkhideplaymoney") and the view-filter dialog of the shown list. The
// filters themselves are the shared singletons, which save themselves. GUI thread only.
class CLobbyFilters {
public:
    // The edit reports its changes to the window's edit events.
    CLobbyFilters(ILobbyFiltersHost& host, gui::CWidgetZevazDialog& window,
                  scl::IEditEvents* editEvents);
    ~CLobbyFilters();
    CLobbyFilters(const CLobbyFilters&) = delete;
    CLobbyFilters& operator=(const CLobbyFilters&) = delete;

    // ---- name filter ----
    // "/edt_name_filter" made with its placeholder and its 30 characters; an optional one is
    // made only where the skin has its node (else an earlier window of it goes): false then.
    bool createNameFilter(int controlId, std::uint32_t style, bool optional);
    scl::IEdit& nameFilter() { return *m_nameFilter; }
    // The typed text, empty without the edit.
    kel::base::CStringUtf8 nameText() const;
    // A change of the name filter's text refilters the list: true when the edit was it.
    bool nameEdited(const scl::IEdit* edit);

    // ---- the use-filter box and the quick boxes ----
    // The player ticked or unticked the use-filter box over a list with its filter. A filter
    // with a criterion is switched on or off, the list's quick boxes with it (show registering
    // over tournaments, hide full and hide empty over tables, hide play money over both);
    // without one the box stays unticked and the filter dialog opens, where the player makes
    // the filter. The filter is saved either way.
    void useFilterClicked();
    // The one rule of both lobbies: the use-filter box is open over every shown list with a
    // filter of its own (the host's current filter), criteria or not, since ticked without one
    // it opens the filter dialog where the player makes the filter it then uses.
    void enableUseBox();
    // A quick box was clicked: the use-filter box tells whether the shown list's filter now has
    // a criterion, and the list is filtered again.
    void quickBoxClicked();
    // The use-filter box shows the filter's own use flag (a new list's filter).
    void showUseFlag(const utils::TTFilter* filter);

    // ---- the view-filter dialog ----
    // The shown list's filter dialog, modal over the lobby. Accepted, the quick boxes take the
    // dialog's choices, the filter is used while it has a criterion, saved, and the list
    // follows it; true then.
    bool showViewFilterDialog();

private:
    bool isTournamentList() const;
    void setBox(const char* path, bool checked);

    ILobbyFiltersHost& m_host;
    gui::CWidgetZevazDialog& m_window;
    std::unique_ptr<scl::IEdit> m_nameFilter;
    int m_nameFilterId = 0;
};

}  // namespace Zevaz::forms
