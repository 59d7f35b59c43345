#pragma once

// The programs' debug lines (progress of start-up, pages, the core library)
// help a developer and drown an operator's terminal: they are off unless
// Qt's logging rules turn them on, e.g. QT_LOGGING_RULES="*.debug=true" or a
// rules file named by QT_LOGGING_CONF. Warnings, errors and the error log
// stay as they are.
namespace LoggingRules {
// Called by each program's main before anything writes a line.
void quietDebugLines();
}
