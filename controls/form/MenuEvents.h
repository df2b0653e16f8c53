#pragma once

#include "controls/geometry/Geometry.h"

class QObject;
class QWidget;

namespace Zevaz::scl {

class IMenu;
class IMenuItem;

// A menu's events sink; forms implement it for their menu bar.
class IMenuEvents {
public:
    virtual ~IMenuEvents() = default;
    virtual void onMenuBarResized(IMenu* /*menu*/, const CSize& /*oldSize*/,
                                  const CSize& /*newSize*/) {}
    virtual void onMenuCommand(IMenu* menu, IMenuItem* item, int id) = 0;
    virtual void onMenuAboutToShow(IMenu* /*menu*/) {}
    virtual void onMenuAboutToHide(IMenu* /*menu*/) {}
};

// What a form needs of a library menu: its widget and its sink.
class IMenu {
public:
    virtual ~IMenu() = default;
    virtual QWidget* menuWidget() const = 0;
    virtual IMenuEvents* events() const = 0;
    virtual void setEvents(IMenuEvents* events) = 0;
    virtual void update() {}
    // The library menu that owns a menu widget, or null.
    static IMenu* fromQObject(const QObject* object);
};

}  // namespace Zevaz::scl
