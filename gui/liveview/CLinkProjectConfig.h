#pragma once

#include "AlarmLinkSetInfo.h"
#include "CBoxDialog.h"
#include "VideoCellTypes.h"

#include <QStringList>

class CAlarmLinkChannelSetWidget;
class CVToolBtnPanel;
class CVideoWnd;
class QLineEdit;
class QPushButton;

// "Alarm Link Config": a window layout whose windows hold alarm video
// numbers, kept as the one alarm-link project under AlarmGlobal in the
// global config.ini, which the core library's alarm linkage reads.
class CLinkProjectConfig : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CLinkProjectConfig(QWidget *parent);
    ~CLinkProjectConfig() override;

    void initProject(int index);

    // Seen by tests and the gallery.
    CVideoWnd *grid() const { return m_grid; }
    CAlarmLinkChannelSetWidget *channelPanel() const { return m_channelPanel; }
    CVToolBtnPanel *layoutPanel() const { return m_layoutPanel; }
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *stayTimeEdit() const { return m_stayTimeEdit; }
    QPushButton *saveButton() const { return m_saveButton; }
    QString videoNumber(int window) const { return m_videoNumbers.value(window); }
    int currentWndNum() const { return m_currentWndNum; }
    QString cellText(int window) const;

signals:
    void updateWndNum(QString videoNumber, int window);
    void projectEdited(AlarmLinkSetInfo info);

public slots:
    void setWndNum(int window);
    void onUpdateVideoNum(QString videoNumber, int window);
    void onSave();
    void onBindChannel(long deviceId, int channel, int stream, int ignored);
    void onUnBindWindow(int window);
    void onBindView(int viewId);
    void onVideoOpration(void *wnd, Btn_Type_EX button);
    void onSetShowWndNum(int count);

private:
    void buildForm();
    bool bindVideoNum(int window, const QString &videoNumber);
    bool bindChannel(int window, long deviceId, int channel, int stream);
    void showVideoNumber(int window);
    void showUnbound(int window);
    QString joinedVideoNumbers() const;

    QStringList m_videoNumbers;
    int m_currentWndNum = 4;
    AlarmLinkSetInfo m_info;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_stayTimeEdit = nullptr;
    CVideoWnd *m_grid = nullptr;
    CAlarmLinkChannelSetWidget *m_channelPanel = nullptr;
    CVToolBtnPanel *m_layoutPanel = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
