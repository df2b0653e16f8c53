#include "lobbydialogs/password/PasswordDialog.h"

#include <algorithm>
#include <string>

#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "lobbydialogs/common/ButtonStyles.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

CStringUtf8 decimal(std::int64_t value) {
    return std::to_string(value).c_str();
}

}  // namespace

CStringUtf8 passwordTableStakesText(const CTableInfoPermanent& table, std::int64_t minBuyIn,
                                    std::int64_t maxBuyIn) {
    CStringUtf8 text =
        moneyText(table.smallBlind, table.MT) + "/" + moneyText(table.bigBlind, table.MT);
    if (maxBuyIn > 0)
        text = text + " (" + moneyText(minBuyIn, table.MT) + " - " + moneyText(maxBuyIn, table.MT) +
               ")";
    return text;
}

CStringUtf8 passwordTournamentBuyInText(const CTournamentInfo& tournament) {
    CStringUtf8 text = moneyText(tournament.buyIn, tournament.MT);
    if (tournament.entryFee > 0)
        text = text + " + " + moneyText(tournament.entryFee, tournament.MT);
    return text;
}

CPasswordDialog::CPasswordDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 const cdm::CTablesStore& tables)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_tables(tables),
      m_caption(scl::IStatic::create(kind())),
      m_name(scl::IStatic::create(kind())),
      m_stakes(scl::IStatic::create(kind())),
      m_players(scl::IStatic::create(kind())),
      m_notes(scl::IStatic::create(kind())),
      m_messageStatic(scl::IStatic::create(kind())),
      m_passwordLabel(scl::IStatic::create(kind())),
      m_edit(scl::IEdit::create(kind(), this, true)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {}

CPasswordDialog::~CPasswordDialog() = default;

void CPasswordDialog::setTable(const CTableInfoPermanent& table, TableCallback callback) {
    m_table = table;
    m_tableCallback = std::move(callback);
}

void CPasswordDialog::setTournament(const CTournamentInfoEx& tournament,
                                    TournamentCallback callback) {
    m_tournament = tournament;
    m_tournamentCallback = std::move(callback);
}

void CPasswordDialog::setMessage(const CStringUtf8& message) {
    std::string text = message.c_str();
    if (text.find('\n') != std::string::npos) {
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        text += '\n';
    }
    m_message = text.c_str();
}

CStringUtf8 CPasswordDialog::playersText() const {
    if (isTournamentMode())
        return fillPlaceholders(getString("dlg.mainlobby.tiled-tournaments-list.cell.players"),
                                {decimal(m_tournament.numRegistered), decimal(m_tournament.maxPl)});
    return fillPlaceholders(getString("dlg.mainlobby.tiled-game-tables-list.cell.max-players"),
                            {decimal(m_table.seats)});
}

void CPasswordDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    const std::uint32_t maxLength =
        modelBasics() ? modelBasics()->clientConfig().get(&CMiniConfigValues::MaxPasswordLength)
                      : 20;
    m_edit->setMaxLength(static_cast<int>(std::min<std::uint32_t>(maxLength, 0x7fffffff)));
    m_edit->window().setFocus();
}

void CPasswordDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 caption = getString("dlg.password.caption");
    setText(caption);
    if (loader.hasNode(nodePath("/label_caption")))
        loader.createStatic(this, -1, nodePath("/label_caption"), 0, caption, m_caption.get());
    if (loader.hasNode(nodePath("/label_name"))) {
        CStringUtf8 name = m_table.name;
        CStringUtf8 stakes;
        if (isTournamentMode()) {
            name = m_tournament.name;
            stakes = passwordTournamentBuyInText(m_tournament);
        } else {
            const std::pair<std::int64_t, std::int64_t> range =
                m_tables.getBuyInRange(m_table.tableId);
            stakes = passwordTableStakesText(m_table, range.first, range.second);
        }
        loader.createStatic(this, -1, nodePath("/label_name"), 0, name, m_name.get());
        loader.createStatic(this, -1, nodePath("/label_stakes"), 0, stakes, m_stakes.get());
        loader.createStatic(this, -1, nodePath("/label_players"), 0, playersText(),
                            m_players.get());
        loader.createStatic(this, -1, nodePath("/label_notes"), 0,
                            getString("dlg.password.lbl-notes"), m_notes.get());
    }
    loader.createStatic(this, kMessageId, nodePath("/label_message"), 0, m_message,
                        m_messageStatic.get());
    loader.createStatic(this, kPasswordLabelId, nodePath("/label_password"), 0,
                        getString("dlg.password.lbl-password"), m_passwordLabel.get());
    loader.createEdit(this, kPasswordId, nodePath("/password"), 0, {}, m_edit.get());
    const CStringUtf8 okKey =
        hasString("dlg.password.btn-ok") ? "dlg.password.btn-ok" : "common-string.button.ok";
    loader.createButton(this, 1, nodePath("/btn_ok"), kLobbyDialogButtonStyle, getString(okKey),
                        m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kLobbyDialogButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    m_edit->window().setFocus();
}

bool CPasswordDialog::updateData(bool save) {
    if (!save)
        return true;
    m_edit->window().getText(m_password);
    if (!m_password.isEmpty())
        return true;
    warningBoxAsync(getString("error-message.dialog-data.empty-value"), "Vostra Zevaz", {});
    m_edit->window().setFocus();
    return false;
}

void CPasswordDialog::onClose(int code) {
    if (code == 1 && m_edit->window().isCreated())
        m_edit->window().getText(m_password);
    else
        m_password = CStringUtf8();
    CWidgetZevazDialog::onClose(code);
}

void CPasswordDialog::finished(int code) {
    if (isTournamentMode()) {
        if (code == 1 && m_tournamentCallback)
            m_tournamentCallback(m_password, m_tournament);
        return;
    }
    if (m_tableCallback)
        m_tableCallback(code == 1, code == 1 ? m_password : CStringUtf8(), m_table);
}

bool CPasswordDialog::show(scl::IForm* parent) {
    // The form framework may delete the dialog inside showModal when its window cannot be
    // made, so the answer is taken from a guard, not from the dialog.
    IZevazDialog* self = this;
    showModal(
        parent,
        [this, self](int code, bool) {
            if (IZevazDialog::isLiveDialog(self))
                finished(code);
        },
        false);
    return IZevazDialog::isLiveDialog(self) && isCreated();
}

void askTablePassword(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      const cdm::CTablesStore& tables, const CTableInfoPermanent& table,
                      scl::IForm* parent, CPasswordDialog::TableCallback callback) {
    const CStringUtf8 kept = tables.getTablePassword(table.tableId);
    if (!kept.isEmpty()) {
        callback(true, kept, table);
        return;
    }
    // Called once: by the dialog, or here when its window could not be made (a caller waits
    // for the answer).
    auto once = std::make_shared<CPasswordDialog::TableCallback>(std::move(callback));
    const auto answer = [once](bool accepted, const CStringUtf8& password,
                               const CTableInfoPermanent& answered) {
        const CPasswordDialog::TableCallback call = std::move(*once);
        *once = nullptr;
        if (call)
            call(accepted, password, answered);
    };
    auto dialog = std::make_unique<CPasswordDialog>(dataModel, pump, tables);
    dialog->setTable(table, answer);
    dialog->setMessage(askTablePasswordText());
    // Owned by the form framework from here (deleted after closing or a failed creation).
    if (!dialog.release()->show(parent))
        answer(false, CStringUtf8(), table);
}

void askTournamentPassword(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const cdm::CTablesStore& tables, const CTournamentInfoEx& tournament,
                           scl::IForm* parent, CPasswordDialog::TournamentCallback callback) {
    auto dialog = std::make_unique<CPasswordDialog>(dataModel, pump, tables);
    dialog->setTournament(tournament, std::move(callback));
    dialog->setMessage(
        fillPlaceholders(dialog->getString("dlg.password.ask-tournament-buyin"),
                         {tournament.name, passwordTournamentBuyInText(tournament)}));
    dialog.release()->show(parent);
}

}  // namespace Zevaz::forms
