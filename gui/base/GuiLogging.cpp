#include "GuiLogging.h"

// QtInfoMsg: information, warnings and errors pass; debug lines wait for a rule.
Q_LOGGING_CATEGORY(lcBase, "bastrel.base", QtInfoMsg)
Q_LOGGING_CATEGORY(lcGateway, "bastrel.gateway", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLiveView, "bastrel.liveview", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayback, "bastrel.playback", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevConfig, "bastrel.devconfig", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevices, "bastrel.devices", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAlarms, "bastrel.alarms", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLighting, "bastrel.lighting", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlate, "bastrel.plate", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShell, "bastrel.shell", QtInfoMsg)
Q_LOGGING_CATEGORY(lcChronotab, "chronotab", QtInfoMsg)
