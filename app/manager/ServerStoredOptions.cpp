/*
 * Sorts the options in a server reply by key and hands each to its owner: the session-duration
 * manager, the two button blocks, the notes or the game options. onPlayerOptionsResponse decides
 * from request and reply whether a list has arrived or a store was answered. Both paths end by
 * posting that options were applied, after the owners have been updated, though a failed store
 * returns before that.
 */
#include "app/manager/ServerStoredOptions.h"

#include <string>
#include <vector>

#include "app/manager/GameOptions.h"
#include "app/manager/ManagerLog.h"
#include "app/manager/PlayerNotesService.h"
#include "base/logging/Logger.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LobbyRecords.h"
#include "services/session/SessionDurationManager.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kNotePrefix = "player_note_";

// The responsible-gaming session counters the session-duration manager keeps on the server.
bool isSessionKey(const std::string& name) {
    for (const char* key :
         {"MaxSessionSeconds", "ScheduledMaxSessionSeconds", "ScheduledMaxSessionSecondsChangeTime",
          "MaxSessionSecondsChangeTime", "SessionSeconds", "SessionStartingTime"}) {
        if (name == key)
            return true;
    }
    return false;
}

}  // namespace

void CServerStoredOptions::onPlayerOptionsResponse(const cdm::CNotification* n) {
    const CMessage* reply = n->reply();
    const CMessage* request = n->request();
    if (!reply || !request)
        return;
    const bool query = request->typeId() == 385;
    const std::uint32_t operation = query ? request->get(keys::CustomOptionsQuery::operation) : 0;
    // A list is taken when the request was not a query at all, or was a query with operation 'G'.
    // Any pairing that neither branch names is ignored.
    if (reply->typeId() == 386 && (!query || operation == 'G'))
        applyServerOptions(*reply);
    else if (query && operation == 'I' && reply->typeId() == cdm::mtResult)
        completeStore(*request, reply->get(keys::Result::resultCode));
}

void CServerStoredOptions::applyServerOptions(const CMessage& list) {
    // The blocks are filled member by member from their defaults.
    gui::CTableHotKeysOptions hotKeys = gui::tableHotKeysDefaults();
    gui::CChangeCashButtonsOptions cash = gui::changeCashButtonsDefaults();
    bool hotKeysGiven = false;
    bool cashGiven = false;
    std::vector<CPlayerOptionInfo> sessionOptions;
    for (const auto& [given, option] : list.get(keys::CustomOptionsList::optionsList)) {
        if (!given)
            continue;
        const std::string name = option.key.c_str();
        if (isSessionKey(name)) {
            // Taken by the session-duration manager once the whole list is read.
            sessionOptions.push_back(option);
        } else if (const int i = hotKeys.indexOf(option.key); i >= 0) {
            // setFromWire stands left of the || so that it runs for each option. The other way
            // round, the first accepted value would make the flag true and the later ones would be
            // skipped.
            hotKeysGiven =
                hotKeys.setFromWire(static_cast<std::size_t>(i), option.value) || hotKeysGiven;
        } else if (const int j = cash.indexOf(option.key); j >= 0) {
            // The call comes first here for the same reason as with the hot keys.
            cashGiven = cash.setFromWire(static_cast<std::size_t>(j), option.value) || cashGiven;
        } else if (name.rfind(kNotePrefix, 0) == 0) {
            m_notes.takeReceivedNote(option.value);
        } else if (!m_gameOptions.takeServerOption(option.key, option.value)) {
            KEL_LOG_WARN(managerLog(), "Unknown user options key received: ", name);
        }
    }
    // A block for which no value was accepted is passed as null, so the game options can tell it
    // from one the server did send, instead of receiving bare defaults.
    m_gameOptions.takeServerBlocks(cashGiven ? &cash : nullptr, hotKeysGiven ? &hotKeys : nullptr);
    // Also without session keys: the session's start is then stored and counting starts.
    if (CSessionDurationManager* session = m_host.sessionDuration())
        session->applyStoredOptions(sessionOptions);
    m_host.postOptionsApplied();
}

void CServerStoredOptions::completeStore(const CMessage& request, std::int32_t resultCode) {
    bool notesTouched = false;
    bool labelsTouched = false;
    for (const auto& [given, option] : request.get(keys::CustomOptionsQuery::optionsList)) {
        const std::string name = option.key.c_str();
        if (name.rfind(kNotePrefix, 0) == 0) {
            notesTouched = true;
            // Notes are told of failures as well, because their count of pending saves has to go
            // down with every reply.
            m_notes.completeSave(option.value, resultCode == 0);
        } else if (name.rfind(kColourLabelOptionPrefix, 0) == 0) {
            labelsTouched = true;
        } else if (resultCode == 0) {
            // The server holds it now: the local copy of an earlier version goes.
            m_gameOptions.forgetLocalCopies(option.key);
        }
    }
    // After a failure the local copies stay, since they may be the only place that holds the
    // values.
    if (resultCode != 0)
        return;
    // This waits until the loop is over because one store can carry several notes, and the file
    // may go only after all of them are confirmed.
    if (notesTouched)
        m_notes.dropFileOnceSynchronized();
    if (labelsTouched)
        m_gameOptions.forgetLocalColourLabels();
    m_host.postOptionsApplied();
}

}  // namespace cc
}  // namespace Zevaz
