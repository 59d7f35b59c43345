#pragma once

#include <QFrame>
#include <QModelIndex>
#include <QUrl>
#include <functional>

class CDeviceTreeView;
class FilterWidget;
class QAction;
class QMenu;
class QStandardItem;

// How the page that embeds the tree uses it (clicks, menu, drags, model).
enum DeviceTreeMode : int {
    DeviceTreeMode_LiveView = 0,
    DeviceTreeMode_DeviceRecord = 1,
    DeviceTreeMode_LocalRecord = 2,
    DeviceTreeMode_ChannelAlarm = 3,
    DeviceTreeMode_Tour = 7,
    DeviceTreeMode_DeviceConfig = 8,
    DeviceTreeMode_Chronotab = 9
};

enum DeviceOperation : int {
    DeviceOp_OpenMain = 0,
    DeviceOp_OpenSub = 1,
    DeviceOp_Close = 2,
    DeviceOp_OpenAllMain = 3,
    DeviceOp_OpenAllSub = 4,
    DeviceOp_CloseAll = 5,
    DeviceOp_Reboot = 8,
    DeviceOp_SyncTime = 9,
    DeviceOp_RemoveGroup = 10,
    DeviceOp_Talk = 11,
    DeviceOp_Config = 12,
    DeviceOp_SyncGroupTime = 13,
    DeviceOp_AddToChronotab = 14,
    DeviceOp_GroupMain = 15,
    DeviceOp_GroupSub = 16,
    DeviceOp_Login = 17,
    DeviceOp_Logout = 18,
    DeviceOp_AlarmOut = 19
};

enum Triggered_Source : int { Triggered_DoubleClick = 0, Triggered_Menu = 1 };

// The device tree: a filter box over the view; maps clicks, double clicks,
// menu commands and drags to signals that the embedding page acts on.
class CDeviceTree : public QFrame
{
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    CDeviceTree(QWidget *parent, int mode);

    void selectDevice(long device);
    void selectItem(QStandardItem *item);
    // Fills the context menu of an item (empty when the mode offers none).
    void fillMenu(QMenu &menu, const QModelIndex &index);
    CDeviceTreeView *view() const { return m_view; }
    FilterWidget *filter() const { return m_filter; }
    int mode() const { return m_mode; }

    // "http://host" for an IPv4/IPv6 address or a host name; an invalid URL
    // for anything else, so nothing reaches the browser unchecked.
    static QUrl deviceWebUrl(const QString &address);
    // Tests put a recorder here; the default opens the desktop's browser.
    static void setUrlOpener(UrlOpener opener);

signals:
    void realPlay(long device, int channel, int stream, int source);
    void stopRealPlay(long device, int channel);
    void playDevice(long device, int stream);
    void stopDevice(long device);
    void rebootDevice(long device);
    void synDeviceTime(long device);
    void devAlarmOut(long device, int output);
    void syncDeviceTimeByGroup(long group);
    void removeGroup(long group);
    void talk(long device);
    void config(long device);
    void loginDevice(long device);
    void logoutDevice(long device);
    void GetRecordDevice(long device, int channel);
    void GetRecordLocal(long device, int channel);
    void channelClicked(long device, int channel);
    void changedCheck(const QModelIndex &index);
    void clearSourcetable();
    void doubleClickedChannel(long device, int channel);
    void addDeviceToChronotab(long device, int channel, const QString &name);
    void dragStart(long device, int channel, int mode);
    void autoRealPlayByGroup(long group, int stream);

public slots:
    void onCommand(QAction *action);
    void onDeviceOperation(int operation, long id, int channel, Triggered_Source source);
    void onDoubleClicked(const QModelIndex &index);
    void onLeftClicked(const QModelIndex &index);
    void onRightClicked(const QModelIndex &index);
    void onCheckChanged(const QModelIndex &index);
    void onRowsInsert(const QModelIndex &parent, int first, int last);
    void onFliterChanged(const QString &text);

private:
    int modelType() const;
    void fillChannelMenu(QMenu &menu, const QModelIndex &index, bool camera);
    void fillRecorderMenu(QMenu &menu, long device);
    void addDeviceEntries(QMenu &menu, long device, bool withTalkForDahua);
    void configure(long device);
    void askToRemoveGroup(long group);
    void addToChronotab(long device, int channel);

    QModelIndex m_menuIndex;
    FilterWidget *m_filter = nullptr;
    CDeviceTreeView *m_view = nullptr;
    int m_mode;
};
