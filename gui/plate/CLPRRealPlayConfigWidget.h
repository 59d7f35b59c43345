#pragma once

#include "LedShowFields.h"
#include "LprDevice.h"
#include "SetwrightRecords.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class CLPRPlateAreaSetDialog;
class CLprConfigDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The narrow panel beside a plate camera's live video: the camera light
// (mode and level), the recognise mode, recognise now, open the gate, the
// value on the LED screen, the plate area on a fresh snapshot, the full
// plate configuration and the plates recognised. It learns the camera from
// the play window it is bound to, and takes only that camera's answers.
class CLPRRealPlayConfigWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxPlateRows = 1000;

    explicit CLPRRealPlayConfigWidget(QWidget *parent);

    // Binds the panel to a play window: the camera it shows, its light and
    // recognise mode read, the group titled with the camera's name.
    void setWindow(int window);
    // A recognised plate from its picture's name
    // "<…>_<…>_<yyyyMMddhhmmsszzz>_<plate>.<ext>", newest on top.
    void addPlateInfo(long deviceId, const QString &picturePath);

    long deviceId() const { return m_device.id(); }
    int channel() const { return m_device.channel(); }
    CLprConfigDialog *configDialog() const { return m_configDialog; }
    CLPRPlateAreaSetDialog *areaDialog() const { return m_areaDialog; }
    QStandardItemModel *plateModel() const { return m_plateModel; }

    QGroupBox *groupBoxIP = nullptr;
    QLabel *labelLightMode = nullptr;
    QComboBox *comboBoxLightMode = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *comboBoxLightLevel = nullptr;
    QLabel *labelRecognizeMode = nullptr;
    QComboBox *comboBoxRecognizeMode = nullptr;
    QToolButton *toolButtonRecognize = nullptr;
    QToolButton *toolButtonOpenGate = nullptr;
    QToolButton *toolButtonSetArea = nullptr;
    QToolButton *toolButtonLedConfig = nullptr;
    QGroupBox *groupBoxLedShow = nullptr;
    QComboBox *comboBoxShowType = nullptr;
    QComboBox *comboBoxLineNo = nullptr;
    QLabel *labelInterval = nullptr;
    QLineEdit *lineEditInterval = nullptr;
    QLabel *labelSecond = nullptr;
    QLabel *labelData = nullptr;
    QLineEdit *lineEditData = nullptr;
    QLabel *labelData2 = nullptr;
    QToolButton *toolButtonSave = nullptr;
    QTableView *tableViewLPRInfo = nullptr;

public slots:
    void onBtnLedConfig();
    void onBtnRecognize();
    void onLightModeChanged(int index);
    void onLightLevelChanged(int index);
    void onRecognizeModeChanged(int index);
    void onUpdateGetLPRLightControl(long device, int channel, int function, int result, const QByteArray &record);
    // The answers to the light and recognise-mode writes carry nothing the
    // panel shows.
    void onUpdateSetLPRLightControl(long device, int channel, int function, int result);
    void onUpdateGetLPRRecognizeMode(long device, int channel, int function, int result, const QByteArray &record);
    void onUpdateSetLPRRecognizeMode(long device, int channel, int function, int result);
    void onBtnSaveLedShow();
    void onShowTypeChanged(int index);
    void onLineNoChanged(int index);
    // The panel never reads the LED show; an answer to another reader is not its own.
    void onUpdateGetLedShowConfig(long device, int channel, int function, int result, const QByteArray &record);
    void onUpdateSetLedShowConfig(long device, int channel, int function, int result);
    void onBtnOpenGate();
    void onUpdateSetOpenGateConfig(long device, int channel, int function, int result);
    void onBtnSetArea();
    void onCapturePictureByPlateFunction(long device, int channel, int window, const QString &path);
    void onOpenVideoResult(int window, long packed);
    void onCloseVideoResult(int window);

private:
    void createWidgets();
    void createLedShowWidgets();
    void createPlateTable();
    void createLayout();
    void fillLists();
    void connectSignals();
    void connectGateway();
    void lookUpWindowChannel();
    void updateTitle();
    QString deviceName(long device) const;
    void writeLight();
    void showLightRecord();
    LedShowFields ledShowFields() const;

    CLprConfigDialog *m_configDialog = nullptr;
    CLPRPlateAreaSetDialog *m_areaDialog = nullptr;
    QStandardItemModel *m_plateModel = nullptr;
    int m_window = 0;
    LprDevice m_device;
    LPRLightControl m_lightRecord{};
    LPRRecognizeTrigger m_recognizeTrigger{};
    LPRRecognizeMode m_recognizeRecord{};
    LPRLedShowConfig m_ledShowRecord{};
    LPROpenGateConfig m_openGateRecord{};
};
