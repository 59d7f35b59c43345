#include "CLogInfoClient.h"

#include "CGlobalLogic.h"
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "LogPageParts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace LogPageParts;

namespace {

const int kOperationLog = 0;
const int kAlarmLog = 1;
// A full page reports one more row when further rows follow.
const int kMorePages = CLogInfoClient::kPageSize + 1;

struct CodeText
{
    int code;
    const char *text;
};

// The operation kinds the sub-type selector offers, in its order.
const CodeText kSubTypes[] = {
    {0, QT_TRANSLATE_NOOP("CLogInfoClient", "All")},
    {1, QT_TRANSLATE_NOOP("CLogInfoClient", "Login")},
    {2, QT_TRANSLATE_NOOP("CLogInfoClient", "Logout")},
    {5, QT_TRANSLATE_NOOP("CLogInfoClient", "Start Preview")},
    {6, QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Preview")},
    {7, QT_TRANSLATE_NOOP("CLogInfoClient", "Start Record")},
    {8, QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Record")},
    {9, QT_TRANSLATE_NOOP("CLogInfoClient", "Start Playback")},
    {10, QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Playback")},
    {11, QT_TRANSLATE_NOOP("CLogInfoClient", "Download Record")},
    {12, QT_TRANSLATE_NOOP("CLogInfoClient", "Open Sound")},
    {13, QT_TRANSLATE_NOOP("CLogInfoClient", "Close Sound")},
    {14, QT_TRANSLATE_NOOP("CLogInfoClient", "Start Talk")},
    {15, QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Talk")},
    {16, QT_TRANSLATE_NOOP("CLogInfoClient", "PTZ Control")},
    {17, QT_TRANSLATE_NOOP("CLogInfoClient", "Change Video Color")},
    {18, QT_TRANSLATE_NOOP("CLogInfoClient", "Save View")},
    {19, QT_TRANSLATE_NOOP("CLogInfoClient", "Remove View")},
    {20, QT_TRANSLATE_NOOP("CLogInfoClient", "Call View")},
};

// Row texts of the kinds nothing writes yet: the tour nodes.
const CodeText kTourTypes[] = {
    {21, QT_TRANSLATE_NOOP("CLogInfoClient", "Save Tour Node")},
    {22, QT_TRANSLATE_NOOP("CLogInfoClient", "Remove Tour Node")},
    {23, QT_TRANSLATE_NOOP("CLogInfoClient", "Call Tour")},
};

const CodeText kAlarmTypes[] = {
    {0, QT_TRANSLATE_NOOP("CLogInfoClient", "Video Loss")},
    {1, QT_TRANSLATE_NOOP("CLogInfoClient", "External")},
    {2, QT_TRANSLATE_NOOP("CLogInfoClient", "Motion Detect")},
    {3, QT_TRANSLATE_NOOP("CLogInfoClient", "Video Analyse")},
    {4, QT_TRANSLATE_NOOP("CLogInfoClient", "Camera Masking")},
    {5, QT_TRANSLATE_NOOP("CLogInfoClient", "Disk Full")},
    {6, QT_TRANSLATE_NOOP("CLogInfoClient", "Disk Error")},
    {8, QT_TRANSLATE_NOOP("CLogInfoClient", "Human Detect")},
    {9, QT_TRANSLATE_NOOP("CLogInfoClient", "Face Detect")},
};

template <size_t N>
QString textOf(const CodeText (&table)[N], int code)
{
    for (const CodeText &entry : table)
        if (entry.code == code)
            return CLogInfoClient::tr(entry.text);
    return QString();
}


} // namespace

CLogInfoClient::CLogInfoClient(QWidget *parent) : QWidget(parent)
{
    createWidgets();
    createLayout();
    connectSignals();
    m_type->addItem(tr("Operation Log"));
    // The alarms the gateway stores (every kind but motion) are read here
    // too: no other page shows them once the alarm list has been cleared or
    // the program restarted.
    m_type->addItem(tr("Alarm Log"));
    m_type->setCurrentIndex(0);
}

void CLogInfoClient::createWidgets()
{
    m_beginLabel = new QLabel(tr("BeginTime:"), this);
    m_beginLabel->setFixedWidth(120);
    m_begin = dateTimeEdit(this, QTime(0, 0, 0));
    m_endLabel = new QLabel(tr("EndTime:"), this);
    m_end = dateTimeEdit(this, QTime(23, 59, 59));
    m_typeLabel = new QLabel(tr("Type:"), this);
    m_type = new QComboBox(this);
    m_type->setFixedWidth(130);
    m_subType = new QComboBox(this);
    m_subType->setFixedWidth(165);
    // The key-word filter is laid out but never offered.
    m_keyWordsLabel = new QLabel(tr("KeyWords:"), this);
    m_keyWords = new QLineEdit(this);
    m_keyWords->setFixedWidth(200);
    m_keyWordsLabel->hide();
    m_keyWords->hide();
    const QString common = QStringLiteral("CommonToolButton");
    m_search = toolButton(this, tr("Search"), common, QSize(100, 40));
    m_export = toolButton(this, tr("Export"), common, QSize(100, 40));
    m_backup = toolButton(this, tr("Backup"), common, QSize(100, 30));
    m_backupSpace = new QWidget(this);
    hideBackup();
    m_table = new QTableView(this);
    m_model = new QStandardItemModel(this);
    setUpTable(m_table, m_model,
               {tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Device"), tr("Channel"), tr("Remark")},
               {40, 150, 100, 150, 150, 150, 100});
    m_previous = pagingButton(this, tr("Previous Page"));
    m_next = pagingButton(this, tr("Next Page"));
}

void CLogInfoClient::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_beginLabel, 0, 0);
    grid->addWidget(m_begin, 0, 1, 1, 2);
    grid->addWidget(m_endLabel, 0, 3);
    grid->addWidget(m_end, 0, 4);
    grid->addWidget(m_typeLabel, 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(m_subType, 1, 2);
    grid->addWidget(m_keyWordsLabel, 1, 3);
    grid->addWidget(m_keyWords, 1, 4);
    grid->addWidget(m_search, 1, 5);
    grid->addWidget(m_export, 1, 6);
    auto *filler = new QWidget(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(filler, 0, 7, 2, 1);
    grid->addWidget(m_backup, 2, 0);
    grid->addWidget(m_backupSpace, 2, 1);
    grid->addWidget(m_table, 3, 0, 1, 8);
    grid->addLayout(LogPageParts::pagingRow(this, m_previous, m_next), 4, 0, 1, 8);
}

void CLogInfoClient::connectSignals()
{
    connect(m_search, &QToolButton::clicked, this, &CLogInfoClient::onSearchLogInfo);
    connect(m_previous, &QToolButton::clicked, this, &CLogInfoClient::onSearchPreviousLogInfo);
    connect(m_next, &QToolButton::clicked, this, &CLogInfoClient::onSearchNextLogInfo);
    connect(m_export, &QToolButton::clicked, this, &CLogInfoClient::onExportClientLogInfo);
    connect(m_backup, &QToolButton::clicked, this, &CLogInfoClient::onBtnBackup);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CLogInfoClient::onChangeTypeItem);
    connect(m_subType, &QComboBox::currentIndexChanged, this, &CLogInfoClient::onChangeSubTypeItem);
    connect(m_begin, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoClient::onBeginDateTimeChanged);
    connect(m_end, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoClient::onEndDateTimeChanged);
    // The manager answers inside the query call, in this thread.
    CSqlLogManager *logs = CSqlLogManager::instance();
    connect(logs, &CSqlLogManager::queryLogInfoResult, this, &CLogInfoClient::onQueryLogInfoResult);
    connect(logs, &CSqlLogManager::getQueryLogInfoNumResult, this, &CLogInfoClient::ongetQueryLogInfoNumResult);
    connect(logs, &CSqlLogManager::emitCreateExcel, this, &CLogInfoClient::onCreateExcel);
    connect(logs, &CSqlLogManager::emitCloseExcel, this, &CLogInfoClient::onCloseExcel);
    connect(logs, &CSqlLogManager::emitGetBackupLogInfo, this, &CLogInfoClient::onGetBackupLogInfo);
}

QString CLogInfoClient::typeText(int logType, int subLogType)
{
    if (logType == kOperationLog) {
        const QString named = textOf(kSubTypes, subLogType);
        return subLogType != 0 && !named.isEmpty() ? named : textOf(kTourTypes, subLogType);
    }
    return logType == kAlarmLog ? textOf(kAlarmTypes, subLogType) : QString();
}

// The stream and playback texts are recognised only in the records that
// carry them: a view named "Subway" stays "Subway".
QString CLogInfoClient::remarkText(const Tavrin_LogInfo &record)
{
    // The device's alarm state: an alarm input starts with 1, the other kinds with 0.
    if (record.logType == kAlarmLog)
        return alarmStateBegins(record.subLogType, record.status) ? tr("Start") : tr("Stop");
    const QString info = recordText(record.info, sizeof record.info);
    const bool preview = record.subLogType == OPERATE_LOG_START_PREVIEW || record.subLogType == OPERATE_LOG_STOP_PREVIEW;
    const bool playback =
        record.subLogType == OPERATE_LOG_START_PLAYBACK || record.subLogType == OPERATE_LOG_STOP_PLAYBACK;
    if (preview && info.contains(QLatin1String("Main")))
        return tr("Stream Type:") + tr("Main Stream");
    if (preview && info.contains(QLatin1String("Sub")))
        return tr("Stream Type:") + tr("Sub Stream");
    if (playback && info.contains(QLatin1String("Local Playback")))
        return tr("Local Playback");
    if (playback && info.contains(QLatin1String("Device Playback")))
        return tr("Device Playback");
    return info;
}

void CLogInfoClient::hideBackup()
{
    m_backup->hide();
    m_backupSpace->hide();
}

void CLogInfoClient::onChangeTypeItem(int index)
{
    hideBackup();
    if (index != kOperationLog && index != kAlarmLog)
        return;
    m_subType->clear();
    if (index == kOperationLog) {
        for (const CodeText &entry : kSubTypes)
            m_subType->addItem(tr(entry.text), entry.code);
    } else {
        m_subType->addItem(tr("All"), 0);
        // The log database asks for alarm type t with t + 1 (0 is "all").
        for (const CodeText &entry : kAlarmTypes)
            m_subType->addItem(tr(entry.text), entry.code + 1);
    }
    m_subType->setCurrentIndex(0);
}

void CLogInfoClient::onChangeSubTypeItem(int) { hideBackup(); }
void CLogInfoClient::onBeginDateTimeChanged(const QDateTime &) { hideBackup(); }
void CLogInfoClient::onEndDateTimeChanged(const QDateTime &) { hideBackup(); }

void CLogInfoClient::onSearchLogInfo()
{
    if (m_begin->dateTime() >= m_end->dateTime()) {
        FancyMessageBox::showMessage(tr("Begin time more than end time"));
        return;
    }
    query(LogPageParts::FirstPage);
}

void CLogInfoClient::onSearchPreviousLogInfo() { query(LogPageParts::PreviousPage); }
void CLogInfoClient::onSearchNextLogInfo() { query(LogPageParts::NextPage); }

void CLogInfoClient::query(int kind)
{
    onClearLogInfo();
    CSqlLogManager::instance()->queryLogInfo(kPageSize, m_begin->dateTime(), m_end->dateTime(),
                                             m_type->currentIndex(), m_subType->currentData().toInt(), kind);
}

void CLogInfoClient::onClearLogInfo()
{
    m_model->removeRows(0, m_model->rowCount());
}

void CLogInfoClient::onQueryLogInfoResult(Tavrin_LogInfo record)
{
    appendRow(m_model, {QString::number(m_model->rowCount() + 1), timeText(record),
                        loggedInUser(), typeText(record.logType, record.subLogType), deviceText(record.deviceID),
                        record.channel >= 0 ? QString::number(record.channel + 1) : QString(),
                        remarkText(record)});
}

QString CLogInfoClient::deviceText(int deviceId) const
{
    if (deviceId <= 0)
        return QString();
    Tavrin_DeviceInfo device;
    const int result = CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device);
    return result > 0 ? recordText(device.Name, sizeof device.Name) : CGlobalLogic::getErrorString(result);
}

QString CLogInfoClient::loggedInUser() const
{
    Tavrin_UserInfo user;
    CGlobalLogic::Instance()->getLoginedUser(&user);
    return recordText(user.Name, sizeof user.Name);
}

void CLogInfoClient::ongetQueryLogInfoNumResult(int pageIndex, int count, int, int)
{
    if (count == 0)
        FancyMessageBox::showMessage(tr("No logs"));
    m_previous->setEnabled(pageIndex > 0);
    m_next->setEnabled(count == kMorePages);
}

QString CLogInfoClient::exportFileName(const QString &extension) const
{
    return tr("Client Log") + QLatin1Char('(') + (m_type->currentIndex() == kOperationLog ? tr("Operation") : tr("Alarm"))
        + QStringLiteral(")-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"))
        + extension;
}

void CLogInfoClient::onExportClientLogInfo()
{
    if (m_model->rowCount() == 0) {
        FancyMessageBox::showMessage(tr("No logs"));
        return;
    }
    QStringList lines;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStringList cells = rowTexts(m_model, row);
        lines << exportLine({{tr("No"), cells.at(0)}, {tr("Time"), cells.at(1)},
                             {QStringLiteral("User Name"), cells.at(2)}, {tr("Type"), cells.at(3)},
                             {tr("Device"), cells.at(4)}, {tr("Channel"), cells.at(5)}, {tr("Remark"), cells.at(6)}});
    }
    if (!appendExport(exportFilePath(exportFileName(QStringLiteral(".txt"))), lines)) {
        FancyMessageBox::showMessage(tr("Can not creat DeviceLog.txt!"));
        return;
    }
    FancyMessageBox::showMessage(tr("Client log info export success"));
}

// The backup button is never shown, and no file format is defined for the
// rows the backup query reports, so its slots take them and write nothing.
void CLogInfoClient::onBtnBackup()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save File"), exportFileName(QStringLiteral(".xls")),
                                                      tr("Excel File (*.xls)"));
    if (path.isEmpty())
        return;
    CSqlLogManager::instance()->queryBackupLogInfo(m_begin->dateTime(), m_end->dateTime(), m_type->currentIndex(),
                                                   m_subType->currentData().toInt());
}

void CLogInfoClient::onCreateExcel() {}
void CLogInfoClient::onCloseExcel() {}
void CLogInfoClient::onGetBackupLogInfo(Tavrin_LogInfo, int) {}

void CLogInfoClient::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = m_table->width() - 40;
    for (int column = 1; column <= 4; ++column)
        m_table->setColumnWidth(column, (2 * w) / 12);
    m_table->setColumnWidth(5, w / 12);
    m_table->setColumnWidth(6, (2 * w) / 12 - 20);
}
