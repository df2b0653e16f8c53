#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CMessage;
}

namespace Zevaz::cdm {

class CGeoLocation;
class CRequestRoutes;
class CTablesStore;

// The requests about one table and its seats: watching it, seats, buy-ins and play, the wait
// list, away, chat and insurance. All but the table action go to the table's game server (or,
// for the table's state, to the application server while the table's server is not known).
class CTableRequests {
public:
    CTableRequests(CRequestRoutes& routes, CTablesStore& tables, CGeoLocation& geo) noexcept
        : m_routes(routes), m_tables(tables), m_geo(geo) {}

    // Each request method sends one message on its route and reports to the requester through
    // the dispatcher; what goes wrong is logged, never thrown at the caller.
    void requestSubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                               const kel::base::CStringUtf8& password, const void* requester);
    void requestUnsubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                 const void* requester);
    void requestTableState(std::uint32_t tableId, const void* requester);
    void requestReserveSeat(std::uint32_t tableId, std::int32_t seatIdx, const void* requester);
    void requestUnreserve(std::uint32_t tableId, const void* requester);
    void requestTableSitDownBuyInRange(std::uint32_t tableId, const void* requester);
    void requestSitDown(std::uint32_t tableId, std::uint32_t entryCnt, std::int32_t seatIdx,
                        std::int64_t cash, const kel::base::CStringUtf8& password,
                        const void* requester, bool useCurrencyConversion = false,
                        std::uint32_t srcCurrencyId = 0, std::int64_t acceptedExchangeRate = 100000,
                        std::uint32_t acceptedPrecision = 5, std::uint32_t paymentClubId = 0);
    // With useStoredConversion the conversion fields come from the table's stored choice (a
    // fast-fold table outside tournaments), else they are the defaults.
    void requestSeatReconnect(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                              std::int32_t seatIdx, const kel::base::CStringUtf8& password,
                              const void* requester, bool useStoredConversion = false);
    void requestAddSeatCash(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                            std::int32_t seatIdx, std::int64_t cash, const void* requester,
                            bool useCurrencyConversion = false, std::uint32_t srcCurrencyId = 0,
                            std::int64_t acceptedExchangeRate = 100000,
                            std::uint32_t acceptedPrecision = 5);
    void requestStandUpFromTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                 const void* requester);
    void requestJoinWaitList(std::uint32_t tableId, const kel::base::CStringUtf8& password,
                             const void* requester);
    void requestLeaveWaitList(std::uint32_t tableId, const void* requester);
    void requestGotoAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                         const void* requester);
    void requestReturnFromAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                               const void* requester);
    void requestPlayAction(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t action,
                           std::int64_t funds, const std::vector<std::int32_t>& cardIndexes,
                           const void* requester);
    void requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                  std::int32_t command, const void* requester);
    void requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                  std::int32_t command,
                                  const std::vector<std::int32_t>& cardIndexes,
                                  const void* requester);
    void requestPostTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                              const kel::base::CStringUtf8& message,
                              const kel::base::CStringUtf8& color, const void* requester);
    void requestInsuranceDecision(std::uint32_t tableId, std::uint32_t potIdx,
                                  std::int64_t insuranceAmount,
                                  const std::vector<std::uint32_t>& outs, const void* requester);
    void requestTablePlayerStatistic(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                     const void* requester);
    // Not tracked: no requester.
    void requestReturnTableMoney(std::uint32_t playerId, std::uint32_t tableId, std::int64_t amount,
                                 std::int32_t ignored = 0);
    void requestTableAction(std::uint32_t tableId, const void* requester);
    // The message goes to the application server unchanged; one that cannot go is freed.
    void sendRawGameMessage(std::unique_ptr<CMessage> message, std::int32_t ignored,
                            const void* requester);

private:
    CRequestRoutes& m_routes;
    CTablesStore& m_tables;
    CGeoLocation& m_geo;
};

}  // namespace Zevaz::cdm
