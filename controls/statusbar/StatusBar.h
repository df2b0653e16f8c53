#pragma once

#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "controls/control/Control.h"
#include "controls/images/Image.h"

class QLabel;
class QPixmap;
class QStatusBar;

namespace Zevaz::scl {

// The row of named panes at the bottom of the lobby: each an optional icon and a
// text made of a caption and a value. A widget control only.
class CStatusBar : public CWidgetControl {
public:
    CStatusBar() = default;
    ~CStatusBar() override;

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id);
    // An empty list keeps the current panes.
    void setPanes(const std::vector<CStringUtf8>& names);
    void setPaneVisible(const CStringUtf8& pane, bool visible);
    void setPaneCaption(const CStringUtf8& pane, const CStringUtf8& text);
    void setPaneValue(const CStringUtf8& pane, const CStringUtf8& text);
    // An image name that is not registered keeps the old icon; an empty one clears it.
    void setPaneImage(const CStringUtf8& pane, const CStringUtf8& imageName);
    void setImage(const CStringUtf8& name, const CImage& image);
    void clearImages();
    std::vector<CStringUtf8> paneNames() const;
    std::vector<CStringUtf8> paneCaptions() const;
    void setGradientTop(ColorWord color) { m_gradientTop = color; }
    void setGradientBottom(ColorWord color) { m_gradientBottom = color; }
    void setSizeGripEnabled(bool on);
    // The labels of a pane, null while it has none (for tests and painting checks).
    QLabel* paneTextLabel(const CStringUtf8& pane) const;
    QLabel* paneIconLabel(const CStringUtf8& pane) const;

    void setFont(const CFontInfo& font) override;
    QString updateStyle() override;
    CControlState saveState(int flags) override;
    void recreate(QObject* object, int id, CControlState& state) override;

private:
    struct Pane {
        int index = 0;
        CStringUtf8 imageName;
        CStringUtf8 name;
        CStringUtf8 caption;
        CStringUtf8 value;
        bool visible = true;
        QPointer<QLabel> icon;
        QPointer<QLabel> text;
        CStringUtf8 fullText() const { return caption.isEmpty() ? value : caption + " " + value; }
    };

    QStatusBar* bar() const;
    Pane* findPane(const CStringUtf8& name) const;
    void rebuildPanes();
    void updatePane(Pane& pane, bool text, bool image);
    // The pane's picture, no taller than the bar leaves room for.
    QPixmap fittedPicture(const QPixmap& pixmap) const;
    QString labelStyle() const;

    std::map<std::string, CImage> m_images;
    std::vector<std::unique_ptr<Pane>> m_panes;
    std::map<std::string, Pane*> m_panesByName;
    ColorWord m_gradientTop = 0;
    ColorWord m_gradientBottom = 0;
};

}  // namespace Zevaz::scl
