#pragma once

#include <memory>
#include <vector>

#include "controls/skin/SkinNode.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::gui {

// An element of a res.xml as the control library reads it. The children a call hands out
// live as long as this node. The node shares the tree it points into, so it stays readable
// when the loader loads another skin.
class CResSkinNode : public Zevaz::scl::ISkinNode {
public:
    CResSkinNode(const CResLoader& loader, const CXmlElem& element)
        : CResSkinNode(loader, element, loader.documentOwner()) {}
    CResSkinNode(const CResLoader& loader, const CXmlElem& element,
                 std::shared_ptr<const TiXmlDocument> document)
        : m_loader(loader), m_document(std::move(document)), m_element(element) {}

    bool hasAttribute(const char* name) const override;
    CStringUtf8 attribute(const char* name) const override;
    std::vector<const ISkinNode*> children(const char* element) const override;
    bool loadImage(Zevaz::scl::CImage& image) const override;

private:
    const CResLoader& m_loader;
    std::shared_ptr<const TiXmlDocument> m_document;
    CXmlElem m_element;
    mutable std::vector<std::unique_ptr<CResSkinNode>> m_children;
};

// The image font of a skin node: every "img" child with a "char" attribute is the glyph of
// that character. False, with the font left empty, when the skin has no such node.
bool loadImageFont(const CResLoader& loader, const CStringUtf8& path, Zevaz::scl::CImageFont& font);

}  // namespace Zevaz::gui
