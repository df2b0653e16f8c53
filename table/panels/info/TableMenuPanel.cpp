/*
 * Shows the table's popup menu as a panel of check boxes and buttons, and passes each click on to
 * what already serves that command: an item of the table's menu, the control with the same id on
 * the table window, a window command or an options holder. createControls builds the items from
 * tableMenuControls, and refresh copies their state from those sources. m_checks and m_buttons run
 * parallel to that definition list, index by index. A card face picked in the embedded chooser is
 * only noted at first and is applied in onClose.
 */
#include "table/panels/info/TableMenuPanel.h"

#include <QPointer>

#include "app/manager/GameOptionsHolder.h"
#include "controls/menu/Menu.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "services/settings/AppSettings.h"
#include "services/system/AppFolders.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "table/gamedata/GameDataHelper.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Drops the first ampersand only, so "Sit &Out" becomes "Sit Out" and a second one would stay.
// Erasing a single byte cannot split a UTF-8 character, since '&' does not occur inside a
// multi-byte sequence.
CStringUtf8 withoutAccelerator(const CStringUtf8& text) {
    std::string s(text.c_str(), text.byteSize());
    const std::size_t at = s.find('&');
    if (at != std::string::npos)
        s.erase(at, 1);
    return CStringUtf8(s.c_str());
}

// An id other than the first two falls to the muck option, so callers must first know that the id
// is an application option. refresh asks tableMenuCheckIsAppOption, and the click handler gets
// here only on the AppOption route.
gui::EGameOption appOptionOf(int id) {
    switch (id) {
        case kTableBetAmountsId:
            return gui::goDisplayBetAmounts;
        case kTableAutoAnteId:
            return gui::goAutoPostAnte;
        default:
            return gui::goMuckLosingHand;
    }
}

CTableMenuPanel::ChooserFactory& defaultChooserFactory() {
    static CTableMenuPanel::ChooserFactory factory;
    return factory;
}

}  // namespace

// Each panel copies the factory in its constructor, so a new one affects only panels made
// afterwards.
void CTableMenuPanel::setDefaultChooserFactory(ChooserFactory factory) {
    defaultChooserFactory() = std::move(factory);
}

CTableMenuPanel::CTableMenuPanel(const TablePanelContext& context, scl::IMenu* tableMenu,
                                 gui::CGameOptionsHolder* options)
    : CTablePanelBase(context),
      m_tableMenu(tableMenu),
      m_options(options),
      m_chooserFactory(defaultChooserFactory()) {
    // Decided once per panel; getLayoutPath reads this flag at every call, so the path does not
    // switch variant during the panel's life.
    m_chineseLayout = hasChineseVariant("/popupmenu");
    // Without a loop of its own: the table may close while the box is up.
    m_infoBox = [this](const CStringUtf8& text, const CStringUtf8& title) {
        infoBoxAsync(text, title, {});
    };
}

// The chooser's callbacks capture this panel, so it has to go before the panel does.
CTableMenuPanel::~CTableMenuPanel() {
    gui::CWidgetZevazDialog::deletePanel(m_chooser);
}

CStringUtf8 CTableMenuPanel::getLayoutPath() const {
    return orientedPath("/popupmenu", CStringUtf8(m_chineseLayout ? "_chinese" : "") +
                                          phoneSuffix(tablePhoneLayout()));
}

// Without game data the definition keeps its defaults; without a drawing state only the seat does.
TableMenuTableDef CTableMenuPanel::tableDef() const {
    TableMenuTableDef def;
    if (const gui::CGameDataHelperBase* helper = m_context.gameData) {
        def.tournament = helper->tableInfo.tour != 0;
        def.flags = helper->tableInfo.tableFlags;
        def.gameType = helper->tableInfo.GT;
        if (helper->drawingState)
            def.clientSeat = helper->drawingState->clientIdx;
    }
    return def;
}

void CTableMenuPanel::createControls() {
    CTablePanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    const TableMenuTableDef table = tableDef();
    // The controls can be made more than once, so both lists start empty; leftovers would shift
    // the indexes that checkItem and button depend on.
    m_checks.clear();
    m_buttons.clear();
    for (const TableMenuControlDef& def : tableMenuControls()) {
        std::unique_ptr<scl::ICheckBox> check;
        std::unique_ptr<scl::IButton> button;
        const CStringUtf8 path = nodePath(def.path);
        if (tableMenuControlCreated(def, table, loader.hasNode(path))) {
            CStringUtf8 text = getString(def.textKey);
            if (def.dropAccelerator)
                text = withoutAccelerator(text);
            if (def.check) {
                check = scl::ICheckBox::create(kind(), this);
                loader.createCheckBox(this, def.id, path, 0, text, check.get());
            } else {
                button = scl::IButton::create(kind(), this);
                if (def.buttonStyle == 1)
                    loader.createButton(this, def.id, path, 1, text, button.get());
                else
                    loader.createButton(this, def.id, path, 0, {}, button.get(), text);
            }
        }
        // Both lists get an entry for every definition, null where no such control was made. If
        // the third definition is a button, m_checks[2] is null and m_buttons[2] holds it.
        m_checks.push_back(std::move(check));
        m_buttons.push_back(std::move(button));
    }
    // A chooser from an earlier call is removed before its replacement is made.
    gui::CWidgetZevazDialog::deletePanel(m_chooser);
    if (m_chooserFactory) {
        ChooserDef chooser;
        chooser.loader = &loader;
        chooser.layoutPath = getLayoutPath() + "/select_card_face_skin_panel";
        // If this table has no card skin manager, the chooser keeps its default selection.
        if (gui::CCardsSkinsManager* cards =
                gui::cardsSkinsManagers().getManager(m_context.tableId))
            chooser.selectedIndex = gui::cardsSkinsList().findSkinIndex(cards->getSkinRoot());
        chooser.onPicked = [this](int kind, unsigned index) { onSkinSelected(kind, index); };
        m_chooser = createPanel(
            this, [this, chooser] { return m_chooserFactory(chooser); }, true, false);
        if (m_chooser)
            m_chooser->panelForm().formWindow()->show(true);
    }
}

// Gives null for an unknown id, for a definition without a check box here and, thanks to the
// second bound, while the lists are still empty.
scl::ICheckBox* CTableMenuPanel::checkItem(int id) {
    const auto& defs = tableMenuControls();
    for (std::size_t i = 0; i < defs.size() && i < m_checks.size(); ++i)
        if (defs[i].id == id && m_checks[i])
            return m_checks[i].get();
    return nullptr;
}

scl::IButton* CTableMenuPanel::button(int id) {
    const auto& defs = tableMenuControls();
    for (std::size_t i = 0; i < defs.size() && i < m_buttons.size(); ++i)
        if (defs[i].id == id && m_buttons[i])
            return m_buttons[i].get();
    return nullptr;
}

// The context's holder takes precedence over the one passed to the constructor. Orientation lock
// and dealer chat bypass this choice and use m_options directly.
gui::CGameOptionsHolder* CTableMenuPanel::applicationOptions() const {
    return m_context.gameOptions ? m_context.gameOptions : m_options;
}

bool CTableMenuPanel::clientSitsOut() const {
    const gui::CGameDataHelperBase* helper = m_context.gameData;
    // The index is tested before clientSeat() is called: with 255 the answer is false and no seat
    // is read.
    if (!helper || !helper->drawingState || helper->drawingState->clientIdx == 255)
        return false;
    return (helper->drawingState->clientSeat().flags & seat_flags::kSittingOut) != 0;
}

// Null also when the table menu is not a widget menu; refresh then turns to the table's controls.
scl::IMenuItem* CTableMenuPanel::menuItem(int id) const {
    auto* menu = dynamic_cast<scl::CWidgetMenu*>(m_tableMenu);
    return menu ? menu->findItem(id) : nullptr;
}

scl::IWindow* CTableMenuPanel::tableControl(int id) const {
    auto* window = dynamic_cast<scl::IWindow*>(m_context.window);
    return window ? window->findChildById(id) : nullptr;
}

void CTableMenuPanel::refresh() {
    CTablePanelBase::refresh();
    const TableMenuTableDef table = tableDef();
    // The menu item has the first say and the table's check box with the same id the second. With
    // neither, the state is unticked.
    const auto checkedFrom = [this](int id) {
        if (scl::IMenuItem* item = menuItem(id))
            return item->isChecked();
        auto* box = dynamic_cast<scl::ICheckBox*>(tableControl(id));
        return box && box->isChecked();
    };
    // Same order of sources; a command found in neither place counts as disabled.
    const auto enabledFrom = [this](int id) {
        if (scl::IMenuItem* item = menuItem(id))
            return item->isEnabled();
        scl::IWindow* control = tableControl(id);
        return control && control->isEnabled();
    };
    for (const TableMenuControlDef& def : tableMenuControls()) {
        if (def.check) {
            scl::ICheckBox* box = checkItem(def.id);
            if (!box)
                continue;
            const bool appOption = tableMenuCheckIsAppOption(def.id);
            gui::CGameOptionsHolder* application = applicationOptions();
            // Application options are read from their holder and not from the table's menu or
            // controls; without a holder they show as unticked.
            const auto checked = [&] {
                if (appOption)
                    return application && application->option(appOptionOf(def.id));
                return checkedFrom(def.id);
            };
            switch (def.id) {
                case 11619:
                case 11603:
                    box->setChecked(checked(), false);
                    // The tick is still shown when the table rules these items out; only the box
                    // is disabled.
                    if (tableMenuBlindItemsDisabled(table))
                        box->window().setEnabled(false);
                    break;
                // This item mirrors the table's own check box, its text included, and is shown
                // only while that box exists and is not hidden. The tick may still come from the
                // menu item.
                case 11770: {
                    box->setChecked(checkedFrom(def.id), false);
                    auto* own = dynamic_cast<scl::ICheckBox*>(tableControl(def.id));
                    const bool shown = own && !own->window().isHidden();
                    box->window().show(shown);
                    if (own) {
                        CStringUtf8 text;
                        own->window().getText(text);
                        box->window().setText(text);
                    }
                    break;
                }
                // Hidden unless the menu or the table window has this id. Being enabled
                // additionally takes a table that passes the straddle test.
                case 41714: {
                    const bool offered = menuItem(def.id) || tableControl(def.id);
                    box->setChecked(checkedFrom(def.id), false);
                    box->window().show(offered);
                    box->window().setEnabled(offered && tableMenuStraddleEnabled(table));
                    break;
                }
                case 11725:
                    box->setChecked(checkedFrom(def.id), false);
                    box->window().setEnabled(enabledFrom(def.id));
                    break;
                case kTableSitOutId: {
                    // Sitting out, the table hides its box for its I'm back button: the
                    // menu's stays ticked, and its click brings the player back.
                    const bool away = clientSitsOut();
                    box->setChecked(checkedFrom(def.id) || away, false);
                    box->window().setEnabled(enabledFrom(def.id) || away);
                    break;
                }
                // This state is kept in m_options alone; without that holder the box is left as it
                // is.
                case kLockOrientationId:
                    if (m_options)
                        box->setChecked(m_options->option(gui::goLockTableOrientation), false);
                    break;
                // The option is stored as a disable flag, hence the negation in the fallback:
                // option true gives an unticked box.
                case kTableDealerChatId:
                    // The chat's own box may be closed with its panel: the option stands.
                    if (menuItem(def.id) || tableControl(def.id) || !m_options)
                        box->setChecked(checkedFrom(def.id), false);
                    else
                        box->setChecked(!m_options->option(gui::goDisableDealerChatMessages),
                                        false);
                    break;
                default:
                    box->setChecked(checked(), false);
                    break;
            }
        } else if (scl::IButton* b = button(def.id)) {
            // Only these buttons follow the enabled state of their source; the others are left as
            // they were created.
            if (def.id == 41673 || def.id == 41713 || def.id == 41674 || def.id == 41720 ||
                def.id == 41675 || def.id == 41677)
                b->window().setEnabled(enabledFrom(def.id));
        }
    }
}

void CTableMenuPanel::onButtonClicked(scl::IButton* clicked) {
    const int id = clicked->window().controlId();
    // QPointer turns null once the panel's Qt object is destroyed, which lets the check further
    // down stop before tableControl is called on a deleted panel.
    const QPointer<QObject> alive(qtObject());
    const WindowCommand windowCommand = m_windowCommand;  // closing may delete the panel
    closePanel(0);
    // These two ids go straight to the table window's button handler and skip the lookup by id.
    if (id == 7 || id == 11612) {
        if (auto* events = dynamic_cast<scl::IButtonEvents*>(m_context.window))
            events->onButtonClicked(clicked);
        return;
    }
    // A button with id 0 has no command: its click just closes the panel.
    if (id == 0)
        return;
    // The menu item is tried first, then the table's own button, and the window command last. The
    // first one found ends the search, so a command is not run twice.
    auto* menu = dynamic_cast<scl::CWidgetMenu*>(m_tableMenu);
    if (menu && menu->triggerItem(id))
        return;
    if (!alive)
        return;
    if (auto* own = dynamic_cast<scl::IButton*>(tableControl(id)))
        own->click();
    else if (windowCommand)
        windowCommand(id);  // a command the window runs without a control of its own
}

void CTableMenuPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    const int id = box->window().controlId();
    auto* menu = dynamic_cast<scl::CWidgetMenu*>(m_tableMenu);
    auto* own = dynamic_cast<scl::ICheckBox*>(tableControl(id));
    // The menu command runs here, before the route is chosen, and its result takes part in the
    // choice. The test for application options stands first so that && keeps the menu from running
    // for them.
    const bool menuRan = !tableMenuCheckIsAppOption(id) && menu && menu->triggerItem(id);
    switch (routeTableMenuCheck(menuRan, own != nullptr, id)) {
        case CheckClickRoute::AppOption: {
            // As the options window does: stored, then the application's holder passes it
            // on to every open table, this one included.
            const gui::EGameOption which = appOptionOf(id);
            cc::CAppSettings().setBool(gui::gameOptionName(which), box->isChecked());
            // With no holder the setting is stored all the same, but no open table hears of it
            // from here.
            if (gui::CGameOptionsHolder* application = applicationOptions())
                application->setOption(which, box->isChecked());
            break;
        }
        // The menu has already carried out the command, so the table's box merely takes over the
        // tick, with false as second argument.
        case CheckClickRoute::Menu:
            if (own)
                own->setChecked(box->isChecked(), false);
            break;
        case CheckClickRoute::TableCheck:
            // Nothing has acted on the click so far on this route, so this call passes true,
            // unlike the Menu route. own is used untested: the routing must choose TableCheck only
            // when the table has such a box.
            own->setChecked(box->isChecked(), true);
            // Unticking may leave the seat still flagged as sitting out. In that case the table's
            // back button is clicked, provided it is visible and enabled.
            if (id == kTableSitOutId && !box->isChecked() && clientSitsOut())
                if (auto* back = dynamic_cast<scl::IButton*>(tableControl(kTableBackId));
                    back && back->window().isVisible() && back->window().isEnabled())
                    back->click();
            break;
        case CheckClickRoute::LockOrientation:
            if (m_options)
                m_options->setOption(gui::goLockTableOrientation, box->isChecked());
            break;
        // Negated as in refresh: ticking the box sets the disable option to false.
        case CheckClickRoute::DealerChat:
            if (m_options)
                m_options->setOption(gui::goDisableDealerChatMessages, !box->isChecked());
            break;
        // Neither the menu nor the table took the click, so the user gets a message titled with
        // the caption of the box.
        case CheckClickRoute::NoHandler: {
            CStringUtf8 title;
            box->window().getText(title);
            if (m_infoBox)
                m_infoBox(getString("dlg.table.menu.no-action-handler"), title);
            break;
        }
    }
}

void CTableMenuPanel::onMousePress(const scl::CPoint& point, bool /*left*/, bool /*right*/) {
    // A press beside an item's text still lies on the item: only the background closes.
    const auto on = [&point](const scl::IWindow& control) {
        // Hidden items do not count, so a press where one would lie closes the panel.
        if (!control.isCreated() || control.isHidden())
            return false;
        // Right and bottom edges are exclusive: a control at x 10 with width 100 covers 10 to 109,
        // and 110 is already background.
        const scl::CPosition at = control.getFrameRect();
        return point.x >= at.x && point.y >= at.y && point.x < at.x + at.w && point.y < at.y + at.h;
    };
    for (const auto& check : m_checks)
        if (check && on(check->window()))
            return;
    for (const auto& button : m_buttons)
        if (button && on(button->window()))
            return;
    closePanel(0);
}

// The chooser is removed before the base class closes the panel, and a noted card face is applied
// after that. Resetting both fields to -1 makes a second close apply nothing.
void CTableMenuPanel::onClose(int code) {
    gui::CWidgetZevazDialog::deletePanel(m_chooser);
    CTablePanelBase::onClose(code);
    if (m_chosenType == kCardFaces && m_chosenIndex >= 0)
        applyCardFaceSkin(static_cast<unsigned>(m_chosenIndex), modelBasics());
    m_chosenType = m_chosenIndex = -1;
}

// Only notes the choice and closes. A kind other than kCardFaces is dropped in onClose without
// effect.
void CTableMenuPanel::onSkinSelected(int kind, unsigned index) {
    m_chosenType = kind;
    m_chosenIndex = static_cast<int>(index);
    closePanel(0);
}

// Returns true only if the face really changed. An index past the list, no manager under id 0 or
// the face already in use gives false, and nothing is stored or announced.
bool CTableMenuPanel::applyCardFaceSkin(unsigned index, cdm::IDataModelBasics* model) {
    const auto& skins = gui::cardsSkinsList().skins();
    // Manager 0 stands for the common choice here: its root is compared and its selection saved,
    // whereas createControls marks the current face by the table's own manager.
    gui::CCardsSkinsManager* current = gui::cardsSkinsManagers().getManager(0);
    if (index >= skins.size() || !current)
        return false;
    if (gui::cardsSkinsList().findSkinIndex(current->getSkinRoot()) == static_cast<int>(index))
        return false;  // the face in use: nothing changes
    gui::cardsSkinsManagers().setSkinForAll(skins[index].path);
    // Saved after the change, so that the new selection is written and not the previous one.
    current->saveSelection(cc::contentFolderPath());
    // Without a model the face is still changed and saved; only the notification is left out.
    if (model) {
        auto notification = std::make_unique<cdm::CNotification>(cdm::ntSkinChanged);
        notification->setIntParam(5);
        model->postNotification(std::move(notification));
    }
    return true;
}

}  // namespace Zevaz::forms
