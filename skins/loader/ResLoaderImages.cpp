// Pictures, image matrices, gradients and the choice among a picture's variant files.
#include <cstring>
#include <optional>

#include "controls/images/Image.h"
#include "controls/paint/Gradient.h"
#include "services/common/QtText.h"
#include "skins/loader/ResLoader.h"
#include "skins/loader/ResLoaderInternal.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz::gui {

using namespace detail;
using kel::base::xml::EElementNotFound;
using kel::base::xml::EXmlNullNode;
using Zevaz::scl::CImage;
using Zevaz::scl::CImageMatrix;

namespace {

// The aspect-ratio names tried on a picture, in order, for the loader's kind.
std::vector<const char*> ratioFallbacks(const CStringUtf8& name) {
    if (name == "16x9") {
        return {"16x9", "17x10", "16x10"};
    }
    if (name == "16x10") {
        return {"16x10", "5x3", "16x9"};
    }
    if (name == "13x6" || name == "185x9" || name == "2x1" || name == "17x10") {
        return {name == "13x6"    ? "13x6"
                : name == "185x9" ? "185x9"
                : name == "2x1"   ? "2x1"
                                  : "17x10",
                "16x9"};
    }
    if (name == "5x3") {
        return {"5x3"};
    }
    return {name == "3x2" ? "3x2" : "4x3"};
}

bool exceeds(const CSize& s, const CSize& target) {
    return s.w > target.w || s.h > target.h;
}

CStringUtf8 resolutionVariant(const CStringUtf8& name, int factor) {
    return insertBeforeExtension(name, "@" + CStringUtf8::fromInt32(factor) + "x", false);
}

// Loads a picture at most once along the fallbacks of the resolution.
class CLoadImageOnce {
public:
    CLoadImageOnce(const IResDataProvider& provider, const CStringUtf8& name, CImage& image)
        : m_provider(provider), m_name(name), m_image(image) {}
    bool run() {
        if (m_worthTrying && !m_loaded) {
            m_loaded = m_provider.loadImage(m_name, m_image);
            m_worthTrying = m_loaded;
        }
        return m_loaded;
    }

private:
    const IResDataProvider& m_provider;
    CStringUtf8 m_name;
    CImage& m_image;
    bool m_worthTrying = true;
    bool m_loaded = false;
};

// A variant file and the size compared with the target.
struct CImageCandidate {
    CStringUtf8 name;
    CSize size;
};

}  // namespace

bool CResLoader::resolveImage(const CXmlElem& element, CImage& image, bool& variant, CSize& size,
                              const CStringUtf8& fileName, int columns, int rows) const {
    variant = false;
    if (element.isNull() || columns < 1 || rows < 1) {
        return false;
    }
    // 1. A plain colour.
    CSize colorSize;
    ColorWord color = 0;
    if (fileName.isEmpty() && readColorFill(element, colorSize, color)) {
        image = CImage(colorSize.w, colorSize.h, color);
        size = colorSize;
        variant = isScaled();
        CScalingInfo rule;
        if (isScaled() && loadScalingInfo(element, rule, "resize")) {
            CScaler scaler(m_state.design, m_state.current, rule);
            int cw = colorSize.w / columns;
            int ch = colorSize.h / rows;
            scaler.scaleSize(cw, ch);
            CImage scaledImage;
            image.scaled(cw * columns, ch * rows, scaledImage);
            image = scaledImage;
        }
        return true;
    }
    // 2. The file name.
    CStringUtf8 src;
    if (!fileName.isEmpty()) {
        src = fileName;
    } else {
        if (!element.hasAttribute("src")) {
            return false;
        }
        const CStringUtf8 value = attr(element, "src");
        src = value;
        if (!isAbsoluteResourcePath(value)) {
            src = resourcePath(element, true) + value;
            if (!resFileExists(fullPath(src))) {
                src = resourcePath(element, false) + value;
            }
        }
    }
    bool ok = false;
    if (!isScaled()) {
        // 3. Loaded as named.
        ok = m_provider->loadImage(src, image);
        if (ok) {
            size = image.size();
        }
    } else {
        // 4. Scaled: the variant nearest to the size the picture is drawn at.
        int bw = 0;
        int bh = 0;
        if (!m_provider->getImageSize(src, bw, bh)) {
            return false;
        }
        size = CSize(bw, bh);
        CLoadImageOnce fallback(*m_provider, src, image);
        CScalingInfo rule;
        if (!loadScalingInfo(element, rule, "resize")) {
            ok = fallback.run();
        } else {
            const bool withTemplate = !rule.scalingTemplate.isEmpty();
            CStringUtf8 probe = src;  // the file whose size is compared with the target
            if (withTemplate) {
                probe = templateFile(element, rule.scalingTemplate);
            }
            int pw = 0;
            int ph = 0;
            if (withTemplate && !m_provider->getImageSize(probe, pw, ph)) {
                ok = fallback.run();
            } else {
                const CSize reference =
                    withTemplate ? CSize(pw, ph) : CSize(bw / columns, bh / rows);
                CScaler scaler(m_state.design, m_state.current, rule);
                CSize target = reference;
                scaler.scaleSize(target.w, target.h);
                const auto probeSize = [&](const CStringUtf8& name, CSize& out) {
                    int w = 0;
                    int h = 0;
                    if (!m_provider->getImageSize(name, w, h)) {
                        return false;
                    }
                    out = withTemplate ? CSize(w, h) : CSize(w / columns, h / rows);
                    return true;
                };
                // b. The aspect variant.
                int start = 1;
                for (const char* ratio : ratioFallbacks(aspectRatioName())) {
                    const CStringUtf8 candidate = insertBeforeExtension(src, ratio, true);
                    if (resFileExists(fullPath(candidate))) {
                        src = candidate;
                        probe = withTemplate ? insertBeforeExtension(probe, ratio, true) : src;
                        start = 0;
                        break;
                    }
                }
                // c. The numbered size variants.
                std::optional<CImageCandidate> best;
                CSize bestProbe;
                bool done = false;
                const auto scan = [&](int resolution, std::optional<CImageCandidate>& found,
                                      CSize& foundProbe) {
                    for (int n = resolution > 0 ? 0 : start; n <= 10; ++n) {
                        CStringUtf8 s = n == 0 ? src : insertNumberBeforeExtension(src, n, true);
                        CStringUtf8 p =
                            n == 0 ? probe : insertNumberBeforeExtension(probe, n, true);
                        if (resolution > 0) {
                            s = resolutionVariant(s, resolution);
                            p = resolutionVariant(p, resolution);
                        }
                        CSize ps;
                        try {
                            if (!probeSize(withTemplate ? p : s, ps)) {
                                break;
                            }
                        } catch (const kel::base::EException&) {
                            break;
                        }
                        if (n > 0 && exceeds(ps, target)) {
                            done = done || resolution > 0;
                            break;
                        }
                        CSize cell;
                        if (!withTemplate) {
                            cell = ps;
                        } else {
                            int w = 0;
                            int h = 0;
                            m_provider->getImageSize(s, w, h);
                            cell = CSize(w / columns, h / rows);
                        }
                        found = CImageCandidate{s, cell};
                        foundProbe = ps;
                        if (sizesEqual(ps, target) || (n == 0 && exceeds(ps, target))) {
                            done = done || resolution > 0;
                            break;
                        }
                    }
                };
                scan(0, best, bestProbe);
                // d. Resolution variants, only on screens that do not pick them themselves.
                if (!CImage::isHighDpi()) {
                    for (int factor = 2; factor <= 3 && !done; ++factor) {
                        std::optional<CImageCandidate> found;
                        CSize foundProbe;
                        scan(factor, found, foundProbe);
                        if (!found) {
                            continue;
                        }
                        const int refWidth = best ? bestProbe.w : reference.w;
                        const auto distance = [&target](int w) {
                            return w > 0 ? std::abs(1.0 - static_cast<double>(target.w) / w)
                                         : 1e300;
                        };
                        if (distance(foundProbe.w) < distance(refWidth)) {
                            best = found;
                            if (!withTemplate) {
                                bestProbe = foundProbe;
                            }
                            if (!done && foundProbe.w >= target.w && foundProbe.h >= target.h) {
                                done = true;
                            }
                        }
                    }
                }
                if (best) {
                    ok = m_provider->loadImage(best->name, image);
                    variant = ok;
                } else {
                    ok = fallback.run();
                }
            }
        }
    }
    // 7. A sub-rectangle or a fixed size of the element.
    if (ok && fileName.isEmpty()) {
        const CXmlElem pos = child(element, "pos");
        const auto convert = [&](CPosition& r) {
            if (!variant || size.w <= 0 || size.h <= 0) {
                return;
            }
            const double kx = static_cast<double>(image.width()) / size.w;
            const double ky = static_cast<double>(image.height()) / size.h;
            r.x = static_cast<int>(r.x * kx);
            r.y = static_cast<int>(r.y * ky);
            r.w = static_cast<int>(r.w / columns * kx) * columns;
            r.h = static_cast<int>(r.h / rows * ky) * rows;
        };
        if (!pos.isNull()) {
            // Converted from the base file's size to the loaded variant's, then reported as
            // the element's own size.
            CPosition rect = readPosition(pos);
            const CSize designed = rect.size();
            convert(rect);
            size = designed;
            CImage part;
            image.drawInto(CPosition(rect.x, rect.y, rect.w, rect.h), part, -1, -1);
            image = part;
        } else if (element.hasAttribute("w") && element.hasAttribute("h")) {
            CPosition rect(0, 0, attrInt(element, "w", 0), attrInt(element, "h", 0));
            const CSize designed = rect.size();
            convert(rect);
            size = designed;
            CImage scaledImage;
            image.scaled(rect.w, rect.h, scaledImage);
            image = scaledImage;
        }
    }
    return ok;
}

CStringUtf8 CResLoader::templateFile(const CXmlElem& element, const CStringUtf8& text) const {
    if (std::strstr(text.c_str(), "minicard.png") != nullptr) {
        // The mini card back of the card back skin in use.
        CStringUtf8 name;
        if (CCardBackSkinsManager* backs = cardBackSkinsManagers().getManager(0)) {
            name = lastPathComponent(backs->getSkinRoot());
        }
        CStringUtf8 cards = "../../../cards";
        if (!resDirExists(fullPath(cards))) {
            cards = "/Cards";
        }
        if (name != "base" && !resDirExists(fullPath(cards + "/back/" + name))) {
            name = "base";
        }
        return cards + "/back/" + name + "/minicard.png";
    }
    if (isAbsoluteResourcePath(text)) {
        return text;
    }
    CStringUtf8 file = resourcePath(element, true) + text;
    if (!resFileExists(fullPath(file))) {
        file = resourcePath(element, false) + text;
    }
    return file;
}

bool CResLoader::loadImageFile(const CXmlElem& element, CImage& image,
                               const CStringUtf8& fileOverride) const {
    // The picture is resolved and scaled as pixels; the caller's vector mode comes back after.
    struct CVectorModeGuard {
        CImage& image;
        const bool eager = image.rendersEagerly();
        ~CVectorModeGuard() { image.setRenderEagerly(eager); }
    } guard{image};
    image.setRenderEagerly(true);
    bool variant = false;
    CSize reported;
    const bool ok = resolveImage(element, image, variant, reported, fileOverride, 1, 1);
    CScalingInfo rule;
    if (ok && isScaled() && loadScalingInfo(element, rule, "resize") && rule.applyToScaled) {
        CScaler scaler(m_state.design, m_state.current, rule);
        const CSize natural = image.size();
        if (variant) {
            CSize scaledReport = reported;
            scaler.scaleSize(scaledReport.w, scaledReport.h);
            scaler.setSizes(natural, scaledReport);
        }
        CSize wanted = natural;
        scaler.scaleSize(wanted.w, wanted.h);
        if (wanted != natural) {
            CImage scaledImage;
            image.scaled(wanted.w, wanted.h, scaledImage);
            image = scaledImage;
        }
    }
    return ok;
}

bool CResLoader::loadImage(const CStringUtf8& path, CImage& image, const CStringUtf8& childName,
                           const CStringUtf8& fileOverride) const {
    const CXmlElem c = child(findNode(path), childName.c_str());
    return !c.isNull() && loadImageFile(c, image, fileOverride);
}

bool CResLoader::loadImageWithResize(const CStringUtf8& path, CImage& image, CScalingInfo& rule,
                                     const CStringUtf8& childName) const {
    const bool ok = loadImage(path, image, childName);
    if (!loadScalingInfo(findNode(path), rule, "resize")) {
        rule = CScalingInfo();
    }
    return ok;
}

bool CResLoader::loadPositionedImage(const CStringUtf8& path, CImage& image,
                                     CPosition& position) const {
    if (!loadImage(path, image)) {
        return false;
    }
    if (!loadRect(path, position)) {
        return false;
    }
    position.w = image.width();
    position.h = image.height();
    return true;
}

bool CResLoader::loadScaledImageFile(const CStringUtf8& path, CImage& image,
                                     const CStringUtf8& file) const {
    CScalingInfo rule;
    if (!isScaled() || !loadScalingInfo(findNode(path), rule, "resize")) {
        return image.load(Zevaz::cc::toQString(file));
    }
    CImage scratch;
    if (!scratch.load(Zevaz::cc::toQString(file))) {
        return false;
    }
    CSize wanted = scratch.size();
    CScaler(m_state.design, m_state.current, rule).scaleSize(wanted.w, wanted.h);
    scratch.scaled(wanted.w, wanted.h, image);
    return true;
}

bool CResLoader::loadPositionedImageFromElement(const CXmlElem& element, CImage& image,
                                                CPosition& position) const {
    if (element.hasChild("img")) {
        loadImageFile(element.child("img"), image);
    }
    if (!element.hasChild("pos") || !readPositionElement(element.child("pos"), position, "pos")) {
        return false;
    }
    position.w = image.width();
    position.h = image.height();
    return true;
}

void CResLoader::loadCharacterImages(const CStringUtf8& path,
                                     std::map<CStringUtf8, CImage>& out) const {
    out.clear();
    for (const CXmlElem& img : children(findNode(path), "img")) {
        if (!img.hasAttribute("char")) {
            continue;
        }
        CImage picture;
        if (loadImageFile(img, picture)) {
            out[attr(img, "char")] = picture;
        }
    }
}

bool CResLoader::getImageSize(const CXmlElem& element, CSize& size,
                              const CStringUtf8& fileOverride) const {
    if (element.isNull()) {
        return false;
    }
    if (readColorSize(element, size)) {
        return true;
    }
    if (!fileOverride.isEmpty()) {
        return m_provider->getImageSize(fileOverride, size.w, size.h);
    }
    if (!element.hasAttribute("src")) {
        return false;
    }
    if (element.hasAttribute("w") && element.hasAttribute("h")) {
        size = CSize(attrInt(element, "w", 0), attrInt(element, "h", 0));
        return true;
    }
    const CXmlElem pos = child(element, "pos");
    if (!pos.isNull()) {
        size = readPosition(pos).size();
        return true;
    }
    const CStringUtf8 src = attr(element, "src");
    CStringUtf8 name = src;
    if (!isAbsoluteResourcePath(src)) {
        name = resourcePath(element.parent(), true) + src;
        if (!resFileExists(fullPath(name))) {
            name = resourcePath(element.parent(), false) + src;
        }
    }
    return m_provider->getImageSize(name, size.w, size.h);
}

bool CResLoader::loadImageMatrix(const CStringUtf8& path, CImageMatrix& matrix,
                                 const CStringUtf8& childName,
                                 const CStringUtf8& fileOverride) const {
    const CXmlElem c = child(findNode(path), childName.c_str());
    return !c.isNull() && loadImageMatrixFromElement(c, matrix, fileOverride);
}

bool CResLoader::loadImageMatrixFromElement(const CXmlElem& element, CImageMatrix& matrix,
                                            const CStringUtf8& fileOverride) const {
    if (element.isNull() || !element.hasAttribute("cols") || !element.hasAttribute("rows") ||
        !element.hasChild("img")) {
        return false;
    }
    return loadMatrixImage(element.child("img"), matrix, attrInt(element, "cols", 0),
                           attrInt(element, "rows", 0), fileOverride);
}

bool CResLoader::loadMatrixImage(const CXmlElem& element, CImageMatrix& matrix, int columns,
                                 int rows, const CStringUtf8& fileOverride) const {
    if (element.isNull() || (columns <= 0 && rows <= 0)) {
        return false;
    }
    CImage picture;
    bool variant = false;
    CSize reported;
    if (!resolveImage(element, picture, variant, reported, fileOverride, columns, rows)) {
        return false;
    }
    if (!matrix.split(picture, columns, rows)) {
        return false;
    }
    const CXmlElem owner = element.parent();
    const CXmlElem offsets = owner.isNull() ? CXmlElem() : child(owner, "offsets");
    if (!offsets.isNull()) {
        for (const CXmlElem& o : children(offsets, "offset")) {
            const int row = attrInt(o, "row", 0);
            const int col = attrInt(o, "col", 0);
            if (row < 0 || row >= rows || col < 0 || col >= columns) {
                continue;
            }
            matrix.trimCell(col, row, attrInt(o, "l", 0), attrInt(o, "t", 0), attrInt(o, "r", 0),
                            attrInt(o, "b", 0));
        }
        matrix.fitCellSize();
    }
    CScalingInfo rule;
    if (isScaled() && loadScalingInfo(element, rule, "resize") && rule.applyToScaled) {
        CScaler scaler(m_state.design, m_state.current, rule);
        if (variant) {
            CSize scaledReport = reported;
            scaler.scaleSize(scaledReport.w, scaledReport.h);
            scaler.setSizes(picture.size(), scaledReport);
        }
        matrix.scale(scaler.scaleWidth(matrix.cellWidth()),
                     scaler.scaleHeight(matrix.cellHeight()));
    }
    matrix.renderCells();
    return true;
}

bool CResLoader::loadGradient(const CXmlElem& element,
                              std::unique_ptr<Zevaz::scl::CGradient>& gradient) const {
    if (element.isNull()) {
        throw EXmlNullNode();
    }
    const CStringUtf8 type = attr(element, "type");
    if (type == "radial" || type == "conical") {
        return true;
    }
    const auto point = [](const CXmlElem& e, const char* name, Zevaz::scl::CPoint fallback) {
        const CXmlElem c = child(e, name);
        if (c.isNull()) {
            return fallback;
        }
        const CXmlElem pos = c.child("pos");
        return Zevaz::scl::CPoint(attrInt(pos, "x", 0), attrInt(pos, "y", 0));
    };
    auto linear = std::make_unique<Zevaz::scl::CLinearGradient>(
        point(element, "start", {0, 0}), point(element, "final_stop", {0, 1}));
    const CXmlElem stops = child(element, "stops");
    if (!stops.isNull()) {
        for (const CXmlElem& stop : children(stops, "stop")) {
            const double position =
                kel::base::xml::xmlNodeText(stop.attribute("position")).toFloat();
            CStringUtf8 text;
            if (findInheritedFontAttribute(stop, "color", text).isNull()) {
                throw EXmlNullNode();
            }
            const ColorWord c = skinColorFromString(text);
            linear->addStop(position, static_cast<std::uint8_t>(c & 0xFF),
                            static_cast<std::uint8_t>((c >> 8) & 0xFF),
                            static_cast<std::uint8_t>((c >> 16) & 0xFF),
                            static_cast<std::uint8_t>((c >> 24) & 0xFF));
        }
    }
    gradient = std::move(linear);
    return true;
}

bool CResLoader::loadGradientAt(const CStringUtf8& path,
                                std::unique_ptr<Zevaz::scl::CGradient>& gradient) const {
    return loadGradient(findNode(path), gradient);
}

bool CResLoader::loadIcon(CImage& image) const {
    const CXmlElem node = findNode("/icon");
    const CXmlElem img = child(node, "img");
    if (!img.isNull() && loadImageFile(img, image)) {
        return true;
    }
    image = CImage();
    return false;
}

}  // namespace Zevaz::gui
