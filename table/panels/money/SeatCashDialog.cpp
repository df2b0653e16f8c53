/*
 * Runs the dialog in which a player picks the amount to bring to a cash table, either on sitting
 * down or when adding chips. Each figure is computed from a snapshot made by facts(), and
 * updateAmounts and updateLabels put the results into the controls, in that order. The edit, the
 * slider and the preset buttons all change one amount, held in minor units and as the typed
 * number. canClose reads the edits back and checks them, onClose stores the seating options, and
 * answerSeatCash sends the table request once a result is there.
 */
#include "table/panels/money/SeatCashDialog.h"

#include <QLineEdit>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/manager/GameOptions.h"
#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/panels/PanelStyles.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

enum class ControlKind { Static, Edit, HyperLink, Button, TrackBar, CheckBox };

// Decides two things in this dialog: whether createControls shows a point value in place of the
// blinds, and whether a game update may close the dialog in onNotification.
bool isChineseOrSpecialStakes(std::int32_t gameType) {
    return gameType == 'N' || gameType == 'F' || gameType == 'U' || gameType == 'I' ||
           gameType == 'L' || gameType == 'M';
}

// Adapter between the dialog's options interface and the application's options object, which it
// points to but does not own. With a null pointer, reading gives a default CSeatingOptions and the
// setters do nothing.
class CAppSeatingOptions : public ISeatingOptionsStore {
public:
    explicit CAppSeatingOptions(cc::CGameOptions* options) : m_options(options) {}
    CSeatingOptions seatingOptions() const override {
        CSeatingOptions options;
        if (!m_options)
            return options;
        options.quickSeating = m_options->isQuickSeatingEnabled();
        options.quickSeatingAmountBb = m_options->quickSeatingAmountInBb();
        options.autoRebuy = m_options->isAutoRebuyEnabled();
        options.autoRebuyMinLimitBb = m_options->autoRebuyMinLimitInBb();
        options.autoRebuyAmountBb = m_options->autoRebuyAmountInBb();
        return options;
    }
    // A null amount changes the switch and leaves the stored amount alone. onClose relies on this
    // when the box is unticked, so the amount the player used before is kept for the next time.
    void setQuickSeating(bool enabled, const std::int64_t* amountBb) override {
        if (!m_options)
            return;
        m_options->setQuickSeatingEnabled(enabled);
        if (amountBb)
            m_options->setQuickSeatingAmountInBb(*amountBb);
    }
    void setAutoRebuy(bool enabled, std::int64_t minLimitBb, std::int64_t amountBb) override {
        if (!m_options)
            return;
        m_options->setAutoRebuyEnabled(enabled);
        m_options->setAutoRebuyMinLimitInBb(minLimitBb);
        m_options->setAutoRebuyAmountInBb(amountBb);
    }

private:
    cc::CGameOptions* m_options;
};

// Stands in when the constructor is given an empty clock function, so m_now can be called without
// a test.
CSeatCashDialog::UtcNow systemClock() {
    return [] { return utcNowAsString(); };
}

}  // namespace

std::unique_ptr<ISeatingOptionsStore> appSeatingOptions(cc::CGameOptions* options) {
    return std::make_unique<CAppSeatingOptions>(options);
}

namespace {

using K = ControlKind;
// In creation order (which is the tab order).
}  // namespace

// One control of the dialog: its node, id, kind and text key (a tool tip for the info statics).
struct CSeatCashControlDef {
    // Names the layout node and is also the key under which the control is stored and found again,
    // so the literals used in the methods below must match this spelling.
    const char* path;
    // Compared with the id constants in the event handlers. OK and Cancel carry 1 and 0 because
    // onButtonClicked hands their ids on as close codes.
    int id;
    ControlKind kind;
    // Null gives the control an empty caption, to be filled later or left blank.
    const char* textKey;
    // Read for statics alone; createControl ignores it for the other kinds.
    const char* toolTipKey;
    // True puts the control into the group that the section link folds and unfolds, see
    // createSection.
    bool inSection;
};

namespace {

// In creation order (which is the tab order).
const CSeatCashControlDef kControls[] = {
    {"/label_balance", 11515, K::Static, "dlg.seat-cash.lbl-account-balance", nullptr, false},
    {"/label_balance_val", 11516, K::Static, "dlg.seat-cash.lbl-balance-value", nullptr, false},
    {"/label-conversion", -1, K::Static, nullptr, nullptr, false},
    {"/label-exchange-rate-caption", -1, K::Static, nullptr, nullptr, false},
    {"/label-exchange-rate", -1, K::Static, nullptr, nullptr, false},
    {"/label_blinds", 11527, K::Static, nullptr, nullptr, false},
    {"/label-not-enough-money", 11524, K::Static, nullptr, nullptr, false},
    {"/edt_money", 11501, K::Edit, nullptr, nullptr, false},
    {"/label-amount-points", -1, K::Static, nullptr, nullptr, false},
    {"/label-timeout", -1, K::Static, "dlg.seat-cash.lbl-timeout-cap", nullptr, false},
    {"/label-timeout-val", 11525, K::Static, nullptr, nullptr, false},
    {"/label-timeout-comment", 11526, K::Static, "dlg.seat-cash.lbl-timeout-comment", nullptr,
     false},
    {"/hyperlink_cashier", 11506, K::HyperLink, "dlg.seat-cash.hyperlink-cashier", nullptr, false},
    {"/btn_cashier", 11523, K::Button, "dlg.seat-cash.hyperlink-cashier", nullptr, false},
    {"/btn_money_min", 11528, K::Button, "dlg.seat-cash.btn-money-min", nullptr, false},
    {"/btn_money_intermediate1", 11529, K::Button, nullptr, nullptr, false},
    {"/btn_money_intermediate2", 11530, K::Button, nullptr, nullptr, false},
    {"/btn_money_max", 11531, K::Button, "dlg.seat-cash.btn-money-max", nullptr, false},
    {"/money_slider", 11532, K::TrackBar, nullptr, nullptr, false},
    {"/quick-seating-divider", -1, K::Static, nullptr, nullptr, true},
    {"/auto-rebuy-divider", -1, K::Static, nullptr, nullptr, true},
    {"/chk_quick_seating", 11533, K::CheckBox, "dlg.seat-cash.chk-quick-seating", nullptr, true},
    {"/chk_auto_rebuy", 11534, K::CheckBox, "dlg.seat-cash.chk-auto-rebuy", nullptr, true},
    {"/chk_apply_to_all_tables", 11535, K::CheckBox, "dlg.seat-cash.chk-apply-to-all-tables",
     nullptr, true},
    {"/st-quick-seating-info", -1, K::Static, nullptr, "dlg.seat-cash.quick-seating-info", true},
    {"/st-auto-rebuy-info", -1, K::Static, nullptr, "dlg.seat-cash.auto-rebuy-info", true},
    {"/st_apply_to_all_tables_info", -1, K::Static, nullptr,
     "dlg.seat-cash.apply-to-all-tables-info", true},
    {"/st_auto_rebuy_text_info", -1, K::Static, "dlg.seat-cash.st-auto-rebuy-text-info", nullptr,
     true},
    {"/edt_quick_seating_amount", 11536, K::Edit, nullptr, nullptr, true},
    {"/edt_auto_rebuy_min_limit", 11537, K::Edit, nullptr, nullptr, true},
    {"/edt_auto_rebuy_amount", 11538, K::Edit, nullptr, nullptr, true},
    {"/st_quick_seating_amount", -1, K::Static, "dlg.seat-cash.st-quick-seating-amount", nullptr,
     true},
    {"/st_quick_seating_amount_bb", -1, K::Static, "dlg.seat-cash.st-bb", nullptr, true},
    {"/st_auto_rebuy_min_limit", -1, K::Static, "dlg.seat-cash.st-auto-rebuy-min-limit", nullptr,
     true},
    {"/st_auto_rebuy_min_limit_bb", -1, K::Static, "dlg.seat-cash.st-bb", nullptr, true},
    {"/st_auto_rebuy_amount", -1, K::Static, "dlg.seat-cash.st-auto-rebuy-amount", nullptr, true},
    {"/st_auto_rebuy_amount_bb", -1, K::Static, "dlg.seat-cash.st-bb", nullptr, true},
    {"/lnk_quick_seating_and_auto_rebuy", 11539, K::HyperLink,
     "dlg.seat-cash.lnk-quick-seating-and-auto-rebuy", nullptr, false},
    {"/btn_ok", 1, K::Button, "common-string.button.ok", nullptr, false},
    {"/btn_cancel", 0, K::Button, "common-string.button.cancel", nullptr, false},
};

// The edits of big-blind counts, with the field each one holds.
const char* const kBbEdits[] = {"/edt_quick_seating_amount", "/edt_auto_rebuy_min_limit",
                                "/edt_auto_rebuy_amount"};

}  // namespace

// The sit-down form: the caller passes the buy-in range it received. The members set here are what
// facts() starts from, so they must be in place before any amount is asked for.
CSeatCashDialog::CSeatCashDialog(const gui::CTableModelParts& parts, cc::CNotificationPump* pump,
                                 gui::CZevazDialogsHolder* ownerHolder,
                                 std::unique_ptr<ISeatingOptionsStore> options,
                                 std::uint32_t tableId, std::int32_t playerEntryIndex,
                                 const CSitDownBuyInRange& range, bool tableAutoRebuyEnabled,
                                 std::int64_t autoRebuyMinLimitBb, std::int64_t autoRebuyAmountBb,
                                 UtcNow now)
    : CTableSkinned(parts.model, pump, ownerHolder, false),
      m_parts(parts),
      m_options(std::move(options)),
      m_tableId(tableId),
      m_playerEntryIndex(playerEntryIndex),
      m_now(now ? std::move(now) : systemClock()),
      m_tableAutoRebuyEnabled(tableAutoRebuyEnabled),
      m_autoRebuyMinLimitBb(autoRebuyMinLimitBb),
      m_autoRebuyAmountBb(autoRebuyAmountBb),
      m_slider(scl::ITrackBar::create(kind(), this)) {
    m_facts.range = range;
    // Without a model the range stays usable, while account, table and currency figures keep their
    // defaults.
    if (m_parts.model) {
        m_currencies.accountCurrencyId =
            static_cast<std::int32_t>(m_parts.account->details().preferedCurrencyId);
        const CTableInfo table = m_parts.tablesStore->getTableInfo(tableId);
        m_tableMoneyType = table.MT;
        m_currencies.tableMoneyType = table.MT;
        m_tableFlags = table.tableFlags;
        // The lobby has usually read the currencies long before: their next update may never
        // come, and without them the balance, and so every amount, would read 0.
        if (m_parts.currencies->getCurrencyId(table.MT) != 0) {
            m_currencies.onCurrenciesUpdated(m_parts);
            m_currencies.onExchangeRatesUpdated(m_parts);
        }
    }
}

// The form for adding chips. It delegates with an empty range and then marks the add mode, which
// changes the captions, the refusal text and the handling of a cancel.
CSeatCashDialog::CSeatCashDialog(const gui::CTableModelParts& parts, cc::CNotificationPump* pump,
                                 gui::CZevazDialogsHolder* ownerHolder,
                                 std::unique_ptr<ISeatingOptionsStore> options,
                                 std::uint32_t tableId, std::int32_t playerEntryIndex,
                                 bool tableAutoRebuyEnabled, std::int64_t autoRebuyMinLimitBb,
                                 std::int64_t autoRebuyAmountBb, UtcNow now)
    : CSeatCashDialog(parts, pump, ownerHolder, std::move(options), tableId, playerEntryIndex,
                      CSitDownBuyInRange{}, tableAutoRebuyEnabled, autoRebuyMinLimitBb,
                      autoRebuyAmountBb, std::move(now)) {
    m_facts.addMode = true;
    // There is no received range here, so the empty one is stamped with the current time. The
    // member clock is used because the parameter was moved from above and may have been empty to
    // begin with.
    m_facts.range.receivedAt = m_now();
}

CSeatCashDialog::~CSeatCashDialog() = default;

CStringUtf8 CSeatCashDialog::getLayoutPath() const {
    // A portrait screen takes the skin's upright layout where it has one.
    const CStringUtf8 base = "/seat_cash";
    if (gui::screenOrientation() == 1 && getResLoader().hasNode(base + "_vertical"))
        return base + "_vertical";
    return base;
}

CStringUtf8 CSeatCashDialog::getCaption() const {
    // Adding chips at a seat already taken is no buy-in to the player.
    return withTableName(m_facts.addMode ? "dlg.seat-cash.lbl-caption-add"
                                         : "dlg.seat-cash.lbl-caption");
}

CStringUtf8 CSeatCashDialog::withTableName(const char* key) const {
    CStringUtf8 caption = getString(key);
    if (!m_parts.model)
        return caption;
    // The id is compared because the store can hand back a record that is not this table's; in
    // that case, or with an empty name, the caption goes without a suffix.
    const CTableInfo table = m_parts.tablesStore->getTableInfo(m_tableId);
    if (table.tableId == m_tableId && !table.name.isEmpty())
        caption = caption + " - " + table.name;
    return caption;
}

// ---- the rules over the data model ----

CBuyInFacts CSeatCashDialog::facts() const {
    // Each call builds a new snapshot: the fixed part from m_facts, then the money, the clock and,
    // with a model, the table and account data. Two calls can therefore differ. A method that
    // needs several figures to agree should take one snapshot and pass it on, as updateAmounts,
    // updateLabels and canClose do.
    CBuyInFacts f = m_facts;
    f.money = m_currencies.money;
    f.now = m_now();
    if (m_parts.model)
        readBuyInFacts(m_parts, m_tableId, m_playerEntryIndex, f);
    return f;
}

std::int64_t CSeatCashDialog::minimumAmount(bool* minRaised) const {
    return forms::minimumAmount(facts(), minRaised);
}

std::int64_t CSeatCashDialog::maximumAmount() const {
    return forms::maximumAmount(facts());
}

std::int64_t CSeatCashDialog::availableBalance() const {
    return forms::availableBalance(facts());
}

std::int64_t CSeatCashDialog::intermediateMoney(int k) const {
    return forms::intermediateMoney(facts(), k);
}

// ---- controls ----

scl::IStatic* CSeatCashDialog::staticAt(const char* path) const {
    const auto it = m_statics.find(path);
    return it != m_statics.end() && it->second->window().isCreated() ? it->second.get() : nullptr;
}
scl::IButton* CSeatCashDialog::buttonAt(const char* path) const {
    const auto it = m_buttons.find(path);
    return it != m_buttons.end() && it->second->window().isCreated() ? it->second.get() : nullptr;
}
scl::IEdit* CSeatCashDialog::editAt(const char* path) const {
    const auto it = m_edits.find(path);
    return it != m_edits.end() && it->second->window().isCreated() ? it->second.get() : nullptr;
}
scl::ICheckBox* CSeatCashDialog::checkBoxAt(const char* path) const {
    const auto it = m_checks.find(path);
    return it != m_checks.end() && it->second->window().isCreated() ? it->second.get() : nullptr;
}
// The slider object exists from the constructor on, whether or not the layout has a node for it.
// What counts is whether its window was created.
scl::ITrackBar* CSeatCashDialog::slider() const {
    return trackWindow(*m_slider).isCreated() ? m_slider.get() : nullptr;
}

namespace {
// These overloads let null pass through, so the result of a finder can be handed over without a
// test and one loop can cover controls of different kinds.
scl::IWindow* windowOf(scl::IStatic* c) {
    return c ? &c->window() : nullptr;
}
scl::IWindow* windowOf(scl::IButton* c) {
    return c ? &c->window() : nullptr;
}
scl::IWindow* windowOf(scl::IEdit* c) {
    return c ? &c->window() : nullptr;
}
scl::IWindow* windowOf(scl::ICheckBox* c) {
    return c ? &c->window() : nullptr;
}
}  // namespace

void CSeatCashDialog::setStaticText(const char* path, const CStringUtf8& value) {
    if (scl::IStatic* control = staticAt(path))
        control->window().setText(value);
}

// A path is looked up among statics, buttons, edits and check boxes, and whatever is found is
// switched. Links and the slider are not covered; updateLabels handles the slider through
// trackWindow.
void CSeatCashDialog::showControl(const char* path, bool on) {
    for (scl::IWindow* w : {windowOf(staticAt(path)), windowOf(buttonAt(path)),
                            windowOf(editAt(path)), windowOf(checkBoxAt(path))})
        if (w)
            w->show(on);
}

void CSeatCashDialog::enableControl(const char* path, bool on) {
    for (scl::IWindow* w : {windowOf(staticAt(path)), windowOf(buttonAt(path)),
                            windowOf(editAt(path)), windowOf(checkBoxAt(path))})
        if (w)
            w->setEnabled(on);
}

void CSeatCashDialog::createControl(const CSeatCashControlDef& def) {
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = nodePath(def.path);
    // Returning before a map entry is made is what lets createControls tell, by counting entries,
    // whether a cashier control was created.
    if (!loader.hasNode(path))
        return;
    const CStringUtf8 caption = def.textKey ? text(def.textKey) : CStringUtf8();
    // The refusal text starts hidden; updateLabels shows it once there is a reason to show.
    // Buttons do not use this style, they get the panel's own.
    const std::uint32_t style =
        std::string(def.path) == "/label-not-enough-money" ? scl::kFlagHidden : 0;
    switch (def.kind) {
        case ControlKind::Static: {
            // The map owns the control before the loader gives it a window, so an entry may exist
            // without one. That is why the finders also ask isCreated.
            auto& control = m_statics[def.path];
            control = scl::IStatic::create(kind());
            loader.createStatic(this, def.id, path, style, caption, control.get());
            if (def.toolTipKey)
                control->control().setToolTip(text(def.toolTipKey));
            break;
        }
        case ControlKind::Edit: {
            auto& control = m_edits[def.path];
            control = scl::IEdit::create(kind(), this);
            loader.createEdit(this, def.id, path, style, caption, control.get());
            break;
        }
        case ControlKind::HyperLink: {
            auto& control = m_links[def.path];
            control = scl::IHyperLink::create(kind(), this);
            loader.createHyperLink(this, def.id, path, style, caption, control.get());
            break;
        }
        case ControlKind::Button: {
            auto& control = m_buttons[def.path];
            control = scl::IButton::create(kind(), this);
            loader.createButton(this, def.id, path, kTablePanelButtonStyle, caption, control.get());
            break;
        }
        case ControlKind::TrackBar:
            // The slider was made in the constructor and is kept in its own member, so here it is
            // only given a window.
            loader.createTrackBar(this, def.id, path, style, m_slider.get());
            break;
        case ControlKind::CheckBox: {
            auto& control = m_checks[def.path];
            control = scl::ICheckBox::create(kind(), this);
            loader.createCheckBox(this, def.id, path, style, caption, control.get());
            break;
        }
    }
}

// Builds the controls and gives them their first contents. The order matters: the table's facts
// come first because the texts are formatted with its money type, then the controls, then the
// starting options, and last the amounts and labels, which write into controls that must exist by
// then.
void CSeatCashDialog::createControls() {
    CWidgetZevazDialog::createControls();
    // The window's frame names the same action as its caption.
    setText(withTableName(m_facts.addMode ? "dlg.seat-cash.caption-add" : "dlg.seat-cash.caption"));
    CTableInfo table;
    if (m_parts.model)
        table = m_parts.tablesStore->getTableInfo(m_tableId);
    m_tableMoneyType = table.MT;
    m_tableFlags = table.tableFlags;

    // The game: pot type (where it names the game), game type, rapid mark.
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/label_game_type_val"))) {
        const std::int32_t g = table.GT;
        // A game whose name already covers the pot type gets an empty first placeholder, so the
        // pot type is not said twice.
        const bool noPotType = !namesPotType(g);
        const CStringUtf8 info = fillPlaceholders(
            getString("dlg.seat-cash.lbl-game-info"),
            {noPotType ? CStringUtf8() : itemText(potTypeConverter().byValue(table.PType)),
             itemText(gameTypeConverter().byValue(table.GT)),
             (m_tableFlags & table_flags::kFastFold) ? getString("dlg.seat-cash.lbl-rapid-game")
                                                     : CStringUtf8()});
        // This label is not in kControls, since its text has to be put together from the table's
        // facts. A skin without the node goes without the line.
        auto& control = m_statics["/label_game_type_val"];
        control = scl::IStatic::create(kind());
        loader.createStatic(this, kGameTypeId, nodePath("/label_game_type_val"), 0, info,
                            control.get());
    }

    // Remembers whether the link to the cashier was made. Its row must stay ahead of the button's
    // row in kControls, because the button's branch decides by this flag.
    bool cashierMade = false;
    for (const auto& row : kControls) {
        const CSeatCashControlDef& def = row;
        const std::string path = row.path;
        if (path == "/label-timeout" || path == "/label-timeout-val") {
            try {
                createControl(def);
            } catch (const std::exception&) {
                // the countdown is optional
            }
            continue;
        }
        if (path == "/hyperlink_cashier") {
            try {
                createControl(def);
                // Reached only if creation did not throw. The count is still needed, as
                // createControl returns quietly when the skin has no such node.
                cashierMade = m_links.count(row.path) != 0;
            } catch (const std::exception&) {
            }
            continue;
        }
        if (path == "/btn_cashier") {
            try {
                createControl(def);
                // One way to the cashier is enough. With neither link nor button the dialog fails
                // with an error; if the button alone fails, the catch below swallows it because
                // the link can do the same job.
                if (m_buttons.count(row.path) == 0 && !cashierMade)
                    throw kel::base::ELogicError("dlg.seat-cash.error.no-cashier");
            } catch (const std::exception&) {
                if (!cashierMade)
                    throw;
            }
            continue;
        }
        createControl(def);
    }

    // Stakes "small/big". A table played for points names what a point is worth; the amount's
    // points are shown beside the box, as the table counts the buy-in in points.
    CStringUtf8 stakes = fillPlaceholders("%1/%2", {formatFunds(table.smallBlind, m_tableMoneyType),
                                                    formatFunds(table.bigBlind, m_tableMoneyType)});
    if (isChineseOrSpecialStakes(table.GT)) {
        // From here on showAmountInPoints divides by this value. A negative blind is raised to 0,
        // which that method takes as no points to show.
        m_pointValue = std::max<std::int64_t>(table.smallBlind, 0);
        stakes = fillPlaceholders(getString("common-string.table-stakes-chinese-fmt-ext"),
                                  {formatFunds(table.smallBlind, m_tableMoneyType)});
    } else if (isAnteOnlyTable(table)) {
        // An ante-only table has no blinds: its stakes read as the lobby and the title say.
        stakes = fillPlaceholders(getString("common-string.table-stakes-ante-only-fmt"),
                                  {formatFunds(table.smallBlind, m_tableMoneyType)});
    }
    setStaticText("/label_blinds", stakes);

    // The seating section starts from the application's options.
    const CSeatingOptions options = m_options ? m_options->seatingOptions() : CSeatingOptions{};
    // An auto-rebuy amount of 0 means the caller brought no settings for this table. Then the
    // switch, the limit and the amount are all taken from the player's options together, so values
    // from two sources are not mixed.
    bool autoRebuy = m_tableAutoRebuyEnabled;
    if (m_autoRebuyAmountBb == 0) {
        autoRebuy = options.autoRebuy;
        m_autoRebuyMinLimitBb = options.autoRebuyMinLimitBb;
        m_autoRebuyAmountBb = options.autoRebuyAmountBb;
    }
    m_quickSeatingAmountBb = options.quickSeatingAmountBb;
    if (scl::ICheckBox* box = checkBoxAt("/chk_auto_rebuy"))
        box->setChecked(autoRebuy, false);
    if (scl::ICheckBox* box = checkBoxAt("/chk_quick_seating"))
        box->setChecked(options.quickSeating, false);
    for (const char* path : kBbEdits)
        if (scl::IEdit* edit = editAt(path))
            edit->setIntValidator(true, amountEditLocale(), INT_MIN, INT_MAX);

    // Amounts go before labels: updateAmounts enables the preset buttons, and updateLabels
    // switches them off again for a fixed buy-in. In the other order a fixed table would end up
    // with working buttons.
    updateAmounts();
    updateLabels();
}

// Gathers the rows marked inSection into one group that the section link folds and unfolds. It has
// to run after the controls exist, since rows without a window are passed over. Buttons, links and
// the slider are not looked up, so marking such a row would have no effect.
void CSeatCashDialog::createSection() {
    for (const auto& row : kControls) {
        if (!row.inSection)
            continue;
        for (scl::IWindow* w : {windowOf(staticAt(row.path)), windowOf(editAt(row.path)),
                                windowOf(checkBoxAt(row.path))})
            if (w)
                addGroupControl(w);
    }
    const auto link = m_links.find("/lnk_quick_seating_and_auto_rebuy");
    // The link is the anchor and the handle of the group. Without it the player could not unfold
    // the section, so the group is then left as laid out.
    if (link != m_links.end() && link->second->linkWindow().isCreated()) {
        setGroupAnchor(&link->second->linkWindow());
        recomputeGroupOffset();
        toggleControlGroup(false);
    }
}

// Runs once the layout is in place: fills the edits, works out the offer, draws the labels, sets
// up the section, and then starts the countdown and asks for currency data. If the layout could
// not be loaded, none of this happens.
void CSeatCashDialog::loadLayout() {
    if (!loadLayoutOrWarn())
        return;
    // This is the step that fills the three big-blind edits from their fields; updateAmounts
    // writes the money edit alone.
    updateData(false);
    updateAmounts();
    updateTimeoutLabels();
    updateLabels();
    createSection();
    // Focus goes to the amount only if the player can pay the minimum. The work is posted instead
    // of done here, and the edit is looked up again when the task runs.
    if (hasEnoughFor(facts(), minimumAmount()))
        postTask(
            [this] {
                if (scl::IEdit* edit = editAt("/edt_money")) {
                    edit->window().setFocus();
                    edit->selectAll();
                }
            },
            true);
    // Ticks once a second while the range is good. A range that has already run out starts no
    // timer, so the countdown is drawn just the once from above.
    if (m_facts.range.isValid(m_now()))
        setTimer(kTimerId, 1000, true);
    if (m_parts.model) {
        // The amounts drawn so far may rest on old or absent rates. When the lists are updated,
        // the two currency cases in onNotification recompute amounts and labels.
        m_parts.accountRequests->requestCurrencyList(static_cast<const gui::IZevazDialog*>(this));
        m_parts.accountRequests->requestCurrencyExchangeRateList(
            static_cast<const gui::IZevazDialog*>(this));
    }
}

// Prefers the translated string; a key without one falls back to the item's built-in text, so the
// game line does not show a bare key.
CStringUtf8 CSeatCashDialog::itemText(const CValueTextItem& item) const {
    return hasString(item.key) ? getString(item.key) : item.text;
}

// Moves values between fields and edits: false writes fields to edits, true reads edits into
// fields. Reading stops at the first bad box, reports it and returns false; boxes read before it
// have already changed their fields. An edit the skin lacks is skipped and its field keeps its
// value.
bool CSeatCashDialog::updateData(bool save) {
    if (!isCreated())
        return false;
    // Must stay in the order of kBbEdits, and so must bbIds below: one index picks the edit, its
    // field and the id that is reported.
    std::int64_t* const bbFields[] = {&m_quickSeatingAmountBb, &m_autoRebuyMinLimitBb,
                                      &m_autoRebuyAmountBb};
    if (!save) {
        if (scl::IEdit* edit = editAt("/edt_money"))
            edit->window().setText(formatMoneyEditAmount(
                roundToInt64(toMinorUnits(m_typedAmount, m_tableMoneyType)), m_tableMoneyType));
        for (std::size_t i = 0; i < 3; ++i)
            if (scl::IEdit* edit = editAt(kBbEdits[i]))
                edit->window().setText(
                    std::to_string(static_cast<std::int32_t>(*bbFields[i])).c_str());
        return true;
    }
    if (scl::IEdit* edit = editAt("/edt_money")) {
        CStringUtf8 typed;
        edit->window().getText(typed);
        // An unreadable amount is not the same as 0: the empty optional leaves m_typedAmount as it
        // was and blocks the OK, while a typed 0 goes on to the range check in canClose.
        const std::optional<double> value = parseEditNumber(typed);
        if (!value) {
            reportBadValue(kAmountEditId);
            return false;
        }
        m_typedAmount = *value;
    }
    const int bbIds[] = {kQuickSeatingAmountId, kAutoRebuyMinLimitId, kAutoRebuyAmountId};
    for (std::size_t i = 0; i < 3; ++i) {
        scl::IEdit* edit = editAt(kBbEdits[i]);
        if (!edit)
            continue;
        CStringUtf8 typed;
        edit->window().getText(typed);
        // Only whole numbers pass: 20 is taken, while 2.5 is cast to 2, differs from what was
        // typed and is reported.
        const std::optional<double> value = parseEditNumber(typed);
        // The range first: a cast of a value beyond it is undefined.
        if (!value || *value < INT_MIN || *value > INT_MAX ||
            *value != static_cast<double>(static_cast<std::int32_t>(*value))) {
            reportBadValue(bbIds[i]);
            return false;
        }
        *bbFields[i] = static_cast<std::int32_t>(*value);
    }
    return true;
}

// The amount into the box, and into the value the form writes back into it: the form's
// exchange after the dialog is made would otherwise put the 0 it started with over it.
void CSeatCashDialog::writeAmount(std::int64_t amount) {
    // Both forms are set together: the exact minor units, which canClose uses when there is no
    // amount edit, and the typed number, which it uses when there is one. The slider is left alone
    // here, see setAmount.
    m_heldAmount = amount;
    m_typedAmount = fromMinorUnits(static_cast<double>(amount), m_tableMoneyType);
    if (scl::IEdit* edit = editAt("/edt_money"))
        edit->window().setText(formatMoneyEditAmount(amount, m_tableMoneyType));
    showAmountInPoints(amount);
}

// Shows how many whole points an amount buys, rounded down. With a point worth 100, an amount of
// 2550 reads as 25 points, and a negative amount as 0. A point value of 0 or less clears the
// label, which also keeps the division from meeting a zero.
void CSeatCashDialog::showAmountInPoints(std::int64_t amount) {
    if (m_pointValue <= 0) {
        setStaticText("/label-amount-points", CStringUtf8());
        return;
    }
    const std::int64_t points = std::max<std::int64_t>(amount, 0) / m_pointValue;
    setStaticText("/label-amount-points",
                  fillPlaceholders(getString("dlg.seat-cash.lbl-amount-points"),
                                   {CStringUtf8(std::to_string(points).c_str())}));
}

// For changes that do not come from the slider: writes the amount and then moves the slider to
// match. The slider's own handler calls writeAmount instead, so a drag is not answered by
// repositioning the bar under the player's hand.
void CSeatCashDialog::setAmount(std::int64_t amount) {
    writeAmount(amount);
    if (scl::ITrackBar* bar = slider())
        bar->setValue(sliderPosition(amount, m_sliderStep));
}

// Works out the offer anew and writes it into the box, replacing whatever the player had typed.
// Call it when the facts change, not merely to redraw, and follow it with updateLabels.
void CSeatCashDialog::updateAmounts() {
    if (!isCreated())
        return;
    const CBuyInFacts f = facts();
    setStaticText("/label_balance_val",
                  fillPlaceholders(getString("dlg.seat-cash.lbl-balance-value"),
                                   {formatFunds(forms::availableBalance(f), m_tableMoneyType)}));
    const std::int64_t m = forms::lowestAmount(f);
    const std::int64_t max = forms::maximumAmount(f);
    // The proposal is raised to the lowest amount allowed, so the box does not open on a value
    // that OK would refuse for being too small.
    const std::int64_t w = std::max(proposedAmount(f), m);
    // Keeps the slider's range from turning inside out. With a lowest amount of 4000 and a maximum
    // of 2500, both ends become 4000. canClose uses the maximum without this correction, so in
    // that state it still refuses every amount.
    const std::int64_t M = std::max(max, m);
    writeAmount(w);
    // The last amounts passed tell how to caption the middle buttons: the big blind when presets
    // are counted in it, otherwise 0.
    const CAmountButtons buttons =
        amountButtons(*this, m, M, forms::intermediateMoney(f, 1), forms::intermediateMoney(f, 2),
                      presetsInBigBlinds(f) ? f.bigBlind : 0, m_tableMoneyType);
    // The ends of the range, each on its button in the table's money.
    if (scl::IButton* button = buttonAt("/btn_money_min"))
        button->window().setText(fillPlaceholders(getString("dlg.seat-cash.btn-money-min"),
                                                  {formatFunds(m, m_tableMoneyType)}));
    if (scl::IButton* button = buttonAt("/btn_money_max"))
        button->window().setText(fillPlaceholders(getString("dlg.seat-cash.btn-money-max"),
                                                  {formatFunds(M, m_tableMoneyType)}));
    if (scl::IButton* button = buttonAt("/btn_money_intermediate1"))
        button->window().setText(buttons.firstCaption);
    if (scl::IButton* button = buttonAt("/btn_money_intermediate2"))
        button->window().setText(buttons.secondCaption);
    // The state set here is for the range alone. Whether the buy-in is fixed is not looked at,
    // which is why updateLabels has to run later.
    enableControl("/btn_money_intermediate1", buttons.firstEnabled);
    enableControl("/btn_money_intermediate2", buttons.secondEnabled);
    enableControl("/btn_money_max", buttons.maxEnabled);
    showControl("/btn_money_intermediate1", buttons.firstShown);
    showControl("/btn_money_intermediate2", buttons.secondShown);
    showControl("/btn_money_max", buttons.maxShown);
    // The slider spans every amount OK accepts. When adding chips the start amount can be the
    // most he may add, and a slider starting there could not move at all.
    if (scl::ITrackBar* bar = slider()) {
        // The step must be stored before setAmount runs below, because the amount is converted to
        // a slider position with it, and onTrackBarChanged uses the same step to convert back.
        m_sliderStep = sliderStepFor(M);
        setSliderRange(*bar, m_sliderStep, m, M, w);
    }
    // Twice the minimum is offered, capped at the maximum.
    const std::int64_t twice = m > INT64_MAX / 2 ? INT64_MAX : 2 * m;
    if (twice >= w)
        setAmount(std::min(twice, M));
    // Selected once it is written: an amount typed replaces the one offered.
    if (scl::IEdit* edit = editAt("/edt_money"))
        if (edit->window().isEnabled())
            edit->selectAll();
}

// Sets everything that depends on whether the player may buy in at all: the refusal text, the OK
// button, the countdown, the conversion lines and the locks of a fixed buy-in. It leaves the
// amount itself alone, so the timer can call it each second without disturbing what is being
// typed.
void CSeatCashDialog::updateLabels() {
    if (!isCreated())
        return;
    const CBuyInFacts f = facts();
    bool minRaised = false;
    const std::int64_t m = forms::minimumAmount(f, &minRaised);
    const std::int64_t M = forms::maximumAmount(f);
    const bool enough = hasEnoughFor(f, m);
    const bool atMax = isAtMaximum(f);
    const bool fixed = (m_tableFlags & table_flags::kFixedBuyIn) != 0;
    const bool valid = f.range.isValid(f.now);

    // The box needs room to choose: with minimum and maximum both 5000 it is disabled on an
    // ordinary table. A fixed buy-in of 5000 keeps it enabled so the amount reads normally, and
    // the read-only flag further down stops the typing.
    enableControl("/edt_money", enough && !atMax && (M > m || (fixed && m > 0 && M >= m)));

    // One text carries the verdict. While it is empty, OK is enabled and the label hidden; any
    // reason shows the label and blocks OK. A branch added here needs a text that is not empty, or
    // the refusal has no effect.
    CStringUtf8 reason;
    if (!enough && !f.addMode) {
        // A minimum raised by earlier play at this table gets its own text, provided the language
        // has it. Otherwise the general text is used, with the minimum added if there is one to
        // name.
        if (minRaised && hasString("dlg.seat-cash.label-not-enough-money-to-sit.prev-played")) {
            reason = fillPlaceholders(
                getString("dlg.seat-cash.label-not-enough-money-to-sit.prev-played"),
                {formatFunds(m, m_tableMoneyType)});
        } else {
            reason = getString("dlg.seat-cash.label-not-enough-money-to-sit");
            if (m > 0)
                reason = reason + " " +
                         fillPlaceholders(getString("dlg.seat-cash.label-min-buy-in"),
                                          {formatFunds(m, m_tableMoneyType)});
        }
    } else if (!enough) {
        // When adding chips no minimum is quoted, as the player is already seated.
        reason = getString("dlg.seat-cash.label-not-enough-money-to-add");
    } else if (atMax) {
        reason = getString("dlg.seat-cash.label-max-buy-in-exceeded");
    }
    setStaticText("/label-not-enough-money", reason);
    showControl("/label-not-enough-money", !reason.isEmpty());
    enableControl("/btn_ok", reason.isEmpty());

    // The countdown is shown only to a player who can still act on it: enough money, not yet at
    // the maximum, and a range that has not run out.
    const bool timeout = enough && !atMax && valid;
    showControl("/label-timeout", timeout);
    showControl("/label-timeout-val", timeout);
    showControl("/label-timeout-comment", reason.isEmpty() && valid);

    // The result is kept in a member, so the conversion state outlives this call. Without a
    // conversion the three lines are emptied, not hidden.
    m_conversionUsed = forms::conversionUsed(f);
    setStaticText("/label-conversion",
                  m_conversionUsed ? getString("dlg.seat-cash.conversion-caption") : CStringUtf8());
    setStaticText(
        "/label-exchange-rate-caption",
        m_conversionUsed ? getString("dlg.seat-cash.exchange-rate-caption") : CStringUtf8());
    setStaticText(
        "/label-exchange-rate",
        m_conversionUsed
            ? fillPlaceholders(getString("dlg.seat-cash.exchange-rate"),
                               {m_currencies.accountCurrencyCode, m_currencies.tableCurrencyCode,
                                "1", cdm::exchangeRateText(m_currencies.money.exchangeRate)})
            : CStringUtf8());

    if (scl::IEdit* edit = editAt("/edt_money")) {
        // Set on each call because the precision belongs to the table's currency, which may become
        // known only after the dialog has opened.
        setAmountValidator(*edit, m_currencies.money.tableCurrencyPrecision);
        if (auto* line = qobject_cast<QLineEdit*>(edit->window().qtWidget()))
            line->setReadOnly(fixed);
    }
    // Has to stay behind the enabling done in updateAmounts. A fixed buy-in leaves nothing to
    // pick, so presets and slider are locked, and each later refresh ends here and locks them
    // again.
    if (fixed) {
        for (const char* path : {"/btn_money_min", "/btn_money_intermediate1",
                                 "/btn_money_intermediate2", "/btn_money_max"})
            enableControl(path, false);
        if (scl::ITrackBar* bar = slider())
            trackWindow(*bar).setEnabled(false);
    }
}

// Skins come in two shapes. With a separate value label the caption stays as created and only the
// time changes; otherwise caption and time are written together into the one label.
void CSeatCashDialog::updateTimeoutLabels() {
    const CStringUtf8 now = m_now();
    const CStringUtf8 left = formatMinutesSeconds(m_facts.range.secondsLeft(now));
    if (staticAt("/label-timeout-val"))
        setStaticText("/label-timeout-val",
                      fillPlaceholders(getString("dlg.seat-cash.lbl-timeout-val"), {left}));
    else
        setStaticText("/label-timeout",
                      fillPlaceholders(getString("dlg.seat-cash.lbl-timeout"), {left}));
}

// ---- events ----

void CSeatCashDialog::onButtonClicked(scl::IButton* button) {
    // A null button becomes -1, which matches no case and is ignored.
    const int id = button ? button->window().controlId() : -1;
    switch (id) {
        case 0:
        case 1:
            closeDialog(id);
            break;
        case kCashierButtonId:
            // The callback is optional, and opening the cashier leaves the dialog open so that the
            // player can return to it after paying in.
            if (m_openCashier)
                m_openCashier();
            break;
        case kMinButtonId:
            // The presets are computed at the click, from the facts of that moment, so a balance
            // that changed since the captions were drawn is taken into account.
            setAmount(forms::lowestAmount(facts()));
            break;
        case kIntermediate1Id:
            setAmount(intermediateMoney(1));
            break;
        case kIntermediate2Id:
            setAmount(intermediateMoney(2));
            break;
        case kMaxButtonId:
            setAmount(maximumAmount());
            break;
        default:
            break;
    }
}

// Keeps two boxes in step: applying to all tables makes sense only with auto-rebuy on. Unticking
// auto-rebuy clears the other box, and ticking apply-to-all switches auto-rebuy on. The opposite
// clicks change nothing else.
void CSeatCashDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!box)
        return;
    const int id = box->window().controlId();
    if (id == kAutoRebuyId && !box->isChecked()) {
        if (scl::ICheckBox* all = checkBoxAt("/chk_apply_to_all_tables"))
            all->setChecked(false, false);
    } else if (id == kApplyToAllId && box->isChecked()) {
        if (scl::ICheckBox* rebuy = checkBoxAt("/chk_auto_rebuy"))
            rebuy->setChecked(true, false);
    }
}

// Returns true for the two links handled here and false for the rest, including a null link.
bool CSeatCashDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    const int id = link ? link->linkWindow().controlId() : -1;
    if (id == kCashierLinkId) {
        if (m_openCashier)
            m_openCashier();
        return true;
    }
    if (id == kSectionLinkId) {
        toggleControlGroup(true);
        return true;
    }
    return false;
}

void CSeatCashDialog::onTrackBarChanged(scl::ITrackBar* bar, int value) {
    if (!bar)
        return;
    // Uses writeAmount and not setAmount, since the bar already stands where the player put it.
    writeAmount(draggedAmount(*bar, value, m_sliderStep, true));
}

// Only the player's typing raises this: the dialog's own writes into the edit are silent.
void CSeatCashDialog::onEditTextChanged(scl::IEdit* edit) {
    // The big-blind edits share this handler but have no effect on the amount; they are read when
    // OK is pressed.
    if (!edit || edit != editAt("/edt_money"))
        return;
    CStringUtf8 typed;
    edit->window().getText(typed);
    const std::optional<double> value = parseEditNumber(typed);
    if (!value) {
        // No number: no points, and the slider stays where it was.
        setStaticText("/label-amount-points", CStringUtf8());
        return;
    }
    // The number is taken over while the text in the box stays untouched, since rewriting it would
    // disturb the typing. m_heldAmount is not updated here, which does no harm because canClose
    // reads the typed number whenever the box exists.
    m_typedAmount = *value;
    // Rounded, not truncated, because decimal fractions are inexact in a double: 0.29 times 100
    // comes out just below 29 and truncation would lose a minor unit.
    const std::int64_t amount = roundToInt64(toMinorUnits(*value, m_tableMoneyType));
    showAmountInPoints(amount);
    // The slider clamps an amount beyond its ends to the nearer end.
    if (scl::ITrackBar* bar = slider())
        bar->setValue(sliderPosition(amount, m_sliderStep));
}

void CSeatCashDialog::onTimer(scl::CTimer* timer) {
    // Timers with other ids belong to the base class.
    if (!timer || timer->id() != kTimerId) {
        CWidgetZevazDialog::onTimer(timer);
        return;
    }
    // When the range runs out the amounts are worked out once more without it. Stopping the timer
    // first makes this a single event; otherwise updateAmounts would overwrite the player's typing
    // every second.
    if (!m_facts.range.isValid(m_now())) {
        killTimer(kTimerId);
        updateAmounts();
    }
    updateTimeoutLabels();
    updateLabels();
}

// Reacts to changes in the data model while the dialog is open. Cases that break out of the switch
// still reach the base class at the end, whether or not they did anything.
void CSeatCashDialog::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    switch (notification->kind()) {
        case cdm::ntAccountUpdated:
            // A changed balance can move both ends of the range, so the offer is recomputed as
            // well as the labels.
            updateAmounts();
            updateLabels();
            break;
        case cdm::ntGameUpdated:
            // Only for adding chips at this very table: the dialog closes by itself once the
            // seat's state shows that it no longer fits. Each break on the way leaves the dialog
            // open.
            if (m_facts.addMode && notification->objectId() == m_tableId && m_parts.model) {
                const CTableInfo table = m_parts.tablesStore->getTableInfo(m_tableId);
                if (!isChineseOrSpecialStakes(table.GT))
                    break;
                const std::uint32_t key = m_parts.tablesStore->findGameKey(
                    m_tableId, static_cast<std::uint32_t>(m_playerEntryIndex), false);
                // Without a known game, or with one that has no steps yet, there is no state to
                // judge by.
                if (key == 0 || m_parts.gamesStore->stepCount(key) == 0)
                    break;
                const CGameStatePtr state = m_parts.gamesStore->lastState(key, false);
                // The client's index is compared with the number of seats before clientSeat is
                // used, as a state may have no seat for this client.
                if (state && state->tableState == 0 && state->clientIdx < state->seats.size()) {
                    const std::uint32_t flags = state->clientSeat().flags;
                    // The first flag must be set and the second clear: the seat is being asked to
                    // take part and has not yet reported ready.
                    if ((flags & seat_flags::kAsksParticipation) != 0 &&
                        (flags & seat_flags::kReadyToPlay) == 0) {
                        // Closing with 0 counts as a cancel, so onClose stores no options. The
                        // return skips the base class handler, which would otherwise run on a
                        // dialog that has just been closed.
                        closeDialog(0);
                        return;
                    }
                }
            }
            break;
        case cdm::ntCurrenciesUpdate:
            // The amounts are rebuilt only if the update is reported as relevant, so that
            // unrelated currency news does not wipe out what the player has typed.
            if (m_parts.model && m_currencies.onCurrenciesUpdated(m_parts)) {
                updateAmounts();
                updateLabels();
            }
            break;
        case cdm::ntCurrencyExchangeRatesUpdate:
            if (m_parts.model && m_currencies.onExchangeRatesUpdated(m_parts)) {
                updateAmounts();
                updateLabels();
            }
            break;
        default:
            break;
    }
    CWidgetZevazDialog::onNotification(notification);
}

// ---- closing ----

void CSeatCashDialog::warn(const CStringUtf8& message) {
    warningBox(message, getString("dlg.messagebox-caption.error"));
}

// Shows a message and then puts the cursor into the box at fault with its text selected. It
// returns false on every path, so canClose can return its result directly as the refusal.
bool CSeatCashDialog::refuse(const char* key, const char* focusPath) {
    // The message box runs its own event loop, during which the dialog may be destroyed. After a
    // false from survives no member may be touched.
    if (!survives([&] { warn(getString(key)); }))
        return false;  // the table took the dialog away while the box ran
    if (scl::IEdit* edit = editAt(focusPath)) {
        edit->window().setFocus();
        edit->selectAll();
    }
    return false;
}

// Decides whether the dialog may close. It reads the edits first, then checks the amount against
// the range, then the seating options, and stops at the first problem so that the player sees one
// message at a time.
bool CSeatCashDialog::canClose(int code) {
    // Cancel and other codes pass unchecked, so a bad entry cannot hold the player in the dialog.
    if (code != 1)
        return true;
    if (!updateData(true))
        return false;
    // Without an amount edit the slider and buttons hold the amount.
    m_amount = editAt("/edt_money") ? roundToInt64(toMinorUnits(m_typedAmount, m_tableMoneyType))
                                    : m_heldAmount;
    // The limits are taken afresh, because balance and range may have changed since the labels
    // were drawn.
    const CBuyInFacts f = facts();
    const std::int64_t min = forms::lowestAmount(f);
    const std::int64_t max = forms::maximumAmount(f);
    // Both ends are allowed: with a range of 4000 to 20000, exactly 4000 and exactly 20000 pass
    // and 3999 is refused.
    if (m_amount < min || m_amount > max) {
        if (!survives([&] {
                warn(fillPlaceholders(
                    getString("dlg.seat-cash.msg-buy-only-range"),
                    {formatFunds(min, m_tableMoneyType), formatFunds(max, m_tableMoneyType)}));
            }))
            return false;
        if (scl::IEdit* edit = editAt("/edt_money")) {
            edit->window().setFocus();
            edit->selectAll();
        }
        return false;
    }
    const scl::ICheckBox* quick = checkBoxAt("/chk_quick_seating");
    // The amount matters only while its box is ticked. Zero and negative values are both refused
    // but get different texts: 0 is treated as not filled in, -5 as negative.
    if (quick && quick->isChecked() && m_quickSeatingAmountBb <= 0)
        return refuse(m_quickSeatingAmountBb == 0
                          ? "dlg.seat-cash.msg-empty-quick-seating-amount"
                          : "dlg.seat-cash.msg-negative-quick-seating-amount",
                      "/edt_quick_seating_amount");
    const scl::ICheckBox* rebuy = checkBoxAt("/chk_auto_rebuy");
    // The same rule for the two auto-rebuy values, limit first. Unticked, they may hold 0 or less.
    if (rebuy && rebuy->isChecked()) {
        if (m_autoRebuyMinLimitBb <= 0)
            return refuse(m_autoRebuyMinLimitBb == 0
                              ? "dlg.seat-cash.msg-empty-auto-rebuy-min-limit"
                              : "dlg.seat-cash.msg-negative-auto-rebuy-min-limit",
                          "/edt_auto_rebuy_min_limit");
        if (m_autoRebuyAmountBb <= 0)
            return refuse(m_autoRebuyAmountBb == 0 ? "dlg.seat-cash.msg-empty-auto-rebuy-amount"
                                                   : "dlg.seat-cash.msg-negative-auto-rebuy-amount",
                          "/edt_auto_rebuy_amount");
    }
    return true;
}

void CSeatCashDialog::onClose(int code) {
    // Options are stored on OK alone. The amounts written are the fields that updateData filled
    // from the edits.
    if (code == 1 && m_options) {
        const scl::ICheckBox* quick = checkBoxAt("/chk_quick_seating");
        const scl::ICheckBox* rebuy = checkBoxAt("/chk_auto_rebuy");
        const scl::ICheckBox* all = checkBoxAt("/chk_apply_to_all_tables");
        // Noted for this table before the apply-to-all box is looked at, so the choice is known
        // even when the player's options are not changed. A skin without the box counts as not
        // chosen.
        m_autoRebuyChosen = rebuy && rebuy->isChecked();
        // Without the box the player was not asked, so the stored setting stays as it is.
        if (quick)
            m_options->setQuickSeating(quick->isChecked(),
                                       quick->isChecked() ? &m_quickSeatingAmountBb : nullptr);
        // The table's auto-rebuy choice reaches the player's options only for all tables.
        if (all && all->isChecked())
            m_options->setAutoRebuy(m_autoRebuyChosen, m_autoRebuyMinLimitBb, m_autoRebuyAmountBb);
    }
    CWidgetZevazDialog::onClose(code);
}

// Turns the dialog's result into a request to the table. Returns true if a sit-down request was
// sent and false if the player backed out. Sitting down and adding chips use the same request.
bool answerSeatCash(const gui::CTableModelParts& model, const CSeatCashDialog& dialog, int result,
                    std::int32_t seatIdx, std::uint32_t entryCnt, const CStringUtf8& password,
                    const void* requester) {
    if (result != 1) {
        // Backing out gives the reserved seat free for others. In add mode the player already sits
        // there, so there is no reservation to give back.
        if (!dialog.addMode())
            model.tableRequests->requestUnreserve(dialog.tableId(), requester);
        return false;
    }
    const CCurrencyExchangeRateInfo& rate = dialog.exchangeRate();
    // A club table is paid through the club the player chose for it.
    const std::uint32_t club = model.clubs->getTablePaymentClub(dialog.tableId());
    // With a conversion, the rate known to the dialog goes along with the amount. Otherwise the
    // flag is false and constant figures take the place of the rate.
    if (dialog.conversionUsed())
        model.tableRequests->requestSitDown(dialog.tableId(), entryCnt, seatIdx, dialog.amount(),
                                            password, requester, true, rate.cf, rate.er, rate.prec,
                                            club);
    else
        model.tableRequests->requestSitDown(dialog.tableId(), entryCnt, seatIdx, dialog.amount(),
                                            password, requester, false, 0, 100000, 5, club);
    return true;
}

}  // namespace Zevaz::forms
