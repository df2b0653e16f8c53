// The requests about one table and its seats, and the location announcement before play.

#include "datamodel/tables/TableRequests.h"

#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/GeoLocation.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/requests/RequestSteps.h"
#include "datamodel/tables/TablesStore.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// The character itself as a number, 95 in ASCII. Unsubscribing and standing up both send it in
// tbtLeaveMethod.
constexpr std::int32_t kLeaveMethodNone = '_';

// Route T: the table's game server first, then the message, registered with the game
// dispatcher and queued on the entry; every failure is logged under the method's prefix.
template <class Key, class Fill>
std::uint32_t tableRequest(CRequestRoutes& routes, const char* prefix, const Key& tableKey,
                           std::uint32_t tableId, const void* requester, Fill&& fill) {
    // guardRequest runs the lambda and logs what it throws, so a table without a server ends here
    // and not at the caller. requestSitDown reads a result of 0 as nothing sent.
    return guardRequest(prefix, tableId, [&] {
        // Looked up before the message is made: without a server this throws, and neither fill nor
        // the send is reached.
        const auto server = routes.servers().getServerForTableOrThrow(tableId);
        std::unique_ptr<CMessage> message = messageWith(tableKey, tableId);
        // Adds the fields beside the table id, which messageWith was given. It has to run before
        // the next line, which gives the message away.
        fill(*message);
        return routes.sendRequest(*server, routes.gameDispatcher(), std::move(message), requester);
    });
}

// Appends the values in their given order to the list field under key. An empty vector leaves the
// field as it was.
template <class Key>
void addAll(CMessage& message, const Key& key, const std::vector<std::int32_t>& values) {
    for (const std::int32_t value : values)
        message.holder(key).add(value);
}

}  // namespace

// Does not go through tableRequest, which fails when the table's server is unknown. Subscribing
// may be the first request about a table, so it asks for an entry that is created if there is
// none.
void CTableRequests::requestSubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                           const CStringUtf8& password, const void* requester) {
    namespace k = keys::SelectTable;
    guardRequest("CClientDataModel::requestSubscribeTable( ", tableId, [&] {
        // A placeholder entry holds the message until the table's server is known.
        const auto server = m_routes.servers().getOrCreateTableServer(tableId);
        std::unique_ptr<CMessage> message = messageWith(k::tableId, tableId);
        message->set(k::playerEntryIdx, playerEntryIdx);
        message->set(k::password, password);
        return m_routes.sendRequest(*server, m_routes.gameDispatcher(), std::move(message),
                                    requester);
    });
}

// Leaving a table that has no connected server is no error: the lambda returns 0 and no message is
// made. That is why the lookup here is the one that may come back empty, and not the one that
// throws.
void CTableRequests::requestUnsubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                             const void* requester) {
    namespace k = keys::LeaveTable;
    guardRequest("CClientDataModel::requestUnsubscribeTable( ", tableId, [&]() -> std::uint32_t {
        const auto server = m_routes.servers().getServerForTable(tableId);
        if (!server || !server->isConnected())
            return 0;
        std::unique_ptr<CMessage> message = messageWith(k::tableId, tableId);
        message->set(k::playerEntryIdx, playerEntryIdx);
        message->set(k::tbtLeaveMethod, kLeaveMethodNone);
        return m_routes.sendRequest(*server, m_routes.gameDispatcher(), std::move(message),
                                    requester);
    });
}

// Sends at most one state request per table at a time, then picks the server: the table's own if
// it is known, else the application server, which is allowed only outside tournaments.
void CTableRequests::requestTableState(std::uint32_t tableId, const void* requester) {
    namespace k = keys::GetTableState;
    guardRequest("CClientDataModel::requestTableState( ", tableId, [&]() -> std::uint32_t {
        double age = 0;
        // A pending request is recognised by its message type and by the table id in its tableId
        // field, so requests for other tables do not hold this one back. The age is filled in by
        // the call and not used here.
        if (m_routes.gameDispatcher().isRequestPendingWith(k::tableId.typeId, tableId,
                                                           k::tableId.name, age))
            return 0;
        // An unknown table gives a default record, not an error, hence the comparison of ids below
        // before its flags are believed. A table not in the store therefore counts as not
        // fast-fold.
        const CTableInfoPermanent table = m_tables.getTablePermanentInfo(tableId);
        const bool fastFold =
            table.tableId == tableId && (table.tableFlags & table_flags::kFastFold) != 0;
        auto server = m_routes.servers().getServerForTable(tableId);
        if (!server) {
            // Thrown inside guardRequest, so it is logged and the request ends without being sent.
            // A cash table in the same position goes on to the application server.
            if (table.tour != 0)
                throw kel::base::ELogicError("Server for tournament table not found");
            server = m_routes.servers().getAppServer();
        }
        std::unique_ptr<CMessage> message = messageWith(k::tableId, tableId);
        message->set(k::playerEntryIdx, 0u);
        // False only for a table the store knows and whose flags have kFastFold; an unknown table
        // is sent as real.
        message->set(k::isRealTable, !fastFold);
        return m_routes.sendRequest(*server, m_routes.gameDispatcher(), std::move(message),
                                    requester);
    });
}

// Only the seat index is added to the table id. Like the other requests through tableRequest, it
// needs a server already known for the table.
void CTableRequests::requestReserveSeat(std::uint32_t tableId, std::int32_t seatIdx,
                                        const void* requester) {
    namespace k = keys::ReserveSeat;
    tableRequest(m_routes, "CClientDataModel::requestReserveSeat( ", k::tableId, tableId, requester,
                 [&](CMessage& m) { m.set(k::seatIdx, seatIdx); });
}

// No seat is named: the message has the table id alone, so the fill step is empty.
void CTableRequests::requestUnreserve(std::uint32_t tableId, const void* requester) {
    tableRequest(m_routes, "CClientDataModel::requestUnreserve( ", keys::UnreserveSeat::tableId,
                 tableId, requester, [](CMessage&) {});
}

// The answer does not come back from this call; the requester is passed on with the message for
// that.
void CTableRequests::requestTableSitDownBuyInRange(std::uint32_t tableId, const void* requester) {
    tableRequest(m_routes, "CClientDataModel::requestTableSitDownBuyInRange( ",
                 keys::TableSitDownBuyInRangeRequest::tableId, tableId, requester,
                 [](CMessage&) {});
}

namespace {

// The fields of the SitDown message, shared by the three requests that send it: sitting down,
// reconnecting a seat and adding cash. Each sets what it has and leaves the rest at these
// defaults, so a change of a default changes what the other requests send. For example, a
// reconnect goes out with cash 0 and entryCnt 1.
struct CSitDownFields {
    std::int32_t seatIdx = 0;
    std::int64_t cash = 0;
    CStringUtf8 password;
    std::uint32_t entryCnt = 1;
    std::uint32_t playerEntryIdx = 0;
    SitDownConversion conversion;
    std::uint32_t paymentClubId = 0;
};

// Sets each field of the struct, defaults included, so the three requests differ in values and not
// in which fields are present. The table id is not among them because tableRequest sets it.
void fillSitDown(CMessage& m, const CSitDownFields& f) {
    namespace k = keys::SitDown;
    m.set(k::seatIdx, f.seatIdx);
    m.set(k::cash, f.cash);
    m.set(k::password, f.password);
    m.set(k::entryCnt, f.entryCnt);
    m.set(k::playerEntryIdx, f.playerEntryIdx);
    m.set(k::useCurrencyConversion, f.conversion.useCurrencyConversion);
    // The conversion keeps currency and precision signed while the message takes them unsigned.
    // Together with conversionOf the value makes a round trip: 5 arrives as 5, and a number above
    // the signed range comes back as it was given.
    m.set(k::srcCurrencyId, static_cast<std::uint32_t>(f.conversion.srcCurrencyId));
    m.set(k::acceptedExchangeRate, f.conversion.acceptedExchangeRate);
    m.set(k::acceptedPrecision, static_cast<std::uint32_t>(f.conversion.acceptedPrecision));
    m.set(k::paymentClubId, f.paymentClubId);
}

// Packs the four loose arguments into the form the store keeps as well, so that requestSitDown can
// send a choice and store the same one.
SitDownConversion conversionOf(bool use, std::uint32_t srcCurrencyId, std::int64_t rate,
                               std::uint32_t precision) {
    SitDownConversion c;
    c.useCurrencyConversion = use;
    c.srcCurrencyId = static_cast<std::int32_t>(srcCurrencyId);
    c.acceptedExchangeRate = rate;
    c.acceptedPrecision = static_cast<std::int32_t>(precision);
    return c;
}

}  // namespace

// Buys in with one or more entries. The playerEntryIdx field stays 0 here, as no existing entry is
// addressed; the reconnect and the adding of cash name theirs.
void CTableRequests::requestSitDown(std::uint32_t tableId, std::uint32_t entryCnt,
                                    std::int32_t seatIdx, std::int64_t cash,
                                    const CStringUtf8& password, const void* requester,
                                    bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                    std::int64_t acceptedExchangeRate,
                                    std::uint32_t acceptedPrecision, std::uint32_t paymentClubId) {
    // The location is handled first, before the message is built. The reconnect and the adding of
    // cash keep the same order, and a new request that puts money or a player at a table should
    // fit in with it.
    m_geo.sendGeoLocationForTable(tableId);
    CSitDownFields f;
    f.seatIdx = seatIdx;
    f.cash = cash;
    f.password = password;
    f.entryCnt = entryCnt;
    f.conversion =
        conversionOf(useCurrencyConversion, srcCurrencyId, acceptedExchangeRate, acceptedPrecision);
    f.paymentClubId = paymentClubId;
    const char* prefix = "CClientDataModel::requestSitDown( ";
    // The result is kept, unlike in the other requests, because storing the conversion below
    // depends on it.
    const std::uint32_t sent = tableRequest(m_routes, prefix, keys::SitDown::tableId, tableId,
                                            requester, [&](CMessage& m) { fillSitDown(m, f); });
    // Example: with entryCnt 3 and a message sent, the conversion is stored for the table. With
    // entryCnt 1, or when sending failed and gave 0, an earlier stored choice stays as it was.
    if (sent != 0 && entryCnt > 1) {
        // Several entries at a fast-fold pool: a reconnect repeats this choice.
        const SitDownConversion& c = f.conversion;
        m_tables.setSitDownConversion(tableId, c.useCurrencyConversion, c.srcCurrencyId,
                                      c.acceptedExchangeRate, c.acceptedPrecision);
    }
}

// Sends the SitDown message for an entry the player already has: playerEntryIdx names it, cash
// stays 0 and entryCnt stays 1.
void CTableRequests::requestSeatReconnect(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                          std::int32_t seatIdx, const CStringUtf8& password,
                                          const void* requester, bool useStoredConversion) {
    m_geo.sendGeoLocationForTable(tableId);
    CSitDownFields f;
    f.seatIdx = seatIdx;
    f.password = password;
    f.playerEntryIdx = playerEntryIdx;
    // The references go straight into the fields to be sent. With no choice stored for the table
    // the getter leaves them untouched, so the defaults of SitDownConversion are sent and the
    // reconnect still goes out.
    if (useStoredConversion) {
        SitDownConversion& c = f.conversion;
        m_tables.getSitDownConversion(tableId, c.useCurrencyConversion, c.srcCurrencyId,
                                      c.acceptedExchangeRate, c.acceptedPrecision);
    }
    tableRequest(m_routes, "CClientDataModel::requestSeatReconnect( ", keys::SitDown::tableId,
                 tableId, requester, [&](CMessage& m) { fillSitDown(m, f); });
}

// Adding cash is a SitDown message too, for the seat and entry named, with the amount in cash.
// Password and payment club keep their defaults, and the conversion is sent but not stored, so a
// later reconnect does not repeat it.
void CTableRequests::requestAddSeatCash(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                        std::int32_t seatIdx, std::int64_t cash,
                                        const void* requester, bool useCurrencyConversion,
                                        std::uint32_t srcCurrencyId,
                                        std::int64_t acceptedExchangeRate,
                                        std::uint32_t acceptedPrecision) {
    m_geo.sendGeoLocationForTable(tableId);
    CSitDownFields f;
    f.seatIdx = seatIdx;
    f.cash = cash;
    f.playerEntryIdx = playerEntryIdx;
    f.conversion =
        conversionOf(useCurrencyConversion, srcCurrencyId, acceptedExchangeRate, acceptedPrecision);
    tableRequest(m_routes, "CClientDataModel::requestAddSeatCash( ", keys::SitDown::tableId,
                 tableId, requester, [&](CMessage& m) { fillSitDown(m, f); });
}

// Leaves the seat while the subscription to the table goes on, which is the difference from
// requestUnsubscribeTable. Here a missing server is an error and is logged, where unsubscribing
// ends quietly.
void CTableRequests::requestStandUpFromTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                             const void* requester) {
    namespace k = keys::LeaveTableWithoutUnsubsribe;
    tableRequest(m_routes, "CClientDataModel::requestStandUpFromTable( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     m.set(k::tbtLeaveMethod, kLeaveMethodNone);
                 });
}

// Joining and leaving the wait list use one message type and differ in the join flag, so the two
// methods must be kept in step.
void CTableRequests::requestJoinWaitList(std::uint32_t tableId, const CStringUtf8& password,
                                         const void* requester) {
    namespace k = keys::JoinWaitList;
    tableRequest(m_routes, "CClientDataModel::requestJoinWaitList( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::join, true);
                     m.set(k::password, password);
                 });
}

void CTableRequests::requestLeaveWaitList(std::uint32_t tableId, const void* requester) {
    namespace k = keys::JoinWaitList;
    tableRequest(m_routes, "CClientDataModel::requestLeaveWaitList( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::join, false);
                     // The password is set as an empty string, so the message has the same fields
                     // set as when joining.
                     m.set(k::password, CStringUtf8());
                 });
}

// Applies to one entry of the player and not to the whole table, since a player can hold several.
// requestReturnFromAway takes the same index to undo it.
void CTableRequests::requestGotoAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                     const void* requester) {
    namespace k = keys::GoToAway;
    tableRequest(m_routes, "CClientDataModel::requestGotoAway( ", k::tableId, tableId, requester,
                 [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

void CTableRequests::requestReturnFromAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                           const void* requester) {
    namespace k = keys::ReturnFromAway;
    tableRequest(m_routes, "CClientDataModel::requestReturnFromAway( ", k::tableId, tableId,
                 requester, [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

// Sends the player's move with its amount and cards. Neither is checked here against the state of
// the game; the values go out as given.
void CTableRequests::requestPlayAction(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                       std::int32_t action, std::int64_t funds,
                                       const std::vector<std::int32_t>& cardIndexes,
                                       const void* requester) {
    namespace k = keys::PlayEx;
    tableRequest(m_routes, "CClientDataModel::requestPlayAction( ", k::tableId, tableId, requester,
                 [&](CMessage& m) {
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     m.set(k::action, action);
                     m.set(k::funds, funds);
                     // With no cards chosen nothing is added to the list.
                     addAll(m, k::cardIndexes, cardIndexes);
                 });
}

void CTableRequests::requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                              std::int32_t command, const void* requester) {
    namespace k = keys::PlayerCommand;
    tableRequest(m_routes, "CClientDataModel::requestPlayerGameCommand( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::command, command);
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     // Empties the list outright, so this overload sends no cards. The overload
                     // below comes to the same when it is given an empty vector.
                     m.holder(k::cardIndexes).m_value.clear();
                 });
}

// The same message as above, with the chosen cards added in the order of the vector.
void CTableRequests::requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                              std::int32_t command,
                                              const std::vector<std::int32_t>& cardIndexes,
                                              const void* requester) {
    namespace k = keys::PlayerCommand;
    tableRequest(m_routes, "CClientDataModel::requestPlayerGameCommand( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::command, command);
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     addAll(m, k::cardIndexes, cardIndexes);
                 });
}

void CTableRequests::requestPostTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                          const CStringUtf8& message, const CStringUtf8& color,
                                          const void* requester) {
    namespace k = keys::Chat;
    tableRequest(m_routes, "CClientDataModel::requestPostTableChat( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     CChatMessageInfo line;
                     // The message field is a list of chat records, so a single line is sent as a
                     // list of one. Only text and colour are set in the record; the rest stays at
                     // its defaults.
                     line.message = message;
                     line.color = color;
                     m.set(k::history, false);
                     m.holder(k::chatMessage).add(line);
                     m.set(k::playerEntryIdx, playerEntryIdx);
                 });
}

void CTableRequests::requestInsuranceDecision(std::uint32_t tableId, std::uint32_t potIdx,
                                              std::int64_t insuranceAmount,
                                              const std::vector<std::uint32_t>& outs,
                                              const void* requester) {
    namespace k = keys::InsuranceDecision;
    tableRequest(m_routes, "CClientDataModel::requestInsuranceDecision( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::potIdx, potIdx);
                     m.set(k::insuranceAmount, insuranceAmount);
                     // A loop of its own because the outs are unsigned, while addAll takes a
                     // vector of signed numbers.
                     for (const std::uint32_t out : outs)
                         m.holder(k::outs).add(out);
                 });
}

void CTableRequests::requestTablePlayerStatistic(std::uint32_t tableId,
                                                 std::uint32_t playerEntryIdx,
                                                 const void* requester) {
    namespace k = keys::TablePlayerStatisticRequest;
    tableRequest(m_routes, "CClientDataModel::requestTablePlayerStatistic( ", k::tableId, tableId,
                 requester, [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

// Goes to the table's server directly and not through sendRequest, so the dispatcher does not
// register it and no requester hears of an answer. The unnamed last argument has no effect.
void CTableRequests::requestReturnTableMoney(std::uint32_t playerId, std::uint32_t tableId,
                                             std::int64_t amount, std::int32_t) {
    namespace k = keys::TableMoneyReturn;
    guardRequest("CClientDataModel::requestReturnTableMoney( ", tableId, [&] {
        const auto server = m_routes.servers().getServerForTableOrThrow(tableId);
        std::unique_ptr<CMessage> message = messageWith(k::tableId, tableId);
        message->set(k::playerId, playerId);
        message->set(k::amount, amount);
        // Read before the send: the message is moved away on the next line and cannot be asked for
        // its id afterwards.
        const std::uint32_t id = message->id();
        server->send(std::move(message));
        return id;
    });
}

// Goes over the lobby connection, so it does not need the table's game server and works for a
// table whose server is unknown.
void CTableRequests::requestTableAction(std::uint32_t tableId, const void* requester) {
    guardRequest("CClientDataModel::requestTableAction( ", tableId, [&] {
        return m_routes.sendLobbyRequest(messageWith(keys::RequestAction::tableId, tableId),
                                         requester);
    });
}

// The caller has built the message, so there is no table id to log and an empty text takes its
// place. The unnamed number is ignored.
void CTableRequests::sendRawGameMessage(std::unique_ptr<CMessage> message, std::int32_t,
                                        const void* requester) {
    // A message that cannot go is freed with the unique_ptr.
    guardRequest("CClientDataModel::sendRawGameMessage(", std::string(),
                 [&] { return m_routes.sendAppRequest(std::move(message), requester); });
}

}  // namespace Zevaz::cdm
