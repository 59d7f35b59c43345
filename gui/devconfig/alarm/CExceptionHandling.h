#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// How the device reacts to five exceptions of its own: no storage device,
// storage space low, storage failure, IP address conflict and network abort
// (command 46, ABNORMAL_ALARM_CONFIG_INFO, 12848 bytes). Each event has a
// block of its own: its enable flag and a linkage area, of which the page
// edits the action switches (and, for a network abort, the record flags).
class CExceptionHandling : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 46;
    static constexpr int kRecordSize = 12848;

    // The events in the record's order of blocks.
    enum Event { NotExist, StorageFailure, SpaceLack, NetworkAbort, IpConflict, EventCount };

    explicit CExceptionHandling(QWidget *parent);

    // Where an event's enable flag and linkage area lie.
    static int enableOffset(Event event);
    static int linkageOffset(Event event);

    QLabel *labelEventTag = nullptr;
    QComboBox *comboBoxExceptionHandlingEvent = nullptr;
    QCheckBox *checkBoxEnable = nullptr;
    QLabel *labelLowerLimit = nullptr;
    QLineEdit *lineEditLowerLimit = nullptr;
    QLabel *labelPercent = nullptr;
    QCheckBox *checkBoxScreenTip = nullptr;
    QCheckBox *checkBoxBusser = nullptr;
    QCheckBox *checkBoxWriteLog = nullptr;
    QCheckBox *checkBoxSendEmail = nullptr;
    QCheckBox *checkBoxPMS = nullptr;
    QCheckBox *checkBoxAutoReboot = nullptr;
    QLabel *labelRecord = nullptr;
    QComboBox *comboBoxRecordChannel = nullptr;
    QCheckBox *checkBoxEnableRecord = nullptr;

public slots:
    void onSaveConfig() override;
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onEventSelected(int index);
    void onSelectRecordChannel(int index);
    void onEnableChannelRecord(int state);
    void onEnableFunction(int state);

private:
    struct Switch
    {
        QCheckBox *box;
        int offset; // in the linkage area
    };

    void createWidgets();
    void createLayout();
    void connectSignals();
    QList<Switch> switches() const;
    void showEventRows(Event event);
    void fillRecordList();
    bool recordListOffered() const;
    QString recordItemText(int index, bool set) const;
    void setRecordRowVisible(bool visible);

    char *m_record = nullptr;
};
