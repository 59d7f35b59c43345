#pragma once

#include "CConfigPageBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// The image parameters of the bound camera channel: exposure, day/night and
// infrared modes, scene, style, slow shutter, noise reduction, gain, wide
// dynamic range, AE, corridor mode, IR cut, clear fog, fisheye, backlight,
// mirror, flip, anti-flicker, auto iris, IR swap and no-red-face exposure
// (command 45, CAMERA_PARAM_INFO, 90872 bytes). The record holds channels 0
// to 63; the page edits the bound channel's entries only (none for another
// channel) and sends the whole record back.
class CCameraParamConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 45;
    static constexpr int kRecordSize = 90872;
    static constexpr int kChannelEntries = 64;
    static constexpr int kMaxShutterTimes = 35; // the byte at 22426 follows the list

    explicit CCameraParamConfig(QWidget *parent);

    // Checks the exposure limits, fills the record and sends it; false (a
    // toast, nothing sent) when an automatic limit is out of range.
    bool saveCameraParamConfig();

    QComboBox *comboBoxExposureMode = nullptr;
    QLineEdit *lineEditExposureModeTimeLower = nullptr;
    QLineEdit *lineEditExposureModeTimeUpper = nullptr;
    QComboBox *comboBoxDayNightMode = nullptr;
    QSlider *SoftPhotoAdjustSlider = nullptr;
    QSlider *horizontalSliderDNCThreshold = nullptr;
    QComboBox *comboBoxSceneMode = nullptr;
    QComboBox *comboBoxVideoProfile = nullptr;
    QComboBox *comboBoxSlowShutter = nullptr;
    QComboBox *comboBoxDayNTLevel = nullptr;
    QComboBox *comboBoxNightNTLevel = nullptr;
    QComboBox *comboBoxAGC = nullptr;
    QLineEdit *lineEditAGCUpper = nullptr;
    QComboBox *comboBoxWideDynamic = nullptr;
    QLineEdit *lineEditWideDynamicUpper = nullptr;
    QLineEdit *lineEditAEReference = nullptr;
    QSlider *horizontalSliderAESensitivity = nullptr;
    QComboBox *comboBoxParamMode = nullptr;
    QComboBox *comboBoxIRCUT = nullptr;
    QComboBox *comboBoxClearFog = nullptr;
    QLineEdit *lineEditClearFogLevel = nullptr;
    QComboBox *comboBoxFisheyeSecene = nullptr;
    QComboBox *comboBoxFisheyeApp = nullptr;
    QComboBox *comboBoxBlacklight = nullptr;
    QComboBox *comboBoxMirror = nullptr;
    QComboBox *comboBoxAntiFlashing = nullptr;
    QComboBox *comboBoxAutoIris = nullptr;
    QComboBox *comboBoxFlip = nullptr;
    QComboBox *comboBoxIRSwap = nullptr;
    QComboBox *comboBoxNoRedFaceExposure = nullptr;
    QComboBox *SoftPhotoControlCombo = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    // Saves, and goes back to the panel only when the save was sent.
    void onOK();
    void onSliderValueChangedDNCT(int value);
    void onSliderValueChangedAE(int value);
    void onSliderValueChangedSP(int value);
    void onCurrentIndexChangedScene(int index);
    void onCurrentIndexAGC(int index);
    void onCurrentIndexWideDynamic(int index);
    void onCurrentIndexClearFogChanged(int index);
    void onCurrentIndexDayNightModeChanged(int index);
    void onLeExposureModeTimeChanged();

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    QComboBox *combo(const char *name, const QStringList &items);
    QSlider *slider(const char *name, int minimum, int maximum, int value);
    QLabel *label(const char *name, const QString &text);
    // The bound channel's entries, or -1 outside the record's 64 channels.
    int entryA() const;
    int entryB() const;
    void showShutterTimes();
    void showExposureLimits(int b);
    void showDayNightModes(int b);
    void showDayNightTrios(int value);
    void showChannel(int a, int b);
    void showOptionalRows(int a);
    void showClearFog();
    void showFisheye();
    void setRowHidden(const QList<QWidget *> &row, bool hidden);
    void enableUpperFields(bool ok);
    bool readExposureLimits(int *lower, int *upper) const;
    void saveChannel(int a, int b);
    void saveIndex(int offset, const QComboBox *box, int factor = 1);
    void showIndex(QComboBox *box, int index);
    void saveOptionalFields(int a);

    QLabel *label_5 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_11 = nullptr;
    QLabel *label_13 = nullptr;
    QLabel *label_14 = nullptr;
    QLabel *SoftPhotoAdjustLabel = nullptr;
    QLabel *SoftPhotoAdjustSliderValue = nullptr;
    QLabel *labelMode = nullptr;
    QLabel *labelClearFog = nullptr;
    QLabel *labelClearFogLevel = nullptr;
    QLabel *labelFisheyeSecene = nullptr;
    QLabel *labelFisheyeApp = nullptr;
    QLabel *labelNoRedFaceExposure = nullptr;
    QLabel *SoftPhotoControlLabel = nullptr;
    char *m_record = nullptr;
    bool m_filling = false;
};
