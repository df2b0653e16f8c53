/*
 * Builds and recognises the text keys of table and casino windows, and turns a registered dialog
 * into the interface a caller needs. The conversions are dynamic casts, so a null pointer or a
 * window of another kind gives null and the caller has to test the result.
 */
#include "app/manager/TableWindow.h"

#include <string>

#include "dialogs/framework/ZevazDialog.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

bool isFastFoldTable(const CTableInfoPermanent& table) {
    return (table.tableFlags & table_flags::kFastFold) != 0;
}

CStringUtf8 makeTableDialogKey(bool withEntry, std::uint32_t tableId, bool replay,
                               std::uint32_t playerEntry) {
    // Table 12 gives "12_e", its replay "12_p_e", and entry 3 of it "12_e_3".
    std::string key = std::to_string(tableId) + (replay ? "_p" : "") + "_e";
    if (withEntry)
        key += "_" + std::to_string(playerEntry);
    return CStringUtf8(key.c_str());
}

CStringUtf8 casinoGameDialogKey(const CStringUtf8& gameId) {
    return "casino_" + gameId + "_t";
}

bool isCasinoGameDialogKey(const CStringUtf8& key) {
    const std::string text = key.c_str();
    // Prefix and suffix take 9 characters, so "casino__t", with an empty game id, is refused.
    return text.size() > 9 && text.compare(0, 7, "casino_") == 0 &&
           text.compare(text.size() - 2, 2, "_t") == 0;
}

ITableWindow* asTableWindow(gui::IZevazDialog* dialog) {
    return dynamic_cast<ITableWindow*>(dialog);
}

ITablePlayWindow* asPlayWindow(gui::IZevazDialog* dialog) {
    return dynamic_cast<ITablePlayWindow*>(dialog);
}

ITablePlayWindow* asPlayWindow(ITableWindow* window) {
    return dynamic_cast<ITablePlayWindow*>(window);
}

ITableReplayWindow* asReplayWindow(gui::IZevazDialog* dialog) {
    return dynamic_cast<ITableReplayWindow*>(dialog);
}

ITableBigBlindSitOut* asBigBlindSitOut(ITableWindow* window) {
    // The two interfaces are unrelated, so this casts across to another base of the same object.
    auto* poker = dynamic_cast<ITableBigBlindWindow*>(window);
    return poker ? &poker->bigBlindSitOut() : nullptr;
}

}  // namespace cc
}  // namespace Zevaz
