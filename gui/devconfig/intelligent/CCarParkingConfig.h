#pragma once

#include "CConfigPageBase.h"

#include <memory>

class CDistrictSetDisplay;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Tavrin_PgsDetectParam;

// The parking-lot detection of the bound channel: on or off, the plate
// prefix's province and city letter, the plate limits, the save-log flag and
// the parking spaces drawn over a picture of the channel (command 345, the
// device's direct command 328: 9216 bytes, 64 entries of 144 bytes, one per
// channel). The page edits the bound channel's entry only; a channel past
// the record's 64 entries shows nothing and is not saved.
class CCarParkingConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 345;
    static constexpr int kRecordSize = 9216;
    static constexpr int kEntrySize = 144;
    static constexpr int kChannels = 64;
    // Within an entry.
    static constexpr int kEnabled = 0;
    static constexpr int kSaveLog = 1;
    static constexpr int kParams = 4;
    static constexpr int kCity = 4;
    static constexpr int kProvince = 8;
    static constexpr int kMaxPlate = 128;
    static constexpr int kMinPlate = 132;

    explicit CCarParkingConfig(QWidget *parent);
    ~CCarParkingConfig() override;

    CDistrictSetDisplay *spacesDialog() const { return m_dialog.get(); }
    // Byte offset of the bound channel's entry, or -1 past the record.
    static int entryOffset(int channel);

    QCheckBox *checkBoxEnable = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBoxProvince = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *comboBoxCity = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *lineEditMax = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *lineEditMin = nullptr;
    QCheckBox *checkBoxSaveLog = nullptr;
    QPushButton *btnSet = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

signals:
    void catchPicture();

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onAreaSet();
    void onUpdateCapturePic(const QString &path);
    void onCheckEnabledChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    Tavrin_PgsDetectParam *params() const;

    std::unique_ptr<CDistrictSetDisplay> m_dialog;
    char *m_record = nullptr;
    int m_entry = -1; // of the channel last read
};
