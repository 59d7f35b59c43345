#include "CResultTexts.h"

#include <QCoreApplication>

namespace {

const char *const kContext = "CGlobalLogic";

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

} // namespace

QString CResultTexts::getErrorString(int code)
{
    switch (code) {
    case 1: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Success"));
    case -1: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Invalid Param"));
    case -2: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Device Not Exist"));
    case -3: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Offline"));
    case -4: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Timeout"));
    case -5: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Connect Server Error!"));
    case -6: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Group Not Exist"));
    case -7: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Invalid Password"));
    case -8: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "User Not Exist"));
    case -12: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Device Name Is Exist"));
    case -13: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Device IP Is Exist"));
    case -14: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Group Is Exist"));
    case -15: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "No power"));
    case -25:
    case -41: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Function is not supported"));
    case -27: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "User is Locked"));
    case -28: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "In BlackList"));
    case -100:
        return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Success")) + QLatin1Char(',')
               + translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Take effect affter reboot device"));
    default: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Unknow Error"));
    }
}

QString CResultTexts::getUpgradeErrorString(int code)
{
    switch (code) {
    case 1: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Success"));
    case -1: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Device is not connected"));
    case -2: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Device is not existing"));
    case -10008: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Open file error"));
    case -11804: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "No enough Memory"));
    case -11805: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Invalid Format"));
    case -11806: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Update part fail"));
    case -11807: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Invalid hardware"));
    case -11808: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Invalid vendor"));
    case -11809: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Invalid compalible"));
    case -11810: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Invalid version"));
    case -11811: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Invalid wifi drive"));
    default: return translated(QT_TRANSLATE_NOOP("CGlobalLogic", "Unkown error"));
    }
}
