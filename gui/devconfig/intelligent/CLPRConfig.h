#pragma once

#include "CPictureAreaDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// "Plate Area and Config": on a picture just captured from the channel the
// operator drags the area in which the device looks for licence plates, and
// sets the plate widths and the default plate prefix (a province and a
// letter). The dialog edits its own copy of the record's PlateAreaConfig
// block; the plate-detection page hands the block in before each run, takes
// it back when it saves, and ignores how the dialog was closed.
class CLPRConfig : public CPictureAreaDialog
{
    Q_OBJECT
public:
    static constexpr int kMinWidth = 50;
    static constexpr int kMaxWidth = 250;

    explicit CLPRConfig(QWidget *parent);

    // The 156-byte block at block (unless null) into the dialog's copy and
    // its widgets; then the picture at path, unless empty. Always 1.
    int setAreaConfig(const char *block, const QString &picturePath);
    // The dialog's copy, with the area last dragged, to out. Always 1.
    int getAreaConfig(char *out) const;
    PlateAreaConfig block() const;

    CAreaPictureLabel *labelPicture = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *lineEditMinWidth = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEditMaxWidth = nullptr;
    QLabel *labellabelLicensePlateType = nullptr;
    QComboBox *comboBoxlabelLicensePlateType = nullptr;
    QLabel *labelProvince = nullptr;
    QComboBox *comboBoxProvinceName = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *comboBoxCityName = nullptr;
    QLabel *labelLicensePlatePrefix = nullptr;
    QLabel *labellabelLicensePlatePrefixShow = nullptr;
    QCheckBox *checkBoxEnable = nullptr;
    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

public slots:
    void onCurrentProvinecNameChanged(int index);
    void onCurrentCityNameChanged(int index);
    void onUpdateCapturePic(const QString &path);
    void onUpdateConfig();
    // Stores the widths and the prefix; widths outside 50..250, or a minimum
    // above the maximum, are refused with a toast and nothing is stored.
    void onSaveConfig();
    void onOK();
    void onApply();
    void onCancel();
    void onStateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();

    PlateAreaConfig m_block{};
};
