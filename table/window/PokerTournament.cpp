// The rebuys a player asks for at a tournament table: the checks and the questions before the
// request goes to the tournament's server.

#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr std::uint32_t kDoubleRebuyFlag = 0x2000;
constexpr std::int32_t kRebuy = 'R';
constexpr std::int32_t kDoubleRebuy = '2';
constexpr std::uint32_t kSeatHeld = 0x80;
}  // namespace

bool CPokerPlayDialog::canRebuy() const {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !m_helper || m_table.tour == 0 || !isClientSeated())
        return false;
    const cdm::CTournamentEntryStatus status =
        model->tournamentsStore().getEntryStatus(m_table.tour, m_entry);
    if (!status.rebuyAllowedPersonal)
        return false;
    const CClientGameStateBase& drawn = *m_helper->drawingState;
    const CClientSeat& seat = drawn.seats.at(drawn.clientIdx);
    if (seat.flags & kSeatHeld)
        return false;
    if (model->isRequestPendingWith2(11, m_table.tableId, "tableId",
                                     static_cast<std::int32_t>(m_entry), "playerEntryIdx", 0))
        return false;
    return seat.stack + seat.bet <= m_helper->tournamentInfo().rebuyHiChipsAmountThreshold;
}

bool CPokerPlayDialog::canDoubleRebuy() const {
    if (!canRebuy())
        return false;
    const CTournamentInfoEx tournament = m_helper->tournamentInfo();
    if ((tournament.tournamentFlags & kDoubleRebuyFlag) == 0)
        return false;
    const cdm::CTournamentEntryStatus status =
        dataModel()->tournamentsStore().getEntryStatus(m_table.tour, m_entry);
    return tournament.numRebuyAllowed == 0 || status.numberOfRebuyAllowed > 1;
}

void CPokerPlayDialog::askRebuy(bool allowed, std::int32_t type, const CStringUtf8& question,
                                const CStringUtf8& refusal) {
    if (!allowed) {
        warningBox(getString(refusal), getCaption());
        return;
    }
    bool unused = false;
    if (messageBox(4, getString(question), getCaption(), true, false, CStringUtf8(), unused) !=
        scl::kBoxYes)
        return;
    m_rebuyAnswered = false;
    if (cdm::CClientDataModel* model = dataModel())
        model->requestRebuy(m_table.tour, m_entry, type,
                            static_cast<const gui::IZevazDialog*>(this));
}

void CPokerPlayDialog::requestRebuy() {
    askRebuy(canRebuy(), kRebuy, "confirmation-message.tournament.rebuy",
             "error-message.table.maynot-make-rebuy");
}

void CPokerPlayDialog::requestDoubleRebuy() {
    const char* question = hasString("confirmation-message.tournament.rebuy-2x")
                               ? "confirmation-message.tournament.rebuy-2x"
                               : "confirmation-message.tournament.rebuy";
    const char* refusal = hasString("error-message.table.maynot-make-rebuy-2x")
                              ? "error-message.table.maynot-make-rebuy-2x"
                              : "error-message.table.maynot-make-rebuy";
    askRebuy(canDoubleRebuy(), kDoubleRebuy, question, refusal);
}

}  // namespace Zevaz::forms
