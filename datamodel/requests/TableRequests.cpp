// The requests about one table and its seats, and the location announcement before play.

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestSteps.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// The character's code held as a number, 95 in ASCII. Unsubscribing and standing up both send it.
constexpr std::int32_t kLeaveMethodNone = '_';

// A new message of the key's type with the key's table id set.
template <class Key>
std::unique_ptr<CMessage> tableMessage(const Key& tableKey, std::uint32_t tableId) {
    // One key gives both the message type and the field, so the table id cannot end up in a
    // message of another type.
    std::unique_ptr<CMessage> message = newMessage(tableKey.typeId);
    message->set(tableKey, tableId);
    return message;
}

// Route T: the table's game server first, then the message, registered with the game
// dispatcher and queued on the entry; every failure is logged under the method's prefix.
template <class Key, class Fill>
std::uint32_t tableRequest(CClientDataModel& model, const char* prefix, const Key& tableKey,
                           std::uint32_t tableId, const void* requester, Fill&& fill) {
    // The body runs to its end inside this call, so the fill functions may capture the arguments
    // and locals of the request methods by reference. After a failure the result is 0.
    return guardRequest(prefix, tableId, [&] {
        // Looked up before the message is built: an unknown table throws here, and neither fill
        // nor the dispatcher is reached.
        const auto server = model.serverManager().getServerForTableOrThrow(tableId);
        std::unique_ptr<CMessage> message = tableMessage(tableKey, tableId);
        // The caller's fields go in after the table id and before registration, so the dispatcher
        // is given the complete message.
        fill(*message);
        return model.requestRoutes().sendRequest(*server, model.gameDispatcher(),
                                                 std::move(message), requester);
    });
}

template <class Key>
void addAll(CMessage& message, const Key& key, const std::vector<std::int32_t>& values) {
    // Values are appended in the caller's order to whatever the field already holds. With an empty
    // vector the holder is not touched at all.
    for (const std::int32_t value : values)
        message.holder(key).add(value);
}

}  // namespace

void CClientDataModel::requestSubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                             const CStringUtf8& password, const void* requester) {
    namespace k = keys::SelectTable;
    // Does not go through tableRequest, because that throws for a table without a known server,
    // while a subscription may be the first contact with the table.
    guardRequest("CClientDataModel::requestSubscribeTable( ", tableId, [&] {
        // A placeholder entry holds the message until the table's server is known.
        const auto server = m_servers.getOrCreateTableServer(tableId);
        std::unique_ptr<CMessage> message = tableMessage(k::tableId, tableId);
        message->set(k::playerEntryIdx, playerEntryIdx);
        message->set(k::password, password);
        return m_routes->sendRequest(*server, gameDispatcher(), std::move(message), requester);
    });
}

void CClientDataModel::requestUnsubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                               const void* requester) {
    namespace k = keys::LeaveTable;
    // The return type is spelled out because the body returns both a plain 0 and an unsigned id,
    // which would not deduce to one type. The same holds for requestTableState.
    guardRequest("CClientDataModel::requestUnsubscribeTable( ", tableId, [&]() -> std::uint32_t {
        const auto server = m_servers.getServerForTable(tableId);
        // With no server, or one that is not connected, the method ends quietly: nothing is queued
        // for a later connection and no warning is logged. tableRequest would treat the unknown
        // server as an error instead.
        if (!server || !server->isConnected())
            return 0;
        std::unique_ptr<CMessage> message = tableMessage(k::tableId, tableId);
        message->set(k::playerEntryIdx, playerEntryIdx);
        message->set(k::tbtLeaveMethod, kLeaveMethodNone);
        return m_routes->sendRequest(*server, gameDispatcher(), std::move(message), requester);
    });
}

void CClientDataModel::requestTableState(std::uint32_t tableId, const void* requester) {
    namespace k = keys::GetTableState;
    guardRequest("CClientDataModel::requestTableState( ", tableId, [&]() -> std::uint32_t {
        // Filled in by the query but not used: as long as a state request for this table is
        // pending with the game dispatcher, another is skipped, however old the first one is.
        double age = 0;
        if (gameDispatcher().isRequestPendingWith(k::tableId.typeId, tableId, k::tableId.name, age))
            return 0;
        const CTableInfoPermanent table = m_tablesStore->getTablePermanentInfo(tableId);
        // The flag counts only when the record really carries the id that was asked for. A record
        // with another id makes the table an ordinary one, whatever its flags say.
        const bool fastFold =
            table.tableId == tableId && (table.tableFlags & table_flags::kFastFold) != 0;
        // Not const, because the application server may take its place below.
        auto server = m_servers.getServerForTable(tableId);
        if (!server) {
            // Only a table outside a tournament may fall back to the application server. With tour
            // 0 the request goes there; with tour 7 the throw ends the body, guardRequest logs the
            // text and nothing is sent.
            if (table.tour != 0)
                throw kel::base::ELogicError("Server for tournament table not found");
            server = m_servers.getAppServer();
        }
        std::unique_ptr<CMessage> message = tableMessage(k::tableId, tableId);
        message->set(k::playerEntryIdx, 0u);
        // False only for a table whose matching record has the fast-fold flag; a table without a
        // matching record is sent as a real one.
        message->set(k::isRealTable, !fastFold);
        return m_routes->sendRequest(*server, gameDispatcher(), std::move(message), requester);
    });
}

void CClientDataModel::requestReserveSeat(std::uint32_t tableId, std::int32_t seatIdx,
                                          const void* requester) {
    namespace k = keys::ReserveSeat;
    // The usual form of a request in this code: tableRequest finds the server, creates the message
    // and guards the whole, and the lambda adds only the fields beyond the table id.
    tableRequest(*this, "CClientDataModel::requestReserveSeat( ", k::tableId, tableId, requester,
                 [&](CMessage& m) { m.set(k::seatIdx, seatIdx); });
}

void CClientDataModel::requestUnreserve(std::uint32_t tableId, const void* requester) {
    // The empty fill function means that the table id is the only field set.
    tableRequest(*this, "CClientDataModel::requestUnreserve( ", keys::UnreserveSeat::tableId,
                 tableId, requester, [](CMessage&) {});
}

void CClientDataModel::requestTableSitDownBuyInRange(std::uint32_t tableId, const void* requester) {
    tableRequest(*this, "CClientDataModel::requestTableSitDownBuyInRange( ",
                 keys::TableSitDownBuyInRangeRequest::tableId, tableId, requester,
                 [](CMessage&) {});
}

namespace {

// The values of a SitDown message, gathered before it is built. The defaults stand for what a
// caller does not supply: a reconnect keeps cash 0 and one entry, added cash keeps an empty
// password and one entry, and a first sit-down keeps player entry 0. A changed default therefore
// changes what those requests send.
struct CSitDownFields {
    std::int32_t seatIdx = 0;
    std::int64_t cash = 0;
    CStringUtf8 password;
    std::uint32_t entryCnt = 1;
    std::uint32_t playerEntryIdx = 0;
    SitDownConversion conversion;
    std::uint32_t paymentClubId = 0;
};

// Shared by the sit-down, reconnect and add-cash requests. It sets every field of CSitDownFields,
// defaults included, so a new member has to be added here as well to reach the server.
void fillSitDown(CMessage& m, const CSitDownFields& f) {
    namespace k = keys::SitDown;
    m.set(k::seatIdx, f.seatIdx);
    m.set(k::cash, f.cash);
    m.set(k::password, f.password);
    m.set(k::entryCnt, f.entryCnt);
    m.set(k::playerEntryIdx, f.playerEntryIdx);
    m.set(k::useCurrencyConversion, f.conversion.useCurrencyConversion);
    // SitDownConversion holds the currency and the precision as signed numbers while the message
    // is given unsigned ones; conversionOf casts the other way. An id such as 5 passes through
    // both casts unchanged.
    m.set(k::srcCurrencyId, static_cast<std::uint32_t>(f.conversion.srcCurrencyId));
    m.set(k::acceptedExchangeRate, f.conversion.acceptedExchangeRate);
    m.set(k::acceptedPrecision, static_cast<std::uint32_t>(f.conversion.acceptedPrecision));
    m.set(k::paymentClubId, f.paymentClubId);
}

// Packs the loose arguments of the request methods into one record. The currency, rate and
// precision are copied even when use is false, so they are still sent beside the cleared switch.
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

void CClientDataModel::requestSitDown(std::uint32_t tableId, std::uint32_t entryCnt,
                                      std::int32_t seatIdx, std::int64_t cash,
                                      const CStringUtf8& password, const void* requester,
                                      bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                      std::int64_t acceptedExchangeRate,
                                      std::uint32_t acceptedPrecision,
                                      std::uint32_t paymentClubId) {
    // The location announcement is started before the sit-down message is built and queued.
    // Reconnecting and adding cash keep the same order.
    m_geo->sendGeoLocationForTable(tableId);
    // Player entry index stays 0 here: this request asks for entryCnt entries instead of naming an
    // existing one.
    CSitDownFields f;
    f.seatIdx = seatIdx;
    f.cash = cash;
    f.password = password;
    f.entryCnt = entryCnt;
    f.conversion =
        conversionOf(useCurrencyConversion, srcCurrencyId, acceptedExchangeRate, acceptedPrecision);
    f.paymentClubId = paymentClubId;
    const char* prefix = "CClientDataModel::requestSitDown( ";
    // The id is kept, unlike in most of the requests here, because it tells whether the message
    // was handed to the server: guardRequest turns an exception into 0.
    const std::uint32_t sent = tableRequest(*this, prefix, keys::SitDown::tableId, tableId,
                                            requester, [&](CMessage& m) { fillSitDown(m, f); });
    // A failed request must not replace the stored choice, and a single entry does not store one.
    // So entryCnt 3 with a non-zero id stores the conversion, while entryCnt 1, or a result of 0,
    // leaves the store as it was.
    if (sent != 0 && entryCnt > 1) {
        // Several entries at a fast-fold pool: a reconnect repeats this choice.
        const SitDownConversion& c = f.conversion;
        // A choice of no conversion is stored too, so it replaces an earlier one for the same
        // table.
        m_tablesStore->setSitDownConversion(tableId, c.useCurrencyConversion, c.srcCurrencyId,
                                            c.acceptedExchangeRate, c.acceptedPrecision);
    }
}

void CClientDataModel::requestSeatReconnect(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                            std::int32_t seatIdx, const CStringUtf8& password,
                                            const void* requester, bool useStoredConversion) {
    m_geo->sendGeoLocationForTable(tableId);
    // Goes out as a SitDown message that names the player entry. Cash stays 0 and the entry count
    // 1, since the caller gives neither.
    CSitDownFields f;
    f.seatIdx = seatIdx;
    f.password = password;
    f.playerEntryIdx = playerEntryIdx;
    // Without this switch the conversion keeps its default values, even if the table has a stored
    // choice.
    if (useStoredConversion) {
        SitDownConversion& c = f.conversion;
        // The store writes straight into the fields of f through the reference c, so this has to
        // come before fillSitDown reads them. The values are those that requestSitDown saved under
        // the same table id.
        m_tablesStore->getSitDownConversion(tableId, c.useCurrencyConversion, c.srcCurrencyId,
                                            c.acceptedExchangeRate, c.acceptedPrecision);
    }
    tableRequest(*this, "CClientDataModel::requestSeatReconnect( ", keys::SitDown::tableId, tableId,
                 requester, [&](CMessage& m) { fillSitDown(m, f); });
}

void CClientDataModel::requestAddSeatCash(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                          std::int32_t seatIdx, std::int64_t cash,
                                          const void* requester, bool useCurrencyConversion,
                                          std::uint32_t srcCurrencyId,
                                          std::int64_t acceptedExchangeRate,
                                          std::uint32_t acceptedPrecision) {
    m_geo->sendGeoLocationForTable(tableId);
    // Adding cash has no message type of its own: it is a SitDown message with the amount and the
    // player entry set. The conversion comes from the arguments, not from the stored choice, and
    // is not stored afterwards.
    CSitDownFields f;
    f.seatIdx = seatIdx;
    f.cash = cash;
    f.playerEntryIdx = playerEntryIdx;
    f.conversion =
        conversionOf(useCurrencyConversion, srcCurrencyId, acceptedExchangeRate, acceptedPrecision);
    tableRequest(*this, "CClientDataModel::requestAddSeatCash( ", keys::SitDown::tableId, tableId,
                 requester, [&](CMessage& m) { fillSitDown(m, f); });
}

void CClientDataModel::requestStandUpFromTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                               const void* requester) {
    namespace k = keys::LeaveTableWithoutUnsubsribe;
    // Takes the common route, so an unknown table is logged as a failure, and there is no check
    // for a live connection as in requestUnsubscribeTable.
    tableRequest(*this, "CClientDataModel::requestStandUpFromTable( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     m.set(k::tbtLeaveMethod, kLeaveMethodNone);
                 });
}

void CClientDataModel::requestJoinWaitList(std::uint32_t tableId, const CStringUtf8& password,
                                           const void* requester) {
    namespace k = keys::JoinWaitList;
    // Joining and leaving the waiting list share one message type; the join field alone gives the
    // direction.
    tableRequest(*this, "CClientDataModel::requestJoinWaitList( ", k::tableId, tableId, requester,
                 [&](CMessage& m) {
                     m.set(k::join, true);
                     m.set(k::password, password);
                 });
}

void CClientDataModel::requestLeaveWaitList(std::uint32_t tableId, const void* requester) {
    namespace k = keys::JoinWaitList;
    tableRequest(*this, "CClientDataModel::requestLeaveWaitList( ", k::tableId, tableId, requester,
                 [&](CMessage& m) {
                     m.set(k::join, false);
                     // Set explicitly, so both directions fill the same set of fields.
                     m.set(k::password, CStringUtf8());
                 });
}

void CClientDataModel::requestGotoAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                       const void* requester) {
    namespace k = keys::GoToAway;
    // The player entry index tells which of the player's entries at the table is meant;
    // requestReturnFromAway has the same shape with its own message type.
    tableRequest(*this, "CClientDataModel::requestGotoAway( ", k::tableId, tableId, requester,
                 [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

void CClientDataModel::requestReturnFromAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                             const void* requester) {
    namespace k = keys::ReturnFromAway;
    tableRequest(*this, "CClientDataModel::requestReturnFromAway( ", k::tableId, tableId, requester,
                 [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

void CClientDataModel::requestPlayAction(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                         std::int32_t action, std::int64_t funds,
                                         const std::vector<std::int32_t>& cardIndexes,
                                         const void* requester) {
    namespace k = keys::PlayEx;
    tableRequest(*this, "CClientDataModel::requestPlayAction( ", k::tableId, tableId, requester,
                 [&](CMessage& m) {
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     m.set(k::action, action);
                     m.set(k::funds, funds);
                     // Card indexes keep the order in which the caller lists them, and an empty
                     // list adds none.
                     addAll(m, k::cardIndexes, cardIndexes);
                 });
}

void CClientDataModel::requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                std::int32_t command, const void* requester) {
    namespace k = keys::PlayerCommand;
    tableRequest(*this, "CClientDataModel::requestPlayerGameCommand( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::command, command);
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     // This overload is for a command without cards. Clearing goes through the
                     // holder, so the field is reached even though it has no values; the other
                     // overload, given an empty vector, would not touch it.
                     m.holder(k::cardIndexes).m_value.clear();
                 });
}

void CClientDataModel::requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                std::int32_t command,
                                                const std::vector<std::int32_t>& cardIndexes,
                                                const void* requester) {
    namespace k = keys::PlayerCommand;
    tableRequest(*this, "CClientDataModel::requestPlayerGameCommand( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::command, command);
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     // Cards are added one by one to the new message, in the caller's order.
                     addAll(m, k::cardIndexes, cardIndexes);
                 });
}

void CClientDataModel::requestPostTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                            const CStringUtf8& message, const CStringUtf8& color,
                                            const void* requester) {
    namespace k = keys::Chat;
    tableRequest(*this, "CClientDataModel::requestPostTableChat( ", k::tableId, tableId, requester,
                 [&](CMessage& m) {
                     // The chat field is a list of records, so even a single line is wrapped in a
                     // record and added to it. Only the text and the color are filled in; the
                     // other members, if read, have their defaults.
                     CChatMessageInfo line;
                     line.message = message;
                     line.color = color;
                     // Marks the message as a new line and not as chat history.
                     m.set(k::history, false);
                     m.holder(k::chatMessage).add(line);
                     m.set(k::playerEntryIdx, playerEntryIdx);
                 });
}

void CClientDataModel::requestInsuranceDecision(std::uint32_t tableId, std::uint32_t potIdx,
                                                std::int64_t insuranceAmount,
                                                const std::vector<std::uint32_t>& outs,
                                                const void* requester) {
    namespace k = keys::InsuranceDecision;
    tableRequest(*this, "CClientDataModel::requestInsuranceDecision( ", k::tableId, tableId,
                 requester, [&](CMessage& m) {
                     m.set(k::potIdx, potIdx);
                     m.set(k::insuranceAmount, insuranceAmount);
                     // A loop of its own because addAll accepts signed values only and the outs
                     // are unsigned.
                     for (const std::uint32_t out : outs)
                         m.holder(k::outs).add(out);
                 });
}

void CClientDataModel::requestTablePlayerStatistic(std::uint32_t tableId,
                                                   std::uint32_t playerEntryIdx,
                                                   const void* requester) {
    namespace k = keys::TablePlayerStatisticRequest;
    tableRequest(*this, "CClientDataModel::requestTablePlayerStatistic( ", k::tableId, tableId,
                 requester, [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

void CClientDataModel::requestReturnTableMoney(std::uint32_t playerId, std::uint32_t tableId,
                                               std::int64_t amount, std::int32_t) {
    namespace k = keys::TableMoneyReturn;
    // Built by hand because this message skips the dispatcher: there is no requester argument, and
    // nothing is registered as pending. The unnamed last parameter is ignored.
    guardRequest("CClientDataModel::requestReturnTableMoney( ", tableId, [&] {
        const auto server = m_servers.getServerForTableOrThrow(tableId);
        std::unique_ptr<CMessage> message = tableMessage(k::tableId, tableId);
        message->set(k::playerId, playerId);
        message->set(k::amount, amount);
        // Read before the move, which leaves message null.
        const std::uint32_t id = message->id();
        server->send(std::move(message));
        return id;
    });
}

void CClientDataModel::requestTableAction(std::uint32_t tableId, const void* requester) {
    // Travels over the lobby connection although it carries a table id, so it works without a
    // known game server for the table and is registered with the lobby dispatcher.
    guardRequest("CClientDataModel::requestTableAction( ", tableId, [&] {
        return m_routes->sendLobbyRequest(tableMessage(keys::RequestAction::tableId, tableId),
                                          requester);
    });
}

// Sends a message that the caller has already built to the application server, whatever its type.
// The unnamed number is ignored, and since there is no table id to report, a failure is logged
// under the method name alone.
void CClientDataModel::sendRawGameMessage(std::unique_ptr<CMessage> message, std::int32_t,
                                          const void* requester) {
    // A message that cannot go is freed with the unique_ptr.
    guardRequest("CClientDataModel::sendRawGameMessage(", std::string(),
                 [&] { return m_routes->sendAppRequest(std::move(message), requester); });
}

}  // namespace Zevaz::cdm
