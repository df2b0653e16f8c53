#pragma once

#include "base/text/StringUtf8.h"

namespace kel::base::config {

// The folder for the client's writable files: the application folder when it is writable,
// else $XDG_STATE_HOME (default ~/.local/state) + "/Vostra Zevaz".
CStringUtf8 writableDataFolder();

// The client's logging configuration text: one file appender "main" at the root level info,
// writing the given file from its start.
CStringUtf8 clientLoggingConfig(const CStringUtf8& logFilePath);

// Registers the logging manager as "/logging" and configures it with the file
// logs/log.txt in the writable data folder (created when missing). Returns the file's path.
CStringUtf8 configureClientLogging();

}  // namespace kel::base::config
