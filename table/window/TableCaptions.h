#pragma once

#include <functional>

#include "base/text/StringUtf8.h"
#include "table/window/TableLabels.h"

namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::forms {

// The tournament line of a table window's caption, poker and rummy alike: the level, its
// times, the break ahead and the blinds, read from the level statics the window binds.
// GUI thread only.
class CTableCaptions : public gui::ITableLevelTexts {
public:
    struct Host {
        std::function<bool()> isTournamentTable;
        // The level static bound at the path; null when the window binds none there.
        std::function<scl::IStatic*(const char* path)> levelStatic;
    };
    explicit CTableCaptions(Host host);
    CTableCaptions(const CTableCaptions&) = delete;
    CTableCaptions& operator=(const CTableCaptions&) = delete;

    // Appends the level lines to a tournament table's caption and returns it.
    kel::base::CStringUtf8 captionLevelText(kel::base::CStringUtf8& caption) const override;
    // %1 first, %2 the current blinds, %3 second, %4 the next blinds.
    kel::base::CStringUtf8 formatTableText(const kel::base::CStringUtf8& format,
                                           const kel::base::CStringUtf8& first,
                                           const kel::base::CStringUtf8& second) const override;

    // The text of one of the level statics (empty when it is not bound or not created).
    kel::base::CStringUtf8 levelText(const char* path) const;

private:
    bool isLevelShown(const char* path) const;

    Host m_host;
};

}  // namespace Zevaz::forms
