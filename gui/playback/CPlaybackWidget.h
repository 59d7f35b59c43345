#pragma once

#include "CDropWidget.h"
#include "GatewayMetaTypes.h"
#include "TavrinTypes.h"

#include <QDateTime>

class CDisplayWidget;
class CPlaybackRecordBase;
class CPlaybackRecordList;
class CPlaybackRecordTime;
class CPlaybackSearchDevice;
class CPlaybackSearchLocal;
class CPlaybackToolBtnPanel;
class CTabWidget;
class QSlider;
class QToolButton;

// The playback page: the display area's 64 playback cells (global windows
// windowBase .. windowBase + 63), a position slider, the tool panel, the two
// record panels (file list or time line) and the search tabs. It carries the
// traffic between them and the gateway.
class CPlaybackWidget : public CDropWidget
{
    Q_OBJECT
public:
    static constexpr int PlaybackCells = 64;
    static constexpr int SearchCleanUpWindows = 16;
    static constexpr int NormalSpeed = 1024;
    static constexpr int FileEnded = -1;
    static constexpr int PositionScale = 1000;

    CPlaybackWidget(QWidget *parent, int windowBase);

    int getWindowBase() const { return m_windowBase; }
    int getCurrentWindow() const { return m_currentWindow; }
    void setCurrentWindow(int window);

    CDisplayWidget *displayArea() const { return m_display; }
    QSlider *positionSlider() const { return m_slider; }
    CPlaybackToolBtnPanel *toolPanel() const { return m_toolPanel; }
    CPlaybackRecordList *recordList() const { return m_recordList; }
    CPlaybackRecordTime *recordTime() const { return m_recordTime; }
    CPlaybackRecordBase *currentRecordPanel() const { return m_recordPanel; }
    CPlaybackSearchDevice *searchDevice() const { return m_searchDevice; }
    CPlaybackSearchLocal *searchLocal() const { return m_searchLocal; }
    CTabWidget *searchTabs() const { return m_searchTabs; }
    QToolButton *recordToggle() const { return m_recordToggle; }

signals:
    void emitChangeWindowMode(int count);
    void emitclosePlayWnd(int window);
    void emitPlayRecord(int index);
    void emitChangeLocalStyle();
    void emitChangeRemoteStyle();
    void emitChangeDevicesTree(int state);
    void emitChangedPausedStyleFrame(bool playing);
    void emitChangedPausedStyle(bool playing);
    void emitChangedStopedStyle(bool enabled);
    void playbackSlowedSpeed(int speed);
    void playbackFastedSpeed(int speed);
    void setCurModexIndex(int index);
    void preSearchRecord();

public slots:
    void onOpenFile();
    void onPlaybackRecordsByFile(QList<Tavrin_RecordInfo> records);
    void onPlaybackAlarmRecord(Tavrin_RecordInfo record);
    void onPlaybackRecordsByTime(int index, QList<Tavrin_RecordInfo> records, QDateTime start);
    void onActiveWnd(int index);
    void onToggleRecordPannel(bool visible);
    void onToggleSearchPannelSource(int index);
    void onPlayTimeChanged(long window, long position, long seconds);
    void onSeek(int position);
    void onPlayByTime(QDateTime moment) { Q_UNUSED(moment); }
    void onPlayOrPause();
    void onStopBtnClicked();
    void onStoped(bool stopped, long deviceId, int channel, int window);
    void onNextFrame();
    void onPreFrame();
    void onSlowBtnClicked();
    void onFastBtnClicked();
    void onPlayLocalFile(QString path);
    void onToggleRecordPanelType(int type);
    void onQueryLocalRecord(long deviceId, int channel, QDateTime begin, QDateTime end, int recordType);
    void onQueryDeviceRecord(long deviceId, int channel, QDateTime begin, QDateTime end, int recordType,
                             int searchNumber);
    void onSearchRecord_CloseAllPlayBack();
    void onPlayPicture(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void connectGateway();
    QToolButton *toggleButton(const QString &checkedIcon, const QString &uncheckedIcon, const QSize &iconSize);
    void reportSpeed(int speed);
    int currentIndex() const { return m_currentWindow - m_windowBase; }
    // The first device record of the list (before any local one) whose
    // channel already plays on the page; the toast names it.
    bool refuseChannelPlaying(const QList<Tavrin_RecordInfo> &records);
    void useRecordPanel(CPlaybackRecordBase *panel, CPlaybackRecordBase *other);

    const int m_windowBase;
    int m_currentWindow;
    bool m_pictureShown = false;
    CPlaybackRecordBase *m_recordPanel = nullptr;
    CDisplayWidget *m_display = nullptr;
    QSlider *m_slider = nullptr;
    CPlaybackToolBtnPanel *m_toolPanel = nullptr;
    QToolButton *m_searchToggle = nullptr;
    QToolButton *m_recordToggle = nullptr;
    CPlaybackRecordList *m_recordList = nullptr;
    CPlaybackRecordTime *m_recordTime = nullptr;
    CTabWidget *m_searchTabs = nullptr;
    CPlaybackSearchDevice *m_searchDevice = nullptr;
    CPlaybackSearchLocal *m_searchLocal = nullptr;
    QMetaObject::Connection m_playRecordLink;
};
