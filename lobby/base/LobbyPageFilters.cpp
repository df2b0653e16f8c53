/*
 * Copies the state of the lobby's tab rows, check boxes and name box into the shared filter object
 * of one page and returns that object. Money, pot type and group activity are worked out first,
 * whatever the page; the page number then picks the filter and what goes into it. The filters
 * outlive the call, so a value whose control is absent generally stays as it was stored. The
 * tournament branches also read stored values before overwriting them, so the order of their steps
 * matters.
 */
#include "lobby/base/LobbyPageFilters.h"

#include <algorithm>

#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/TabRowGroups.h"
#include "lobby/shared/TabRowValues.h"

namespace Zevaz::forms {

// The result is a shared object, not a fresh one: a second call for the same page rewrites what
// the first returned. A page outside 1 to 8 gives null, so the caller has to test the result.
utils::TTFilter* CLobbyPageFilters::filterFor(const CLobbyTabState& tab) {
    CTabRowGroups& rows = m_host.tabRows();
    CLobbyControls& controls = m_host.controls();
    // Money.
    bool useMoneyType = controls.has("/btn_play_money");
    std::int32_t moneyType = m_host.playMoney() ? 'P' : 'R';
    // The play-money button and state count only while the money row has a live button. Without
    // one, the currencies store's default replaces both, and its '_' means no money criterion.
    // With a live row and no tab of 0 to 2 checked, the criterion is switched off.
    if (rows.moneyTypeGroup().hasLiveButton()) {
        switch (rows.moneyTypeGroup().checkedIndex()) {
            case 0:
                moneyType = 'P';
                break;
            case 1:
                moneyType = 'R';
                break;
            case 2:
                moneyType = 'A';
                break;
            default:
                useMoneyType = false;
                break;
        }
    } else {
        moneyType = m_currencies.getDefaultMoneyType();
        useMoneyType = moneyType != '_';
    }
    // Pot type.
    const std::int32_t potType = potTypeAtPlace(rows.potTypeGroup().checkedIndex());
    // A row without live buttons leaves the stored stakes alone. With one, the set is rebuilt:
    // place 3 gives {3}, while place 0 or no checked tab gives the empty set.
    const auto stakesFromRow = [&](utils::TTSignedSet& stakes) {
        if (!rows.stakesGroup().hasLiveButton())
            return;
        const int index = rows.stakesGroup().checkedIndex();
        stakes.clear();
        if (index >= 1 && index <= 4)
            stakes.insert(index);
    };
    const int groupActivity =
        rows.groupActivityGroup().isEmpty() ? 0 : rows.groupActivityGroup().checkedIndex();
    const auto useAdvanced = [&](utils::TTFilter& filter) {
        if (controls.has("/chkusefilter"))
            filter.active = controls.chk("/chkusefilter").isChecked();
    };
    // A box that is not among the controls leaves the value as it is, so the filter keeps its
    // earlier setting instead of falling back to false.
    const auto boxChecked = [&](const char* path, bool& value) {
        if (controls.has(path))
            value = controls.chk(path).isChecked();
    };
    const auto nameText = [&](utils::TTFilter& filter) {
        if (m_host.nameFilter().window().isCreated())
            m_host.nameFilter().window().getText(filter.nameFilter);
    };
    // What the scheduled and the sit-and-go pages take alike from the rows and the boxes.
    const auto tournamentRows = [&](utils::TTFilterTournaments& filter) {
        stakesFromRow(filter.stakeTypes);
        filter.useMoneyType = useMoneyType;
        filter.moneyType = moneyType;
        // A place outside 0 to 2, such as a negative one for no checked tab, keeps the special
        // type stored before.
        const int special = rows.specialTournTypeGroup().checkedIndex();
        if (special >= 0 && special <= 2)
            filter.specialTournType = special;
        boxChecked("/chkshowreg", filter.showReg);
        nameText(filter);
        useAdvanced(filter);
    };

    if (tab.page >= 1 && tab.page <= 4) {
        // Page 3 is tested first, so it takes the private tables' filter whatever the two game
        // tests would say.
        utils::TTFilterTables* filter =
            tab.page == 3          ? utils::TTFilterTables::privateTablesInstance()
            : tab.isChinesePage()  ? utils::TTFilterTables::chineseTablesInstance()
            : tab.isOpenFacePage() ? utils::TTFilterTables::chineseOFTablesInstance()
                                   : utils::TTFilterTables::tablesInstance();
        filter->useMoneyType = useMoneyType;
        filter->moneyType = moneyType;
        stakesFromRow(filter->stakeTypes);
        // On a game-type page the pot tab counts for hold'em only (the lobby's own game type).
        if (potType != 0 && (tab.page != 1 || m_host.shownTab().gameType == 'H')) {
            // A pot tab replaces the whole set with its one type and resets the advanced option;
            // the other branch empties the set but leaves that option untouched.
            filter->potTypes.setSingle(potType);
            filter->potTypeAdvancedOption = 0;
        } else {
            filter->potTypes.clear();
        }
        // No checked tab (a row the skin leaves out) asks for no group, as the "all" tab does:
        // a negative value would reach the filter as a huge group number and hide every
        // table that takes part in group activity.
        filter->groupActivity = static_cast<std::uint32_t>(std::max(groupActivity, 0));
        boxChecked("/chkhidefull", filter->hideFull);
        boxChecked("/chk-hide-empty", filter->hideEmpty);
        boxChecked("/chkhideplaymoney", filter->hidePlayMoney);
        useAdvanced(*filter);
        return filter;
    }
    if (tab.page == 8) {
        utils::TTFilterPlayerTournaments* filter = utils::TTFilterPlayerTournaments::instance();
        filter->useMoneyType = useMoneyType;
        filter->moneyType = moneyType;
        boxChecked("/chkshowreg", filter->showReg);
        boxChecked("/chkhideplaymoney", filter->hidePlayMoney);
        filter->setTournamentIds(m_tournaments.getRegisteredTournamentIds(m_account.playerId()));
        nameText(*filter);
        useAdvanced(*filter);
        return filter;
    }
    // This filter is returned as it stands; no row, box or name text is copied into it.
    if (tab.page == 7)
        return utils::TTFilterSpinAndGoTournaments::instance();
    if (tab.page == 6) {
        utils::TTFilterSitAngGoTournaments* filter = utils::TTFilterSitAngGoTournaments::instance();
        // This tests the type stored by an earlier call, so it must run before the new type is
        // written. With stored type 4 and stakes {2}, the stakes are emptied here;
        // tournamentRows() then fills them from the stakes row, or leaves them empty if that row
        // has no live button.
        if (rows.sngTypeGroup().hasLiveButton() &&
            (filter->sngType == 0 || filter->sngType == 4 || filter->sngType == 5))
            filter->stakeTypes.clear();
        const int index = rows.sngTypeGroup().checkedIndex();
        if (index >= 0 && index <= 5)
            filter->sngType = index;
        filter->scheduledTypes.clear();
        tournamentRows(*filter);
        return filter;
    }
    if (tab.page == 5) {
        utils::TTFilterTournaments* filter = utils::TTFilterTournaments::tournamentsInstance();
        const utils::TTSignedSet stored = filter->scheduledTypes;
        // Stored kinds decide whether the old stakes survive, so this is settled before the set is
        // refilled below. {3} keeps them; {2}, {3, 5} or an empty set drops them, provided the row
        // has a live button.
        const bool keepStakes = !rows.scheduledTypeGroup().hasLiveButton() ||
                                (!stored.empty() && !stored.count(2) && !stored.count(5));
        if (!keepStakes)
            filter->stakeTypes.clear();
        if (rows.scheduledTypeGroup().hasLiveButton()) {
            filter->scheduledTypes.clear();
            // Kind 0 is not inserted, which leaves the set empty.
            if (const int kind = scheduledKindAtPlace(rows.scheduledTypeGroup().checkedIndex()))
                filter->scheduledTypes.insert(kind);
        }
        tournamentRows(*filter);
        return filter;
    }
    return nullptr;
}

}  // namespace Zevaz::forms
