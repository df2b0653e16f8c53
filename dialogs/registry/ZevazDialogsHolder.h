#pragma once

#include <cstdint>
#include <map>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazDialog.h"

namespace Zevaz {
namespace gui {

// Key texts of windows opened per object: the id in decimal, with "_p" or "_fake" after it.
kel::base::CStringUtf8 intToText(std::uint32_t id);
kel::base::CStringUtf8 intToTextP(std::uint32_t id);
kel::base::CStringUtf8 intToTextFake(std::uint32_t id);

// The registry of open dialogs by key (byte order of the keys). It never owns a dialog; every
// inconsistency (a double registration, a key taken by another dialog, a dialog under two
// keys, an unknown key) is repaired and logged, never an error for the caller. GUI thread only.
class CZevazDialogsHolder {
public:
    using DialogMap = std::map<kel::base::CStringUtf8, IZevazDialog*>;

    CZevazDialogsHolder() = default;
    virtual ~CZevazDialogsHolder() = default;
    CZevazDialogsHolder(const CZevazDialogsHolder&) = delete;
    CZevazDialogsHolder& operator=(const CZevazDialogsHolder&) = delete;

    virtual IZevazDialog* findZevazDialog(const kel::base::CStringUtf8& key, bool activate);
    virtual void registerZevazDialog(IZevazDialog* dialog, const kel::base::CStringUtf8& key);
    virtual void unregisterZevazDialog(IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                                       std::int32_t result);
    void changeZevazDialogId(const kel::base::CStringUtf8& oldKey,
                             const kel::base::CStringUtf8& newKey);
    // Every registered dialog, in key order.
    void setAdditionalSpaceHiddenForAll(bool hidden);

    const DialogMap& dialogs() const { return m_dialogs; }

private:
    DialogMap m_dialogs;
};

}  // namespace gui
}  // namespace Zevaz
