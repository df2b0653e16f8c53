// The settings and account rows of the menu, its information label and the cashier pages.
#include <QUrl>

#include "app/manager/AppDialogHosts.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/GameOptions.h"
#include "app/manager/GameOptionsHolder.h"
#include "app/manager/WebCommands.h"
#include "datamodel/account/AccountQueries.h"
#include "dialogs/web/BanneredForm.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/menu/WebAddress.h"
#include "lobby/shared/MoreMenu.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using gui::EGameOption;
using kel::base::CStringUtf8;

namespace {

// How a click on an option row applies the new value.
enum class EOptionWrite {
    Holder,      // the panel's holder only, else the settings and the manager
    HolderOnly,  // the panel's holder, else the manager (which stores it itself)
    AutoOpen,    // read from the holder, always stored and given to the manager
    Manager,     // always the manager's value, stored and given to the manager
};

// One on/off row of the settings page. The row's position in the table identifies it: the list
// items store only the index and read the rest from here.
struct COptionRow {
    int commandId;
    const char* key;
    EGameOption option;
    EOptionWrite write;
};

// The rows appear in this order, less those whose command is unavailable. Each option names its
// write mode, which also decides where the shown value is read from.
const COptionRow kOptionRows[] = {
    {40103, "dlg.mainlobby.menu.options.animation", gui::goAnimation, EOptionWrite::Holder},
    {40104, "dlg.mainlobby.menu.options.sound", gui::goSound, EOptionWrite::Holder},
    {40174, "dlg.mainlobby.menu.options.disable-dealer-chat-messages",
     gui::goDisableDealerChatMessages, EOptionWrite::HolderOnly},
    {40112, "dlg.mainlobby.menu.options.bet-amounts", gui::goDisplayBetAmounts,
     EOptionWrite::Holder},
    {40117, "dlg.mainlobby.menu.options.auto-open-table", gui::goAutoOpenTable,
     EOptionWrite::AutoOpen},
    {40113, "dlg.mainlobby.menu.options.auto-muck", gui::goMuckLosingHand, EOptionWrite::Holder},
    {40116, "dlg.mainlobby.menu.options.auto-blinds", gui::goAutoPostBlinds, EOptionWrite::Holder},
    {40209, "dlg.mainlobby.menu.options.auto-ante", gui::goAutoPostAnte, EOptionWrite::Holder},
    {40179, "dlg.mainlobby.menu.options.dont-confirm-fold", gui::goDontConfirmFold,
     EOptionWrite::Manager},
};

}  // namespace

bool isWebAddress(const CStringUtf8& address) {
    // Strict parsing rejects a malformed address instead of repairing it. The scheme and host
    // tests then refuse other schemes, relative paths and empty text, so callers can pass a
    // configured value without checking it for emptiness first.
    const QUrl url(QString::fromUtf8(address.c_str()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

namespace {

// Appends at most `room` bytes of `text`, never cutting a UTF-8 character; false when cut.
bool appendBounded(std::string& out, const char* text, std::size_t length, std::size_t room) {
    // When the text fits, it is copied whole. Past this point length exceeds room, so reading
    // text[room] stays inside the text.
    if (length <= room) {
        out.append(text, length);
        return true;
    }
    std::size_t end = room;
    // Steps back over continuation bytes (10xxxxxx) until `end` is at the start of a character,
    // which is then left out whole. With room 1 and the two bytes C3 A9, text[1] is a continuation
    // byte, so end drops to 0 and nothing is appended.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    out.append(text, end);
    return false;
}

}  // namespace

// Replaces %1 to %5 with the arguments, in one pass, so a "%" inside an argument is not expanded
// again. With the single argument "A", the pattern "%1: 100%% of %2" gives "A: 100% of ": the
// doubled sign yields one, and %2 has no argument and vanishes.
CStringUtf8 formatPlaceholders(const CStringUtf8& pattern, const std::vector<CStringUtf8>& args) {
    const char* in = pattern.c_str();
    const std::size_t size = pattern.byteSize();
    std::string out;
    out.reserve(256);
    // Texts and arguments may come from the server: each placeholder may repeat an argument,
    // so the result is capped rather than grown without bound.
    for (std::size_t i = 0; i < size; ++i) {
        // Cannot wrap below zero: each append adds at most `room` bytes, so the output never grows
        // past the cap.
        const std::size_t room = kMaxFormattedSize - out.size();
        if (in[i] != '%') {
            // The run of plain text up to the next placeholder.
            std::size_t end = i;
            while (end < size && in[end] != '%')
                ++end;
            // A cut ends the whole formatting, not just this run; otherwise shorter pieces further
            // on could still be added after the gap.
            if (!appendBounded(out, in + i, end - i, room))
                break;
            // The loop's own increment then lands on the "%" that stopped the run, or on the end
            // of the pattern.
            i = end - 1;
            continue;
        }
        if (i + 1 >= size)
            break;  // a "%" at the end is dropped
        const char next = in[++i];
        // Digits 1 to 5 map to 0 to 4. "%0" gives -1 and "%6" gives 5, so both fall to the branch
        // below, which keeps the character and drops the sign.
        const int index = next - '1';
        if (index >= 0 && index < 5) {
            // A placeholder without a matching argument adds nothing and formatting goes on.
            if (static_cast<std::size_t>(index) < args.size()) {
                const CStringUtf8& arg = args[static_cast<std::size_t>(index)];
                if (!appendBounded(out, arg.c_str(), arg.byteSize(), room))
                    break;
            }
        } else if (!appendBounded(out, &next, 1, room)) {
            break;
        }
    }
    return CStringUtf8(out.c_str());
}

// --- Settings page ----------------------------------------------------------------------

void IMainMenuPanel::buildSettingsItems() {
    // The skin rows come first and may be left out individually, so an option's position in the
    // list is not its index in kOptionRows. That is why the index is handed over explicitly.
    addSkinRow(40125, "dlg.mainlobby.menu.options.skins-table", false);
    addSkinRow(40126, "dlg.mainlobby.menu.options.skins-cards", true);
    for (std::size_t i = 0; i < std::size(kOptionRows); ++i)
        addOptionRow(kOptionRows[i].commandId, kOptionRows[i].key, static_cast<int>(i));
}

void IMainMenuPanel::addSkinRow(int commandId, const char* key, bool cards) {
    if (!isMenuCommandAvailable(commandId))
        return;
    const CMainMenuActions& actions = mainMenuActions();
    // The same menu serves the lobby and the table; the name of its layout tells which one this is
    // and so which skin panel to ask for.
    const bool inTable =
        std::string(m_layoutPath.c_str()).find("mainmenutable") != std::string::npos;
    if (!actions.makeSkinSelectionPanel)
        return;
    // A temporary panel tells its layout.
    const std::unique_ptr<gui::IZevazPanel> probe =
        actions.makeSkinSelectionPanel(inTable, cards, nullptr);
    // The row is offered only if the loaded resources contain the panel's layout, so a skin
    // without that page shows no row leading to it. The probe is destroyed on return; a click
    // makes a fresh panel.
    if (!probe || !menuDialog().getResLoader().hasNode(probe->getLayoutPath()))
        return;
    const CStringUtf8 labelKey = key;
    m_items.push_back({[this, labelKey](int, bool, scl::CTouchedListViewCellData& cell) {
                           navigationCell(labelKey, cell);
                       },
                       [this, labelKey, inTable, cards](int) {
                           // The page is made after the click handler has returned. The action,
                           // the view stack and the host window are tested again there, since they
                           // may have changed between building the row and running the task.
                           queue([this, labelKey, inTable, cards] {
                               const CMainMenuActions& now = mainMenuActions();
                               if (!now.makeSkinSelectionPanel || !m_viewStack || !m_hostWindow)
                                   return;
                               std::unique_ptr<gui::IZevazPanel> panel =
                                   now.makeSkinSelectionPanel(inTable, cards, m_viewStack);
                               gui::IZevazPanel* raw = panel.release();
                               gui::IZevazPanel* placed = placePanel(m_hostWindow, raw);
                               if (!placed)
                                   return;
                               scl::IWindow* window = placed->panelForm().formWindow();
                               const scl::CPosition area = m_hostWindow->clientRect();
                               // Fills the host's client area, starting at 0,0 because the
                               // coordinates are relative to the host.
                               scl::placeWindow(window, scl::CPosition(0, 0, area.w, area.h));
                               // The stack takes ownership of the window here, so `window` and
                               // `placed` must not be deleted by this code.
                               m_viewStack->push(
                                   std::unique_ptr<scl::IWindow>(window),
                                   std::make_unique<scl::ViewInfo>(
                                       text(labelKey), text("common-string.button.back"), ""),
                                   true);
                           });
                           clearSelectionDelayed();
                       }});
}

void IMainMenuPanel::addOptionRow(int commandId, const char* /*key*/, int option) {
    if (!isMenuCommandAvailable(commandId))
        return;
    // Only the index is captured. The value is read each time the cell is drawn, so a redraw is
    // enough to show a change made elsewhere.
    m_items.push_back({[this, option](int, bool, scl::CTouchedListViewCellData& cell) {
                           const COptionRow& row = kOptionRows[option];
                           cell.leftText = scl::stripMnemonic(text(row.key));
                           // Manager rows ignore the panel's holder even when there is one, in
                           // agreement with onOptionClicked(), which computes the new value for
                           // them from the manager.
                           const bool fromHolder =
                               m_optionsHolder && row.write != EOptionWrite::Manager;
                           const bool value = fromHolder ? m_optionsHolder->option(row.option)
                                                         : m_links.options.option(row.option);
                           // Column 0 of the image strip is the off picture and column 1 the on
                           // picture. A strip lacking that cell leaves the cell's image untouched.
                           if (m_checkImages.hasCell(0, value ? 1 : 0))
                               cell.rightImage = m_checkImages.cellAt(0, value ? 1 : 0);
                       },
                       [this, option](int) { onOptionClicked(option); }});
}

// Flips one option according to the row's write mode, then redraws the list. The current value is
// read at the moment of the click, not taken from what the row last showed.
void IMainMenuPanel::onOptionClicked(int option) {
    const COptionRow& row = kOptionRows[option];
    const CStringUtf8 settingsKey = gui::gameOptionName(row.option);
    switch (row.write) {
        case EOptionWrite::Holder:
            // With a holder, the change stays in the holder and neither the settings nor the
            // manager is touched from here. Without one, the value is computed once and the same
            // result goes to both, so they cannot end up opposite.
            if (m_optionsHolder) {
                m_optionsHolder->setOption(row.option, !m_optionsHolder->option(row.option));
            } else {
                const bool value = !m_links.options.option(row.option);
                cc::CAppSettings().setBool(settingsKey, value);
                m_links.options.setOption(row.option, value);
            }
            break;
        case EOptionWrite::HolderOnly: {
            // The reference picks the target once, so the value is read from and written to the
            // same object. No settings entry is written in this branch.
            gui::CGameOptionsHolder& holder = m_optionsHolder ? *m_optionsHolder : m_links.options;
            holder.setOption(row.option, !holder.option(row.option));
            break;
        }
        case EOptionWrite::AutoOpen:
        case EOptionWrite::Manager: {
            // Only the source of the old value differs between these two modes. For a Manager row
            // the holder is skipped; if the manager says true, false is both stored and given to
            // the manager.
            const bool current = row.write == EOptionWrite::AutoOpen && m_optionsHolder
                                     ? m_optionsHolder->option(row.option)
                                     : m_links.options.option(row.option);
            cc::CAppSettings().setBool(settingsKey, !current);
            m_links.options.setOption(row.option, !current);
            break;
        }
    }
    // Dropping the selection makes the row act like a switch, ready to be clicked again. The
    // reload asks for the cells anew, which is what brings the new picture up.
    clearSelection();
    reloadList();
}

// --- Account page -------------------------------------------------------------------------

void IMainMenuPanel::buildAccountItems() {
    // A separator is a list row like the others and can be clicked, so its handler puts the
    // previous selection back.
    const auto separator = [this] {
        return MenuItem{
            [this](int, bool, scl::CTouchedListViewCellData& cell) { separatorCell(cell); },
            [this](int) { restoreSelection(); }};
    };
    // Makes a row that opens a dialog. The action is passed as a pointer to member and looked up
    // in mainMenuActions() only when the task runs, so an action set or cleared after the page was
    // built is respected, and an unset one does nothing.
    const auto dialogRow = [this](const char* key,
                                  std::function<void(gui::IZevazDialog&)> CMainMenuActions::*act) {
        const CStringUtf8 labelKey = key;
        return MenuItem{[this, labelKey](int, bool, scl::CTouchedListViewCellData& cell) {
                            dialogCell(labelKey, cell);
                        },
                        [this, act](int) {
                            // The selection goes back to the page on show before the dialog opens,
                            // because a dialog row is not a page that could stay selected.
                            // Queueing lets the list finish its click handling before the dialog
                            // starts.
                            restoreSelection();
                            queue([this, act] {
                                const auto& action = mainMenuActions().*act;
                                if (action)
                                    action(menuDialog());
                            });
                        }};
    };
    // The account information row stands for the page itself: choosing it closes whatever panel is
    // shown beside the menu. It is marked when selected or remembered as the current row, provided
    // the skin has the picture.
    m_items.push_back({[this](int row, bool selected, scl::CTouchedListViewCellData& cell) {
                           dialogCell("dlg.cashier.label-account-info", cell);
                           if ((selected || row == m_selectedRow) &&
                               !m_markedBackgroundImage.isNull())
                               cell.image = m_markedBackgroundImage;
                       },
                       [this](int row) {
                           if (row == m_selectedRow)
                               return;
                           closeEmbeddedPanel();
                       }});
    if (hasSeparator())
        m_items.push_back(separator());
    m_items.push_back(
        dialogRow("dlg.mainlobby.menu.account.change-password", &CMainMenuActions::changePassword));
    m_items.push_back(
        dialogRow("dlg.mainlobby.menu.account.change-email", &CMainMenuActions::changeEmail));
    // `basics` is null without a model, and the test keeps the level from being asked for then.
    // The permission is read while the page is built, so a later change of level shows only after
    // the items are built again.
    if (m_links.basics && m_links.account.queries.getPlayerLevelInfo().allowChangeAvatar())
        m_items.push_back(
            dialogRow("dlg.mainlobby.menu.account.avatarmngr", &CMainMenuActions::changeAvatar));
    if (hasSeparator())
        m_items.push_back(separator());
    if (isMenuCommandAvailable(40199)) {
        if (hasSeparator())
            m_items.push_back(separator());
        m_items.push_back({[this](int, bool, scl::CTouchedListViewCellData& cell) {
                               dialogCell("dlg.mainlobby.menu.account.tfa-settings", cell);
                               if (gui::usesPhoneLayouts())
                                   cell.rightImage = m_disclosureImage;
                           },
                           [this](int row) {
                               // The phones push the page at once; the desktop shows it beside
                               // the menu, once.
                               if (!gui::usesPhoneLayouts()) {
                                   // A second click on the row whose page is already open does
                                   // nothing, which avoids closing the panel and loading it again.
                                   // Storing the row below is what makes this test work.
                                   if (row == m_selectedRow)
                                       return;
                                   closeEmbeddedPanel();
                                   m_selectedRow = row;
                               }
                               // The panel is made in the queued task, not in the click handler,
                               // and then handed over with its ownership.
                               queue([this] {
                                   auto panel = std::make_unique<CWidgetBanneredPanel>(
                                       m_links.dataModel, m_links.pump,
                                       gui::layoutVariant("/tfa_settings"), false, nullptr,
                                       CStringUtf8(), nullptr, CStringUtf8());
                                   showEmbeddedPanel(std::move(panel), true);
                               });
                           }});
    }
    if (hasSeparator())
        m_items.push_back(separator());
    m_items.push_back({[this](int, bool, scl::CTouchedListViewCellData& cell) {
                           // The text is shared with the menu bar, where an ampersand marks the
                           // mnemonic letter. A list cell would show it literally, so it is taken
                           // out.
                           cell.leftText =
                               withoutFirstAmpersand(text("dlg.mainlobby.menu.lobby.logout"));
                       },
                       [this](int) {
                           m_links.session.logout(&menuDialog(), true);
                           restoreSelection();
                       }});
}

// --- Information label and cashier pages -------------------------------------------------------

void IMainMenuPanel::refreshInfoLabel() {
    // The text can only be set on an existing window. A call made before the label is created has
    // no effect, so the label has to be refreshed again after that.
    if (!m_infoLabel->window().isCreated())
        return;
    // The filter text is optional: without that string, or on the games page, the general text is
    // used. Testing for the string first avoids showing a missing one.
    const bool filterKey = menuDialog().hasString("dlg.main-menu-panel.info-filter");
    const char* key = filterKey && m_page != mpGames ? "dlg.main-menu-panel.info-filter"
                                                     : "dlg.main-menu-panel.info";
    m_infoLabel->window().setText(text(key));
}

void IMainMenuPanel::showDepositPage(const CStringUtf8& address) {
    openCashierPage(address, "DepositURL", "/cash-in");
}

void IMainMenuPanel::showWithdrawalPage(const CStringUtf8& address) {
    openCashierPage(address, "WithdrawalURL", "/cash-out");
}

// Shared by deposit and withdrawal. `setting` is used only in the message shown when the address
// is no usable web address, for example when it is empty; no dialog is opened then. For a deposit
// the message receives "DepositURL" in place of its %1.
void IMainMenuPanel::openCashierPage(const CStringUtf8& address, const char* setting,
                                     const char* layout) {
    if (!isWebAddress(address)) {
        menuBox(2, formatPlaceholders(text("error-message.url-not-configured"), {setting}));
        return;
    }
    // The client's parameters go only to the room's own hosts.
    const CStringUtf8 url = m_links.web.commands.isRoomHost(address)
                                ? m_links.web.services.makeWebUrl(address)
                                : address;
    openWebDialog(gui::layoutVariant(layout), url);
}

void IMainMenuPanel::openWebDialog(const CStringUtf8& layout, const CStringUtf8& url) {
    CWidgetBanneredDialog dialog(m_links.dataModel, m_links.pump, layout, url, nullptr,
                                 CStringUtf8(), nullptr);
    // The dialog lives on the stack, so it must not delete itself when it finishes; the end of
    // this function destroys it. That works because doModal() returns only after the dialog is
    // done.
    dialog.setDeleteWhenFinished(false);
    dialog.doModal(&menuForm(), true);
}

}  // namespace Zevaz::forms
