#pragma once

#include <memory>
#include <vector>

#include "controls/skin/SkinNode.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::gui {

// An element of a res.xml as the control library reads it. The children a call hands out
// live as long as this node.
class CResSkinNode : public Zevaz::scl::ISkinNode {
public:
    CResSkinNode(const CResLoader& loader, const CXmlElem& element)
        : m_loader(loader), m_element(element) {}

    bool hasAttribute(const char* name) const override;
    CStringUtf8 attribute(const char* name) const override;
    std::vector<const ISkinNode*> children(const char* element) const override;
    bool loadImage(Zevaz::scl::CImage& image) const override;

private:
    const CResLoader& m_loader;
    CXmlElem m_element;
    mutable std::vector<std::unique_ptr<CResSkinNode>> m_children;
};

}  // namespace Zevaz::gui
