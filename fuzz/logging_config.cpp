// Arbitrary bytes as the logging configuration of a manager of its own.
//
// Input: the document. A configuration that loads must write itself back as well-formed
// XML. Appenders that write files are not created here (a fuzzed name could be any path on
// the machine, and the clean-up deletes files): a text with one is skipped, and the
// attributes such an appender reads go through its own parsers instead, where a log file
// name made from a template must be recognised by that template with its stamp.

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/logging/FileAppender.h"
#include "base/logging/Logger.h"
#include "base/logging/LoggingManager.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace kel::base;

std::string textOf(const xml::CXmlElem& element, const char* name) {
    if (!element.hasAttribute(name))
        return std::string();
    const CStringUtf8 value = xml::xmlNodeText(element.attribute(name));
    return std::string(value.begin(), value.end());
}

// The file options of an appender through the parsers the file appenders use.
void readFileOptions(const xml::CXmlElem& appender) {
    const std::string fileName = textOf(appender, "file-name");
    CStringUtf8 file;
    (void)splitDirectoryAndFile(CStringUtf8(fileName.data(), fileName.size()), file);
    logging::CRollupFileAppender rollup("r", 0, std::string());
    for (const char* every : {"every", "logs-cleanup-period"}) {
        try {
            rollup.parseEvery(textOf(appender, every));
        } catch (const EException&) {
        }
    }
    const std::string name =
        logging::CRollupFileAppender::makeLogFileName(fileName, "2024-05-01 13:10:00");
    if (name == logging::CRollupFileAppender::makeLogFileName(fileName, "2024-05-02 00:00:00"))
        return;  // no stamp slot ("%%1" is a percent sign and a 1)
    int64_t stamp = 0;
    if (!logging::CRollupFileAppender::matchLogFileName(fileName, name, stamp) ||
        stamp != 1714569000)
        fuzzing::fail("a template does not recognise the name it made");
}

// False when the text asks for an appender that writes files; their options are read here.
bool withoutFiles(const std::string& text) {
    TiXmlDocument doc;
    xml::CXmlElem root;
    try {
        root = xml::CXmlParser::parse(doc, fuzzing::uncheckedText(text));
    } catch (const xml::EXmlException&) {
        return true;  // nothing gets created
    }
    std::vector<xml::CXmlElem> appenders;
    root.children("appender", appenders);
    bool files = false;
    for (const xml::CXmlElem& appender : appenders) {
        const std::string type = textOf(appender, "type");
        if (type == "file" || type == "rollup-file") {
            files = true;
            readFileOptions(appender);
        }
    }
    return !files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::quietLogging();
    const std::string text = fuzzing::bytesOf(data, size);
    if (!withoutFiles(text))
        return 0;

    logging::CLoggingManager manager;
    manager.setFallbackSink([](const std::string&) {});
    logging::CLogger app("App", manager);
    logging::CLogger net("App.Net", manager);
    try {
        manager.configureFromText(text);
    } catch (const EException&) {
        return 0;
    }
    (void)manager.findAppender("main");
    xml::CXmlWriter writer;
    writer.writeStartElement("logging");
    manager.writeConfig(writer);
    writer.writeEndElement();
    TiXmlDocument written;
    try {
        xml::CXmlParser::parse(written, writer.output());
    } catch (const xml::EXmlException& e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), writer.output().c_str());
        fuzzing::fail("a configuration that loaded writes back malformed XML");
    }
    return 0;
}
