/*
 * Runs three modal-style filter forms: the constructor fills a Designer layout from a filter, and
 * OK copies the controls back into that same filter object. Combo boxes, speeds and pot radios go
 * through shared helpers, so reading and writing use the same letters and the same fallbacks. Each
 * constructor keeps one order: build the widgets, freeze the size, translate, fill, move what is
 * hidden, and at the end widen, scale and centre. The filter pointer may be null; the forms then
 * show defaults and OK just accepts. The two tournament forms share their set-up and write-back
 * through templates, and the sit-and-go form adds a player count on top.
 */
#include "lobby/filterpanels/DesignerFilterDialogs.h"

#include <QIntValidator>
#include <QKeyEvent>

#include <vector>

#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "dialogs/utils/ListFillers.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "lobby/filterpanels/FilterPanel.h"
#include "services/common/QtText.h"
#include "ui_SitAndGoViewFilterDialog.h"
#include "ui_TablesViewFilterDialog.h"
#include "ui_TournamentsViewFilterDialog.h"

namespace Zevaz::forms {

using cc::toQString;
using kel::base::CStringUtf8;

namespace {

// The translation of the key when the bundle holds it.
template <class Widget>
void translate(Widget* widget, const char* key) {
    // A missing key leaves the text from the form in place. It is a template because labels, radio
    // buttons, check boxes and push buttons each have setText but no common base that declares it.
    if (globalStrings().contains(key))
        widget->setText(toQString(globalStrings().text(key)));
}
void translateTitle(QWidget* widget, const char* key) {
    if (globalStrings().contains(key))
        widget->setWindowTitle(toQString(globalStrings().text(key)));
}

// The frame every form shares: no help button, the designed size fixed.
void fixFrame(QDialog& dialog) {
    // Call this right after setupUi: the size frozen here is the one the form was designed with,
    // and later height changes have to go through setFixedHeight.
    dialog.setWindowFlags((dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                          Qt::MSWindowsFixedSizeDialogHint);
    dialog.setFixedSize(dialog.size());
    dialog.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Widens for the longer language, scales to the screen and centres.
void finishFrame(QDialog& dialog, int extra) {
    // The order matters: widening changes the size that gets scaled, and centring needs the final
    // size. Callers run this last, because the button and check box moves before it work in
    // unscaled form pixels.
    if (globalStrings().currentQualifier() == "ge")
        utils::widenForm(dialog, extra, 40, extra);
    utils::scaleFormToScreen(dialog);
    utils::centerOnScreen(dialog);
}

// The tournament forms are filled from TableAllowedSpeeds as well. A current speed that the list
// lacks falls back to the first row, and OK then writes that row's value.
void fillSpeeds(QComboBox& combo, const cdm::IDataModelBasics* model, std::uint32_t current) {
    std::vector<std::int32_t> speeds;
    for (std::uint32_t speed : configValues(model).TableAllowedSpeeds)
        speeds.push_back(static_cast<std::int32_t>(speed));
    utils::fillGameSpeeds(combo, speeds, true);
    if (!utils::comboSelectByData(combo, current))
        combo.setCurrentIndex(0);
}

// Negative data becomes 0 because callers cast the result to unsigned: -1 would otherwise turn
// into 4294967295 in the filter.
std::int64_t selected(const QComboBox& combo) {
    const std::int64_t data = utils::comboSelectedData(combo);
    return data < 0 ? 0 : data;
}

// The shared look of the pot radio buttons of every form.
struct CPotRadios {
    // The forms initialise this struct by position, and all four members have the same type, so a
    // changed order would still compile but mix up the letters.
    QRadioButton* none;
    QRadioButton* fixed;
    QRadioButton* unlimited;
    QRadioButton* potLimit;
    void translateAll() const {
        translate(none, "dlg.tables-view-filter.caption.pot.any");
        translate(fixed, "dlg.tables-view-filter.caption.pot.fixed");
        translate(unlimited, "dlg.tables-view-filter.caption.pot.unlimited");
        translate(potLimit, "dlg.tables-view-filter.caption.pot.pot-limit");
    }
    // Any letter other than F, U or P checks the "none" button. Since value() reads that back as
    // 0, an unknown letter is replaced by 0 once the user presses OK.
    void show(std::int32_t value) const {
        (value == 'F'   ? fixed
         : value == 'U' ? unlimited
         : value == 'P' ? potLimit
                        : none)
            ->setChecked(true);
    }
    // The inverse of show(): 'P' checks potLimit there and comes back as 'P' here, while no match
    // gives 0.
    std::int32_t value() const {
        return fixed->isChecked()       ? 'F'
               : unlimited->isChecked() ? 'U'
               : potLimit->isChecked()  ? 'P'
                                        : 0;
    }
};

// The speed label, the pot group and its radios, alike in every form.
template <class Form>
CPotRadios translateShared(Form& ui) {
    // Returns the radios so that the caller can select one after translating. The pot group is a
    // group box, which has setTitle instead of setText, so it cannot go through translate().
    translate(ui.m_stSpeed, "dlg.tables-view-filter.caption.speed");
    if (globalStrings().contains("dlg.tables-view-filter.caption.pot.type"))
        ui.m_stPotType->setTitle(
            toQString(globalStrings().text("dlg.tables-view-filter.caption.pot.type")));
    const CPotRadios pot{ui.m_rbNone, ui.m_rbFixed, ui.m_rbUnlimited, ui.m_rbPotLimit};
    pot.translateAll();
    return pot;
}

// These letters swap the pot radios for the scoring radios in the tables form. 'N' alone among
// them keeps its choice on screen; the constructor folds the form up for the rest.
bool isChineseLetter(std::int32_t gameType) {
    switch (gameType) {
        case 'F':
        case 'I':
        case 'L':
        case 'M':
        case 'N':
        case 'U':
            return true;
        default:
            return false;
    }
}

// Moves OK and Cancel to 6 pixels below top and ends the form 6 pixels below them.
void placeButtonsAt(QDialog& dialog, QPushButton* ok, QPushButton* cancel, int top) {
    // The value of top becomes the buttons' own y, so callers add the gap above them. With top 100
    // and an OK button 24 high, the form ends at 130.
    ok->move(ok->x(), top);
    cancel->move(cancel->x(), top);
    dialog.setFixedHeight(ok->y() + ok->height() + 6);
}

}  // namespace

// --- Tables ------------------------------------------------------------------------------------

CTablesViewFilterDialog::CTablesViewFilterDialog(const cdm::IDataModelBasics* model,
                                                 utils::TTFilterTables* filter, QWidget* parent,
                                                 std::int32_t gameType)
    : QDialog(parent),
      m_filter(filter),
      m_gameType(gameType),
      m_ui(std::make_unique<Ui::CTablesViewFilterDialog>()) {
    Ui::CTablesViewFilterDialog& ui = *m_ui;
    // The widgets exist from here on. The code generated for setupUi also connects slots by name,
    // so on_m_btnOk_clicked must keep matching the object name m_btnOk, as must the other slots.
    ui.setupUi(this);
    fixFrame(*this);
    const bool chinese = isChineseLetter(gameType);
    // Both radio sets exist in the form and exactly one is made visible; the hidden one stays
    // usable from code.
    for (QRadioButton* radio :
         {ui.m_rbScoringNone, ui.m_rbScoring16, ui.m_rbScoring24, ui.m_rbScoring26})
        radio->setVisible(chinese);
    for (QRadioButton* radio : {ui.m_rbNone, ui.m_rbFixed, ui.m_rbUnlimited, ui.m_rbPotLimit})
        radio->setVisible(!chinese);

    translateTitle(this, "dlg.tables-view-filter.caption");
    translate(ui.m_stMaxPlayers, "dlg.tables-view-filter.caption.max-players");
    const CPotRadios pot = translateShared(ui);
    translate(ui.m_rbScoringNone, "dlg.tables-view-filter.caption.pot.scoring-none");
    translate(ui.m_rbScoring16, "dlg.tables-view-filter.caption.pot.scoring16");
    translate(ui.m_rbScoring24, "dlg.tables-view-filter.caption.pot.scoring24");
    translate(ui.m_rbScoring26, "dlg.tables-view-filter.caption.pot.scoring26");
    translate(ui.m_chkHideFull, "dlg.tables-view-filter.chkhidefull");
    translate(ui.m_chkHideEmpty, "dlg.tables-view-filter.chk-hide-empty");
    translate(ui.m_chkHidePlayMoney, "dlg.tables-view-filter.chk-hide-play-money");
    translate(ui.m_btnOk, "dlg.tables-view-filter.caption.btn-ok");
    translate(ui.m_btnCancel, "common-string.button.cancel");

    const std::vector<std::uint32_t> seats = allowedTableSeats(model);
    utils::fillSeatCounts(*ui.m_cmbMaxPlayers, seats, true, 'H');
    // A null filter asks for 0, and a seat count that is not in the list selects the first row.
    if (!utils::comboSelectByData(*ui.m_cmbMaxPlayers, filter ? filter->maxPlayersSet.first() : 0))
        ui.m_cmbMaxPlayers->setCurrentIndex(0);
    fillSpeeds(*ui.m_cmbSpeed, model, filter ? filter->baseTimeouts.first() : 0);
    // One field serves two alphabets: O, T and W are scorings when the game type is 'N', while F,
    // U and P are pot types for the others. For the other letters the value still passes through
    // the hidden pot radios, so OK writes an F, U or P back unchanged.
    const std::int32_t option = filter ? filter->potTypeAdvancedOption : 0;
    if (gameType == 'N')
        (option == 'O'   ? ui.m_rbScoring16
         : option == 'T' ? ui.m_rbScoring24
         : option == 'W' ? ui.m_rbScoring26
                         : ui.m_rbScoringNone)
            ->setChecked(true);
    else
        pot.show(option);
    ui.m_chkHideFull->setChecked(filter && filter->hideFull);
    ui.m_chkHideEmpty->setChecked(filter && filter->hideEmpty);
    ui.m_chkHidePlayMoney->setChecked(filter && filter->hidePlayMoney);
    // When the filter works by money type, the play money box has no say: it is hidden here and OK
    // stores false for it.
    const bool useMoneyType = filter && filter->useMoneyType;
    ui.m_chkHidePlayMoney->setVisible(!useMoneyType);

    if (chinese || gameType == 'H') {
        // Without a scoring choice the group box goes away and the check boxes move up to its top.
        // 'N' keeps the designed layout because its scoring radios are in use.
        if (gameType != 'N') {
            ui.m_stPotType->hide();
            // The spacing is measured before anything moves, between two boxes that both stay
            // visible. With the group at y 100 and a step of 23, three boxes land at 100, 123 and
            // 146.
            const int step = useMoneyType ? ui.m_chkHideEmpty->y() - ui.m_chkHideFull->y()
                                          : ui.m_chkHidePlayMoney->y() - ui.m_chkHideEmpty->y();
            int y = ui.m_stPotType->y();
            QWidget* last = nullptr;
            for (QWidget* box :
                 {static_cast<QWidget*>(ui.m_chkHideFull), static_cast<QWidget*>(ui.m_chkHideEmpty),
                  static_cast<QWidget*>(ui.m_chkHidePlayMoney)}) {
                // Skipping the hidden box keeps it from leaving a gap and from becoming the last
                // box, which decides where the buttons go.
                if (box == ui.m_chkHidePlayMoney && useMoneyType)
                    continue;
                box->move(box->x(), y);
                y += step;
                last = box;
            }
            // If the last box is at 146 and 17 high, the buttons go to 169; with buttons 23 high
            // the form becomes 198 high.
            placeButtonsAt(*this, ui.m_btnOk, ui.m_btnCancel, last->y() + last->height() + 6);
        }
    }
    finishFrame(*this, 55);
}

// Defined here because the header just forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it. The same goes for the other two dialogs.
CTablesViewFilterDialog::~CTablesViewFilterDialog() = default;

void CTablesViewFilterDialog::on_m_btnOk_clicked() {
    // The filter is changed in memory only; saving it is left to the caller, who learns from the
    // accepted result that there is something to save.
    if (m_filter) {
        Ui::CTablesViewFilterDialog& ui = *m_ui;
        m_filter->maxPlayersSet.setSingle(
            static_cast<std::uint32_t>(selected(*ui.m_cmbMaxPlayers)));
        m_filter->baseTimeouts.setSingle(static_cast<std::uint32_t>(selected(*ui.m_cmbSpeed)));
        // Mirrors the constructor's choice of radio set for the same game type; both places must
        // change together if a letter is added.
        if (m_gameType == 'N')
            m_filter->potTypeAdvancedOption = ui.m_rbScoring16->isChecked()   ? 'O'
                                              : ui.m_rbScoring24->isChecked() ? 'T'
                                              : ui.m_rbScoring26->isChecked() ? 'W'
                                                                              : 0;
        else
            m_filter->potTypeAdvancedOption =
                CPotRadios{ui.m_rbNone, ui.m_rbFixed, ui.m_rbUnlimited, ui.m_rbPotLimit}.value();
        m_filter->hideFull = ui.m_chkHideFull->isChecked();
        m_filter->hideEmpty = ui.m_chkHideEmpty->isChecked();
        // A hidden box may still be checked from the old filter value, so useMoneyType overrides
        // it.
        m_filter->hidePlayMoney = !m_filter->useMoneyType && ui.m_chkHidePlayMoney->isChecked();
    }
    accept();
}

void CTablesViewFilterDialog::on_m_btnCancel_clicked() {
    reject();
}

void CTablesViewFilterDialog::keyPressEvent(QKeyEvent* event) {
    // The base class gets the key as well, since QDialog turns Enter into a click on the default
    // button.
    if (event->key() == Qt::Key_Escape)
        reject();
    QDialog::keyPressEvent(event);
}

// --- Tournaments -------------------------------------------------------------------------------

namespace {

// The steps the two tournament forms share.
template <class Form>
void setUpTournamentForm(QDialog& dialog, Form& ui, const cdm::IDataModelBasics* model,
                         const utils::TTFilterTournaments* filter) {
    // The two Ui classes have no common base, so this relies on equal widget names. It leaves out
    // finishFrame on purpose of order: the sit-and-go form still has controls to fill before its
    // frame is scaled.
    ui.setupUi(&dialog);
    fixFrame(dialog);
    translate(ui.m_stGameType, "dlg.tournaments-view-filter.caption.game-type");
    const CPotRadios pot = translateShared(ui);
    translate(ui.m_chkShowReg, "dlg.tournaments-view-filter.chkshowreg");
    translate(ui.m_chkHidePlayMoney, "dlg.tournaments-view-filter.chk-hide-play-money");
    translate(ui.m_btnOk, "dlg.tables-view-filter.caption.btn-ok");
    translate(ui.m_btnCancel, "common-string.button.cancel");

    utils::fillGameTypes(*ui.m_cmbGameType, true);
    if (!utils::comboSelectByData(*ui.m_cmbGameType, filter ? filter->gameTypes.first() : 0))
        ui.m_cmbGameType->setCurrentIndex(0);
    fillSpeeds(*ui.m_cmbSpeed, model, filter ? filter->baseTimeouts.first() : 0);
    pot.show(filter ? filter->potTypes.first() : 0);
    ui.m_chkShowReg->setChecked(filter && filter->showReg);
    ui.m_chkHidePlayMoney->setChecked(filter && filter->hidePlayMoney);
    // The play money box is the last row, so the buttons take over its place: a box at y 150 puts
    // them at 156 and shortens the form.
    if (filter && filter->useMoneyType) {
        ui.m_chkHidePlayMoney->hide();
        placeButtonsAt(dialog, ui.m_btnOk, ui.m_btnCancel, ui.m_chkHidePlayMoney->y() + 6);
    }
}

template <class Form>
void applyTournamentForm(Form& ui, utils::TTFilterTournaments& filter) {
    // Expects an existing filter; both callers test their pointer first. The sit-and-go filter
    // comes in as its tournament base, and its player count is written separately.
    filter.gameTypes.setSingle(static_cast<std::int32_t>(selected(*ui.m_cmbGameType)));
    filter.baseTimeouts.setSingle(static_cast<std::uint32_t>(selected(*ui.m_cmbSpeed)));
    filter.potTypes.setSingle(
        CPotRadios{ui.m_rbNone, ui.m_rbFixed, ui.m_rbUnlimited, ui.m_rbPotLimit}.value());
    filter.showReg = ui.m_chkShowReg->isChecked();
    filter.hidePlayMoney = !filter.useMoneyType && ui.m_chkHidePlayMoney->isChecked();
}

}  // namespace

CTournamentsViewFilterDialog::CTournamentsViewFilterDialog(const cdm::IDataModelBasics* model,
                                                           utils::TTFilterTournaments* filter,
                                                           QWidget* parent)
    : QDialog(parent),
      m_filter(filter),
      m_ui(std::make_unique<Ui::CTournamentsViewFilterDialog>()) {
    setUpTournamentForm(*this, *m_ui, model, filter);
    translateTitle(this, "dlg.tournaments-view-filter.caption");
    // Runs after the shared set-up, which may have moved the buttons and changed the height.
    finishFrame(*this, 45);
}

CTournamentsViewFilterDialog::~CTournamentsViewFilterDialog() = default;

void CTournamentsViewFilterDialog::on_m_btnOk_clicked() {
    if (m_filter)
        applyTournamentForm(*m_ui, *m_filter);
    accept();
}

void CTournamentsViewFilterDialog::on_m_btnCancel_clicked() {
    reject();
}

void CTournamentsViewFilterDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
    QDialog::keyPressEvent(event);
}

CSitAndGoViewFilterDialog::CSitAndGoViewFilterDialog(const cdm::IDataModelBasics* model,
                                                     utils::TTFilterSitAngGoTournaments* filter,
                                                     bool myTournaments, QWidget* parent)
    : QDialog(parent),
      m_model(model),
      m_filter(filter),
      m_myTournaments(myTournaments),
      m_players(filter ? filter->maxPlayersSet.first() : 0),
      m_ui(std::make_unique<Ui::CSitAndGoViewFilterDialog>()) {
    Ui::CSitAndGoViewFilterDialog& ui = *m_ui;
    setUpTournamentForm(*this, ui, model, filter);
    translateTitle(this, myTournaments ? "dlg.sit-and-go-view-filter.caption.my-tournaments"
                                       : "dlg.sit-and-go-view-filter.caption");
    translate(ui.m_stMaxPlayers, "dlg.sit-and-go-view-filter.caption.num-players");
    const std::vector<std::uint32_t> allowed = configValues(model).TournamentAllowedMaxPlayers;
    // The allowed counts are widened to 64 bits because fillNumbers takes its values in that type.
    std::vector<std::int64_t> numbers(allowed.begin(), allowed.end());
    utils::fillNumbers(*ui.m_cmbMaxPlayers, numbers, true);
    if (!utils::comboSelectByData(*ui.m_cmbMaxPlayers, m_players))
        ui.m_cmbMaxPlayers->setCurrentIndex(0);
    // Exactly one of the two player controls is visible: the combo box when the configuration
    // lists counts, otherwise the free edit.
    ui.m_cmbMaxPlayers->setVisible(!allowed.empty());
    // The edit becomes the validator's parent and deletes it.
    ui.m_eMaxPlayers->setValidator(new QIntValidator(0, 10, ui.m_eMaxPlayers));
    {
        // Without the blocker, setText would fire the textChanged slot that setupUi connected, and
        // m_players would be rewritten while the form is still being filled. The block ends with
        // the scope, so later typing gets through.
        const QSignalBlocker blocker(ui.m_eMaxPlayers);
        ui.m_eMaxPlayers->setText(QString::number(m_players));
    }
    ui.m_eMaxPlayers->setVisible(allowed.empty());
    finishFrame(*this, 55);
}

CSitAndGoViewFilterDialog::~CSitAndGoViewFilterDialog() = default;

void CSitAndGoViewFilterDialog::on_m_eMaxPlayers_textChanged(const QString& text) {
    bool ok = false;
    // Text that is no number counts as 0: "7" gives 7, an emptied edit gives 0.
    const uint value = text.toUInt(&ok, 10);
    m_players = ok ? value : 0;
}

void CSitAndGoViewFilterDialog::on_m_btnOk_clicked() {
    if (m_filter) {
        applyTournamentForm(*m_ui, *m_filter);
        // Picks the source that matches the visible control. With a list, m_players still holds
        // the filter's old count, because choosing in the combo box does not update it.
        const bool listed = !configValues(m_model).TournamentAllowedMaxPlayers.empty();
        m_filter->maxPlayersSet.setSingle(
            listed ? static_cast<std::uint32_t>(selected(*m_ui->m_cmbMaxPlayers)) : m_players);
    }
    accept();
}

void CSitAndGoViewFilterDialog::on_m_btnCancel_clicked() {
    reject();
}

void CSitAndGoViewFilterDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
    QDialog::keyPressEvent(event);
}

}  // namespace Zevaz::forms
