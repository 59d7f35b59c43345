#include "CoreLogging.h"

// QtInfoMsg: information, warnings and errors pass; debug lines wait for a rule.
Q_LOGGING_CATEGORY(lcLive, "tavrin.media.live", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTour, "tavrin.media.tour", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDecode, "tavrin.media.decode", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOpenGL, "tavrin.media.opengl", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAlarmLink, "tavrin.media.alarmlink", QtInfoMsg)
