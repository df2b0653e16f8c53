#pragma once

#include "controls/control/Control.h"

namespace Zevaz::scl {

class CSelectionArea;
class QtSelectionArea;

class ISelectionAreaEvents {
public:
    virtual ~ISelectionAreaEvents() = default;
    virtual void onSelectionChanged(CSelectionArea* /*area*/, CPosition /*selection*/) {}
};

// A crop rectangle laid over a target control (a static showing a picture), moved
// and resized by the user. Its own rectangle is the target's grown by the margin.
class CSelectionArea : public CWidgetControl {
public:
    static constexpr int kMargin = 2;

    CSelectionArea(IControl* target, ISelectionAreaEvents* events);
    ~CSelectionArea() override;

    void create(IWindow* parent, const CStringUtf8& text, const CFontInfo& font, int flags, int id);
    // Covers the whole picture again (squared when constrained); not reported.
    void resetSelection();
    void setMinimumSize(int w, int h);
    // The user's new handle rectangle; reported to the sink.
    void setSelection(const CPosition& handle);
    const CPosition& selection() const { return m_selection; }
    // The selection in the picture's own pixels (before its scaling).
    CPosition selectionInImage() const;
    CPosition handleRect() const;
    CPosition allowedRect() const;
    CPosition boundsRect() const;
    bool isSquare() const;

    void getText(CStringUtf8& text) const override { text = m_text; }
    void setText(const CStringUtf8& text) override;
    QString updateStyle() override;
    void detach() override;
    void destroyWindow() override;
    bool preferredSize(CSize& size) override;
    CControlState saveState(int flags) override;
    void recreate(QObject* object, int id, CControlState& state) override;
    QtSelectionArea* area() const;

private:
    // The picture's rectangle in the parent's coordinates.
    CPosition pictureRect() const;
    void forgetWidget();

    IControl* m_target;
    CPosition m_selection;
    CStringUtf8 m_text;
    ISelectionAreaEvents* m_events;
};

}  // namespace Zevaz::scl
