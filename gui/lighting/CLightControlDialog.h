#pragma once

#include "BallastRecords.h"
#include "CBoxDialog.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;

// The full settings of one lighting channel: name, operating mode, power
// gears, switch times, setpoints with their control models, the temperature
// unit and the controller's clock. It edits its own copy of the channel
// record and sends nothing; the channel widget takes the record and the new
// clock offset when the operator saves.
class CLightControlDialog : public CBoxDialog
{
    Q_OBJECT
public:
    CLightControlDialog(int index, QWidget *parent);

    // Shown when the record's name is empty (the channel widget's title).
    void setDefaultName(const QString &name) { m_defaultName = name; }
    // The controller's time at the moment the dialog opens.
    void setControllerTime(const QDateTime &time) { m_controllerTime = time; }

    const Tavrin_EBM_Cfg &record() const { return m_record; }
    int clockOffset() const { return m_clockOffset; }
    QString modeSummary() const { return m_summary; }

signals:
    void dialogExit();

public slots:
    void initLightSet(Tavrin_EBM_Cfg record);
    void setBtnClicked();
    void checkBtnRemoteClicked();
    void checkBtnTimeClicked();
    void checkBtnTempClicked();
    void checkBtnLlluminationClicked();
    void tempModeChanged(int index);
    void tempControlModelChange(int index);
    void lightControlModelChange(int index);
    void OnControlNameChange();
    void setPower();
    void getPower();
    void updateTime();

private:
    void createWidgets();
    QLayout *createLayout();
    QLayout *createTimeAndSetpointRows();
    void connectSignals();
    void fillDefaults();
    void showMode(int32_t mode);
    void showTemperature(int32_t mode);
    int32_t modeFromChecks();

    int m_index;
    Tavrin_EBM_Cfg m_record;
    int m_clockOffset = 0;
    QDateTime m_controllerTime;
    int m_gears[4] = {100, 75, 50, 20};
    QString m_summary;
    QString m_defaultName;
    bool m_illuminationChosen = false;
    bool m_timeChosen = false;
    bool m_fahrenheit = false;

    QDateTimeEdit *m_systemTime;
    QComboBox *m_tempUnit;
    QLabel *m_channelNumber;
    QLabel *m_settingsTitle;
    QLineEdit *m_name;
    QCheckBox *m_remote;
    QCheckBox *m_time;
    QCheckBox *m_temp;
    QCheckBox *m_illumination;
    QLineEdit *m_gearEdits[4];
    QTimeEdit *m_openTime;
    QTimeEdit *m_closeTime;
    QLineEdit *m_tempSetpoint;
    QLabel *m_tempUnitLabel;
    QLineEdit *m_illumSetpoint;
    QComboBox *m_tempModel;
    QComboBox *m_illumModel;
    QToolButton *m_saveButton;
    QToolButton *m_cancelButton;
};
