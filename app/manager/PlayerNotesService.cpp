/*
 * Keeps the notes in memory and matches each send to the server with its reply. Every send raises
 * the note's count of pending saves and completeSave lowers it, so a note counts as synchronized
 * only when its last outstanding send is answered with success. Notes edited while logged out stay
 * local until uploadAfterLogin goes through the list. The notes file can go once no note has
 * changes left.
 */
#include "app/manager/PlayerNotesService.h"

#include <QFile>

#include <memory>

#include "app/manager/ManagerLog.h"
#include "app/manager/OptionsStore.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "services/common/QtText.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {}  // namespace

CPlayerNote* CPlayerNotesService::findPlayerNote(std::uint32_t playerId) const {
    return m_notes.find(playerId);
}

bool CPlayerNotesService::savePlayerNote(std::uint32_t playerId, const CStringUtf8& shownName,
                                         const CStringUtf8& text) {
    CPlayerNote* note = m_notes.find(playerId);
    if (note && note->note() == text)
        return false;
    if (note) {
        note->setNote(text);
    } else {
        m_notes.put(std::make_unique<CPlayerNote>(playerId, shownName, text));
        // The store took ownership of the new note, so the pointer is looked up again for the
        // steps below.
        note = m_notes.find(playerId);
    }
    note->setModified(utcNowAsString());
    // The text and its time are set before this point because toXmlText must carry both. Logged
    // out, the note is only kept in memory.
    if (m_store.isLoggedIn()) {
        m_store.sendOption(note->optionName(), note->toXmlText());
        note->addPendingSave();
    }
    return true;
}

void CPlayerNotesService::removePlayerNote(std::uint32_t playerId) {
    // The server copy goes only when there was a note to remove.
    if (m_notes.remove(playerId))
        m_store.removeOption(playerNoteOptionName(playerId));
}

void CPlayerNotesService::loadNotesFile(const CStringUtf8& path) {
    if (!QFile::exists(toQString(path)))
        return;
    try {
        m_notes.load(path);
    } catch (const kel::base::EException& e) {
        KEL_LOG_WARN(managerLog(), "Unable to load player notes: ", e.what());
    }
}

void CPlayerNotesService::uploadAfterLogin(std::uint32_t playerId) {
    m_notes.setOwner(playerId);
    if (m_notes.hasFile() && m_notes.isEmpty()) {
        m_notes.removeFile();
        return;
    }
    for (CPlayerNote* note : m_notes.list()) {
        if (m_notes.hasFile() || note->isChanged()) {
            m_store.sendOption(note->optionName(), note->toXmlText());
            note->addPendingSave();
        }
    }
}

void CPlayerNotesService::takeReceivedNote(const CStringUtf8& xml) {
    auto note = std::make_unique<CPlayerNote>();
    try {
        // Parsing comes before put, so XML that cannot be read leaves the note already stored
        // untouched.
        note->fromXmlText(xml);
        m_notes.put(std::move(note));
    } catch (const kel::base::EException& e) {
        KEL_LOG_WARN(managerLog(), "Unable to load received player note from XML: ", e.what());
    }
}

void CPlayerNotesService::completeSave(const CStringUtf8& xml, bool succeeded) {
    CPlayerNote sent;
    try {
        sent.fromXmlText(xml);
    } catch (const kel::base::EException& e) {
        KEL_LOG_WARN(managerLog(), "Unable to load saved player note from XML: ", e.what());
        return;
    }
    // The reply is matched by the player id inside the XML that was sent. A note removed in the
    // meantime is not found, and there is nothing to update.
    if (CPlayerNote* note = m_notes.find(sent.id())) {
        // The confirmation must stand first in the condition, so that a failed save lowers the
        // count too. After two quick edits the first reply leaves 1 pending and changes nothing;
        // the second reaches 0 and clears the mark if it succeeded.
        if (note->confirmPendingSave() == 0 && succeeded)
            note->clearChanged();
    }
}

void CPlayerNotesService::dropFileOnceSynchronized() {
    if (m_notes.hasFile() && !m_notes.hasChanges())
        m_notes.removeFile();
}

}  // namespace cc
}  // namespace Zevaz
