#pragma once

#include <QCursor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <vector>

#include "controls/geometry/Geometry.h"
#include "controls/text/FontInfo.h"
#include "controls/timers/Timers.h"

class QWidget;

namespace Zevaz::scl {

class CImage;

// Base of every window, form and control: binds one library object to one Qt
// object (a guarded pointer) and carries its texts, fonts and timers.
class IWindow : public CControlText, public CTimersHolder {
public:
    enum Kind { Widget = 0, Quick = 1 };

    IWindow();
    IWindow(QObject* object, bool owned);
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;
    ~IWindow() override;

    void setFont(const CFontInfo& font) override;
    void setAltFont(const CFontInfo& font) override;
    void setAdjustFont(bool on) override;
    void setTextMargins(const CMargins& margins) override;
    using CControlText::setTextMargins;

    virtual CPosition getClientRect() const = 0;
    virtual CPosition getFrameRect() const = 0;
    virtual void setRect(const CPosition& rect) = 0;
    virtual void setMinSize(const CSize& size) = 0;
    virtual void attach(QObject* object, bool owned);
    virtual void detach();
    virtual void destroyWindow();
    virtual void setVisible(bool on) { show(on); }
    virtual int kind() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool hasFocus() const = 0;
    virtual bool isTabStop() const = 0;
    virtual void setTabStop(bool on) = 0;
    virtual void setFocus() = 0;
    virtual bool isTopLevel() const = 0;
    virtual IWindow* getParent(bool evenWhenTopLevel) const = 0;
    virtual void setParent(IWindow* parent) = 0;
    virtual QCursor cursor() const = 0;
    virtual void setCursor(const QCursor& cursor) = 0;
    virtual void unsetCursor() = 0;
    virtual bool isVisible() const = 0;
    virtual bool isHidden() const = 0;
    virtual bool windowModality() const = 0;
    virtual bool isActiveWindow() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual CPosition getExtendedFrameBounds() const = 0;
    virtual CPoint screenToClient(const CPoint& p) const = 0;
    virtual CPoint clientToScreen(const CPoint& p) const = 0;
    virtual QString updateStyleAlias() = 0;
    virtual bool isAncestorOf(const IWindow* other) const = 0;
    virtual bool close() = 0;
    virtual void invalidate() = 0;
    virtual void setUpdatesSuspended(bool suspended) = 0;
    virtual bool renderTo(CImage& image, const CPoint& at) = 0;
    virtual void setModality(bool modal, bool application) = 0;
    virtual void refresh() = 0;
    virtual void show(bool on) = 0;
    virtual void applyFont(const QFont& font) = 0;
    virtual void applyText(const CStringUtf8& text) = 0;
    virtual void relayout() = 0;
    virtual void refreshAlias() = 0;
    virtual void lower() = 0;
    virtual void raise() = 0;
    virtual void stackUnder(IWindow* other) = 0;
    virtual void setObject(QObject* object, int id);

    bool isCreated() const { return !m_object.isNull(); }
    QObject* qtObject() const { return m_object.data(); }
    QWidget* qtWidget() const;
    bool isOwned() const { return m_owned; }
    int controlId() const;
    void setControlId(int id);
    void setControlTag(const CStringUtf8& tag);
    CStringUtf8 controlTag() const;
    std::vector<IWindow*> childWindows() const;
    IWindow* findChildById(int id) const;
    static IWindow* fromQObject(const QObject* object);
    IWindow* topLevelWindow(bool evenWhenTopLevel) const;
    static std::vector<IWindow*> topLevelWindows();
    static IWindow* focusedWindow();
    static void showAllTopLevelWindows();
    void closeChildWindows();
    CPosition clientRect() const { return getClientRect(); }
    CPosition frameRect() const { return getFrameRect(); }
    CPosition rectScreenToClient(const CPosition& r) const;
    CPosition rectClientToScreen(const CPosition& r) const;
    void moveTo(int x, int y);
    void moveTo(const CPoint& p) { moveTo(p.x, p.y); }
    void resizeTo(int w, int h);
    void resizeTo(const CSize& s) { resizeTo(s.w, s.h); }
    void setGeometry(int x, int y, int w, int h) { setRect(CPosition(x, y, w, h)); }
    void setClientSize(int w, int h);
    void setClientSize(const CSize& s) { setClientSize(s.w, s.h); }
    void setMinSize(int w, int h) { setMinSize(CSize(w, h)); }
    void attachObjectOf(IWindow* other);

    // "KEL" and the object's address in upper-case hexadecimal.
    static QString objectNameFor(const QObject* object);

protected:
    // The child loop of destroyWindow: child forms closed, other children destroyed.
    void destroyChildren();
    void nameObject();
    // Clears the window's address from its object (and native window) where it is ours.
    void releaseAddress();

    QPointer<QObject> m_object;
    bool m_owned = false;
};

}  // namespace Zevaz::scl
