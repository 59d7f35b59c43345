#pragma once

// Bastrel's and Chronotab's debug lines, one logging category per area. Each
// starts with its debug lines off, also where no program's main ran (the
// tests), and Qt's logging rules switch them on, e.g.
// QT_LOGGING_RULES="bastrel.*.debug=true" or "bastrel.devconfig.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBase)
Q_DECLARE_LOGGING_CATEGORY(lcGateway)
Q_DECLARE_LOGGING_CATEGORY(lcLiveView)
Q_DECLARE_LOGGING_CATEGORY(lcPlayback)
Q_DECLARE_LOGGING_CATEGORY(lcDevConfig)
Q_DECLARE_LOGGING_CATEGORY(lcDevices)
Q_DECLARE_LOGGING_CATEGORY(lcAlarms)
Q_DECLARE_LOGGING_CATEGORY(lcLighting)
Q_DECLARE_LOGGING_CATEGORY(lcPlate)
Q_DECLARE_LOGGING_CATEGORY(lcShell)
Q_DECLARE_LOGGING_CATEGORY(lcChronotab)
