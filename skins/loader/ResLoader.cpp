/*
 * Reads a skin's XML document and answers questions about it: nodes, attributes, texts, resource
 * files, scaling rules and the screen's aspect ratio. Apart from aspect ratio and plain file
 * access, the work rests on the tree that loadDocument last parsed, so that call comes first.
 * Paths go through lookup, which tries tagged variants of the path before the plain one. File
 * names are pieced together from rpath elements up the tree, and the bytes come from m_provider. A
 * replaced tree is kept in m_retired until no nested event loop can still be using it.
 */
#include "skins/loader/ResLoader.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "controls/images/Image.h"
#include "services/common/QtText.h"
#include "skins/loader/ResLoaderInternal.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz::gui {

using namespace detail;
using kel::base::xml::EElementNotFound;
using kel::base::xml::EXmlException;
using kel::base::xml::EXmlNullNode;

namespace detail {

// Parsing stops at the first character that is not part of the number: "12px" gives 12, and empty
// or non-numeric text gives 0 without an error.
int atoiText(const CStringUtf8& text) {
    return std::atoi(text.c_str());
}

}  // namespace detail

namespace {

// Nothing logs here; the category exists so that a logging configuration may name it.
[[maybe_unused]] kel::base::logging::CLogger s_resLoaderLog("ResLoader");

// Checked only in builds where Q_ASSERT is active. Without an application object there is no GUI
// thread to compare with, so the check passes.
void assertGuiThread() {
    Q_ASSERT(QCoreApplication::instance() == nullptr ||
             QThread::currentThread() == QCoreApplication::instance()->thread());
}

struct CAspectRatio {
    const char* name;
    double value;
};

// Ordered from widest to narrowest, each value being the long side over the short one. An entry's
// position plus one is its kind, 1 to 9, so reordering the table changes what a stored kind means,
// and the last entry doubles as the fallback.
const CAspectRatio kAspectRatios[] = {
    {"13x6", 2.1653333333333333},
    {"185x9", 2.0555555555555554},
    {"2x1", 2.0},
    {"16x9", 1.7777777777777777},
    {"17x10", 1.7},
    {"5x3", 1.6666666666666667},
    {"16x10", 1.6},
    {"3x2", 1.5},
    {"4x3", 1.3333333333333333},
};

}  // namespace

namespace {

using RetiredTrees = std::vector<std::shared_ptr<TiXmlDocument>>;

// A nested loop may run under a frame that still reads a replaced tree: its release waits
// for the outermost loop (or for no loop at all, outside exec), looking again now and then.
void releaseWhenOutermost(const std::weak_ptr<RetiredTrees>& retired) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;  // kept until the loader goes
    constexpr int kRetryMs = 250;
    // Even a zero delay runs the release only after control has returned to an event loop, not
    // inside loadDocument. The weak pointer lets the loader be destroyed in the meantime; the
    // lambda then finds nothing to do.
    QTimer::singleShot(0, app, [retired] {
        const std::shared_ptr<RetiredTrees> trees = retired.lock();
        if (!trees || trees->empty())
            return;
        // The main loop alone is level 1. A dialog running its own exec on top makes it 2, so the
        // release is put off by 250 ms and tried again, until the level is back at 1.
        if (QThread::currentThread()->loopLevel() > 1) {
            QTimer::singleShot(kRetryMs, QCoreApplication::instance(),
                               [retired] { releaseWhenOutermost(retired); });
            return;
        }
        trees->clear();
    });
}

}  // namespace

CResLoader::CResLoader(IResDataProvider* provider, INLSTagProvider* tagProvider)
    : m_provider(provider), m_tagProvider(tagProvider) {}

CResLoader::~CResLoader() = default;

CXmlElem CResLoader::loadDocument(const CStringUtf8& path) {
    assertGuiThread();
    const CStringUtf8 text = readSkinDocumentFile(path);
    // Parse into a new document and swap only on success: the old tree stays usable.
    auto document = std::make_shared<TiXmlDocument>();
    // A parse error throws here, before any member has changed.
    const CXmlElem parsed = kel::base::xml::CXmlParser::parse(*document, text);
    (void)parsed;
    if (m_document != nullptr) {
        // A list that already holds trees has a release pending when an application exists, and
        // that one clears the whole list. Only the first tree added to an empty list therefore
        // starts a timer.
        const bool waiting = !m_retired->empty();
        m_retired->push_back(std::move(m_document));
        if (!waiting)
            releaseWhenOutermost(m_retired);
    }
    m_document = std::move(document);
    return root();
}

// Throws when nothing has been loaded yet, so the lookups built on it throw as well; hasNode tests
// m_document itself and answers false instead.
CXmlElem CResLoader::root() const {
    if (m_document == nullptr) {
        throw EXmlNullNode();
    }
    return kel::base::xml::CXmlParser::root(*m_document);
}

// Empty steps are dropped, so "/a//b/" gives "a" and "b". The loop runs one position past the last
// character so that a final step without a closing slash is also stored.
std::vector<CStringUtf8> splitNodePath(const CStringUtf8& path) {
    std::vector<CStringUtf8> steps;
    const char* p = path.c_str();
    const std::size_t size = path.byteSize();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || p[i] == '/') {
            if (i > start) {
                steps.emplace_back(p + start, i - start);
            }
            start = i + 1;
        }
    }
    return steps;
}

// Rebuilds the path with just the step at index replaced by its tagged name. A bracketed suffix is
// not part of the name and is put back after tagging: for steps "a" and "b[2]" with index 1, the
// result is "/a/", then the tagged form of "b", then "[2]".
CStringUtf8 tagNodePathStep(const std::vector<CStringUtf8>& steps, std::size_t index,
                            const INLSTagProvider& tags) {
    CStringUtf8 out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out.append("/");
        if (i != index) {
            out.append(steps[i]);
            continue;
        }
        const char* bracket = std::strchr(steps[i].c_str(), '[');
        if (bracket == nullptr) {
            out.append(tags.tagName(steps[i]));
        } else {
            out.append(tags.tagName(CStringUtf8(steps[i].c_str(), bracket)));
            out.append(bracket);
        }
    }
    return out;
}

// Tries the same candidates in the same order as lookup, so the two must be changed together. An
// empty path is answered with false here, whereas lookup returns the root for it.
bool CResLoader::hasNode(const CStringUtf8& path) const {
    assertGuiThread();
    if (path.isEmpty() || m_document == nullptr) {
        return false;
    }
    const CXmlElem top = root();
    if (m_tagProvider != nullptr) {
        const std::vector<CStringUtf8> steps = splitNodePath(path);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            try {
                if (top.hasPath(tagNodePathStep(steps, i, *m_tagProvider))) {
                    return true;
                }
            } catch (const EXmlException&) {
                // A malformed candidate is not a node.
            }
        }
    }
    return top.hasPath(path);
}

// One step is tagged at a time, starting with the outermost, and the first match wins. For "/a/b"
// the order is tagged a with plain b, plain a with tagged b, then "/a/b" as written. A tagged node
// thus takes precedence over the plain one.
CXmlElem CResLoader::lookup(const CStringUtf8& path) const {
    assertGuiThread();
    const CXmlElem top = root();
    if (path.isEmpty()) {
        return top;
    }
    if (m_tagProvider != nullptr) {
        const std::vector<CStringUtf8> steps = splitNodePath(path);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            try {
                return top.childByPath(tagNodePathStep(steps, i, *m_tagProvider));
            } catch (const EXmlException&) {
                // Try the next candidate.
            }
        }
    }
    // Stands outside the try block, so a failure on the plain path reaches the caller.
    return top.childByPath(path);
}

CXmlElem CResLoader::findNode(const CStringUtf8& path) const {
    return lookup(path);
}

CStringUtf8 CResLoader::getAttribute(const CStringUtf8& path, const CStringUtf8& name) const {
    return attr(findNode(path), name.c_str());
}

// Testing with hasNode first turns a missing node into false rather than an exception. On false,
// out keeps its value, so callers can preset a default. An empty path gives false too, which means
// the root's own attributes cannot be read this way.
bool CResLoader::getAttributeIfPresent(const CStringUtf8& path, const CStringUtf8& name,
                                       CStringUtf8& out) const {
    if (!hasNode(path)) {
        return false;
    }
    const CXmlElem node = findNode(path);
    if (!node.hasAttribute(name)) {
        return false;
    }
    out = attr(node, name.c_str());
    return true;
}

bool CResLoader::getIntAttribute(const CStringUtf8& path, const CStringUtf8& name, int& out) const {
    CStringUtf8 text;
    if (!getAttributeIfPresent(path, name, text)) {
        return false;
    }
    // Text that is present but not numeric still counts as found: "abc" sets out to 0 and returns
    // true.
    out = atoiText(text);
    return true;
}

bool CResLoader::getBoolAttribute(const CStringUtf8& path, const CStringUtf8& name,
                                  bool& out) const {
    CStringUtf8 text;
    if (!getAttributeIfPresent(path, name, text)) {
        return false;
    }
    // Case is ignored, so "TRUE" is accepted. Other spellings such as "1" or "yes" are treated
    // like an absent attribute and leave out alone.
    const CStringUtf8 lowered = text.toLower();
    if (lowered == "true" || lowered == "false") {
        out = lowered == "true";
        return true;
    }
    return false;
}

bool CResLoader::loadIntMap(const CStringUtf8& path, std::map<CStringUtf8, int>& out) const {
    // Looked up before out is cleared, so an exception for a missing node leaves the caller's map
    // as it was.
    const CXmlElem node = findNode(path);
    out.clear();
    for (const TiXmlAttribute* a = node.get()->FirstAttribute(); a != nullptr; a = a->Next()) {
        out[CStringUtf8(a->Name())] = std::atoi(a->Value());
    }
    return true;
}

// Children lacking the attribute are skipped without a placeholder, so a position in out need not
// match the child's position in the document.
bool CResLoader::loadIntList(const CStringUtf8& path, const CStringUtf8& childName,
                             const CStringUtf8& attribute, std::vector<int>& out) const {
    const CXmlElem node = findNode(path);
    out.clear();
    for (const CXmlElem& c : children(node, childName.c_str())) {
        if (c.hasAttribute(attribute)) {
            out.push_back(atoiText(attr(c, attribute.c_str())));
        }
    }
    return true;
}

CStringUtf8 elementText(const CXmlElem& element) {
    if (element.isNull()) {
        throw EXmlNullNode();
    }
    // Only the first child node counts. An element that opens with a nested element or a comment
    // yields empty text, even if text follows.
    const TiXmlNode* first = element.get()->FirstChild();
    if (first == nullptr || first->ToText() == nullptr) {
        return CStringUtf8();
    }
    return CStringUtf8(first->Value());
}

CXmlElem parentElement(const CXmlElem& element) {
    if (element.isNull()) {
        throw EXmlNullNode();
    }
    return element.parent();
}

bool CResLoader::getChildText(const CStringUtf8& path, CStringUtf8& out,
                              const CStringUtf8& childName) const {
    const CXmlElem node = findNode(path);
    const CXmlElem c = child(node, childName.c_str());
    if (c.isNull()) {
        return false;
    }
    out = elementText(c);
    if (attr(c, "capitalize") == "true") {
        // The whole text is upper-cased, not just its first letter. The detour through QString
        // makes this work for letters outside ASCII.
        out = Zevaz::cc::fromQString(Zevaz::cc::toQString(out).toUpper());
    }
    return true;
}

bool CResLoader::isCapitalized(const CStringUtf8& path, const CStringUtf8& childName) const {
    const CXmlElem c = child(findNode(path), childName.c_str());
    return !c.isNull() && attr(c, "capitalize") == "true";
}

// Only the exact text "false" turns this off; another value, including "False", leaves it on.
// isVisible follows the same rule.
bool CResLoader::isTabStop(const CStringUtf8& path) const {
    return getAttribute(path, "tabStop") != "false";
}

bool CResLoader::isVisible(const CStringUtf8& path) const {
    return getAttribute(path, "visible") != "false";
}

// ---- resource files ----

bool isAbsoluteResourcePath(const CStringUtf8& name) {
    return name.startsWith("/") || name.startsWith("\\");
}

// Walks from the element to the root, putting each ancestor's rpath in front of what has been
// collected, and stops at the first absolute piece. With "c/" on the element, "b/" on its parent
// and "/a/" above, the result is "/a/b/c/". No separator is inserted, so the values must carry
// their own slashes. An rpath with neither usable attribute adds nothing and the walk goes on.
CStringUtf8 CResLoader::resourcePath(const CXmlElem& element, bool useOverride) const {
    CStringUtf8 result;
    for (CXmlElem e = element; !e.isNull(); e = e.parent()) {
        const CXmlElem r = child(e, "rpath");
        if (r.isNull()) {
            continue;
        }
        CStringUtf8 v;
        if (useOverride && r.hasAttribute("src-override")) {
            v = attr(r, "src-override");
        } else if (r.hasAttribute("src")) {
            v = attr(r, "src");
        }
        result = v + result;
        if (isAbsoluteResourcePath(v)) {
            break;
        }
    }
    return result;
}

CStringUtf8 CResLoader::resourceFullPath(const CXmlElem& element, bool useOverride) const {
    return m_provider->getFullPath(resourcePath(element, useOverride));
}

CStringUtf8 CResLoader::fullPath(const CStringUtf8& name) const {
    return m_provider->getFullPath(name);
}

CStringUtf8 CResLoader::confinedFullPath(const CStringUtf8& name) const {
    return confineSkinPath(m_provider->getRoot(), name, fullPath(name));
}

CStringUtf8 CResLoader::nodeResourcePath(const CStringUtf8& path) const {
    return resourcePath(findNode(path), false);
}

int CResLoader::loadResToBuffer(std::unique_ptr<unsigned char[]>& buffer,
                                const CStringUtf8& name) const {
    const int size = m_provider->getSize(name);
    const auto fail = [&name]() {
        return kel::base::EOSError(
            globalStrings().text("res-loader.error.resource-file-not-found") + name);
    };
    // A size of -1 means the resource was not found; a size of 0 is valid and gives an empty
    // buffer. The caller's old buffer survives this first failure but not a failed read, since it
    // is replaced before reading.
    if (size == -1) {
        throw fail();
    }
    buffer = std::make_unique<unsigned char[]>(static_cast<std::size_t>(size));
    if (!m_provider->readInto(name, buffer.get(), size)) {
        throw fail();
    }
    return size;
}

void CResLoader::loadTextLines(std::vector<CStringUtf8>& lines, const CStringUtf8& path,
                               CStringUtf8& main) const {
    // Both outputs are emptied before the lookup, so an exception leaves no lines from an earlier
    // call.
    lines.clear();
    main = CStringUtf8();
    const CXmlElem node = findNode(path);
    if (node.hasAttribute("main")) {
        main = attr(node, "main");
    }
    CStringUtf8 file = kel::base::xml::xmlNodeText(node.attribute("text"));
    if (!isAbsoluteResourcePath(file)) {
        // A relative name is placed under the node's resource path with a dot in front: "/texts/"
        // and "a.txt" give "./texts/a.txt".
        file = "." + resourcePath(node, false) + file;
    }
    std::unique_ptr<unsigned char[]> buffer;
    const int size = loadResToBuffer(buffer, file);
    const char* bytes = reinterpret_cast<const char*>(buffer.get());
    int start = 0;
    // Going up to and including size ends the last line even without a newline. Trailing carriage
    // returns are cut and empty lines dropped, so "a\r\n\r\nb" gives "a" and "b".
    for (int i = 0; i <= size; ++i) {
        if (i < size && bytes[i] != '\n') {
            continue;
        }
        int end = i;
        while (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        const char* piece = bytes + start;
        int length = end - start;
        start = i + 1;
        // A byte-order mark is stripped; the line it starts is kept.
        if (length >= 3 && static_cast<unsigned char>(piece[0]) == 0xEF &&
            static_cast<unsigned char>(piece[1]) == 0xBB &&
            static_cast<unsigned char>(piece[2]) == 0xBF) {
            piece += 3;
            length -= 3;
        }
        if (length <= 0) {
            continue;
        }
        try {
            lines.emplace_back(piece, static_cast<std::size_t>(length));
        } catch (const kel::base::EEncodingException&) {
            // Lines that are not UTF-8 are skipped.
        }
    }
}

// Splits at the last dot in the whole name, folders included. For "pic.png" and "7" the result is
// "pic.7.png" with the dot and "pic7.png" without it; a name that has no dot gets the text at its
// end.
CStringUtf8 insertBeforeExtension(const CStringUtf8& name, const CStringUtf8& insert,
                                  bool withDot) {
    const char* p = name.c_str();
    std::size_t dot = name.byteSize();
    for (std::size_t i = 0; i < name.byteSize(); ++i) {
        if (p[i] == '.') {
            dot = i;
        }
    }
    CStringUtf8 out(p, dot);
    if (withDot) {
        out.append(".");
    }
    out.append(insert);
    out.append(p + dot);
    return out;
}

CStringUtf8 insertNumberBeforeExtension(const CStringUtf8& name, int number, bool withDot) {
    return insertBeforeExtension(name, CStringUtf8::fromInt32(number), withDot);
}

// ---- scaling rules and aspect ratio ----

int scalingModeFromText(const CStringUtf8& text) {
    if (text == "K") {
        return CScalingInfo::Ratio;
    }
    return text == "D" ? CScalingInfo::Shift : CScalingInfo::None;
}

bool CResLoader::loadScalingInfo(const CXmlElem& element, CScalingInfo& rule,
                                 const CStringUtf8& name) const {
    if (element.isNull()) {
        return false;
    }
    CXmlElem found;
    // The element may itself be the rule. Otherwise the nearest one wins, searching its own
    // children first and then those of each ancestor, so an inner rule hides an outer one.
    if (element.name() == name) {
        found = element;
    } else {
        for (CXmlElem e = element; !e.isNull() && found.isNull(); e = e.parent()) {
            found = child(e, name.c_str());
        }
    }
    if (found.isNull()) {
        return false;
    }
    CScalingInfo read(scalingModeFromText(attr(found, "x")), scalingModeFromText(attr(found, "y")),
                      scalingModeFromText(attr(found, "w")), scalingModeFromText(attr(found, "h")));
    read.applyToScaled = attrIsTrue(found, "apply-to-scaled");
    read.saveProportions = attrIsTrue(found, "save-proportions");
    read.scalePosOnProportionalResizing = attrIsTrue(found, "scale-pos-on-proportional-resizing");
    // Unlike the flags above, this one is on when its attribute is absent.
    read.forceAspectRatio =
        !found.hasAttribute("is-force-aspect-ratio") || attrIsTrue(found, "is-force-aspect-ratio");
    read.scalingTemplate = attr(found, "scaling-template");
    read.roundResult = true;
    for (const CXmlElem& step : children(found, "scaling")) {
        const double from = kel::base::xml::xmlNodeText(step.attribute("from")).toFloat();
        const double factor = kel::base::xml::xmlNodeText(step.attribute("factor")).toFloat();
        read.steps.emplace_back(static_cast<float>(from), static_cast<float>(factor));
    }
    // Assigned in one go at the end, so rule is untouched when no element is found or a step fails
    // to parse.
    rule = read;
    return true;
}

bool CResLoader::loadScalingInfoAt(const CStringUtf8& path, CScalingInfo& rule,
                                   const CStringUtf8& name) const {
    return loadScalingInfo(findNode(path), rule, name);
}

void CResLoader::setScaling(const CSize& design, const CSize& current) {
    m_state.design = design;
    m_state.current = current;
}

// A zero or negative side in either size counts as not set and means no scaling, as do equal
// sizes. A difference in one dimension is enough to return true.
bool CResLoader::isScaled() const {
    const CScalingState& s = m_state;
    return s.design.w > 0 && s.design.h > 0 && s.current.w > 0 && s.current.h > 0 &&
           s.design != s.current;
}

// Uses long side over short side, so 1920x1080 and 1080x1920 both give 1.78 and kind 4. The
// comparison is strict, so on a tie the lower kind stays. Ratios beyond the table take the nearest
// end: 3440x1440 is 2.39 and becomes kind 1. Sizes that are not positive give 9, which also avoids
// a division by zero.
int CResLoader::aspectRatioKindFor(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 9;
    }
    const double r = static_cast<double>(std::max(width, height)) / std::min(width, height);
    int best = 1;
    for (int kind = 2; kind <= 9; ++kind) {
        if (std::fabs(kAspectRatios[kind - 1].value - r) <
            std::fabs(kAspectRatios[best - 1].value - r)) {
            best = kind;
        }
    }
    return best;
}

void CResLoader::chooseAspectRatio() {
    // Zero means not chosen yet. The choice is made once, so a later change of screen does not
    // alter it.
    if (m_aspectKind != 0) {
        return;
    }
    int w = 0;
    int h = 0;
    // Screens can be queried only under a QGuiApplication. Without one, or without a primary
    // screen, the size stays 0x0 and the kind becomes 9.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            w = screen->geometry().width();
            h = screen->geometry().height();
        }
    }
    m_aspectKind = aspectRatioKindFor(w, h);
}

// Kinds outside 1 to 8, including the unset 0, fall back to the last entry, 4x3, so the index
// stays inside the table. aspectRatioName must keep the same mapping for name and value to agree.
double CResLoader::aspectRatioValue(int kind) {
    return kind >= 1 && kind <= 8 ? kAspectRatios[kind - 1].value : kAspectRatios[8].value;
}

CStringUtf8 CResLoader::aspectRatioName(int kind) {
    return kind >= 1 && kind <= 8 ? kAspectRatios[kind - 1].name : kAspectRatios[8].name;
}

}  // namespace Zevaz::gui
