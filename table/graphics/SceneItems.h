#pragma once

#include <QAbstractGraphicsShapeItem>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QObject>
#include <QParallelAnimationGroup>
#include <QPixmap>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

#include "controls/form/FormBackground.h"
#include "controls/images/Image.h"

namespace Zevaz::gui {

// A scene picture that property animations can move and fade.
class CQtGraphicsCustomPixmapItem : public QObject, public QGraphicsPixmapItem {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
    explicit CQtGraphicsCustomPixmapItem(const QPixmap& pixmap);
    ~CQtGraphicsCustomPixmapItem() override = default;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// A scene picture drawn from a skin image; vector sources stay sharp when scaled.
class CQtGraphicsCustomSvgItem : public QGraphicsSvgItem {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
    explicit CQtGraphicsCustomSvgItem(const scl::CImage& image);
    ~CQtGraphicsCustomSvgItem() override = default;

    void setImage(const scl::CImage& image);
    const scl::CImage& image() const { return m_image; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    scl::CImage m_image;
};

// A text drawn as QPainter::drawText draws it in a box (by default one line from the box's top
// left corner, unclipped), shaped once: drawText shapes its text again at every call, and
// every tick of a move clock repaints the seat texts its ring overlaps.
class CShapedTextLine {
public:
    // False for what drawText reads apart (tabs, line breaks, lines drawn under or through the
    // text, a painter that lays out from the right, where drawText puts the line): such a line is
    // drawn by drawText.
    static bool canShape(const QPainter& painter, const QString& text);
    // In the painter's font and pen, as drawText takes them.
    void draw(QPainter& painter, const QPointF& topLeft, const QString& text);
    // As drawText draws the text in the box with the flags (alignment, word wrap; unclipped).
    void drawInBox(QPainter& painter, const QRectF& box, int flags, const QString& text);

private:
    QString m_text;
    QFont m_font;
    int m_dpi = 0;
    Qt::LayoutDirection m_direction = Qt::LayoutDirectionAuto;
    qreal m_lineWidth = 0;
    qreal m_height = 0;  // of the lines with the leading between them
    std::unique_ptr<QTextLayout> m_layout;
};

// A scene text in its skin box: shrunk or elided to fit.
class CQtGraphicsCustomTextItem : public QObject, public QAbstractGraphicsShapeItem {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)

public:
    enum { Type = QGraphicsItem::UserType + 1 };

    explicit CQtGraphicsCustomTextItem(QGraphicsItem* parent = nullptr);
    ~CQtGraphicsCustomTextItem() override = default;

    void setText(const scl::CGraphicsText& text);
    const scl::CGraphicsText& text() const { return m_text; }

    // The rectangle, and beyond it where a line taller than the rectangle is drawn: the view
    // repaints only what changed, so the bounds must hold every pixel the item paints.
    QRectF boundingRect() const override { return m_bounds; }
    bool contains(const QPointF& point) const override { return m_rect.contains(point); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }
    // True when the text does not fit its rectangle whole and is drawn cut short with "…".
    bool isCut() const;

private:
    struct Line {
        int start;
        int length;
        double naturalWidth;
        double height;
    };
    // The lines that fit the rectangle's height; more is set when text is left over.
    struct Lines {
        std::vector<Line> kept;
        double total = 0;
        bool more = false;
    };

    // The lines laid out for a text in a font and a box.
    struct LaidOut {
        QString shown;
        QFont font;
        QSizeF size;
        Lines lines;
    };

    QString shownText() const;
    // The font shrunk until the text fits, for a text that adjusts its font; none when it
    // never fits.
    std::optional<QFont> adjustedFont(const QString& shown) const;
    std::optional<QFont> fittingFont(const QString& shown) const;
    int adjustedFlags() const;
    const Lines& layOut(const QString& shown) const;
    // Where paint draws: the rectangle, grown by the lines that reach past it.
    QRectF paintedBounds() const;

    scl::CGraphicsText m_text;
    bool m_hasText = false;
    QRectF m_rect;
    QRectF m_bounds;
    // Every paint of the table asks for the lines again, mostly of an unchanged text, and
    // shaping them anew cost more than the rest of the item's painting.
    mutable std::optional<LaidOut> m_laidOut;
    // The font that fits, found once for the text and box (each try measures the text).
    mutable std::optional<std::optional<QFont>> m_fitting;
    std::vector<CShapedTextLine> m_shapedLines;
};

class CQtCustomAnimationGroup;

// What the animation group tells the scene that plays it.
class IAnimationGroupHost {
public:
    virtual ~IAnimationGroupHost() = default;
    virtual void onAnimationGroupStarted(CQtCustomAnimationGroup* group) = 0;
    virtual void onAnimationGroupFinished(CQtCustomAnimationGroup* group) = 0;
};

// One batch of table events played in parallel.
class CQtCustomAnimationGroup : public QParallelAnimationGroup {
    Q_OBJECT

public:
    explicit CQtCustomAnimationGroup(IAnimationGroupHost* scene);
    ~CQtCustomAnimationGroup() override;

private slots:
    void onStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

private:
    IAnimationGroupHost* m_scene;
};

// The table scene's view; the Back key travels on to the window.
class QtCustomGraphicsView : public QGraphicsView {
    Q_OBJECT

public:
    QtCustomGraphicsView(QGraphicsScene* scene, QWidget* parent);
    ~QtCustomGraphicsView() override = default;

    void resetViewportMargins() { setViewportMargins(0, 0, 0, 0); }
    // The table's picture whose outer rows and columns are drawn on out to the view's edges
    // where the view is of another shape than the table (a maximized window).
    void setMarginPicture(const QPixmap& picture) { m_marginPicture = picture; }

protected:
    bool event(QEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    QPixmap m_marginPicture;
};

}  // namespace Zevaz::gui
