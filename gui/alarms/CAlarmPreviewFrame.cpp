#include "CAlarmPreviewFrame.h"

#include "AlarmSettingDefaults.h"
#include "CDialogTitle.h"
#include "CGlobalLogic.h"
#include "CVideoWnd.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

namespace {
constexpr int TitleHeight = 40;
constexpr int TableHeight = 120;
constexpr int TickMs = 1000;
constexpr int TitleStyle = 6;
constexpr int MainStream = 0;
constexpr int PtzPresetCommand = 19;
constexpr int PtzCruiseCommand = 28;
constexpr int PtzSpeed = 5;
constexpr int PtzPreset = 1;
constexpr int PtzCruise = 2;
constexpr int NeutralColour = 64;
// Cell counts of the layouts, smallest first.
const int kLayouts[] = {1, 4, 6, 8, 9};

const char *const kHeaders[] = {
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "No."),         QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Device Name"),
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Show Time"),   QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Channel"),
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Alarm Type"),  QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Alarm Time"),
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Record"),      QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "PTZ Activation")};
const int kColumnWidths[] = {50, 100, 80, 80, 150, 135, 80, 135};

const char *const kTypeNames[] = {
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Video Loss"),   QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Exteranl"),
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Motion Detect"), QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "VideoAnalyse"),
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Video Blind"),  QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Disk  Full"),
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Disk Error"),   QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Blur Check"),
    QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Human Detect"), QT_TRANSLATE_NOOP("CAlarmPreviewFrame", "Face Detect")};

uintptr_t nativeHandle(void *cell)
{
    return reinterpret_cast<uintptr_t>(cell);
}
} // namespace

CAlarmPreviewFrame::CAlarmPreviewFrame(QWidget *parent, int wndBase)
    : CBoxDialog(QStringLiteral("CTourProjectConfig"), parent), m_wndBase(wndBase)
{
    // The dialog has the tool dialogs' title bar, not the band of the box.
    setPaintsBand(false);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Alarm Preview"));
    setWindowIcon(QIcon(getSkinPath() + QStringLiteral("/icons/bastrel.png")));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 5);
    box->setSpacing(0);
    createTitle();
    createGrid();
    createTable();
    bindPlayWindows();
    connectSignals();
    setMinimumSize(800, 650);
}

QString CAlarmPreviewFrame::alarmTypeName(int type)
{
    if (type < 0 || type >= int(std::size(kTypeNames)))
        return QString();
    return tr(kTypeNames[type]);
}

void CAlarmPreviewFrame::createTitle()
{
    m_title = new CDialogTitle(this);
    m_title->setFixedHeight(TitleHeight);
    m_title->setSkinPath(getSkinPath());
    m_title->setTitleColor(getTitleTextColor());
    m_title->setTitle(tr("Alarm Preview"));
    layout()->addWidget(m_title);
}

void CAlarmPreviewFrame::createGrid()
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_videoGrid = new CVideoWnd(this);
    m_videoGrid->Init(CVideoWnd::ModePreview, CellCount, TitleStyle);
    // All nine cells are made once; the layout shows as many as alarms need.
    m_videoGrid->SetShowWndNum(CellCount);
    m_videoGrid->SetShowWndNum(1);
    m_videoGrid->SetActiveWnd(0);
    m_videoGrid->SetVideoProportion(true);
    m_videoGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_videoGrid, 0, 0, 1, 2);

    m_toggle = new QToolButton(this);
    m_toggle->setCheckable(true);
    m_toggle->setObjectName(QStringLiteral("ToggleButton"));
    m_toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toggle->setFixedHeight(9);
    m_toggle->setToolTip(tr("Toggle"));
    QIcon arrows;
    arrows.addFile(getSkinPath() + QStringLiteral("/icons/PanelUpArrow.png"), QSize(), QIcon::Normal, QIcon::Off);
    arrows.addFile(getSkinPath() + QStringLiteral("/icons/PanelDownArrow.png"), QSize(), QIcon::Normal, QIcon::On);
    m_toggle->setIcon(arrows);
    m_toggle->setIconSize(QSize(192, 9));
    grid->addWidget(m_toggle, 1, 0, 1, 2);
    static_cast<QVBoxLayout *>(layout())->addLayout(grid);
}

void CAlarmPreviewFrame::createTable()
{
    m_alarmModel = new QStandardItemModel(0, int(std::size(kHeaders)), this);
    for (int column = 0; column < int(std::size(kHeaders)); ++column)
        m_alarmModel->setHeaderData(column, Qt::Horizontal, tr(kHeaders[column]));
    m_alarmTable = new QTableView(this);
    m_alarmTable->setFixedHeight(TableHeight);
    m_alarmTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_alarmTable->setModel(m_alarmModel);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        m_alarmTable->setColumnWidth(column, kColumnWidths[column]);
    m_alarmTable->horizontalHeader()->setStretchLastSection(true);
    m_alarmTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_alarmTable->verticalHeader()->hide();
    m_alarmTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_alarmTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_alarmTable->setAlternatingRowColors(true);
    layout()->addWidget(m_alarmTable);
}

void CAlarmPreviewFrame::bindPlayWindows()
{
    for (int cell = 0; cell < CellCount; ++cell) {
        CGlobalLogic::Instance()->createPlayWindow(windowOf(cell), nativeHandle(m_videoGrid->GetWnd(cell)), 0);
        ++m_playWindowCount;
    }
}

void CAlarmPreviewFrame::connectSignals()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(m_toggle, &QToolButton::clicked, this, &CAlarmPreviewFrame::onToggleDeviceTree);
    connect(m_title, &CDialogTitle::closed, this, &CAlarmPreviewFrame::on_closed_slots);
    connect(gateway, &CGlobalLogic::alarmInfo, this, &CAlarmPreviewFrame::onDeviceAlarm);
    connect(gateway, &CGlobalLogic::closeVideoRsp, this, &CAlarmPreviewFrame::onCloseVideo);
    connect(m_videoGrid, &CVideoWnd::wndBtnClicked, this, &CAlarmPreviewFrame::onVideoOpration);
}

// The reverse of the alarm sound's rule: an external alarm at its status 0,
// every other kind at any status but 0.
bool CAlarmPreviewFrame::handlesStatus(const Tavrin_LogInfo &record)
{
    if (record.status == 0 && record.subLogType != ALARM_TYPE_EXTERNAL)
        return false;
    if (record.status == 1 && record.subLogType == ALARM_TYPE_EXTERNAL)
        return false;
    return true;
}

Tavrin_AlarmSetting CAlarmPreviewFrame::settingOf(const Tavrin_LogInfo &record)
{
    // A failed read keeps the defaults: no video and no PTZ.
    Tavrin_ChannelAlarmSettings settings = AlarmSettingDefaults::channel();
    CGlobalLogic::Instance()->getDeviceAlarmSettingConfig(record.deviceID, record.channel, &settings);
    if (record.subLogType < 0 || record.subLogType >= TAVRIN_ALARM_SETTING_COUNT)
        return AlarmSettingDefaults::setting(record.subLogType);
    return settings.Settings[record.subLogType];
}

void CAlarmPreviewFrame::sendPtzLinkage(const Tavrin_LogInfo &record, const Tavrin_AlarmSetting &setting)
{
    int command = 0;
    if (setting.PTZType == PtzPreset)
        command = PtzPresetCommand;
    else if (setting.PTZType == PtzCruise)
        command = PtzCruiseCommand;
    else
        return;
    CGlobalLogic::Instance()->sendPTZCtrl(record.deviceID, record.channel, command, setting.PTZParam, PtzSpeed);
}

void CAlarmPreviewFrame::onDeviceAlarm(Tavrin_LogInfo record)
{
    if (!handlesStatus(record))
        return;
    const Tavrin_AlarmSetting setting = settingOf(record);
    sendPtzLinkage(record, setting);
    if (!setting.ShowVideo)
        return;
    const int present = presentCell(record);
    if (present >= 0)
        refreshCell(present, record, setting);
    else
        takeNewCell(record, setting);
    if (!isVisible())
        show();
}

int CAlarmPreviewFrame::presentCell(const Tavrin_LogInfo &record) const
{
    for (auto it = m_alarmWnds.cbegin(); it != m_alarmWnds.cend(); ++it) {
        if (it->deviceId == record.deviceID && it->channel == record.channel)
            return it.key();
    }
    return -1;
}

// Another alarm of a channel shown (or last shown) in the cell: its video
// goes on, or starts again, and its countdown starts over.
void CAlarmPreviewFrame::refreshCell(int index, const Tavrin_LogInfo &record, const Tavrin_AlarmSetting &setting)
{
    AlarmWndInfo &entry = m_alarmWnds[index];
    entry.showTime = setting.ShowTime;
    if (entry.inUse) {
        entry.elapsed = 0;
    } else {
        if (entry.timerId != -1)
            killTimer(entry.timerId);
        entry.inUse = 1;
        startCellVideo(entry);
    }
    showCell(index, record);
}

void CAlarmPreviewFrame::takeNewCell(const Tavrin_LogInfo &record, const Tavrin_AlarmSetting &setting)
{
    int index = int(m_alarmWnds.size());
    for (auto it = m_alarmWnds.cbegin(); it != m_alarmWnds.cend(); ++it) {
        if (!it->inUse) {
            index = it.key();
            break;
        }
    }
    // Every cell busy: the alarm takes over the first.
    if (index >= CellCount)
        index = 0;
    else if (index >= m_shownWndCount)
        changeWndNum(index);
    AlarmWndInfo &entry = m_alarmWnds[index];
    if (entry.inUse) {
        CGlobalLogic::Instance()->stopPreviewByWnd(windowOf(index));
        if (entry.timerId != -1)
            killTimer(entry.timerId);
        entry.timerId = -1;
    }
    entry.deviceId = record.deviceID;
    entry.channel = record.channel;
    entry.showTime = setting.ShowTime;
    entry.inUse = 1;
    entry.wndIndex = index;
    startCellVideo(entry);
    showCell(index, record);
}

void CAlarmPreviewFrame::startCellVideo(AlarmWndInfo &entry)
{
    CGlobalLogic::Instance()->startPreview(int(entry.deviceId), entry.channel, windowOf(entry.wndIndex), MainStream);
    m_videoGrid->SetWndStatus(m_videoGrid->GetWnd(entry.wndIndex), 1);
    entry.elapsed = 0;
    entry.timerId = startTimer(TickMs);
}

void CAlarmPreviewFrame::showCell(int index, const Tavrin_LogInfo &record)
{
    showAlarmInfo(index, record);
    m_videoGrid->SetActiveWnd(index);
    m_videoGrid->SetShowWndNum(m_shownWndCount);
}

void CAlarmPreviewFrame::setCellText(int row, int column, const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    m_alarmModel->setItem(row, column, item);
}

void CAlarmPreviewFrame::showAlarmInfo(int row, Tavrin_LogInfo record)
{
    Tavrin_DeviceInfo device;
    if (CGlobalLogic::Instance()->getDeviceInfo(record.deviceID, &device) <= 0)
        return;
    if (m_alarmModel->rowCount() < row + 1)
        m_alarmModel->setRowCount(row + 1);
    const Tavrin_AlarmSetting setting = settingOf(record);
    const QDateTime time(QDate(record.year, record.month, record.day),
                         QTime(record.hour, record.minute, record.second));
    QString ptz = QStringLiteral("NONE");
    if (setting.PTZType == PtzPreset)
        ptz = QStringLiteral("%1 - %2").arg(tr("Preset")).arg(setting.PTZParam);
    else if (setting.PTZType == PtzCruise)
        ptz = QStringLiteral("%1 - %2").arg(tr("Cruise")).arg(setting.PTZParam);
    setCellText(row, 0, QStringLiteral("%1").arg(row + 1));
    setCellText(row, 1, fieldText(device.Name));
    setCellText(row, 2, QStringLiteral("%1 S").arg(setting.ShowTime));
    setCellText(row, 3, QStringLiteral("%1").arg(record.channel));
    setCellText(row, 4, alarmTypeName(record.subLogType));
    setCellText(row, 5, time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    setCellText(row, 6, setting.RecordEnable ? QStringLiteral("%1 S").arg(setting.RecordTime) : QStringLiteral("NONE"));
    setCellText(row, 7, ptz);
}

void CAlarmPreviewFrame::timerEvent(QTimerEvent *event)
{
    for (auto it = m_alarmWnds.begin(); it != m_alarmWnds.end(); ++it) {
        if (it->timerId != event->timerId())
            continue;
        // A show time of N seconds closes the cell on tick N + 1.
        if (it->elapsed++ >= it->showTime) {
            killTimer(it->timerId);
            it->timerId = -1;
            closeFrame(it->wndIndex);
        }
        return;
    }
}

void CAlarmPreviewFrame::closeFrame(int index)
{
    CGlobalLogic::Instance()->stopPreviewByWnd(windowOf(index));
    auto found = m_alarmWnds.find(index);
    if (found == m_alarmWnds.end())
        return;
    if (found->timerId != -1)
        killTimer(found->timerId);
    found->timerId = -1;
    found->deviceId = 0;
    found->channel = 0;
    found->inUse = 0;
    if (index < m_alarmModel->rowCount()) {
        for (int column = 1; column < m_alarmModel->columnCount(); ++column)
            setCellText(index, column, QStringLiteral("NONE"));
    }
}

void CAlarmPreviewFrame::onVideoOpration(void *wnd, Btn_Type_EX button)
{
    if (button == BtnEx_Stop)
        closeFrame(m_videoGrid->GetWndIndex(wnd));
}

void CAlarmPreviewFrame::onCloseVideo(int window)
{
    const int index = window - m_wndBase - FirstWindowOffset;
    if (index >= 0 && index < CellCount) {
        void *cell = m_videoGrid->GetWnd(index);
        m_videoGrid->SetWndStatus(cell, 0);
        m_videoGrid->UpdateWnd(cell);
        m_videoGrid->SetWndTitle(cell, QString());
        m_videoGrid->ResetWnd(cell);
        m_videoGrid->SetWndVideoInfo(cell, 0);
        m_videoGrid->SetWndSound(cell, false);
    }
    m_videoGrid->SetColorValue(NeutralColour, NeutralColour, NeutralColour, NeutralColour);
    for (const AlarmWndInfo &entry : std::as_const(m_alarmWnds)) {
        if (entry.inUse)
            return;
    }
    changeWndNum(1);
    accept();
}

void CAlarmPreviewFrame::on_closed_slots()
{
    for (auto it = m_alarmWnds.cbegin(); it != m_alarmWnds.cend(); ++it) {
        if (it->inUse)
            closeFrame(it.key());
    }
    accept();
}

void CAlarmPreviewFrame::onToggleDeviceTree()
{
    m_alarmTable->setVisible(m_alarmTable->isHidden());
}

void CAlarmPreviewFrame::applyLayout(int count)
{
    m_videoGrid->SetShowWndNum(count);
    m_shownWndCount = count;
}

void CAlarmPreviewFrame::changeWndNum(int index)
{
    for (int count : kLayouts) {
        if (index < count) {
            applyLayout(count);
            return;
        }
    }
}

void CAlarmPreviewFrame::setWindowMode(int index)
{
    // Indexes outside the five layouts are ignored.
    if (index >= 0 && index < int(std::size(kLayouts)))
        applyLayout(kLayouts[index]);
}

void CAlarmPreviewFrame::onSelectWndLayout(int index)
{
    setWindowMode(index);
}
