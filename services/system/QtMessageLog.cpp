#include "services/system/QtMessageLog.h"

#include <QByteArray>
#include <QString>

#include <cstring>

#include "base/logging/Logger.h"

namespace Zevaz {
namespace cc {

namespace {

// Never destroyed: Qt may still speak while the program's statics go at exit.
kel::base::logging::CLogger& qtLog() {
    static auto* const log = new kel::base::logging::CLogger("Qt");
    return *log;
}

// Runs on whatever thread Qt writes from, also while Qt ends the program on a fatal message:
// nothing leaves it.
void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    try {
        kel::base::logging::CLogger& log = qtLog();
        const std::int32_t level = logLevelOfQtMessage(type);
        if (!log.isEnabled(level))
            return;
        const QByteArray bytes = text.toUtf8();
        // The category tells which part of Qt spoke ("js" for a page's console); most messages
        // come without one.
        const char* category = context.category;
        if (category != nullptr && std::strcmp(category, "default") != 0)
            log.logParts(level, category, ": ", bytes.constData());
        else
            log.log(level, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } catch (...) {
        // A message that cannot be written is lost; the program goes on.
    }
}

}  // namespace

std::int32_t logLevelOfQtMessage(QtMsgType type) {
    namespace logging = kel::base::logging;
    switch (type) {
        case QtDebugMsg:
            return logging::LEVEL_DEBUG;
        case QtInfoMsg:
            return logging::LEVEL_INFO;
        case QtWarningMsg:
            return logging::LEVEL_WARN;
        case QtCriticalMsg:
            return logging::LEVEL_ERROR;
        case QtFatalMsg:
            return logging::LEVEL_FATAL;
    }
    return logging::LEVEL_WARN;
}

QtMessageHandler installQtMessageLog() {
    return qInstallMessageHandler(&logQtMessage);
}

}  // namespace cc
}  // namespace Zevaz
