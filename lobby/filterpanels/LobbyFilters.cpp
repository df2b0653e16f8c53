/*
 * Carries the player's filter choices between the check boxes beside the list, the filter object
 * and the modal filter dialogs. The filter comes from the host's currentFilter(), which itself
 * reads the boxes, so the methods that change the filter set the boxes before they ask the host to
 * refresh the list. Boxes are looked up by skin path at each use and skipped where they do not
 * exist. A dialog's modal loop may end with the window gone, so after it the members are used only
 * once the window is known to be alive.
 */
#include "lobby/filterpanels/LobbyFilters.h"

#include <QPointer>

#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"
#include "lobby/filters/Filters.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

namespace {

constexpr int kMaxNameLength = 30;
const char* const kNameFilterPath = "/edt_name_filter";
const char* const kUseFilterPath = "/chkusefilter";

}  // namespace

CLobbyFilters::CLobbyFilters(ILobbyFiltersHost& host, gui::CWidgetZevazDialog& window,
                             scl::IEditEvents* editEvents)
    : m_host(host), m_window(window), m_nameFilter(scl::IEdit::create(window.kind(), editEvents)) {}

CLobbyFilters::~CLobbyFilters() = default;

bool CLobbyFilters::createNameFilter(int controlId, std::uint32_t style, bool optional) {
    if (optional && !m_window.controlExists(kNameFilterPath, m_nameFilter->window()))
        return false;
    m_window.getResLoader().createEdit(&m_window, controlId, m_window.nodePath(kNameFilterPath),
                                       style, {}, m_nameFilter.get());
    // Kept for nameEdited(), which compares it with the id of the reporting edit; when the
    // optional node is missing it keeps its earlier value.
    m_nameFilterId = controlId;
    m_nameFilter->setPlaceholderText(m_window.getString("dlg.mainlobby.edt-name-filter"));
    m_nameFilter->setMaxLength(kMaxNameLength);
    return true;
}

kel::base::CStringUtf8 CLobbyFilters::nameText() const {
    kel::base::CStringUtf8 text;
    // The edit object exists from the constructor on, but its window only after
    // createNameFilter(), so a lobby without the edit reads as an empty name.
    if (m_nameFilter->window().isCreated())
        m_nameFilter->window().getText(text);
    return text;
}

bool CLobbyFilters::nameEdited(const scl::IEdit* edit) {
    if (!edit || edit != m_nameFilter.get() || edit->window().controlId() != m_nameFilterId)
        return false;
    m_host.refreshList();
    return true;
}

bool CLobbyFilters::isTournamentList() const {
    // Spin-and-go counts as a tournament list here, so its quick box is "/chkshowreg" although it
    // has no filter dialog.
    const CFilteredList list = m_host.shownList();
    return list != CFilteredList::kNone && list != CFilteredList::kTables;
}

void CLobbyFilters::setBox(const char* path, bool checked) {
    if (scl::ICheckBox* box = m_host.box(path); box && box->window().isCreated())
        box->setChecked(checked, false);
}

void CLobbyFilters::useFilterClicked() {
    scl::ICheckBox* use = m_host.box(kUseFilterPath);
    if (!use || !use->window().isCreated() || m_host.shownList() == CFilteredList::kNone)
        return;
    utils::TTFilter* filter = m_host.currentFilter();
    if (!filter)
        return;
    // isActive() works out whether the filter has a criterion, while the active field is the
    // player's on/off switch; only a filter with a criterion can be switched here.
    if (!filter->isActive()) {
        // Nothing to use yet: the player makes the filter first.
        if (use->isChecked())
            use->setChecked(false, false);
        filter->active = false;
        showViewFilterDialog();
        // The dialog may have closed the lobby, so only the local filter pointer is used from here
        // on. An accepted dialog has already refreshed the list.
        filter->save();
        return;
    }
    // Ticking the box over tables sets active to true and ticks hide play money, hide full and
    // hide empty; unticking it clears all three again.
    filter->active = use->isChecked();
    setBox("/chkhideplaymoney", filter->active);
    if (isTournamentList()) {
        setBox("/chkshowreg", filter->active);
    } else {
        setBox("/chkhidefull", filter->active);
        setBox("/chk-hide-empty", filter->active);
    }
    filter->save();
    m_host.refreshList();
}

void CLobbyFilters::enableUseBox() {
    scl::ICheckBox* use = m_host.box(kUseFilterPath);
    if (use && use->window().isCreated())
        use->window().setEnabled(m_host.shownList() != CFilteredList::kNone &&
                                 m_host.currentFilter() != nullptr);
}

void CLobbyFilters::quickBoxClicked() {
    // Without a list, a created box or a filter the use-filter box stays as it is, but the list is
    // refreshed in every case.
    if (m_host.shownList() != CFilteredList::kNone)
        if (scl::ICheckBox* use = m_host.box(kUseFilterPath); use && use->window().isCreated())
            if (const utils::TTFilter* filter = m_host.currentFilter())
                use->setChecked(filter->isActive(), false);
    m_host.refreshList();
}

void CLobbyFilters::showUseFlag(const utils::TTFilter* filter) {
    if (filter)
        setBox(kUseFilterPath, filter->active);
}

bool CLobbyFilters::showViewFilterDialog() {
    const CFilteredList list = m_host.shownList();
    if (list == CFilteredList::kNone || list == CFilteredList::kSpinAndGo)
        return false;
    utils::TTFilter* filter = m_host.currentFilter();
    if (!filter)
        return false;
    // The modal loop may outlive the window.
    const QPointer<QObject> alive(m_window.qtObject());
    // Stays false unless a dialog ends with result 1, so a cancelled dialog changes neither the
    // boxes nor the use flag here.
    bool accepted = false;
    // The dialog's choice, or the filter's flag where the dialog has no such box.
    const auto takeTournamentBoxes = [this](const CTournamentsViewFilterPanel* panel,
                                            const utils::TTFilterTournaments& shown) {
        setBox("/chkshowreg", panel ? panel->isShowRegChecked() : shown.showReg);
        setBox("/chkhideplaymoney", panel ? panel->isHidePlayMoneyChecked() : shown.hidePlayMoney);
    };
    if (list == CFilteredList::kSitAndGo || list == CFilteredList::kMyTournaments) {
        // My tournaments shares the sit-and-go filter and dialog, told apart by the flag passed to
        // the dialog. A filter of another type ends the call before a dialog is made.
        auto* sitAndGo = dynamic_cast<utils::TTFilterSitAngGoTournaments*>(filter);
        if (!sitAndGo)
            return false;
        CSitAndGoViewFilterSkinnableDialog dialog(m_window.dataModel(), m_window.pump(),
                                                  list == CFilteredList::kMyTournaments, sitAndGo);
        // The dialog is a local object and is destroyed at the end of this block, so it must not
        // delete itself when it finishes. Its panel can still be read after doModal() for the same
        // reason.
        dialog.setDeleteWhenFinished(false);
        accepted = dialog.doModal(&m_window, false) == 1;
        if (accepted && !alive.isNull())
            takeTournamentBoxes(dialog.filterPanel(), *sitAndGo);
    } else if (list == CFilteredList::kTournaments) {
        auto* tournaments = dynamic_cast<utils::TTFilterTournaments*>(filter);
        if (!tournaments)
            return false;
        CTournamentsViewFilterSkinnableDialog dialog(m_window.dataModel(), m_window.pump(),
                                                     tournaments);
        dialog.setDeleteWhenFinished(false);
        accepted = dialog.doModal(&m_window, false) == 1;
        if (accepted && !alive.isNull())
            takeTournamentBoxes(dialog.filterPanel(), *tournaments);
    } else {
        auto* tables = dynamic_cast<utils::TTFilterTables*>(filter);
        if (!tables)
            return false;
        accepted = m_host.runTablesDialog(*tables);
        // The boxes beside the list show what the dialog chose: the list's filter reads them
        // back each time it is brought up to date.
        if (accepted && !alive.isNull()) {
            setBox("/chkhidefull", tables->hideFull);
            setBox("/chk-hide-empty", tables->hideEmpty);
            setBox("/chkhideplaymoney", tables->hidePlayMoney);
        }
    }
    // Checked again for all the dialogs, because the lines below use the window's boxes and the
    // host.
    if (!accepted || alive.isNull())
        return false;
    // Accepting a dialog with no criterion left gives false: the filter is saved switched off and
    // the use-filter box is cleared.
    filter->active = filter->isActive();
    filter->save();
    setBox(kUseFilterPath, filter->active);
    m_host.refreshList();
    return true;
}

}  // namespace Zevaz::forms
