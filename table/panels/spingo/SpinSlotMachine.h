#pragma once

#include <QPointer>
#include <QPropertyAnimation>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/paint/Gradient.h"
#include "controls/static/Static.h"
#include "table/panels/info/TablePanelBase.h"

class QParallelAnimationGroup;

namespace Zevaz::forms {

// The reel order: the won amount first, then every other amount from the largest to the
// smallest (copies of the won amount left out), at most maxLabels in all.
std::vector<std::int64_t> spinReelAmounts(std::int64_t won, const std::vector<std::int64_t>& pools,
                                          std::size_t maxLabels);

// A y position kept within one cycle of the reel: past the bottom of the view it comes back
// into the cycle, above the top (by more than an item) it reappears below the others. A
// cycle that is not positive leaves y as it is.
int wrapReelY(int y, int itemHeight, int cycleHeight, int viewHeight);

// A position animation that wraps its value around the reel (wrapReelY) and, once it has run
// and stopped, takes the target's graphics effect away and calls back.
class CCustomPropertyAnimation : public QPropertyAnimation {
    Q_OBJECT
public:
    CCustomPropertyAnimation(int itemHeight, int cycleHeight, int viewHeight,
                             std::function<void()> finished, QObject* target,
                             const QByteArray& property, QObject* parent);
    // No call back any more (the owner goes).
    void dropCallback() { m_finished = nullptr; }

protected:
    void updateCurrentValue(const QVariant& value) override;
    void updateState(QAbstractAnimation::State newState,
                     QAbstractAnimation::State oldState) override;

private:
    int m_itemHeight;
    int m_cycleHeight;
    int m_viewHeight;
    std::function<void()> m_finished;
};

// The spin-and-go prize reel over a table: every possible prize pool on a strip that spins
// up for 8 seconds, blurred at first, and settles on the won pool; then the panel closes
// itself with result 7. Laid out and worded by the table's skin. GUI thread only.
class CSpinAndGoSlotMachinePanel : public CTablePanelBase {
public:
    static constexpr int kDoneResult = 7;
    static constexpr int kSpinMs = 8000;
    // The server's list of pools is unbounded; the reel shows at most this many.
    static constexpr std::size_t kMaxReelLabels = 64;

    CSpinAndGoSlotMachinePanel(const TablePanelContext& context, std::int64_t won,
                               const std::vector<std::int64_t>& possiblePools);
    ~CSpinAndGoSlotMachinePanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onClose(int code) override;
    void destroyWindow() override;

    // A press on the table outside the panel: the reel stops where it is.
    void stopAnimation();

    const std::vector<std::int64_t>& reelAmounts() const { return m_reelAmounts; }
    std::size_t labelCount() const { return m_labels.size(); }
    scl::IStatic& label(std::size_t index) { return *m_labels.at(index); }
    scl::IStatic& viewArea() { return *m_viewArea; }
    int reelHeight() const { return m_reelHeight; }
    bool isSpinning() const;
    QParallelAnimationGroup* animationGroup() const { return m_group.data(); }

private:
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;
    void stackLabels();
    void startReel();
    void dropGroup();
    void onLabelStopped();
    void teardown();

    std::int64_t m_won;
    std::vector<std::int64_t> m_reelAmounts;
    int m_reelHeight = 0;
    // The view area's size, a label's place and its type size as they were made; the labels
    // follow the view area's scale from there.
    scl::CSize m_viewBuilt;
    scl::CPosition m_labelSkin;
    double m_labelFontSize = 0;
    std::size_t m_finishedCount = 0;
    bool m_tornDown = false;
    scl::CImageFont m_characters;
    QPointer<QParallelAnimationGroup> m_group;
    std::unique_ptr<scl::IStatic> m_viewArea;
    std::vector<std::unique_ptr<scl::IStatic>> m_labels;
};

}  // namespace Zevaz::forms
