#include "CLogInfoDevice.h"

#include "CGlobalLogic.h"
#include "CLogStorage.h"
#include "FancyMessageBox.h"
#include "LogPageParts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace LogPageParts;

namespace {
const int kWholeDevice = -1;
const int kNoExtra = -1;
// A record of the wrong length is no read: its result text is the unknown error.
const int kUnknownError = 0;

const char *const kTypes[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "All"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "SystemManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "ConfigOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmEvent"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "RecordOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "UserManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "FileAccess"),
};
} // namespace

CLogInfoDevice::CLogInfoDevice(QWidget *parent)
    : QWidget(parent), m_storage(kStorageSize, '\0'), m_ability(kAbilitySize, '\0')
{
    createWidgets();
    createLayout();
    connectSignals();
    m_storageDialog = new CLogStorage(this);
    m_deviceId = -1;
    m_devicesSettled = true;
}

void CLogInfoDevice::createWidgets()
{
    m_beginLabel = new QLabel(tr("Begin Time:"), this);
    m_beginLabel->setFixedWidth(120);
    m_begin = dateTimeEdit(this, QTime(0, 0, 0));
    m_endLabel = new QLabel(tr("End Time:"), this);
    m_end = dateTimeEdit(this, QTime(23, 59, 59));
    m_end->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_typeLabel = new QLabel(tr("Type:"), this);
    m_type = new QComboBox(this);
    m_type->setFixedWidth(220);
    for (const char *type : kTypes)
        m_type->addItem(tr(type));
    m_deviceLabel = new QLabel(tr("Device Name:"), this);
    m_device = new QComboBox(this);
    m_device->setFixedWidth(220);
    const QString common = QStringLiteral("CommonToolButton");
    m_search = toolButton(this, tr("Search"), common, QSize(100, 40));
    m_clear = toolButton(this, tr("Clear"), common, QSize(100, 40));
    m_set = toolButton(this, tr("Set"), common, QSize(100, 40));
    m_export = toolButton(this, tr("Export"), common, QSize(100, 40));
    m_set->hide();
    m_table = new QTableView(this);
    m_model = new QStandardItemModel(this);
    setUpTable(m_table, m_model, {tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Remark")},
               {40, 150, 100, 150, 300});
    m_previous = pagingButton(this, tr("Previous Page"));
    m_next = pagingButton(this, tr("Next Page"));
}

void CLogInfoDevice::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_beginLabel, 0, 0);
    grid->addWidget(m_begin, 0, 1);
    grid->addWidget(m_endLabel, 0, 2);
    grid->addWidget(m_end, 0, 3);
    grid->addWidget(m_typeLabel, 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(m_deviceLabel, 1, 2);
    grid->addWidget(m_device, 1, 3);
    int column = 4;
    for (QToolButton *button : {m_search, m_clear, m_set, m_export})
        grid->addWidget(button, 0, column++, 2, 1);
    auto *filler = new QWidget(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(filler, 0, 8, 2, 1);
    grid->addWidget(m_table, 2, 0, 1, 9);
    grid->addLayout(LogPageParts::pagingRow(this, m_previous, m_next), 3, 0, 1, 9);
}

void CLogInfoDevice::connectSignals()
{
    connect(m_search, &QToolButton::clicked, this, &CLogInfoDevice::onSearchDeviceLogInfo);
    connect(m_previous, &QToolButton::clicked, this, &CLogInfoDevice::onSearchPreviousLogInfo);
    connect(m_next, &QToolButton::clicked, this, &CLogInfoDevice::onSearchNextLogInfo);
    connect(m_clear, &QToolButton::clicked, this, &CLogInfoDevice::onClearDevLog);
    connect(m_export, &QToolButton::clicked, this, &CLogInfoDevice::onExportDeiceLogInfo);
    connect(m_set, &QToolButton::clicked, this, &CLogInfoDevice::onGetDevLogConfig);
    connect(m_device, &QComboBox::currentIndexChanged, this, &CLogInfoDevice::onCurrenIndexDeviceName);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CLogInfoDevice::onCurrenIndexType);
    connect(m_begin, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedBegin);
    connect(m_end, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedEnd);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::deviceLogInfoSearch, this, &CLogInfoDevice::onDeviceLogInfoSearch);
    connect(gateway, &CGlobalLogic::emitLoginfoDeviceBtnState, this, &CLogInfoDevice::onSetBtnState);
    connect(gateway, &CGlobalLogic::deviceConfigUpdated, this, &CLogInfoDevice::onDeviceConfigUpdate);
    connect(gateway, &CGlobalLogic::deviceConfigSaved, this, &CLogInfoDevice::onDeviceConfigSaved);
}

void CLogInfoDevice::clearTable()
{
    m_model->removeRows(0, m_model->rowCount());
}

int CLogInfoDevice::currentDeviceData() const
{
    return m_device->currentData(Qt::UserRole).toInt();
}

// A new search also drops the paging of the search before it: the library
// reports no paging for a result of one page, which would otherwise keep
// offering the pages of the earlier search.
void CLogInfoDevice::onSearchDeviceLogInfo()
{
    const QDateTime begin = m_begin->dateTime();
    const QDateTime end = m_end->dateTime();
    if (begin >= end) {
        FancyMessageBox::showMessage(tr("Begin time more than end time"));
        return;
    }
    clearTable();
    m_searchedBegin = begin;
    m_searchedEnd = end;
    m_searchedType = m_type->currentIndex();
    m_searchedDeviceIndex = m_device->currentIndex();
    m_searchedDeviceName = m_device->currentText();
    setPagingButtons(false, false);
    if (m_device->count() == 0) {
        FancyMessageBox::showMessage(tr("There is no device!"));
        return;
    }
    m_deviceId = currentDeviceData();
    CGlobalLogic::Instance()->queryDeviceLogInfo(m_device->currentText(), 0, m_type->currentIndex(), begin, end,
                                                 LogPageParts::FirstPage);
}

void CLogInfoDevice::onSearchPreviousLogInfo() { requestPage(LogPageParts::PreviousPage); }
void CLogInfoDevice::onSearchNextLogInfo() { requestPage(LogPageParts::NextPage); }

void CLogInfoDevice::requestPage(int pageRequest)
{
    clearTable();
    setPagingButtons(false, false);
    if (m_device->count() == 0) {
        FancyMessageBox::showMessage(tr("There is no device!"));
        return;
    }
    CGlobalLogic::Instance()->queryDeviceLogInfo(m_device->currentText(), 0, m_type->currentIndex(),
                                                 m_begin->dateTime(), m_end->dateTime(), pageRequest);
}

void CLogInfoDevice::onDeviceLogInfoSearch(Tavrin_LogInfo record, int count)
{
    if (count == 0) {
        FancyMessageBox::showMessage(tr("No logs"));
        return;
    }
    translateLogInfo(record.subLogType, record.status, recordText(record.info, sizeof record.info));
    appendRow(m_model, {QString::number(m_model->rowCount() + 1), timeText(record),
                        recordText(record.deviceName, sizeof record.deviceName), m_typeText, m_remarkText});
}

void CLogInfoDevice::onSetBtnState(long, int previous, int next)
{
    setPagingButtons(previous != 0, next != 0);
}

void CLogInfoDevice::setPagingButtons(bool previous, bool next)
{
    m_previousEnabled = previous;
    m_nextEnabled = next;
    m_previous->setEnabled(previous);
    m_next->setEnabled(next);
}

// Paging is offered only while the filter is the one the shown page belongs to.
void CLogInfoDevice::applyFilterRule()
{
    const bool searched = m_begin->dateTime() == m_searchedBegin && m_end->dateTime() == m_searchedEnd
        && m_type->currentIndex() == m_searchedType && m_device->currentIndex() == m_searchedDeviceIndex;
    m_previous->setEnabled(searched && m_previousEnabled);
    m_next->setEnabled(searched && m_nextEnabled);
}

void CLogInfoDevice::onCurrenIndexType(int) { applyFilterRule(); }
void CLogInfoDevice::onDateTimeChangedBegin(const QDateTime &) { applyFilterRule(); }
void CLogInfoDevice::onDateTimeChangedEnd(const QDateTime &) { applyFilterRule(); }

// While the log page refills the combo, its items come without their device
// first: the chosen device and its ability read wait for the refill's end.
void CLogInfoDevice::onCurrenIndexDeviceName(int index)
{
    applyFilterRule();
    if (!m_devicesSettled)
        return;
    m_deviceId = m_device->itemData(index, Qt::UserRole).toInt();
    if (isVisible() && m_device->count() > 0)
        onGetDevLogFunction();
}

void CLogInfoDevice::onUpdateDevicesInfo(int phase)
{
    if (phase == 0) {
        m_devicesSettled = false;
        return;
    }
    m_devicesSettled = true;
    selectDevice(m_deviceId);
    if (isVisible())
        onGetDevLogFunction();
}

void CLogInfoDevice::selectDevice(int deviceId)
{
    const int found = m_device->findData(deviceId, Qt::UserRole);
    if (found >= 0) {
        m_device->setCurrentIndex(found);
        return;
    }
    m_device->setCurrentIndex(m_device->count() > 0 ? 0 : -1);
    clearTable();
}

void CLogInfoDevice::onGetDevLogFunction()
{
    m_deviceId = currentDeviceData();
    if (m_deviceId < 1)
        return;
    m_set->hide();
    m_ability.fill('\0');
    CGlobalLogic::Instance()->getDeviceConfig(m_deviceId, kWholeDevice, kAbilityCommand, m_ability.data(),
                                              kAbilitySize, kNoExtra);
}

void CLogInfoDevice::onGetDevLogConfig()
{
    if (m_deviceId <= 0)
        return;
    m_storage.fill('\0');
    CGlobalLogic::Instance()->getDeviceConfig(m_deviceId, kWholeDevice, kStorageCommand, m_storage.data(),
                                              kStorageSize, kNoExtra);
}

// The answers come straight from the gateway, which also carries the
// configuration container's reads of other devices: only an answer for the
// chosen device reaches the page's buffers.
void CLogInfoDevice::onDeviceConfigUpdate(long device, int, int command, QByteArray data, int length, int result)
{
    if (!isVisible() || device != m_deviceId)
        return;
    // "Set" that finds nothing to show says why instead of doing nothing.
    if (command == kStorageCommand && (result <= 0 || length != kStorageSize || data.size() < kStorageSize)) {
        FancyMessageBox::showMessage(tr("The log storage settings could not be read: %1")
                                         .arg(CGlobalLogic::getErrorString(result <= 0 ? result : kUnknownError)));
        return;
    }
    if (result <= 0)
        return;
    if (command == kAbilityCommand && length == kAbilitySize && data.size() >= kAbilitySize) {
        m_ability = data.left(kAbilitySize);
        m_set->setVisible(m_ability.at(kLogStorageByte) != 0);
    } else if (command == kStorageCommand && length == kStorageSize && data.size() >= kStorageSize) {
        // A second answer (Set pressed twice) would overwrite what the open
        // dialog shows and is being edited: the dialog keeps the first.
        if (m_storageDialog->isVisible())
            return;
        m_storage = data.left(kStorageSize);
        m_storageDialog->setStorageConfig(int(device), m_storage.constData());
        // Modal without a nested event loop inside this gateway slot.
        m_storageDialog->open();
    }
}

void CLogInfoDevice::onDeviceConfigSaved(long, int, int command, int result)
{
    if (!isVisible() || command != kStorageCommand)
        return;
    FancyMessageBox::showMessage(result > 0 ? tr("Save Success !")
                                            : QStringLiteral("%1 nRet=%2").arg(tr("Save Fail")).arg(result));
}

void CLogInfoDevice::onClearDevLog()
{
    clearTable();
    if (m_device->count() == 0) {
        FancyMessageBox::showMessage(tr("There is no device!"));
        return;
    }
    CGlobalLogic::Instance()->clearDevLog(m_device->currentText());
}

void CLogInfoDevice::onExportDeiceLogInfo()
{
    if (m_model->rowCount() == 0) {
        FancyMessageBox::showMessage(tr("No logs"));
        return;
    }
    QStringList lines;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStringList cells = rowTexts(m_model, row);
        lines << exportLine({{tr("No"), cells.at(0)}, {tr("DevName"), m_searchedDeviceName},
                             {tr("Time"), cells.at(1)}, {QStringLiteral("User Name"), cells.at(2)},
                             {tr("Type"), cells.at(3)}, {tr("Remark"), cells.at(4)}});
    }
    const QString name = tr("Device Log") + QLatin1Char('-')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QStringLiteral(".txt");
    if (!appendExport(exportFilePath(name), lines)) {
        FancyMessageBox::showMessage(tr("Can not creat DeviceLog.txt!"));
        return;
    }
    FancyMessageBox::showMessage(tr("Device log info export success"));
}

void CLogInfoDevice::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = m_table->width() - 40;
    m_table->setColumnWidth(1, 2 * w / 6);
    m_table->setColumnWidth(2, w / 6);
    m_table->setColumnWidth(3, w / 6);
    m_table->setColumnWidth(4, 2 * w / 6 - 20);
}
