#include "skins/loader/ResSkinNode.h"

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
        m_children.push_back(std::make_unique<CResSkinNode>(m_loader, c));
        out.push_back(m_children.back().get());
    }
    return out;
}

bool CResSkinNode::loadImage(Zevaz::scl::CImage& image) const {
    return m_loader.loadImageFile(m_element, image);
}

}  // namespace Zevaz::gui
