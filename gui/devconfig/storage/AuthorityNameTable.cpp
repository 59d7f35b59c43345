#include "AuthorityNameTable.h"

#include <QCoreApplication>

namespace {

QStringList authorityKeys()
{
    QStringList keys{"Account", "AlarmConfig", "AlarmIO", "AutoMaintain", "Backup", "ChannelTitle", "CommConfig",
                     "CtrlPanel", "DefaultConfig", "DelLog", "EncodeConfig", "GeneralConfig", "ModifyLanguage",
                     "ModifyVideoMode"};
    for (int i = 1; i <= 32; ++i)
        keys << QStringLiteral("Monitor_%1").arg(i, 2, 10, QLatin1Char('0'));
    keys << "NetConfig" << "OutputConfig" << "PTZControl" << "PtzConfig" << "QueryLog" << "TourConfig" << "Record"
         << "RecordConfig";
    // The devices list Replay_16 after Replay_20; the table keeps their order.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 16})
        keys << QStringLiteral("Replay_%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 21; i <= 32; ++i)
        keys << QStringLiteral("Replay_%1").arg(i, 2, 10, QLatin1Char('0'));
    keys << "ShutDown" << "StorageManager" << "SysInfo" << "SysUpgrade" << "Talk_01" << "VideoConfig" << "IPCCamera"
         << "DigitalManager" << "ColorConfig" << "TVadjustConfig" << "AlarmOutConfig" << "Monitor" << "Replay"
         << "ImExport";
    return keys;
}

} // namespace

AuthorityNameTable AuthorityNameTable::build()
{
    AuthorityNameTable table;
    table.names = authorityKeys();
    for (const QString &key : table.names)
        table.captions << QCoreApplication::translate("CUserManagerConfig", key.toUtf8().constData());
    return table;
}

QString AuthorityNameTable::caption(const QString &name) const
{
    const int index = int(names.indexOf(name));
    return index >= 0 && index < captions.size() ? captions.at(index) : name;
}
