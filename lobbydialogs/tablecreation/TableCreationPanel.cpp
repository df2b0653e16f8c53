/*
 * Lets the player fill in a table's settings, asks the server to create the table and closes when
 * the answer has been handled. The settings live in one table record, m_template: text fields and
 * some boxes are copied to and from it by updateData, combo boxes write to it at once, and the
 * remaining boxes are read just before sending. After a combo change onSettingsChanged compares
 * the record with m_previous and adapts dependent values, lists and rows. Creation runs through
 * create, validate and createTable; the replies come back through onNotification, first for the
 * creation, then for the refreshed table list. The shared logic is a template over the widget and
 * quick panel bases, and the desktop panel adds the combo boxes.
 */
#include "lobbydialogs/tablecreation/TableCreationPanel.h"

#include <QPointer>

#include <algorithm>
#include <iterator>

#include "app/manager/TableOpener.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobbydialogs/common/ButtonStyles.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Given as the style of rows that start hidden, for combo boxes as well as labels.
constexpr std::uint32_t kHiddenStatic = 0x40;
// Message type ids. 505, 15 and 508 are matched against the request a response belongs to; 1, 24
// and 509 against the reply itself.
constexpr std::int32_t kResult = 1;
constexpr std::int32_t kCreateClubTable = 505;
constexpr std::int32_t kGetTablesList = 15;
constexpr std::int32_t kGetClubTablesList = 508;
constexpr std::int32_t kTablesList = 24;
constexpr std::int32_t kClubTablesList = 509;
// The order is shared with the texts in the desktop panel's createControls (off, player decision,
// always on), and onComboSelChanged uses the combo index to look up the mode here. Reordering one
// without the other would store the wrong mode.
constexpr char kRunItTwiceModes[] = {'_', 'P', 'A'};

// The condition under which a row gets a window. TagNode looks at the tag check box's node
// whichever row asks, so the tag label and its box appear together or not at all.
enum class EWhen { Always, Node, ClubAndNode, PasswordAndNode, TagNode };

// One label of the panel. Order matters in the table of these rows: the confirmation label asks
// whether the password label has been created, so the password row must come before it.
struct CLabelRow {
    ITableCreationPanelBase::ELabel label;
    const char* node;
    const char* key;  // null: set when the settings change
    EWhen when;
    // Starts invisible; updateGameTypeRows shows it when the game type calls for it.
    bool hidden;
};

// The labels in the order they are made.
constexpr CLabelRow kLabels[] = {
    {ITableCreationPanelBase::lName, "/st-name", "dlg.modify-table.table-name", EWhen::Always,
     false},
    {ITableCreationPanelBase::lPassword, "/st-password", "dlg.modify-table.password", EWhen::Node,
     false},
    {ITableCreationPanelBase::lConfirm, "/st-password-confirm", "dlg.modify-table.confirm",
     EWhen::PasswordAndNode, false},
    {ITableCreationPanelBase::lTag, "/st-tag", "dlg.modify-table.tag", EWhen::TagNode, false},
    {ITableCreationPanelBase::lGameType, "/st-game-type", "dlg.modify-table.game-type",
     EWhen::Always, false},
    {ITableCreationPanelBase::lLowBet, "/st-low-bet", nullptr, EWhen::Always, false},
    {ITableCreationPanelBase::lSeats, "/st-num-players", "dlg.modify-table.num-plrs", EWhen::Always,
     false},
    {ITableCreationPanelBase::lSpeed, "/st-table-speed", "dlg.modify-table.table-speed",
     EWhen::Node, false},
    {ITableCreationPanelBase::lPotType, "/st-pot-type", "dlg.modify-table.pot-type", EWhen::Node,
     true},
    {ITableCreationPanelBase::lScoringMethod, "/st-scoring-method",
     "dlg.modify-table.scoring-method", EWhen::Node, true},
    {ITableCreationPanelBase::lGameDuration, "/st-game-duration", "dlg.modify-table.game-duration",
     EWhen::ClubAndNode, false},
    {ITableCreationPanelBase::lMinBuyIn, "/st-min-buy-in", "dlg.modify-table.min-buy-in",
     EWhen::Node, false},
    {ITableCreationPanelBase::lMaxBuyIn, "/st-max-buy-in", "dlg.modify-table.max-buy-in",
     EWhen::Node, false},
    {ITableCreationPanelBase::lBuyInConfirm, "/st-require-buy-in-confirmation",
     "dlg.modify-table.require-buy-in-confirmation", EWhen::ClubAndNode, false},
    {ITableCreationPanelBase::lStraddle, "/st-straddle", "dlg.modify-table.straddle", EWhen::Node,
     false},
    {ITableCreationPanelBase::lRestraddle, "/st-restraddle", "dlg.modify-table.restraddle",
     EWhen::Node, false},
    {ITableCreationPanelBase::lAllInOrFold, "/st-allinfold", "dlg.modify-table.allinfold",
     EWhen::Node, false},
    {ITableCreationPanelBase::lRunItTwice, "/st-runittwice", "dlg.modify-table.runittwice",
     EWhen::Node, false},
    {ITableCreationPanelBase::lAnonymous, "/st-anonymous", "dlg.modify-table.anonymous",
     EWhen::Node, false},
    {ITableCreationPanelBase::lMixedGame, "/st-mixed-game-type", "dlg.modify-table.mixed-game-type",
     EWhen::Node, true},
};

// One check box of the panel. A click on the label named here toggles the box, through
// onStaticClicked.
struct CBoxRow {
    ITableCreationPanelBase::EBox box;
    const char* node;
    int id;
    int label;  // the label that toggles it, -1 none
    const char* key;
    EWhen when;
};

// The tag and buy-in confirmation boxes are copied by updateData; the other five go into the
// template in createTable.
constexpr CBoxRow kBoxes[] = {
    {ITableCreationPanelBase::bRequireTag, "/chk-require-tag",
     ITableCreationPanelBase::kRequireTagId, -1, "dlg.modify-table.require-tag", EWhen::TagNode},
    {ITableCreationPanelBase::bBuyInConfirm, "/chk-require-buy-in-confirmation",
     ITableCreationPanelBase::kBuyInConfirmId, ITableCreationPanelBase::lBuyInConfirm,
     "dlg.modify-table.require-buy-in-confirmation", EWhen::ClubAndNode},
    {ITableCreationPanelBase::bStraddle, "/chk-straddle", ITableCreationPanelBase::kStraddleId,
     ITableCreationPanelBase::lStraddle, "dlg.modify-table.straddle", EWhen::Node},
    {ITableCreationPanelBase::bRestraddle, "/chk-restraddle",
     ITableCreationPanelBase::kRestraddleId, ITableCreationPanelBase::lRestraddle,
     "dlg.modify-table.restraddle", EWhen::Node},
    {ITableCreationPanelBase::bAllInOrFold, "/chk-allinfold",
     ITableCreationPanelBase::kAllInOrFoldId, ITableCreationPanelBase::lAllInOrFold,
     "dlg.modify-table.allinfold", EWhen::Node},
    {ITableCreationPanelBase::bRunItTwice, "/chk-runittwice",
     ITableCreationPanelBase::kRunItTwiceId, ITableCreationPanelBase::lRunItTwice,
     "dlg.modify-table.runittwice", EWhen::Node},
    {ITableCreationPanelBase::bAnonymous, "/chk-anonymous", ITableCreationPanelBase::kAnonymousId,
     ITableCreationPanelBase::lAnonymous, "dlg.modify-table.anonymous", EWhen::Node},
};

// Changes the one bit and leaves the others: with tableFlags 5 and bit 4, off gives 1 and on gives
// 5.
void setFlag(CTableInfo& table, std::uint32_t bit, bool on) {
    if (on)
        table.tableFlags |= bit;
    else
        table.tableFlags &= ~bit;
}

}  // namespace

// Creates the control objects at once but no windows; createControls makes windows for those the
// layout wants. Each control pointer can therefore be used without a null test, while its window
// has to be asked with isCreated() first.
ITableCreationPanelBase::ITableCreationPanelBase(int kind, const cdm::IDataModelBasics* basics,
                                                 const CTableCreationParts& parts,
                                                 gui::IZevazDialog* owner, std::int32_t gameType,
                                                 std::uint32_t clubId)
    : m_parts(parts),
      m_owner(owner),
      m_clubId(clubId),
      m_name(scl::IEdit::create(kind, this)),
      m_password(scl::IEdit::create(kind, this, true)),
      m_confirm(scl::IEdit::create(kind, this, true)),
      m_tag(scl::IEdit::create(kind, this)),
      m_create(scl::IButton::create(kind, this)),
      m_createAndStart(scl::IButton::create(kind, this)),
      m_cancel(scl::IButton::create(kind, this)) {
    for (auto& label : m_labels)
        label = scl::IStatic::create(kind);
    for (auto& box : m_boxes)
        box = scl::ICheckBox::create(kind, this);
    // Labels that stand beside a check box report their clicks here, so that the text works as
    // part of the box. This needs the label objects made by the loop above.
    for (const CBoxRow& row : kBoxes)
        if (row.label >= 0)
            m_labels[static_cast<std::size_t>(row.label)]->setEvents(this);
    // Must come before the template is built, since the template starts from this configuration.
    // Without a model m_config keeps its default values.
    if (basics)
        m_config = CTableCreationConfig::from(basics->clientConfig());
    m_template =
        initialTableTemplate(m_config, parts.currencies.getDefaultMoneyType(), gameType, clubId);
    // With both records equal, the first onSettingsChanged sees no change of game type and reacts
    // just to what it has to correct itself.
    m_previous = m_template;
}

ITableCreationPanelBase::~ITableCreationPanelBase() = default;

// Holds for a club table whose id is known. A table made without a club is not opened from here,
// even after a successful reply.
bool ITableCreationPanelBase::shouldOpenCreatedTable() const {
    return m_clubId != 0 && m_template.tableId != 0;
}

// The arguments for ITableCreationPanelBase call kind() and modelBasics() of PanelBase, so
// PanelBase has to be constructed first and must stay ahead of it in the class's list of bases.
template <class PanelBase>
CTableCreationPanelBaseImpl<PanelBase>::CTableCreationPanelBaseImpl(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, const CTableCreationParts& parts,
    gui::IZevazDialog* owner, std::int32_t gameType, std::uint32_t clubId)
    : PanelBase(dataModel, pump, nullptr, true),
      ITableCreationPanelBase(this->kind(), this->modelBasics(), parts, owner, gameType, clubId) {
    this->setDeleteWhenFinished(false);  // its owner deletes it
}

template <class PanelBase>
CTableCreationPanelBaseImpl<PanelBase>::~CTableCreationPanelBaseImpl() = default;

template <class PanelBase>
CStringUtf8 CTableCreationPanelBaseImpl<PanelBase>::getCaption() const {
    return this->getString("dlg.modify-table.caption");
}

// Works when run again for another layout too: a control the new layout does not want loses the
// window it had. Labels come first because the edits and boxes after them ask which labels exist.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::createControls() {
    PanelBase::createControls();
    gui::CResLoader& loader = this->getResLoader();
    const auto wanted = [&](EWhen when, const char* node) {
        switch (when) {
            case EWhen::Always:
                return true;
            case EWhen::Node:
                return loader.hasNode(this->nodePath(node));
            case EWhen::ClubAndNode:
                return m_clubId != 0 && loader.hasNode(this->nodePath(node));
            // Asks for the window rather than the node. On a repeated run the password row has
            // already been handled, so its answer fits the current layout.
            case EWhen::PasswordAndNode:
                return m_labels[lPassword]->window().isCreated() &&
                       loader.hasNode(this->nodePath(node));
            case EWhen::TagNode:
                return loader.hasNode(this->nodePath("/chk-require-tag"));
        }
        return false;
    };
    for (const CLabelRow& row : kLabels) {
        scl::IStatic& label = *m_labels[row.label];
        if (!wanted(row.when, row.node)) {
            // A window left from an earlier layout would otherwise stay on the panel with no place
            // of its own.
            if (label.window().isCreated())
                label.window().destroyWindow();
            continue;
        }
        // A row without a key starts with empty text. The low bet label is such a row: its wording
        // depends on the game and is set by onSettingsChanged.
        loader.createStatic(this, -1, this->nodePath(row.node), row.hidden ? kHiddenStatic : 0,
                            row.key ? this->getString(row.key) : CStringUtf8(), &label);
        if (row.hidden)
            label.window().show(false);
    }
    // Makes one edit field, or removes its window when it is not wanted. A maxLength of 0 sets no
    // limit, which is also what the lengths below become when there is no model to ask.
    const auto edit = [&](scl::IEdit& control, int id, const char* node, const char* placeholder,
                          bool wantedHere, std::uint32_t maxLength) {
        if (!wantedHere) {
            if (control.window().isCreated())
                control.window().destroyWindow();
            return;
        }
        loader.createEdit(this, id, this->nodePath(node), 0, {}, &control);
        if (this->hasString(placeholder))
            control.setPlaceholderText(this->getString(placeholder));
        if (maxLength != 0)
            control.setMaxLength(static_cast<int>(maxLength));
    };
    const cdm::IDataModelBasics* basics = this->modelBasics();
    const CMiniConfig* config = basics ? &basics->clientConfig() : nullptr;
    const std::uint32_t nameLength = config ? config->get(&CMiniConfigValues::MaxNameLength) : 0;
    const std::uint32_t passwordLength =
        config ? config->get(&CMiniConfigValues::MaxPasswordLength) : 0;
    edit(*m_name, kNameId, "/e-name", "dlg.modify-table.table-name-placeholder", true, nameLength);
    // Password, confirmation and tag follow their labels: a layout without the label gets no
    // field, even if it has a node for one.
    edit(*m_password, kPasswordId, "/e-password", "dlg.modify-table.password-placeholder",
         m_labels[lPassword]->window().isCreated(), passwordLength);
    edit(*m_confirm, kConfirmId, "/e-password-confirm", "dlg.modify-table.confirm-placeholder",
         m_labels[lConfirm]->window().isCreated(), passwordLength);
    edit(*m_tag, kTagId, "/e-tag", "dlg.modify-table.tag-placeholder",
         m_labels[lTag]->window().isCreated(), 0);
    for (const CBoxRow& row : kBoxes) {
        scl::ICheckBox& box = *m_boxes[row.box];
        if (!wanted(row.when, row.node)) {
            if (box.window().isCreated())
                box.window().destroyWindow();
            continue;
        }
        // A box beside its label carries no text of its own.
        const bool labelled =
            row.label >= 0 && m_labels[static_cast<std::size_t>(row.label)]->window().isCreated();
        // Without its label the box shows the text itself, so the setting keeps its name on
        // layouts that leave the label out.
        loader.createCheckBox(this, row.id, this->nodePath(row.node), 0,
                              labelled ? CStringUtf8() : this->getString(row.key), &box);
    }
    // The button counterpart of the edit helper above: creates the window or removes the old one.
    const auto button = [&](scl::IButton& control, int id, const char* node, const char* key,
                            bool wantedHere) {
        if (!wantedHere) {
            if (control.window().isCreated())
                control.window().destroyWindow();
            return;
        }
        loader.createButton(this, id, this->nodePath(node), kLobbyDialogHoverButtonStyle,
                            this->getString(key), &control);
    };
    button(*m_create, kCreateId, "/btn-create", "dlg.modify-table.btn-create",
           loader.hasNode(this->nodePath("/btn-create")));
    // Starting is done with a club table request after the creation, so the button is offered for
    // a club alone.
    button(*m_createAndStart, kCreateAndStartId, "/btn-create-and-start",
           "dlg.modify-table.btn-create-and-start",
           m_clubId != 0 && loader.hasNode(this->nodePath("/btn-create-and-start")));
    button(*m_cancel, kCancelId, "/btn-cancel", "dlg.modify-table.btn-close",
           loader.hasNode(this->nodePath("/btn-cancel")));
}

// The fields are filled from the template first; onSettingsChanged then corrects values and rows
// that depend on the game type, and refresh comes last to set the buttons' state.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::loadLayout() {
    PanelBase::loadLayout();
    updateData(false);
    onSettingsChanged();
    if (m_name->window().isCreated())
        m_name->window().setFocus();
    refresh();
}

// Copies between controls and template: true reads the controls, false fills them. A control the
// layout did not create is skipped, so its value in the template survives. Returns false, with
// nothing copied, when the panel has no window.
template <class PanelBase>
bool CTableCreationPanelBaseImpl<PanelBase>::updateData(bool save) {
    if (!this->isCreated())
        return false;
    const auto text = [save](scl::IEdit& edit, CStringUtf8& value) {
        if (!edit.window().isCreated())
            return;
        if (save)
            edit.window().getText(value);
        else
            edit.window().setText(value);
    };
    const auto check = [save](scl::ICheckBox& box, bool& value) {
        if (!box.window().isCreated())
            return;
        if (save)
            value = box.isChecked();
        else
            box.setChecked(value, false);
    };
    text(*m_name, m_template.name);
    // The password and its confirmation are kept beside the template, not in it; createTable
    // passes the password to the request as an argument of its own.
    text(*m_password, m_passwordText);
    text(*m_confirm, m_confirmText);
    check(*m_boxes[bRequireTag], m_template.requirePlayerTag);
    if (m_clubId != 0)
        check(*m_boxes[bBuyInConfirm], m_template.needClubOwnerConfirm);
    text(*m_tag, m_template.tag);
    return true;
}

// Brings the template back into agreement after a change. The order counts: the pot type is
// corrected first, then the template is compared with m_previous, and after that m_previous is
// overwritten. Overwriting earlier would hide the change from the stakes list.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::onSettingsChanged() {
    const std::int32_t next = m_template.GT;
    const std::int32_t before = m_previous.GT;
    const CGameTypeChange change = adjustForGameTypeChange(
        next, before, m_template.PType,
        [this](std::int32_t method) { return m_config.allowsScoringMethod(method); });
    // PType holds either a pot type or a scoring method, so a switch between game families may
    // need another value. The new one also counts in the comparison below and can trigger a refill
    // of the stakes.
    m_template.PType = change.potType;
    // The mixed game name belongs to type '#' alone. Entering '#' with no name takes the first
    // configured one; staying on '#' keeps the player's choice; leaving it clears the name, so
    // that no stale one is sent.
    if (next != '#')
        m_template.mixedGameTypeName = CStringUtf8();
    else if (before != '#' && m_template.mixedGameTypeName.isEmpty() &&
             !m_config.mixedGames.empty())
        m_template.mixedGameTypeName = m_config.mixedGames.front();
    if (m_labels[lLowBet]->window().isCreated())
        m_labels[lLowBet]->window().setText(this->getString(
            isChineseGame(next) ? "dlg.modify-table.unit-cost" : "dlg.modify-table.low-bet"));
    // These are the changes that make onStakeRulesChanged run: another pot type or scoring method,
    // another money type or another game family.
    const bool stakeRules = m_template.PType != m_previous.PType ||
                            m_template.MT != m_previous.MT || change.familyChanged;
    if (stakeRules)
        onStakeRulesChanged();
    m_previous = m_template;
    if (change.seatRulesChanged)
        onSeatRulesChanged();
    // Done on each call, not just on a change: the first call after loading finds the same game
    // type as before and still has to show the right rows.
    updateGameTypeRows(next);
}

// Takes the seat count that goes with the new game; 0 means the rules name none and the present
// count stays.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::onSeatRulesChanged() {
    const std::uint32_t seats = seatsForGameType(m_template.GT, m_config.seats);
    if (seats != 0)
        m_template.seats = seats;
}

// Switches the labels that suit some games and not others. The desktop panel extends this and lets
// the combo boxes follow their labels.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::updateGameTypeRows(std::int32_t gameType) {
    const auto show = [](scl::IStatic& label, bool visible) {
        if (label.window().isCreated())
            label.window().show(visible);
    };
    show(*m_labels[lPotType], showsPotTypeRow(gameType));
    show(*m_labels[lScoringMethod], showsScoringMethodRow(gameType));
    show(*m_labels[lMixedGame], showsMixedGameRow(gameType));
}

// Reads the controls, then reports the first rule that fails, in the order name, required tag,
// password confirmation, so the player sees one message per attempt. The confirmation is compared
// only if the layout has that field.
template <class PanelBase>
bool CTableCreationPanelBaseImpl<PanelBase>::validate() {
    if (!updateData(true))
        return false;
    CStringUtf8 message;
    scl::IWindow* focus = nullptr;
    // Counts code points, not bytes. With a minimum of 3, the name "éa" is refused: it has three
    // bytes in UTF-8 but two characters.
    if (codePointCount(m_template.name) < m_config.minNameLength) {
        message = fillPlaceholders(this->getString("dlg.modify-table.msg-nolong-name"),
                                   {CStringUtf8::fromUInt64(m_config.minNameLength)});
        focus = &m_name->window();
    } else if (m_template.requirePlayerTag && m_template.tag.isEmpty()) {
        message = this->getString("error-message.dialog-data.empty-value");
        focus = &m_tag->window();
    } else if (m_confirm->window().isCreated() && m_passwordText != m_confirmText) {
        // A confirmation that does not match would create a table nobody can enter.
        message = this->getString("dlg.change-password.need-password-dont-much");
        focus = &m_confirm->window();
    }
    if (message.isEmpty())
        return true;
    this->warningBox(message, this->getCaption());
    // The field is focused after the warning, so the player can go on typing in the one that was
    // refused.
    if (focus && focus->isCreated())
        focus->setFocus();
    return false;
}

// Call after validate has succeeded, since nothing is checked here. Reads the boxes that
// updateData leaves out, then sends the request.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::createTable() {
    // Reports whether the layout has the box at all. If not, the template keeps the value it
    // started with instead of being switched off.
    const auto checked = [this](EBox which, bool& value) {
        if (!m_boxes[which]->window().isCreated())
            return false;
        value = m_boxes[which]->isChecked();
        return true;
    };
    bool on = false;
    if (checked(bStraddle, on))
        setFlag(m_template, table_flags::kStraddle, on);
    if (checked(bAllInOrFold, on))
        setFlag(m_template, table_flags::kAllInOrFold, on);
    // Where this box exists it overrides a mode chosen in a combo box, and it can give just two of
    // the three modes: 'P' when ticked, '_' when not.
    if (checked(bRunItTwice, on))
        m_template.runItTwiceMode = on ? 'P' : '_';
    if (checked(bAnonymous, on))
        setFlag(m_template, table_flags::kAnonymous, on);
    // The template holds a number here, not a flag; a ticked box allows one.
    if (checked(bRestraddle, on))
        m_template.numRestraddleAllowed = on ? 1 : 0;
    // The same call serves club and lobby tables; the club travels in the template. Passing self()
    // addresses the response to this panel, which onNotification checks.
    m_parts.clubRequests.requestCreateTable(m_template, m_passwordText, self());
    // Looks at the pending requests again, so that the create buttons are off while this request
    // is under way.
    refresh();
}

template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::onButtonClicked(scl::IButton* button) {
    const int id = button ? button->window().controlId() : -1;
    if (id == kCancelId) {
        close(0);
        return;
    }
    if (id == kCreateId || id == kCreateAndStartId)
        create(id == kCreateAndStartId);
}

// Entry for the panel's own buttons and for the dialog around it. The choice to start is stored
// because it is needed later, when the reply arrives; setting it on each attempt keeps an earlier
// refused "create and start" from affecting a plain create.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::create(bool andStart) {
    m_createAndStartPressed = andStart;
    updateData(true);
    if (validate())
        createTable();
}

// Finds the check box that belongs to the clicked label and flips it. Rows without a label are
// passed over, and a box without a window is left alone.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::onStaticClicked(scl::IStatic* label) {
    for (const CBoxRow& row : kBoxes) {
        if (row.label < 0 || m_labels[static_cast<std::size_t>(row.label)].get() != label)
            continue;
        scl::ICheckBox& box = *m_boxes[row.box];
        if (box.window().isCreated())
            box.setChecked(!box.isChecked(), true);
        return;
    }
}

// Closes whatever holds the panel: a panel, a widget dialog or a quick dialog, tried in that
// order. With no owner, or one of another kind, the casts give null and the panel closes its own
// form if it has one.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::close(int code) {
    if (auto* panel = dynamic_cast<gui::IZevazPanel*>(m_owner)) {
        panel->hidePanel(code);
        return;
    }
    if (auto* dialog = dynamic_cast<gui::CWidgetZevazDialog*>(m_owner)) {
        dialog->closeDialog(code);
        return;
    }
    if (auto* dialog = dynamic_cast<gui::CQuickZevazDialog*>(m_owner)) {
        dialog->closeDialog(code);
        return;
    }
    if (this->isCreated())
        this->closeForm(code);
}

// Switches the panel's two create buttons and those of its owner together. The owner's are
// recognised by control id, so a hosting window has to give its buttons kCreateId or
// kCreateAndStartId to be included.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::setCreateButtonsEnabled(bool enabled) {
    for (scl::IButton* button : {m_create.get(), m_createAndStart.get()})
        if (button->window().isCreated())
            button->window().setEnabled(enabled);
    // The hosting window's own create buttons follow.
    if (auto* host = dynamic_cast<scl::IWindow*>(m_owner))
        if (host->isCreated())
            for (scl::IWindow* child : host->childWindows())
                if (child->controlId() == kCreateId || child->controlId() == kCreateAndStartId)
                    child->setEnabled(enabled);
}

template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::refresh() {
    PanelBase::refresh();
    const cdm::IDataModelBasics* model = this->modelBasics();
    // Creating needs a configured model, a logged-in player and no create request under way. The
    // null test has to stay first, as the rest of the chain uses the model. Which request counts
    // depends on the club: with club 0 it is kCreateTable, with club 12 it is 505.
    const bool enabled = model && model->isConfigured() && gui::isLoggedIn(model) &&
                         !model->pendingRequests().isRequestPending(
                             m_clubId != 0 ? kCreateClubTable : kCreateTable, 0);
    setCreateButtonsEnabled(enabled);
}

// On success the reply's text is the new table's id in decimal. A text of "4711" with club 12
// gives the template id 4711, records the table and adds it to club 12. The follow-up requests go
// out even when the text is empty or not a number.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::onCreateTableResponse(
    const cdm::CNotification* notification) {
    const CMessage* reply = notification->reply();
    if (!reply || reply->typeId() != kResult || reply->get(keys::Result::resultCode) != 0)
        return;  // the panel stays open
    const CStringUtf8 text = reply->get(keys::Result::text);
    if (!text.isEmpty()) {
        try {
            // The id has to be in the template before it is recorded, and it is parsed first: if
            // that throws, the template's id stays as it was and nothing is stored.
            m_template.tableId = text.toUInt32(10);
            m_parts.tables.applyTableInfo(m_template);
            if (m_clubId != 0) {
                m_parts.clubs.addClubTable(m_clubId, m_template.tableId);
                // Its creator pays at the table through the club that holds it.
                m_parts.clubs.setTablePaymentClub(m_template.tableId, m_clubId);
            }
        } catch (const std::exception&) {
            // Not a number: no table to record.
        }
    }
    // The panel stays open for now; the answer to the club tables request closes it, in
    // onTablesListResponse.
    if (m_clubId != 0) {
        m_parts.clubRequests.requestOwnerClubsList(true, self());
        m_parts.clubRequests.requestClubTablesList(m_template.club, true, self());
        // Starting needs the id of the table, so it is left out when the reply brought none.
        if (m_createAndStartPressed && m_template.tableId != 0)
            m_parts.clubRequests.requestClubTableResume(m_clubId, m_template.tableId, self());
        return;
    }
    // With the server connected the list is fetched first and its answer closes the panel. Without
    // a connection there is no answer to wait for, so it closes at once, with the same code 7.
    if (m_parts.servers.isAppServerConnected())
        m_parts.lobbyRequests.requestTablesList(m_template.GT, true, self());
    else
        close(7);
}

// The table already exists when this runs, so the panel closes with 7 whatever the list request
// brought. Opening the table is extra: it takes a proper list reply, a club and a known id.
template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::onTablesListResponse(
    const cdm::CNotification* notification) {
    const CMessage* reply = notification->reply();
    if (reply && (reply->typeId() == kClubTablesList || reply->typeId() == kTablesList) &&
        shouldOpenCreatedTable())
        m_parts.opener.openTable(m_template, 0, this, true);
    // Comes last, because closing may lead to the panel's deletion; nothing here may use members
    // after it.
    close(7);
}

template <class PanelBase>
void CTableCreationPanelBaseImpl<PanelBase>::onNotification(
    const cdm::CNotification* notification) {
    // Handling a response may close the panel and destroy it. The guarded pointer turns null in
    // that case, and both tests below read it before a member is touched.
    const QPointer<QObject> window(this->qtObject());
    // Responses to other senders' requests pass by here as well; they are left to the base class
    // and the refresh at the end.
    if (notification->kind() == cdm::ntResponse && this->sink().isAddressed(notification)) {
        const CMessage* request = notification->request();
        const std::int32_t type = request ? request->typeId() : -1;
        // Chosen by the request's type, because the answer to a creation is a general result
        // message that does not tell what it answers.
        if (type == kCreateTable || type == kCreateClubTable)
            onCreateTableResponse(notification);
        else if (type == kGetTablesList || type == kGetClubTablesList)
            onTablesListResponse(notification);
    }
    if (!window)
        return;
    PanelBase::onNotification(notification);
    // Login, configuration or pending requests may have changed with any notification, so the
    // buttons are set anew each time.
    if (window && this->isCreated())
        refresh();
}

// The member functions are defined in this source file, so they have to be instantiated here for
// both panel bases. Using the template with a third base needs another line like these.
template class CTableCreationPanelBaseImpl<gui::CWidgetZevazPanel>;
template class CTableCreationPanelBaseImpl<gui::CQuickZevazPanel>;

// ---- the desktop panel ----

CTableCreationDesktopPanel::CTableCreationDesktopPanel(cdm::CClientDataModel* dataModel,
                                                       cc::CNotificationPump* pump,
                                                       const CTableCreationParts& parts,
                                                       gui::IZevazDialog* owner,
                                                       std::int32_t gameType)
    : CTableCreationPanel(dataModel, pump, parts, owner, gameType, 0) {
    // The base was given club 0, so rows and buttons meant for clubs are not made in this panel
    // and a creation takes the lobby path. As with the other controls, the combo objects exist
    // from here on and their windows come later.
    for (auto& combo : m_combos) {
        combo = scl::IComboBox::create(kind(), this);
        combo->setAlign(0);
    }
}

CTableCreationDesktopPanel::~CTableCreationDesktopPanel() = default;

// The ids stand in the order of ECombo. A new enumerator needs its id at the same position; one
// missing at the end of the list would silently be 0.
int CTableCreationDesktopPanel::comboId(ECombo which) {
    static constexpr int kIds[cCount] = {10201, 10203, 10204, 10205, 10206, 10207, 10208, 10209};
    return kIds[which];
}

bool CTableCreationDesktopPanel::exists(ECombo which) {
    return m_combos[which]->comboWindow()->isCreated();
}

// The base version has to run first, since a combo box with a label is made only when that label
// was. The lists are filled after the windows exist, and the template's values are selected at the
// end.
void CTableCreationDesktopPanel::createControls() {
    CTableCreationPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    const struct {
        ECombo combo;
        const char* node;
        int label;  // the label it needs, -1 none
        bool hidden;
    } rows[] = {
        {cGameType, "/cmb-game-type", -1, false},
        {cStakes, "/cmb-low-bet", -1, false},
        {cSeats, "/cmb-num-players", -1, false},
        {cSpeed, "/cmb-table-speed", lSpeed, false},
        {cPotType, "/cmb-pot-type", lPotType, true},
        {cScoringMethod, "/cmb-scoring-method", lScoringMethod, true},
        {cMixedGame, "/cmb-mixed-game-type", lMixedGame, true},
        {cRunItTwice, "/cmb-runittwice", lRunItTwice, true},
    };
    for (const auto& row : rows) {
        scl::IComboBox& box = *m_combos[row.combo];
        const bool labelled =
            row.label < 0 || label(static_cast<ELabel>(row.label)).window().isCreated();
        const bool node = controlExists(row.node, *box.comboWindow());
        if (!labelled || !node) {
            // As in the base panel, a box from an earlier layout is removed when this one has no
            // place for it.
            if (box.comboWindow()->isCreated())
                box.comboWindow()->destroyWindow();
            continue;
        }
        loader.createComboBox(this, comboId(row.combo), nodePath(row.node),
                              row.hidden ? kHiddenStatic : 0, &box);
        if (row.hidden)
            box.comboWindow()->show(false);
    }
    if (exists(cGameType)) {
        std::vector<kel::base::CStringUtf8> keys;
        gameTypeConverter().keys(keys);
        std::vector<std::int32_t> types;
        for (const CStringUtf8& key : keys) {
            // Several names can stand for one type, and 0 is not offered. Names with the values
            // 72, 0, 79 and 72 leave the two entries 72 and 79.
            const std::int32_t value = gameTypeConverter().byName(key).value;
            if (value != 0 && std::find(types.begin(), types.end(), value) == types.end())
                types.push_back(value);
        }
        std::sort(types.begin(), types.end());
        CTableInfo row;
        row.mixedGameTypeName = CStringUtf8();
        for (std::int32_t type : types) {
            // One record is reused to get each type's text from the lobby's list presenter. The
            // type is also stored as the item's data, which is what onComboSelChanged reads back.
            row.GT = type;
            m_combos[cGameType]->addItem(
                utils::TablesListItemPresenter(&row, "game", *this).cellText(), type);
        }
    }
    refillStakes();
    refillSeats();
    if (exists(cSpeed))
        for (std::uint32_t speed : config().speeds)
            m_combos[cSpeed]->addItem(
                gameSpeedConverter().byValue(static_cast<std::int32_t>(speed)).text, speed);
    // Pot types and scoring methods use the same converter and end up in the same field, PType;
    // they are split over two boxes because a game uses one set or the other.
    if (exists(cPotType))
        for (std::int32_t pot : {'F', 'P', 'U'})
            m_combos[cPotType]->addItem(potTypeConverter().byValue(pot).text, pot);
    if (exists(cScoringMethod))
        for (std::int32_t method : {'O', 'T', 'W'})
            m_combos[cScoringMethod]->addItem(potTypeConverter().byValue(method).text, method);
    // The items all carry 0 as data; a mixed game is told by its text, which onComboSelChanged
    // copies into the template.
    if (exists(cMixedGame))
        for (const CStringUtf8& name : config().mixedGames)
            m_combos[cMixedGame]->addItem(name, 0);
    if (exists(cRunItTwice)) {
        const char* keys[] = {"common-string.run-it-twice-mode.off",
                              "common-string.run-it-twice-mode.player-decision",
                              "common-string.run-it-twice-mode.always-on"};
        for (std::size_t i = 0; i < std::size(kRunItTwiceModes); ++i)
            m_combos[cRunItTwice]->addItem(getString(keys[i]), kRunItTwiceModes[i]);
    }
    showTemplate();
}

// Rebuilds the stakes from the configured low bets. Clearing loses the selection, so a caller has
// to run showTemplate afterwards.
void CTableCreationDesktopPanel::refillStakes() {
    if (!exists(cStakes))
        return;
    scl::IComboBox& box = *m_combos[cStakes];
    box.clear();
    // A copy of the template, so the texts follow its present game, money and pot type while the
    // player's own stakes stay untouched.
    CTableInfo row = tableTemplate();
    for (std::int64_t lowBet : config().lowBets) {
        row.smallBlind = lowBet;
        // The big blind is twice the low bet: 50 is listed as stakes of 50 and 100, with 50 as the
        // item's data. onComboSelChanged repeats this rule and has to stay in step.
        row.bigBlind = lowBet * 2;
        box.addItem(utils::TablesListItemPresenter(&row, "stakes", *this).cellText(), lowBet);
    }
}

void CTableCreationDesktopPanel::refillSeats() {
    if (!exists(cSeats))
        return;
    scl::IComboBox& box = *m_combos[cSeats];
    box.clear();
    const std::int32_t g = tableTemplate().GT;
    // Taken as a copy, because the list is replaced below for some games and the configuration
    // must keep its own.
    std::vector<std::uint32_t> seats = config().seats;
    // The Chinese games seat two or their own count.
    if (isChineseGame(g))
        seats = {2, seatsForGameType(g, {})};
    for (std::uint32_t count : seats)
        box.addItem(CStringUtf8::fromUInt64(count), count);
}

// Selects in each box the item whose data equals the template's value. A value not in the list
// leaves the selection as it is.
void CTableCreationDesktopPanel::showTemplate() {
    const CTableInfo& t = tableTemplate();
    const auto select = [this](ECombo which, qint64 data) {
        if (!exists(which))
            return;
        scl::IComboBox& box = *m_combos[which];
        for (int i = 0; i < box.count(); ++i)
            if (box.itemData(i) == data) {
                box.setCurrentIndex(i);
                return;
            }
    };
    select(cGameType, t.GT);
    select(cStakes, t.smallBlind);
    select(cSeats, t.seats);
    if (label(lSpeed).window().isCreated())
        select(cSpeed, t.speed);
    if (label(lPotType).window().isCreated())
        select(cPotType, t.PType);
    // Both this box and the pot type box are asked for PType. With 'T' the pot type box finds no
    // match and keeps its item, while this one selects its entry.
    if (label(lScoringMethod).window().isCreated())
        select(cScoringMethod, t.PType);
    select(cRunItTwice, t.runItTwiceMode);
}

// Writes the chosen item into the template, then lets onSettingsChanged adapt the rest. An index
// below 0 means nothing is selected and must not reach the template.
void CTableCreationDesktopPanel::onComboSelChanged(scl::IComboBox* combo, int index) {
    if (index < 0 || !combo)
        return;
    CTableInfo& t = tableTemplate();
    const qint64 data = combo->itemData(index);
    const int id = combo->comboWindow()->controlId();
    if (id == comboId(cGameType)) {
        t.GT = static_cast<std::int32_t>(data);
    } else if (id == comboId(cStakes)) {
        // Both blinds are set together so they keep the ratio shown in the list: data 50 gives 50
        // and 100.
        t.smallBlind = data;
        t.bigBlind = data * 2;
    } else if (id == comboId(cSeats)) {
        t.seats = static_cast<std::uint32_t>(data);
    } else if (id == comboId(cSpeed)) {
        t.speed = static_cast<std::uint32_t>(data);
    } else if (id == comboId(cPotType) || id == comboId(cScoringMethod)) {
        // The two boxes write the same field, so the last choice made in either of them counts.
        t.PType = static_cast<std::int32_t>(data);
    } else if (id == comboId(cMixedGame)) {
        t.mixedGameTypeName = combo->itemText(index);
    } else if (id == comboId(cRunItTwice)) {
        // The item's position is the index into the mode table; the test keeps an item added to
        // the box alone from reading past its end.
        if (index < static_cast<int>(std::size(kRunItTwiceModes)))
            t.runItTwiceMode = kRunItTwiceModes[index];
    }
    onSettingsChanged();
}

// The base may correct the pot type and the seats and have lists refilled, so the selections are
// restored after it, not before.
void CTableCreationDesktopPanel::onSettingsChanged() {
    CTableCreationPanel::onSettingsChanged();
    showTemplate();
}

void CTableCreationDesktopPanel::onStakeRulesChanged() {
    refillStakes();
}

// The base sets the seat count in the template, then the list is rebuilt for the new game.
// onSettingsChanged selects the count once this returns.
void CTableCreationDesktopPanel::onSeatRulesChanged() {
    CTableCreationPanel::onSeatRulesChanged();
    refillSeats();
}

// The base decides about the labels first; each box then takes over the state of its label, so the
// game rules are tested in one place.
void CTableCreationDesktopPanel::updateGameTypeRows(std::int32_t gameType) {
    CTableCreationPanel::updateGameTypeRows(gameType);
    const auto shown = [this](ELabel which) {
        return label(which).window().isCreated() && !label(which).window().isHidden();
    };
    if (exists(cPotType))
        m_combos[cPotType]->comboWindow()->show(shown(lPotType));
    if (exists(cScoringMethod))
        m_combos[cScoringMethod]->comboWindow()->show(shown(lScoringMethod));
    if (exists(cMixedGame))
        m_combos[cMixedGame]->comboWindow()->show(shown(lMixedGame));
    // Its label does not depend on the game type, but the box was created hidden, so it still
    // needs this call to appear.
    if (exists(cRunItTwice))
        m_combos[cRunItTwice]->comboWindow()->show(shown(lRunItTwice));
}

}  // namespace Zevaz::forms
