#pragma once

#include "CBoxDialog.h"
#include "LprDevice.h"
#include "SetwrightRecords.h"

#include <QByteArray>
#include <QString>

class CCheckCombox;
class CLabelPlateArea;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// "Plate Area and Config": on a snapshot of a plate camera's channel the
// operator draws the recognition area and the plate line, and sets the
// default plate prefix, the plate types and the vehicle brands, sizes and
// colours the camera reports, and the smallest and largest plate width. The
// camera's whole plate record (function 12) is read on every show and
// written on OK; only its plate area block is changed, every other byte goes
// back as it was read.
class CLPRPlateAreaSetDialog : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kMinPlateWidth = 50;
    static constexpr int kMaxPlateWidth = 250;
    // Plate types 8 and 9 are offered by the list, but the record's byte
    // holds types 0-7 only.
    static constexpr int kStoredPlateTypes = 8;

    explicit CLPRPlateAreaSetDialog(QWidget *parent);

    void setDevice(long device, int channel);
    // A non-null block (156 bytes) replaces the dialog's; the picture is the
    // snapshot the next read places the area on. Always 1.
    int setAreaConfig(const char *record, const QString &picturePath);
    // The dialog's block to out (156 bytes). Always 1.
    int getAreaConfig(char *out) const;
    PlateAreaConfig areaConfig() const { return m_record; }
    QString picturePath() const { return m_picturePath; }

    CLabelPlateArea *labelPicture = nullptr;
    QCheckBox *checkBoxEnable = nullptr;
    QLabel *labelProvince = nullptr;
    QComboBox *comboBoxProvinceName = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *comboBoxCityName = nullptr;
    QLabel *labelLicensePlatePrefix = nullptr;
    QLabel *labellabelLicensePlatePrefixShow = nullptr;
    QLabel *labelPlateType = nullptr;
    CCheckCombox *comboBoxPlateType = nullptr;
    QLabel *labellabelPlateColor = nullptr;
    CCheckCombox *comboBoxPlateColorType = nullptr;
    QLabel *labelVehicleBrondType = nullptr;
    CCheckCombox *comboBoxVehicleBrondType = nullptr;
    QLabel *labelVehicleSizeType = nullptr;
    CCheckCombox *comboBoxVehicleSizeType = nullptr;
    QLabel *labelVehicleColorType = nullptr;
    CCheckCombox *comboBoxVehicleColorType = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEditMaxWidth = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *lineEditMinWidth = nullptr;
    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

    // Sum of 1 << id over the ticked items of a check list, and the reverse.
    static quint32 checkedMask(const CCheckCombox *list);
    static void setCheckedMask(CCheckCombox *list, quint32 mask);

signals:
    // Plate widths (max, min) for the boxes on the picture.
    void setMaxOrMinPlateSize(int max, int min);

public slots:
    void onCurrentProvinecNameChanged(int index);
    void onCurrentCityNameChanged(int row);
    void onUpdateCapturePic(const QString &path);
    void onUpdateConfig();
    void onOK();
    void onApply();
    void onCancel();
    void onStateChanged(int state);
    void onMaxPlateCodeWidthChanged(const QString &text);
    void onMinPlateCodeWidthChanged(const QString &text);
    void onUpdateGetLPRAreaSetConfig(long device, int channel, int function, int result, const QByteArray &record);
    void onUpdateSetLPRAreaSetConfig(long device, int channel, int function, int result);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createFields();
    void createLayout();
    void fillCheckLists();
    void connectSignals();
    bool uiToConfig();
    static void selectItemByData(QComboBox *box, int value, const QString &unlisted);
    static int currentItemData(const QComboBox *box);

    LprDevice m_device;
    PLATE_CHECK_ALARM_CONFIG_INFO m_exchange{};
    PlateAreaConfig m_record{};
    QString m_picturePath;
};
