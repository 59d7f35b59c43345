#pragma once

#include "CBoxDialog.h"
#include "TavrinTypes.h"
#include "VideoCellTypes.h"

#include <QMap>

class CDialogTitle;
class CVideoWnd;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Alarm Preview": a frameless dialog that reacts to device alarms. For an
// alarm of a channel whose reaction asks for it, it plays the channel's live
// video in one of nine cells for the configured show time, lists the alarm
// in the table below, and turns the channel's PTZ camera to a preset or
// starts a cruise. Cell i plays the library's window wndBase + 384 + i.
class CAlarmPreviewFrame : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int CellCount = 9;
    static constexpr int FirstWindowOffset = 384;

    // One cell's alarm; all zeros while the cell is free.
    struct AlarmWndInfo
    {
        long deviceId = 0;
        int channel = 0;
        int wndIndex = 0;
        int timerId = -1;
        int elapsed = 0;
        int showTime = 0;
        int inUse = 0;
    };

    CAlarmPreviewFrame(QWidget *parent, int wndBase);

    int wndBase() const { return m_wndBase; }
    int windowOf(int cell) const { return m_wndBase + FirstWindowOffset + cell; }
    int shownWndCount() const { return m_shownWndCount; }
    CVideoWnd *videoGrid() const { return m_videoGrid; }
    QTableView *alarmTable() const { return m_alarmTable; }
    QStandardItemModel *alarmModel() const { return m_alarmModel; }
    const QMap<int, AlarmWndInfo> &alarmWnds() const { return m_alarmWnds; }

    // The type names of the table, by alarm type.
    static QString alarmTypeName(int type);

signals:
    void sigWndDBClicked(void *wnd);

public slots:
    void onDeviceAlarm(Tavrin_LogInfo record);
    void setWindowMode(int index);
    void onVideoOpration(void *wnd, Btn_Type_EX button);
    void onCloseVideo(int window);
    void closeFrame(int index);
    void onSelectWndLayout(int index);
    void changeWndNum(int index);
    virtual void on_closed_slots();
    void showAlarmInfo(int row, Tavrin_LogInfo record);
    void onToggleDeviceTree();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void createTitle();
    void createGrid();
    void createTable();
    void bindPlayWindows();
    void connectSignals();
    static bool handlesStatus(const Tavrin_LogInfo &record);
    static Tavrin_AlarmSetting settingOf(const Tavrin_LogInfo &record);
    static void sendPtzLinkage(const Tavrin_LogInfo &record, const Tavrin_AlarmSetting &setting);
    int presentCell(const Tavrin_LogInfo &record) const;
    void refreshCell(int index, const Tavrin_LogInfo &record, const Tavrin_AlarmSetting &setting);
    void takeNewCell(const Tavrin_LogInfo &record, const Tavrin_AlarmSetting &setting);
    void startCellVideo(AlarmWndInfo &entry);
    void showCell(int index, const Tavrin_LogInfo &record);
    void setCellText(int row, int column, const QString &text);
    void applyLayout(int count);

    QMap<int, AlarmWndInfo> m_alarmWnds;
    CDialogTitle *m_title = nullptr;
    CVideoWnd *m_videoGrid = nullptr;
    QToolButton *m_toggle = nullptr;
    QTableView *m_alarmTable = nullptr;
    QStandardItemModel *m_alarmModel = nullptr;
    int m_playWindowCount = 0;
    int m_shownWndCount = 1;
    int m_wndBase;
};
