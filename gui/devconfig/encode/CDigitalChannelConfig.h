#pragma once

#include "CConfigPageBase.h"

#include <QBitArray>
#include <QByteArray>
#include <QModelIndex>
#include <QVector>

class CRemoteChannelDlg;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTableView;

// The page of the digital channels and their remote sources: command 63,
// DIGIT_CHANNEL_CONFIG_INFO. Per digital channel it lists the remote device
// configurations, edits them through the remote channel dialog, and keeps the
// connection mode: one chosen configuration ("SingleLink") or a tour of the
// ticked ones ("MulLink"). With "All" chosen, saving copies channel 0's
// settings to every digital channel.
//
// Each table row carries the index of its entry in the channel's list as
// user-role data of its first cell, so that a record with free entries
// between used ones still edits, ticks and deletes the right entry.
class CDigitalChannelConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 63;
    static constexpr int kRecordSize = 1239336;
    static constexpr int kEntryRole = Qt::UserRole;

    explicit CDigitalChannelConfig(QWidget *parent);

    CRemoteChannelDlg *remoteChannelDialog() const { return m_dialog; }
    // Cleared by a container that leaves the page: its change slots then
    // wait for the next fill.
    void setFilled(bool filled) { m_filled = filled; }

    QComboBox *comboBoxChannel = nullptr;
    QCheckBox *checkBoxEnable = nullptr;
    QLabel *labelSync = nullptr;
    QCheckBox *checkBoxSync = nullptr;
    QComboBox *comboBoxTime = nullptr;
    QLabel *labelDecode = nullptr;
    QComboBox *comboBoxDecode = nullptr;
    QComboBox *comboBoxMode = nullptr;
    QLabel *labelTourTime = nullptr;
    QLineEdit *lineEditTourTime = nullptr;
    QLabel *labelSec = nullptr;
    QTableView *tableViewNetConfigList = nullptr;
    QToolButton *toolButtonAdd = nullptr;
    QToolButton *toolButtonDelete = nullptr;

signals:
    void updateDigRemoteChannelConfig(long device, int channel, int cmd, const QByteArray &data, int result);
    void updateDigRemoteChannelSearchDevice(long device, int channel, int cmd, const QByteArray &data, int result, int form);
    void updateDigitalChannelModifyDeviceIP(long device, int channel, int cmd, int result);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onNotifyUpdateResult(int cmd, int result) override;
    void onChangedChannel(int index);
    void onChangedMode(int index);
    void onBtnAdd();
    void onBtnDelete();
    void onSetBtnEnable(int state);
    void onDoubleClickedRow(const QModelIndex &index);
    void onClickedRow(const QModelIndex &index);
    void onTourTimeChanged(const QString &text);
    void onTourTimeEditingFinished();

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void fillBoxes();
    void showChannel(int channel);
    void storeChannel(int channel);
    void storeConfigChecks(int mode);
    void setChildrenEnabled(bool enabled);
    void balanceSyncWidgets(bool timeBoxFirst);
    void fillTable(int channel);
    void showModeTicks(int channel, int mode);
    void rebuildMarks(int channel);
    void lockTimeBoxToZone();
    void setTourWidgetsVisible(bool visible);
    void fillRow(int row, int entry, const QByteArray &source);
    void appendRow(int entry, const QByteArray &bytes);
    int entryOfRow(int row) const;
    int rowOfEntry(int entry) const;
    int firstFreeEntry(int channel) const;
    int editedChannel() const;
    int channelCount() const;
    bool isAllValue(int value) const { return value == channelCount(); }
    QByteArray source(int channel, int entry) const;
    void setSource(int channel, int entry, const QByteArray &bytes);
    bool sourceUsed(int channel, int entry) const;
    QStandardItem *tickCell(int row) const;

    char *m_record = nullptr;
    CRemoteChannelDlg *m_dialog = nullptr;
    QStandardItemModel *m_model = nullptr;
    int m_shownChannel = -1;
    int m_clickedRow = -1;
    int m_shownMode = 0;
    bool m_filled = false;
    bool m_timeBoxLocked = false;
    bool m_syncCheckLocked = false;
    bool m_hasTimeSyncMode = false;
    long m_device = 0;
    int m_channel = 0;
    // Per channel, per entry: the entry ticked last in SingleLink.
    QVector<QBitArray> m_marks;
};
