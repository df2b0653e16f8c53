/*
 * Checks how skin elements become scaling rules and image fonts, and how an image is recoloured.
 * An in-memory element tree plays the part of a loaded skin: a test fills attributes and child
 * elements, passes the root to the reader and inspects the result. A parent owns its children and
 * hands out plain pointers to them, so the root has to outlive the read. The recolouring test
 * needs no tree and works on three painted pixels.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "controls/images/Image.h"
#include "controls/paint/Gradient.h"
#include "controls/skin/SkinNode.h"

using namespace Zevaz::scl;
using kel::base::CStringUtf8;

namespace {

// A skin element held in memory.
class Node : public ISkinNode {
public:
    explicit Node(std::map<std::string, std::string> attributes, CImage image = CImage())
        : m_attributes(std::move(attributes)), m_image(image) {}
    // Takes ownership of the child and returns the parent, so chained calls add siblings, not
    // grandchildren.
    Node* add(const char* element, std::unique_ptr<Node> child) {
        m_children.emplace_back(element, std::move(child));
        return this;
    }
    bool hasAttribute(const char* name) const override { return m_attributes.count(name) != 0; }
    // A missing attribute reads as an empty string; hasAttribute() tells it from one that is
    // present but empty.
    CStringUtf8 attribute(const char* name) const override {
        auto it = m_attributes.find(name);
        return it == m_attributes.end() ? CStringUtf8() : CStringUtf8(it->second.c_str());
    }
    std::vector<const ISkinNode*> children(const char* element) const override {
        std::vector<const ISkinNode*> result;
        for (const auto& c : m_children) {
            if (c.first == element) {
                result.push_back(c.second.get());
            }
        }
        return result;
    }
    bool loadImage(CImage& image) const override {
        image = m_image;
        return !m_image.isNull();
    }

private:
    std::map<std::string, std::string> m_attributes;
    CImage m_image;
    std::vector<std::pair<std::string, std::unique_ptr<Node>>> m_children;
};

TEST(SkinNodeTest, ReadsResizeRules) {
    Node node({{"x", "D"}, {"y", "K"}, {"w", "k"}, {"save-proportions", "true"}});
    node.add("scaling", std::make_unique<Node>(std::map<std::string, std::string>{
                            {"from", "1.5"}, {"factor", "1.25"}}));
    // A step whose start is not a number is dropped, although its factor is valid, which leaves
    // one step.
    node.add("scaling", std::make_unique<Node>(
                            std::map<std::string, std::string>{{"from", "bad"}, {"factor", "2"}}));
    const CScalingInfo rule = readScalingInfo(node);
    EXPECT_EQ(rule.xMode, CScalingInfo::Shift);
    EXPECT_EQ(rule.yMode, CScalingInfo::Ratio);
    EXPECT_EQ(rule.wMode, CScalingInfo::None);  // only the capital letters count
    EXPECT_EQ(rule.hMode, CScalingInfo::None);
    EXPECT_TRUE(rule.saveProportions);
    EXPECT_TRUE(rule.forceAspectRatio);
    EXPECT_TRUE(rule.roundResult);
    ASSERT_EQ(rule.steps.size(), 1u);
    EXPECT_FLOAT_EQ(rule.steps[0].second, 1.25f);
}

TEST(SkinNodeTest, LoadsImageFontGlyphs) {
    Node node({});
    node.add("img", std::make_unique<Node>(std::map<std::string, std::string>{{"char", "7"}},
                                           CImage(8, 12, 0xFFFFFFFF)));
    node.add("img", std::make_unique<Node>(std::map<std::string, std::string>{{"char", "€"}},
                                           CImage(10, 12, 0xFFFFFFFF)));
    node.add("img", std::make_unique<Node>(std::map<std::string, std::string>{}));
    CImageFont font;
    font.setGlyph("x", CImage(5, 5));
    loadImageFont(font, node);
    // 8 + 10 = 18: the euro sign counts as one character despite its several UTF-8 bytes. The 5
    // pixel glyph set beforehand would make it 23, so loading has discarded it.
    EXPECT_EQ(font.renderText("7€x").size(), CSize(18, 12));
}

TEST(ImageRecolourTest, ExactAndShadedPixels) {
    CImage image(3, 1, 0xFF0000C8);  // red 200
    QPixmap* pixels = image.editablePixmap();
    QImage picture = pixels->toImage();
    picture.setPixel(1, 0, qRgb(100, 0, 0));  // half as bright
    picture.setPixel(2, 0, qRgb(0, 0, 200));  // another colour
    // toImage() returned a copy, so the painted pixels have to be put back.
    image.setPixmap(QPixmap::fromImage(picture));
    CImage exact;
    image.recolored(exact, 0xFF0000C8, 0xFF00C800, true);
    QImage e = exact.pixmap().toImage();
    EXPECT_EQ(QColor(e.pixel(0, 0)), QColor(0, 200, 0));
    EXPECT_EQ(QColor(e.pixel(1, 0)), QColor(100, 0, 0));
    CImage shaded;
    image.recolored(shaded, 0xFF0000C8, 0xFF00C800, false);
    QImage s = shaded.pixmap().toImage();
    // Half of the source's brightness, 100 of 200, becomes half of the target's: green 100. The
    // exact mode above left this pixel alone.
    EXPECT_EQ(QColor(s.pixel(1, 0)), QColor(0, 100, 0));
    EXPECT_EQ(QColor(s.pixel(2, 0)), QColor(0, 0, 200));
}

}  // namespace
