#pragma once

#include <tinyxml.h>

#include <map>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "base/xml/Xml.h"
#include "controls/geometry/Geometry.h"
#include "controls/geometry/Scaler.h"
#include "controls/text/FontInfo.h"

namespace Zevaz::scl {
class CImage;
class CImageMatrix;
class CGradient;
class IWindow;
class IControl;
class IButton;
class IStatic;
class ICheckBox;
class IEdit;
class IHyperLink;
class IInfoTip;
class IRichEdit;
class IComboBox;
class IDateTimePicker;
class CCalendar;
class CListBox;
class IProgressBar;
class ITrackBar;
class CStatusBar;
class CGrid;
class ITouchedListView;
struct CTouchedListViewCellStyle;
class IBanner;
class CFormBackground;
class CGraphicsText;
}  // namespace Zevaz::scl

namespace Zevaz::gui {

class IResDataProvider;
class INLSTagProvider;
class ISkinPanel;
class ISkinActionButton;

// A text item of the table scene: placed at its anchor point, with a font, capitalization
// and a text.
using CTableSceneTextItem = Zevaz::scl::CGraphicsText;

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using Zevaz::scl::CFontInfo;
using Zevaz::scl::ColorWord;
using Zevaz::scl::CPosition;
using Zevaz::scl::CScaler;
using Zevaz::scl::CScalingInfo;
using Zevaz::scl::CSize;

// One size variant of a font element: used from the minimum size on.
struct CFontVariant {
    int minWidth = 0;
    int minHeight = 0;
    CFontInfo font;
    CScalingInfo resize;
    CScalingInfo resizeAlt;
};

// The four sizes of a loader's scaling state.
struct CScalingState {
    CSize design;
    CSize current;
};

// Reader of one skin's res.xml: node lookup with language-tagged steps, typed readers
// (positions, fonts, pictures, rules) and one create operation per control kind. Used on
// the GUI thread only.
class CResLoader {
public:
    CResLoader(IResDataProvider* provider, INLSTagProvider* tagProvider);
    ~CResLoader();
    CResLoader(const CResLoader&) = delete;
    CResLoader& operator=(const CResLoader&) = delete;

    IResDataProvider* provider() const { return m_provider; }

    // Document and lookups. A failed load keeps the previous document. A reload keeps every
    // replaced tree alive until the program is back in its outermost event loop, so elements
    // handed out before it (a build interrupted by nested event loops, across any number of
    // reloads) stay readable; holders that live longer share the tree through documentOwner.
    CXmlElem loadDocument(const CStringUtf8& path);
    std::shared_ptr<const TiXmlDocument> documentOwner() const { return m_document; }
    bool isLoaded() const { return m_document != nullptr; }
    CXmlElem root() const;
    bool hasNode(const CStringUtf8& path) const;
    CXmlElem findNode(const CStringUtf8& path) const;
    CStringUtf8 getAttribute(const CStringUtf8& path, const CStringUtf8& name) const;
    bool getAttributeIfPresent(const CStringUtf8& path, const CStringUtf8& name,
                               CStringUtf8& out) const;
    bool getIntAttribute(const CStringUtf8& path, const CStringUtf8& name, int& out) const;
    bool getBoolAttribute(const CStringUtf8& path, const CStringUtf8& name, bool& out) const;
    bool loadIntMap(const CStringUtf8& path, std::map<CStringUtf8, int>& out) const;
    bool loadIntList(const CStringUtf8& path, const CStringUtf8& child,
                     const CStringUtf8& attribute, std::vector<int>& out) const;
    bool getChildText(const CStringUtf8& path, CStringUtf8& out, const CStringUtf8& child) const;
    bool isCapitalized(const CStringUtf8& path, const CStringUtf8& child) const;
    bool isTabStop(const CStringUtf8& path) const;
    bool isVisible(const CStringUtf8& path) const;

    // Resource files.
    CStringUtf8 resourcePath(const CXmlElem& element, bool useOverride) const;
    CStringUtf8 resourceFullPath(const CXmlElem& element, bool useOverride) const;
    CStringUtf8 fullPath(const CStringUtf8& name) const;
    // The full path when it stays inside the skin's folders, else empty (logged).
    CStringUtf8 confinedFullPath(const CStringUtf8& name) const;
    CStringUtf8 nodeResourcePath(const CStringUtf8& path) const;
    int loadResToBuffer(std::unique_ptr<unsigned char[]>& buffer, const CStringUtf8& name) const;
    void loadTextLines(std::vector<CStringUtf8>& lines, const CStringUtf8& path,
                       CStringUtf8& main) const;
    bool getBackgroundSkinFolder(CStringUtf8& skinName, CStringUtf8& folder) const;

    // Positions and colours.
    bool readPositionElement(const CXmlElem& pos, CPosition& out, const CStringUtf8& name) const;
    bool loadRect(const CStringUtf8& path, CPosition& out, const CStringUtf8& child = "pos") const;
    bool loadColorImage(const CXmlElem& element, Zevaz::scl::CImage& image) const;
    // Fills a table-scene text item from the node: its "pos" moved to the anchor point and its
    // font (both only when the node has a "pos"), "capitalize", then text. True when the
    // position and the font were both found; a missing node raises.
    bool loadTextItem(const CStringUtf8& path, const CStringUtf8& text,
                      CTableSceneTextItem& item) const;

    // Fonts.
    bool loadFontFromElement(const CXmlElem& node, CFontInfo& font,
                             const CStringUtf8& name = "font") const;
    bool loadFont(const CStringUtf8& path, CFontInfo& font, const CStringUtf8& name = "font") const;
    void readFontVariants(const CXmlElem& fontElement, std::vector<CFontVariant>& out) const;

    // Scaling rules and the scaling state.
    bool loadScalingInfo(const CXmlElem& element, CScalingInfo& rule,
                         const CStringUtf8& name) const;
    bool loadScalingInfoAt(const CStringUtf8& path, CScalingInfo& rule,
                           const CStringUtf8& name) const;
    void setScaling(const CSize& design, const CSize& current);
    void clearScaling() { setScaling(CSize(), CSize()); }
    bool isScaled() const;
    CScaler getScaling() const { return CScaler(m_state.design, m_state.current); }
    const CScalingState& scalingState() const { return m_state; }
    void setScalingState(const CScalingState& state) { m_state = state; }
    void chooseAspectRatio();
    void setAspectRatio(int kind) { m_aspectKind = kind; }
    int aspectRatioKind() const { return m_aspectKind; }
    double aspectRatioValue() const { return aspectRatioValue(m_aspectKind); }
    CStringUtf8 aspectRatioName() const { return aspectRatioName(m_aspectKind); }
    static double aspectRatioValue(int kind);
    static CStringUtf8 aspectRatioName(int kind);
    // The kind nearest to the screen's proportions (9 when the size is unknown).
    static int aspectRatioKindFor(int width, int height);

    // Pictures.
    bool resolveImage(const CXmlElem& element, Zevaz::scl::CImage& image, bool& variant,
                      CSize& size, const CStringUtf8& fileName, int columns, int rows) const;
    bool loadImageFile(const CXmlElem& element, Zevaz::scl::CImage& image,
                       const CStringUtf8& fileOverride = CStringUtf8()) const;
    bool loadImage(const CStringUtf8& path, Zevaz::scl::CImage& image,
                   const CStringUtf8& child = "img",
                   const CStringUtf8& fileOverride = CStringUtf8()) const;
    bool loadImageWithResize(const CStringUtf8& path, Zevaz::scl::CImage& image, CScalingInfo& rule,
                             const CStringUtf8& child = "img") const;
    // A full file path, scaled by the node's "resize" rule while the loader is scaled.
    bool loadScaledImageFile(const CStringUtf8& path, Zevaz::scl::CImage& image,
                             const CStringUtf8& file) const;
    // The element's "img" placed by its "pos"; true when the position was read.
    bool loadPositionedImageFromElement(const CXmlElem& element, Zevaz::scl::CImage& image,
                                        CPosition& position) const;
    bool loadPositionedImage(const CStringUtf8& path, Zevaz::scl::CImage& image,
                             CPosition& position) const;
    void loadCharacterImages(const CStringUtf8& path,
                             std::map<CStringUtf8, Zevaz::scl::CImage>& out) const;
    bool getImageSize(const CXmlElem& element, CSize& size,
                      const CStringUtf8& fileOverride = CStringUtf8()) const;
    bool loadImageMatrix(const CStringUtf8& path, Zevaz::scl::CImageMatrix& matrix,
                         const CStringUtf8& child,
                         const CStringUtf8& fileOverride = CStringUtf8()) const;
    bool loadImageMatrixFromElement(const CXmlElem& element, Zevaz::scl::CImageMatrix& matrix,
                                    const CStringUtf8& fileOverride = CStringUtf8()) const;
    bool loadMatrixImage(const CXmlElem& element, Zevaz::scl::CImageMatrix& matrix, int columns,
                         int rows, const CStringUtf8& fileOverride = CStringUtf8()) const;
    bool loadGradient(const CXmlElem& element,
                      std::unique_ptr<Zevaz::scl::CGradient>& gradient) const;
    bool loadGradientAt(const CStringUtf8& path,
                        std::unique_ptr<Zevaz::scl::CGradient>& gradient) const;
    bool loadIcon(Zevaz::scl::CImage& image) const;

    // Controls. Each reads the node at path, creates the control's Qt object in parent and
    // applies the skin to it; a missing node raises EElementNotFound before anything changes.
    void createButton(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                      std::uint32_t style, const CStringUtf8& text, Zevaz::scl::IButton* button,
                      const CStringUtf8& skinText = CStringUtf8(), bool reloadPictures = true);
    void createStatic(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                      std::uint32_t style, const CStringUtf8& text, Zevaz::scl::IStatic* control);
    void createCheckBox(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                        std::uint32_t style, const CStringUtf8& text, Zevaz::scl::ICheckBox* box);
    void createEdit(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                    std::uint32_t style, const CStringUtf8& text, Zevaz::scl::IEdit* edit);
    void createHyperLink(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                         std::uint32_t style, const CStringUtf8& text,
                         Zevaz::scl::IHyperLink* link);
    void createInfoTip(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                       std::uint32_t style, const CStringUtf8& text, Zevaz::scl::IInfoTip* tip);
    void createRichEdit(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                        std::uint32_t style, Zevaz::scl::IRichEdit* edit,
                        const std::vector<CStringUtf8>& colorNames = {});
    void createComboBox(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                        std::uint32_t style, Zevaz::scl::IComboBox* box);
    void createDateTimePicker(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                              std::uint32_t style, Zevaz::scl::IDateTimePicker* picker);
    void createCalendar(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                        std::uint32_t style, Zevaz::scl::CCalendar* calendar);
    void createListBox(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                       std::uint32_t style, Zevaz::scl::CListBox* list);
    void createProgressBar(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                           std::uint32_t style, Zevaz::scl::IProgressBar* bar);
    void createTrackBar(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                        std::uint32_t style, Zevaz::scl::ITrackBar* bar);
    void createStatusBar(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                         std::uint32_t style, Zevaz::scl::CStatusBar* bar);
    // The button's steps, then the node's "action" children in document order.
    void createActionButton(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                            std::uint32_t style, ISkinActionButton* button);
    void createStaticFromElement(Zevaz::scl::IWindow* parent, int id, const CXmlElem& element,
                                 std::uint32_t style, const CStringUtf8& text,
                                 Zevaz::scl::IStatic* control);
    void createGrid(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                    std::uint32_t style, Zevaz::scl::CGrid* grid);
    void createTouchedListView(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                               std::uint32_t style, Zevaz::scl::ITouchedListView* list);
    void loadTouchedListStyle(Zevaz::scl::ITouchedListView* list, const CFontInfo& listFont,
                              const CXmlElem& cell) const;
    // The "header-cell" of a touch list; its "bg" is required.
    void loadTouchedListHeader(Zevaz::scl::ITouchedListView* list, const CFontInfo& listFont,
                               const CXmlElem& headerCell) const;
    void createBanner(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                      std::uint32_t style, Zevaz::scl::IBanner* banner);
    // Places a panel in parent; its content is laid out against the panel's own size while
    // the parent is scaled.
    void createPanel(Zevaz::scl::IWindow* parent, int id, std::uint32_t style, ISkinPanel* panel);
    void loadFormBackground(const CStringUtf8& path, Zevaz::scl::CFormBackground* background);
    void applyCapitalize(const CXmlElem& element, Zevaz::scl::IWindow* window) const;

    // By-reference forms: the caller's pointer variable.
    template <class Control>
    void createButtonByRef(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                           std::uint32_t style, const CStringUtf8& text, Control*& button) {
        createButton(parent, id, path, style, text, button);
    }
    template <class Control>
    void createStaticByRef(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                           std::uint32_t style, const CStringUtf8& text, Control*& control) {
        createStatic(parent, id, path, style, text, control);
    }
    template <class Control>
    void createCheckBoxByRef(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                             std::uint32_t style, const CStringUtf8& text, Control*& box) {
        createCheckBox(parent, id, path, style, text, box);
    }
    template <class Control>
    void createEditByRef(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                         std::uint32_t style, const CStringUtf8& text, Control*& edit) {
        createEdit(parent, id, path, style, text, edit);
    }
    template <class Control>
    void createComboBoxByRef(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                             std::uint32_t style, Control*& box) {
        createComboBox(parent, id, path, style, box);
    }
    template <class Control>
    void createProgressBarByRef(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                                std::uint32_t style, Control*& bar) {
        createProgressBar(parent, id, path, style, bar);
    }
    template <class Control>
    void createBannerByRef(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                           std::uint32_t style, Control*& banner) {
        createBanner(parent, id, path, style, banner);
    }
    template <class Control>
    void createTouchedListViewByRef(Zevaz::scl::IWindow* parent, int id, const CStringUtf8& path,
                                    std::uint32_t style, Control*& list) {
        createTouchedListView(parent, id, path, style, list);
    }

private:
    friend class CScalingStateGuard;

    CXmlElem lookup(const CStringUtf8& path) const;
    // The reference picture of a rule's scaling template.
    CStringUtf8 templateFile(const CXmlElem& element, const CStringUtf8& text) const;
    void applySharedRules(const CXmlElem& node, Zevaz::scl::IControl& control) const;
    // The "img" of a combo box or date-time picker: its "hasHot" changes the style.
    void loadHotStrip(const CXmlElem& node, Zevaz::scl::CImageMatrix& matrix,
                      std::uint32_t& style) const;
    bool readMargins(const CXmlElem& offset, Zevaz::scl::CMargins& margins, bool heightOnly) const;

    IResDataProvider* m_provider;    // not owned
    INLSTagProvider* m_tagProvider;  // not owned, may be null
    std::shared_ptr<TiXmlDocument> m_document;
    // Replaced trees waiting for the outermost event loop; shared with the release that waits.
    std::shared_ptr<std::vector<std::shared_ptr<TiXmlDocument>>> m_retired =
        std::make_shared<std::vector<std::shared_ptr<TiXmlDocument>>>();
    int m_aspectKind = 0;
    CScalingState m_state;
};

// Puts a loader's scaling state back on every path out of the scope.
class CScalingStateGuard {
public:
    explicit CScalingStateGuard(CResLoader& loader) : m_loader(loader), m_saved(loader.m_state) {}
    ~CScalingStateGuard() { m_loader.m_state = m_saved; }
    CScalingStateGuard(const CScalingStateGuard&) = delete;
    CScalingStateGuard& operator=(const CScalingStateGuard&) = delete;
    const CScalingState& saved() const { return m_saved; }

private:
    CResLoader& m_loader;
    CScalingState m_saved;
};

// Free readers of res.xml elements.
CStringUtf8 elementText(const CXmlElem& element);
CXmlElem parentElement(const CXmlElem& element);
CPosition readPosition(const CXmlElem& element);
bool readHAlign(const CXmlElem& element, const CStringUtf8& name, int& anchor);
bool readVAlign(const CXmlElem& element, const CStringUtf8& name, int& anchor);
void positionToAnchorPoint(CPosition& position);
ColorWord skinColorFromString(const CStringUtf8& text);
// The largest plain-colour picture a skin may ask for: as large as the decoder's own limit
// lets a picture file be (128 MB of 32-bit pixels).
constexpr int kMaxColorSide = 16384;
constexpr long long kMaxColorPixels = 32LL * 1024 * 1024;
bool readColorSize(const CXmlElem& element, CSize& size);
bool readColorFill(const CXmlElem& element, CSize& size, ColorWord& color);
int scalingModeFromText(const CStringUtf8& text);
bool isAbsoluteResourcePath(const CStringUtf8& name);
CStringUtf8 insertBeforeExtension(const CStringUtf8& name, const CStringUtf8& insert, bool withDot);
CStringUtf8 insertNumberBeforeExtension(const CStringUtf8& name, int number, bool withDot);
inline bool isEmptySize(int w, int h) {
    return w <= 0 || h <= 0;
}
inline bool sizesEqual(const CSize& a, const CSize& b) {
    return a.w == b.w && a.h == b.h;
}
CXmlElem findInheritedFontAttribute(const CXmlElem& fontElement, const CStringUtf8& name,
                                    CStringUtf8& value);
// Splits a node path at '/' (empty steps dropped) and builds the candidate with step i tagged.
std::vector<CStringUtf8> splitNodePath(const CStringUtf8& path);
CStringUtf8 tagNodePathStep(const std::vector<CStringUtf8>& steps, std::size_t index,
                            const INLSTagProvider& tags);

}  // namespace Zevaz::gui
