/*
 * Keeps named table layouts as nested keys in the application settings and works on them by key
 * prefix. A layout has no record of its own: it exists as long as a key lies below one of its
 * table entries. exists and rename both rest on entriesOf, which collects those entries by
 * scanning all the stored keys, while remove drops the whole group.
 */
#include "settings/layouts/TablesLayoutsStore.h"

#include <string>
#include <vector>

#include "services/settings/AppSettings.h"

namespace Zevaz::forms::layouts {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kCurrentLayout = "CurrentLayout";
const char* const kFields[] = {"x", "y", "w", "h"};

bool isBlank(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' ';
}

CStringUtf8 layoutGroup(std::uint32_t playerId, const CStringUtf8& name) {
    return layoutsGroup(playerId) + "/" + name;
}

// The table entries ("Table0", ...) of a layout, in the order the store lists their keys.
std::vector<std::string> entriesOf(std::uint32_t playerId, const CStringUtf8& name) {
    // The closing slash keeps "Home" from matching the keys of "Home2".
    const std::string prefix = (layoutGroup(playerId, name) + "/").c_str();
    std::vector<std::string> entries;
    for (const CStringUtf8& key : cc::CAppSettings().allKeys()) {
        const std::string text = key.c_str();
        if (text.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The key rest "Table0/x" gives the entry "Table0". The fields x, y, w and h each yield
        // it, so it is kept once. A rest without a slash is a plain value, not a table entry, and
        // is passed over.
        const std::string rest = text.substr(prefix.size());
        const std::size_t slash = rest.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string entry = rest.substr(0, slash);
        bool known = false;
        for (const std::string& seen : entries)
            known = known || seen == entry;
        if (!known)
            entries.push_back(entry);
    }
    return entries;
}

}  // namespace

CStringUtf8 layoutsGroup(std::uint32_t playerId) {
    return CStringUtf8("PlayerSpecificOptions/") + CStringUtf8(std::to_string(playerId).c_str()) +
           "/TablesLayouts";
}

CStringUtf8 trimmedName(const CStringUtf8& text) {
    const std::string value = text.c_str();
    std::size_t begin = 0;
    std::size_t end = value.size();
    while (begin < end && isBlank(value[begin]))
        ++begin;
    while (end > begin && isBlank(value[end - 1]))
        --end;
    // For " a b " begin stops at 1 and end at 4, which gives "a b"; a text of blanks alone gives
    // an empty name.
    return CStringUtf8(value.substr(begin, end - begin).c_str());
}

bool isAcceptableName(const CStringUtf8& name) {
    const std::string value = name.c_str();
    return !name.isEmpty() && static_cast<int>(name.length()) <= kMaxNameLength &&
           value.find('/') == std::string::npos && value.find('\\') == std::string::npos &&
           value != kCurrentLayout;
}

bool exists(std::uint32_t playerId, const CStringUtf8& name) {
    return !entriesOf(playerId, name).empty();
}

bool rename(std::uint32_t playerId, const CStringUtf8& from, const CStringUtf8& to) {
    // Equal names must stop here, because the target group is removed before the copy and would
    // take the source with it.
    if (from == to)
        return false;
    const std::vector<std::string> entries = entriesOf(playerId, from);
    if (entries.empty())
        return false;
    cc::CAppSettings settings;
    settings.remove(layoutGroup(playerId, to));
    for (const std::string& entry : entries) {
        const CStringUtf8 source = layoutGroup(playerId, from) + "/" + entry.c_str() + "/";
        const CStringUtf8 target = layoutGroup(playerId, to) + "/" + entry.c_str() + "/";
        // A field missing from the source is written as 0 in the target.
        for (const char* field : kFields)
            settings.setInt(target + field, settings.getInt(source + field, 0));
    }
    settings.remove(layoutGroup(playerId, from));
    return true;
}

void remove(std::uint32_t playerId, const CStringUtf8& name) {
    cc::CAppSettings().remove(layoutGroup(playerId, name));
}

}  // namespace Zevaz::forms::layouts
