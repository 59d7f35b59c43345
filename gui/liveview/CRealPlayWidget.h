#pragma once

#include "CDropWidget.h"
#include "TavrinTypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>

class CDeviceTreeWidget;
class CDisplayWidget;
class CSystemState;
class CVToolBtnPanel;
class QTimer;
class QToolButton;

// The live-view page: device tree, display area and tool panel. Each page
// works on its own band of 64 global window numbers from its window base and
// turns the operator's requests into gateway calls: opening channels and
// devices with the stream choice and the memory guards, closing, PTZ, talk,
// volume, saved views, tours and the tree's device commands.
class CRealPlayWidget : public CDropWidget
{
    Q_OBJECT
public:
    static constexpr int kTourAction = 2;
    static constexpr int kWindowsPerPage = 64;
    // What one more stream may take; an open needs room for one main stream.
    static constexpr int kMainStreamCostMB = 40;
    static constexpr int kSubStreamCostMB = 15;
    static constexpr int kMotionCommandFirst = 500;
    static constexpr int kVolumeCommandFirst = 504;
    static constexpr int kMotionRecordSize = 88220;
    static constexpr int kGroupOpenPacingMs = 100;

    explicit CRealPlayWidget(QWidget *parent = nullptr, int windowBase = 0);

    int getWindowMode() const;
    void setWindowMode(int windowCount);
    int windowBase() const { return m_windowBase; }
    int firstWindowNumber() const { return m_windowBase; }
    int pageIndex() const { return m_pageIndex; }
    void setCurrentWindow(int window);
    int getCurrentWindow() const { return m_currentWindow; }
    int ptzSpeed() const { return m_ptzSpeed; }
    // The stream an open uses: source 1 keeps the requested one, else the
    // per-user automatic stream choice decides by layout.
    int chooseStream(int stream, int source) const;
    // The smallest layout that holds windows up to needed (page-relative).
    static int layoutFor(int needed);

    CDisplayWidget *display() const { return m_display; }
    CVToolBtnPanel *toolPanel() const { return m_toolPanel; }
    CDeviceTreeWidget *deviceTree() const { return m_deviceTree; }
    QToolButton *toggleButton() const { return m_toggleButton; }

signals:
    void emitChangeWindowMode(int count);
    void emitMaximizeWindow(bool on);
    void emitUpdateTourStatus(bool touring);
    void emitSelectDeviceChannel(long deviceId, int channel);
    void emitGotoFunctionWidget(int pageId);
    void emitUpdateRecordStatus(bool recording);
    void UpdateTalkStatus(long deviceId, int status);
    void emitHideFunctionTool(bool hide);
    void emitUpdateAlarmStatus(bool on);
    void emitUpdateTourTaskList();

public slots:
    void closeAllVideo(int windowBase);
    void onMaximizeWindow();
    void onNormalWindow();
    void onToggleDeviceTree();
    void onTriggerFunction(int code);
    void onGetDevConfig(long deviceId, int channel, int command, QByteArray data, int length, int result);
    void onDeviceConfigSaved(long deviceId, int channel, int command, int result);
    void onRealPlay(long deviceId, int channel, int stream, int source);
    void onStopRealPlay(long deviceId, int channel);
    void onStopVideo(int window);
    void onPlayDevice(long deviceId, int stream);
    void onStopDevice(long deviceId);
    void onActiveWnd(int index);
    void onCapture(int index);
    void onStartRecord(int index);
    void onStopRecord(int index);
    void onOpenSound(int index);
    void onCloseSound(int index);
    void onPTZControl(int code, int value);
    void onCruiseControl(int code, int cruise, int preset, int seconds);
    void onViewSaved(const QString &name);
    void onPlayView(int viewId);
    void onRebootDevice(long deviceId);
    void onSynDeviceTime(long deviceId);
    void onDevAlarmOut(long deviceId, int value);
    void onSyncDeviceTimeByGroup(long groupId);
    void onTalk(long deviceId);
    void onRemoveGroup(long groupId);
    void onUpdateRecordStatus(long deviceId, int channel, int window, bool recording);
    void onRecordStartRefused(long deviceId, int channel, int window, int reason);
    void onChangeFishMode(int window, int mode);
    void onShowFishEyeEnable(int window, long deviceId, int channel);
    void onSaveValumeData();
    void onOpenVideoByDrag(long deviceId, int channel, int window);
    void onOpenVideoFailed(int window, int result);
    void onPtzResult(long deviceId, int channel, int command, int result);
    void onAutoRealPlayByGroup(long groupId, int stream);
    void onLoginDevice(long deviceId);
    void onLogoutDevice(long deviceId);
    void onAutoRealPlayDevice();
    void onDragStart(long deviceId, int channel, int mode);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A cell's video identity: channel << 24 | device.
    static long deviceOfInfo(long info) { return info & 0xFFFFFF; }
    static int channelOfInfo(long info) { return int((quint32(info) >> 24) & 0xFF); }

    void buildPage();
    void connectParts();
    bool refuseForMemory() const;
    static QString recordRefusalText(int reason);
    void requestMotionRegion(long deviceId, int channel);
    void startOpen(long deviceId, int channel, int window, int stream);
    void activateNextFreeCell(int after);
    void applyMotionRegion(long deviceId, int channel, const QByteArray &data, int length, int result);
    void requestVolume(long deviceId, int channel);
    void applyVolume(long deviceId, int channel, const QByteArray &data, int length, int result);
    int windowOfIndex(int index);
    void toggleTour();
    void stopRunningTour();
    void openNextGroupDevice();

    int m_windowBase;
    int m_pageIndex;
    int m_currentWindow;
    // The operator saved a volume after the last read was sent: that read's
    // answer would show the old value again.
    bool m_volumeSavedSinceRead = false;
    // The channel of the last volume read, and the channel whose volume the
    // panel shows (-1, -1: none).
    QPair<long, int> m_volumeRead{-1, -1};
    QPair<long, int> m_volumeShown{-1, -1};
    int m_ptzSpeed = 5;
    CSystemState *m_systemState = nullptr;
    CDeviceTreeWidget *m_deviceTree = nullptr;
    CDisplayWidget *m_display = nullptr;
    CVToolBtnPanel *m_toolPanel = nullptr;
    QToolButton *m_toggleButton = nullptr;
    // The window each motion-region request was made for, so that a late
    // answer outlines the window that was opened, not the one active now.
    QHash<QPair<long, int>, int> m_motionWindows;
    // PTZ commands sent and not answered yet, so that only this page shows
    // their outcome.
    struct PtzRequest
    {
        long deviceId;
        int channel;
        int command;
        bool operator==(const PtzRequest &) const = default;
    };
    QList<PtzRequest> m_ptzSent;
    static constexpr int kPtzSentLimit = 64;
    // Devices of a group open still waiting for their turn.
    QList<QPair<long, int>> m_groupOpenQueue;
    QTimer *m_groupOpenTimer = nullptr;
};
