#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "services/notes/PlayerNotes.h"

namespace Zevaz {
namespace cc {

class IOptionsStore;

// The player's notes on other players: kept on the room's server as his user options (a note
// is sent each time its text changes), loaded from the file earlier versions kept beside the
// program until the server holds them all. GUI thread only.
class CPlayerNotesService {
public:
    explicit CPlayerNotesService(IOptionsStore& store) : m_store(store) {}
    CPlayerNotesService(const CPlayerNotesService&) = delete;
    CPlayerNotesService& operator=(const CPlayerNotesService&) = delete;

    CPlayerNotes& notes() { return m_notes; }
    CPlayerNote* findPlayerNote(std::uint32_t playerId) const;
    // A new note, or a changed text, is stamped now and sent to the server (which keeps the
    // player's notes for the next start); false when the text is the stored one.
    bool savePlayerNote(std::uint32_t playerId, const kel::base::CStringUtf8& shownName,
                        const kel::base::CStringUtf8& text);
    // Also removes the server's copy, when there was a note.
    void removePlayerNote(std::uint32_t playerId);

    // Start-up: the notes file of earlier versions, when there is one; an unreadable file is
    // logged and the notes read so far are kept.
    void loadNotesFile(const kel::base::CStringUtf8& path);
    // After a login: the notes become the player's, and those the server may not hold yet (all
    // of a notes file, the others changed since) are sent; an empty notes file goes.
    void uploadAfterLogin(std::uint32_t playerId);
    // A note of the server's list (its XML text) replaces the player's note.
    void takeReceivedNote(const kel::base::CStringUtf8& xml);
    // The server's answer to a store that carried the note: one send less awaits a reply; the
    // note is synchronized once the last one succeeded.
    void completeSave(const kel::base::CStringUtf8& xml, bool succeeded);
    // Once the server holds every note, the notes file goes.
    void dropFileOnceSynchronized();
    void clear() { m_notes.clear(); }

private:
    IOptionsStore& m_store;
    CPlayerNotes m_notes;
};

}  // namespace cc
}  // namespace Zevaz
