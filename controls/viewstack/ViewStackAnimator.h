#pragma once

#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QObject>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <memory>
#include <vector>

#include "controls/geometry/Geometry.h"

class QGraphicsView;

namespace Zevaz::scl {

class CViewStackController;
class IWindow;

// Edge bits of an edge slide.
enum ViewEdges { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8 };

// Animates the transitions of a view stack. The entry points fill the pending group;
// start runs it; finish puts every view into its final state, reports through the
// controller and clears all transient state, whichever way the transition ends.
class QtViewStackAnimatorBase : public QObject {
    Q_OBJECT
public:
    explicit QtViewStackAnimatorBase(CViewStackController* controller, int duration);
    ~QtViewStackAnimatorBase() override;

    virtual int kind() const = 0;
    virtual void start() = 0;

    void fadeView(IWindow* view, IWindow* other, bool show);
    void showView(IWindow* view, bool show);
    void resizeView(IWindow* view, const CPosition& frame);
    // Takes the from view when it is to be destroyed at the end of the slide.
    void slideForward(IWindow* from, IWindow* to);
    // Gives the view back when the slide cannot be taken.
    std::unique_ptr<IWindow> slideBack(std::unique_ptr<IWindow> from, IWindow* to);
    // Whether a slide away from this view would be taken now.
    bool canSlideFrom(const IWindow* from) const;
    void slideViewFromEdge(IWindow* view, bool show, int edges);
    void abort();
    void showAndPlace(IWindow* window, bool show, IWindow* target, const CPosition& rect);

    bool isRunning() const { return m_running; }
    bool hasPendingGroup() const { return !m_running && !m_animation.isNull(); }
    // True while any view is held for a transition (pending or running).
    bool holdsState() const;
    int duration = 0;

protected:
    std::unique_ptr<IWindow> slide(IWindow* from, IWindow* to, std::unique_ptr<IWindow> owned,
                                   int sign);
    virtual void slideHorizontally(int dx);
    virtual void doEdgeSlide(bool show, int edges);
    virtual void finish();
    virtual void doFade(bool show, IWindow* other) = 0;
    virtual void doShow(bool show) = 0;
    virtual void doResize(const CPosition& frame) = 0;
    virtual void addSlideAnimations(IWindow* to, IWindow* from, const CPoint& toEnd,
                                    const CPoint& fromEnd) = 0;
    virtual void addEdgeAnimation(IWindow* view, bool show, bool horizontal, bool vertical,
                                  const CPoint& start, const CPoint& end) = 0;
    virtual void stop() = 0;

    static IWindow* windowOf(const QPointer<QObject>& object);
    static QObject* animatedObjectOf(IWindow* view);
    // Shows a view that arrived and reports it to the controller.
    void arrived(IWindow* view);

    CViewStackController* m_controller;
    QPointer<QObject> m_fromView;
    QPointer<QObject> m_toView;
    QPointer<QObject> m_fadeTarget;
    std::vector<QPointer<QObject>> m_edgeViews;
    std::unique_ptr<IWindow> m_ownedFromView;
    bool m_running = false;
    QPointer<QObject> m_animation;
};

// The animator of widget views: property animations in one parallel group.
class QtViewStackAnimator : public QtViewStackAnimatorBase {
    Q_OBJECT
public:
    explicit QtViewStackAnimator(CViewStackController* controller);
    ~QtViewStackAnimator() override;

    int kind() const override { return 0; }
    void start() override;

    // Opacity animation of a new effect (150 ms); without a group it runs on its own.
    static QGraphicsOpacityEffect* createOpacityFade(qreal end, qreal start,
                                                     QParallelAnimationGroup* group);

public slots:
    void onAnimationDone();

protected:
    void finish() override;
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
    void addPosAnimation(QObject* target, const QByteArray& property, const QVariant& from,
                         const QVariant& to, int ms);
    void fadeAtOnce(IWindow* view, bool show, bool report);
    void releaseOverlay();

    QPointer<QGraphicsView> m_overlay;
};

// A pixmap item whose opacity is a Qt property, for the fade animation.
class CFadingPixmapItem : public QObject, public QGraphicsPixmapItem {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
public:
    explicit CFadingPixmapItem(const QPixmap& pixmap) : QGraphicsPixmapItem(pixmap) {}
};

// The opacity effect of the show and hide animations, told apart from others' effects.
class QtCustomGraphicsOpacityEffect : public QGraphicsOpacityEffect {
    Q_OBJECT
public:
    using QGraphicsOpacityEffect::QGraphicsOpacityEffect;
};

}  // namespace Zevaz::scl
