#pragma once

#include <QEasingCurve>
#include <QParallelAnimationGroup>

#include "controls/viewstack/ViewStackAnimator.h"

class QQuickItem;

namespace Zevaz::scl {

// The animator of QML views: animations of the items' x, y and opacity in one parallel
// group. A fade and a resize take effect at once and are reported at once.
class QtQuickViewStackAnimator : public QtViewStackAnimatorBase {
    Q_OBJECT
public:
    static constexpr int kDefaultDuration = 250;

    explicit QtQuickViewStackAnimator(CViewStackController* controller);
    ~QtQuickViewStackAnimator() override;

    int kind() const override { return 1; }
    void start() override;

public slots:
    void onAnimationDone();

protected:
    void doFade(bool show, IWindow* other) override;
    void doShow(bool show) override;
    void doResize(const CPosition& frame) override;
    void addSlideAnimations(IWindow* to, IWindow* from, const CPoint& toEnd,
                            const CPoint& fromEnd) override;
    void addEdgeAnimation(IWindow* view, bool show, bool horizontal, bool vertical,
                          const CPoint& start, const CPoint& end) override;
    void stop() override;

private:
    QParallelAnimationGroup* group();
    // Adds an animation of the item's "x", "y" or "opacity"; false without an item.
    bool addAnimator(const char* property, QQuickItem* target, qreal from, qreal to, int ms,
                     QEasingCurve::Type easing);
    void dropGroup();
};

}  // namespace Zevaz::scl
