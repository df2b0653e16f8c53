// The common window's side of its tournament parts: the window as its rebuy and add-on buttons
// see it, with the add-on question, and the registration for a re-entry.

#include <QPointer>

#include <memory>
#include <utility>

#include "app/manager/TournamentNavigation.h"
#include "controls/form/Form.h"
#include "datamodel/model/ModelBasics.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/money/QuestionDialog.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The window as its rebuy and add-on buttons see it.
class CTableDialogCommon::CTableParts::CRebuyHost : public ITableRebuyHost,
                                                    public ITableRebuyQuestions {
public:
    // The window keeps this host in its own parts, so the reference lasts as long as the host is
    // used.
    explicit CRebuyHost(CTableDialogCommon& window) : m_window(window) {}
    const gui::CTableModelParts& modelParts() const override {
        return m_window.binding().modelParts();
    }
    // The ids are read from the window at each call and not copied, so the buttons follow when its
    // table or entry changes.
    std::uint32_t tournamentId() const override { return m_window.m_table.tour; }
    std::uint32_t tableId() const override { return m_window.m_table.tableId; }
    std::uint32_t playerEntry() const override { return m_window.m_entry; }
    // Null while the window has no helper. The pointer is borrowed from the helper's state, so
    // callers should use it at once and not keep it.
    const CClientGameStateBase* drawingState() const override {
        return m_window.m_helper ? m_window.m_helper->drawingState.get() : nullptr;
    }
    // Without a helper this is a default record, so callers test its fields and not its presence.
    CTournamentInfoEx tournament() const override {
        return m_window.m_helper ? m_window.m_helper->tournamentInfo() : CTournamentInfoEx();
    }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    // Either button on show is enough. The second may not have been created, so that is asked
    // before its hidden state.
    bool awayButtonsShown() const override {
        return !m_window.m_parts->back->window().isHidden() ||
               (m_window.m_parts->backAnywhere->window().isCreated() &&
                !m_window.m_parts->backAnywhere->window().isHidden());
    }
    void askQuestion(const CStringUtf8& text, const CStringUtf8& caption,
                     std::function<void(int)> answered) override {
        // The box's second answer value is dropped, and an empty callback is allowed.
        m_window.questionBoxAsync(text, caption, [answered = std::move(answered)](int code, bool) {
            if (answered)
                answered(code);
        });
    }
    void tell(const CStringUtf8& text) override {
        m_window.infoBoxAsync(text, m_window.getCaption(), {});
    }
    void warn(const CStringUtf8& text) override {
        m_window.warningBox(text, m_window.getCaption());
    }
    // Unlike askQuestion(), this waits for the answer, and the window can be destroyed meanwhile.
    // The pointer is tested after the box returns, so a Yes for a window that is gone counts as
    // no.
    bool confirm(const CStringUtf8& text) override {
        bool unused = false;
        const QPointer<QObject> alive(m_window.qtObject());
        return m_window.messageBox(4, text, m_window.getCaption(), true, false, CStringUtf8(),
                                   unused) == scl::kBoxYes &&
               alive;
    }
    void bringToForeground() override { m_window.bringToForeground(true); }
    void stampActivity() override { m_window.stampActivity(); }
    // Window-modal under the table and not waited for; it deletes itself once closed and
    // closes with the table's child dialogs.
    void openAddonQuestion() override {
        CTableDialogCommon& w = m_window;
        auto question = std::make_unique<CQuestionDialog>(
            w.dataModel(), w.pump(), w.binding().modelParts().tournamentRequests, w.m_table.tour,
            w.m_entry, &w);
        // While the unique_ptr owns the form, the form must not delete itself too, or it would be
        // destroyed twice.
        question->setDeleteWhenFinished(false);
        // Its close sends the answer itself; the callback lets the form delete it once finished.
        question->modalFinishedCallback() = [](int, bool) {};
        question->createDialog(&w);
        // On this return the unique_ptr destroys the form that could not be created.
        if (!question->isCreated())
            return;
        // Ownership changes hands here: self-deletion is switched on, and release() gives up the
        // pointer before the form is shown.
        question->setDeleteWhenFinished(true);
        question.release()->showWindowModal();
    }
    const gui::IZevazDialog* requester() const override {
        return static_cast<const gui::IZevazDialog*>(&m_window);
    }
    QObject* windowObject() const override { return m_window.windowObject(); }

private:
    CTableDialogCommon& m_window;
};

void CTableDialogCommon::makeRebuyButtons() {
    std::array<std::unique_ptr<scl::IButton>, kRebuyButtons> buttons;
    for (auto& button : buttons)
        button = scl::IButton::create(kind(), this);
    // One object serves as both host and questions. The second reference is taken before the
    // pointer is moved, and it stays valid because the move transfers ownership without moving the
    // object.
    auto host = std::make_unique<CTableParts::CRebuyHost>(*this);
    CTableParts::CRebuyHost& questions = *host;
    m_parts->rebuyHost = std::move(host);
    // The host is stored in m_parts first, since the buttons hold on to it by reference and it has
    // to outlive them.
    m_rebuyButtons = std::make_unique<CTableRebuyButtons>(
        *m_parts->rebuyHost, questions, *this, std::move(buttons), *m_bound.rebuyThreshold);
}

// Registers the current player again in the tournament of this table. Without the navigation,
// without a model or at a cash table, where tour is 0, it does nothing and reports nothing to the
// caller.
void CTableDialogCommon::reenter() {
    const cdm::IDataModelBasics* model = modelBasics();
    if (cc::CTournamentNavigation* tournaments = appParts().tournaments;
        tournaments && model && m_table.tour != 0)
        tournaments->registerInTournament(m_table.tour, model->currentPlayerId(), this);
}

}  // namespace Zevaz::forms
