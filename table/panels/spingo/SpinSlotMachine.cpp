/*
 * Builds a strip of prize labels and turns it with one Qt animation per label, all held in a
 * single parallel group. createControls makes the labels, stackLabels places them and sums their
 * heights into the cycle, and startReel moves each by three whole cycles, so they must run in that
 * order. Each label that stops is counted, and the last one closes the panel. A resize during the
 * spin drops the group and starts over.
 */
#include "table/panels/spingo/SpinSlotMachine.h"

#include <QEasingCurve>
#include <QGraphicsBlurEffect>
#include <QParallelAnimationGroup>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>

#include "protocol/records/Currency.h"
#include "skins/loader/ResLoader.h"
#include "skins/loader/ResSkinNode.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The won amount goes in even when pools lacks it, and startReel relies on it being entry 0.
// Repeats among the other amounts stay: won 50 with pools 20, 50, 100, 20 and room for 3 gives 50,
// 100, 20.
std::vector<std::int64_t> spinReelAmounts(std::int64_t won, const std::vector<std::int64_t>& pools,
                                          std::size_t maxLabels) {
    std::vector<std::int64_t> reel;
    if (maxLabels == 0)
        return reel;
    std::vector<std::int64_t> others;
    for (std::int64_t pool : pools)
        if (pool != won)
            others.push_back(pool);
    std::sort(others.begin(), others.end(), std::greater<>());
    reel.push_back(won);
    for (std::int64_t pool : others) {
        if (reel.size() >= maxLabels)
            break;
        reel.push_back(pool);
    }
    return reel;
}

// Each shift is a whole number of cycles, so the labels keep their spacing. With items of 40, a
// cycle of 200 and a view of 100, y = 190 becomes -10 and enters at the top, while y = -250
// becomes -210 % 200 + 200 - 40 = 150. A negative number has a remainder of zero or less, hence
// the added cycle.
int wrapReelY(int y, int itemHeight, int cycleHeight, int viewHeight) {
    if (cycleHeight <= 0)
        return y;
    if (y > viewHeight)
        y = (y % cycleHeight) - cycleHeight;
    // This also corrects the result of the step above: with the same sizes, 130 becomes -70,
    // wholly above the view, and returns to 130.
    if (y + itemHeight < 0)
        y = ((y + itemHeight) % cycleHeight) + cycleHeight - itemHeight;
    return y;
}

// ---- the animation ----

CCustomPropertyAnimation::CCustomPropertyAnimation(int itemHeight, int cycleHeight, int viewHeight,
                                                   std::function<void()> finished, QObject* target,
                                                   const QByteArray& property, QObject* parent)
    : QPropertyAnimation(target, property, parent),
      m_itemHeight(itemHeight),
      m_cycleHeight(cycleHeight),
      m_viewHeight(viewHeight),
      m_finished(std::move(finished)) {}

// The animation runs over the unwrapped distance and only the value written to the target is
// wrapped. The base version is not called, as it would write the unwrapped point.
void CCustomPropertyAnimation::updateCurrentValue(const QVariant& value) {
    QPoint point = value.toPoint();
    point.setY(wrapReelY(point.y(), m_itemHeight, m_cycleHeight, m_viewHeight));
    if (QObject* target = targetObject())
        target->setProperty(propertyName().constData(), point);
}

// Reports only a direct change from running to stopped, whether the time ran out or the group was
// stopped early.
void CCustomPropertyAnimation::updateState(QAbstractAnimation::State newState,
                                           QAbstractAnimation::State oldState) {
    QPropertyAnimation::updateState(newState, oldState);
    if (oldState != Running || newState != Stopped)
        return;
    if (auto* widget = qobject_cast<QWidget*>(targetObject()))
        widget->setGraphicsEffect(nullptr);  // deletes the blur
    if (m_finished)
        m_finished();
}

// ---- the panel ----

CSpinAndGoSlotMachinePanel::CSpinAndGoSlotMachinePanel(const TablePanelContext& context,
                                                       std::int64_t won,
                                                       const std::vector<std::int64_t>& pools)
    : CTablePanelBase(context),
      m_won(won),
      m_reelAmounts(spinReelAmounts(won, pools, kMaxReelLabels)),
      m_viewArea(scl::IStatic::create(kind())) {}

CSpinAndGoSlotMachinePanel::~CSpinAndGoSlotMachinePanel() {
    teardown();
}

CStringUtf8 CSpinAndGoSlotMachinePanel::getLayoutPath() const {
    return orientedPath("/spin_and_go_slot_machine_panel", {});
}

void CSpinAndGoSlotMachinePanel::loadLayout() {
    try {
        CTablePanelBase::loadLayout();
    } catch (const std::exception& e) {
        errorBox(getString(e.what()), "Vostra Zevaz");
        closeForm(0);
    }
}

void CSpinAndGoSlotMachinePanel::createControls() {
    CTablePanelBase::createControls();
    // destroyWindow leaves this flag set; while it is set, onLabelStopped, onResized and teardown
    // do nothing.
    m_tornDown = false;
    gui::CResLoader& loader = getResLoader();
    gui::loadImageFont(loader, nodePath("/characters"), m_characters);
    loader.createStatic(this, -1, nodePath("/view_area"), 0, {}, m_viewArea.get());
    const std::int32_t moneyType =
        m_context.gameData ? m_context.gameData->tournamentInfo().MT : CTournamentInfoEx().MT;
    m_labels.clear();
    if (const QWidget* view = m_viewArea->window().qtWidget())
        m_viewBuilt = scl::CSize(view->width(), view->height());
    for (std::int64_t amount : m_reelAmounts) {
        auto label = scl::IStatic::create(kind(), m_characters.isEmpty() ? nullptr : &m_characters);
        loader.createStatic(&m_viewArea->window(), -1, nodePath("/st_prize"), 0,
                            formatFunds(amount, moneyType, true, true, false), label.get());
        m_labelSkin = label->control().position();
        m_labelFontSize = label->window().font().size();
        m_labels.push_back(std::move(label));
    }
    // The background frames the reel: the view area lies under it.
    if (QWidget* background = backgroundWidget())
        if (QWidget* view = m_viewArea->window().qtWidget())
            view->stackUnder(background);
    stackLabels();
    startReel();
}

// Scales from the place and type size stored at creation, so repeated calls do not compound. If
// the view was 200 high and is now 300, a skin height of 41 becomes 62; three labels sit 62 apart
// and the cycle is 186, the sum of the rounded heights.
void CSpinAndGoSlotMachinePanel::stackLabels() {
    // The labels lie in the view area, not on the form, so the form's scaling passes them
    // by: each takes the view area's scale since they were made, stacked below the ones before.
    const QWidget* view = m_viewArea->window().qtWidget();
    const double sx =
        m_viewBuilt.w > 0 && view ? static_cast<double>(view->width()) / m_viewBuilt.w : 1.0;
    const double sy =
        m_viewBuilt.h > 0 && view ? static_cast<double>(view->height()) / m_viewBuilt.h : 1.0;
    m_reelHeight = 0;
    const scl::CPosition& skin = m_labelSkin;
    for (auto& label : m_labels) {
        // The label's whole place, not its text's size: the amount stands as the skin aligns
        // it within the reel's window.
        scl::CPosition position(static_cast<int>(skin.x * sx + 0.5),
                                static_cast<int>(skin.y * sy + 0.5) + m_reelHeight,
                                static_cast<int>(skin.w * sx + 0.5),
                                static_cast<int>(skin.h * sy + 0.5), skin.hAnchor, skin.vAnchor);
        position.hasWidth = position.hasHeight = true;
        scl::CFontInfo font = label->window().font();
        if (m_labelFontSize > 0 && font.size() != m_labelFontSize * sy) {
            font.setSize(m_labelFontSize * sy);
            label->window().setFont(font);
        }
        label->control().setOriginalPosition(position);
        label->control().setPosition(position);
        m_reelHeight += position.h;
    }
}

void CSpinAndGoSlotMachinePanel::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    CTablePanelBase::onResized(oldSize, newSize);
    if (m_tornDown || m_labels.empty() || !isSpinning() || oldSize == newSize)
        return;
    // Placed at the table's scale after it was built: the reel turns again at that scale.
    dropGroup();
    // Deleting a running animation does not pass through updateState, so the blurs are still on
    // the labels.
    for (auto& label : m_labels)
        label->window().qtWidget()->setGraphicsEffect(nullptr);
    stackLabels();
    startReel();
}

void CSpinAndGoSlotMachinePanel::startReel() {
    const bool holdsWon =
        std::find(m_reelAmounts.begin(), m_reelAmounts.end(), m_won) != m_reelAmounts.end();
    // Nothing to turn (no labels, or labels without height): no reel at all.
    if (!holdsWon || m_labels.empty() || m_reelHeight <= 0) {
        for (auto& label : m_labels)
            label->window().show(false);
        closeDialog(kDoneResult);
        return;
    }
    auto* group = new QParallelAnimationGroup();
    m_group = group;
    // Stops counted in an earlier run must not count towards this one.
    m_finishedCount = 0;
    // The won amount is entry 0: no labels before it.
    const int offset = 0;
    const int viewHeight = m_viewArea->window().qtWidget()->height();
    for (auto& label : m_labels) {
        QWidget* widget = label->window().qtWidget();
        const QPoint start = widget->pos();
        // Three whole cycles upwards bring a label back to its starting place once wrapped: with a
        // cycle of 200 and items of 40, a start of 0 ends at -600, which wrapReelY turns into 0.
        // So the won amount ends at the top of the stack.
        const QPoint end(start.x(), start.y() - 3 * m_reelHeight - offset);
        auto* move = new CCustomPropertyAnimation(
            widget->height(), m_reelHeight, viewHeight, [this] { onLabelStopped(); }, widget, "pos",
            group);
        move->setDuration(kSpinMs);
        move->setStartValue(start);
        move->setEndValue(end);
        // This curve runs past the end value and swings back before it settles.
        QEasingCurve curve(QEasingCurve::OutElastic);
        curve.setPeriod(1.1);
        move->setEasingCurve(curve);

        auto* blur = new QGraphicsBlurEffect();
        blur->setBlurHints(QGraphicsBlurEffect::AnimationHint);
        auto* sharpen = new QPropertyAnimation(blur, "blurRadius", group);
        sharpen->setDuration(kSpinMs);
        sharpen->setEasingCurve(QEasingCurve::OutCubic);
        sharpen->setStartValue(10);
        sharpen->setEndValue(1);
        widget->setGraphicsEffect(blur);  // the label owns it
    }
    // The group deletes itself after stopping, and m_group, a QPointer, then turns null.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void CSpinAndGoSlotMachinePanel::onLabelStopped() {
    if (m_tornDown)
        return;
    if (++m_finishedCount == m_labels.size())
        closeDialog(kDoneResult);
}

bool CSpinAndGoSlotMachinePanel::isSpinning() const {
    return m_group && m_group->state() != QAbstractAnimation::Stopped;
}

// Stopping the group stops its children too, and each label reports to onLabelStopped, so an early
// stop also ends in closeDialog.
void CSpinAndGoSlotMachinePanel::stopAnimation() {
    if (isSpinning())
        m_group->stop();
}

void CSpinAndGoSlotMachinePanel::onClose(int code) {
    stopAnimation();
    CTablePanelBase::onClose(code);
}

// Reached from both destroyWindow and the destructor; the flag turns the second call into a no-op
// and is set first so that a late report is ignored.
void CSpinAndGoSlotMachinePanel::teardown() {
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The animations target the labels and call back into the panel: both go first.
    dropGroup();
    m_labels.clear();
}

// The group also holds the blur animations, which the cast skips. Callbacks are cleared first so
// that the delete cannot lead back into the panel.
void CSpinAndGoSlotMachinePanel::dropGroup() {
    if (!m_group)
        return;
    for (int i = 0; i < m_group->animationCount(); ++i)
        if (auto* move = dynamic_cast<CCustomPropertyAnimation*>(m_group->animationAt(i)))
            move->dropCallback();
    delete m_group.data();
}

void CSpinAndGoSlotMachinePanel::destroyWindow() {
    teardown();
    CTablePanelBase::destroyWindow();
}

}  // namespace Zevaz::forms
