/*
 * Finds a folder the client can write to, creates "logs" in it and sets up logging to a file
 * there. The settings are built as XML text in memory and go through the process-wide
 * configurator, so the logging manager has to be registered before the text is applied. That pass
 * covers every item registered so far, not the logging manager alone.
 */
#include "base/config/ClientLogging.h"

#include "base/config/Configurator.h"
#include "base/logging/LoggingManager.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"

#include <tinyxml.h>
#include <unistd.h>

#include <cstdlib>

namespace kel::base::config {

namespace {

// Creating a file in a directory takes both write and search permission, hence the two flags.
bool isWritableDirectory(const CStringUtf8& path) {
    return !path.isEmpty() && directoryExists(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

CStringUtf8 writableDataFolder() {
    const CStringUtf8 application = applicationDirectory();
    if (isWritableDirectory(application))
        return application;
    CStringUtf8 state;
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored. With HOME=/home/u the result is
    // "/home/u/.local/state/Vostra Zevaz"; without HOME, "/tmp" stands in for it.
    if (xdg && xdg[0] == '/') {
        state = CStringUtf8(xdg);
    } else {
        const char* home = std::getenv("HOME");
        state = CStringUtf8(home && home[0] ? home : "/tmp") + "/.local/state";
    }
    return state + "/Vostra Zevaz";
}

// The path is escaped because a quote or "&" in a folder name would break the attribute.
CStringUtf8 clientLoggingConfig(const CStringUtf8& logFilePath) {
    return "<config><logging level=\"info\" appenders=\"main\"><appender name=\"main\" "
           "type=\"file\" file-name=\"" +
           logFilePath.xmlEscaped() + "\" truncate=\"true\"/></logging></config>";
}

CStringUtf8 configureClientLogging() {
    const CStringUtf8 folder = writableDataFolder() + "/logs";
    if (!createDirectories(folder))
        throwOSError("Create folder '" + folder + "'", EACCES);
    const CStringUtf8 path = folder + "/log.txt";

    logging::CLoggingManager& manager = logging::CLoggingManager::instance();
    CConfigurator& configurator = CConfigurator::instance();
    configurator.registerItem("Logging subsystem", "/logging", &manager, true, true);
    TiXmlDocument document;
    configurator.configure(xml::CXmlParser::parse(document, clientLoggingConfig(path)));
    return path;
}

}  // namespace kel::base::config
