#pragma once

#include "TavrinTypes.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;

// The editor of one alarm type's local reaction on one channel: enable, alarm
// period, ignored time, sound and sound file, maximised window, window alarm
// tip, snapshots, recording, video pop-up, PTZ linkage. It edits a working
// copy of one entry of the channel's settings; its owner loads the entry,
// and on Apply the editor fills the copy and asks its owner to save.
class CAlarmLinkWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CAlarmLinkWidget(QWidget *parent);

    void setAlarmType(int type) { m_alarmType = type; }
    int alarmType() const { return m_alarmType; }

    // Copies the entry of this editor's type in and shows it.
    void loadAlarmSetting(Tavrin_ChannelAlarmSettings *settings);
    // Copies the working setting into the entry of this editor's type.
    void storeAlarmSetting(Tavrin_ChannelAlarmSettings *settings);
    const Tavrin_AlarmSetting &workingSetting() const { return m_working; }

signals:
    void saveAlarmUnit(int type);

public slots:
    void onBtnBrowse();
    void onBtnApply();
    void onDefault();
    void onAlarmEnableChanged(int state);
    void onPTZTypeChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createRows();
    void createButtons();
    void connectSignals();
    void showAlarmSetting();
    // Kinds without video (video loss, camera masking, the disks) have no
    // show, record, PTZ, tip or ignored-time rows.
    bool hasVideoRows() const;
    QLabel *rowLabel(const char *name, const QString &text, int row);
    QCheckBox *rowCheckBox(const char *name, int row);
    QLineEdit *rowEdit(const char *name, int row, int column);
    QLabel *unitLabel(const char *name, const QString &text, int row, int column);

    int m_alarmType = 1;
    Tavrin_AlarmSetting m_working;

    QVBoxLayout *m_outer = nullptr;
    QGridLayout *m_grid = nullptr;

    QCheckBox *m_enable = nullptr;
    QCheckBox *m_sound = nullptr;
    QLineEdit *m_soundPath = nullptr;
    QToolButton *m_browse = nullptr;
    QLabel *m_maxWindowLabel = nullptr;
    QCheckBox *m_maxWindow = nullptr;
    QCheckBox *m_windowAlarmTip = nullptr;
    QCheckBox *m_show = nullptr;
    QLineEdit *m_showTime = nullptr;
    QCheckBox *m_catchPic = nullptr;
    QLineEdit *m_catchPicNum = nullptr;
    QCheckBox *m_record = nullptr;
    QLineEdit *m_recordTime = nullptr;
    QComboBox *m_ptz = nullptr;
    QLineEdit *m_ptzParam = nullptr;
    QTimeEdit *m_begin = nullptr;
    QTimeEdit *m_end = nullptr;
    QLineEdit *m_ignoredSecond = nullptr;
    QFrame *m_line = nullptr;
    QToolButton *m_default = nullptr;
    QToolButton *m_apply = nullptr;
    // Controls hidden by the alarm type, by row.
    QList<QWidget *> m_tipRow, m_showRow, m_catchRow, m_recordRow, m_ptzRow, m_ignoredRow;
};
