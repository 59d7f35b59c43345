#include "CChronotabDiskSetWidget.h"

#include "CMainIni.h"
#include "CMessageBox.h"
#include "CSettingsWriteCheck.h"
#include "FancyMessageBox.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {
constexpr int kReserveMax = 500;
constexpr int kPacketMin = 10;
constexpr int kPacketMax = 60;
constexpr int kDelayMin = 10;
constexpr int kDelayMax = 120;
const QChar kDiskSeparator = QLatin1Char(',');

QSpinBox *numberField(QWidget *parent, const QString &name)
{
    auto *field = new QSpinBox(parent);
    field->setObjectName(name);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return field;
}

QStandardItem *numberCell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

quint32 freePercent(const DiskSpaceInfo &disk)
{
    return disk.total == 0 ? 0 : quint32(quint64(disk.free) * 100 / disk.total);
}
} // namespace

CChronotabDiskSetWidget::CChronotabDiskSetWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CChronotabDiskSetWidget"));
    createWidgets();
    createLayout();
    connect(m_save, &QToolButton::clicked, this, &CChronotabDiskSetWidget::onBtnSave);
}

void CChronotabDiskSetWidget::createWidgets()
{
    m_reserve = numberField(this, QStringLiteral("lineEditDiskReserveSpace"));
    m_reserve->setRange(0, kReserveMax);
    m_packetTime = numberField(this, QStringLiteral("lineEditPackageTime"));
    m_packetTime->setMinimumWidth(60);
    m_alarmDelay = numberField(this, QStringLiteral("lineEditAlarmRecordTime"));
    m_alarmDelay->setMinimumWidth(40);
    m_overwrite = new QCheckBox(tr("Overwrite"), this);
    m_overwrite->setObjectName(QStringLiteral("checkBoxOverwrite"));

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({QString(), tr("Disk No."), tr("Total Capacity(GB)"), tr("Used Capacity(GB)"),
                                        tr("Remaining Capacity(GB)"), tr("Remaining Percentage(%)")});
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tableViewDisk"));
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    // Disks are folders here, not drive letters: their column is wider.
    const int widths[] = {30, 220, 180, 180, 180, 180};
    for (int column = 0; column < ColumnCount; ++column)
        m_table->setColumnWidth(column, widths[column]);

    m_save = new QToolButton(this);
    m_save->setObjectName(QStringLiteral("CommonToolButton"));
    m_save->setText(tr("OK"));
    m_save->setFixedSize(75, 25);
}

void CChronotabDiskSetWidget::createLayout()
{
    auto *grid = new QGridLayout(this);
    auto *values = new QHBoxLayout;
    values->addWidget(new QLabel(tr("Disk Reserve Space:"), this));
    values->addWidget(m_reserve);
    values->addWidget(new QLabel(tr("GB"), this));
    values->addWidget(new QLabel(QStringLiteral("(0~500)"), this));
    values->addWidget(new QLabel(tr("File Packet Time:"), this));
    values->addWidget(m_packetTime);
    values->addWidget(new QLabel(tr("Min"), this));
    values->addWidget(new QLabel(QStringLiteral("(10~60)"), this));
    values->addWidget(m_overwrite);
    values->addWidget(new QLabel(tr("Alarm Record Time"), this));
    values->addWidget(m_alarmDelay);
    values->addWidget(new QLabel(tr("s"), this));
    values->addWidget(new QLabel(QStringLiteral("(10~120)"), this));
    values->addStretch();
    grid->addLayout(values, 0, 0);
    grid->addWidget(m_table, 1, 0);
    grid->addWidget(m_save, 2, 0, Qt::AlignRight);
}

// The list and the table are rebuilt on every show: unsaved edits go.
void CChronotabDiskSetWidget::showEvent(QShowEvent *event)
{
    refreshDisks();
    fillDiskTable();
    QWidget::showEvent(event);
}

void CChronotabDiskSetWidget::refreshDisks()
{
    m_disks = CVolumeSource::instance().volumes();
}

bool CChronotabDiskSetWidget::getDiskSpace(const QString &path, DiskSpaceInfo *sizes) const
{
    return CVolumeSource::diskSpace(path, sizes);
}

bool CChronotabDiskSetWidget::isDiskSelected(const QString &path) const
{
    return CMainIni::getDiskNo().split(kDiskSeparator).contains(path);
}

// The ranges are set before the stored values load, so values out of range
// show clamped.
void CChronotabDiskSetWidget::fillDiskTable()
{
    m_model->removeRows(0, m_model->rowCount());
    m_reserve->setValue(CMainIni::getDiskReserveSpace());
    m_packetTime->setRange(kPacketMin, kPacketMax);
    m_packetTime->setValue(CMainIni::getFilePacketTime());
    m_overwrite->setChecked(CMainIni::getOverWrite());
    m_alarmDelay->setRange(kDelayMin, kDelayMax);
    m_alarmDelay->setValue(CMainIni::getAlarmRecordDelayTime());
    for (const DiskSpaceInfo &disk : m_disks)
        appendDiskRow(disk);
}

void CChronotabDiskSetWidget::appendDiskRow(const DiskSpaceInfo &disk)
{
    auto *tick = new QStandardItem;
    tick->setTextAlignment(Qt::AlignCenter);
    tick->setEditable(false);
    tick->setCheckable(true);
    tick->setCheckState(!disk.system && isDiskSelected(disk.path) ? Qt::Checked : Qt::Unchecked);
    tick->setEnabled(!disk.system);
    QStandardItem *path = numberCell(disk.path);
    path->setToolTip(disk.path);
    m_model->appendRow({tick, path, numberCell(QString::number(disk.total)),
                        numberCell(QString::number(disk.used)), numberCell(QString::number(disk.free)),
                        numberCell(QString::number(freePercent(disk)))});
}

QString CChronotabDiskSetWidget::selectedDiskNames() const
{
    QStringList paths;
    for (int row = 0; row < m_model->rowCount() && row < m_disks.size(); ++row) {
        if (m_model->item(row, ColumnTick)->checkState() == Qt::Checked)
            paths << m_disks.at(row).path;
    }
    return paths.join(kDiskSeparator);
}

// A reserve that every listed drive's free space is within leaves recording
// no room anywhere: the operator confirms it.
bool CChronotabDiskSetWidget::confirmReserve()
{
    const int reserve = m_reserve->value();
    const bool roomSomewhere = std::any_of(m_disks.cbegin(), m_disks.cend(), [reserve](const DiskSpaceInfo &disk) {
        return qint64(disk.free) > reserve;
    });
    if (roomSomewhere)
        return true;
    return CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                 tr("The space is more than every disk space!Sure to Save?"), tr("Yes"), tr("No"))
           == 0;
}

void CChronotabDiskSetWidget::onBtnSave()
{
    const int packetTime = m_packetTime->value();
    if (packetTime < kPacketMin || packetTime > kPacketMax) {
        FancyMessageBox::showMessage(tr("The packet time must be more than 10 and less than 60 minutes"));
        return;
    }
    const int delay = m_alarmDelay->value();
    if (delay < kDelayMin || delay > kDelayMax) {
        FancyMessageBox::showMessage(tr("The alarm record delay time must be more than 10 and less than 120 seconds"));
        return;
    }
    if (!confirmReserve())
        return;
    // Chronotab reads these keys from the file: a key not written leaves it
    // recording to the old disks, so only a full write is a success.
    CSettingsWriteCheck writes;
    CMainIni::setDiskReserveSpace(m_reserve->value());
    CMainIni::setFilePacketTime(packetTime);
    CMainIni::setOverWrite(m_overwrite->checkState() != Qt::Unchecked);
    CMainIni::setAlarmRecordDelayTime(delay);
    CMainIni::setDiskNo(selectedDiskNames());
    FancyMessageBox::showMessage(writes.allWritten() ? tr("Save Success") : writes.failureText());
}
