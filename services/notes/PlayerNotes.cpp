#include "services/notes/PlayerNotes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "services/common/SafeFiles.h"

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.PlayerNotes");

constexpr const char* kNoteElement = "player-note";
constexpr const char* kNotesRoot = "player-notes";

// Reads the whole file, stopping once it is larger than maxBytes (tooLarge is then set).
std::string readBoundedFile(const CStringUtf8& path, std::size_t maxBytes, bool& tooLarge) {
    tooLarge = false;
    kel::base::CFile file;
    try {
        file.open(path, kel::base::CFile::kReadOnly);
    } catch (const kel::base::EOSError& e) {
        throw kel::base::xml::EXmlException(e.message());
    }
    std::string bytes;
    char chunk[16 * 1024];
    for (;;) {
        const std::size_t n = file.read(chunk, sizeof chunk);
        if (n == 0) {
            break;
        }
        if (bytes.size() + n > maxBytes) {
            tooLarge = true;
            return std::string();
        }
        bytes.append(chunk, n);
    }
    return bytes;
}

CStringUtf8 setAside(const CStringUtf8& path) {
    CStringUtf8 target = path + ".damaged";
    struct stat st {};
    for (std::uint32_t n = 1; ::lstat(target.c_str(), &st) == 0 && n < 1000; ++n) {
        target = path + ".damaged." + CStringUtf8::fromUInt32(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        KEL_LOG_ERROR(s_log, "Cannot set the damaged notes file ", path, " aside");
        return CStringUtf8();
    }
    KEL_LOG_WARN(s_log, "Damaged notes file set aside as ", target);
    return target;
}

}  // namespace

const CStringUtf8& playerNoteOptionPrefix() {
    static const CStringUtf8 prefix("player_note_");
    return prefix;
}

CStringUtf8 playerNoteOptionName(std::uint32_t playerId) {
    return playerNoteOptionPrefix() + CStringUtf8::fromUInt32(playerId);
}

CPlayerNote::CPlayerNote(std::uint32_t id, const CStringUtf8& nick) : m_id(id), m_nick(nick) {}

CPlayerNote::CPlayerNote(std::uint32_t id, const CStringUtf8& nick, const CStringUtf8& note)
    : m_id(id), m_nick(nick), m_note(note) {}

CPlayerNote::CPlayerNote(std::uint32_t id, const CStringUtf8& nick, const CStringUtf8& note,
                         const CStringUtf8& modified)
    : m_id(id), m_nick(nick), m_note(note), m_modified(modified) {}

void CPlayerNote::setNote(const CStringUtf8& note) {
    if (note != m_note) {
        m_note = note;
        m_changed = true;
    }
}

void CPlayerNote::setModified(const CStringUtf8& modified) {
    if (modified != m_modified) {
        m_modified = modified;
        m_changed = true;
    }
}

std::int32_t CPlayerNote::confirmPendingSave() noexcept {
    if (m_pendingSaves > 0) {
        --m_pendingSaves;
    }
    return m_pendingSaves;
}

namespace {

void writeNoteElement(kel::base::xml::CXmlWriter& writer, const CPlayerNote& note) {
    writer.writeStartElement(kNoteElement);
    writer.writeAttribute("id", CStringUtf8::fromUInt32(note.id()));
    writer.writeAttribute("nick", note.nick());
    writer.writeAttribute("note", note.note());
    writer.writeAttribute("modified", note.modified());
    writer.writeEndElement();
}

}  // namespace

CStringUtf8 CPlayerNote::toXmlText() const {
    kel::base::xml::CXmlWriter writer;
    writer.writeHeader();
    writeNoteElement(writer, *this);
    CStringUtf8 text = writer.output();
    while (text.endsWith("\n")) {
        text = CStringUtf8(text.begin(), text.end() - 1);
    }
    return text;
}

void CPlayerNote::fromXmlText(const CStringUtf8& text) {
    m_id = 0;
    m_nick.clear();
    m_note.clear();
    m_modified.clear();
    m_changed = false;
    if (text.isEmpty()) {
        return;
    }
    TiXmlDocument doc;
    readXml(kel::base::xml::CXmlParser::parse(doc, text));
}

void CPlayerNote::readXml(const CXmlElem& element) {
    m_changed = false;
    m_id = element.attribute("id").toUInt32();
    m_nick = kel::base::xml::xmlNodeText(element.attribute("nick"));
    m_note = kel::base::xml::xmlNodeText(element.attribute("note"));
    m_modified = element.hasAttribute("modified")
                     ? kel::base::xml::xmlNodeText(element.attribute("modified"))
                     : CStringUtf8();
}

std::size_t CPlayerNotes::IdHash::operator()(std::uint32_t id) const noexcept {
    std::uint32_t hash = 2166136261u;
    for (int i = 0; i < 4; ++i) {
        hash ^= (id >> (8 * i)) & 0xFFu;
        hash *= 16777619u;
    }
    return hash;
}

CPlayerNotes::CPlayerNotes() {
    resetMap();
}

void CPlayerNotes::resetMap() {
    m_notes.clear();
    m_notes.max_load_factor(1.0f);
    m_notes.rehash(8);
}

void CPlayerNotes::load(const CStringUtf8& path) {
    clear();
    m_filePath.clear();
    const kel::base::xml::CXmlLimits limits;
    bool tooLarge = false;
    const std::string bytes = readBoundedFile(path, limits.maxBytes, tooLarge);
    TiXmlDocument doc;
    CXmlElem root;
    try {
        if (tooLarge) {
            throw kel::base::xml::EXmlException(
                "Notes file larger than " + CStringUtf8::fromUInt64(limits.maxBytes) + " bytes");
        }
        root =
            kel::base::xml::CXmlParser::parse(doc, CStringUtf8(bytes.data(), bytes.size()), limits);
    } catch (const kel::base::EException&) {
        setAside(path);
        throw;
    }
    for (TiXmlElement* e = root.get()->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        auto note = std::make_unique<CPlayerNote>();
        note->readXml(CXmlElem(e));
        put(std::move(note));
    }
    m_filePath = path;
}

void CPlayerNotes::save(const CStringUtf8& path) const {
    std::vector<CPlayerNote*> notes = list();
    std::sort(notes.begin(), notes.end(),
              [](const CPlayerNote* a, const CPlayerNote* b) { return a->id() < b->id(); });
    kel::base::xml::CXmlWriter writer;
    writer.writeHeader();
    writer.writeStartElement(kNotesRoot);
    for (const CPlayerNote* note : notes) {
        writeNoteElement(writer, *note);
    }
    writer.writeEndElement();
    const CStringUtf8& text = writer.output();
    writeFileAtomically(path, text.c_str(), text.byteSize());
}

CPlayerNote* CPlayerNotes::find(std::uint32_t playerId) const {
    const auto it = m_notes.find(playerId);
    return it == m_notes.end() ? nullptr : it->second.get();
}

void CPlayerNotes::put(std::unique_ptr<CPlayerNote> note) {
    if (note) {
        const std::uint32_t id = note->id();
        m_notes[id] = std::move(note);
    }
}

bool CPlayerNotes::remove(std::uint32_t playerId) {
    return m_notes.erase(playerId) > 0;
}

std::vector<CPlayerNote*> CPlayerNotes::list() const {
    std::vector<CPlayerNote*> notes;
    notes.reserve(m_notes.size());
    for (const auto& entry : m_notes) {
        notes.push_back(entry.second.get());
    }
    return notes;
}

void CPlayerNotes::clear() {
    resetMap();
}

bool CPlayerNotes::hasChanges() const {
    return std::any_of(m_notes.begin(), m_notes.end(),
                       [](const auto& entry) { return entry.second->isChanged(); });
}

void CPlayerNotes::removeFile() {
    if (!m_filePath.isEmpty() && ::unlink(m_filePath.c_str()) == 0) {
        m_filePath.clear();
    }
}

void CPlayerNotes::setOwner(std::uint32_t playerId) {
    if (playerId != m_owner) {
        m_owner = playerId;
        if (!hasFile()) {
            clear();
        }
    }
}

}  // namespace cc
}  // namespace Zevaz
