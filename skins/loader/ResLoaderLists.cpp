// Grids, touch lists, web banners and form backgrounds from the skin.
#include <map>

#include "config/strings/GlobalStrings.h"
#include "controls/form/FormBackground.h"
#include "controls/grid/Grid.h"
#include "controls/paint/Gradient.h"
#include "controls/touchlist/TouchedListView.h"
#include "controls/web/Banner.h"
#include "skins/loader/ResLoader.h"
#include "skins/loader/ResLoaderInternal.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz::gui {

using namespace detail;
using Zevaz::scl::CImage;
using Zevaz::scl::IWindow;

namespace {

// A theme picture of the background skin: the picture element's file in the background
// skin's folder.
CStringUtf8 themeFile(const CResLoader& loader, const CXmlElem& picture, const CStringUtf8& folder,
                      const CStringUtf8& skinName) {
    // Resolves in two steps: a relative src first gets the resource path of the picture's parent
    // element, then the result goes under folder + skinName. An absolute src skips only the first
    // step. With folder "themes/", skinName "dark", resource path "img/" and src "bg.png" the
    // result is "themes/dark/img/bg.png". No separator is put between folder and skinName.
    CStringUtf8 file = attr(picture, "src");
    if (!isAbsoluteResourcePath(file)) {
        file = loader.resourcePath(picture.parent(), true) + file;
    }
    // An empty name stays empty; otherwise the caller would get the bare skin folder as if it were
    // a picture file.
    if (file.isEmpty()) {
        return file;
    }
    return folder + skinName + (file.startsWith("/") ? "" : "/") + file;
}

}  // namespace

// Works in two phases around grid->create(): header pictures, header flags, background colour and
// shared rules are written to the grid before it, while columns, icons, row colours and row
// metrics are added to the created grid. The position, both fonts and the final style bits are
// arguments of create(), so they have to be complete by then.
void CResLoader::createGrid(IWindow* parent, int id, const CStringUtf8& path, std::uint32_t style,
                            Zevaz::scl::CGrid* grid) {
    CPosition position;
    loadRect(path, position);
    const CXmlElem node = findNode(path);
    CFontInfo cellFont;
    loadFontFromElement(node, cellFont);
    CFontInfo headerFont;
    // Without a header element headerFont stays default-constructed, and none of the grid's header
    // fields are touched.
    const CXmlElem header = child(node, "header");
    if (!header.isNull()) {
        loadFontFromElement(header, headerFont);
        if (header.hasChild("item-sep-img")) {
            loadImageMatrixFromElement(header.child("item-sep-img"), grid->sectionSeparator);
        }
        if (header.hasChild("item-sort-img")) {
            loadImageMatrixFromElement(header.child("item-sort-img"), grid->sortImage);
        }
        if (header.hasChild("face-img")) {
            loadImageMatrixFromElement(header.child("face-img"), grid->headerFace);
        }
        if (header.hasChild("bkgnd-img")) {
            loadImageFile(header.child("bkgnd-img"), grid->headerBackground);
        }
        // Only ever set here: a rebuild from a skin without it keeps the flag.
        if (attrIsTrue(header, "keep-columns-width")) {
            grid->keepColumnsWidth = true;
        }
        if (header.hasChild("gradient")) {
            std::unique_ptr<Zevaz::scl::CGradient> gradient;
            loadGradient(header.child("gradient"), gradient);
            grid->setHeaderGradient(std::move(gradient));
        }
        const CXmlElem separator = child(header, "section-separator");
        // On by default: a missing section-separator and one without "enabled" both give true.
        // Once the attribute is there, only the exact text "true" keeps it on, so enabled="1"
        // turns it off.
        grid->sectionSeparatorEnabled = separator.isNull() || !separator.hasAttribute("enabled") ||
                                        attrIsTrue(separator, "enabled");
        // Sort arrows are files of the skin: refused when they lead outside it.
        if (header.hasChild("sort-up-indicator")) {
            grid->sortUpPath = confinedFullPath(attr(header.child("sort-up-indicator"), "src"));
        }
        if (header.hasChild("sort-down-indicator")) {
            grid->sortDownPath = confinedFullPath(attr(header.child("sort-down-indicator"), "src"));
        }
    }
    // An element with a blank value still counts as a set background, with colour 0. Leaving the
    // element out is different: then neither field changes.
    if (node.hasChild("bkgnd-color")) {
        const CStringUtf8 value =
            kel::base::xml::xmlNodeText(node.child("bkgnd-color").attribute("value")).trimmed();
        grid->backgroundColor = value.isEmpty() ? 0 : skinColorFromString(value);
        grid->backgroundColorSet = true;
    }
    // The bit has to be added here, as the same style value goes to create() and to showFromSkin()
    // below.
    if (!isTabStop(path)) {
        style |= 0x800;
    }
    applySharedRules(node, *grid);
    const bool scaled = isScaled();
    grid->create(parent, position, cellFont, headerFont, static_cast<int>(style), id);
    showFromSkin(*this, path, style, *grid);
    // Lets columns with the same background share one picture within this call. The map dies with
    // the call, but the shared pointers given to the grid keep the pictures alive. A change made
    // to one shared picture would show in all columns that use it.
    std::map<CStringUtf8, std::shared_ptr<CImage>> pictures;
    int index = 0;
    for (const CXmlElem& col : children(node, "col")) {
        Zevaz::scl::CGridColumn column;
        // The name falls back to "n/a". An id fills both name and title, and a title attribute
        // read further down replaces only the title: id="lots" alone gives the heading "lots",
        // while id="lots" title="Volume" gives "Volume" and keeps the name.
        column.name = "n/a";
        if (col.hasAttribute("id")) {
            column.name = attr(col, "id");
            column.title = column.name;
        }
        column.width = attrInt(col, "width", 50);
        CScalingInfo rule;
        // The column's own "resize" rule decides, and the default of 50 is scaled just like a
        // written width. Without a rule, or when the loader is not scaled, the design width is
        // used unchanged.
        if (scaled && loadScalingInfo(col, rule, "resize")) {
            column.width = CScaler(m_state.design, m_state.current, rule).scaleWidth(column.width);
        }
        column.alignment = 0;
        readHAlign(col, "align", column.alignment);
        column.iconsAlignment = 0;
        readHAlign(col, "icons-align", column.iconsAlignment);
        // Starts from the cell alignment that was just read, so headings follow their cells unless
        // head-align says otherwise. Reading "align" must therefore stay ahead of this line.
        column.headerAlignment = column.alignment;
        readHAlign(col, "head-align", column.headerAlignment);
        if (col.hasAttribute("title")) {
            column.title = attr(col, "title");
        }
        column.textColor = col.hasAttribute("textColor")
                               ? skinColorFromString(attr(col, "textColor"))
                               : cellFont.color();
        // A bold attribute overrides the grid font in both directions: anything but "true" makes
        // the column plain even when the grid font is bold.
        column.bold = col.hasAttribute("bold") ? attrIsTrue(col, "bold") : cellFont.bold();
        // The column is added before its background is set, because setColumnBackground() refers
        // to it by index.
        grid->addColumn(column);
        const CXmlElem back = child(col, "bkgnd-img");
        if (!back.isNull()) {
            // The key is the src text as written, or for a colour fill its size and colour: a 20
            // by 10 fill of colour 255 gives "20|10|255". All three parts are needed, since fills
            // that differ in any of them are different pictures.
            CStringUtf8 key;
            CSize size;
            ColorWord color = 0;
            if (back.hasAttribute("src")) {
                key = attr(back, "src");
            } else if (readColorFill(back, size, color)) {
                key = CStringUtf8::fromInt32(size.w) + "|" + CStringUtf8::fromInt32(size.h) + "|" +
                      CStringUtf8::fromUInt32(color);
            }
            std::shared_ptr<CImage> picture;
            // A node with neither src nor a readable fill has an empty key and bypasses the map in
            // both directions, so unrelated nodes never end up sharing one picture.
            const auto cached = key.isEmpty() ? pictures.end() : pictures.find(key);
            if (cached != pictures.end()) {
                picture = cached->second;
            } else {
                picture = std::make_shared<CImage>();
                // The picture is stored and handed on whatever the load returns, so a src that
                // fails to load is not tried again for the next column with the same key.
                loadImageFile(back, *picture);
                if (!key.isEmpty()) {
                    pictures[key] = picture;
                }
            }
            grid->setColumnBackground(index, picture);
        }
        // Advances for columns without a background too, which keeps the index in step with the
        // addColumn() calls.
        ++index;
    }
    const CXmlElem item = child(node, "item");
    if (!item.isNull()) {
        // The flags record whether the attribute was present. The colours are parsed either way,
        // so a colour says nothing about presence by itself and has to be read together with its
        // flag.
        grid->oddRowColorSet = item.hasAttribute("odd-background-color");
        grid->oddRowColor = skinColorFromString(attr(item, "odd-background-color"));
        grid->evenRowColorSet = item.hasAttribute("even-background-color");
        grid->evenRowColor = skinColorFromString(attr(item, "even-background-color"));
        grid->setRowSelectionColor(skinColorFromString(attr(item, "row-selection-color")));
        grid->setRowSelectionTextColor(skinColorFromString(attr(item, "row-selection-text-color")));
        grid->setRowBorderLineColor(skinColorFromString(attr(item, "row-border-line-color")));
    }
    const CXmlElem icons = child(node, "icons");
    if (!icons.isNull()) {
        if (icons.hasAttribute("space-between-icons")) {
            grid->setSpaceBetweenIcons(
                static_cast<int>(attr(icons, "space-between-icons").toUInt32(10)));
        }
        for (const CXmlElem& icon : children(icons, "icon")) {
            auto picture = std::make_shared<CImage>();
            // An icon whose picture does not load is left out altogether, so its id is not added
            // either. The tooltip attribute is a key into the global strings, and an empty one is
            // passed on without a lookup.
            if (loadImageFile(icon, *picture)) {
                const CStringUtf8 tip = attr(icon, "tooltip");
                grid->addIcon(
                    {attr(icon, "id"), picture, tip.isEmpty() ? tip : globalStrings().text(tip)});
            }
        }
    }
    const CXmlElem settings = child(node, "settings");
    if (!settings.isNull()) {
        // The defaults differ on purpose of use: 0 is passed on as a height, while -1 marks a
        // padding as not given, since 0 is a valid padding.
        int rowHeight = attrInt(settings, "row-height", 0);
        int headerHeight = attrInt(settings, "header-height", 0);
        int headerPadding = attrInt(settings, "header-text-padding", -1);
        int cellPadding = attrInt(settings, "cell-text-padding", -1);
        CScalingInfo rule;
        if (scaled && loadScalingInfo(settings, rule, "resize")) {
            const CScaler scaler(m_state.design, m_state.current, rule);
            rowHeight = scaler.scaleHeight(rowHeight);
            headerHeight = scaler.scaleHeight(headerHeight);
            // The marker -1 must not go through the scaler, where it could turn into another value
            // and no longer be recognised. Paddings are scaled by the height factor, like the row
            // and header heights.
            headerPadding = headerPadding >= 0 ? scaler.scaleHeight(headerPadding) : -1;
            cellPadding = cellPadding >= 0 ? scaler.scaleHeight(cellPadding) : -1;
        }
        // Both heights are set whenever a settings element exists, as 0 if their attributes are
        // missing. The paddings below are set only when given, so otherwise the grid keeps its
        // own.
        grid->setHeaderHeight(headerHeight);
        grid->setRowHeight(rowHeight);
        if (headerPadding >= 0) {
            grid->setHeaderTextPadding(headerPadding);
        }
        if (cellPadding >= 0) {
            grid->setCellTextPadding(cellPadding);
        }
        if (settings.hasAttribute("draw-focus")) {
            grid->drawFocus = attrIsTrue(settings, "draw-focus");
        }
    }
    // Comes last, when the header's fields, columns, height and padding are all in place.
    grid->applyHeaderSectionStyle();
}

// Fills the header fields in layers, each later source overriding the earlier: the list's first
// cell style, then pos and resize, then the background picture. It calls front(), so the list must
// hold at least one style. The list font serves as the text font until the header brings its own.
void CResLoader::loadTouchedListHeader(Zevaz::scl::ITouchedListView* list,
                                       const CFontInfo& listFont,
                                       const CXmlElem& headerCell) const {
    // The list's default style gives the starting values.
    const Zevaz::scl::CTouchedListViewCellStyle& defaults = list->styles().front();
    list->headerCellWidth = defaults.cellWidth;
    list->headerCellHeight = defaults.cellHeight;
    list->headerScaling = defaults.scaling;
    list->headerColor = defaults.backgroundColor;
    list->headerText.font = listFont;
    CPosition pos;
    // Only the height is taken from pos; the width stays that of the default style unless a
    // picture replaces it.
    if (headerCell.hasChild("pos") && readPositionElement(headerCell.child("pos"), pos, "pos")) {
        list->headerCellHeight = pos.h;
    }
    CScalingInfo rule;
    if (headerCell.hasChild("resize") &&
        loadScalingInfo(headerCell.child("resize"), rule, "resize")) {
        list->headerScaling = rule;
    }
    const CXmlElem bg = headerCell.child("bg");  // required
    // Emptied first so that a list loaded again does not keep the picture of an earlier load.
    list->headerBackground = CImage();
    // A loaded picture decides both dimensions, over pos as well: with a pos height of 40 and a
    // picture of 300 by 52 the header cell becomes 300 by 52.
    if (bg.hasChild("img") && loadImageFile(bg.child("img"), list->headerBackground)) {
        list->headerCellWidth = list->headerBackground.width();
        list->headerCellHeight = list->headerBackground.height();
    }
    if (bg.hasChild("normal")) {
        list->headerColor =
            skinColorFromString(kel::base::xml::xmlNodeText(bg.child("normal").attribute("color")));
    }
    const CXmlElem text = child(headerCell, "text");
    if (text.isNull()) {
        return;
    }
    if (text.hasChild("pos")) {
        // Placed in the header cell, wherever the list itself lies.
        const CXmlElem place = text.child("pos");
        list->headerText.position = readPosition(place);
        if (isScaled() && loadScalingInfo(place, rule, "resize")) {
            CScaler scaler = getScaling();
            scaler.setRule(rule);
            scaler.scaleRect(list->headerText.position);
        }
    }
    // This is a different rule from the one on pos. That one is applied at once to the position,
    // whereas this one is stored with the text. Without a resize child the stored rule is left as
    // it was.
    if (text.hasChild("resize") && loadScalingInfo(text.child("resize"), rule, "resize")) {
        list->headerText.scaling = rule;
    }
    // Read into a local first, so that a failed read leaves the list font assigned at the top in
    // force.
    CFontInfo font;
    if (text.hasChild("font") && loadFontFromElement(text, font)) {
        list->headerText.font = font;
    }
}

// Reads one cell element into the style its id names. The style is held by reference, so each
// assignment changes the list directly and there is no final store. A list that is not a
// CWidgetTouchedListView is left untouched.
void CResLoader::loadTouchedListStyle(Zevaz::scl::ITouchedListView* list, const CFontInfo& listFont,
                                      const CXmlElem& cell) const {
    auto* impl = dynamic_cast<Zevaz::scl::CWidgetTouchedListView*>(list);
    if (impl == nullptr) {
        return;
    }
    Zevaz::scl::CTouchedListViewCellStyle& style = impl->styleByName(attr(cell, "id"));
    if (cell.hasChild("sel-text")) {
        style.selectedTextColor = skinColorFromString(
            kel::base::xml::xmlNodeText(cell.child("sel-text").attribute("color")));
    }
    CPosition pos;
    if (cell.hasChild("pos") && readPositionElement(cell.child("pos"), pos, "pos")) {
        style.cellWidth = pos.w;
        style.cellHeight = pos.h;
    }
    // Falls back to the list's scaling when the cell has no rule or it cannot be read. This must
    // be settled before the parts are read, because a part without its own rule copies
    // style.scaling.
    if (!cell.hasChild("resize") ||
        !loadScalingInfo(cell.child("resize"), style.scaling, "resize")) {
        style.scaling = impl->scaling();
    }
    const CXmlElem bg = cell.child("bg");
    // The matrix's cell size wins over pos: a pos of 180 by 24 with matrix cells of 200 by 30
    // gives cells of 200 by 30.
    if (bg.hasChild("imgm") && loadImageMatrixFromElement(bg.child("imgm"), style.background)) {
        style.cellWidth = style.background.cellWidth();
        style.cellHeight = style.background.cellHeight();
    }
    if (bg.hasChild("normal")) {
        style.backgroundColor =
            skinColorFromString(kel::base::xml::xmlNodeText(bg.child("normal").attribute("color")));
    }
    if (bg.hasChild("selected")) {
        style.selectedBackgroundColor = skinColorFromString(
            kel::base::xml::xmlNodeText(bg.child("selected").attribute("color")));
    }
    // Reads one picture or text of the cell. A missing element leaves the part as the style
    // already had it, while an existing one always gets a scaling rule and a font, its own or the
    // fallback.
    const auto readPart = [&](const CXmlElem& e, Zevaz::scl::CTouchedListElement& part,
                              const CFontInfo& fallbackFont, bool isText) {
        if (e.isNull()) {
            return;
        }
        if (e.hasChild("pos")) {
            // A cell's parts are placed in the cell, wherever the list itself lies.
            const CXmlElem place = e.child("pos");
            part.position = readPosition(place);
            CScalingInfo rule;
            if (isScaled() && loadScalingInfo(place, rule, "resize")) {
                CScaler scaler = getScaling();
                scaler.setRule(rule);
                scaler.scaleRect(part.position);
            }
        }
        if (!e.hasChild("resize") || !loadScalingInfo(e.child("resize"), part.scaling, "resize")) {
            part.scaling = style.scaling;
        }
        // True only if the font was really read, not merely present. On a failed read the fallback
        // then overwrites whatever the attempt left in part.font.
        part.ownFont = e.hasChild("font") && loadFontFromElement(e, part.font);
        if (!part.ownFont) {
            part.font = fallbackFont;
        }
        if (isText && e.hasAttribute("capitalize")) {
            part.capitalize = attrIsTrue(e, "capitalize");
        }
    };
    // The order matters: sub-text takes text.font as its fallback, so text must be read first.
    // With a font on text only, the sub-text follows it; with none on either, both use the list
    // font.
    const auto readSide = [&](const CXmlElem& side, Zevaz::scl::CTouchedListElement& image,
                              Zevaz::scl::CTouchedListElement& text,
                              Zevaz::scl::CTouchedListElement& subText) {
        readPart(child(side, "img"), image, listFont, false);
        readPart(child(side, "text"), text, listFont, true);
        readPart(child(side, "sub-text"), subText, text.font, false);
    };
    readSide(cell.child("left"), style.leftImage, style.leftText, style.leftSubText);
    if (cell.hasChild("right")) {
        readSide(cell.child("right"), style.rightImage, style.rightText, style.rightSubText);
    }
    if (cell.hasChild("control-center")) {
        CPosition centre;
        readPositionElement(cell.child("control-center"), centre, "control-center");
        style.controlCentre = centre.topLeft();
    }
}

// Prepares pictures, shared rules, cell styles and header while the list has no control yet, then
// creates and shows it. The cells go before the header, because the header takes its starting
// values from the list's first style.
void CResLoader::createTouchedListView(IWindow* parent, int id, const CStringUtf8& path,
                                       std::uint32_t style, Zevaz::scl::ITouchedListView* list) {
    CPosition position;
    loadRect(path, position);
    const CXmlElem node = findNode(path);
    CFontInfo font;
    loadFontFromElement(node, font);
    if (!isTabStop(path)) {
        style |= 0x800;
    }
    Zevaz::scl::CImageMatrix& matrix = list->images();
    // Cleared so that a list built again starts empty. The theme step below also relies on it: an
    // empty matrix there means that the skin itself supplied no picture.
    matrix.clear();
    if (node.hasChild("img")) {
        loadMatrixImage(node.child("img"), matrix, 1, 1);
    } else if (node.hasChild("imgm")) {
        loadImageMatrixFromElement(node.child("imgm"), matrix);
    }
    CStringUtf8 skinName;
    CStringUtf8 folder;
    if (node.hasChild("bg-theme") && getBackgroundSkinFolder(skinName, folder)) {
        const CXmlElem theme = node.child("bg-theme");
        // For an imgm the file name sits on its nested img, so that element is used to work out
        // the theme file, while the imgm itself is what gets loaded.
        const CXmlElem picture =
            theme.hasChild("imgm") ? theme.child("imgm").child("img") : theme.child("img");
        const CStringUtf8 file = themeFile(*this, picture, folder, skinName);
        Zevaz::scl::CImageMatrix themed;
        if (theme.hasChild("imgm")) {
            loadImageMatrixFromElement(theme.child("imgm"), themed, file);
        } else {
            loadMatrixImage(picture, themed, 1, 1, file);
        }
        if (!themed.isEmpty()) {
            if (matrix.isEmpty()) {
                matrix = themed;
            } else {
                // The theme picture is the base and the skin's own picture is drawn over it from
                // the top left corner at full opacity, so the theme shows wherever the skin's
                // picture is transparent or does not reach.
                CImage combined = themed.source();
                matrix.source().drawAtWithOpacity(0, 0, combined, 255);
                matrix.replaceImage(combined);
            }
        }
    }
    // The list interface need not be an IControl. If it is not, only the shared rules are skipped
    // and the list is still built.
    auto* control = dynamic_cast<Zevaz::scl::IControl*>(list);
    if (control != nullptr) {
        applySharedRules(node, *control);
    }
    for (const CXmlElem& cell : children(node, "cell")) {
        loadTouchedListStyle(list, font, cell);
    }
    const CXmlElem headerCell = child(node, "header-cell");
    if (!headerCell.isNull()) {
        loadTouchedListHeader(list, font, headerCell);
    }
    list->createControl(parent, position, font, static_cast<int>(style), id);
    list->keepLaidOutCells();
    showFromSkin(*this, path, style, *list->listWindow());
}

// Creates and shows the control first and works out the address afterwards. Each early return
// below therefore leaves a finished banner that still has the URL set in the first line.
void CResLoader::createBanner(IWindow* parent, int id, const CStringUtf8& path, std::uint32_t style,
                              Zevaz::scl::IBanner* banner) {
    banner->setUrl(banner->configuredUrl());
    // Base URL and options key are cleared because the skin may name neither; values from an
    // earlier call would otherwise stay and affect how the address is treated.
    banner->setBaseUrl(CStringUtf8());
    banner->setUrlOptionsKey(CStringUtf8());
    CPosition position;
    loadRect(path, position);
    const CXmlElem node = findNode(path);
    const CXmlElem params = child(node, "params");
    if (!params.isNull()) {
        if (attr(params, "scrollbars") == "true") {
            style |= 0x400;
        }
        if (params.hasAttribute("enable-navigation")) {
            banner->setNavigationEnabled(attrIsTrue(params, "enable-navigation"));
        }
    }
    auto* control = dynamic_cast<Zevaz::scl::IControl*>(banner);
    if (control != nullptr) {
        applySharedRules(node, *control);
    }
    banner->createControl(parent, position, static_cast<int>(style), id);
    IWindow* window = dynamic_cast<IWindow*>(banner);
    if (window != nullptr) {
        showFromSkin(*this, path, style, *window);
    }
    // A page of the skin is read only from the skin's own folders.
    const auto localPage = [this](const CStringUtf8& name) {
        const CStringUtf8 file = confinedFullPath(name);
        return file.isEmpty() ? file : "file:///" + file;
    };
    CStringUtf8 address;
    if (!params.isNull()) {
        if (params.hasAttribute("default")) {
            const CStringUtf8 page = confinedFullPath(attr(params, "default"));
            // A refused page leaves the banner's start page as it was.
            if (!page.isEmpty()) {
                banner->setStartPage(page);
            }
        }
        // At most one of the two is applied: when both attributes are present, base-url wins and
        // the key stays empty.
        if (params.hasAttribute("base-url")) {
            banner->setBaseUrl(attr(params, "base-url"));
        } else if (params.hasAttribute("url-options-key")) {
            banner->setUrlOptionsKey(attr(params, "url-options-key").trimmed());
        }
        if (!params.hasAttribute("url")) {
            return;
        }
        address = attr(params, "url");
        // A url without a scheme is a skin page only if nothing else completes it.
        // url="news/index.html" alone becomes a local file, but with a non-empty base-url or with
        // a url-options-key it is kept as written.
        if (Zevaz::scl::urlScheme(address).isEmpty() && banner->baseUrl().isEmpty() &&
            !params.hasAttribute("url-options-key")) {
            address = localPage(address);
        }
    } else {
        // Without params the address comes from a url element beside the banner's node, under the
        // same parent. The base URL needs no check here, as it was cleared above and only params
        // can set it.
        const CXmlElem url = child(node.parent(), "url");
        if (url.isNull()) {
            return;
        }
        address = kel::base::xml::xmlNodeText(url.attribute("src"));
        if (Zevaz::scl::urlScheme(address).isEmpty()) {
            address = localPage(address);
        }
    }
    // Reached with a blank attribute or a refused page. The configured URL must not be overwritten
    // with nothing, so the banner keeps the one it began with.
    if (address.isEmpty()) {
        return;
    }
    // The skin's address is the banner's source address: its form adds its own parameters.
    banner->setConfiguredUrl(address);
    // The URL has to be in place before scheduleUrl() is called.
    banner->setUrl(address);
    banner->scheduleUrl();
}

// Builds one picture from the skin's own image and the theme's, then passes it to the background
// with the resize rules. The size and the resize flag are derived from the final picture and rule,
// so the setters come after all the reading.
void CResLoader::loadFormBackground(const CStringUtf8& path,
                                    Zevaz::scl::CFormBackground* background) {
    const CXmlElem node = findNode(path);
    CImage picture;
    if (node.hasChild("img")) {
        loadImageFile(node.child("img"), picture);
    }
    CScalingInfo rule;
    const bool ownRule = loadScalingInfo(node, rule, "resize");
    // Goes back to defaults after a failed read, since rule is still used below for the resize
    // modes and the aspect ratio.
    if (!ownRule) {
        rule = CScalingInfo();
    }
    CScalingInfo altRule;
    const bool ownAltRule = loadScalingInfo(node, altRule, "resize-alt");
    CStringUtf8 skinName;
    CStringUtf8 folder;
    if (hasNode(path + "/bg-theme") && getBackgroundSkinFolder(skinName, folder)) {
        const CXmlElem theme = findNode(path + "/bg-theme");
        if (theme.hasChild("img")) {
            const CXmlElem e = theme.child("img");
            CImage themed;
            // The theme replaces the picture only once it has loaded; otherwise the skin's own
            // image stays. The own image is drawn on top, and the result keeps the theme's size:
            // an 800 by 600 image over a 1024 by 768 theme gives 1024 by 768.
            if (loadImageFile(e, themed, themeFile(*this, e, folder, skinName))) {
                if (!picture.isNull()) {
                    picture.drawAtWithOpacity(0, 0, themed, 255);
                }
                picture = themed;
            }
        }
    }
    // One non-zero mode is enough, so a rule for the width alone counts. With such a rule the
    // background fits on resize if manual-resize is absent or "true"; any other text switches it
    // off. Without a mode, manual-resize has no effect.
    const bool resizes = rule.wMode != 0 || rule.hMode != 0;
    background->setFitOnResize(
        resizes && (!node.hasAttribute("manual-resize") || attrIsTrue(node, "manual-resize")));
    // Taken after the theme was merged in, so it is the size of the picture that is actually set
    // below.
    background->setOriginalSize(picture.size());
    // An empty optional tells the background that the skin gave no rule, which a
    // default-constructed rule could not express.
    background->setBackgroundRules(
        ownRule ? std::optional<CScalingInfo>(rule) : std::nullopt,
        ownAltRule ? std::optional<CScalingInfo>(altRule) : std::nullopt);
    background->setBackgroundImage(picture);
    background->setKeepProportions(rule.forceAspectRatio);
}

}  // namespace Zevaz::gui
