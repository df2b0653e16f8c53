#include "controls/geometry/Scaler.h"

#include <algorithm>

namespace Zevaz::scl {

float CScaler::widthRatio() const {
    return m_layout.w != 0 ? static_cast<float>(m_current.w) / static_cast<float>(m_layout.w)
                           : 1.0f;
}

float CScaler::heightRatio() const {
    return m_layout.h != 0 ? static_cast<float>(m_current.h) / static_cast<float>(m_layout.h)
                           : 1.0f;
}

int CScaler::byMode(int value, int mode, int delta, float ratio) const {
    switch (mode) {
        case CScalingInfo::Shift:
            return m_rule.shift(value, delta);
        case CScalingInfo::Ratio:
            return m_rule.scale(value, ratio);
        default:
            return value;
    }
}

int CScaler::scaleX(int x) const {
    float r = widthRatio();
    if (m_rule.saveProportions && m_rule.scalePosOnProportionalResizing) {
        r = std::min(r, heightRatio());
    }
    return byMode(x, m_rule.xMode, m_current.w - m_layout.w, r);
}

int CScaler::scaleY(int y) const {
    float r = heightRatio();
    if (m_rule.saveProportions && m_rule.scalePosOnProportionalResizing) {
        r = std::min(r, widthRatio());
    }
    return byMode(y, m_rule.yMode, m_current.h - m_layout.h, r);
}

void CScaler::scalePoint(CPoint& point) const {
    point.x = scaleX(point.x);
    point.y = scaleY(point.y);
}

int CScaler::scaleWidth(int w) const {
    float r = widthRatio();
    if (m_rule.saveProportions) {
        r = std::min(r, heightRatio());
    }
    const int v = byMode(w, m_rule.wMode, m_current.w - m_layout.w, r);
    return (v <= 0 && w > 0) ? 1 : v;
}

int CScaler::scaleHeight(int h) const {
    float r = heightRatio();
    if (m_rule.saveProportions) {
        r = std::min(r, widthRatio());
    }
    const int v = byMode(h, m_rule.hMode, m_current.h - m_layout.h, r);
    return (v <= 0 && h > 0) ? 1 : v;
}

void CScaler::scaleSize(int& w, int& h) const {
    w = scaleWidth(w);
    h = scaleHeight(h);
}

void CScaler::scaleRect(CPosition& rect) const {
    rect.x = scaleX(rect.x);
    rect.y = scaleY(rect.y);
    rect.w = scaleWidth(rect.w);
    rect.h = scaleHeight(rect.h);
}

void CScaler::scaleQRect(QRect& rect) const {
    const int l = scaleX(rect.x());
    const int t = scaleY(rect.y());
    const int r = scaleWidth(rect.x() + rect.width());
    const int b = scaleHeight(rect.y() + rect.height());
    rect = QRect(l, t, r - l, b - t);
}

double CScaler::scaleFontSizeReal(double size) const {
    float r = heightRatio();
    if (m_rule.saveProportions) {
        r = std::min(r, widthRatio());
    }
    return static_cast<double>(r) * size;
}

int CScaler::scaleFontSize(double size) const {
    const double v = scaleFontSizeReal(size);
    const int result = m_rule.roundResult ? roundToInt(v) : static_cast<int>(v);
    return (result <= 0 && size > 0) ? 1 : result;
}

}  // namespace Zevaz::scl
