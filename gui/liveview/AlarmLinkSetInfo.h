#pragma once

#include <QMetaType>
#include <QString>

// The one alarm-link project, as kept under AlarmGlobal in the global config.ini.
struct AlarmLinkSetInfo
{
    int valid = 0;
    QString name;
    QString alarmSet; // the bound video numbers joined by "-"
    int wndNum = 4;
};
Q_DECLARE_METATYPE(AlarmLinkSetInfo)
