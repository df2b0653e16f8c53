/*
 * Hands each registered object the XML element at its path, and writes all objects back into one
 * document. Loading walks the items in registration order and stops at the first failure. Saving
 * first merges the item paths into a temporary tree, so that objects under a common parent share
 * one element, then writes the tree out. The registered targets are held as plain pointers and
 * must stay alive while they are registered.
 */
#include "base/config/Configurator.h"

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"

#include <exception>

namespace kel::base::config {

using logging::LEVEL_ERROR;
using logging::LEVEL_INFO;
using logging::LEVEL_WARN;

namespace {
logging::CLogger s_configLog("Kel.Config");
}  // namespace

logging::CLogger& configLogger() {
    return s_configLog;
}

// Built on the first call and shared by the whole process.
CConfigurator& CConfigurator::instance() {
    static CConfigurator configurator(configLogger());
    return configurator;
}

CConfigurator::CConfigurator(logging::CLogger& log) : m_log(log) {}

// Registration order is also the order of configuring. The path is not checked here: a bad or
// repeated one is noticed only by saveConfig().
void CConfigurator::registerItem(const CStringUtf8& name, const CStringUtf8& path,
                                 IConfigurable* target, bool reconfigurable, bool mandatory) {
    m_items.push_back({name, path, target, reconfigurable, mandatory});
}

// Removes the first match only, so a target registered under two paths needs two calls. An unknown
// target is ignored. The return must follow the erase, which invalidates the iterator.
void CConfigurator::unregisterItem(const IConfigurable* target) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->target == target) {
            m_items.erase(it);
            return;
        }
    }
}

// An optional item whose path is absent is not touched at all: neither configure() nor reset() is
// called, so it keeps the settings it has at that moment.
void CConfigurator::configureItem(const CConfigItem& item, const xml::CXmlElem& root) {
    try {
        if (item.mandatory || root.hasPath(item.path)) {
            KEL_LOG_INFO(m_log, "Configuring item '", item.name, "' from ", item.path);
            const xml::CXmlElem element = root.childByPath(item.path);
            item.target->configure(element);
            KEL_LOG_INFO(m_log, "Configured item '", item.name, "'");
        } else {
            KEL_LOG_WARN(m_log, "Configuring item '", item.name, "' from ", item.path,
                         " not found, use defaults");
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(m_log, "Can't configure item '", item.name, "' from ", item.path, " [",
                      e.what(), "]");
        // Passing the error on ends the caller's loop: items before this one keep their new
        // settings, and those after it are not configured.
        throw;
    }
}

void CConfigurator::configure(const xml::CXmlElem& root) {
    KEL_LOG_INFO(m_log, "Configuring started");
    // A target must not register or unregister items from its configure(), as that would
    // invalidate this loop's iterators.
    for (const CConfigItem& item : m_items)
        configureItem(item, root);
    KEL_LOG_INFO(m_log, "Configuring finished");
}

void CConfigurator::reconfigure(const xml::CXmlElem& root) {
    KEL_LOG_INFO(m_log, "Reconfiguring started");
    for (const CConfigItem& item : m_items) {
        if (item.reconfigurable)
            configureItem(item, root);
    }
    KEL_LOG_INFO(m_log, "Reconfiguring finished");
}

namespace {

// Walks the links themselves and not the nodes, so that at the end the slot is the empty link
// where a new child belongs. Children thus keep registration order, and "/a/x" and "/a/y" share
// one "a".
CConfigTreeNode* findOrAddChild(CConfigTreeNode& parent, const CStringUtf8& name) {
    std::unique_ptr<CConfigTreeNode>* slot = &parent.firstChild;
    while (*slot) {
        if ((*slot)->name == name)
            return slot->get();
        slot = &(*slot)->nextSibling;
    }
    *slot = std::make_unique<CConfigTreeNode>();
    (*slot)->name = name;
    return slot->get();
}

// A node is either an object or a group of children. Registering both "/a" and "/a/b" makes "a"
// both at once, which is refused.
void writeNode(const CConfigTreeNode& node, xml::CXmlWriter& writer) {
    if (node.target) {
        if (node.firstChild) {
            throw EConfigException(
                "Nested root objects not supported, create separate brach for each object");
        }
        writer.writeEmptyLine();
        if (!node.comment.isEmpty())
            writer.writeComment("[ " + node.comment + " ]");
        writer.writeStartElement(node.name);
        node.target->writeConfig(writer);
        writer.writeEndElement();
        return;
    }
    writer.writeStartElement(node.name);
    for (const CConfigTreeNode* child = node.firstChild.get(); child;
         child = child->nextSibling.get())
        writeNode(*child, writer);
    writer.writeEndElement();
}

// Unlinks siblings one by one so a wide tree is not freed recursively along its siblings.
void releaseTree(std::unique_ptr<CConfigTreeNode>& node) {
    // The move assignment detaches the next sibling before it deletes the old node, whose children
    // are already gone, so the deletion goes no deeper. Recursion is bounded by the tree's depth.
    while (node) {
        releaseTree(node->firstChild);
        node = std::move(node->nextSibling);
    }
}

}  // namespace

void CConfigurator::saveConfig(xml::CXmlWriter& writer) {
    auto root = std::make_unique<CConfigTreeNode>();
    root->name = "config";
    // Declared after the root, so it runs first on leaving the scope, also when one of the checks
    // below throws.
    struct Guard {
        std::unique_ptr<CConfigTreeNode>& node;
        ~Guard() { releaseTree(node); }
    } guard{root};

    for (const CConfigItem& item : m_items) {
        if (!item.path.startsWith("/"))
            throw EConfigException("Item path should start from '/'");
        CConfigTreeNode* node = root.get();
        for (const CStringUtf8& name : item.path.split("/")) {
            // The leading "/" yields an empty name, and so does a doubled one: "/a//b" is the same
            // path as "/a/b".
            if (name.isEmpty())
                continue;
            // A search without a match gives the text's size.
            if (name.findChar('[') != name.byteSize())
                throw EConfigException("Advanced paths (with []) not supported by save config");
            node = findOrAddChild(*node, name);
        }
        // Two items with the same path end at the same node, which can hold one target only.
        if (node->target)
            throw EConfigException("The duplicvated config paths detected");
        node->target = item.target;
        node->comment = item.name;
    }
    writer.writeHeader();
    writeNode(*root, writer);
}

void CConfigurator::saveConfigToFile(const CStringUtf8& path) {
    xml::CXmlWriter writer;
    writer.setFormatting(true, ' ', 2);
    // The text is complete before the file is opened, so a configuration that cannot be saved
    // leaves the existing file as it was.
    saveConfig(writer);
    const CStringUtf8& text = writer.output();
    CFile file;
    file.open(path, CFile::kWriteOnly | CFile::kCreate | CFile::kTruncate | CFile::kBinary, 0600);
    size_t done = 0;
    // One write may take only part of the text. Zero bytes written is raised as an error, as the
    // loop would otherwise never end.
    while (done < text.byteSize()) {
        const size_t n = file.write(text.c_str() + done, text.byteSize() - done);
        if (n == 0)
            throwOSError("Write to file", EIO);
        done += n;
    }
    file.close();
}

CStringUtf8 loadFileToString(const CStringUtf8& path) {
    KEL_LOG_INFO(configLogger(), "Loading file to string ", path);
    CFile file;
    file.open(path, CFile::kReadOnly | CFile::kBinary, 0600);
    // The size is found by seeking to the end, so the file must be seekable; text added to it
    // later is not read.
    const int64_t size = file.seek(0, SEEK_END);
    file.seek(0, SEEK_SET);
    std::string bytes;
    bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t n = file.read(&bytes[done], bytes.size() - done);
        if (n == 0)
            break;  // the file shrank meanwhile: take what is there
        done += n;
    }
    // Cuts off the zero bytes that resize() put where nothing was read.
    bytes.resize(done);
    file.close();
    return CStringUtf8(bytes.data(), bytes.size());
}

}  // namespace kel::base::config
