/*
 * Keeps the refused revisions by section and key in memory and mirrors them to one of two record
 * files. load() picks the file and has to run first, because save() does nothing while the path is
 * empty. In between, keepOffered() prunes the map, skipRefused() applies it to an install list and
 * refuse() adds to it, while m_changed tells save() whether there is anything to write.
 */
#include "loader/update/RefusedUpdates.h"

#include <sys/stat.h>

#include <algorithm>

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kPlainRecordName = "refused-http.filelist";
constexpr const char* kVerifiedRecordName = "refused-https.filelist";

}  // namespace

CRefusedUpdates::CRefusedUpdates(const CInstallFolders& folders) {
    // The folder keeps its trailing slash because load() appends the record name directly:
    // "/data/pending.list" gives "/data/". A path without a slash gives an empty folder, so the
    // record name is then relative.
    const std::string list = folders.updateListPath.c_str();
    const std::size_t slash = list.rfind('/');
    m_folder = CStringUtf8(slash == std::string::npos ? "" : list.substr(0, slash + 1).c_str());
}

std::size_t CRefusedUpdates::size() const {
    std::size_t count = 0;
    for (const auto& section : m_refused)
        count += section.second.size();
    return count;
}

void CRefusedUpdates::load(bool verifiedServer) {
    m_path = m_folder + (verifiedServer ? kVerifiedRecordName : kPlainRecordName);
    m_refused.clear();
    m_changed = false;
    struct stat st {};
    if (::stat(m_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxBytes)
        return;
    SectionMap versions;
    readUpdateFileList(m_path, m_refused, versions);
    // Sections without entries go, so that an empty map means nothing is refused; save() chooses
    // between removing and writing the file by that.
    for (auto it = m_refused.begin(); it != m_refused.end();)
        it = it->second.empty() ? m_refused.erase(it) : std::next(it);
    if (size() > kMaxEntries) {
        // Marked as changed, so the next save() acts on the emptied map and the overlong record
        // does not stay on disk.
        m_refused.clear();
        m_changed = true;
    }
}

void CRefusedUpdates::keepOffered(const SectionMap& serverFiles) {
    for (auto section = m_refused.begin(); section != m_refused.end();) {
        auto offered = serverFiles.find(section->first);
        for (auto entry = section->second.begin(); entry != section->second.end();) {
            bool keep = false;
            if (offered != serverFiles.end()) {
                auto it = offered->second.find(entry->first);
                // Only the exact revision survives: an entry refused at 7 is dropped once the
                // server lists 8, or 6, or no longer lists the key.
                keep = it != offered->second.end() && it->second == entry->second;
            }
            if (keep) {
                ++entry;
            } else {
                entry = section->second.erase(entry);
                m_changed = true;
            }
        }
        section = section->second.empty() ? m_refused.erase(section) : std::next(section);
    }
}

std::vector<std::string> CRefusedUpdates::skipRefused(SectionMap& installList) const {
    std::vector<std::string> skipped;
    for (const auto& section : m_refused) {
        auto selected = installList.find(section.first);
        if (selected == installList.end())
            continue;
        for (const auto& entry : section.second) {
            auto it = selected->second.find(entry.first);
            if (it == selected->second.end() || it->second != entry.second)
                continue;
            selected->second.erase(it);
            std::string name = entry.first.c_str();
            if (section.first != "Content")
                name += std::string(" [") + section.first.c_str() + "]";
            skipped.push_back(name);
        }
    }
    std::sort(skipped.begin(), skipped.end());
    return skipped;
}

void CRefusedUpdates::refuse(const CStringUtf8& section, const CStringUtf8& key,
                             std::int32_t revision) {
    auto existing = m_refused.find(section);
    // Looked up before the insertion below, so that at the limit a known key can still take a new
    // revision.
    const bool known = existing != m_refused.end() && existing->second.count(key) != 0;
    if (!known && size() >= kMaxEntries)
        return;  // a list that long is no installation's; it is fetched again instead
    m_refused[section][key] = revision;
    m_changed = true;
}

std::set<std::string> CRefusedUpdates::contentKeys() const {
    std::set<std::string> keys;
    auto content = m_refused.find("Content");
    if (content != m_refused.end()) {
        for (const auto& entry : content->second)
            keys.insert(entry.first.c_str());
    }
    return keys;
}

void CRefusedUpdates::save() {
    if (!m_changed || m_path.isEmpty())
        return;
    if (m_refused.empty())
        removeFile(m_path);
    else
        writeUpdateFileList(m_path, m_refused);
    // Cleared last: a write that throws leaves the flag set, and a later save() tries again.
    m_changed = false;
}

}  // namespace cc
}  // namespace Zevaz
