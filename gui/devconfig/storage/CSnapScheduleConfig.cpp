#include "CSnapScheduleConfig.h"

#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "SetwrightRecords.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTime>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace ss = SnapScheduleRecord;

namespace {

constexpr int kBreviaryAbility = 177;
constexpr int kMaxIntervalSeconds = 86400;
// The device takes at most one snapshot every 4 seconds per channel.
constexpr int kSecondsPerChannel = 4;
constexpr int kMinimumSpacingSeconds = 5;
constexpr int kControlWidth = 80;
constexpr int kControlHeight = 25;
enum Column { NumberColumn, TimeColumn, EmailColumn, FtpColumn, StorageColumn, ColumnCount };
// The columns before the last, which takes the rest of the table's 500
// pixels: at the header's default width they would pass it and hide the
// last behind a scroll bar.
const int kLeadingColumnWidths[] = {60, 110, 90, 90};
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
const QString kMarked = QStringLiteral("*");

QStandardItem *centred(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

CSnapScheduleConfig::CSnapScheduleConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CSnapScheduleConfig"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createWidgets();
    createTable();
    createLayout();
    connectSignals();
}

void CSnapScheduleConfig::createWidgets()
{
    checkBoxBreviary = namedChild<QCheckBox>("checkBoxBreviary", tr("Breviary"));
    radioButtonInterval = namedChild<QRadioButton>("radioButtonInterval", tr("Interval"));
    radioButtonUploading = namedChild<QRadioButton>("radioButtonUploading", tr("Uploading"));
    radioButtonClose = namedChild<QRadioButton>("radioButtonClose", tr("Close"));
    for (QWidget *widget : QList<QWidget *>{checkBoxBreviary, radioButtonInterval, radioButtonClose})
        widget->setMinimumHeight(kControlHeight);
    radioButtonUploading->setMinimumSize(120, kControlHeight);
    IntervalFrame = createIntervalFrame();
    UploadFrame = createUploadFrame();
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->addButton(radioButtonInterval, ss::Interval);
    m_modeGroup->addButton(radioButtonUploading, ss::TimePoints);
    m_modeGroup->addButton(radioButtonClose, ss::Close);
    radioButtonClose->setChecked(true);
}

QFrame *CSnapScheduleConfig::createIntervalFrame()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("IntervalFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *column = new QVBoxLayout(frame);
    column->setSpacing(10);
    column->setContentsMargins(0, 0, 0, 0);
    const auto row = [&](QCheckBox *&box, const char *boxName, const QString &text, QSpinBox *&spin,
                         const char *spinName) {
        box = new QCheckBox(text, frame);
        box->setObjectName(QLatin1String(boxName));
        box->setMinimumSize(kControlWidth, kControlHeight);
        spin = new QSpinBox(frame);
        spin->setObjectName(QLatin1String(spinName));
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setMaximum(kMaxIntervalSeconds);
        spin->setFixedSize(kControlWidth, kControlHeight);
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(box);
        line->addWidget(spin);
        line->addWidget(new QLabel(tr("Sec"), frame));
        line->addStretch(1);
        column->addLayout(line);
    };
    row(checkBoxInEmail, "checkBoxInEmail", tr("Email"), lineEditEmail, "lineEditEmail");
    row(checkBoxInFtp, "checkBoxInFtp", tr("FTP"), lineEditFtp, "lineEditFtp");
    row(checkBoxInStorage, "checkBoxInStorage", tr("Storage"), lineEditStorage, "lineEditStorage");
    return frame;
}

QFrame *CSnapScheduleConfig::createUploadFrame()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("UploadFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    const auto sized = [](QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        widget->setMinimumSize(kControlWidth, kControlHeight);
    };
    checkBoxUpEmail = new QCheckBox(tr("Email"), frame);
    checkBoxUpFtp = new QCheckBox(tr("FTP"), frame);
    checkBoxUpStorage = new QCheckBox(tr("Storage"), frame);
    auto *labelUpTime = new QLabel(tr("UpTime"), frame);
    timeEdit = new QTimeEdit(frame);
    timeEdit->setDisplayFormat(kTimeFormat);
    btnAdd = new QToolButton(frame);
    btnAdd->setText(tr("Add"));
    btnDelete = new QToolButton(frame);
    btnDelete->setText(tr("Delete"));
    sized(checkBoxUpEmail, "checkBoxUpEmail");
    sized(checkBoxUpFtp, "checkBoxUpFtp");
    sized(checkBoxUpStorage, "checkBoxUpStorage");
    sized(labelUpTime, "label_2");
    sized(timeEdit, "timeEdit");
    sized(btnAdd, "btnAdd");
    sized(btnDelete, "btnDelete");
    tableView = new QTableView(frame);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setMinimumSize(500, 150);
    tableView->setMaximumWidth(500);
    auto *column = new QVBoxLayout(frame);
    column->setSpacing(10);
    column->setContentsMargins(40, 9, 9, 9);
    auto *targets = new QHBoxLayout;
    for (QWidget *widget : QList<QWidget *>{checkBoxUpEmail, checkBoxUpFtp, checkBoxUpStorage})
        targets->addWidget(widget);
    targets->addStretch(1);
    auto *adding = new QHBoxLayout;
    for (QWidget *widget : QList<QWidget *>{labelUpTime, timeEdit, btnAdd, btnDelete})
        adding->addWidget(widget);
    adding->addStretch(1);
    column->addLayout(targets);
    column->addLayout(adding);
    column->addWidget(tableView);
    return frame;
}

void CSnapScheduleConfig::createTable()
{
    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({tr("No."), tr("TimePoint"), tr("Email"), tr("FTP"), tr("PicStor")});
    tableView->setModel(m_model);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = NumberColumn; column < StorageColumn; ++column)
        tableView->setColumnWidth(column, kLeadingColumnWidths[column]);
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->verticalHeader()->hide();
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->horizontalHeader()->setSortIndicator(TimeColumn, Qt::AscendingOrder);
    tableView->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableView->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void CSnapScheduleConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->addWidget(checkBoxBreviary, 0, 0);
    grid->addWidget(radioButtonInterval, 1, 0);
    grid->addWidget(IntervalFrame, 2, 0);
    grid->addWidget(radioButtonUploading, 3, 0);
    grid->addWidget(UploadFrame, 4, 0, 1, 2);
    grid->addItem(new QSpacerItem(80, 20, QSizePolicy::Expanding), 4, 2);
    grid->addWidget(radioButtonClose, 5, 0);
    grid->setRowStretch(6, 1);
    const ButtonRowShape buttonRow{QSize(85, 30), 40, 6};
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton"), buttonRow), 7, 0, 1, 3);
    btnAdd->setObjectName(QStringLiteral("NormalControlButton"));
    btnDelete->setObjectName(QStringLiteral("NormalControlButton"));
}

void CSnapScheduleConfig::connectSignals()
{
    connect(m_modeGroup, &QButtonGroup::idClicked, this, &CSnapScheduleConfig::on_groupButton_clicked);
    connect(checkBoxInEmail, &QCheckBox::stateChanged, this, &CSnapScheduleConfig::on_checkBoxInEmail_stateChanged);
    connect(checkBoxInFtp, &QCheckBox::stateChanged, this, &CSnapScheduleConfig::on_checkBoxInFtp_stateChanged);
    connect(checkBoxInStorage, &QCheckBox::stateChanged, this,
            &CSnapScheduleConfig::on_checkBoxInStorage_stateChanged);
    connect(btnAdd, &QToolButton::clicked, this, &CSnapScheduleConfig::on_btnAdd_clicked);
    connect(btnDelete, &QToolButton::clicked, this, &CSnapScheduleConfig::on_btnDelete_clicked);
}

// The record holds 64 channel blocks: a channel past them (or none bound)
// has nothing to show and nothing to save.
int CSnapScheduleConfig::boundBlock() const
{
    const int channel = g_configDeviceContext.channel;
    return channel >= 0 && channel < ss::kChannels ? ss::blockAt(channel) : -1;
}

void CSnapScheduleConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    const int block = boundBlock();
    setControlsEnabled(ok != 0 && block >= 0);
    timeEdit->setTime(QTime::currentTime());
    checkBoxBreviary->setVisible(hasAbility(kBreviaryAbility));
    if (hasAbility(kBreviaryAbility))
        checkBoxBreviary->setChecked(flagAt(ss::kBreviary));
    if (block >= 0) {
        const int mode = int32At(block + ss::kMode);
        (mode == ss::Interval ? radioButtonInterval
             : mode == ss::TimePoints ? radioButtonUploading
                                      : radioButtonClose)
            ->setChecked(true);
        on_groupButton_clicked(mode);
        fillIntervals(block);
        fillPoints(block);
    }
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CSnapScheduleConfig::fillIntervals(int block)
{
    const int channels = g_configDeviceContext.analogChannels + g_configDeviceContext.digitalChannels;
    const struct
    {
        int offset;
        QCheckBox *box;
        QSpinBox *spin;
    } intervals[] = {{ss::kEmailInterval, checkBoxInEmail, lineEditEmail},
                     {ss::kFtpInterval, checkBoxInFtp, lineEditFtp},
                     {ss::kStorageInterval, checkBoxInStorage, lineEditStorage}};
    for (const auto &interval : intervals) {
        interval.spin->setMinimum(kSecondsPerChannel * channels);
        const int seconds = int32At(block + interval.offset);
        // An interval that is off shows the least one the box would start
        // from, never the number of an earlier read (another device's).
        interval.spin->setValue(seconds != 0 ? seconds : interval.spin->minimum());
        interval.box->setChecked(seconds != 0);
        interval.spin->setEnabled(seconds != 0);
    }
}

void CSnapScheduleConfig::fillPoints(int block)
{
    m_model->removeRows(0, m_model->rowCount());
    const int count = qBound(0, int32At(block + ss::kPointCount), ss::kMaxPoints);
    for (int i = 0; i < count; ++i) {
        const int point = block + ss::kPoints + i * ss::kPointBytes;
        const QString time = QString::asprintf("%02d:%02d:%02d", int32At(point + ss::kHour),
                                               int32At(point + ss::kMinute), int32At(point + ss::kSecond));
        appendPoint(time, byteAt(point + ss::kEmail), byteAt(point + ss::kFtp), byteAt(point + ss::kStorage));
    }
    sortAndRenumber();
}

void CSnapScheduleConfig::appendPoint(const QString &time, bool email, bool ftp, bool storage)
{
    auto *number = centred(QString::number(m_model->rowCount() + 1));
    number->setCheckable(true);
    m_model->appendRow({number, centred(time), centred(email ? kMarked : QString()),
                        centred(ftp ? kMarked : QString()), centred(storage ? kMarked : QString())});
}

// The zero-padded texts sort in time order; the operator cannot re-sort.
void CSnapScheduleConfig::sortAndRenumber()
{
    m_model->sort(TimeColumn, Qt::AscendingOrder);
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row, NumberColumn)->setText(QString::number(row + 1));
}

void CSnapScheduleConfig::onSaveConfig()
{
    const int block = boundBlock();
    if (block < 0)
        return;
    if (!checkBoxBreviary->isHidden())
        setFlagAt(ss::kBreviary, checkBoxBreviary->isChecked());
    setInt32At(block + ss::kMode, m_currentMode);
    setInt32At(block + ss::kEmailInterval, checkBoxInEmail->isChecked() ? lineEditEmail->value() : 0);
    setInt32At(block + ss::kFtpInterval, checkBoxInFtp->isChecked() ? lineEditFtp->value() : 0);
    setInt32At(block + ss::kStorageInterval, checkBoxInStorage->isChecked() ? lineEditStorage->value() : 0);
    savePoints(block);
    CConfigPageBase::onSaveConfig();
}

void CSnapScheduleConfig::savePoints(int block)
{
    std::fill_n(m_record + block + ss::kPoints, ss::kMaxPoints * ss::kPointBytes, '\0');
    const int count = std::min(m_model->rowCount(), int(ss::kMaxPoints));
    setInt32At(block + ss::kPointCount, count);
    for (int row = 0; row < count; ++row) {
        const int point = block + ss::kPoints + row * ss::kPointBytes;
        const QStringList parts = m_model->item(row, TimeColumn)->text().split(QLatin1Char(':'));
        setInt32At(point + ss::kHour, parts.value(0).toInt());
        setInt32At(point + ss::kMinute, parts.value(1).toInt());
        setInt32At(point + ss::kSecond, parts.value(2).toInt());
        setFlagAt(point + ss::kEmail, !m_model->item(row, EmailColumn)->text().isEmpty());
        setFlagAt(point + ss::kFtp, !m_model->item(row, FtpColumn)->text().isEmpty());
        setFlagAt(point + ss::kStorage, !m_model->item(row, StorageColumn)->text().isEmpty());
    }
}

void CSnapScheduleConfig::on_groupButton_clicked(int id)
{
    if (id == ss::Interval || id == ss::TimePoints || id == ss::Close) {
        IntervalFrame->setEnabled(id == ss::Interval);
        UploadFrame->setEnabled(id == ss::TimePoints);
    }
    m_currentMode = id;
}

void CSnapScheduleConfig::on_checkBoxInEmail_stateChanged(int state)
{
    lineEditEmail->setEnabled(state != 0);
}

void CSnapScheduleConfig::on_checkBoxInFtp_stateChanged(int state)
{
    lineEditFtp->setEnabled(state != 0);
}

void CSnapScheduleConfig::on_checkBoxInStorage_stateChanged(int state)
{
    lineEditStorage->setEnabled(state != 0);
}

// Points closer than 5 seconds are refused; differences are taken within
// the day, not across midnight. A point the device gave as no time of day
// (shown as sent) is no time to keep apart from.
void CSnapScheduleConfig::on_btnAdd_clicked()
{
    if (m_model->rowCount() >= ss::kMaxPoints) {
        FancyMessageBox::showMessage(tr("The number of time configurations cannot be more than 256"));
        return;
    }
    const QTime time = timeEdit->time();
    const QTime added(time.hour(), time.minute(), time.second());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QTime existing = QTime::fromString(m_model->item(row, TimeColumn)->text(), kTimeFormat);
        if (!existing.isValid())
            continue;
        const int apart = std::abs(added.secsTo(existing));
        if (apart == 0)
            return;
        if (apart < kMinimumSpacingSeconds) {
            FancyMessageBox::showMessage(tr("The time interval cannot be less than 5s"));
            return;
        }
    }
    appendPoint(added.toString(kTimeFormat), checkBoxUpEmail->isChecked(), checkBoxUpFtp->isChecked(), checkBoxUpStorage->isChecked());
    sortAndRenumber();
}

void CSnapScheduleConfig::on_btnDelete_clicked()
{
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        if (m_model->item(row, NumberColumn)->checkState() == Qt::Checked)
            m_model->removeRow(row);
    sortAndRenumber();
}
