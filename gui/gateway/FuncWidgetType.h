#pragma once

#include <QIcon>
#include <QMetaType>
#include <QString>

class QWidget;

// Page IDs of the page factory; the main window registers its functions
// under the same numbers.
enum FuncWidget_Type {
    FuncWidget_Home = 0,
    FuncWidget_Monitor = 1, // home-page button only: becomes one of 2-5
    FuncWidget_Monitor1 = 2,
    FuncWidget_Monitor2 = 3,
    FuncWidget_Monitor3 = 4,
    FuncWidget_Monitor4 = 5,
    FuncWidget_DeviceManager = 6,
    FuncWidget_Playback = 7,
    FuncWidget_RecordSettings = 8,
    FuncWidget_Log = 9,
    FuncWidget_TourConfig = 10,
    FuncWidget_SystemConfig = 11,
    FuncWidget_AlarmInfo = 12,
    FuncWidget_DeviceConfig = 13,
    FuncWidget_AlarmConfig = 14,
    FuncWidget_UserManager = 15,
    FuncWidget_MyCloud = 16,
    FuncWidget_DesktopAlarmTip = 44,
    FuncWidget_Backup = 45,
    FuncWidget_Decoder = 46,
    FuncWidget_BatchUpgrade = 47,
    FuncWidget_RecordPlan = 48,
    FuncWidget_Map = 49,
    FuncWidget_AlarmPreview = 53
};

inline bool isLiveViewKey(int key)
{
    return key >= FuncWidget_Monitor1 && key <= FuncWidget_Monitor4;
}

// One main-window function: its key (page ID, also the key of its tab), the
// tab title and icon, whether the tab can be closed and dragged out, and the
// page once the factory has made it.
struct sTabInfo
{
    int key = 0;
    QString name;
    QIcon icon;
    bool closable = false;
    QWidget *widget = nullptr;
};
Q_DECLARE_METATYPE(sTabInfo)
