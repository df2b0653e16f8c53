#pragma once

#include "controls/qml/QuickControl.h"
#include "controls/static/Static.h"

namespace Zevaz::scl {

class IHyperLink;

// The QML static: its text in a Label, its state image in the label's background.
class CQuickStatic : public CStaticImpl<CQuickControl> {
public:
    explicit CQuickStatic(const CImageFont* characterImages = nullptr)
        : CStaticImpl<CQuickControl>(characterImages) {}

    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id) override;
    bool wordWrap() const override;
    // The QML label wraps by the rule of its text (multi-line texts wrap).
    void setWordWrap(bool /*on*/) override {}
    void setRect(const CPosition& rect) override;
    void detach() override;
    void applyText(const CStringUtf8& text) override;
    void relayout() override;
};

// The host of statics and hyperlinks: the QML type QtQuickLabel. A hyperlink's clicks go to
// the link, and its hovering swaps the link's font.
class QtQuickLabel : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickLabel(IStatic* owner);

    bool createItem(QObject* parent) override;
    void updateImage() override;

    Q_INVOKABLE void onLinkClicked(const QString& link);
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();
    Q_INVOKABLE void onMousePress();
    Q_INVOKABLE void onMouseRelease() {}

private:
    void hover(bool on);

    IStatic* m_static;
    IHyperLink* m_hyperLink;  // the owner as a hyperlink; null for a plain static
};

}  // namespace Zevaz::scl
