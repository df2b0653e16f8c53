/*
 * Keeps a map from text keys to open dialogs, so that they can be found, brought forward, renamed
 * or changed together. The map stores plain pointers and deletes no dialog, so a dialog has to be
 * unregistered before it is destroyed. Registration and renaming keep each dialog under one key at
 * most.
 */
#include "dialogs/registry/ZevazDialogsHolder.h"

#include <cstdio>
#include <string>
#include <typeinfo>

#include "base/logging/Logger.h"
#include "base/system/TypeName.h"

namespace Zevaz {
namespace gui {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("GUI.ZevazDialogsHolder");

// Gives one number separate keys: 42 becomes "42", "42_p" or "42_fake" through the three functions
// below.
CStringUtf8 decimal(std::uint32_t id, const char* suffix) {
    return CStringUtf8((std::to_string(id) + suffix).c_str());
}

}  // namespace

CStringUtf8 intToText(std::uint32_t id) {
    return decimal(id, "");
}

CStringUtf8 intToTextP(std::uint32_t id) {
    return decimal(id, "_p");
}

CStringUtf8 intToTextFake(std::uint32_t id) {
    return decimal(id, "_fake");
}

IZevazDialog* CZevazDialogsHolder::findZevazDialog(const CStringUtf8& key, bool activate) {
    const auto it = m_dialogs.find(key);
    IZevazDialog* dialog = it == m_dialogs.end() ? nullptr : it->second;
    if (dialog && activate)
        dialog->bringToForeground();
    return dialog;
}

// The same dialog under the same key changes nothing. A different dialog under that key is logged
// and then replaced by the new one.
void CZevazDialogsHolder::registerZevazDialog(IZevazDialog* dialog, const CStringUtf8& key) {
    const auto existing = m_dialogs.find(key);
    if (existing != m_dialogs.end()) {
        if (existing->second == dialog) {
            KEL_LOG_WARN(s_log, "duplicate registration attempt!");
            return;
        }
        KEL_LOG_ERROR(s_log, "another dialog with the same ID exists!!!");
    }
    // Drops the dialog's entry under another key, so it is not listed twice. The loop must stop
    // after the erase, which invalidates the iterator.
    for (auto it = m_dialogs.begin(); it != m_dialogs.end(); ++it) {
        if (it->second == dialog && it->first != key) {
            KEL_LOG_WARN(s_log,
                         "duplicate registration attempt - the Ptr already registered with another "
                         "ID!!!");
            m_dialogs.erase(it);
            break;
        }
    }
    m_dialogs[key] = dialog;
}

void CZevazDialogsHolder::unregisterZevazDialog(IZevazDialog* dialog, const CStringUtf8& key,
                                                std::int32_t /*result*/) {
    // Another dialog under the same key keeps its entry: a window closing late must not
    // unregister its successor.
    const auto entry = m_dialogs.find(key);
    if (entry != m_dialogs.end() && entry->second == dialog) {
        m_dialogs.erase(entry);
        return;
    }
    // Reached when the key is unknown or belongs to another dialog; searching by pointer still
    // removes the entry, so no pointer to a closed dialog stays behind.
    for (auto it = m_dialogs.begin(); it != m_dialogs.end(); ++it) {
        if (it->second == dialog) {
            char address[32];
            std::snprintf(
                address, sizeof address, "%llX",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(dialog)));
            KEL_LOG_WARN(s_log, "unregisterZevazDialog: ", address, ", ID: ", key, ", type: ",
                         dialog ? kel::base::system::runtimeTypeName(typeid(*dialog)) : "null",
                         " - found by Ptr!!!");
            m_dialogs.erase(it);
            return;
        }
    }
}

void CZevazDialogsHolder::changeZevazDialogId(const CStringUtf8& oldKey,
                                              const CStringUtf8& newKey) {
    const auto it = m_dialogs.find(oldKey);
    if (it == m_dialogs.end()) {
        KEL_LOG_WARN(s_log, "changeZevazDialogId: ", oldKey, " - not found!");
        return;
    }
    // The pointer is copied before the erase, which destroys the entry it came from. An entry
    // already under newKey is overwritten.
    IZevazDialog* dialog = it->second;
    m_dialogs.erase(it);
    m_dialogs[newKey] = dialog;
}

void CZevazDialogsHolder::setAdditionalSpaceHiddenForAll(bool hidden) {
    for (const auto& entry : m_dialogs) {
        // An entry may hold null, as registration does not refuse it.
        if (entry.second)
            entry.second->setAdditionalSpaceHidden(hidden);
    }
}

}  // namespace gui
}  // namespace Zevaz
