#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/control/Control.h"
#include "controls/images/Image.h"

namespace Zevaz::scl {

class IForm;

// Paints the form's background picture under every control.
class QtFormBackgroundWidget : public QWidget {
public:
    explicit QtFormBackgroundWidget(QWidget* parent);
    void setImage(const CImage& image);
    const CImage& image() const { return m_image; }
    // Counts the pictures set, so that what is drawn from the picture knows it changed.
    int generation() const { return m_generation; }
    // A widget drawn from the picture, repainted with it.
    void setFollower(QWidget* follower) { m_follower = follower; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the picture, drawn over the widget, has a pixel that is not wholly transparent.
    const QRegion& drawnRegion();

    CImage m_image;
    int m_generation = 0;
    QPointer<QWidget> m_follower;
    // drawnRegion() at m_drawnSize (an empty size: not yet found): a table window's picture is
    // open over the table, whose view repaints a part of itself at each tick of a move clock
    // and frame of an animation, and the picture over it was drawn again there each time, with
    // nothing to show.
    QRegion m_drawn;
    QSize m_drawnSize;
};

// Under a window's background picture, over the rest of the window: the picture's own edges
// drawn outward. A window larger than its layout's shape (maximized, or wider or taller than
// the picture's aspect) keeps its picture at the layout's scale; around it the strips the
// picture draws along its edges go on to the window's edges, where the bare window colour
// showed lighter.
class QtFormBackdropWidget : public QWidget {
public:
    QtFormBackdropWidget(QWidget* window, QtFormBackgroundWidget* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QtFormBackgroundWidget> m_picture;
    QPixmap m_drawn;  // the picture at its placed size
    int m_drawnGeneration = -1;
};

// First base of every form: the background picture, the form sized to it, and the
// original client size the skin laid the form out for.
class CFormBackground {
public:
    explicit CFormBackground(IForm* form) : m_form(form) {}
    virtual int backgroundWidth() const;
    virtual int backgroundHeight() const;
    virtual int extraWidth() const { return 0; }
    virtual int extraHeight() const { return 0; }
    virtual void applyBackgroundSize();
    virtual ~CFormBackground();

    void setBackgroundImage(const CImage& image);
    void attachBackground();
    void destroyBackground();
    const CImageMatrix& backgroundMatrix() const { return m_matrix; }
    QWidget* backgroundWidget() const { return m_view.data(); }
    QWidget* backdropWidget() const { return m_backdrop.data(); }

    void setOriginalSize(const CSize& size) { m_originalSize = size; }
    const CSize& backgroundOriginalSize() const { return m_originalSize; }
    bool isLayoutFrozen() const { return m_layoutFrozen; }
    void setLayoutFrozen(bool on) { m_layoutFrozen = on; }
    // Keep the client area at the layout's aspect while the user resizes.
    bool isFitOnResize() const { return m_fitOnResize; }
    void setFitOnResize(bool on) { m_fitOnResize = on; }
    bool isKeepProportions() const { return m_keepProportions; }
    void setKeepProportions(bool on) { m_keepProportions = on; }
    // The background's own resize rules from the skin; without one it fills the content.
    void setBackgroundRules(std::optional<CScalingInfo> rule, std::optional<CScalingInfo> altRule);
    const std::optional<CScalingInfo>& backgroundRule() const { return m_rule; }
    const std::optional<CScalingInfo>& backgroundAltRule() const { return m_altRule; }
    // Where the background lies, from the top left of the content, in content of that size:
    // the picture scaled by its rule (the alternative one while the form scales by its
    // alternative rules).
    CPosition backgroundRectFor(const CSize& content, bool alt) const;
    // Places the background at rect, its top measured from below the menu bar.
    void placeBackground(const CPosition& rect);
    // The menu bar above the content came, went or changed its height: the background moves
    // with the controls, so that they stay on the places the picture draws for them.
    void followMenuBar();

protected:
    IForm* m_form;
    CImageMatrix m_matrix;
    QPointer<QtFormBackgroundWidget> m_view;
    QPointer<QtFormBackdropWidget> m_backdrop;  // top-level windows only
    CSize m_originalSize;
    bool m_layoutFrozen = false;
    bool m_fitOnResize = false;
    bool m_keepProportions = true;
    std::optional<CScalingInfo> m_rule;
    std::optional<CScalingInfo> m_altRule;
    int m_placedBelow = 0;  // the menu bar's height the background was placed under
};

// A text that is not a window: measured with the library's font rules and painted
// into an image.
class CGraphicsText : public CControlText, public CControlPosition {
public:
    CGraphicsText() = default;
    explicit CGraphicsText(const CPosition& position);
    explicit CGraphicsText(const CStringUtf8& text);
    CGraphicsText(const CStringUtf8& text, const CPosition& position);

    void assign(const CGraphicsText& other);
    void setFont(const CFontInfo& font) override;
    using CControlText::font;
    bool isAdjustFont() const override { return m_ownAdjustFont; }
    void setAdjustFont(bool on) override { m_ownAdjustFont = on; }
    CPoint textMarginsTopLeft() const override;
    void getText(CStringUtf8& text) const override { text = m_text; }
    void setText(const CStringUtf8& text) override;
    void setTextRaw(const CStringUtf8& text);
    void setPosition(const CPosition& p) override;
    bool preferredSize(CSize& size) override;
    int lineCount() const { return m_lineCount; }
    // Rich markup only when the caller says so (skin and translation texts).
    void setRichText(bool on) { m_rich = on; }
    bool isRichText() const { return m_rich; }

    void drawInto(CImage& image) const;
    void drawPlain(CImage& image, const CPosition& rect) const;

private:
    void paintInto(CImage& image, const std::function<void(QPainter&)>& paint) const;

    CStringUtf8 m_text;
    bool m_ownAdjustFont = false;
    bool m_rich = false;
    int m_lineCount = -1;
};

}  // namespace Zevaz::scl
