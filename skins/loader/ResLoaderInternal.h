#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include "base/text/Exceptions.h"
#include "controls/window/Window.h"
#include "skins/loader/ResLoader.h"

// Small readers shared by the loader's source files.
namespace Zevaz::gui::detail {

// The attribute's text, or the empty text when it is absent.
inline CStringUtf8 attr(const CXmlElem& e, const char* name) {
    return e.hasAttribute(name) ? kel::base::xml::xmlNodeText(e.attribute(name)) : CStringUtf8();
}

inline bool hasAttr(const CXmlElem& e, const char* name) {
    return e.hasAttribute(name);
}

// True exactly for the text "true".
inline bool attrIsTrue(const CXmlElem& e, const char* name) {
    return attr(e, name) == "true";
}

inline int attrInt(const CXmlElem& e, const char* name, int fallback) {
    return e.hasAttribute(name) ? attr(e, name).toInt32(10) : fallback;
}

// The first child element of that name, or the empty handle.
inline CXmlElem child(const CXmlElem& e, const char* name) {
    return e.hasChild(name) ? e.child(name) : CXmlElem();
}

inline std::vector<CXmlElem> children(const CXmlElem& e, const char* name) {
    std::vector<CXmlElem> out;
    e.children(name, out);
    return out;
}

// Shows the control unless its node says visible="false" or the style asks for it hidden.
// The control keeps its skin path as the property "skinPath": the end-to-end tests find what
// a player sees by it, and a widget dump names each control.
inline void showFromSkin(const CResLoader& loader, const CStringUtf8& path, std::uint32_t style,
                         Zevaz::scl::IWindow& window) {
    if (QObject* object = window.qtObject())
        object->setProperty("skinPath", QString::fromUtf8(path.c_str()));
    window.show(loader.isVisible(path) && (style & 0x40) == 0);
}

// C library atoi: leading blanks, optional sign, digits up to the first other character.
int atoiText(const CStringUtf8& text);

}  // namespace Zevaz::gui::detail
