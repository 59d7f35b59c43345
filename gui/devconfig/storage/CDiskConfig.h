#pragma once

#include "CConfigPageBase.h"

#include <QModelIndex>

class QStandardItemModel;
class QTableView;
class QToolButton;

// The disks of the bound device: command 36, STORAGEDEVICEINFO_CONFIG (5224
// bytes). Lists every partition with type, state, sizes and the span of its
// recordings, and acts on one at a time: read/write, snapshot, read-only or
// redundant, format, recover, or split its disk into a record and a picture
// partition. Each action is one write of the record with its control block
// after the operator confirmed it; the container reports its result here.
class CDiskConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 36;
    static constexpr int kRecordSize = 5224;
    // Column-0 roles of a partition row: its disk's place in the record and
    // its partition index (-1 in the summary row).
    static constexpr int kDiskIndexRole = Qt::UserRole + 1;
    static constexpr int kPartitionIndexRole = Qt::UserRole + 2;

    explicit CDiskConfig(QWidget *parent);

    // "1023MB" up to 1023, else gigabytes with two decimals ("1.50GB").
    static QString sizeText(qint64 megabytes);
    // The device time at offset of record, "0000-00-00 00:00:00" style when invalid.
    static QString timeText(const char *record, int size, int offset);

    QTableView *tableViewDisk = nullptr;
    QStandardItemModel *model() const { return m_model; }
    QToolButton *btnReadWrite = nullptr;
    QToolButton *btnSnapshot = nullptr;
    QToolButton *btnReadOnly = nullptr;
    QToolButton *btnRedundant = nullptr;
    QToolButton *btnFormat = nullptr;
    QToolButton *btnRecover = nullptr;
    QToolButton *btnPartition = nullptr;
    QToolButton *btnCancel = nullptr;

    int selectedDiskNumber() const { return m_selectedDiskNumber; }
    int selectedPartition() const { return m_selectedPartition; }
    int selectedDiskIndex() const { return m_selectedDiskIndex; }

signals:
    void getConfigByRefush(int cmd, char *buffer, int length);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onClickedTableViewDisk(const QModelIndex &index);
    void onClickedBtnReadWriteDisk();
    void onClickedBtnSnapshotDisk();
    void onClickedBtnReadOnlyDisk();
    void onClickedBtnRedundantDisk();
    void onClickedBtnFormatDisk();
    void onClickedBtnRecoverDisk();
    void onClickedBtnPartitionDisk();
    void onUpdateSaveOpertionStorageInfoResult(long device, int channel, int cmd, int result);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void createTable();
    void connectSignals();
    void fillTable();
    void appendPartitionRow(int disk, int partition, qint64 &totalSum, qint64 &freeSum);
    void clearSelection();
    bool hasSelection() const;
    // Asks with question; on Yes sends the operation for the selected partition.
    void runOperation(const QString &question, int operation, int newType);
    bool confirmed(const QString &question) const;
    void sendControl(int operation, int partition, int newType, int recordMB, int pictureMB);
    // Counts read from the device, held at what the record can hold.
    int diskCount() const;
    int partitionCount(int disk) const;

    char *m_record = nullptr;
    QStandardItemModel *m_model = nullptr;
    int m_selectedDiskNumber = -1;
    int m_selectedPartition = -1;
    int m_selectedDiskIndex = -1;
};
