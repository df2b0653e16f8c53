// The end of the player's tournament at his table: the result box and whether the window goes
// with it, and the pocket-cards prize boxes, through the messages' own host.

#include <gtest/gtest.h>

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/TableModelParts.h"
#include "table/window/TableTournamentMessages.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;

constexpr std::uint32_t kTournament = 77;
constexpr std::uint64_t kSeatedPlayer = 777;

// A table window as the messages see it: its boxes recorded, its deferred tasks run by the test.
class FakeHost : public forms::ITableTournamentHost, public forms::ITableBoxes {
public:
    struct Box {
        std::string layout;  // empty for a plain box
        std::string text;
        std::string caption;
        std::function<void()> answer;
    };

    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    const gui::CTableModelParts parts = gui::tableModelPartsOf(&model);
    std::uint32_t tournament = kTournament;
    std::uint32_t flags = 0;
    bool programWindows = true;
    std::vector<std::string> skinnedLayouts{"/tourskinmsgbox", "/pocket_cards_prize_msgbox",
                                            "/tournament_pocket_cards_prize_msgbox"};
    bool closing = false;
    std::vector<Box> boxes;
    std::vector<std::function<void()>> posted;
    int childDialogsClosed = 0;
    int levelRefreshes = 0;
    int closes = 0;
    int reentries = 0;
    QObject window;

    std::uint32_t tournamentId() const override { return tournament; }
    std::uint32_t tableFlags() const override { return flags; }
    bool latestState(CClientGameStateBase&) const override { return false; }
    CStringUtf8 seatedName(std::uint64_t playerId) const override {
        // The name the table shows (its alternative form where that layout is on).
        return playerId == kSeatedPlayer ? "Shown Villain" : "";
    }
    // Each text names its key, with its one placeholder.
    CStringUtf8 text(const CStringUtf8& key) const override { return key + "[%1]"; }
    void showBox(const CStringUtf8& text, const CStringUtf8& caption,
                 std::function<void(int)> answered) override {
        boxes.push_back({"", text.c_str(), caption.c_str(), [answered] {
                             if (answered)
                                 answered(scl::kModalOk);
                         }});
    }
    void askQuestion(const CStringUtf8& text, const CStringUtf8&,
                     std::function<void(int)> answered) override {
        boxes.push_back({"?", text.c_str(), "", [answered] { answered(scl::kModalYes); }});
    }
    bool showSkinnedBox(const CStringUtf8& layout, const CStringUtf8& text,
                        const CStringUtf8& caption, std::function<void()> closed) override {
        if (!programWindows)
            return false;
        boxes.push_back({layout.c_str(), text.c_str(), caption.c_str(), [closed] {
                             if (closed)
                                 closed();
                         }});
        return true;
    }
    bool skinnedBoxExists(const CStringUtf8& layout) const override {
        for (const std::string& listed : skinnedLayouts)
            if (listed == layout.c_str())
                return true;
        return false;
    }
    void closeChildDialogs() override { ++childDialogsClosed; }
    QObject* windowObject() const override { return const_cast<QObject*>(&window); }
    bool isClosing() const override { return closing; }
    void refreshLevelArea() override { ++levelRefreshes; }
    void stopBoxAutoClose() override {}
    void post(std::function<void()> task) override { posted.push_back(std::move(task)); }
    void closeWindow(const char*) override { ++closes; }
    void reenter() override { ++reentries; }

    void runPosted() {
        std::vector<std::function<void()>> tasks;
        tasks.swap(posted);
        for (auto& task : tasks)
            task();
    }
    void addTournament(std::int32_t type, std::int32_t prizes) {
        CTournamentInfoEx info;
        info.id = kTournament;
        info.TT = type;
        info.state = 'R';
        info.prizeDistribution = prizes;
        model.tournamentsStore().applyTournamentDetails(info);
    }
};

// The result shows in the skinned result box over a closed set of child dialogs; the window
// goes with its answer only at a spin-and-go (a sit-and-go with the spin's prize pool 'P') the
// player did not enter again, or when the table closed meanwhile.
TEST(TableTournamentMessages, TheResultBoxClosesTheWindowOnlyAtASpinAndGo) {
    const struct {
        const char* name;
        std::int32_t type;
        std::int32_t prizes;
        bool reenter;
        bool tableClosed;
        bool closes;
    } cases[] = {
        {"spin-and-go", 'G', 'P', false, false, true},
        {"plain sit-and-go", 'G', 'T', false, false, false},
        {"spin-and-go entered again", 'G', 'P', true, false, false},
        {"scheduled with the spin's letter", 'S', 'P', false, false, false},
        {"scheduled, its table closed meanwhile", 'S', 'T', false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.addTournament(c.type, c.prizes);
        forms::CTableTournamentMessages messages(host, host, host.parts);
        messages.showResult("You finished in place 1");
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].layout, "/tourskinmsgbox");
        EXPECT_EQ(host.boxes[0].text, "You finished in place 1");
        EXPECT_EQ(host.boxes[0].caption, "dlg.tourskinmsgbox.caption[%1]");
        EXPECT_EQ(host.childDialogsClosed, 1);
        EXPECT_EQ(host.levelRefreshes, 1);
        EXPECT_TRUE(messages.finishedMessage().isEmpty());
        EXPECT_TRUE(messages.isWindowFinished());
        EXPECT_TRUE(messages.endPending());
        if (c.reenter) {
            messages.confirmReentry();
            ASSERT_EQ(host.boxes.size(), 2u);
            host.boxes[1].answer();
            EXPECT_EQ(host.reentries, 1);
        }
        host.closing = c.tableClosed;
        host.boxes[0].answer();
        EXPECT_FALSE(messages.isWindowFinished());
        host.runPosted();
        EXPECT_EQ(host.closes, c.closes ? 1 : 0);
    }
}

// Without the program's windows the result comes in a plain box, which closes as the skinned one.
TEST(TableTournamentMessages, WithoutTheProgramsWindowsTheResultComesInAPlainBox) {
    FakeHost host;
    host.programWindows = false;
    host.addTournament('G', 'P');
    forms::CTableTournamentMessages messages(host, host, host.parts);
    messages.storeFinishedMessage("You finished in place 2");
    EXPECT_TRUE(messages.endPending());
    messages.showFinishedMessage();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].layout, "");
    EXPECT_EQ(host.boxes[0].text, "You finished in place 2");
    host.boxes[0].answer();
    host.runPosted();
    EXPECT_EQ(host.closes, 1);
}

// The cash table's prize names the keys won (a number in its plural form, or the server's
// words); the tournament's names the seated winner as the table shows him, unless the table
// hides its players. Each shows in the skin's box of its kind, or in a plain box where the skin
// or the program has none; an empty text shows nothing.
TEST(TableTournamentMessages, PocketCardsPrizesShowInTheSkinsBoxOfTheirKind) {
    const std::string cash = "/pocket_cards_prize_msgbox";
    const std::string tournament = "/tournament_pocket_cards_prize_msgbox";
    const struct {
        const char* name;
        std::int32_t kind;
        const char* tag;
        std::uint32_t flags;
        bool skinHasBoxes;
        bool programWindows;
        std::string layout;  // empty: a plain box; "-": none
        std::string shown;   // within the box's text
        std::string caption;
    } cases[] = {
        {"keys won", 1501, " 5 ", 0, true, true, cash, "number-of-additional-keys",
         "common-string.pocket-cards-combination-prize.caption[%1]"},
        {"the server's words", 1501, "a golden key", 0, true, true, cash,
         "prize.keys[a golden key]", "common-string.pocket-cards-combination-prize.caption[%1]"},
        {"a seated winner", 1502, "777", 0, true, true, tournament, "[Shown Villain]",
         "common-string.tournament-pocket-cards-combination-prize.caption[%1]"},
        {"a winner not seated here", 1502, "123456", 0, true, true, tournament, "[123456]",
         "common-string.tournament-pocket-cards-combination-prize.caption[%1]"},
        {"a table hiding its players", 1502, "777", 0x40, true, true, tournament, "[777]",
         "common-string.tournament-pocket-cards-combination-prize.caption[%1]"},
        {"a skin without the boxes", 1501, "a golden key", 0, false, true, "",
         "prize.keys[a golden key]", "common-string.pocket-cards-combination-prize.caption[%1]"},
        {"a run without the program's windows", 1502, "777", 0, true, false, "", "[Shown Villain]",
         "common-string.tournament-pocket-cards-combination-prize.caption[%1]"},
        {"an empty text", 1501, "   ", 0, true, true, "-", "", ""},
        {"no prize", 1600, "5", 0, true, true, "-", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.flags = c.flags;
        host.programWindows = c.programWindows;
        if (!c.skinHasBoxes)
            host.skinnedLayouts = {"/tourskinmsgbox"};
        forms::CTableTournamentMessages messages(host, host, host.parts);
        cdm::CNotification notification(73, 5);
        notification.setIntParam(c.kind);
        notification.setTag(c.tag);
        messages.onCustomTableText(notification);
        if (c.layout == "-") {
            EXPECT_TRUE(host.boxes.empty());
            continue;
        }
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].layout, c.layout);
        EXPECT_NE(host.boxes[0].text.find(c.shown), std::string::npos) << host.boxes[0].text;
        EXPECT_NE(host.boxes[0].text.find("combination-prize.text["), std::string::npos)
            << host.boxes[0].text;
        EXPECT_EQ(host.boxes[0].caption, c.caption);
    }
}

}  // namespace
