#pragma once

#include <QString>

// The operator's texts for result codes of the core library and of device
// firmware upgrades. They are translated in the gateway's context
// ("CGlobalLogic"), which forwards its getErrorString and
// getUpgradeErrorString here.
class CResultTexts
{
public:
    static QString getErrorString(int code);
    static QString getUpgradeErrorString(int code);
};
