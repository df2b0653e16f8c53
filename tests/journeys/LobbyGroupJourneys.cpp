// The cash-games page's group-activity tabs as a player clicks them: each shows the tables open
// to its group and those open to all, the caption counting them, and the choice comes back
// when the program starts again.

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "controls/button/Button.h"
#include "controls/button/QtImageButton.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace lobbygroupjourneys {

const QString kAllTables = "/game-tables-all-grid";
const QString kCaption = "/lbltableslist";
// The tabs in their row: all groups, then groups 1 to 4.
const QStringList kTabs = {
    "/group_activity_tabs/group_activity_all", "/group_activity_tabs/group_activity_1",
    "/group_activity_tabs/group_activity_2", "/group_activity_tabs/group_activity_3",
    "/group_activity_tabs/group_activity_4"};
const QStringList kTabTexts = {"All groups", "Group 1", "Group 2", "Group 3", "Group 4"};
// The room's tables open only to some groups, by their groups' bits (bit n: group n + 1); every
// other table is open to all. The test compares what the journey notes with the room's own
// records.
const QMap<QString, unsigned> kGroupTables = {{"Ursa", 0x1}, {"Lynx", 0x1},  {"Orion", 0x1},
                                              {"Vega", 0x2}, {"Draco", 0x2}, {"Lyra", 0x7}};

int captionCount() {
    const QString caption = shownText(shownControl(kCaption, kLobby));
    const QRegularExpressionMatch count = QRegularExpression("(\\d+)").match(caption);
    return count.hasMatch() ? count.captured(1).toInt() : -1;
}

QStringList listedNames() {
    QStringList names = gridColumn(kAllTables, "Table");
    names.sort();
    return names;
}

// The tab shows itself chosen (its row's pressed look).
bool tabChecked(int tab) {
    auto* button = qobject_cast<Zevaz::scl::QtImageButton*>(usableControl(kTabs[tab], kLobby));
    return button && button->owner() && button->owner()->groupPressed();
}

// The tables every group sees, known once the all-groups list is read.
struct CSeen {
    QStringList all;
    // The all-groups list less the tables closed to the group (0: all groups).
    QStringList expected(int group) const {
        QStringList names;
        for (const QString& name : all)
            if (group == 0 || !kGroupTables.contains(name) ||
                (kGroupTables[name] & (1u << (group - 1))) != 0)
                names << name;
        return names;
    }
};

// The list shows exactly the group's tables and its caption counts them.
bool listShowsGroup(const CSeen& seen, int group) {
    const QStringList names = listedNames();
    return tabChecked(group) && names == seen.expected(group) && captionCount() == names.size();
}

void noteGroup(int group) {
    note(QString("group %1: %2: %3")
             .arg(group)
             .arg(shownText(shownControl(kCaption, kLobby)), listedNames().join(",")));
}

// The all-groups list as the room deals it: every row the caption counts, as many as the status
// bar counts, the tables of the groups among them.
void readAllGroups(CJourney& j, const std::shared_ptr<CSeen>& seen) {
    j.step(
        "All groups lists every table the room deals",
        [] {
            const QStringList names = listedNames();
            const QString status = shownText(shownControl("/lbltables", kLobby));
            bool groupsListed = true;
            for (const QString& name : kGroupTables.keys())
                groupsListed = groupsListed && names.contains(name);
            return tabChecked(0) && groupsListed && captionCount() == names.size() &&
                   status.contains(QString::number(names.size()));
        },
        [seen] {
            seen->all = listedNames();
            noteGroup(0);
        });
}

void clickGroupTab(CJourney& j, const std::shared_ptr<CSeen>& seen, int group) {
    j.step(
         "a click on " + kTabTexts[group],
         [group] { return shownText(usableControl(kTabs[group], kLobby)) == kTabTexts[group]; },
         [group] { click(usableControl(kTabs[group], kLobby)); })
        .step(
            kTabTexts[group] + " lists its tables and those open to all, counted",
            [seen, group] { return listShowsGroup(*seen, group); }, [group] { noteGroup(group); })
        .shot(kTabTexts[group]);
}

const bool registered = [] {
    registerJourney("lobby-groups", [](CJourney& j) {
        auto seen = std::make_shared<CSeen>();
        startToLobby(j);
        logIn(j, "demo", true);
        readAllGroups(j, seen);
        for (int group = 1; group <= 4; ++group)
            clickGroupTab(j, seen, group);
        clickGroupTab(j, seen, 0);
        clickGroupTab(j, seen, 2);
        closeProgram(j);
    });
    // Started again after "lobby-groups": Group 2 is still chosen and filters the list.
    registerJourney("lobby-groups-kept", [](CJourney& j) {
        auto seen = std::make_shared<CSeen>();
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("Group 2 is still chosen and lists its tables", [] {
             return tabChecked(2) && captionCount() > 0 && captionCount() == listedNames().size() &&
                    listedNames().contains("Vega") && !listedNames().contains("Ursa");
         }).shot("Group 2 kept");
        j.step(
            "a click on All groups", [] { return usableControl(kTabs[0], kLobby); },
            [] { click(usableControl(kTabs[0], kLobby)); });
        readAllGroups(j, seen);
        clickGroupTab(j, seen, 2);
        closeProgram(j);
    });
    return true;
}();

}  // namespace lobbygroupjourneys
}  // namespace vzjourney
