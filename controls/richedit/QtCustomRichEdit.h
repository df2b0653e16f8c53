#pragma once

#include <QTextBrowser>
#include <vector>

namespace Zevaz::scl {

class CWidgetRichEdit;

// The text browser under a rich edit: paints the skin picture behind the text, keeps
// Return out unless the edit allows it, copies icons as their codes, pastes plain text.
class QtCustomRichEdit : public QTextBrowser {
    Q_OBJECT
public:
    QtCustomRichEdit(CWidgetRichEdit* owner, QWidget* parent);
    ~QtCustomRichEdit() override;

    // The control is gone before its widget when the form deletes it first.
    void detachOwner() { m_owner = nullptr; }
    // A history read line by line: the view stops only where a line starts at its top edge,
    // a step moves by one line, and the end is the first line start at or past the text's end.
    void setScrollsByLines(bool on);
    bool scrollsByLines() const { return m_scrollsByLines; }
    // Where each laid-out line starts, in document pixels, ascending.
    std::vector<int> lineTops() const;
    // The hint in the font's colour at half its opacity, as a line edit's: the palette's own
    // hint colour is a dark grey that the skins' dark grounds swallow. Again on each change of
    // the palette, the style or the font.
    void dimPlaceholder();

public slots:
    void onTextChanged();
    void onAnchorClicked(const QUrl& url);
    void onCustomContextMenuRequested(const QPoint& point);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void onScrollAction(int action);
    void onScrollRangeChanged(int minimum, int maximum);
    void onScrollValueChanged(int value);

    CWidgetRichEdit* m_owner;
    bool m_scrollsByLines = false;
};

}  // namespace Zevaz::scl
