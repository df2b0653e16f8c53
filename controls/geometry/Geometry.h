#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {

// Nearest integer, halves away from zero.
int roundToInt(double value);

struct CPoint {
    int x = 0;
    int y = 0;
    CPoint() = default;
    CPoint(int px, int py) : x(px), y(py) {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    QPoint toQPoint() const { return QPoint(x, y); }
};

struct CSize {
    int w = 0;
    int h = 0;
    CSize() = default;
    CSize(int sw, int sh) : w(sw), h(sh) {}
    bool operator==(const CSize& o) const { return w == o.w && h == o.h; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
    QSize toQSize() const { return QSize(w, h); }
};

// The largest size of shape's aspect that available holds (available when shape is empty).
CSize fittedToAspect(const CSize& available, const CSize& shape);

// Anchored rectangle: (x, y) names the edge or centre of the rectangle that the
// anchors choose (0 left/top, 1 centre/middle, 2 right/bottom).
class CPosition : public CPoint, public CSize {
public:
    int hAnchor = 0;
    int vAnchor = 0;
    bool hasWidth = false;  // the size was given explicitly
    bool hasHeight = false;

    CPosition() = default;
    CPosition(int px, int py, int sw, int sh, int ha = 0, int va = 0)
        : CPoint(px, py), CSize(sw, sh), hAnchor(ha), vAnchor(va) {}
    CPosition(const CPoint& p, const CSize& s, int ha = 0, int va = 0)
        : CPoint(p), CSize(s), hAnchor(ha), vAnchor(va) {}
    explicit CPosition(const QRect& r, int ha = 0, int va = 0)
        : CPoint(r.x(), r.y()), CSize(r.width(), r.height()), hAnchor(ha), vAnchor(va) {}

    bool operator==(const CPosition& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h && hAnchor == o.hAnchor &&
               vAnchor == o.vAnchor;
    }
    bool operator!=(const CPosition& o) const { return !(*this == o); }

    int left() const;
    int top() const;
    int right() const { return left() + w; }
    int bottom() const { return top() + h; }
    int centerX() const;
    int centerY() const;

    CPoint topLeft() const { return {left(), top()}; }
    CPoint topCenter() const { return {centerX(), top()}; }
    CPoint topRight() const { return {right(), top()}; }
    CPoint leftCenter() const { return {left(), centerY()}; }
    CPoint center() const { return {centerX(), centerY()}; }
    CPoint rightCenter() const { return {right(), centerY()}; }
    CPoint bottomLeft() const { return {left(), bottom()}; }
    CPoint bottomCenter() const { return {centerX(), bottom()}; }
    CPoint bottomRight() const { return {right(), bottom()}; }
    QRect toRect() const { return QRect(left(), top(), w, h); }
    const CSize& size() const { return *this; }

    bool contains(const CPoint& p) const;
    bool isNull() const { return x == 0 && y == 0 && w == 0 && h == 0; }

    void moveLeft(int value);
    void moveRight(int value);
    void moveCenterX(int value);
    void moveTop(int value);
    void moveBottom(int value);
    void moveCenterY(int value);

    CPosition scaled(double factor) const;
    CPosition united(const CPosition& other) const;
};

// A resize rule of the skin ("resize" / "resize-alt").
class CScalingInfo {
public:
    enum Mode { None = 0, Shift = 1, Ratio = 2 };

    int xMode = 0;
    int yMode = 0;
    int wMode = 0;
    int hMode = 0;
    bool applyToScaled = false;
    bool saveProportions = false;
    bool scalePosOnProportionalResizing = false;
    kel::base::CStringUtf8 scalingTemplate;
    bool roundResult = false;
    bool forceAspectRatio = true;
    std::vector<std::pair<float, float>> steps;  // (from, factor), sorted by from

    CScalingInfo() = default;
    CScalingInfo(int x, int y, int w, int h) : xMode(x), yMode(y), wMode(w), hMode(h) {}

    bool operator==(const CScalingInfo& o) const;
    bool operator!=(const CScalingInfo& o) const { return !(*this == o); }

    bool isEmpty() const { return xMode == 0 && yMode == 0 && wMode == 0 && hMode == 0; }
    void addStep(float from, float factor);
    // The stepped correction of value v for the growth ratio r.
    float adjust(float value, float ratio) const;
    int shift(int a, int delta) const;
    int scale(int a, float ratio) const;
    int toInt(float value) const;
};

// Position, original position and resize rules of a control, a graphics text or a
// panel. Owners place their Qt object in placeObject.
class CControlPosition {
public:
    virtual ~CControlPosition() = default;

    virtual void setPosition(const CPosition& p);
    virtual void setOriginalPosition(const CPosition& p) { m_originalPosition = p; }
    virtual void setScaling(const CScalingInfo& rule) {
        m_scaling = rule;
        m_scalingAlt = rule;
    }
    virtual void setScalingAlt(const CScalingInfo& rule) { m_scalingAlt = rule; }
    // Moves the position below the visible menu bar of a main-window form.
    virtual void adjustForMenuBar(class IWindow* form);
    virtual bool preferredSize(CSize& /*size*/) { return false; }
    virtual void onPreferredSizeApplied() {}

    const CPosition& position() const { return m_position; }
    const CPosition& originalPosition() const { return m_originalPosition; }
    const CScalingInfo& scaling() const { return m_scaling; }
    const CScalingInfo& scalingAlt() const { return m_scalingAlt; }

    // Steps 2 to 4 of setPosition on the current position.
    void applyGeometry();

protected:
    // Whether the preferred size may overwrite the original size (controls skip it
    // while they need a relayout).
    virtual bool keepsOriginalSizeOnPreferred() const { return false; }
    // Places the Qt object at the resolved rectangle; no Qt object by default.
    virtual void placeObject(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}

    CPosition m_position;
    CPosition m_originalPosition;
    CScalingInfo m_scaling;
    CScalingInfo m_scalingAlt;
};

QString pointToText(const QPoint& point);
QString sizeToText(const QSize& size);

}  // namespace Zevaz::scl
