#pragma once

#include "CConfigPageBase.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;

// The device's general settings: time zone, clock, daylight saving, date
// and time formats, menu language, disk-full action, video standard and
// standby time (command 39, GENERAL_CONFIG_INFO, 8812 bytes).
//
// The clock: the edits show the device's time as read. A clock the operator
// left alone is saved as that time advanced by the time elapsed since the
// read (monotonic time of the injectable clock); saving the edits as they
// stand would set the device back by as long as the page was open, and its
// recordings would overlap. An edited date or time is saved as edited.
class CSystemConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 39;
    static constexpr int kRecordSize = 8812;
    // The begin and end daylight-saving points (DSTPoint).
    static constexpr int kDstBegin = 8764;
    static constexpr int kDstEnd = 8788;

    explicit CSystemConfig(QWidget *parent);

    QLabel *labelTimeZone = nullptr;
    QComboBox *comboBoxTimeZone = nullptr;
    QDateEdit *dateEditDate = nullptr;
    QTimeEdit *timeEditTime = nullptr;
    QCheckBox *checkBoxDST = nullptr;
    QToolButton *toolButtonDSTSetting = nullptr;
    QComboBox *comboBoxDateFormat = nullptr;
    QComboBox *comboBoxDateSeparator = nullptr;
    QComboBox *comboBoxTimeFormat = nullptr;
    QComboBox *comboBoxLanguage = nullptr;
    QComboBox *comboBoxOprWhenDiskFull = nullptr;
    QComboBox *comboBoxVideoStandard = nullptr;
    QLineEdit *lineEditStandbyTime = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onEnableDst(int state);
    void onBtnDstSetting();

private:
    void createWidgets();
    void createLayout();
    void showTimeZone();
    void showClock();
    void showNoClock(bool none);
    void clockEdited(bool date);
    void showLanguages();
    void showVideoStandards();
    void saveTimeZone();
    void saveClock();
    void saveIndex(int offset, const QComboBox *box);

    char *m_record = nullptr;
    // The device's clock as last read or sent (UTC arithmetic: no local
    // daylight saving gap), when, and which edits the operator changed since.
    QDateTime m_readClock;
    qint64 m_readAtMs = 0;
    bool m_dateEdited = false;
    bool m_timeEdited = false;
    bool m_filling = false;
};
