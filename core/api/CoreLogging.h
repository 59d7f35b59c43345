#pragma once

// The library's debug lines, one logging category per area. A host program
// that loads the library sees none of them: each category starts with its
// debug lines off, and Qt's logging rules switch them on, e.g.
// QT_LOGGING_RULES="tavrin.*.debug=true" for all of them or
// "tavrin.media.live.debug=true" for one. Warnings pass as before.
#include <QLoggingCategory>

// Live view: opens and closes of streams and their sessions.
Q_DECLARE_LOGGING_CATEGORY(lcLive)
// The tour thread's project switches.
Q_DECLARE_LOGGING_CATEGORY(lcTour)
// Decode channels and the players behind them.
Q_DECLARE_LOGGING_CATEGORY(lcDecode)
// The OpenGL rendering thread.
Q_DECLARE_LOGGING_CATEGORY(lcOpenGL)
// Alarm-linked windows and their link server.
Q_DECLARE_LOGGING_CATEGORY(lcAlarmLink)
