#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/static/Static.h"
#include "datamodel/tournaments/TournamentTime.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {
class CTablesStore;
class CTournamentQueries;
class CTournamentsStore;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::forms {

struct CTournamentPanelParts;

// A tournament's information as fixed pages of numbered caption and value labels, one page per
// state (announced, registering, seating, running, done, cancelled). The labels come from the
// owner's layout ("<layout>/lblcap<row><suffix>", "<layout>/lblinfo<row><suffix>"); the page of
// the current state shows the rows that apply (rebuy rows only with rebuys, and so on).
class CTournamentInfoLabelTable {
public:
    enum EPage : std::size_t { kAnnounced, kRegistering, kSeating, kRunning, kDone, kCancelled };
    static constexpr std::size_t kPageCount = 6;
    // Row kinds: always; with rebuys; with an add-on; scheduled only; cancelled with prizes.
    enum ETip : std::int32_t { kPlain, kRebuy, kAddon, kScheduled, kPrizesAfterCancel };

    struct CLabel {
        std::int32_t tipKind = kPlain;
        std::unique_ptr<scl::IStatic> label;
    };
    struct CPage {
        std::vector<CLabel> captions, infos;
    };
    using Clock = std::function<kel::base::CStringUtf8()>;

    // The tournaments' and tables' stores and the tournaments' clock come from the parts; the
    // configuration, the player and the server's clock offset from the owner's model.
    CTournamentInfoLabelTable(gui::IZevazDialog& owner, const CTournamentPanelParts& parts,
                              std::uint32_t tournamentId);
    ~CTournamentInfoLabelTable();
    CTournamentInfoLabelTable(const CTournamentInfoLabelTable&) = delete;
    CTournamentInfoLabelTable& operator=(const CTournamentInfoLabelTable&) = delete;

    void buildAllPages();
    // Shows the current state's page, fills it and hides the others.
    void refresh();
    void updateLateRegistration();
    void updateRebuyTimeLeft();
    void updateCountdowns();
    bool hasPrizesAfterCancel() const;

    // The caption or value text of a page's row (1-based); empty without a label.
    kel::base::CStringUtf8 infoText(EPage page, std::size_t row) const;
    bool rowShown(EPage page, std::size_t row) const;

    // Server time for the countdowns; the data model's by default.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    std::array<CPage, kPageCount> pages;

private:
    struct CRowText {
        std::int32_t tipKind;
        kel::base::CStringUtf8 caption;
    };
    void createRowLabels(const std::vector<CRowText>& rows, const char* suffix,
                         std::int32_t firstCaptionId, std::int32_t firstInfoId, CPage& page);
    void setInfo(EPage page, std::size_t row, const kel::base::CStringUtf8& text);
    // The running page's stack rows over the tournament's tables.
    void fillStacks(EPage page, const CTournamentInfoEx& t);
    static void setLabelsVisible(bool visible, std::vector<CLabel>& labels,
                                 const std::vector<std::int32_t>& kinds);
    void fillPage(EPage page, const CTournamentInfoEx& t);
    void fillRebuyRows(EPage page, const CTournamentInfoEx& t);
    void fillPlaces(EPage page, std::size_t firstRow, const CTournamentInfoEx& t);
    void setCountdownText(const kel::base::CStringUtf8& until, EPage page, std::size_t row);
    CTournamentInfoEx record() const;
    kel::base::CStringUtf8 serverNow() const;
    kel::base::CStringUtf8 timeText(const kel::base::CStringUtf8& utc) const;
    kel::base::CStringUtf8 none() const;
    std::int32_t placeOfPlayer(const CTournamentInfoEx& t) const;
    static bool pageOfState(std::int32_t state, EPage& page);

    gui::IZevazDialog& m_owner;
    const cdm::CTournamentsStore* m_tournaments;
    const cdm::CTablesStore* m_tables;
    const cdm::CTournamentQueries* m_queries;
    std::function<cdm::TournamentTime()> m_now;
    std::uint32_t m_tournamentId;
    Clock m_clock;
};

}  // namespace Zevaz::forms
