#pragma once

#include <QRect>

#include "controls/geometry/Geometry.h"

namespace Zevaz::scl {

// Recomputes skin positions, sizes and font sizes laid out for one size (the
// layout size) when shown at another (the current size), by one resize rule.
class CScaler {
public:
    CScaler() = default;
    CScaler(const CSize& layout, const CSize& current, const CScalingInfo& rule)
        : m_layout(layout), m_current(current), m_rule(rule) {}
    CScaler(const CSize& layout, const CSize& current) : m_layout(layout), m_current(current) {}
    explicit CScaler(const CScalingInfo& rule) : m_rule(rule) {}

    void setSizes(const CSize& layout, const CSize& current) {
        m_layout = layout;
        m_current = current;
    }
    void setRule(const CScalingInfo& rule) { m_rule = rule; }
    const CScalingInfo& rule() const { return m_rule; }

    int scaleX(int x) const;
    int scaleY(int y) const;
    void scalePoint(CPoint& point) const;
    int scaleWidth(int w) const;
    int scaleHeight(int h) const;
    void scaleSize(int& w, int& h) const;
    void scaleRect(CPosition& rect) const;
    void scaleQRect(QRect& rect) const;
    int scaleFontSize(double size) const;
    // The font size as a real number (the form keeps the fraction of its main font).
    double scaleFontSizeReal(double size) const;

    float widthRatio() const;
    float heightRatio() const;

private:
    int byMode(int value, int mode, int delta, float ratio) const;

    CSize m_layout;
    CSize m_current;
    CScalingInfo m_rule;
};

}  // namespace Zevaz::scl
