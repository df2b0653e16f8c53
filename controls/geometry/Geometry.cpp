#include "controls/geometry/Geometry.h"

#include <QMainWindow>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "controls/window/Window.h"

namespace Zevaz::scl {

int roundToInt(double value) {
    return static_cast<int>(std::round(value));
}

CSize fittedToAspect(const CSize& available, const CSize& shape) {
    if (shape.w <= 0 || shape.h <= 0)
        return available;
    const double ratio = static_cast<double>(shape.w) / shape.h;
    CSize fitted(available.w, roundToInt(available.w / ratio));
    if (fitted.h > available.h) {
        fitted.h = available.h;
        fitted.w = roundToInt(fitted.h * ratio);
    }
    return fitted;
}

namespace {
int half(int v) {
    return roundToInt(v * 0.5);
}

int startOf(int at, int size, int anchor) {
    switch (anchor) {
        case 1:
            return at - half(size);
        case 2:
            return at - size;
        default:
            return at;
    }
}

// The anchor coordinate that puts the start of a rectangle of this size at start.
int anchorFor(int start, int size, int anchor) {
    switch (anchor) {
        case 1:
            return start + half(size);
        case 2:
            return start + size;
        default:
            return start;
    }
}
}  // namespace

int CPosition::left() const {
    return startOf(x, w, hAnchor);
}
int CPosition::top() const {
    return startOf(y, h, vAnchor);
}
int CPosition::centerX() const {
    return left() + half(w);
}
int CPosition::centerY() const {
    return top() + half(h);
}

bool CPosition::contains(const CPoint& p) const {
    const int l = left();
    const int t = top();
    return l <= p.x && p.x < l + w && t <= p.y && p.y < t + h;
}

void CPosition::moveLeft(int value) {
    x = anchorFor(value, w, hAnchor);
}
void CPosition::moveRight(int value) {
    x = anchorFor(value - w, w, hAnchor);
}
void CPosition::moveCenterX(int value) {
    x = anchorFor(value - half(w), w, hAnchor);
}
void CPosition::moveTop(int value) {
    y = anchorFor(value, h, vAnchor);
}
void CPosition::moveBottom(int value) {
    y = anchorFor(value - h, h, vAnchor);
}
void CPosition::moveCenterY(int value) {
    y = anchorFor(value - half(h), h, vAnchor);
}

CPosition CPosition::scaled(double factor) const {
    return CPosition(static_cast<int>(x * factor), static_cast<int>(y * factor),
                     static_cast<int>(w * factor), static_cast<int>(h * factor), hAnchor, vAnchor);
}

CPosition CPosition::united(const CPosition& other) const {
    if (isNull()) {
        return other;
    }
    if (other.isNull()) {
        return *this;
    }
    const int l = std::min(left(), other.left());
    const int t = std::min(top(), other.top());
    return CPosition(l, t, std::max(right(), other.right()) - l,
                     std::max(bottom(), other.bottom()) - t);
}

bool CScalingInfo::operator==(const CScalingInfo& o) const {
    return xMode == o.xMode && yMode == o.yMode && wMode == o.wMode && hMode == o.hMode &&
           applyToScaled == o.applyToScaled && saveProportions == o.saveProportions &&
           scalePosOnProportionalResizing == o.scalePosOnProportionalResizing &&
           scalingTemplate == o.scalingTemplate && roundResult == o.roundResult &&
           forceAspectRatio == o.forceAspectRatio && steps == o.steps;
}

void CScalingInfo::addStep(float from, float factor) {
    auto it = std::find_if(steps.begin(), steps.end(),
                           [from](const std::pair<float, float>& s) { return s.first == from; });
    if (it != steps.end()) {
        it->second = factor;
    } else {
        steps.emplace_back(from, factor);
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

float CScalingInfo::adjust(float value, float ratio) const {
    if (ratio > 1.0f) {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            if (ratio >= it->first) {
                return value * it->second;
            }
        }
    } else if (ratio < 1.0f) {
        for (const auto& step : steps) {
            if (ratio <= step.first) {
                return value * step.second;
            }
        }
    }
    return value;
}

int CScalingInfo::toInt(float value) const {
    return roundResult ? roundToInt(value) : static_cast<int>(value);
}

int CScalingInfo::shift(int a, int delta) const {
    const float v = static_cast<float>(a + delta);
    // A zero start value has no growth ratio; no step applies then.
    const float g = a != 0 ? v / static_cast<float>(a) : 1.0f;
    return toInt(adjust(v, g));
}

int CScalingInfo::scale(int a, float ratio) const {
    return toInt(adjust(static_cast<float>(a) * ratio, ratio));
}

void CControlPosition::setPosition(const CPosition& p) {
    m_position = p;
    m_originalPosition = p;
    applyGeometry();
}

void CControlPosition::applyGeometry() {
    if (!(m_position.hasWidth && m_position.hasHeight)) {
        CSize preferred;
        if (preferredSize(preferred)) {
            if (!m_position.hasWidth) {
                m_position.w = preferred.w;
            }
            if (!m_position.hasHeight) {
                m_position.h = preferred.h;
            }
            onPreferredSizeApplied();
            if (!keepsOriginalSizeOnPreferred()) {
                m_originalPosition.w = m_position.w;
                m_originalPosition.h = m_position.h;
            }
        }
    }
    const CPoint tl = m_position.topLeft();
    placeObject(tl.x, tl.y, m_position.w, m_position.h);
}

void CControlPosition::adjustForMenuBar(IWindow* form) {
    if (form == nullptr) {
        return;
    }
    auto* main = qobject_cast<QMainWindow*>(form->qtObject());
    if (main == nullptr) {
        return;
    }
    QWidget* bar = main->menuWidget();
    if (bar == nullptr || bar->isHidden()) {
        return;
    }
    CPosition moved = m_position;
    moved.y += bar->height();
    setPosition(moved);
}

QString pointToText(const QPoint& point) {
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

QString sizeToText(const QSize& size) {
    return QStringLiteral("(%1, %2)").arg(size.width()).arg(size.height());
}

}  // namespace Zevaz::scl
