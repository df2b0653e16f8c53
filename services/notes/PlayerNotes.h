#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/text/StringUtf8.h"
#include "base/xml/Xml.h"

namespace Zevaz {
namespace cc {

// "player_note_": the prefix of the server options that hold notes.
const kel::base::CStringUtf8& playerNoteOptionPrefix();
// The prefix followed by the player id in decimal.
kel::base::CStringUtf8 playerNoteOptionName(std::uint32_t playerId);

// The player's private note on another player. On the server it is a custom option whose
// value is one "player-note" element (attributes "id", "nick", "note", "modified").
class CPlayerNote {
public:
    CPlayerNote() = default;
    CPlayerNote(std::uint32_t id, const kel::base::CStringUtf8& nick);
    CPlayerNote(std::uint32_t id, const kel::base::CStringUtf8& nick,
                const kel::base::CStringUtf8& note);
    CPlayerNote(std::uint32_t id, const kel::base::CStringUtf8& nick,
                const kel::base::CStringUtf8& note, const kel::base::CStringUtf8& modified);

    std::uint32_t id() const noexcept { return m_id; }
    const kel::base::CStringUtf8& nick() const noexcept { return m_nick; }
    const kel::base::CStringUtf8& note() const noexcept { return m_note; }
    // The UTC date-time text of the last change; empty when none was recorded.
    const kel::base::CStringUtf8& modified() const noexcept { return m_modified; }
    // Changed since the server last confirmed the note.
    bool isChanged() const noexcept { return m_changed; }
    std::int32_t pendingSaves() const noexcept { return m_pendingSaves; }

    // Each stores a different value and marks the note changed; an equal value does nothing.
    void setNote(const kel::base::CStringUtf8& note);
    void setModified(const kel::base::CStringUtf8& modified);
    void clearChanged() noexcept { m_changed = false; }
    std::int32_t addPendingSave() noexcept { return ++m_pendingSaves; }
    // Lowers the count when above 0; returns it afterwards.
    std::int32_t confirmPendingSave() noexcept;

    kel::base::CStringUtf8 optionName() const { return playerNoteOptionName(m_id); }
    // The XML declaration, a line feed and the element.
    kel::base::CStringUtf8 toXmlText() const;
    // Clears everything but the pending saves, then reads an option value; an empty text
    // leaves the note empty. Malformed XML or a missing attribute raises an XML exception.
    void fromXmlText(const kel::base::CStringUtf8& text);
    // Reads "id", "nick", "note" (each required) and "modified" (optional); clears changed.
    void readXml(const kel::base::xml::CXmlElem& element);

private:
    std::uint32_t m_id = 0;
    kel::base::CStringUtf8 m_nick;
    kel::base::CStringUtf8 m_note;
    kel::base::CStringUtf8 m_modified;
    bool m_changed = false;
    std::int32_t m_pendingSaves = 0;
};

// The logged-in player's notes by noted player id, and the notes file they were loaded from
// ("PlayerNotes.xml" in the application folder). GUI thread only.
class CPlayerNotes {
public:
    CPlayerNotes();
    CPlayerNotes(const CPlayerNotes&) = delete;
    CPlayerNotes& operator=(const CPlayerNotes&) = delete;

    // Empties the store and reads the notes file: every child element of its root is a note,
    // a later one replacing an earlier one of the same id. The text is parsed within the XML
    // wrapper's limits. A missing file, and a note without a required attribute (the notes
    // read before it stay), raise an XML exception. A damaged file (not XML, not UTF-8, too
    // large, no root element) is first moved aside as "<path>.damaged" (".damaged.N" when
    // taken) so that nothing ever overwrites it, then the exception is raised.
    void load(const kel::base::CStringUtf8& path);
    // Writes every note (by id) into the notes file format, atomically: a reader or a crash
    // sees the old file or the new one. Raises EOSError.
    void save(const kel::base::CStringUtf8& path) const;

    CPlayerNote* find(std::uint32_t playerId) const;
    // Takes ownership (null is ignored), replacing a note of the same id.
    void put(std::unique_ptr<CPlayerNote> note);
    bool remove(std::uint32_t playerId);
    // The store keeps ownership.
    std::vector<CPlayerNote*> list() const;
    void clear();

    bool isEmpty() const noexcept { return m_notes.empty(); }
    bool hasFile() const noexcept { return !m_filePath.isEmpty(); }
    bool hasChanges() const;
    const kel::base::CStringUtf8& filePath() const noexcept { return m_filePath; }
    // Deletes the notes file; the path is forgotten only when that worked.
    void removeFile();
    // A new owner empties the store unless its notes came from a file (they wait for upload).
    void setOwner(std::uint32_t playerId);
    std::uint32_t owner() const noexcept { return m_owner; }

private:
    // 32-bit FNV-1a of the id's four bytes.
    struct IdHash {
        std::size_t operator()(std::uint32_t id) const noexcept;
    };

    void resetMap();

    kel::base::CStringUtf8 m_filePath;
    std::unordered_map<std::uint32_t, std::unique_ptr<CPlayerNote>, IdHash> m_notes;
    std::uint32_t m_owner = 0;
};

}  // namespace cc
}  // namespace Zevaz
