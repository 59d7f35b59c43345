#pragma once

#include "CBoxDialog.h"

#include <array>

class CDomeCameraPresetPoint;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The dome tracking rule of a channel: the dome either keeps watch on one
// preset (with shelter areas drawn over the preset's picture in a child
// dialog) or patrols one of six cruise lines of up to 20 presets, each with
// a dwell time. The dialog edits its own copies of the 388-byte rule and of
// the channel's 124-byte shelter block; after OK it emits getStrRuleBCT()
// and the analysis page copies both back. It stays where it opens.
class CRegulationDomeCamera : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kPresetCount = 32;
    static constexpr int kMinDwell = 5;
    static constexpr int kMaxDwell = 120;
    // The PTZ command that moves a dome to a preset, and the kind of the
    // picture it then asks for.
    static constexpr int kGoToPreset = 19;
    static constexpr int kDomePictureKind = 4;

    explicit CRegulationDomeCamera(QWidget *parent);

    // Copies the rule and the shelter block and fills the dialog; target is
    // the channel the PTZ order names. A null rule changes nothing.
    void setRuleInfo(const char *rule, int target, const char *shelterBlock);
    const char *ruleRecord() const { return m_rule.data(); }
    const char *shelterBlock() const { return m_shelter.data(); }
    CDomeCameraPresetPoint *presetPointDialog() const { return m_presetPoint; }
    QStandardItemModel *cruiseModel() const { return m_model; }

    QCheckBox *checkBoxEnable = nullptr;
    QLabel *labelTrackSpeed = nullptr;
    QComboBox *comboBoxTrackSpeed = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBoxTargetSize = nullptr;
    QLabel *label_9 = nullptr;
    QComboBox *comboBoxChangedLimet = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *comboBoxType = nullptr;
    QLabel *label_3 = nullptr;
    QComboBox *comboBoxOverTime = nullptr;
    QLabel *label_4 = nullptr;
    QComboBox *comboBoxKeepWatch = nullptr;
    QPushButton *pushButton = nullptr;
    QLabel *label_5 = nullptr;
    QComboBox *comboBoxCruise = nullptr;
    QLabel *label_6 = nullptr;
    QComboBox *comboBoxPreset = nullptr;
    QLabel *label_7 = nullptr;
    QLineEdit *lineEditTime = nullptr;
    QTableView *tableView = nullptr;
    QPushButton *pushButtonAdd = nullptr;
    QPushButton *pushButtonDelete = nullptr;
    QPushButton *pushButtonOk = nullptr;
    QPushButton *pushButtonCancel = nullptr;

signals:
    void updateCapturePic(const QString &path);
    void ptzControllOrder(int command, int preset, int target, int speed, int pictureKind);
    void getStrRuleBCT();

public slots:
    void onComboBoxTypeChanged(int index);
    void onComboBoxCruiseChanged(int index);
    void onSavePresetPointInfo();
    void onComboBoxPresetChanged(int index);
    void onAddPresetPoint();
    void onDeletaDataRow();
    void onOpenPresetPointSetting();
    void onSaveDomeConfigInfo();

private:
    void createWidgets();
    void createTable();
    void createLayout();
    void connectSignals();
    int ruleInt(int offset) const;
    void setRuleInt(int offset, int value);
    qint8 pointByte(int point, int field) const;
    void setPoint(int point, int preset, int interval);
    void selectIndex(QComboBox *combo, int index);
    void storeIndex(QComboBox *combo, int offset, int base);
    void showTypeWidgets(int type);
    void rebuildTable();

    std::array<char, 388> m_rule{};
    std::array<char, 124> m_shelter{};
    CDomeCameraPresetPoint *m_presetPoint = nullptr;
    QStandardItemModel *m_model = nullptr;
    int m_currentType = 0;
    int m_shownCruiseLine = 0;
    int m_ptzTarget = 0;
};
