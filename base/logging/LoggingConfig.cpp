/*
 * Turns a logging element of XML into live routing for the manager, and writes the configuration
 * in force back out as XML. configure works in a fixed order under m_lock: detach the loggers from
 * the old appenders, build the new ones, rebuild the logger entries, then bind each registered
 * logger to an entry. Entries refer to appenders by name and binding turns those names into raw
 * pointers in m_routes, so the appenders must exist first. Errors are raised as exceptions, and
 * loggers not yet bound then stay on the start-up buffer.
 */
#include "base/logging/FileAppender.h"
#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"

#include <tinyxml.h>

#include <stdexcept>

namespace kel::base::logging {

namespace {

CStringUtf8 configText(const std::string& s) {
    return CStringUtf8(s.data(), s.size());
}
std::string configStd(const CStringUtf8& s) {
    return std::string(s.c_str(), s.byteSize());
}

std::string requiredAttribute(const xml::CXmlElem& element, const char* name) {
    return configStd(xmlNodeText(element.attribute(name)));
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty())
            out += ", ";
        out += name;
    }
    return out;
}

// One console appender and a root entry at info with no logger elements, so after reset() each
// logger takes the root entry.
const char* const BUILT_IN_CONFIG =
    "<logging appenders=\"main\" level=\"info\">  <appender name=\"main\" "
    "type=\"console\"/></logging>";

}  // namespace

void throwLoggingError(const std::string& message) {
    throw ELoggingException(configText(message));
}

int32_t parseLevelName(const std::string& text) {
    // The match is exact and case-sensitive: "warn" gives level 2, while "Warn" runs through the
    // whole loop and raises.
    for (int32_t level = LEVEL_DEBUG; level <= LEVEL_NONE; ++level) {
        if (text == levelConfigName(level))
            return level;
    }
    throwLoggingError("Unknown logging level name: '" + text + "'");
}

// Cuts at one comma after another: " main, file,," gives "main", "file", "" and "" after trimming,
// and the two empty pieces are left out.
std::vector<std::string> splitCommaList(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string piece =
            configStd(configText(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                               : comma - start))
                          .trimmed());
        if (!piece.empty())
            out.push_back(piece);
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

void CLoggingManager::registerBuiltInFactories() {
    registerFactory("console", std::make_unique<CConsoleAppenderFactory>());
    registerFactory("file", std::make_unique<CFileAppenderFactory>());
    registerFactory("rollup-file", std::make_unique<CRollupFileAppenderFactory>());
}

void CLoggingManager::configure(const xml::CXmlElem& element) {
    system::CCriticalSectionLock lock(m_lock);
    m_bound = false;
    // m_routes holds raw pointers to the appenders, so the routes must move to the start-up buffer
    // before the next line destroys them.
    routeAllToBuffer();
    m_appenders.clear();
    if (element.isNull())
        throw xml::EXmlNullNode();
    std::vector<xml::CXmlElem> appenders;
    element.children("appender", appenders);
    for (const xml::CXmlElem& appender : appenders)
        addAppender(appender);
    configureLoggers(element);
    bindLoggers();
}

void CLoggingManager::addAppender(const xml::CXmlElem& element) {
    const std::string name = requiredAttribute(element, "name");
    for (const AppenderSlot& slot : m_appenders) {
        if (slot.name == name)
            throwLoggingError("Appender with name:" + name + " already exists.");
    }
    const std::string type = requiredAttribute(element, "type");
    IAppenderFactory* factory = nullptr;
    for (const auto& entry : m_factories) {
        if (entry.first == type)
            factory = entry.second.get();
    }
    if (!factory)
        throwLoggingError("Unknown appender type: '" + type + "'");
    // Without the attribute the level is 0, which is debug; writeConfig follows the same
    // convention and leaves the attribute out for 0.
    const int32_t level =
        element.hasAttribute("level") ? parseLevelName(requiredAttribute(element, "level")) : 0;
    std::unique_ptr<IAppender> appender = factory->create(name, level, m_baseFolder);
    // Configured before it is stored, so an appender that raises here leaves no slot behind.
    appender->configure(element);
    // Taken before the move empties the unique_ptr; the object itself keeps this address even when
    // m_appenders grows and moves its slots.
    IAppender* added = appender.get();
    m_appenders.push_back({name, type, std::move(appender)});
    // Records from before the first configuration open the first appender's output,
    // whatever its level.
    m_startupBuffer.flushTo(*added);
}

void CLoggingManager::configureLoggers(const xml::CXmlElem& element) {
    m_entries.clear();
    // The root entry keeps the default empty prefix, which matches each logger name, and it must
    // come first: writeConfig takes index 0 as the root.
    auto root = std::make_unique<CLoggerEntry>();
    root->appenderNames = splitCommaList(requiredAttribute(element, "appenders"));
    root->level = parseLevelName(requiredAttribute(element, "level"));
    m_entries.push_back(std::move(root));
    std::vector<xml::CXmlElem> loggers;
    element.children("logger", loggers);
    for (const xml::CXmlElem& logger : loggers) {
        addLoggerEntry(requiredAttribute(logger, "prefix"), requiredAttribute(logger, "appenders"),
                       requiredAttribute(logger, "level"));
    }
}

void CLoggingManager::addLoggerEntry(const std::string& prefix, const std::string& appenders,
                                     const std::string& level) {
    // Unique prefixes mean bindLogger never meets a tie. An empty prefix is refused as well, since
    // it equals the root's.
    for (const auto& entry : m_entries) {
        if (entry->prefix == prefix)
            throwLoggingError("Logger entry with name: '" + prefix + "' already exists.");
    }
    auto entry = std::make_unique<CLoggerEntry>();
    entry->prefix = prefix;
    entry->appenderNames = splitCommaList(appenders);
    entry->level = parseLevelName(level);
    m_entries.push_back(std::move(entry));
}

void CLoggingManager::bindLoggers() {
    for (CLogger* logger : m_loggers)
        bindLogger(logger);
    // Reached only when no logger raised; registerLogger binds late loggers at once only while
    // this is set.
    m_bound = true;
}

void CLoggingManager::bindLogger(CLogger* logger) {
    const std::string& name = logger->name();
    const CLoggerEntry* chosen = nullptr;
    // With the prefixes "", "net" and "net.http", a logger named "net.http.client" matches all
    // three and ends on the last, the longest. Separators play no part, so "net" also takes
    // "network".
    for (const auto& entry : m_entries) {
        if (name.compare(0, entry->prefix.size(), entry->prefix) == 0 &&
            entry->prefix.size() <= name.size() &&
            (!chosen || entry->prefix.size() > chosen->prefix.size()))
            chosen = entry.get();
    }
    if (!chosen)
        throwLoggingError("Cannot select config entry for logger '" + name + "'");
    std::vector<IAppender*> route;
    for (const std::string& appenderName : chosen->appenderNames) {
        IAppender* found = nullptr;
        for (const AppenderSlot& slot : m_appenders) {
            if (slot.name == appenderName)
                found = slot.appender.get();
        }
        if (!found) {
            throwLoggingError("Cannot find appender '" + appenderName + "' for logger '" + name +
                              "'");
        }
        route.push_back(found);
    }
    // The route is complete by now; a missing appender has raised above, leaving the logger's
    // level and previous route as they were.
    logger->setLevel(chosen->level);
    m_routes[logger] = std::move(route);
}

void CLoggingManager::reset() {
    configureFromText(BUILT_IN_CONFIG);
}

void CLoggingManager::configureFromText(const std::string& xmlText) {
    TiXmlDocument document;
    configure(xml::CXmlParser::parse(document, configText(xmlText)));
}

void CLoggingManager::writeConfig(xml::CXmlWriter& writer) {
    system::CCriticalSectionLock lock(m_lock);
    // Raises std::out_of_range when there are no entries, as before the first configuration or
    // after shutdown. The root's attributes go onto the element the caller has already opened.
    const CLoggerEntry& root = *m_entries.at(0);
    writer.writeAttribute("prefix", configText(root.prefix));
    writer.writeAttribute("appenders", configText(joinNames(root.appenderNames)));
    writer.writeAttribute("level", levelConfigName(root.level));
    for (const AppenderSlot& slot : m_appenders) {
        writer.writeStartElement("appender");
        writer.writeAttribute("name", configText(slot.name));
        writer.writeAttribute("type", configText(slot.type));
        if (slot.appender->level() != 0)
            writer.writeAttribute("level", levelConfigName(slot.appender->level()));
        slot.appender->writeConfig(writer);
        writer.writeEndElement();
    }
    for (size_t i = 1; i < m_entries.size(); ++i) {
        const CLoggerEntry& entry = *m_entries[i];
        writer.writeStartElement("logger");
        writer.writeAttribute("prefix", configText(entry.prefix));
        writer.writeAttribute("appenders", configText(joinNames(entry.appenderNames)));
        writer.writeAttribute("level", levelConfigName(entry.level));
        writer.writeEndElement();
    }
}

}  // namespace kel::base::logging
