#pragma once

// The files a pass downloaded and then refused (a package carrying what the server may not
// change, an authority that does not vouch for its server), by the revision refused. The next
// passes do not fetch them again until the server's list offers another revision. What a
// plain-http pass refused a verified server may well bring, so each kind of pass keeps its own
// record, in the data folder beside the pending list ("refused-http.filelist",
// "refused-https.filelist"), in the same form.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/update/UpdateFileList.h"

namespace Zevaz {
namespace cc {

class CRefusedUpdates {
public:
    // A record of more entries, or a larger file, is taken as garbage and forgotten.
    static constexpr std::size_t kMaxEntries = 1024;
    static constexpr std::int64_t kMaxBytes = 256 * 1024;

    explicit CRefusedUpdates(const CInstallFolders& folders);

    // The record of passes over a verified server, or over plain http; missing, unreadable or
    // too large: nothing refused.
    void load(bool verifiedServer);
    // Forgets what the server's list no longer offers at the revision refused.
    void keepOffered(const SectionMap& serverFiles);
    // Takes out of installList what was refused at the revision it offers; returns the names
    // taken ("key" for content, "key [section]" otherwise), in name order.
    std::vector<std::string> skipRefused(SectionMap& installList) const;
    void refuse(const kel::base::CStringUtf8& section, const kel::base::CStringUtf8& key,
                std::int32_t revision);
    // The content keys refused.
    std::set<std::string> contentKeys() const;
    // Writes the record when it changed (removed when empty); raises EOSError.
    void save();

    const kel::base::CStringUtf8& path() const { return m_path; }

private:
    std::size_t size() const;

    kel::base::CStringUtf8 m_folder;
    kel::base::CStringUtf8 m_path;
    SectionMap m_refused;
    bool m_changed = false;
};

}  // namespace cc
}  // namespace Zevaz
