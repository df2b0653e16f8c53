// The chips section of a table description: chip pictures and spacing, the amount texts of
// the five kinds of stacks, the rake and pot places and the several-pots row.
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "skins/loader/ResLoader.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsLoader.h"

namespace Zevaz::gui {

namespace {

using kel::base::xml::xmlNodeText;

// 2 for exactly "right", 0 for exactly "left", else the value as it was.
int exactPlacement(const CXmlElem& element, int placement) {
    if (!element.hasAttribute("text-placement"))
        return placement;
    const CStringUtf8 text = xmlNodeText(element.attribute("text-placement"));
    if (text == "right")
        return 2;
    if (text == "left")
        return 0;
    // Any other word leaves the caller's value alone. The match is exact, so "Right" counts as
    // another word too.
    return placement;
}

}  // namespace

// Fills the fields of one kind that are not shared: spacing, font and the picture behind the
// amount. loadChips copies the shared metrics in just before calling this.
void CTableGraphicsLoader::loadChipStackText(CChipKind& kind, const CStringUtf8& textPath) const {
    // Starts from 0 so that a value from an earlier load cannot remain when the attribute supplies
    // none.
    kind.vSpace = 0;
    res().getIntAttribute(textPath, "vSpace", kind.vSpace);
    // The scaler here is a fresh one: a "resize" rule on the text element replaces the general
    // rule, and the rule of the whole chips section is not applied to vSpace.
    if (res().isScaled()) {
        scl::CScaler scaler = res().getScaling();
        scl::CScalingInfo rule;
        if (scalingAt(textPath, rule, "resize"))
            scaler.setRule(rule);
        kind.vSpace = scaler.scaleHeight(kind.vSpace);
    }
    fontAt(textPath, kind.font);
    try {
        imageAt(textPath, kind.textBackground);
    } catch (const std::exception&) {
        // A broken picture behind the amount leaves the text without one.
    }
}

void CTableGraphicsLoader::loadChips(const CStringUtf8& chipsPath) {
    // Builds the path of a child element under its game-variant name, so the lookups below follow
    // the current game without testing for it themselves.
    const auto element = [&](const char* name) {
        return chipsPath + "/" + gameVariantName(chipsPath, name);
    };
    // Built once for the section and used twice: for the chip metrics just below and for the
    // several-pots spacing at the very end.
    scl::CScaler scaler = res().getScaling();
    scl::CScalingInfo rule;
    if (scalingAt(chipsPath, rule, "resize"))
        scaler.setRule(rule);
    CChipsMetrics& metrics = m_data.chipParams;
    res().loadImageMatrixFromElement(nodeAt(element("imgm")), metrics.chipImages);
    imageAt(chipsPath, metrics.shadow, gameVariantName(chipsPath, "chip_shadow"));
    const CStringUtf8 params = element("params");
    res().getIntAttribute(params, "chip_v_spacing", metrics.chipStep);
    res().getIntAttribute(params, "chip_h_spacing", metrics.columnGap);
    res().getIntAttribute(params, "col_v_spacing", metrics.backRowRaise);
    res().getIntAttribute(params, "shadow_v_spacing", metrics.baseOffset);
    res().getBoolAttribute(params, "animate-with-amounts", m_data.animateChipsWithAmounts);
    // Vertical distances scale with the height and the column gap with the width. This must come
    // before the loop over kinds, which copies the metrics by value.
    if (res().isScaled()) {
        metrics.chipStep = scaler.scaleHeight(metrics.chipStep);
        metrics.backRowRaise = scaler.scaleHeight(metrics.backRowRaise);
        metrics.baseOffset = scaler.scaleHeight(metrics.baseOffset);
        metrics.columnGap = scaler.scaleWidth(metrics.columnGap);
    }

    // The fallback is decided by the element, not by its text: a win-chips element without a text
    // child still gives its own path, not that of bet-chips.
    const auto textOf = [&](const char* name, const char* fallback) {
        const CStringUtf8 own = element(name);
        return (res().hasNode(own) ? own : element(fallback)) + "/text";
    };
    const std::pair<CChipKind*, CStringUtf8> kinds[] = {
        {&m_data.betChips, element("bet-chips") + "/text"},
        {&m_data.winChips, textOf("win-chips", "bet-chips")},
        {&m_data.anteChips, textOf("ante-chips", "bet-chips")},
        {&m_data.potChips, element("pot-chips") + "/text"},
        {&m_data.rakeChips, element("rake-chips") + "/text"},
    };
    for (const auto& [kind, path] : kinds) {
        // Each kind gets its own copy, so a later change to m_data.chipParams does not reach the
        // stacks.
        kind->metrics = metrics;
        loadChipStackText(*kind, path);
    }

    // The rake place is required: without the element or its "pos" the load ends.
    const CXmlElem rake =
        nodeAt(element(isChineseGameLetter(m_gameLetter) ? "rake-chinese" : "rake"));
    if (rake.isNull())
        throw kel::base::xml::EXmlNullNode();
    res().readPositionElement(rake.child("pos"), m_data.rakeChipsRect, "pos");
    m_data.rakeTextPlacement = exactPlacement(rake, m_data.rakeTextPlacement);

    const CXmlElem pots = nodeAt(element("pots"));
    if (!pots.isNull()) {
        // Every child element becomes a pot, whatever its name, in document order.
        for (TiXmlElement* e = pots.get()->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            const CXmlElem pot(e);
            scl::CPosition position;
            res().readPositionElement(pot, position, "pot");
            // Placement starts from 1, so a pot with no text-placement, or with a word such as
            // "center", is added with 1, while "left" gives 0 and "right" gives 2.
            m_data.addPot(position, exactPlacement(pot, 1));
        }
    }

    const CXmlElem multi = nodeAt(element("multi-pot"));
    m_data.hasMultiPot = !multi.isNull();
    CChipStacksGroup& group = m_data.multiPot;
    // Reset comes before the early return, so a description without this element does not keep the
    // settings of an earlier one.
    group.reset();
    if (multi.isNull())
        return;
    const auto text = [&](const char* name) { return xmlNodeText(multi.attribute(name)); };
    // The defaults differ: a missing vertical or use-chip-backgrounds means false, but a missing
    // draw-chips means true.
    group.vertical = multi.hasAttribute("vertical") && CXmlElem::textIsTrue(text("vertical"));
    group.useChipBackgrounds = multi.hasAttribute("use-chip-backgrounds") &&
                               CXmlElem::textIsTrue(text("use-chip-backgrounds"));
    group.drawChips = !multi.hasAttribute("draw-chips") || CXmlElem::textIsTrue(text("draw-chips"));
    if (multi.hasAttribute("divider"))
        group.divider = text("divider");
    if (multi.hasAttribute("spacing"))
        group.spacing = text("spacing").toInt32();
    if (multi.hasAttribute("align")) {
        const CStringUtf8 a = text("align");
        // An unknown word keeps the value that reset() left; valign below works the same way.
        group.align = a == "left" ? 0 : a == "center" ? 1 : a == "right" ? 2 : group.align;
    }
    if (multi.hasAttribute("valign")) {
        const CStringUtf8 a = text("valign");
        group.valign = a == "top" ? 0 : a == "middle" ? 1 : a == "bottom" ? 2 : group.valign;
    }
    res().loadFontFromElement(multi, group.font);
    if (multi.hasChild("img"))
        res().loadImageFile(multi.child("img"), group.background);
    // Scaled last, so a spacing left by reset() is scaled as well as one read from the attribute.
    if (res().isScaled())
        group.spacing = scaler.scaleWidth(group.spacing);
}

}  // namespace Zevaz::gui
