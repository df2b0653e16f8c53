#pragma once

#include <QLabel>

namespace Zevaz::scl {

class IStatic;
class IHyperLink;

// The label under every widget static: paints the static's image cell and caption
// itself and turns presses, links and hovering into the static's calls.
class QtCustomLabel : public QLabel {
    Q_OBJECT
public:
    QtCustomLabel(IStatic* control, QWidget* parent);
    ~QtCustomLabel() override;

    IStatic* control() const { return m_control; }
    // The static forgets its label before it releases it; handlers then act as a plain label.
    void forgetControl() { m_control = nullptr; }

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void onLinkClicked(const QString& link);

private:
    IHyperLink* hyperLink() const;
    bool paintsRichText() const;
    void postToolTip();
    void paintImage(QPainter& painter);

    IStatic* m_control;
    bool m_tipVisible = true;
    // A left press on a link without an address, awaiting its release over the label.
    bool m_bareLinkPressed = false;
};

}  // namespace Zevaz::scl
