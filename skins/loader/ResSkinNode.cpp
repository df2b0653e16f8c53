/*
 * Presents an element of a skin's XML tree to the control library through the ISkinNode interface.
 * Attribute and child queries go straight to the element, while pictures are loaded through the
 * loader, which must therefore outlive the node.
 */
#include "skins/loader/ResSkinNode.h"

#include "controls/paint/Gradient.h"
#include "skins/loader/ResLoaderInternal.h"

namespace Zevaz::gui {

bool CResSkinNode::hasAttribute(const char* name) const {
    return m_element.hasAttribute(name);
}

CStringUtf8 CResSkinNode::attribute(const char* name) const {
    return detail::attr(m_element, name);
}

std::vector<const Zevaz::scl::ISkinNode*> CResSkinNode::children(const char* element) const {
    std::vector<const ISkinNode*> out;
    for (const CXmlElem& c : detail::children(m_element, element)) {
        // Each call adds new wrappers and keeps the earlier ones. Holding them by unique_ptr keeps
        // handed-out addresses valid when the vector grows.
        m_children.push_back(std::make_unique<CResSkinNode>(m_loader, c, m_document));
        out.push_back(m_children.back().get());
    }
    return out;
}

bool CResSkinNode::loadImage(Zevaz::scl::CImage& image) const {
    return m_loader.loadImageFile(m_element, image);
}

bool loadImageFont(const CResLoader& loader, const CStringUtf8& path,
                   Zevaz::scl::CImageFont& font) {
    font.clear();
    if (!loader.hasNode(path)) {
        return false;
    }
    const CResSkinNode node(loader, loader.findNode(path));
    Zevaz::scl::loadImageFont(font, node);
    return true;
}

}  // namespace Zevaz::gui
