#pragma once

#include "CVolumeSource.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Disk Set": the drives scheduled recording may use (ticked in a table
// with their sizes) and four recording values: disk reserve, file packet
// time, overwriting and alarm record delay. "OK" writes the five Chronotab/*
// keys of the user's config.ini that the core library loads.
class CChronotabDiskSetWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColumnTick, ColumnPath, ColumnTotal, ColumnUsed, ColumnFree, ColumnPercent, ColumnCount };

    explicit CChronotabDiskSetWidget(QWidget *parent);

    bool getDiskSpace(const QString &path, DiskSpaceInfo *sizes) const;
    bool isDiskSelected(const QString &path) const;
    QString selectedDiskNames() const;

    QSpinBox *reserveField() const { return m_reserve; }
    QSpinBox *packetTimeField() const { return m_packetTime; }
    QSpinBox *alarmDelayField() const { return m_alarmDelay; }
    QCheckBox *overwriteBox() const { return m_overwrite; }
    QStandardItemModel *diskModel() const { return m_model; }
    QToolButton *saveButton() const { return m_save; }

public slots:
    void onBtnSave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void refreshDisks();
    void fillDiskTable();
    void appendDiskRow(const DiskSpaceInfo &disk);
    bool confirmReserve();

    QSpinBox *m_reserve = nullptr;
    QSpinBox *m_packetTime = nullptr;
    QSpinBox *m_alarmDelay = nullptr;
    QCheckBox *m_overwrite = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QToolButton *m_save = nullptr;
    QList<DiskSpaceInfo> m_disks;
};
