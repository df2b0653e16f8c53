/*
 * Shows a form for a new table, sends the request and waits for the answer. The constructor places
 * the widgets at fixed coordinates, fills the lists and finally attaches the sink that delivers
 * notifications. A change of game type runs updateLimitRadios and updateSeats, which fit the other
 * choices to the game. create() checks the input, fills m_table and sends it; onNotification takes
 * the matching reply and closes the form on success or lets the user try again. m_limit and
 * m_scoringMethod hold the user's choices, since the radio buttons for both share one group.
 */
#include "lobbydialogs/tablecreation/CreateTableForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "lobbydialogs/tablecreation/TableCreationRules.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/TableInfo.h"
#include "services/common/QtText.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Indexed by m_scoringMethod in the order of the scoring radios: 0, 1 and 2 belong to methods 1-6,
// 2-4 and 2-6.
constexpr char kScoringLetters[] = {'O', 'T', 'W'};

// The translation when the global texts have the key, else the form's own text.
QString textOr(const char* key, const char* fallback) {
    return globalStrings().contains(key) ? cc::toQString(globalText(key))
                                         : QString::fromUtf8(fallback);
}

// The Qt parent owns the widget, so the raw pointers kept in the dialog are not deleted by hand.
// The coordinates are relative to that parent.
template <class Widget>
Widget* place(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

}  // namespace

CCreateTableDialog::CCreateTableDialog(cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump,
                                       const cdm::CCurrenciesStore& currencies,
                                       cdm::CClubRequests& clubRequests,
                                       cdm::CLobbyRequests& lobbyRequests, std::int32_t gameType,
                                       QWidget* parent)
    : QDialog(parent),
      m_currencies(currencies),
      m_clubRequests(clubRequests),
      m_lobbyRequests(lobbyRequests),
      m_initialGameType(gameType),
      m_chosenGameType(gameType),
      m_sink(std::make_unique<cc::CNotificationSink>(dataModel, pump, true)) {
    // This can be null; later uses test for it and go on with a default CTableCreationConfig or
    // without the configured limits.
    m_model = m_sink->modelBasics();
    setObjectName("CCreateTableDialog");
    // The form's geometry is laid out for its 8-point text.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    resize(338, 310);
    setBaseSize(96, 96);
    // The form's widgets, as its geometry table lays them out.
    const struct {
        const char* name;
        int y;
        const char* text;
        const char* key;
    } labels[] = {
        {"m_stTableName", 8, "Table name: *", "dlg.modify-table.table-name"},
        {"m_stMoneyType", 60, "Money type:", "dlg.modify-table.money-type"},
        {"m_stGameType", 34, "Game type:", "dlg.modify-table.game-type"},
        {"m_stLowBet", 86, "Low/High bet:", "dlg.modify-table.low-bet"},
        {"m_stMaxPlayers", 112, "Max players:", "dlg.modify-table.num-plrs"},
        {"m_stSpeed", 138, "Speed:", "dlg.modify-table.table-speed"},
        {"m_stPassword", 164, "Password: *", "dlg.modify-table.password"},
        {"m_stPasswordConfirm", 190, "Confirm: *", "dlg.modify-table.confirm"},
    };
    // m_labels needs a slot for each row. The last one, index 7, is the confirmation label, which
    // is addressed by that number below.
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        m_labels[i] = place<QLabel>(this, labels[i].name, 10, labels[i].y, 85, 20);
        m_labels[i]->setText(textOr(labels[i].key, labels[i].text));
    }
    m_labels[7]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = place<QLineEdit>(this, "m_edTableName", 102, 8, 225, 20);
    m_password = place<QLineEdit>(this, "m_edPassword", 102, 164, 225, 20);
    m_confirm = place<QLineEdit>(this, "m_edPasswordConfirm", 102, 190, 225, 20);
    m_moneyType = place<QComboBox>(this, "m_cmbMoneyType", 102, 60, 83, 20);
    m_gameType = place<QComboBox>(this, "m_cmbGameType", 102, 34, 225, 20);
    m_lowBet = place<QComboBox>(this, "m_cmbLowBet", 102, 86, 83, 20);
    m_seats = place<QComboBox>(this, "m_cmbMaxPlayers", 102, 112, 83, 20);
    m_speed = place<QComboBox>(this, "m_cmbSpeed", 102, 138, 83, 20);
    m_group = place<QGroupBox>(this, "m_gr", 194, 60, 133, 98);
    // Scoring and limit buttons share the heights 15, 40 and 65. They do not collide because
    // updateLimitRadios shows only one of the two sets at a time.
    const struct {
        const char* name;
        int y;
        const char* text;
        const char* key;
    } radios[] = {
        {"m_rbScoring16", 15, "Scoring Method 1-6", "dlg.modify-table.btn-scoring16"},
        {"m_rbScoring24", 40, "Scoring Method 2-4", "dlg.modify-table.btn-scoring24"},
        {"m_rbScoring26", 65, "Scoring Method 2-6", "dlg.modify-table.btn-scoring26"},
        {"m_rbUnlimited", 40, "Unlimited", "dlg.modify-table.btn-unlimited"},
        {"m_rbFixedLimit", 15, "Fixed Limit", "dlg.modify-table.btn-fixed"},
        {"m_rbPotLimit", 65, "Pot Limit", "dlg.modify-table.btn-potlimit"},
    };
    QRadioButton* made[std::size(radios)];
    for (std::size_t i = 0; i < std::size(radios); ++i) {
        made[i] = place<QRadioButton>(m_group, radios[i].name, 10, radios[i].y, 121, 17);
        made[i]->setText(textOr(radios[i].key, radios[i].text));
    }
    // The members are taken by position, so a change in the order of the radios table has to be
    // followed here.
    m_scoring[0] = made[0];
    m_scoring[1] = made[1];
    m_scoring[2] = made[2];
    m_unlimited = made[3];
    m_fixedLimit = made[4];
    m_potLimit = made[5];
    m_scoring[0]->setChecked(true);
    m_ok = place<QPushButton>(this, "m_btnOk", 160, 280, 75, 23);
    m_ok->setDefault(true);
    m_ok->setText(textOr("dlg.modify-table.btn-create", "Create"));
    m_cancel = place<QPushButton>(this, "m_btnCancel", 248, 280, 75, 23);
    m_cancel->setText(textOr("dlg.modify-table.btn-close", "Close"));
    m_permanent = place<QCheckBox>(this, "m_chkPermanent", 30, 220, 91, 17);
    m_permanent->setText("Permanent");
    m_balance = place<QCheckBox>(this, "m_chkBalance", 30, 250, 99, 17);
    m_balance->setText("Use for balance");
    m_requireTag = place<QCheckBox>(this, "m_chkRequirePlayerTag", 130, 220, 111, 17);
    m_requireTag->setText("Require player tag:");
    m_jackpot = place<QCheckBox>(this, "m_chkJackpot", 130, 250, 101, 17);
    m_jackpot->setText("Use for jackpot");
    m_tag = place<QLineEdit>(this, "m_edTag", 250, 220, 77, 20);
    setWindowTitle(textOr("dlg.modify-table.caption", "Create Table"));

    CTableCreationConfig config;
    if (m_model)
        config = CTableCreationConfig::from(m_model->clientConfig());
    // Takes the first allowed of O and T, else index 2. With T and W allowed, the result is 1.
    m_scoringMethod = config.allowsScoringMethod('O') ? 0 : config.allowsScoringMethod('T') ? 1 : 2;
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::MSWindowsFixedSizeDialogHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    {
        const QSignalBlocker blocker(m_gameType);
        std::vector<CStringUtf8> keys;
        gameTypeConverter().keys(keys);
        // Several keys can lead to the same value, so a value is taken only once. 0 is left out
        // because selectedGameType uses it for "no selection". The list is ordered by the number
        // of the type, not by its translated name.
        std::vector<std::int32_t> types;
        for (const CStringUtf8& key : keys) {
            const std::int32_t value = gameTypeConverter().byName(key).value;
            if (value != 0 && std::find(types.begin(), types.end(), value) == types.end())
                types.push_back(value);
        }
        std::sort(types.begin(), types.end());
        for (std::int32_t type : types) {
            const CValueTextItem item = gameTypeConverter().byValue(type);
            const CStringUtf8 key = "common-string.table-game." + item.key;
            m_gameType->addItem(textOr(key.c_str(), item.text.c_str()), type);
        }
        // findData gives -1 for a type that is not in the list. Nothing is selected then, both
        // update methods return early, and create() sends nothing until the user picks a game.
        m_gameType->setCurrentIndex(m_gameType->findData(gameType));
    }
    for (std::uint32_t speed : config.speeds)
        m_speed->addItem(
            cc::toQString(gameSpeedConverter().byValue(static_cast<std::int32_t>(speed)).text),
            speed);
    // An empty list has no entry 0 to select; create() then leaves the speed in m_table as it is.
    m_speed->setCurrentIndex(m_speed->count() > 0 ? 0 : -1);
    const QString stakes = textOr("common-string.table-stakes-fmt", "%1/%2");
    // The entry shows both bets but stores only the low one: 50 appears as "50/100" in the
    // fallback format, with 50 as its data.
    for (std::int64_t lowBet : config.lowBets)
        m_lowBet->addItem(stakes.arg(lowBet).arg(lowBet * 2), static_cast<qlonglong>(lowBet));
    m_lowBet->setCurrentIndex(m_lowBet->count() > 0 ? 0 : -1);
    // The list gets a single entry and is locked, so a table is created in the default money type.
    const std::int32_t money = m_currencies.getDefaultMoneyType();
    m_moneyType->addItem(cc::toQString(moneyTypeConverter().byValue(money).text), money);
    m_moneyType->setCurrentIndex(0);
    m_moneyType->setEnabled(false);
    // Called directly, because the game list is connected to these methods only further down.
    updateLimitRadios();
    updateSeats();
    if (m_model) {
        m_name->setMaxLength(
            static_cast<int>(m_model->clientConfig().get(&CMiniConfigValues::MaxNameLength)));
        // Both password fields get the same limit; otherwise a long password could be cut in one
        // of them only and would never match.
        const int passwordLength =
            static_cast<int>(m_model->clientConfig().get(&CMiniConfigValues::MaxPasswordLength));
        m_password->setMaxLength(passwordLength);
        m_confirm->setMaxLength(passwordLength);
    }
    m_password->setEchoMode(QLineEdit::Password);
    m_confirm->setEchoMode(QLineEdit::Password);
    // The extras of the form are not offered: the buttons move up to their row.
    for (QWidget* extra :
         std::initializer_list<QWidget*>{m_permanent, m_balance, m_jackpot, m_requireTag, m_tag})
        extra->hide();
    // The row of m_permanent is at 220, so the form's height drops from 310 to 220 + 23 + 6 = 249.
    m_ok->move(m_ok->x(), m_permanent->y());
    m_cancel->move(m_cancel->x(), m_permanent->y());
    resize(width(), m_ok->y() + m_ok->height() + 6);
    // This has to come before setFixedSize below, which fixes the size reached by then. The width
    // becomes 338 + 45 + 35 + 30 = 448.
    if (globalStrings().currentQualifier() == "ge")
        widenForLanguage(45, 35, 30);

    connect(m_ok, &QPushButton::clicked, this, [this] { create(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_gameType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        updateLimitRadios();
        updateSeats();
    });
    const struct {
        QRadioButton* radio;
        std::int32_t limit;
    } limits[] = {{m_fixedLimit, 'F'}, {m_potLimit, 'P'}, {m_unlimited, 'U'}};
    // Qt emits clicked for the user's clicks but not for setChecked(), so the calls in
    // updateLimitRadios do not overwrite the stored choice. The same holds for the scoring buttons
    // below.
    for (const auto& l : limits)
        connect(l.radio, &QRadioButton::clicked, this, [this, limit = l.limit](bool on) {
            if (on)
                m_limit = limit;
        });
    for (int method = 0; method < 3; ++method)
        connect(m_scoring[method], &QRadioButton::clicked, this, [this, method](bool on) {
            if (on)
                m_scoringMethod = method;
        });
    setFixedSize(size());
    utils::scaleFormToScreen(*this);
    // The last step, so that a notification finds all the widgets in place.
    m_sink->attach(this);
}

CCreateTableDialog::~CCreateTableDialog() {
    // No notification may reach the dialog once its destruction has begun.
    m_sink->detach();
}

QRadioButton* CCreateTableDialog::limitRadio(char limit) const {
    // Anything but F and P falls to the unlimited button, so there is a button to check for every
    // value of m_limit.
    return limit == 'F' ? m_fixedLimit : limit == 'P' ? m_potLimit : m_unlimited;
}

std::int32_t CCreateTableDialog::selectedGameType() const {
    const int index = m_gameType->currentIndex();
    // 0 cannot be mistaken for a game, because the list was filled without that value.
    return index < 0 ? 0 : m_gameType->itemData(index).toInt();
}

void CCreateTableDialog::updateLimitRadios() {
    const std::int32_t g = selectedGameType();
    if (g == 0)
        return;
    // Open-face games offer neither a limit nor a scoring choice, so the whole group disappears;
    // the other games have to bring it back with show().
    if (isOpenFaceChinese(g)) {
        m_group->hide();
        return;
    }
    m_group->show();
    const bool chinese = g == 'N';
    CTableCreationConfig config;
    if (m_model)
        config = CTableCreationConfig::from(m_model->clientConfig());
    // Scoring buttons appear for game type N only, and of these only the methods the configuration
    // allows.
    for (int method = 0; method < 3; ++method)
        m_scoring[method]->setVisible(chinese &&
                                      config.allowsScoringMethod(kScoringLetters[method]));
    for (QRadioButton* radio : {m_fixedLimit, m_potLimit, m_unlimited})
        radio->setVisible(!chinese);
    // All six buttons sit in one group box, where Qt keeps a single one checked. A switch between
    // the two sets therefore has to check the remembered choice again: if F was clicked in a limit
    // game, it is checked again after a visit to N.
    if (chinese)
        m_scoring[std::clamp(m_scoringMethod, 0, 2)]->setChecked(true);
    else
        limitRadio(static_cast<char>(m_limit))->setChecked(true);
}

void CCreateTableDialog::updateSeats() {
    const std::int32_t g = selectedGameType();
    if (g == 0)
        return;
    // The position is remembered, not the number of seats: index 1 means 4 seats in {2, 4} and
    // becomes 3 seats in {2, 3}.
    const int remembered = m_seats->currentIndex();
    std::vector<std::uint32_t> seats;
    // The three-handed test comes first, so that such a game gets {2, 3} even if isChineseGame
    // holds for it too. Without a model, the games outside both tests get an empty list.
    if (isThreeHandedChinese(g))
        seats = {2, 3};
    else if (isChineseGame(g))
        seats = {2, 4};
    else if (m_model)
        seats = m_model->clientConfig().allowedSeats(0);
    const QSignalBlocker blocker(m_seats);
    m_seats->clear();
    for (std::uint32_t count : seats)
        m_seats->addItem(QString::number(count), count);
    // A position past the end falls back to the last entry: index 5 of a longer list becomes 1 in
    // {2, 4}. On the first fill there is no position to restore, and Qt selects the first entry
    // added by itself.
    if (remembered >= 0)
        m_seats->setCurrentIndex(std::min(remembered, m_seats->count() - 1));
}

// a widens the label column, b the group box and d the combo boxes; what stands further right
// moves by the growth to its left. With 45, 35 and 30 the narrow combo boxes run from 147 to 260
// and the group box from 269 to 437, where the line edits end as well.
void CCreateTableDialog::widenForLanguage(int a, int b, int d) {
    resize(width() + a + b + d, height());
    // findChildren also returns nested widgets. The radio buttons are placed relative to the group
    // box, so they grow by b without moving. The last branch takes direct children only, which
    // leaves the inner parts of other controls where they are.
    for (QWidget* widget : findChildren<QWidget*>()) {
        const QRect r = widget->geometry();
        if (widget == m_group)
            widget->setGeometry(r.x() + a + d, r.y(), r.width() + b, r.height());
        else if (qobject_cast<QLabel*>(widget))
            widget->setGeometry(r.x(), r.y(), r.width() + a, r.height());
        else if (qobject_cast<QLineEdit*>(widget))
            widget->setGeometry(r.x() + a, r.y(), r.width() + b + d, r.height());
        else if (qobject_cast<QRadioButton*>(widget))
            widget->setGeometry(r.x(), r.y(), r.width() + b, r.height());
        else if (qobject_cast<QComboBox*>(widget))
            widget->setGeometry(r.x() + a, r.y(), r.width() + d, r.height());
        else if (qobject_cast<QPushButton*>(widget))
            widget->move(r.x() + a + b + d, r.y());
        else if (widget->parentWidget() == this)
            widget->move(r.x() + a, r.y());
    }
}

void CCreateTableDialog::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    // Plain text keeps Qt from reading characters such as "<" in the message as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The checks return before the button is disabled and before m_table is touched, so after a
// warning the user can correct the input and click again.
void CCreateTableDialog::create() {
    const CStringUtf8 name = cc::fromQString(m_name->text());
    const std::uint32_t minimum =
        m_model ? m_model->clientConfig().get(&CMiniConfigValues::MinNameLength) : 0;
    // Counts code points, not bytes, so a letter of two UTF-8 bytes counts once. Without a model
    // the minimum is 0 and any name passes.
    if (codePointCount(name) < minimum) {
        m_name->setFocus();
        warn(cc::toQString(fillPlaceholders(globalText("dlg.modify-table.msg-nolong-name"),
                                            {CStringUtf8::fromUInt64(minimum)})));
        return;
    }
    // A confirmation that does not match would create a table nobody can enter.
    if (m_password->text() != m_confirm->text()) {
        // The focus moves before the box opens, so the user is back in the field in question when
        // the box is closed.
        m_confirm->setFocus();
        warn(cc::toQString(globalText("dlg.change-password.need-password-dont-much")));
        return;
    }
    if (m_gameType->currentIndex() < 0 || m_lowBet->currentIndex() < 0 ||
        m_seats->currentIndex() < 0 || !m_model)
        return;  // nothing to choose from: no table can be defined
    // Kept for the reply: the game list stays usable while the request runs, so its selection may
    // be a different one by then.
    m_chosenGameType = selectedGameType();
    // Keeps a second click from sending another request while one is open; onNotification enables
    // the button again.
    m_ok->setEnabled(false);
    // The member is filled in place, so fields not assigned below and the other bits of tableFlags
    // keep their values.
    CTableInfo& t = m_table;
    t.GT = m_chosenGameType;
    t.MT = m_moneyType->currentData().toInt();
    t.smallBlind = m_lowBet->currentData().toLongLong();
    // The same doubling as in the text of the list, so the user gets the stakes that were shown.
    t.bigBlind = t.smallBlind * 2;
    t.seats = m_seats->currentData().toUInt();
    t.name = name;
    if (m_speed->currentIndex() >= 0)
        t.speed = m_speed->currentData().toUInt();
    // The extra boxes are hidden and nothing here checks them, so both flags are cleared and
    // balancedMode becomes '_'.
    t.tableFlags = m_permanent->isChecked() ? t.tableFlags | table_flags::kPermanent
                                            : t.tableFlags & ~table_flags::kPermanent;
    t.tableFlags = m_jackpot->isChecked() ? t.tableFlags | table_flags::kBadBeatJackpot
                                          : t.tableFlags & ~table_flags::kBadBeatJackpot;
    t.balancedMode = m_balance->isChecked() ? 'N' : '_';
    t.tag = CStringUtf8();
    t.requirePlayerTag = false;
    // PType carries one of two things: a scoring letter for Chinese games, where method 1 gives T,
    // or the limit letter for the others, such as F.
    t.PType = isChineseGame(m_chosenGameType) ? kScoringLetters[std::clamp(m_scoringMethod, 0, 2)]
                                              : m_limit;
    m_clubRequests.requestCreateTable(t, cc::fromQString(m_password->text()),
                                      static_cast<const void*>(this));
}

void CCreateTableDialog::beforeNotification(bool requestsPending) {
    m_sink->beforeNotification(requestsPending);
}

void CCreateTableDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
    QDialog::keyPressEvent(event);
}

// Passes over everything but a response to a create-table request that the sink reports as
// addressed to this form. A missing reply, a reply of another type or a result code other than 0
// keeps the form open with its input and enables the button again.
void CCreateTableDialog::onNotification(const cdm::CNotification* notification) {
    const CMessage* request = notification->request();
    if (notification->kind() != cdm::ntResponse || !request || request->typeId() != kCreateTable ||
        !m_sink->isAddressed(notification))
        return;
    const CMessage* reply = notification->reply();
    // box.exec() runs a nested event loop in which the dialog can be destroyed. The pointer is
    // then null, and no member may be touched any more.
    const QPointer<QDialog> self(this);
    if (reply && reply->typeId() == cdm::mtResult && reply->get(keys::Result::resultCode) == 0) {
        // The list of tables is asked for again only when the new table has the game type the form
        // was opened with.
        if (m_model && m_chosenGameType == m_initialGameType)
            m_lobbyRequests.requestTablesList(m_chosenGameType, true,
                                              static_cast<const void*>(this));
        QMessageBox box(QMessageBox::Information, windowTitle(),
                        cc::toQString(globalText("dlg.modify-table.msg-success")), QMessageBox::Ok,
                        this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        if (!self)
            return;
        accept();
    }
    m_ok->setEnabled(true);
    m_ok->setDefault(true);
}

}  // namespace Zevaz::forms
